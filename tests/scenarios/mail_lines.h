// mail_lines.h: lines of real mail (curly quotes, apostrophes, URLs, e-mail addresses, accented
// words and the punctuation beside them) and the words that a check must flag in them, in
// order. The native test gives each line to `tolven list` in UTF-8; the Wine test puts it in
// tolvhost's RICHEDIT in Windows-1252 (ToWindows1252) with the real plug-in and engine. Each
// line holds a planted misspelling behind the hard part, so that a line is never clean only
// because the check stopped early.
#pragma once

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
};

// `utf8` in Windows-1252: each UTF-8 sequence of a character that Windows-1252 has becomes its
// byte; every other byte is kept as it is.
inline std::string ToWindows1252(std::string_view utf8) {
    struct Mapped {
        char32_t codePoint;
        unsigned char byte;
    };
    static const Mapped kBeyondLatin1[] = {
        {U'\u20ac', 0x80}, {U'\u2026', 0x85}, {U'\u2018', 0x91}, {U'\u2019', 0x92},
        {U'\u201c', 0x93}, {U'\u201d', 0x94}, {U'\u2013', 0x96}, {U'\u2014', 0x97},
    };
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        size_t length = c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 1;
        char32_t codePoint = 0;
        bool wellFormed = length > 1 && i + length <= utf8.size();
        for (size_t k = 1; wellFormed && k < length; ++k)
            wellFormed = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        if (wellFormed) {
            codePoint = length == 2 ? c & 0x1F : c & 0x0F;
            for (size_t k = 1; k < length; ++k)
                codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        int byte = -1;
        if (wellFormed && codePoint >= 0xA0 && codePoint <= 0xFF)
            byte = static_cast<int>(codePoint);
        for (const Mapped& m : kBeyondLatin1)
            if (wellFormed && m.codePoint == codePoint) byte = m.byte;
        if (byte < 0) {
            out += utf8[i++];
        } else {
            out += static_cast<char>(byte);
            i += length;
        }
    }
    return out;
}

}  // namespace mail_scenarios
