// affix_rules.h: a language's word-building rules as a Hunspell dictionary states them (its .aff
// file) and its stems with their flags (its .dic file), held in memory in Windows-1252: what the
// dictionary builder reads from Debian's hunspell-XX dictionaries, and what the affix and
// compound checks judge a word by. Flags of every .aff notation (one character, two characters,
// numbers, UTF-8) are numbered alike as 16-bit values; 0 is no flag.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vspell::affix {

using Flag = uint16_t;
inline constexpr Flag kNoFlag = 0;

// A sorted set of flags, without repeats.
using FlagSet = std::vector<Flag>;

// True when `flags` (sorted) holds `flag`; never for kNoFlag.
inline bool HasFlag(const FlagSet& flags, Flag flag) {
    return flag != kNoFlag && std::binary_search(flags.begin(), flags.end(), flag);
}

// One line of a PFX or SFX group: a stem that meets `condition` at the affix's side (at its start
// for a prefix, at its end for a suffix) loses `strip` there and gains `add`. The condition is
// the .aff's pattern: letters, "." for any letter, "[...]" and "[^...]" for one letter of a set
// or outside it; "." alone is no condition.
struct AffixEntry {
    Flag flag = kNoFlag;        // the group's flag, which a stem carries to take it
    bool crossProduct = false;  // the group's Y: combines with an affix of the other side
    std::string strip;          // "0" in the file: nothing
    std::string add;            // "0" in the file: nothing
    std::string condition;      // "." in the file: any stem
    FlagSet continuation;       // the flags after "/" in the added part: a second affix, or
                                // NEEDAFFIX, CIRCUMFIX, compound flags on the affixed form

    friend bool operator==(const AffixEntry&, const AffixEntry&) = default;
};

// A pair of strings, in the order of the file: REP's wrong and right, ICONV's and OCONV's from
// and to.
using StringPair = std::pair<std::string, std::string>;

// One CHECKCOMPOUNDPATTERN line: a compound may not join a part ending in `endOfFirst` (with
// flag `firstFlag` when given) to one beginning with `startOfSecond` (with `secondFlag`).
struct CompoundPattern {
    std::string endOfFirst;  // "0": a first part that is a stem without an affix
    Flag firstFlag = kNoFlag;
    std::string startOfSecond;
    Flag secondFlag = kNoFlag;
    std::string replacement;  // the optional third field: what stands at the joint instead

    friend bool operator==(const CompoundPattern&, const CompoundPattern&) = default;
};

// One element of a COMPOUNDRULE: a part whose stem has `flag`, once, at most once ("?") or any
// number of times ("*").
struct CompoundRuleElement {
    enum class Repeat : uint8_t { Once, Optional, Any };
    Flag flag = kNoFlag;
    Repeat repeat = Repeat::Once;

    friend bool operator==(const CompoundRuleElement&, const CompoundRuleElement&) = default;
};
using CompoundRule = std::vector<CompoundRuleElement>;

// One PHONE rule, as Aspell's phonetic tables write it (the pattern with its options, and what
// it sounds as; "_" is nothing).
using PhoneRule = StringPair;

struct AffixRules {
    std::string language;  // LANG, else the file's name without .aff ("fr_FR")

    std::vector<AffixEntry> prefixes;
    std::vector<AffixEntry> suffixes;

    // Flags that change what a stem or an affixed form may be.
    Flag needAffix = kNoFlag;       // NEEDAFFIX (PSEUDOROOT): only with an affix
    Flag onlyInCompound = kNoFlag;  // ONLYINCOMPOUND: only inside a compound
    Flag forbiddenWord = kNoFlag;   // FORBIDDENWORD: never accepted, also not as a compound
    Flag keepCase = kNoFlag;        // KEEPCASE: only in the case written
    Flag circumfix = kNoFlag;       // CIRCUMFIX: a prefix and a suffix that go together
    Flag noSuggest = kNoFlag;       // NOSUGGEST: accepted, never offered
    Flag forceUpperCase = kNoFlag;  // FORCEUCASE: a compound with it is capitalised
    Flag substandard = kNoFlag;     // SUBSTANDARD

