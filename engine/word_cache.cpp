// word_cache.cpp: the two-way set-associative verdict cache: its size and the entries put in it
// (the lookup is inline in word_cache.h).
#include "word_cache.h"

#include <algorithm>

namespace vspell {

void WordCache::Resize(size_t entries) {
    sets_.assign(entries < 2 ? entries : entries / 2, Set{});
}

void WordCache::Clear() {
    std::fill(sets_.begin(), sets_.end(), Set{});
}

void WordCache::Put(const Key& key, bool known) {
    if (sets_.empty() || key.chunks_[2] == 0) return;
    Set& set = sets_[SetOf(key)];
    set.entries[1] = set.entries[0];
    set.entries[0] = {{key.chunks_[0], key.chunks_[1],
                       key.chunks_[2] | uint64_t{known ? 1u : 0u} << kVerdictShift}};
}

}  // namespace vspell
