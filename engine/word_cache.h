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

    // A word as the cache compares it: its bytes zero-padded to three 8-byte chunks, its length
    // in the seventh byte of the last one, and the hash that picks its set. Made once per word,
    // for the Get and the Put after it. An empty word or one longer than kMaxKey makes a key
    // that is never cached.
    class Key {
      public:
        explicit Key(std::string_view word);

      private:
        friend class WordCache;
        uint64_t chunks_[3] = {};  // chunks_[2] == 0: not cached
        uint64_t hash_ = 0;
    };

    // Holds at most `entries` words; 0 turns the cache off. Forgets everything.
    void Resize(size_t entries);
    size_t Capacity() const { return sets_.size() * 2; }
    std::optional<bool> Get(const Key& key) const;
    void Put(const Key& key, bool known);
    void Clear();

  private:
    // A key's chunks; the eighth byte of the last holds the verdict (1: known).
    struct Entry {
        uint64_t chunks[3];
    };
    // Two entries, most recent first, on one cache line of their own.
    struct alignas(64) Set {
        Entry entries[2];
    };
    static_assert(sizeof(Entry) == 24 && sizeof(Set) == 64);
    size_t SetOf(const Key& key) const;

    std::vector<Set> sets_;
};

}  // namespace vspell
