// hunspell_source.h: a Hunspell dictionary's file as its readers take it: read whole, split
// into lines without their line ends (LF or CRLF) and without the first line's byte-order mark,
// each line into fields (the runs of bytes between spaces and tabs); and the error that names
// the file and line of what could not be read.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vspell::hunspell {

// A file that cannot be read, or a line of it that is no valid one: "fr.aff:12: why".
class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a line's reader throws when the line is no valid one; the file's reader adds the file
// and the line to make it a FormatError.
class LineError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

class SourceFile {
  public:
    // Reads `path` whole; FormatError when it cannot be read.
    explicit SourceFile(std::string path);
    SourceFile(const SourceFile&) = delete;  // the lines point into the text
    SourceFile& operator=(const SourceFile&) = delete;

    const std::string& path() const { return path_; }
    const std::vector<std::string_view>& lines() const { return lines_; }

    // The FormatError of line `index` (from 0), for `why`.
    [[noreturn]] void Fail(std::size_t index, const std::string& why) const;

  private:
    std::string path_;
    std::string text_;
    std::vector<std::string_view> lines_;
};

// The fields of `line`, split at spaces and tabs.
std::vector<std::string_view> Fields(std::string_view line);

// `field` as a number of decimal digits; LineError, saying that `what` is no number, else.
unsigned ParseNumber(std::string_view field, const char* what);

}  // namespace vspell::hunspell
