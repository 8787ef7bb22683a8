// mail_lines.h: lines of real mail (curly quotes, apostrophes, URLs, e-mail addresses, accented
// words and the punctuation beside them) and the words that a check must flag in them, in
// order. The native test gives each line to `tolven list` in UTF-8; the Wine test puts it in
// tolvhost's RICHEDIT in Windows-1252 (ToWindows1252) with the real plug-in and engine. Each
// line holds a planted misspelling behind the hard part, so that a line is never clean only
// because the check stopped early.
#pragma once

#include <codepage_letters.h>

#include <string>
#include <string_view>
#include <vector>

namespace mail_scenarios {

struct MailLine {
    const char* name;
    std::string text;  // UTF-8, but for bytes that are Windows-1252 in both forms
    std::vector<std::string> flagged;
};

inline const MailLine kMailLines[] = {
    {"a word in curly double quotes", "He wrote \u201cteh\u201d twice.", {"teh"}},
    {"a word in curly single quotes", "Did you \u2018recieve\u2019 it?", {"recieve"}},
    {"a word in Windows-1252 quotes", "He wrote \x93teh\x94 twice.", {"teh"}},
    {"apostrophes: contractions stay whole, other endings are checked",
     "It was'nt me, I do'nt know; isn't it? We'll see James's car, it\u2019s fine.",
     {"nt", "nt"}},
    {"URLs are one word each",
     "See https://www.bbc.co.uk/news, www.example.org/a_b and ftp://ftp.gnu.org/gnu/ for teh "
     "files.",
     {"teh"}},
    {"e-mail addresses are one word each",
     "Write to maria.lopez@example.org or <mailto:anna.kowalski@example.com> about teh plan.",
     {"teh"}},
    {"an address is passed over whole, its mailbox name too",
     "Ask fatima.okafor@example.org, kwame@mail.example.co.uk or priya_k+list@example.net "
     "about teh desk.",
     {"teh"}},
    {"accented words, and the dash, ellipsis and no-break space beside them",
     "A caf\u00e9\u2014wrod, a na\u00efve\u2026teh and the fianc\u00e9e\u00a0mesage.",
     {"wrod", "teh", "mesage"}},
    // Whole words: the letters beyond A-Z belong to the word, so a name is asked about whole
    // (never "Bj" of "Bj\u00f6rn"), a mistake behind an accent is seen, and a word that begins
    // with an accented letter is checked. A name that the dictionary lists without its accents
    // (Zoe, Rene, Jose, Francoise) is accepted with them.
    {"accented names, each whole, then a planted misspelling",
     "Hi Bj\u00f6rn, Zo\u00eb, Ren\u00e9 and Jos\u00e9: teh plan.",
     {"Bj\u00f6rn", "teh"}},
    {"names with letters of 0x8A-0x9F and a cedilla",
     "Se\u00f1or Qui\u00f1ones, Fran\u00e7oise and \u0160koda\u2019s \u0152uvre: teh mesage.",
     {"Se\u00f1or", "Qui\u00f1ones", "\u0160koda", "\u0152uvre", "teh", "mesage"}},
    {"a misspelling behind the accent",
     "A na\u00efvte plan, a caf\u00e8 and a co\u00f6perate move.",
     {"na\u00efvte", "caf\u00e8", "co\u00f6perate"}},
    {"words that begin with an accented letter",
     "The \u00e9lan of \u00c5ngstr\u00f6m and \u00c9lodie: \u00e9t\u00e9 wrod.",
     {"\u00c9lodie", "\u00e9t\u00e9", "wrod"}},
    {"the beginnings of accented words are misspellings",
     "A caf na ing sm teh.",
     {"caf", "na", "ing", "sm", "teh"}},
    {"emoji and CJK around misspellings",
     "\U0001F642 teh \u4e2d\u6587 mesage \U0001F389 done.",
     {"teh", "mesage"}},
};

// `utf8` in Windows-1252, as the mail client's editor holds it: each UTF-8 sequence of a
// character that Windows-1252 has becomes its byte, that of a character it lacks (an emoji, CJK)
// a '?'; a byte that begins no UTF-8 sequence is kept as it is.
inline std::string ToWindows1252(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned long codePoint = 0;
        unsigned long length = DecodeUtf8Bytes(utf8.data(), utf8.size(), i, &codePoint);
        if (length == 0) {
            out += utf8[i++];
            continue;
        }
        int byte = Windows1252ByteOf(codePoint);
        out += byte < 0 ? '?' : static_cast<char>(byte);
        i += length;
    }
    return out;
}

}  // namespace mail_scenarios
