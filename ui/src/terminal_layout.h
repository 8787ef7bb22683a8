// terminal_layout.h: text fitted to a terminal's width for the terminal presenter: widths in
// code points (UTF-8), lines cut with an ellipsis, the editor's context cut around the word at
// word boundaries, items wrapped into lines and numbered items in columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui::layout {

inline constexpr std::string_view kEllipsis = "\xe2\x80\xa6";  // U+2026, one column

// The columns `text` takes: its code points (a byte that is no UTF-8 continuation counts one).
size_t Columns(std::string_view text);

// `text` when it fits in `width` columns, else its start and an ellipsis.
std::string Fit(std::string_view text, size_t width);

// The line around a word: `before`, the word between `open` and `close` (reverse video or
// brackets), `after`, cut to `width` columns on either side at a word boundary, an ellipsis
// where cut. The word itself is kept whole unless it alone is wider than the line.
std::string CutContext(std::string_view before, std::string_view word, std::string_view after,
                       size_t width, std::string_view open, std::string_view close);

// The items in as few lines as fit in `width`, `gap` between items on a line.
std::vector<std::string> Wrap(const std::vector<std::string>& items, size_t width, size_t gap = 2);

// The items in as few lines as fit in `width`, `gap` between items on a line, each shown whole:
// an item wider than a line is broken at its spaces over lines of its own, and a word wider
// than a line goes on over the next lines.
std::vector<std::string> WrapWhole(const std::vector<std::string>& items, size_t width,
                                   size_t gap = 2);

// The items numbered from 1 ("10" shown as "0"), in as many equal columns as fit in `width`,
// row by row.
std::vector<std::string> NumberedColumns(const std::vector<std::string>& items, size_t width);

}  // namespace ui::layout
