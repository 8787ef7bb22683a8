// stem_filter.h: a small filter in front of a table of stems: two bits of one 64-bit word set for
// each stem's hash, so that most of the stems that are not there (most of what the affix and
// compound checks ask for) are known from a block that stays in the cache. Sixteen bits a stem:
// about one stem in seventy that is not there passes.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vspell::affix {

class StemFilter {
  public:
    StemFilter() = default;
    // Room for `stems` stems.
    explicit StemFilter(std::size_t stems)
        : words_(std::bit_ceil(std::max<std::size_t>(1, stems / 4)), 0), mask_(words_.size() - 1) {}

    void Add(uint64_t hash) {
        uint64_t word = 0;
        const uint64_t bits = Bits(hash, &word);
        words_[word & mask_] |= bits;
    }
    // Whether nothing was made room for: such a filter holds every hash.
    bool Empty() const { return words_.empty(); }
    // False when no stem of this hash was added.
    bool MayHold(uint64_t hash) const {
        if (words_.empty()) return true;
        uint64_t word = 0;
        const uint64_t bits = Bits(hash, &word);
        return (words_[word & mask_] & bits) == bits;
    }

  private:
    // The filter's word for `hash` (in `word`) and its two bits there, from the hash mixed once
    // more, apart from the bits a hash table takes for its slot.
    static uint64_t Bits(uint64_t hash, uint64_t* word) {
        const uint64_t mixed = (hash ^ (hash >> 31)) * 0x9E3779B97F4A7C15ull;
        *word = mixed >> 12;
        return (uint64_t{1} << (mixed >> 58)) | (uint64_t{1} << ((mixed >> 52) & 63));
    }

    std::vector<uint64_t> words_;
    uint64_t mask_ = 0;
};

}  // namespace vspell::affix
