// context_counts.h: how often words and pairs of adjacent words stand in running text (a
// corpus of edited prose and mail), the evidence by which suggestions are ranked by the words
// around a misspelling. An English dictionary may carry them; Dictionary::Context() gives them.
#pragma once

#include <cstdint>
#include <string_view>

#include "function_ref.h"

namespace vspell {

class ContextCounts {
  public:
    virtual ~ContextCounts() = default;

    // Words are Windows-1252 and matched without regard to letter case; a word or pair that
    // was not counted (or was too rare to keep) has the count 0. Counts may be rounded.
    // The running words that were counted.
    virtual uint64_t TotalWords() const = 0;
    virtual uint32_t WordCount(std::string_view word) const = 0;
    // How often `second` stood directly after `first`.
    virtual uint32_t PairCount(std::string_view first, std::string_view second) const = 0;
    // Calls f(word, pairCount) for each word counted directly after `first`, in no set order.
    virtual void ForEachFollower(std::string_view first,
                                 FunctionRef<void(std::string_view, uint32_t)> f) const = 0;
    // Calls f(word, pairCount) for each word counted directly before `second`.
    virtual void ForEachPredecessor(std::string_view second,
                                    FunctionRef<void(std::string_view, uint32_t)> f) const = 0;
};

}  // namespace vspell
