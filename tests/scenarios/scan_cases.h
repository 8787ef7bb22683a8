// scan_cases.h: the word scan's case table, shared by the native test over the editor model and
// the Win32 test over the real rich-edit control: a text, the scripted engine's answers, the
// words the engine must be given in order, the text after the scan and the undo steps recorded;
// and the random rounds that both run.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <codepage_letters.h>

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

// An e acute and a left double quotation mark in the editor's code page, Windows-1252.
inline const std::string kEAcute = "\xe9";
inline const std::string kLeftQuote = "\x93";

// The scan reads the editor's text in blocks of 4 KB, the first from position 0. Words that
// run across the ends of the first two blocks, each checked whole.
inline ScanCase WordsAcrossBlockEnds() {
    std::string text =
        "ab" + std::string(4090, ' ') + "acrossz" + std::string(4090, ' ') + "edgesz tail";
    return {"words across the ends of the blocks read", text, {},
            {"ab", "acrossz", "edgesz", "tail"},        text, 0};
}

// A longer replacement early in a block moves the rest of the text: every word after it, up to
// and past the end of the block read before it, is read from the text as it now is.
inline ScanCase ReplacementInsideABlock() {
    std::string tail;
    std::vector<std::string> checked = {"teh"};
    for (int i = 0; i < 1400; ++i) {
        tail += i % 2 ? " cd" : " ab";
        checked.push_back(i % 2 ? "cd" : "ab");
    }
    tail += " end";
    checked.push_back("end");
    return {"a longer replacement inside a block read",
            "teh" + tail,
            {{"teh", {0, "the longer"}}},
            checked,
            "the longer" + tail,
            1};
}

