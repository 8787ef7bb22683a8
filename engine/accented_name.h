// accented_name.h: names written with the accents their owners give them ("Zo\xEB", "Jos\xE9",
// "M\xFCller") checked against an English dictionary that lists them without ("Zoe", "Jose",
// "Muller"): which are accepted, and which suggestions a name that the dictionary knows in no
// spelling may be offered, so that one Enter in the dialog never turns it into another word.
#pragma once

#include <string_view>

namespace vspell {

class Dictionary;

// Whether `word` is a name of the dictionary (an entry that is itself capitalised) with accents
// added to some of its letters, in a case that the entry accepts: "Zo\xEB" and "ZO\xCB" for "Zoe",
// not "zo\xEB"; with `ignoreCase`, in any case. An accent that the entry has may not be changed.
bool IsAccentedName(const Dictionary& dict, std::string_view word, bool ignoreCase);

// Whether `word` is written as a name with accents (Capitalised or in capitals, one letter
// beyond ASCII at least) that the dictionary knows in no spelling: not even without its accents
// ("Bj\xF6rn", "\xC5sa"). Such a word is offered only words that keep its accented letters.
bool IsUnknownAccentedName(const Dictionary& dict, std::string_view word);

// Whether `candidate` has every accented letter of `word`, in either case.
bool KeepsAccentedLetters(std::string_view word, std::string_view candidate);

}  // namespace vspell
