// hunspell_text.h: the text of a dictionary's files in Windows-1252: the encodings that its SET
// line names decoded to code points, and code points written in Windows-1252: a character that
// the code page lacks written as the dictionary's OCONV table writes it, where that gives
// characters the code page has (Dutch "ĳ" as "ij"), and the IGNORE characters taken out of
// stems and affixes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vspell::hunspell {

enum class Encoding { kUtf8, kIso8859_1, kIso8859_15 };

// The encoding that SET names ("UTF-8", "ISO8859-1", "ISO-8859-15", in any case); nothing for
// one this reader does not know.
std::optional<Encoding> EncodingNamed(std::string_view name);

// `bytes` as code points; nothing when they are no well-formed UTF-8 (in UTF-8).
std::optional<std::u32string> Decode(std::string_view bytes, Encoding encoding);

class CodePageWriter {
  public:
    // The characters of IGNORE, which Write leaves out.
    void SetIgnored(std::u32string characters) { ignored_ = std::move(characters); }
    // An OCONV line, which Write uses for a character that Windows-1252 lacks.
    void AddOutputConversion(std::u32string from, std::u32string to);

    // `text` in Windows-1252; nothing when a character of it is outside the code page and no
    // OCONV line brings it in.
    std::optional<std::string> Write(std::u32string_view text) const;
    // The same for a stem or an affix's text, with the IGNORE characters taken out.
    std::optional<std::string> WriteWord(std::u32string_view text) const;
    // `text` in Windows-1252 with the characters that cannot be written left out (the lists of
    // letters: TRY, KEY, WORDCHARS).
    std::string WriteWhatFits(std::u32string_view text) const;

  private:
    std::optional<std::string> Write(std::u32string_view text, bool ignoring) const;
    // Appends the character at `text[i]` (or an OCONV line's output for the characters there)
    // to `out` and returns how many characters it took; 0 when it cannot be written.
    std::size_t WriteOne(std::u32string_view text, std::size_t i, std::string& out) const;

    std::u32string ignored_;
    std::vector<std::pair<std::u32string, std::string>> conversions_;  // OCONV into the code page
};

}  // namespace vspell::hunspell
