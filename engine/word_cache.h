// word_cache.h: a fixed-size cache of recent verdicts (known or not), keyed by the word exactly
// as written, two entries per set, so that the words that recur in a text skip the dictionary
// lookups. Words longer than kMaxKey are not cached. A key is compared as three 8-byte chunks
// (the word zero-padded, with its length), never byte by byte; the lookup is inline, since it
// is most of the check of a word.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "vtd_format.h"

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
    static constexpr int kLengthShift = 48;   // a key's length: the seventh byte of its last chunk
    static constexpr int kVerdictShift = 56;  // an entry's verdict: the eighth
    static constexpr uint64_t kKeyBits = (uint64_t{1} << kVerdictShift) - 1;
    static_assert(kMaxKey <= 16 + kLengthShift / 8,
                  "a key's last chunk must keep room for its length and verdict");

    // A key's chunks; the eighth byte of the last holds the verdict (1: known).
    struct Entry {
        uint64_t chunks[3];
    };
    // Two entries, most recent first. Half the sets straddle two cache lines; sets padded and
    // aligned to a line of their own checked no faster (both lines come from the same cache
    // level at once), and their aligned blocks left the heap of `tolven list`, which opens an
    // instance per piece, a megabyte larger.
    struct Set {
        Entry entries[2];
    };
    static_assert(sizeof(Entry) == 24 && sizeof(Set) == 48);

    size_t SetOf(const Key& key) const {
        return static_cast<size_t>(((key.hash_ >> 32) * sets_.size()) >> 32);
    }

    std::vector<Set> sets_;
};

inline WordCache::Key::Key(std::string_view word) {
    const size_t n = word.size();
    if (n == 0 || n > kMaxKey) return;
    const char* p = word.data();
    chunks_[0] = vtd::LoadChunk(p, n);
    chunks_[1] = n > 8 ? vtd::LoadChunk(p + 8, n - 8) : 0;
    chunks_[2] = (n > 16 ? vtd::LoadChunk(p + 16, n - 16) : 0) | uint64_t{n} << kLengthShift;
    // The cache's own hash (nothing stores it): every bit of each chunk reaches the high bits
    // of its product, which pick the set.
    hash_ = chunks_[0] * 0x9e3779b97f4a7c15ull + chunks_[1] * 0xc2b2ae3d27d4eb4full +
            chunks_[2] * 0x165667b19e3779f9ull;
}

inline std::optional<bool> WordCache::Get(const Key& key) const {
    if (sets_.empty() || key.chunks_[2] == 0) return std::nullopt;
    const Set& set = sets_[SetOf(key)];
    for (const Entry& e : set.entries)
        if (((e.chunks[0] ^ key.chunks_[0]) | (e.chunks[1] ^ key.chunks_[1]) |
             ((e.chunks[2] ^ key.chunks_[2]) & kKeyBits)) == 0)
            return (e.chunks[2] >> kVerdictShift) != 0;
    return std::nullopt;
}

}  // namespace vspell
