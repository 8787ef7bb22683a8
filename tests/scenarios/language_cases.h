// language_cases.h: each language's table of cases for the engine with the language's
// dictionary (Debian's Hunspell dictionary, compiled): words it accepts as the scan hands them
// over, words it flags, and misspellings whose first suggestions hold a word. Shared by the
// native test, which compiles the dictionary itself, and the Win32 test over the built .VTD
// files. Every word is in Windows-1252, as the editor holds it; the verdicts are Hunspell's with
// the same dictionary, but for the elided words that the scan cuts at their apostrophe.
#pragma once

#include <codepage_letters.h>
#include <gtest/gtest.h>
#include <vspell.h>

#include <algorithm>
#include <functional>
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
    // A word written with its accents slipped, and the word that must be its first suggestion:
    // a word that differs by accents alone comes before every other, even with an accent the
    // language's letters lack, or a stem that the rules' accent slips do not reach.
    std::vector<std::pair<std::string, std::string>> accentFirst;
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
     {{"haus", "Haus"}, {"Hsus", "Haus"}},
     {{"Abz\xe4hlbarke\xeet", "Abz\xe4hlbarkeit"}}},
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
     {{"Fraance", "France"}, {"parsi", "paris"}, {"Parsi", "Paris"}},
     {{"\xe9l\xeave", "\xe9l\xe8ve"}}},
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
     {{"anoo", "anno"}},
     {{"citt\xe1", "citt\xe0"}}},
    {"nl_NL",
     "hunspell-nl",
     {"ziekenhuis", "ziekenhuisbed", "fietsenstalling", "Amsterdam"},
     {"fietsenstaling", "amsterdam"},
     {{"fietsenstaling", "fietsenstalling"}, {"amsterdam", "Amsterdam"}},
     {{"Wanswert", "W\xe2nswert"}}},
    {"sv_SE",
     "hunspell-sv",
     {"sjukhus", "sjukhusbyggnad", "Stockholm"},
     {"sjukhusbygnad", "stockholm"},
     {{"stockholm", "Stockholm"}},
     {{"\xfcttr\xe4ngning", "uttr\xe4ngning"}, {"jul\xedkv\xe4ll", "julikv\xe4ll"}}},
};

// A speller with one language's dictionary as a test drives it: its verdict on a word, its
// suggestions best first, and its option bits (VS_OPT_*) set all at once.
struct LanguageSpeller {
    std::function<bool(const std::string&)> accepts;
    std::function<std::vector<std::string>(const std::string&)> suggestions;
    std::function<void(unsigned short)> setOptions;
};

inline std::string InCase(std::string word, int (*to)(int)) {
    for (char& c : word) c = static_cast<char>(to(static_cast<unsigned char>(c)));
    return word;
}

// "STRASSE", "HAUS": two letters or more, every one a capital.
inline bool IsAllCaps(const std::string& word) {
    int letters = 0;
    for (char c : word) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!IsWindows1252Letter(u)) continue;
        if (!IsWindows1252Capital(u)) return false;
        ++letters;
    }
    return letters >= 2;
}

// The table's words with every option off (ALL CAPS words checked too): the accepted words
// accepted, the flagged ones flagged, each misspelling's expected word among its first
// kSuggestionRank suggestions, and every suggestion a word, or words run together split at a
// space; each accent slip's word first.
inline void CheckTheTable(const LanguageCase& c, const LanguageSpeller& speller) {
    speller.setOptions(0);
    for (const std::string& word : c.accepted) EXPECT_TRUE(speller.accepts(word)) << word;
    for (const std::string& word : c.flagged) EXPECT_FALSE(speller.accepts(word)) << word;
    for (const auto& [typed, expected] : c.suggested) {
        const std::vector<std::string> all = speller.suggestions(typed);
        const auto first =
            all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), kSuggestionRank));
        EXPECT_TRUE(std::find(all.begin(), first, expected) != first)
            << expected << " among the first of " << typed << " -> " << testing::PrintToString(all);
        for (const std::string& s : all)
            for (size_t start = 0, end = 0; start <= s.size(); start = end + 1) {
                end = std::min(s.find(' ', start), s.size());
                EXPECT_TRUE(speller.accepts(s.substr(start, end - start))) << typed << " -> " << s;
            }
    }
    for (const auto& [typed, expected] : c.accentFirst) {
        const std::vector<std::string> all = speller.suggestions(typed);
        EXPECT_EQ(all.empty() ? "" : all[0], expected)
            << typed << " -> " << testing::PrintToString(all);
    }
}

// The options work on a language's words as on English ones: ALL CAPS words passed over, a
// mixed-case word that is no word in any case passed over, and any case of an accepted word
// accepted with ignore case (but for ALL CAPS words, whose lower case may be none: "STRASSE").
inline void CheckTheOptions(const LanguageCase& c, const LanguageSpeller& speller) {
    speller.setOptions(VS_OPT_IGNORE_CAPS);
    const std::string caps = InCase(c.flagged.front(), Windows1252Upper);
    EXPECT_TRUE(speller.accepts(caps)) << caps;
    speller.setOptions(VS_OPT_IGNORE_MIXED);
    EXPECT_TRUE(speller.accepts("xQzvW"));
    speller.setOptions(VS_OPT_IGNORE_CASE);
    for (const std::string& word : c.accepted) {
        if (IsAllCaps(word)) continue;
        const std::string lower = InCase(word, Windows1252Lower);
        EXPECT_TRUE(speller.accepts(lower)) << lower;
    }
}

}  // namespace language_scenarios
