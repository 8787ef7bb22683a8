// edit_costs.h: what each kind of slip costs when a typed word is matched against a dictionary
// word: keyboard neighbours, sound-alike letters and digraphs, doubled and dropped letters,
// swapped letters. One place for the weights that rank suggestions: SuggestWeights holds every
// cost, penalty and bound of the search, and kSuggestWeights is the set the engine uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vspell {

// Costs and penalties are in hundredths of one plain edit; a suggestion's score is the sum of
// its slips' costs and its penalties, lower ranking first.
struct SuggestWeights {
    // A letter typed for another.
    int substitute = 100;           // any letter for any other
    int substituteSoundAlike = 75;  // a vowel for a vowel, or letters that sound alike (c/k/s...)
    int substituteNeighbour = 90;   // a keyboard neighbour, when it sounds nothing alike
    // A letter typed that the dictionary word lacks.
    int insert = 100;          // any letter
    int insertDoubled = 50;    // the same letter as its neighbour: a key struck twice
    int insertNeighbour = 75;  // a keyboard neighbour of the letter before or after it
    int insertVowel = 85;      // a vowel, which often goes in by ear
    int insertH = 60;          // an h after c, g, p, s or w, as in a digraph: "schold"
    // A letter of the dictionary word left out.
    int omit = 70;          // any letter
    int omitDoubled = 30;   // one of a doubled letter: "leter" for "letter"
    int omitVowelOrH = 50;  // a vowel or an h, often silent
    int omitFinalE = 40;    // a silent e after the typed word's end: "skat" for "skate"
    // Two neighbouring letters swapped.
    int transpose = 100;       // one plain edit, with the typing-slip suggestions off
    int transposeTyping = 55;  // with them on: a common slip of the fingers
    // Two letters for one, or one for two, that sound the same (ph/f, ck/k, sc/s, qu/k...).
    int digraph = 45;
    // A slip in the first letter, added to its cost: writers rarely get it wrong.
    int firstLetter = 20;

    // Ranking of one-word suggestions.
    int tier = 16;               // per frequency tier of the dictionary word (0 commonest .. 9)
    int caseChange = 20;         // a lower-case word answered with a proper name or acronym
    uint8_t customWordTier = 3;  // the tier a word of the custom dictionary ranks as
    int limit = 300;             // weighted cost beyond which no word is offered

    // Words that sound like the typed one (sound_key.h), found by their keys: ranked by
    // soundBase, soundKeyEdit per edit between the keys, and soundWordShare percent of their
    // weighted distance from the typed word (no word beyond soundLimit).
    int soundBase = 80;
    int soundKeyEdit = 60;
    int soundWordShare = 50;
    int soundLimit = 1500;
    int soundEdits = 2;  // edits between keys of soundLongKey symbols or more (shorter: one)
    int soundLongKey = 5;
    int soundNearWord = 100;  // a trie candidate this near: only the typed word's own key
    int soundFairWord = 200;  // this near: keys one edit away at most

    // The words around a misspelling (context_ranking.h). A candidate's score falls by
    // contextWeight per unit of the natural log of 1 + r / contextChance for each counted
    // neighbour, r being how many times more often the pair was seen than the two words' own
    // counts would make it by chance.
    size_t contextPool = 30;   // the engine's best this many are ranked by the context
    int contextReach = 250;    // where the pool has none the neighbours were seen with, the
                               // words they call for are brought in within this cost
    int contextWeight = 40;    // the weight of the context against the slips ("send teh": "the")
    int contextChance = 4;     // a pair this many times likelier than chance doubles the odds
    int contextRareWord = 20;  // added to a candidate's count: a rare word's pairs say less

    // A possessive whose apostrophe was left out ("womens" for "women's").
    int possessiveApostrophe = 40;

    // Words run together, split in two ("inthe" -> "in the"). At the same score a one-word
    // suggestion ranks first.
    int splitBase = 130;       // the missing space
    int splitPartTier = 32;    // per frequency tier of each part, twice a word's: a split is
                               // right only when both its words are, so an uncommon part
                               // ("me sage" for "mesage") ranks it below a common word
                               // that costs about as much ("manage")
    int splitMaxPartTier = 4;  // rarer parts (beyond SCOWL 50) are not offered

    // The reach of the search.
    int maxTyped = 40;         // longer words get no edit search, only splits
    int maxPlainEdits = 3;     // the widest plain-edit budget of the trie walk
    int longWord = 7;          // typed words this long get the widest budget
    int nearBranchEdits = 2;   // budget of a branch whose first letter is near the typed one
    int farBranchEdits = 1;    // budget of a branch whose first letter is not
    size_t customScan = 5000;  // custom words compared one by one, at most

