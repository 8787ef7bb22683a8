// context_ranking.cpp: the evidence of a misspelling's neighbours: smoothed word-pair odds
// against chance, on each side that was counted, and the ranking that adds them to the
// engine's scores.
#include "context_ranking.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "casing.h"
#include "context_counts.h"
#include "edit_costs.h"

namespace vspell {
namespace {

constexpr const SuggestWeights& kWeights = kSuggestWeights;

// How much likelier the pair `first second` is than chance, from its count and the counts of
// its words (the candidate's, `word`, smoothed as a rare word's): ln(1 + ratio / chance).
// 0 when the pair was not counted.
double Odds(const ContextCounts& counts, std::string_view first, std::string_view second,
            double neighbourCount, double wordCount) {
    const uint32_t pair = counts.PairCount(first, second);
    if (pair == 0 || neighbourCount <= 0) return 0;
    const double total = static_cast<double>(counts.TotalWords());
    const double ratio = pair * total / (neighbourCount * (wordCount + kWeights.contextRareWord));
    return std::log1p(ratio / kWeights.contextChance);
}

}  // namespace

std::string_view FirstWord(std::string_view text) {
    return text.substr(0, text.find(' '));
}

std::string_view LastWord(std::string_view text) {
    const size_t end = text.find_last_not_of(' ');
    if (end == std::string_view::npos) return {};
    const size_t space = text.rfind(' ', end);
    const size_t begin = space == std::string_view::npos ? 0 : space + 1;
    return text.substr(begin, end + 1 - begin);
}

bool ContextSpeaks(const WordContext& context) {
    if (!context.counts) return false;
    return (!context.before.empty() && context.counts->WordCount(context.before) > 0) ||
           (!context.after.empty() && context.counts->WordCount(context.after) > 0);
}

bool SeenInContext(const std::vector<Suggestion>& candidates, const WordContext& context) {
    if (!context.counts) return false;
    return std::any_of(candidates.begin(), candidates.end(), [&](const Suggestion& s) {
        return (!context.before.empty() &&
                context.counts->PairCount(context.before, Lowered(FirstWord(s.text))) > 0) ||
               (!context.after.empty() &&
                context.counts->PairCount(Lowered(LastWord(s.text)), context.after) > 0);
    });
}

void ForEachWordCalledFor(const WordContext& context, FunctionRef<void(std::string_view)> f) {
    if (!context.counts) return;
    if (!context.before.empty())
        context.counts->ForEachFollower(context.before,
                                        [&](std::string_view word, uint32_t) { f(word); });
    if (!context.after.empty())
        context.counts->ForEachPredecessor(context.after,
                                           [&](std::string_view word, uint32_t) { f(word); });
}

std::vector<Suggestion> RankInContext(std::vector<Suggestion> candidates,
                                      const WordContext& context, size_t limit) {
    if (ContextSpeaks(context)) {
        const ContextCounts& counts = *context.counts;
        const double before = context.before.empty() ? 0 : counts.WordCount(context.before);
        const double after = context.after.empty() ? 0 : counts.WordCount(context.after);
        for (Suggestion& s : candidates) {
            const std::string first = Lowered(FirstWord(s.text)), last = Lowered(LastWord(s.text));
            double odds = 0;
            if (before > 0)
                odds += Odds(counts, context.before, first, before, counts.WordCount(first));
            if (after > 0) odds += Odds(counts, last, context.after, after, counts.WordCount(last));
            s.score -= static_cast<int>(std::lround(odds * kWeights.contextWeight));
        }
        std::stable_sort(
            candidates.begin(), candidates.end(),
            [](const Suggestion& a, const Suggestion& b) { return a.score < b.score; });
    }
    if (candidates.size() > limit) candidates.resize(limit);
    return candidates;
}

}  // namespace vspell
