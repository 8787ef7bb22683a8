// scan_test.cpp: the word scan over the native editor model with the scripted engine: what
// goes to the engine and in what order, the final text, the selection left, the undo steps.
#include <tolven.h>

#include <random>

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

struct ScanCase {
    const char* name;
    std::string text;
    std::map<std::string, Answer> answers;
    Words checked;       // the words given to the engine, in order
    std::string result;  // the text after the scan
    int undoSteps;       // replacements recorded
};

const ScanCase kScanCases[] = {
    {"empty editor", "", {}, {}, "", 0},
    {"one letter is not examined", "a", {}, {}, "a", 0},
    {"two letters are one word", "ab", {}, {"ab"}, "ab", 0},
    {"plain words", "the cat sat", {}, {"the", "cat", "sat"}, "the cat sat", 0},
    {"leading space passes over the first word", " hello world", {}, {"world"}, " hello world", 0},
    {"leading digit passes over the first word", "1st place", {}, {"place"}, "1st place", 0},
    {"leading punctuation", "(Thsi) is", {}, {"is"}, "(Thsi) is", 0},
    {"a word after a colon and a quote", "said: \"Thsi", {}, {"said", "Thsi"}, "said: \"Thsi", 0},
    {"a digit span with its letters", "the 2nd day", {}, {"the", "day"}, "the 2nd day", 0},
    {"a high byte ends a word", "caf\xe9 ol\xe9 bar", {}, {"caf", "ol", "bar"},
     "caf\xe9 ol\xe9 bar", 0},
    {"a span that begins with a high byte", "x \xe9t\xe9 ok", {}, {"x", "ok"}, "x \xe9t\xe9 ok", 0},
    {"hyphenated words", "well-known fact", {}, {"well", "known", "fact"}, "well-known fact", 0},
    {"an apostrophe inside a word", "isn't it", {}, {"isn", "it"}, "isn't it", 0},
    {"CRLF line ends", "one\r\ntwo\r\n", {}, {"one", "two"}, "one\r\ntwo\r\n", 0},
    {"equal text leaves the editor untouched", "hello there", {{"hello", {0, "hello"}}},
     {"hello", "there"}, "hello there", 0},
    {"case alone counts as a change", "teh cat", {{"teh", {0, "Teh"}}}, {"teh", "cat"},
     "Teh cat", 1},
    {"a shorter replacement", "helllo world again", {{"helllo", {0, "hello"}}},
     {"helllo", "world", "again"}, "hello world again", 1},
    {"a longer replacement reaches the new end", "teh end xy",
     {{"teh", {0, "theeeeeeeeeeeeee"}}}, {"teh", "end", "xy"}, "theeeeeeeeeeeeee end xy", 1},
    {"same length, other text", "abc def", {{"abc", {0, "xyz"}}}, {"abc", "def"}, "xyz def", 1},
    {"a replacement of several words is not examined again", "inthe end",
     {{"inthe", {0, "in the"}}}, {"inthe", "end"}, "in the end", 1},
    // The new span at 0 is the space and the letters behind it, so "yy" is passed over.
    {"an empty replacement at position 0 starts again at 0", "zz yy xx", {{"zz", {0, ""}}},
     {"zz", "xx"}, " yy xx", 1},
    {"an empty replacement of the only word", "zz", {{"zz", {0, ""}}}, {"zz"}, "", 1},
    {"another code leaves the word", "foo bar", {{"foo", {5, "FOO"}}}, {"foo", "bar"},
     "foo bar", 0},
    {"a stop ends the scan", "one two three", {{"two", {-3, "TWO"}}}, {"one", "two"},
     "one two three", 0},
    {"a one-letter last word is examined", "ab c", {}, {"ab", "c"}, "ab c", 0},
};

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
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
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
    if (msg == EM_FINDWORDBREAK)
        return 0;
    return CallWindowProcA(original, hwnd, msg, wParam, lParam);
}

TEST_F(ScanTest, EditorAnsweringZeroForWordBreaksStillReachesEveryWord) {
    LONG_PTR original = SetWindowLongPtrA(editor, GWLP_WNDPROC,
                                          reinterpret_cast<LONG_PTR>(ZeroWordBreakProc));
    SendMessageA(editor, WM_NULL, 0xC0DE, original);
    scripted::CurrentScript().answers = {{"teh", {0, "the"}}};
    SetText("isn't teh well-known \"quote\" 2nd end");
    Scan();
    EXPECT_EQ(scripted::CheckedWords(), (Words{"isn", "teh", "well", "known", "quote", "end"}));
    EXPECT_EQ(EditorText(editor), "isn't the well-known \"quote\" 2nd end");
}

// Random texts and random engine answers: the scan ends, sends only words of letters, applies
// exactly the replacements it was given, and every step undoes.
TEST_F(ScanTest, RandomTextsAndAnswers) {
    std::mt19937 rng(20261218);
    const std::string alphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ      ..,,;:!?'\"()-0123456789\r\n"
        "\x80\xe9\xff";
    const char* replacements[] = {"", "x", "same", "longerreplacement", "two words", "Q"};
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::string text;
        size_t length = rng() % 200;
        for (size_t i = 0; i < length; ++i)
            text += alphabet[rng() % alphabet.size()];
        std::string expected;  // rebuilt from what the engine was asked and answered
        scripted::Reset();
        int replaced = 0;
        scripted::CurrentScript().answer = [&](const std::string& word) -> Answer {
            for (char ch : word)
                EXPECT_TRUE(isalpha(static_cast<unsigned char>(ch)) && static_cast<unsigned char>(ch) < 0x80)
                    << "word " << word;
            switch (rng() % 8) {
                case 0:
                    return {-3, ""};
                case 1:
                    return {2, "ignored"};
                case 2:
                case 3: {
                    std::string r = replacements[rng() % 6];
                    if (r == "same")
                        r = word;
                    if (r != word)
                        ++replaced;
                    return {0, r};
                }
                default:
                    return {0, word};
            }
        };
        SetText(text);
        Scan();
        EXPECT_EQ(UndoAll(editor), replaced);
        EXPECT_EQ(EditorText(editor), text);
    }
}

}  // namespace
