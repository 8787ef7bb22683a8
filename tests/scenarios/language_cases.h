// language_cases.h: each language's table of cases for the engine with the language's
// dictionary (Debian's Hunspell dictionary, compiled): words it accepts as the scan hands them
// over, words it flags, and misspellings whose first suggestions hold a word. Shared by the
// native test, which compiles the dictionary itself, and the Win32 test over the built .VTD
// files. Every word is in Windows-1252, as the editor holds it; the verdicts are Hunspell's with
// the same dictionary, but for the elided words that the scan cuts at their apostrophe.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace language_scenarios {

struct LanguageCase {
    const char* dictionary;  // Debian's name of it: "de_DE"
    const char* package;     // the Debian package that has it
    std::vector<std::string> accepted;
    std::vector<std::string> flagged;
    // A misspelling and a word among its first kSuggestionRank suggestions.
    std::vector<std::pair<std::string, std::string>> suggested;
};

inline constexpr size_t kSuggestionRank = 3;

inline const LanguageCase kLanguageCases[] = {
    {"de_DE",
     "hunspell-de-de",
     // Nouns keep their capital; any word may stand Capitalised at a sentence's start; compounds
     // with and without a linking -s-; sharp s and its ALL CAPS "SS".
     {"Haus", "H\xe4user", "Der", "gehen", "Gehen", "Paketverwaltung", "Donaudampfschiff",
      "Kindergartens",
      "Stra\xdf"
      "e",
      "STRASSE", "HAUS"},
     {"haus", "Hauss", "Paketverwaltnug", "Donaudampfschif", "donaudampfschiff"},
     {{"haus", "Haus"}, {"Hsus", "Haus"}}},
    {"fr_FR",
     "hunspell-fr",
     // "l\x92\xE9" "cole" reaches the engine as "l" and "\xE9" "cole"; a whole elided word, with
     // either apostrophe, is accepted too; so are the two pieces of "aujourd'hui".
     {"aujourd",
      "hui",
      "Aujourd",
      "aujourd'hui",
      "\xe9"
      "cole",
      "\xc9"
      "cole",
      "l",
      "L",
      "d",
      "qu",
      "jusqu",
      "lorsqu",
      "j",
      "n",
      "s",
      "c",
      "m",
      "t",
      "l'\xe9"
      "cole",
      "l\x92\xe9"
      "cole",
      "maison",
      "Paris"},
     {"\xe9"
      "colle",
      "ecole", "maisonn",
      "l'\xe9"
      "colle"},
     {{"Fraance", "France"}, {"parsi", "paris"}, {"Parsi", "Paris"}}},
    {"it_IT",
     "hunspell-it",
     // "dell\x92" "anno" reaches the engine as "dell" and "anno".
     {"dell", "Dell", "all", "un", "nell", "quest", "l", "anno", "casa", "dell'anno",
      "dell\x92"
      "anno"},
     {"anoo",
      "cas\xe0"
      "a",
      "dell'anoo"},
     {{"anoo", "anno"}}},
    {"nl_NL",
     "hunspell-nl",
     {"ziekenhuis", "ziekenhuisbed", "fietsenstalling", "Amsterdam"},
     {"fietsenstaling", "amsterdam"},
     {{"fietsenstaling", "fietsenstalling"}, {"amsterdam", "Amsterdam"}}},
    {"sv_SE",
     "hunspell-sv",
     {"sjukhus", "sjukhusbyggnad", "Stockholm"},
     {"sjukhusbygnad", "stockholm"},
     {{"stockholm", "Stockholm"}}},
};

}  // namespace language_scenarios
