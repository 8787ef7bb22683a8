// casing.h: letter case of words: the shape of a word (lower, Capitalised, ALL CAPS, mixed),
// the rule by which a dictionary entry accepts a written form, and giving a suggestion the case
// of the word it replaces.
#pragma once

#include <string>
#include <string_view>

namespace vspell {

enum class Shape {
    Lower,        // "the", "isn't", and words without letters
    Capitalized,  // "The", "Paris", "A"
    AllCaps,      // "THE", "NASA" (two letters or more, every letter a capital)
    Mixed,        // "iPod", "McDonald", "tHe"
};

inline bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
inline bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
inline bool IsLetter(char c) {
    return IsUpper(c) || IsLower(c);
}
inline char ToLower(char c) {
    return IsUpper(c) ? static_cast<char>(c + 32) : c;
}
inline char ToUpper(char c) {
    return IsLower(c) ? static_cast<char>(c - 32) : c;
}

Shape ShapeOf(std::string_view word);

// Whether the dictionary entry `entry` accepts `word`, the two being equal but for letter case:
// an entry in lower case accepts itself, its Capitalised and its ALL CAPS forms; any other entry
// accepts itself and its ALL CAPS form.
bool CaseAccepts(std::string_view entry, std::string_view word);

// `suggestion` in the case of `word`: ALL CAPS for an ALL CAPS word, a capital first letter for
// a Capitalised word when the suggestion is in lower case, else the suggestion's own case
// ("Teh" -> "The", "TEH" -> "THE", "paris" -> "Paris").
std::string ApplyCase(std::string_view word, std::string_view suggestion);

}  // namespace vspell
