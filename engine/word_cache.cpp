// word_cache.cpp: the two-way set-associative verdict cache.
#include "word_cache.h"

#include "vtd_format.h"

#include <algorithm>
#include <cstring>

namespace vspell {

void WordCache::Resize(size_t entries) {
    entries_.assign(entries < 2 ? entries * 2 : entries & ~size_t{1}, Entry{});
}

void WordCache::Clear() {
    std::fill(entries_.begin(), entries_.end(), Entry{});
}

size_t WordCache::SetOf(std::string_view word) const {
    const uint64_t h = vtd::ExactHash(word.data(), word.size());
    const uint64_t sets = entries_.size() / 2;
    return static_cast<size_t>(((h & 0xffffffffull) * sets) >> 32);
}

std::optional<bool> WordCache::Get(std::string_view word) const {
    if (entries_.empty() || word.empty() || word.size() > kMaxKey) return std::nullopt;
    const Entry* set = &entries_[SetOf(word) * 2];
    for (int i = 0; i < 2; ++i)
        if (set[i].length == word.size() && std::memcmp(set[i].key, word.data(), word.size()) == 0)
            return set[i].known != 0;
    return std::nullopt;
}

void WordCache::Put(std::string_view word, bool known) {
    if (entries_.empty() || word.empty() || word.size() > kMaxKey) return;
    Entry* set = &entries_[SetOf(word) * 2];
    set[1] = set[0];
    std::memcpy(set[0].key, word.data(), word.size());
    set[0].length = static_cast<uint8_t>(word.size());
    set[0].known = known ? 1 : 0;
}

}  // namespace vspell
