// dialog_placement.h: where a dialog that asks about a word goes on the screen, worked out from
// rectangles alone (the word, the dialog's size, the work area), so that the rule can be tried
// without a screen.
#pragma once

#include <windows.h>

namespace vspell {

// The space left between the word's rectangle and the dialog's frame.
inline constexpr LONG kWordGap = 4;

// The screen rectangle for a dialog of `width` by `height` beside `word` (its line's rectangle
// on the screen) in `work`, the work area of its monitor. The dialog lies inside `work`: below
// the word's line where it fits there, else above it, else right of the word, else left of it,
// never over the word. Only where it fits on no side does it cover the word, then in the corner
// of `work` where it covers the least of it, the farthest from it among equals. A dialog wider
// or taller than `work` keeps its left or top edge on the work area's.
RECT PlaceBesideWord(const RECT& word, LONG width, LONG height, const RECT& work);

}  // namespace vspell
