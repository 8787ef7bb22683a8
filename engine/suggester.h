// suggester.h: ranked suggestions for a misspelled word: dictionary words within a weighted
// edit distance (keyboard slips, swaps, doubled and dropped letters, sound-alike letters),
// found by walking the dictionary's trie with one row of the distance table per node, words
// run together split in two, each ranked by its slips and its frequency tier, and given the
// case of the misspelled word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "edit_costs.h"
#include "function_ref.h"

namespace vspell {

class ContextCounts;
class CustomDictionary;
class Dictionary;

// The words beside a misspelling in its text, and the counts that say how words follow each
// other. Without counts, or with neighbours that were never counted, there is no context.
struct WordContext {
    const ContextCounts* counts = nullptr;
    std::string_view before;  // the word before the misspelling; empty when there is none
    std::string_view after;   // the word after it; empty when there is none or it is unknown
};

struct SuggestOptions {
    EditCosts costs;
    bool splitWords = true;  // "inthe" -> "in the"
    size_t limit = 10;
    // With a context that speaks (context_ranking.h), the candidates are ranked by it too.
    WordContext context;
};

struct Suggestion {
    std::string text;
    int score;  // lower is better
};

// Whether a language's rules accept a word as written (language_check.h).
using WordTest = FunctionRef<bool(std::string_view)>;

// At most options.limit suggestions for `word`, best first; never `word` itself. `custom` may
// be null. A dictionary that is not open gives no suggestions from it. A language's dictionary
// (one with Language()) offers only words that `accepts` takes, and has no sound keys and no
// possessives; an English one is not asked.
std::vector<Suggestion> Suggest(const Dictionary& dict, const CustomDictionary* custom,
                                std::string_view word, const SuggestOptions& options,
                                WordTest accepts);
// The same, every word of the dictionary taken as it stands.
std::vector<Suggestion> Suggest(const Dictionary& dict, const CustomDictionary* custom,
                                std::string_view word, const SuggestOptions& options);

}  // namespace vspell
