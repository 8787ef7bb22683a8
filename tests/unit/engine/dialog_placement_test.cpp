// dialog_placement_test.cpp: where the misspelled-word dialog goes beside its word, over a
// maximised window, a window running off the bottom of the screen, a small screen with a large
// dialog, and a word in each corner of the work area.
#include "dialog_placement.h"

#include <gtest/gtest.h>

#include <ostream>

// Printed by the failures below; found by argument-dependent lookup on tagRECT.
std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

using vspell::kWordGap;
using vspell::PlaceBesideWord;

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Inside(const RECT& box, const RECT& work) {
    return box.left >= work.left && box.top >= work.top && box.right <= work.right &&
           box.bottom <= work.bottom;
}

bool Covers(const RECT& box, const RECT& word) {
    return box.left < word.right && word.left < box.right && box.top < word.bottom &&
           word.top < box.bottom;
}

constexpr RECT kFullHd{0, 0, 1920, 1040};  // 1920x1080 less a taskbar
constexpr RECT kSmall{0, 0, 800, 570};     // 800x600 less a taskbar
constexpr LONG kW = 489, kH = 330;         // the dialog at 120 DPI
constexpr LONG kMaxLeft = 800 - kW;        // its left edge against the small screen's right

TEST(DialogPlacement, BesideTheWordInsideTheWorkArea) {
    struct Case {
        const char* what;
        RECT word, work, expected;
    } cases[] = {
        // A maximised window: below the line, from the word's left edge.
        {"maximised, word mid-screen",
         {600, 400, 660, 416},
         kFullHd,
         {600, 416 + kWordGap, 600 + kW, 420 + kH}},
        {"maximised, word on the last line",
         {600, 1010, 660, 1026},
         kFullHd,
         {600, 1006 - kH, 600 + kW, 1006}},
        // A window running off the bottom of the screen: the word low on it, partly below the
        // work area, or wholly below it. The dialog's bottom stays on the work area.
        {"word just above the bottom edge",
         {300, 900, 360, 916},
         kFullHd,
         {300, 896 - kH, 300 + kW, 896}},
        {"word across the bottom edge",
         {300, 1032, 360, 1048},
         kFullHd,
         {300, 1028 - kH, 300 + kW, 1028}},
        {"word below the work area",
         {300, 1200, 360, 1216},
         kFullHd,
         {300, 1040 - kH, 300 + kW, 1040}},
        {"word off the right of the screen",
         {1900, 1200, 1990, 1216},
         kFullHd,
         {1920 - kW, 1040 - kH, 1920, 1040}},
        // A word above the work area (a window off the top): below it, on the work area.
        {"word above the work area", {300, -60, 360, -44}, kFullHd, {300, 0, 300 + kW, kH}},
        // 800x600: a word mid-screen leaves room neither below nor above: beside it.
        {"small, room to the right",
         {100, 260, 160, 276},
         kSmall,
         {160 + kWordGap, 268 - kH / 2, 164 + kW, 268 - kH / 2 + kH}},
        {"small, room to the left",
         {600, 260, 700, 276},
         kSmall,
         {596 - kW, 268 - kH / 2, 596, 268 - kH / 2 + kH}},
        {"small, beside a word near the top",
         {100, 230, 160, 246},
         kSmall,
         {164, 238 - kH / 2, 164 + kW, 238 - kH / 2 + kH}},
        // A word in each corner of the small screen.
        {"top left corner", {0, 0, 50, 16}, kSmall, {0, 20, kW, 20 + kH}},
        {"top right corner", {750, 0, 800, 16}, kSmall, {kMaxLeft, 20, 800, 20 + kH}},
        {"bottom left corner", {0, 554, 50, 570}, kSmall, {0, 550 - kH, kW, 550}},
        {"bottom right corner", {750, 554, 800, 570}, kSmall, {kMaxLeft, 550 - kH, 800, 550}},
        // A work area that does not begin at the origin: a taskbar on top, a monitor on the left.
        {"taskbar on top", {10, 40, 70, 56}, {0, 30, 800, 600}, {10, 60, 10 + kW, 60 + kH}},
        {"monitor left of the main one",
         {-700, 900, -640, 916},
         {-1280, 0, 0, 1024},
         {-700, 896 - kH, -700 + kW, 896}},
    };
    for (const Case& c : cases) {
        const RECT placed = PlaceBesideWord(c.word, kW, kH, c.work);
        EXPECT_TRUE(Same(placed, c.expected)) << c.what << ": " << placed << " for " << c.expected;
        EXPECT_TRUE(Inside(placed, c.work)) << c.what << ": " << placed;
        EXPECT_FALSE(Covers(placed, c.word)) << c.what << ": " << placed;
    }
}

TEST(DialogPlacement, OverTheWordOnlyWhereNoSideHasRoom) {
    // 800x600, a word in the middle: 489 wide leaves room on neither side, 330 high neither
    // above nor below. The dialog covers the least of the word in a corner of the work area.
    const RECT word{300, 260, 360, 276};
    const RECT placed = PlaceBesideWord(word, kW, kH, kSmall);
    EXPECT_TRUE(Inside(placed, kSmall)) << placed;
    EXPECT_TRUE(Same(placed, RECT{kMaxLeft, 570 - kH, 800, 570})) << placed;  // 49 of 60 columns

    // Where a place off the word exists, if only closer than the gap, it is taken.
    const RECT tight{0, 266, 40, 282};  // 266 above, 288 below: short of 330 + the gap
    const RECT beside = PlaceBesideWord(tight, 760, kH, kSmall);
    EXPECT_TRUE(Inside(beside, kSmall)) << beside;
    EXPECT_FALSE(Covers(beside, tight)) << beside;

    // A dialog larger than the work area keeps its top left corner on the work area's.
    const RECT huge = PlaceBesideWord(word, 900, 700, kSmall);
    EXPECT_TRUE(Same(huge, RECT{0, 0, 900, 700})) << huge;
}

}  // namespace
