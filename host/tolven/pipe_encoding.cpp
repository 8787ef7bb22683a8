// pipe_encoding.cpp: the encodings of `tolven pipe`: Windows-1252's table of 0x80-0x9F (the
// rest of its bytes are ISO-8859-1's code points), and UTF-8 through the strict decoder that
// the word-break rule uses.
#include "pipe_encoding.h"

#include <codepage_letters.h>

#include <array>

namespace tolven {
namespace {

// The code points of Windows-1252's bytes 0x80-0x9F; 0 where the byte is unassigned.
constexpr std::array<unsigned long, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Only A-Z change, whatever the locale; bytes from 0x80 up pass through untouched.
std::string Lowered(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace

// The name is lowered once and then compared whole, so "UTF-8" matches as "utf-8", while a name
// with stray spaces or an empty one gives nothing.
std::optional<PipeEncoding> PipeEncodingNamed(std::string_view name) {
    const std::string lower = Lowered(name);
    if (lower == "utf-8" || lower == "utf8") return PipeEncoding::kUtf8;
    if (lower == "latin1" || lower == "latin-1" || lower == "iso-8859-1" || lower == "iso8859-1")
        return PipeEncoding::kLatin1;
    if (lower == "cp1252" || lower == "windows-1252") return PipeEncoding::kWindows1252;
    return std::nullopt;
}

// The entries cover the line without gaps or overlaps: each begins where the one before ended, so
// `byte` plus `length` is the next entry's `byte`. An empty line gives an empty vector.
std::vector<PipeChar> DecodeLine(std::string_view line, PipeEncoding encoding) {
    std::vector<PipeChar> chars;
    // No character takes less than one byte, so this is enough room for the whole line.
    chars.reserve(line.size());
    // Captures nothing: the line reaches it through `context`. The cast keeps bytes from 0x80 up
    // from turning into negative ints.
    auto byteAt = [](void* context, unsigned long pos) -> int {
        return static_cast<unsigned char>((*static_cast<std::string_view*>(context))[pos]);
    };
    for (std::size_t i = 0; i < line.size();) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (encoding == PipeEncoding::kUtf8) {
            unsigned long cp = 0;
            unsigned long n = DecodeUtf8(byteAt, &line, i, line.size(), &cp);
            // Stepping over just one byte lets a good character right after a bad byte still be
            // found: 0xC3 followed by 'A' gives kNotACharacter at 0, then 'A' at 1.
            if (n == 0) {
                chars.push_back({kNotACharacter, i, 1});
                ++i;
            } else {
                chars.push_back({cp, i, n});
                i += n;
            }
            continue;
        }
        // Byte 0x93 becomes 0x201C in Windows-1252 but kNotACharacter in Latin-1; outside
        // 0x80-0x9F the two agree.
        unsigned long cp = encoding == PipeEncoding::kWindows1252 ? CodePointOfWindows1252(c)
                           : (c >= 0x80 && c <= 0x9F)             ? kNotACharacter
                                                                  : c;
        chars.push_back({cp, i, 1});
        ++i;
    }
    return chars;
}

// Code points 0x80-0x9F have no byte here, though CodePointOfWindows1252 gives such values for
// unassigned bytes. 0x20AC is found at index 0 and gives 0x80.
std::optional<char> Windows1252Of(unsigned long codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (std::size_t i = 0; i < kWindows1252High.size(); ++i)
        if (kWindows1252High[i] != 0 && kWindows1252High[i] == codePoint)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

// 0x80 gives 0x20AC; 0x81 has a 0 in the table and so stays 0x81.
unsigned long CodePointOfWindows1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F && kWindows1252High[byte - 0x80] != 0)
        return kWindows1252High[byte - 0x80];
    return byte;
}

// Each case settles whether the character exists before it touches `out`, which is what keeps
// `out` unchanged on false.
bool AppendEncoded(unsigned long codePoint, PipeEncoding encoding, std::string& out) {
    switch (encoding) {
        case PipeEncoding::kLatin1:
            if (codePoint > 0xFF || (codePoint >= 0x80 && codePoint <= 0x9F)) return false;
            out += static_cast<char>(codePoint);
            return true;
        case PipeEncoding::kWindows1252:
            if (auto byte = Windows1252Of(codePoint)) {
                out += *byte;
                return true;
            }
            return false;
        case PipeEncoding::kUtf8:
            if (codePoint < 0x80) {
                out += static_cast<char>(codePoint);
            } else if (codePoint < 0x800) {
                // 0xE9 becomes 0xC3 0xA9: the top bits (3) go in the lead byte, the low six (0x29)
                // in the second.
                out += static_cast<char>(0xC0 | (codePoint >> 6));
                out += static_cast<char>(0x80 | (codePoint & 0x3F));
            } else if (codePoint < 0x10000) {
                // 0x20AC becomes 0xE2 0x82 0xAC.
                out += static_cast<char>(0xE0 | (codePoint >> 12));
                out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (codePoint & 0x3F));
            } else {
                out += static_cast<char>(0xF0 | (codePoint >> 18));
                out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (codePoint & 0x3F));
            }
            return true;
    }
    return false;
}

// All or nothing: the first character that cannot be written discards what was converted so far.
// Byte 0x80 becomes three bytes in UTF-8, but makes the whole word fail in Latin-1.
std::optional<std::string> FromWindows1252(std::string_view word, PipeEncoding encoding) {
    std::string out;
    out.reserve(word.size());
    for (char c : word)
        if (!AppendEncoded(CodePointOfWindows1252(static_cast<unsigned char>(c)), encoding, out))
            return std::nullopt;
    return out;
}

}  // namespace tolven
