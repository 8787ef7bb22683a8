// scan_cases.h: the word scan's case table, shared by the native test over the editor model and
// the Win32 test over the real rich-edit control: a text, the scripted engine's answers, the
// words the engine must be given in order, the text after the scan and the undo steps recorded.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "case_names.h"
#include "scripted_engine.h"

namespace scan_scenarios {

struct ScanCase {
    const char* name;
    std::string text;
    std::map<std::string, scripted::Answer> answers;
    std::vector<std::string> checked;  // the words given to the engine, in order
    std::string result;                // the text after the scan
    int undoSteps;                     // replacements recorded
};

inline const ScanCase kScanCases[] = {
    {"empty editor", "", {}, {}, "", 0},
    {"one letter is not examined", "a", {}, {}, "a", 0},
    {"two letters are one word", "ab", {}, {"ab"}, "ab", 0},
    {"plain words", "the cat sat", {}, {"the", "cat", "sat"}, "the cat sat", 0},
    {"leading space passes over the first word", " hello world", {}, {"world"}, " hello world", 0},
    {"leading digit passes over the first word", "1st place", {}, {"place"}, "1st place", 0},
    {"leading punctuation", "(Thsi) is", {}, {"is"}, "(Thsi) is", 0},
    {"a word after a colon and a quote", "said: \"Thsi", {}, {"said", "Thsi"}, "said: \"Thsi", 0},
    {"a digit span with its letters", "the 2nd day", {}, {"the", "day"}, "the 2nd day", 0},
    {"a high byte ends a word",
     "caf\xe9 ol\xe9 bar",
     {},
     {"caf", "ol", "bar"},
     "caf\xe9 ol\xe9 bar",
     0},
    {"a span that begins with a high byte", "x \xe9t\xe9 ok", {}, {"x", "ok"}, "x \xe9t\xe9 ok", 0},
    {"hyphenated words", "well-known fact", {}, {"well", "known", "fact"}, "well-known fact", 0},
    {"an apostrophe inside a word", "isn't it", {}, {"isn", "it"}, "isn't it", 0},
    {"CRLF line ends", "one\r\ntwo\r\n", {}, {"one", "two"}, "one\r\ntwo\r\n", 0},
    {"equal text leaves the editor untouched",
     "hello there",
     {{"hello", {0, "hello"}}},
     {"hello", "there"},
     "hello there",
     0},
    {"case alone counts as a change",
     "teh cat",
     {{"teh", {0, "Teh"}}},
     {"teh", "cat"},
     "Teh cat",
     1},
    {"a shorter replacement",
     "helllo world again",
     {{"helllo", {0, "hello"}}},
     {"helllo", "world", "again"},
     "hello world again",
     1},
    {"a longer replacement reaches the new end",
     "teh end xy",
     {{"teh", {0, "theeeeeeeeeeeeee"}}},
     {"teh", "end", "xy"},
     "theeeeeeeeeeeeee end xy",
     1},
    {"same length, other text", "abc def", {{"abc", {0, "xyz"}}}, {"abc", "def"}, "xyz def", 1},
    {"a replacement of several words is not examined again",
     "inthe end",
     {{"inthe", {0, "in the"}}},
     {"inthe", "end"},
     "in the end",
     1},
    // The new span at 0 is the space and the letters behind it, so "yy" is passed over.
    {"an empty replacement at position 0 starts again at 0",
     "zz yy xx",
     {{"zz", {0, ""}}},
     {"zz", "xx"},
     " yy xx",
     1},
    {"an empty replacement of the only word", "zz", {{"zz", {0, ""}}}, {"zz"}, "", 1},
    {"another code leaves the word",
     "foo bar",
     {{"foo", {5, "FOO"}}},
     {"foo", "bar"},
     "foo bar",
     0},
    {"a stop ends the scan",
     "one two three",
     {{"two", {-3, "TWO"}}},
     {"one", "two"},
     "one two three",
     0},
    {"a one-letter last word is examined", "ab c", {}, {"ab", "c"}, "ab c", 0},
};

// A failing case is named by its title, not dumped as bytes.
inline void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

using scenarios::CaseTestName;

}  // namespace scan_scenarios
