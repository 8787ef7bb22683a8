// accented_name.cpp: a name with accents added to a name of the dictionary, and the names with
// accents that it knows in no spelling.
#include "accented_name.h"

#include <algorithm>
#include <string>

#include "casing.h"
#include "dictionary.h"
#include "vtd_format.h"

namespace vspell {
namespace {

bool Accented(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

bool HasAccentedLetter(std::string_view word) {
    return std::any_of(word.begin(), word.end(), [](char c) { return Accented(c) && IsLetter(c); });
}

}  // namespace

bool IsAccentedName(const Dictionary& dict, std::string_view word, bool ignoreCase) {
    if (!HasAccentedLetter(word)) return false;
    const Shape shape = ShapeOf(word);
    if (!ignoreCase && shape != Shape::Capitalized && shape != Shape::AllCaps) return false;
    std::string plain;
    return dict.AnyBaseHomonym(word, [&](std::string_view entry) {
        if (ShapeOf(entry) != Shape::Capitalized) return false;
        // The word with the accents it adds taken off again, each letter in its own case.
        plain.assign(word);
        bool added = false;
        for (size_t i = 0; i < word.size(); ++i) {
            if (vtd::FoldLetter(word[i]) == vtd::FoldLetter(entry[i])) continue;
            if (Accented(entry[i])) return false;  // another accent than the name's own
            plain[i] = vtd::BaseLetter(word[i]);
            added = true;
        }
        return added && (ignoreCase || CaseAccepts(entry, plain));
    });
}

bool IsUnknownAccentedName(const Dictionary& dict, std::string_view word) {
    const Shape shape = ShapeOf(word);
    if ((shape != Shape::Capitalized && shape != Shape::AllCaps) || !HasAccentedLetter(word))
        return false;
    std::string plain(word);
    for (char& c : plain) c = vtd::BaseLetter(c);
    return !dict.Find(plain).found && !IsAccentedName(dict, word, false);
}

bool KeepsAccentedLetters(std::string_view word, std::string_view candidate) {
    for (char c : word) {
        if (!Accented(c) || !IsLetter(c)) continue;
        const char folded = vtd::FoldLetter(c);
        if (std::none_of(candidate.begin(), candidate.end(),
                         [&](char k) { return vtd::FoldLetter(k) == folded; }))
            return false;
    }
    return true;
}

}  // namespace vspell