inline const ScanCase kScanCases[] = {
    {"empty editor", "", {}, {}, "", 0},
    {"one letter is not examined", "a", {}, {}, "a", 0},
    {"two letters are one word", "ab", {}, {"ab"}, "ab", 0},
    {"plain words", "the cat sat", {}, {"the", "cat", "sat"}, "the cat sat", 0},
    // The first word is found as every other: after a space, a line end, a quote mark or a
    // bracket at position 0 the editor is asked where it begins; a leading digit run is
    // passed over, as "2nd" is anywhere.
    {"the first word after a leading space", " teh world", {}, {"teh", "world"}, " teh world", 0},
    {"the first word after a leading line end", "\nteh", {}, {"teh"}, "\nteh", 0},
    {"the first word after CR LF", "\r\nteh x", {}, {"teh", "x"}, "\r\nteh x", 0},
    {"the first word after a bracket", "(Thsi) is", {}, {"Thsi", "is"}, "(Thsi) is", 0},
    {"the first word after a quote", "\"teh\" x", {}, {"teh", "x"}, "\"teh\" x", 0},
    {"the first word after a curly quote", kLeftQuote + "teh", {}, {"teh"}, kLeftQuote + "teh", 0},
    {"the first word after an apostrophe", "'tis so", {}, {"tis", "so"}, "'tis so", 0},
    {"leading digit passes over the first word", "1st place", {}, {"place"}, "1st place", 0},
    {"only marks and spaces", " (-) ", {}, {}, " (-) ", 0},
    {"a word after a colon and a quote", "said: \"Thsi", {}, {"said", "Thsi"}, "said: \"Thsi", 0},
    {"a digit span with its letters", "the 2nd day", {}, {"the", "day"}, "the 2nd day", 0},
    // A word holds the letters of Windows-1252, accented ones and those of 0x83-0x9F among
    // them; the signs, quotes and dashes of 0x80-0xBF end it.
    {"accented letters belong to the word",
     "caf\xe9 Bj\xf6rn na\xefvte co\xf6perate bar",
     {},
     {"caf\xe9", "Bj\xf6rn", "na\xefvte", "co\xf6perate", "bar"},
     "caf\xe9 Bj\xf6rn na\xefvte co\xf6perate bar",
     0},
    {"a word that begins with an accented letter",
     "x " + kEAcute + "t" + kEAcute + " \xc5ngstr\xf6m ok",
     {},
     {"x", kEAcute + "t" + kEAcute, "\xc5ngstr\xf6m", "ok"},
     "x " + kEAcute + "t" + kEAcute + " \xc5ngstr\xf6m ok",
     0},
    {"the first word begins with an accented letter",
     "\xc9lodie wrote",
     {},
     {"\xc9lodie", "wrote"},
     "\xc9lodie wrote",
     0},
    {"the letters of 0x83-0x9F",
     "\x8a"
     "a\x9a \x8c\x9c"
     "uvre \x83"
     "x Ma\x9f",
     {},
     {"\x8a"
      "a\x9a",
      "\x8c\x9c"
      "uvre",
      "\x83"
      "x",
      "Ma\x9f"},
     "\x8a"
     "a\x9a \x8c\x9c"
     "uvre \x83"
     "x Ma\x9f",
     0},
    {"signs and marks above 0x80 end a word",
     "ab\xd7"
     "cd ef\xf7gh ij\x85kl mn\x96op qr\xa0st uv\xadwx",
     {},
     {"ab", "cd", "ef", "gh", "ij", "kl", "mn", "op", "qr", "st", "uv", "wx"},
     "ab\xd7"
     "cd ef\xf7gh ij\x85kl mn\x96op qr\xa0st uv\xadwx",
     0},
    {"Change replaces the whole accented word",
     "Hi Bj\xf6rn, Zo\xeb and na\xefvte\r\n",
     {{"Bj\xf6rn", {0, "Bjorn"}}, {"na\xefvte", {0, "na\xefve"}}},
     {"Hi", "Bj\xf6rn", "Zo\xeb", "and", "na\xefvte"},
     "Hi Bjorn, Zo\xeb and na\xefve\r\n",
     2},
    {"hyphenated words", "well-known fact", {}, {"well", "known", "fact"}, "well-known fact", 0},
    {"an apostrophe inside a word", "isn't it", {}, {"isn", "it"}, "isn't it", 0},
    {"an apostrophe before no contraction ending breaks",
     "was'nt it",
     {},
     {"was", "nt", "it"},
     "was'nt it",
     0},
    // French and Italian elision: the apostrophe (plain or Windows-1252's 0x92) before no
    // English ending ends the word, and the article and the noun are handed over apart.
    {"an elided article and its noun are two words",
     "l\x92" + kEAcute +
         "cole, dell\x92"
         "anno, l'" +
         kEAcute + "t" + kEAcute,
     {},
     {"l", kEAcute + "cole", "dell", "anno", "l", kEAcute + "t" + kEAcute},
     "l\x92" + kEAcute +
         "cole, dell\x92"
         "anno, l'" +
         kEAcute + "t" + kEAcute,
     0},
    {"a correction after an elided article keeps the article",
     "l\x92" + kEAcute + "colle",
     {{kEAcute + "colle", {0, kEAcute + "cole"}}},
     {"l", kEAcute + "colle"},
     "l\x92" + kEAcute + "cole",
     1},
    {"a URL is checked by its first run of letters, an e-mail address not at all",
     "see www.example.org or ann.lee@example.org now",
     {},
     {"see", "www", "or", "now"},
     "see www.example.org or ann.lee@example.org now",
     0},
    {"a word after a curly quote",
     "said " + kLeftQuote + "teh",
     {},
     {"said", "teh"},
     "said " + kLeftQuote + "teh",
     0},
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
    // The new span at 0 is found as the first one is: after the space, "yy".
    {"an empty replacement at position 0 starts again at 0",
     "zz yy xx",
     {{"zz", {0, ""}}},
     {"zz", "yy", "xx"},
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
    WordsAcrossBlockEnds(),
    ReplacementInsideABlock(),
};

// A failing case is named by its title, not dumped as bytes.
inline void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

using scenarios::CaseTestName;

// Random rounds of the scan, the same on both targets for the same seed: a text of up to 199
// bytes (letters, spaces, punctuation, digits, line ends and high bytes), and engine answers
// that stop, ignore, replace (with nothing, shorter, longer, several words, the word itself)
// or keep the word.
class RandomScan {
  public:
    explicit RandomScan(unsigned seed) : rng_(seed) {}

    std::string Text() {
        static const std::string kAlphabet =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ      ..,,;:!?'\"()-0123456789\r\n"
            "\x80\xe9\xff";
        std::string text;
        size_t length = rng_() % 200;
        for (size_t i = 0; i < length; ++i) text += kAlphabet[rng_() % kAlphabet.size()];
        return text;
    }

    // The engine's answer for `word`; counts in `replaced` the answers that change the text.
    scripted::Answer Answer(const std::string& word, int& replaced) {
        static const char* const kReplacements[] = {"",          "x", "same", "longerreplacement",
                                                    "two words", "Q"};
        switch (rng_() % 8) {
            case 0:
                return {-3, ""};
            case 1:
                return {2, "ignored"};
            case 2:
            case 3: {
                std::string r = kReplacements[rng_() % 6];
                if (r == "same") r = word;
                if (r != word) ++replaced;
                return {0, r};
            }
            default:
                return {0, word};
        }
    }

    // True when every byte of `word` is an ASCII letter: all that the scan may send.
    static bool IsLetters(const std::string& word) {
        for (char ch : word)
            if (!IsWindows1252Letter(static_cast<unsigned char>(ch))) return false;
        return true;
    }

  private:
    std::mt19937 rng_;
};

// What a scan left: the undo steps it recorded, and the editor's text once all are undone.
struct UndoneScan {
    int undoSteps;
    std::string text;
};

// 300 random rounds: the scan ends, sends only words of letters, records one undo step for each
// replacement it was given, and undoing them gives the text back. `scanAndUndo(text)` puts the
// text in the editor, runs the scan with the scripted engine and undoes every step.
template <class ScanAndUndo>
void CheckRandomScans(ScanAndUndo&& scanAndUndo) {
    RandomScan random(20261218);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string text = random.Text();
        scripted::Reset();
        int replaced = 0;
        scripted::CurrentScript().answer = [&](const std::string& word) {
            EXPECT_TRUE(RandomScan::IsLetters(word)) << "word " << word;
            return random.Answer(word, replaced);
        };
        UndoneScan undone = scanAndUndo(text);
        EXPECT_EQ(undone.undoSteps, replaced);
        EXPECT_EQ(undone.text, text);
    }
}

}  // namespace scan_scenarios
