// vtd_builder.h: turns a list of words with their frequency tiers, or a Hunspell dictionary's
// stems and rules, into the bytes of a .VTD dictionary (layout in vtd_format.h). Used by the
// dictionary compiler and by tests that need a small dictionary of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "affix_rules.h"
#include "context_section.h"

namespace vspell {

struct BuildEntry {
    std::string word;          // letters (Windows-1252) and apostrophes, in its own case
    uint8_t tier = 0;          // 0 = most common .. 9 = rarest
    bool noSuggest = false;    // accepted when checking, never offered as a suggestion
    bool suggestOnly = false;  // offered as a suggestion, never accepted when checking
};

// Words that are empty, longer than vtd::kMaxWordLength or hold other characters than letters
// (ASCII and Windows-1252) and apostrophes are left out; a word listed twice keeps its lowest
// tier and is suggestible if any listing is. For a word with an apostrophe the part before it
// is accepted too ("isn" of "isn't"), without being offered as a suggestion. A possessive
// ("dog's") whose word is listed is not stored: the dictionary accepts X's wherever it accepts X.
// A suggestion-only word is left out when the same spelling is listed to be accepted, and when
// it holds an apostrophe; it ranks as tier vtd::kSuggestOnlyRank whatever its own.
// Empty when the words do not fit the format (more than vtd::kMaxPool bytes of them).
// With `context`, the file carries the counts of words and word pairs (context_section.h) of the
// words it accepts in some case ("paris" for "Paris"); the others, and every pair with one of
// them, are left out.
std::vector<unsigned char> BuildVtd(std::vector<BuildEntry> entries,
                                    const ContextInput* context = nullptr);

// What BuildVtd made of a Hunspell dictionary's stems.
struct StemReport {
    size_t stems = 0;     // slots filled: each homonym its own
    size_t leftOut = 0;   // empty, longer than vtd::kMaxWordLength, or holding a space or a
                          // control character
    size_t flagSets = 0;  // distinct, the empty set included
};

// A language's dictionary (version 4): its stems, each with its flags (the same stem with other
// flags in a slot of its own; a stem listed twice with the same flags once), and its rules.
// Every stem has the tier `tier`, but one that needs an affix, lives only in compounds or is
// forbidden (vtd::kStemOnlyTier), and one that is never to be offered (the rules' noSuggest
// flag). Suggestible stems of letters and apostrophes go into the trie. Flag sets are taken
// sorted and without repeats or 0, whatever order they come in. Empty when the stems do not
// fit the format (more than vtd::kMaxPoolV4 bytes) or the language is no code of 1 to
// vtd::kLanguageCodeSize - 1 printable ASCII characters.
std::vector<unsigned char> BuildVtd(const affix::HunspellDictionary& dictionary, uint8_t tier,
                                    StemReport* report = nullptr);

}  // namespace vspell
