// line_ends.cpp: finding and rewriting line ends.
#include "line_ends.h"

namespace tolvhost {

LineEnd DetectLineEnd(std::string_view text) {
    size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) return LineEnd::kCrLf;
    if (text[at] == '\n') return LineEnd::kLf;
    return LineEnd::kCrLf;  // CR LF, or a lone CR, which the editor takes as a line end too
}

std::string WithLineEnds(std::string_view text, LineEnd style) {
    const std::string_view end = style == LineEnd::kCrLf ? "\r\n" : "\n";
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += end;
        } else if (c == '\n') {
            out += end;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace tolvhost
