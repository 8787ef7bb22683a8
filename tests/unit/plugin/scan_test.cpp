// scan_test.cpp: the word scan over the native editor model with the scripted engine: what
// goes to the engine and in what order, the final text, the selection left, the undo steps.
#include <tolven.h>

#include "../../scenarios/scan_cases.h"
#include "editor_fixture.h"

namespace {

using scripted::Answer;
using tolven_test::EditorTest;
using tolven_test::EditorText;
using tolven_test::Selection;
using tolven_test::UndoAll;
using Words = std::vector<std::string>;

class ScanTest : public EditorTest {
  protected:
    // Runs the scan with an instance of the scripted engine; the log keeps only the scan's calls.
    void Scan() {
        SpellerHandle hvs = VSInit();
        scripted::ClearLog();
        SpellCheckEditControl(editor, hvs);
        VSShutdown(hvs);
    }
};

using scan_scenarios::kScanCases;
using scan_scenarios::ScanCase;

class ScanCaseTest : public ScanTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanCaseTest, ChecksWordsAndAppliesReplacements) {
    const ScanCase& c = GetParam();
    scripted::CurrentScript().answers = c.answers;
    SetText(c.text);
    Scan();
    EXPECT_EQ(scripted::CheckedWords(), c.checked);
    EXPECT_EQ(EditorText(editor), c.result);
    EXPECT_EQ(UndoAll(editor), c.undoSteps);
    EXPECT_EQ(EditorText(editor), c.text) << "undoing every step gives the original back";
}

INSTANTIATE_TEST_SUITE_P(Table, ScanCaseTest, ::testing::ValuesIn(kScanCases),
                         [](const auto& info) {
                             return scan_scenarios::CaseTestName(info.param.name);
                         });

TEST_F(ScanTest, EmptyEditorSelectsNothingAndCallsNoEngine) {
    Scan();
    EXPECT_EQ(scripted::Log(), Words{"VSShutdown"});
    EXPECT_EQ(Selection(editor).cpMin, 0);
    EXPECT_EQ(Selection(editor).cpMax, 0);
}

TEST_F(ScanTest, EngineCallsPerWordComeInOrder) {
    scripted::CurrentScript().answers = {{"bb", {0, "BB"}}, {"cc", {1, ""}}};
    SetText("aa bb cc dd");
    Scan();
    EXPECT_EQ(scripted::Log(),
              (Words{"VSCheckText aa", "VSGetResultCode", "VSGetText", "VSCheckText bb",
                     "VSGetResultCode", "VSGetText", "VSCheckText cc", "VSGetResultCode",
                     "VSCheckText dd", "VSGetResultCode", "VSGetText", "VSShutdown"}));
}

TEST_F(ScanTest, StopLeavesTheWordSelected) {
    scripted::CurrentScript().answers = {{"two", {-3, ""}}};
    SetText("one two three");
    Scan();
    EXPECT_EQ(Selection(editor).cpMin, 4);
    EXPECT_EQ(Selection(editor).cpMax, 7);
}

TEST_F(ScanTest, ScanLeavesTheLastSpanExaminedSelected) {
    SetText("one two.");  // the final "." is the last character and starts no span
    Scan();
    EXPECT_EQ(Selection(editor).cpMin, 4);
    EXPECT_EQ(Selection(editor).cpMax, 7);
}

TEST_F(ScanTest, OverlongRunOfLettersIsPassedOverWithoutOverrun) {
    std::string text = "ok " + std::string(100000, 'q') + " tail end";
    SetText(text);
    Scan();
    EXPECT_EQ(scripted::CheckedWords(), (Words{"ok", "tail", "end"}));
    EXPECT_EQ(EditorText(editor), text);
}

TEST_F(ScanTest, WordOf511LettersStillGoesToTheEngine) {
    std::string word(511, 'w');
    SetText(word + " x" + std::string(511, 'v') + " end");
    Scan();
    EXPECT_EQ(scripted::CheckedWords(), (Words{word, "end"}));
}

// An editor that answers every word-break query with 0, as one widely used rich-edit
// implementation does: the scan must still move forward and reach every word.
LRESULT CALLBACK ZeroWordBreakProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    static WNDPROC original = nullptr;
    if (msg == WM_NULL && wParam == 0xC0DE) {
        original = reinterpret_cast<WNDPROC>(lParam);
        return 0;
    }
    if (msg == EM_FINDWORDBREAK) return 0;
    return CallWindowProcA(original, hwnd, msg, wParam, lParam);
}

TEST_F(ScanTest, EditorAnsweringZeroForWordBreaksStillReachesEveryWord) {
    LONG_PTR original =
        SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ZeroWordBreakProc));
    SendMessageA(editor, WM_NULL, 0xC0DE, original);
    scripted::CurrentScript().answers = {{"teh", {0, "the"}}};
    SetText("isn't teh well-known \"quote\" 2nd end");
    Scan();
    EXPECT_EQ(scripted::CheckedWords(), (Words{"isn", "teh", "well", "known", "quote", "end"}));
    EXPECT_EQ(EditorText(editor), "isn't the well-known \"quote\" 2nd end");
}

// An editor whose word-break answer lies past the end of the text (-1, or the length + 5):
// no word follows, and the scan ends. The editor answers the text length once the scan has
// asked too often, so that a scan that does not stop fails instead of hanging.
LRESULT gPastEndAnswer = 0;
int gWordBreakQueries = 0;

LRESULT CALLBACK PastEndWordBreakProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    static WNDPROC original = nullptr;
    if (msg == WM_NULL && wParam == 0xC0DE) {
        original = reinterpret_cast<WNDPROC>(lParam);
        return 0;
    }
    if (msg == EM_FINDWORDBREAK) {
        LRESULT length = CallWindowProcA(original, hwnd, WM_GETTEXTLENGTH, 0, 0);
        return ++gWordBreakQueries > 100 ? length
               : gPastEndAnswer < 0      ? static_cast<LRESULT>(0xFFFFFFFFu)
                                         : length + gPastEndAnswer;
    }
    return CallWindowProcA(original, hwnd, msg, wParam, lParam);
}

TEST_F(ScanTest, WordBreakAnswerPastTheEndOfTheTextEndsTheScan) {
    LONG_PTR original =
        SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PastEndWordBreakProc));
    SendMessageA(editor, WM_NULL, 0xC0DE, original);
    for (LRESULT answer : {LRESULT{-1}, LRESULT{5}}) {
        SCOPED_TRACE(answer < 0 ? "answer -1" : "answer length + 5");
        gPastEndAnswer = answer;
        gWordBreakQueries = 0;
        SetText("first second third");
        Scan();
        EXPECT_EQ(gWordBreakQueries, 1) << "the first answer past the end ends the scan";
        EXPECT_EQ(scripted::CheckedWords(), Words{"first"});
        EXPECT_EQ(EditorText(editor), "first second third");
    }
}

// Random texts and random engine answers: the scan ends, sends only words of letters, applies
// exactly the replacements it was given, and every step undoes.
TEST_F(ScanTest, RandomTextsAndAnswers) {
    scan_scenarios::CheckRandomScans([&](const std::string& text) {
        SetText(text);
        Scan();
        int steps = UndoAll(editor);
        return scan_scenarios::UndoneScan{steps, EditorText(editor)};
    });
}

}  // namespace
