// text_position.h: byte offsets of a text as the line and column that people and editors use
// ("FILE:LINE:COLUMN"), both counted from 1; the column counts bytes, and a line ends at CR, LF
// or CR LF (the pair is one line end).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tolven {

struct LineColumn {
    std::size_t line = 1;
    std::size_t column = 1;
};

class LineIndex {
  public:
    explicit LineIndex(std::string_view text);
    // The line and column of the byte at `offset` (an offset at the end of the text is valid).
    LineColumn At(std::size_t offset) const;

  private:
    std::vector<std::size_t> lineStarts_;
};

}  // namespace tolven
