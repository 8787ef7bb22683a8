// context_ranking.h: the words around a misspelling as evidence for its suggestions: whether
// they have anything to say, which words they call for (the words counted after the word
// before, and before the word after), and the ranking of the candidates by the engine's own
// score together with how likely each stands between its neighbours.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "function_ref.h"
#include "suggester.h"

namespace vspell {

// The first and the last word of a text of words parted by spaces ("in the", a split, or a
// replacement in the text); LastWord passes over spaces at the end, and is empty when there is
// no word.
std::string_view FirstWord(std::string_view text);
std::string_view LastWord(std::string_view text);

// Whether the context can tell candidates apart: it has counts and a neighbour that was counted.
bool ContextSpeaks(const WordContext& context);

// Whether a candidate (its first word after the word before, its last before the word after)
// was counted beside a neighbour.
bool SeenInContext(const std::vector<Suggestion>& candidates, const WordContext& context);

// Calls f(word) for each word counted directly after the word before and directly before the
// word after (lowered; a word may come twice).
void ForEachWordCalledFor(const WordContext& context, FunctionRef<void(std::string_view)> f);

// The best `limit` of `candidates` (the engine's, each with its score), ranked by their scores
// less what their neighbours say for them: a word seen beside a neighbour more often than
// chance rises, by kSuggestWeights.contextWeight per unit of the log of its odds. Candidates
// the context says nothing for keep their order.
std::vector<Suggestion> RankInContext(std::vector<Suggestion> candidates,
                                      const WordContext& context, size_t limit);

}  // namespace vspell