    // Compounds.
    Flag compoundFlag = kNoFlag;       // COMPOUNDFLAG: any place in a compound
    Flag compoundBegin = kNoFlag;      // COMPOUNDBEGIN
    Flag compoundMiddle = kNoFlag;     // COMPOUNDMIDDLE
    Flag compoundEnd = kNoFlag;        // COMPOUNDEND (COMPOUNDLAST)
    Flag compoundPermit = kNoFlag;     // COMPOUNDPERMITFLAG: an affix allowed inside a compound
    Flag compoundForbid = kNoFlag;     // COMPOUNDFORBIDFLAG: an affix that keeps its word out
    Flag compoundRoot = kNoFlag;       // COMPOUNDROOT: a stem that is itself a compound
    unsigned compoundMin = 3;          // COMPOUNDMIN: the shortest part, in letters
    unsigned compoundWordMax = 0;      // COMPOUNDWORDMAX: the most parts; 0 no limit
    bool checkCompoundDup = false;     // CHECKCOMPOUNDDUP: no part twice in a row
    bool checkCompoundRep = false;     // CHECKCOMPOUNDREP: no compound that REP makes a word
    bool checkCompoundCase = false;    // CHECKCOMPOUNDCASE: no capital at a joint
    bool checkCompoundTriple = false;  // CHECKCOMPOUNDTRIPLE: no letter three times at a joint
    bool simplifiedTriple = false;     // SIMPLIFIEDTRIPLE: "Schiff"+"fahrt" as "Schiffahrt" too
    std::vector<CompoundPattern> compoundPatterns;  // CHECKCOMPOUNDPATTERN
    std::vector<std::string> compoundRules;         // COMPOUNDRULE, as written ("ABC*D?")
    // The same rules, one for one, with their flags read (what the check matches): two-character
    // and number flags are written "(aa)(bb)*" in the file, which only its FLAG notation tells
    // apart.
    std::vector<CompoundRule> compoundRuleFlags;

    // The text around the words.
    std::vector<StringPair> inputConversions;   // ICONV: applied to a word before checking
    std::vector<StringPair> outputConversions;  // OCONV: applied to a suggestion
    std::string ignore;                         // IGNORE: letters taken out before checking
    std::string wordChars;                      // WORDCHARS: more characters of a word
    std::vector<std::string> breaks;            // BREAK: where a word may be split ("-");
                                                // a file without BREAK has "-", "^-", "-$"
    bool checkSharps = false;                   // CHECKSHARPS: "ß" and "SS"
    bool fullStrip = false;                     // FULLSTRIP: an affix may strip a whole stem

    // What suggestions may use.
    std::string tryChars;                  // TRY: the letters by frequency
    std::string keyboard;                  // KEY: rows of neighbouring keys, "|" between them
    std::vector<StringPair> replacements;  // REP
    std::vector<std::string> maps;         // MAP: letters that stand for each other ("eéèê"),
                                           // several letters in parentheses ("ß(ss)")
    std::vector<PhoneRule> phone;          // PHONE
    unsigned maxNgramSuggestions = 4;      // MAXNGRAMSUGS

    friend bool operator==(const AffixRules&, const AffixRules&) = default;
};

// `text` without the letters of IGNORE (`ignore`), as stems and affixes are compared.
inline std::string WithoutIgnored(std::string_view text, std::string_view ignore) {
    std::string out;
    for (char c : text)
        if (ignore.find(c) == std::string_view::npos) out += c;
    return out;
}

// A stem of the .dic file with its flags (AF aliases resolved).
struct Stem {
    std::string word;
    FlagSet flags;
};

// What a dictionary's two files held, in Windows-1252.
struct HunspellDictionary {
    AffixRules rules;
    std::vector<Stem> stems;
    // Stems and affix lines that were left out because they hold a character that
    // Windows-1252 lacks (the builder says how many).
    std::size_t stemsOutsideCodePage = 0;
    std::size_t affixesOutsideCodePage = 0;
};

}  // namespace vspell::affix
