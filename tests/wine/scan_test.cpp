// scan_test.cpp: the word-scan case table run against the real rich-edit control with the
// scripted engine, once with the host's word-break subclass and once with the control's own
// EM_FINDWORDBREAK (a stub under Wine that answers 0): either way every word must be reached.
#include <tolven.h>

#include <tuple>

#include "../scenarios/scan_cases.h"
#include "editor_subclass.h"
#include "rich_edit_fixture.h"
#include "scripted_engine.h"

namespace {

using scan_scenarios::ScanCase;
using wine_test::EditorText;
using wine_test::Selection;
using wine_test::UndoAll;
using Words = std::vector<std::string>;

enum class WordBreak { kSubclass, kControlsOwn };

class WineScanTest : public wine_test::RichEditTest {
  protected:
    void Subclass() { ASSERT_TRUE(tolvhost::SubclassEditor(editor)); }
    void Scan() {
        SpellerHandle hvs = VSInit();
        scripted::ClearLog();
        SpellCheckEditControl(editor, hvs);
        VSShutdown(hvs);
    }
};

class WineScanCaseTest : public WineScanTest,
                         public ::testing::WithParamInterface<std::tuple<ScanCase, WordBreak>> {};

TEST_P(WineScanCaseTest, ChecksWordsAndAppliesReplacements) {
    const auto& [c, wordBreak] = GetParam();
    if (wordBreak == WordBreak::kSubclass) Subclass();
    scripted::Reset();
    scripted::CurrentScript().answers = c.answers;
    SetText(c.text);
    Scan();
    EXPECT_EQ(scripted::CheckedWords(), c.checked);
    EXPECT_EQ(EditorText(editor), c.result);
    EXPECT_EQ(UndoAll(editor), c.undoSteps);
    EXPECT_EQ(EditorText(editor), c.text) << "undoing every step gives the original back";
}

INSTANTIATE_TEST_SUITE_P(Table, WineScanCaseTest,
                         ::testing::Combine(::testing::ValuesIn(scan_scenarios::kScanCases),
                                            ::testing::Values(WordBreak::kSubclass,
                                                              WordBreak::kControlsOwn)),
                         [](const auto& info) {
                             return scan_scenarios::CaseTestName(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == WordBreak::kSubclass ? "_subclass"
                                                                                     : "_own");
                         });

TEST_F(WineScanTest, ControlIsTheRichEditClass) {
    char name[64] = {};
    GetClassNameA(editor, name, sizeof(name) - 1);
    EXPECT_STREQ(name, "RICHEDIT");
}

// What the control answers by itself, and what the subclass answers in its place.
TEST_F(WineScanTest, SubclassAnswersWordBreakQueries) {
    SetText("isn't teh well-known \"quote\" 2nd");
    struct {
        LPARAM pos;
        LRESULT next;
    } const kCases[] = {{0, 6},   {3, 6},   {5, 6},   {6, 10},  {10, 15},
                        {20, 22}, {22, 29}, {29, 32}, {31, 32}, {32, 32}};
    ASSERT_TRUE(tolvhost::SubclassEditor(editor));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pos);
        EXPECT_EQ(SendMessageA(editor, EM_FINDWORDBREAK, WB_MOVEWORDRIGHT, c.pos), c.next);
    }
    EXPECT_FALSE(tolvhost::SubclassEditor(editor)) << "a second subclass is refused";
    ASSERT_TRUE(tolvhost::UnsubclassEditor(editor));
    EXPECT_FALSE(tolvhost::UnsubclassEditor(editor));
}

TEST_F(WineScanTest, StopLeavesTheWordSelected) {
    Subclass();
    scripted::CurrentScript().answers = {{"two", {-3, ""}}};
    SetText("one two three");
    Scan();
    EXPECT_EQ(Selection(editor).cpMin, 4);
    EXPECT_EQ(Selection(editor).cpMax, 7);
}

TEST_F(WineScanTest, OverlongRunOfLettersIsPassedOverWithoutOverrun) {
    Subclass();
    std::string text = "ok " + std::string(5000, 'q') + " tail end";
    SetText(text);
    Scan();
    EXPECT_EQ(scripted::CheckedWords(), (Words{"ok", "tail", "end"}));
    EXPECT_EQ(EditorText(editor), text);
}

TEST_F(WineScanTest, WordOf511LettersStillGoesToTheEngine) {
    Subclass();
    std::string word(511, 'w');
    SetText(word + " x" + std::string(511, 'v') + " end");
    Scan();
    EXPECT_EQ(scripted::CheckedWords(), (Words{word, "end"}));
}

// A subclass of the real control whose word-break answer lies past the end of the text (-1,
// or the length + 5): no word follows, and the scan ends. After 100 queries it answers the
// text length, so that a scan that does not stop fails instead of hanging.
WNDPROC gControlProc = nullptr;
LRESULT gPastEndAnswer = 0;
int gWordBreakQueries = 0;

LRESULT CALLBACK PastEndWordBreakProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == EM_FINDWORDBREAK) {
        LRESULT length = CallWindowProcA(gControlProc, hwnd, WM_GETTEXTLENGTH, 0, 0);
        return ++gWordBreakQueries > 100 ? length
               : gPastEndAnswer < 0      ? static_cast<LRESULT>(0xFFFFFFFFu)
                                         : length + gPastEndAnswer;
    }
    return CallWindowProcA(gControlProc, hwnd, msg, wParam, lParam);
}

TEST_F(WineScanTest, WordBreakAnswerPastTheEndOfTheTextEndsTheScan) {
    gControlProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PastEndWordBreakProc)));
    ASSERT_NE(gControlProc, nullptr);
    for (LRESULT answer : {LRESULT{-1}, LRESULT{5}}) {
        SCOPED_TRACE(answer < 0 ? "answer -1" : "answer length + 5");
        gPastEndAnswer = answer;
        gWordBreakQueries = 0;
        scripted::Reset();
        SetText("first second third");
        Scan();
        EXPECT_EQ(gWordBreakQueries, 1) << "the first answer past the end ends the scan";
        EXPECT_EQ(scripted::CheckedWords(), Words{"first"});
        EXPECT_EQ(EditorText(editor), "first second third");
    }
    SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gControlProc));
}

// Random texts and answers on the real control, with and without the subclass: the scan ends,
// sends only words of letters, and every replacement undoes.
TEST_F(WineScanTest, RandomTextsAndAnswers) {
    for (bool subclass : {true, false}) {
        SCOPED_TRACE(subclass ? "subclass" : "own");
        if (subclass)
            Subclass();
        else
            ASSERT_TRUE(tolvhost::UnsubclassEditor(editor));
        scan_scenarios::CheckRandomScans([&](const std::string& text) {
            SetText(text);
            Scan();
            int steps = UndoAll(editor);
            return scan_scenarios::UndoneScan{steps, EditorText(editor)};
        });
    }
}

}  // namespace
