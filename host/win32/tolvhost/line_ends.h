// line_ends.h: the line ends of a message file and of the editor. The editor is given the text
// with Windows line ends (CR LF); when it is saved, whatever the editor holds for a line end (CR
// LF, a lone CR as some rich-edit controls keep it, or a lone LF) becomes the file's own style
// again, so that a file with LF line ends stays an LF file.
#pragma once

#include <string>
#include <string_view>

namespace tolvhost {

enum class LineEnd { kCrLf, kLf };

// The style of the first line end in `text`; CR LF for a text without any (a new message).
LineEnd DetectLineEnd(std::string_view text);

// `text` with every line end (CR LF, lone CR, lone LF) written as `style`.
std::string WithLineEnds(std::string_view text, LineEnd style);

}  // namespace tolvhost
