// pipe_encoding.h: the one character encoding of a `tolven pipe` run (ISO-8859-1, Windows-1252
// or UTF-8): decoding an input line into characters with the byte each begins at, and
// converting words between the run's encoding and the engine's Windows-1252.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolven {

enum class PipeEncoding { kLatin1, kWindows1252, kUtf8 };

// The encoding named `name` ("utf-8", "utf8", "latin1", "iso-8859-1", "cp1252",
// "windows-1252", in any case), or nothing for a name it does not know.
std::optional<PipeEncoding> PipeEncodingNamed(std::string_view name);

// A character of a line: its code point (kNotACharacter for a byte that is no character of the
// encoding), and where its bytes lie.
struct PipeChar {
    unsigned long codePoint;
    std::size_t byte;
    std::size_t length;
};
inline constexpr unsigned long kNotACharacter = 0xFFFFFFFFul;

// The characters of `line` in `encoding`. A byte that begins no well-formed UTF-8 sequence is
// one character of its own (kNotACharacter), as an editor counts a raw byte.
std::vector<PipeChar> DecodeLine(std::string_view line, PipeEncoding encoding);

// The Windows-1252 byte of a code point, or nothing when Windows-1252 has none.
std::optional<char> Windows1252Of(unsigned long codePoint);

// The code point of a Windows-1252 byte (an unassigned byte gives its own value).
unsigned long CodePointOfWindows1252(unsigned char byte);

// The code point written in `encoding`, appended to `out`; false (and nothing appended) when
// the encoding has no such character.
bool AppendEncoded(unsigned long codePoint, PipeEncoding encoding, std::string& out);

// A Windows-1252 word in `encoding`; nothing when one of its characters has no form there.
std::optional<std::string> FromWindows1252(std::string_view word, PipeEncoding encoding);

}  // namespace tolven
