// ui/text_wrap.h: text broken into lines to fit a terminal, for what a host says there beside
// the presenter's screens (the summary of a check), by the rule the screens use.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// `text` in lines of at most `width` columns (code points), joined by "\n", broken at spaces; a
// word wider than a line goes on over the next lines whole, never cut.
std::string WrapText(std::string_view text, std::size_t width);

// The columns of the terminal open on `fd`: 80 when it says none.
int TerminalWidth(int fd);

}  // namespace ui
