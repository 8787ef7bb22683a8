// dialog_placement.cpp: the placement of a dialog beside the word it asks about.
#include "dialog_placement.h"

#include <algorithm>
#include <cstdint>

namespace vspell {
namespace {

// `start` moved into [low, high - size]; where `size` does not fit, on `low`.
LONG Within(LONG start, LONG size, LONG low, LONG high) {
    return std::max(low, std::min(start, high - size));
}

RECT At(LONG left, LONG top, LONG width, LONG height) {
    return {left, top, left + width, top + height};
}

// The length along one axis that [a0, a1) and [b0, b1) share.
int64_t Shared(LONG a0, LONG a1, LONG b0, LONG b1) {
    return std::max<int64_t>(0, int64_t{std::min(a1, b1)} - std::max(a0, b0));
}

int64_t CoveredArea(const RECT& box, const RECT& word) {
    return Shared(box.left, box.right, word.left, word.right) *
           Shared(box.top, box.bottom, word.top, word.bottom);
}

// Twice the distance between the centres, squared: enough to compare two of them.
int64_t CentreDistance(const RECT& box, const RECT& word) {
    const int64_t dx = (int64_t{box.left} + box.right) - (int64_t{word.left} + word.right);
    const int64_t dy = (int64_t{box.top} + box.bottom) - (int64_t{word.top} + word.bottom);
    return dx * dx + dy * dy;
}

}  // namespace

RECT PlaceBesideWord(const RECT& word, LONG width, LONG height, const RECT& work) {
    // Below or above the line: from the word's left edge, moved into the work area.
    const LONG alongLine = Within(word.left, width, work.left, work.right);
    const LONG below = std::max(word.bottom + kWordGap, work.top);
    if (below + height <= work.bottom) return At(alongLine, below, width, height);
    const LONG aboveBottom = std::min(word.top - kWordGap, work.bottom);
    if (aboveBottom - height >= work.top) return At(alongLine, aboveBottom - height, width, height);

    // Beside the word: level with its line's middle, moved into the work area.
    const LONG level =
        Within((word.top + word.bottom) / 2 - height / 2, height, work.top, work.bottom);
    const LONG right = std::max(word.right + kWordGap, work.left);
    if (right + width <= work.right) return At(right, level, width, height);
    const LONG leftEnd = std::min(word.left - kWordGap, work.right);
    if (leftEnd - width >= work.left) return At(leftEnd - width, level, width, height);

    // No side has room: the corner of the work area that covers the least of the word. Over a
    // rectangle of positions the covered area is least at one of its corners.
    const LONG lefts[] = {work.left, Within(work.right - width, width, work.left, work.right)};
    const LONG tops[] = {work.top, Within(work.bottom - height, height, work.top, work.bottom)};
    RECT best = At(lefts[0], tops[0], width, height);
    for (LONG top : tops)
        for (LONG left : lefts) {
            const RECT box = At(left, top, width, height);
            const int64_t covered = CoveredArea(box, word), least = CoveredArea(best, word);
            if (covered < least ||
                (covered == least && CentreDistance(box, word) > CentreDistance(best, word)))
                best = box;
        }
    return best;
}

}  // namespace vspell
