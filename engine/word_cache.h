// word_cache.h: a fixed-size cache of recent verdicts (known or not), keyed by the word exactly
// as written, two entries per set, so that the words that recur in a text skip the dictionary
// lookups. Words longer than kMaxKey are not cached.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vspell {

class WordCache {
  public:
    static constexpr size_t kMaxKey = 22;

    // Holds at most `entries` words; 0 turns the cache off. Forgets everything.
    void Resize(size_t entries);
    size_t Capacity() const { return entries_.size(); }
    std::optional<bool> Get(std::string_view word) const;
    void Put(std::string_view word, bool known);
    void Clear();

  private:
    struct Entry {
        char key[kMaxKey];
        uint8_t length;  // 0 = empty
        uint8_t known;
    };
    static_assert(sizeof(Entry) == 24);
    size_t SetOf(std::string_view word) const;

    std::vector<Entry> entries_;  // sets of two: [2s] most recent, [2s+1] the one before
};

}  // namespace vspell
