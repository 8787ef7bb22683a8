// pipe_encoding.cpp: the encodings of `tolven pipe`: Windows-1252 through the table of
// codepage_letters.h, and UTF-8 through the strict decoder that the word-break rule uses.
#include "pipe_encoding.h"

#include <codepage_letters.h>

namespace tolven {
namespace {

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

std::vector<PipeChar> DecodeLine(std::string_view line, PipeEncoding encoding) {
    std::vector<PipeChar> chars;
    chars.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (encoding == PipeEncoding::kUtf8) {
            unsigned long cp = 0;
            unsigned long n = DecodeUtf8Bytes(line.data(), line.size(), i, &cp);
            if (n == 0) {
                chars.push_back({kNotACharacter, i, 1});
                ++i;
            } else {
                chars.push_back({cp, i, n});
                i += n;
            }
            continue;
        }
        unsigned long cp = encoding == PipeEncoding::kWindows1252 ? CodePointOfWindows1252(c)
                           : (c >= 0x80 && c <= 0x9F)             ? kNotACharacter
                                                                  : c;
        chars.push_back({cp, i, 1});
        ++i;
    }
    return chars;
}

std::optional<char> Windows1252Of(unsigned long codePoint) {
    int byte = Windows1252ByteOf(codePoint);
    if (byte < 0) return std::nullopt;
    return static_cast<char>(byte);
}

unsigned long CodePointOfWindows1252(unsigned char byte) {
    return Windows1252CodePoint(byte);
}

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
        case PipeEncoding::kUtf8: {
            char bytes[4];
            out.append(bytes, static_cast<std::size_t>(EncodeUtf8(codePoint, bytes)));
            return true;
        }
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
