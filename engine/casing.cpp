// casing.cpp: word shapes, the case rule of dictionary entries, and case transfer.
#include "casing.h"

namespace vspell {

Shape ShapeOf(std::string_view word) {
    size_t upper = 0, lower = 0;
    bool firstUpper = false, seenLetter = false;
    for (char c : word) {
        if (IsUpper(c)) {
            if (!seenLetter) firstUpper = true;
            ++upper;
        } else if (IsLower(c)) {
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
    // Every letter of the word that has a capital written as one: the ALL CAPS form of any
    // entry (also "A" for "a", "GRO\xDF" for "gro\xDF").
    bool allUpper = true;
    for (char c : word)
        if (IsLower(c)) allUpper = false;
    if (allUpper) return true;
    if (ShapeOf(entry) != Shape::Lower) return false;
    // A lower-case entry accepts its Capitalised form: the first letter a capital, the rest as is.
    bool first = true;
    for (size_t i = 0; i < word.size(); ++i) {
        char e = entry[i], w = word[i];
        if (IsLetter(e) && first) {
            if (w != ToUpper(e)) return false;
            first = false;
        } else if (w != e) {
            return false;
        }
    }
    return true;
}

std::string Lowered(std::string_view word) {
    std::string out(word);
    for (char& c : out) c = ToLower(c);
    return out;
}

std::string Uppered(std::string_view word) {
    std::string out(word);
    for (char& c : out) c = ToUpper(c);
    return out;
}

std::string Capitalised(std::string_view word) {
    std::string out(word);
    for (char& c : out)
        if (IsLetter(c)) {
            c = ToUpper(c);
            break;
        }
    return out;
}

std::string ApplyCase(std::string_view word, std::string_view suggestion) {
    const Shape shape = ShapeOf(word);
    if (shape == Shape::AllCaps) return Uppered(suggestion);
    if (shape == Shape::Capitalized && ShapeOf(suggestion) == Shape::Lower)
        return Capitalised(suggestion);
    return std::string(suggestion);
}

}  // namespace vspell
