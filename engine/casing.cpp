// casing.cpp: word shapes, the case rule of dictionary entries, and case transfer.
#include "casing.h"

namespace vspell {

namespace {

// A letter of Windows-1252 outside ASCII.
bool IsHighLetter(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 0xC0 && u != 0xD7 && u != 0xF7) || u == 0x8A || u == 0x8C || u == 0x8E ||
           u == 0x9A || u == 0x9C || u == 0x9E || u == 0x9F;
}

// A Windows-1252 letter in upper case ("\xE9" -> "\xC9"); other bytes unchanged.
char UpperLetter(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 0xE0 && u <= 0xFE && u != 0xF7) || u == 0x9A || u == 0x9C || u == 0x9E)
        return static_cast<char>(u - (u >= 0xE0 ? 0x20 : 0x10));
    return u == 0xFF ? static_cast<char>(0x9F) : ToUpper(c);
}

// A capital of Windows-1252 outside ASCII ("\xC9", "\x8A"); "\xDF" and the small letters are
// none.
bool IsHighUpper(char c) {
    return IsHighLetter(c) && UpperLetter(c) == c && c != '\xDF';
}

}  // namespace

Shape ShapeOf(std::string_view word) {
    size_t upper = 0, lower = 0;
    bool firstUpper = false, seenLetter = false;
    for (char c : word) {
        if (IsUpper(c) || IsHighUpper(c)) {
            if (!seenLetter) firstUpper = true;
            ++upper;
        } else if (IsLower(c) || IsHighLetter(c)) {
            ++lower;
        } else {
            continue;
        }
        seenLetter = true;
    }
    if (upper == 0) return Shape::Lower;
    if (lower == 0) return upper >= 2 ? Shape::AllCaps : Shape::Capitalized;
    if (upper == 1 && firstUpper) return Shape::Capitalized;
    return Shape::Mixed;
}

bool CaseAccepts(std::string_view entry, std::string_view word) {
    if (entry.size() != word.size()) return false;
    if (entry == word) return true;
    // Every letter of the word a capital: the ALL CAPS form of any entry (also "A" for "a").
    bool allUpper = true;
    for (char c : word)
        if (IsLower(c)) allUpper = false;
    if (allUpper) return true;
    if (ShapeOf(entry) != Shape::Lower) return false;
    // A lower-case entry accepts its Capitalised form: the first letter a capital, the rest as is.
    bool first = true;
    for (size_t i = 0; i < word.size(); ++i) {
        char e = entry[i], w = word[i];
        if ((IsLetter(e) || IsHighLetter(e)) && first) {
            if (w != UpperLetter(e)) return false;
            first = false;
        } else if (w != e) {
            return false;
        }
    }
    return true;
}

std::string ApplyCase(std::string_view word, std::string_view suggestion) {
    std::string out(suggestion);
    Shape shape = ShapeOf(word);
    if (shape == Shape::AllCaps) {
        for (char& c : out) c = UpperLetter(c);
    } else if (shape == Shape::Capitalized && ShapeOf(out) == Shape::Lower) {
        for (char& c : out)
            if (IsLetter(c) || IsHighLetter(c)) {
                c = UpperLetter(c);
                break;
            }
    }
    return out;
}

}  // namespace vspell
