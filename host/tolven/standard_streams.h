// standard_streams.h: the program's standard output, standard error and standard input, through
// the C library and the descriptor instead of iostreams, and the read of a descriptor block by
// block that standard input and `tolven list`'s files share. A program that includes <iostream>
// sets up the C++ streams and their locales as it starts, about 0.3 MB that `tolven list`
// would carry for nothing: it writes its findings with fwrite.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolven {

// Writes `text` to standard output (buffered, as stdio does).
void WriteOut(std::string_view text);
// Writes `text` to standard error at once.
void WriteError(std::string_view text);

// Appends up to `count` bytes of `fd` to `buffer` (one read, again when a signal cut it short);
// false at the end of the file or on a read error.
bool ReadMore(int fd, std::string& buffer, std::size_t count);

// The lines of a descriptor read in large blocks: each line without its LF (a CR before it is
// the caller's to drop); a last line without LF is a line too.
class InputLines {
  public:
    explicit InputLines(int fd);
    // The next line into `line`; false at the end of the input or on a read error.
    bool Next(std::string& line);

  private:
    int fd_;
    std::string block_;      // the last block read
    std::size_t start_ = 0;  // the first byte of block_ not yet handed out
    bool atEnd_ = false;
};

}  // namespace tolven
