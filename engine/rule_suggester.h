// rule_suggester.h: suggestions for a language whose words are checked by its affix and
// compound rules rather than looked up in a stored list: candidates made from the typed word by
// the slips its writers make (an accent dropped or wrong, the dictionary's MAP groups and REP
// pairs, keyboard neighbours of its KEY rows, letters of its TRY string inserted or put for
// another, two letters swapped, a letter doubled or dropped, a missing space), each kept when
// the language's own check accepts it, ranked by the weights of edit_costs.h and given the case
// of the typed word (a German noun typed in lower case is offered with its capital).
#pragma once

#include <string_view>
#include <vector>

#include "affix_rules.h"
#include "function_ref.h"
#include "suggester.h"

namespace vspell {

// At most options.limit suggestions for `word` (Windows-1252), best first; never `word` itself.
// `accepts` is the language's full check of a word as written in a text. Only candidates one
// slip away are tried, and two slips away only when one slip finds nothing (see the bound in
// SuggestWeights::ruleSecondSlips). What is offered has the rules' OCONV applied.
std::vector<Suggestion> SuggestByRules(std::string_view word, const affix::AffixRules& rules,
                                       FunctionRef<bool(std::string_view)> accepts,
                                       const SuggestOptions& options);

}  // namespace vspell
