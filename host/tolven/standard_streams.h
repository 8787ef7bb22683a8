// standard_streams.h: the program's standard output, standard error and standard input, through
// the C library and the descriptor instead of iostreams. A program that includes <iostream>
// sets up the C++ streams and their locales as it starts, about 0.3 MB that `tolven list`
// would carry for nothing: it writes its findings with fwrite.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tolven {

// Writes `text` to standard output (buffered, as stdio does).
void WriteOut(std::string_view text);
// Writes `text` to standard error at once.
void WriteError(std::string_view text);

// The lines of a descriptor read in large blocks: each line without its LF (a CR before it is
// the caller's to drop); a last line without LF is a line too.
class InputLines {
  public:
    explicit InputLines(int fd);
    // The next line into `line`; false at the end of the input or on a read error.
    bool Next(std::string& line);

  private:
    int fd_;
    std::unique_ptr<char[]> block_;
    std::size_t start_ = 0;  // the first byte of block_ not yet handed out
    std::size_t end_ = 0;    // one past the last byte read into block_
    bool atEnd_ = false;
};

}  // namespace tolven