    // Suggestions from a language's affix and compound rules (rule_suggester.h): what each slip
    // costs when the typed word is edited into a candidate that the language's check accepts.
    // The three accent slips hold in English too (AccentSlip): a candidate that differs from the
    // typed word by accents alone ranks before any that differs by another slip, in every
    // language, and these order such candidates among themselves.
    int accentDropped = 10;        // a plain letter for one with an accent: "ecole" for "école"
    int accentChanged = 15;        // another accent on the same letter: "è" for "é"
    int accentAdded = 20;          // an accent on a letter that has none: "é" for "e"
    int caseOnly = 30;             // only the case is wrong: "haus" for "Haus"
    int ruleCaseChange = 10;       // a candidate accepted only with a capital (a German noun)
    int mapLetter = 30;            // MAP: a letter of one of its groups for another ("ß"/"ss")
    int repPair = 40;              // REP: a frequent confusion, the way the dictionary lists it
    int repReversed = 55;          // REP's pair the other way round
    int doubledTyped = 35;         // a letter typed twice where the word has it once
    int doubleMissing = 35;        // a double letter typed once: "aparent" for "apparent"
    int swapped = 45;              // two neighbouring letters swapped
    int swappedFar = 90;           // two letters with one between them swapped
    int keyNeighbour = 65;         // a letter for its neighbour on a KEY row
    int dropped = 55;              // a letter left out: TRY's letters put back in
    int extraLetter = 70;          // a letter too many
    int tryLetter = 85;            // one of TRY's letters for another letter
    int vowelForVowel = 60;        // a vowel for another, which sound nearer ("ä" for "e")
    int tryRarity = 10;            // added to the last of TRY's letters, less to the commoner
    int ruleLongWord = 14;         // longer typed words: no letter for another but a KEY
                                   // neighbour or a vowel for a vowel, and only
    int ruleLongWordLetters = 20;  // this many of TRY's commonest letters put in
    int spaceMissing = 100;        // two words run together ("dela" for "de la")
    int hyphenMissing = 110;       // two words run together that BREAK joins with a hyphen
    int ruleAccentPairMinLetters = 4;  // typed words this long: an accent slip beside another
                                       // is tried with the one-slip candidates
    int ruleSecondSlips = 100;         // two slips, when one finds nothing: of the kinds that make
                                       // few candidates (accents, MAP, REP, swaps, a letter doubled
                                       // or dropped), the second on this many first ones, cheapest
                                       // first
};

inline constexpr SuggestWeights kSuggestWeights{};

struct EditCosts {
    bool typing = true;      // keyboard neighbours, doubled/dropped letters, swaps cost less
    bool soundAlike = true;  // vowels for vowels, c/k/s, ph/f and other sound-alikes cost less

    int Substitute(char typed, char meant) const;
    // The typed word has `extra`, which the dictionary word lacks; `before` and `after` are the
    // typed word's neighbouring characters (0 at the ends).
    int Insert(char extra, char before, char after) const;
    // The typed word lacks `missing`; `before` is the dictionary word's previous character,
    // `typedNext` the typed character at the place of the gap.
    int Delete(char missing, char before, char typedNext) const;
    int Transpose() const;
    // The dictionary word's two characters `m1 m2` written as the one typed `t`, and the typed
    // `t1 t2` written for the dictionary's one `m` (ph/f, ck/k...): the cost, or -1 when none.
    int TwoForOne(char m1, char m2, char t) const;
    int OneForTwo(char m, char t1, char t2) const;
};

// What `typed` written for `meant` costs when the two are the same letter in the same case but
// for its accent (Windows-1252 letters with one ASCII base letter, vtd::BaseLetter): an accent
// left out, added or another one; 0 for the same byte; -1 for other letters, another case.
int AccentSlip(char typed, char meant);
// What `typed` costs against `meant` when the two are the same letters in the same case but for
// their accents ("Zo\xEB" and "Zoe", "na\xEDve" and "na\xEFve"): the sum of its accent slips;
// -1 when they differ otherwise (another letter, another case, another length).
int AccentOnlyCost(std::string_view typed, std::string_view meant);
// Whether `typed` is `meant` with its accents slipped alone: the same letters in the same case,
// any of the accents of `meant` left out (writers without the keys leave them out everywhere),
// and at most one letter typed with an accent that `meant` lacks there (another accent, or one
// on a plain letter: "Bog\xF3ta" for "Bogot\xE1"). Such a word ranks before every word that
// differs by anything else; two accents typed wrong ("r\xE9sserv\xE9s" for "resserves") are two
// slips, ranked by their cost among the others.
bool AccentSlipsOnly(std::string_view typed, std::string_view meant);

bool KeyboardAdjacent(char a, char b);
// Whether a word beginning with `meant` may well be written beginning with `typed`: the same
// letter, a sound-alike one ("fone" for "phone", "kat" for "cat", "sity" for "city"), or a
// silent first letter ("nife" for "knife", "rite" for "write", "our" for "hour").
bool MayBeWrittenAs(char meant, char typed);
bool IsVowel(char c);

}  // namespace vspell
