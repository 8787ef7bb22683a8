// text_position.cpp: the index of line starts and the lookup of an offset in it.
#include "text_position.h"

#include <algorithm>

namespace tolven {

LineIndex::LineIndex(std::string_view text) {
    lineStarts_.push_back(0);
    for (std::size_t i = text.find_first_of("\r\n"); i != std::string_view::npos;
         i = text.find_first_of("\r\n", i + 1)) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF: one end
        lineStarts_.push_back(i + 1);
    }
}

LineColumn LineIndex::At(std::size_t offset) const {
    auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    std::size_t line = static_cast<std::size_t>(next - lineStarts_.begin());
    return {line, offset - lineStarts_[line - 1] + 1};
}

}  // namespace tolven
