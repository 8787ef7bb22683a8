// casing.h: letter case of words: the shape of a word (lower, Capitalised, ALL CAPS, mixed),
// the rule by which a dictionary entry accepts a written form, and giving a suggestion the case
// of the word it replaces.
#pragma once

#include <string>
#include <string_view>

#include "codepage_letters.h"

namespace vspell {

enum class Shape {
    Lower,        // "the", "isn't", and words without letters or without cased letters
    Capitalized,  // "The", "Paris", "A"
    AllCaps,      // "THE", "NASA" (two letters or more, every letter a capital)
    Mixed,        // "iPod", "McDonald", "tHe"
};

// Letter case by the Windows-1252 table of codepage_letters.h, in which the words are. A capital
// has a small letter of its own and a small letter a capital; f with hook, the ordinals, the
// micro sign and sharp s are letters with neither.
inline bool IsUpper(char c) {
    return IsWindows1252Capital(static_cast<unsigned char>(c));
}
inline bool IsLower(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return Windows1252Upper(u) != u;
}
inline bool IsLetter(char c) {
    return IsWindows1252Letter(static_cast<unsigned char>(c));
}
inline char ToLower(char c) {
    return static_cast<char>(Windows1252Lower(static_cast<unsigned char>(c)));
}
inline char ToUpper(char c) {
    return static_cast<char>(Windows1252Upper(static_cast<unsigned char>(c)));
}

Shape ShapeOf(std::string_view word);

// An apostrophe inside a word: the typewriter one or Windows-1252's right single quote (0x92).
inline bool IsApostrophe(char c) {
    return c == '\'' || c == '\x92';
}

// `word` with every letter in lower case, every letter in capitals, or its first letter a
// capital and the others as they are.
std::string Lowered(std::string_view word);
std::string Uppered(std::string_view word);
std::string Capitalised(std::string_view word);

// Whether the dictionary entry `entry` accepts `word`, the two being equal but for letter case:
// an entry in lower case accepts itself, its Capitalised and its ALL CAPS forms; any other entry
// accepts itself and its ALL CAPS form.
bool CaseAccepts(std::string_view entry, std::string_view word);

// `suggestion` in the case of `word`: ALL CAPS for an ALL CAPS word, a capital first letter for
// a Capitalised word when the suggestion is in lower case, else the suggestion's own case
// ("Teh" -> "The", "TEH" -> "THE", "paris" -> "Paris").
std::string ApplyCase(std::string_view word, std::string_view suggestion);

}  // namespace vspell
