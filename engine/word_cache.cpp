// word_cache.cpp: the two-way set-associative verdict cache. A key is compared as three 8-byte
// chunks (the word zero-padded, with its length), never byte by byte.
#include "word_cache.h"

#include <algorithm>

#include "vtd_format.h"

namespace vspell {
namespace {

constexpr int kLengthShift = 48;   // the key's length: the seventh byte of its last chunk
constexpr int kVerdictShift = 56;  // an entry's verdict: the eighth
constexpr uint64_t kKeyBits = (uint64_t{1} << kVerdictShift) - 1;
static_assert(WordCache::kMaxKey <= 16 + kLengthShift / 8,
              "a key's last bytes must leave room for its length and verdict");

}  // namespace

WordCache::Key::Key(std::string_view word) {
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

size_t WordCache::SetOf(const Key& key) const {
    return static_cast<size_t>(((key.hash_ >> 32) * sets_.size()) >> 32);
}

void WordCache::Resize(size_t entries) {
    sets_.assign(entries < 2 ? entries : entries / 2, Set{});
}

void WordCache::Clear() {
    std::fill(sets_.begin(), sets_.end(), Set{});
}

std::optional<bool> WordCache::Get(const Key& key) const {
    if (sets_.empty() || key.chunks_[2] == 0) return std::nullopt;
    const Set& set = sets_[SetOf(key)];
    for (const Entry& e : set.entries)
        if (((e.chunks[0] ^ key.chunks_[0]) | (e.chunks[1] ^ key.chunks_[1]) |
             ((e.chunks[2] ^ key.chunks_[2]) & kKeyBits)) == 0)
            return (e.chunks[2] >> kVerdictShift) != 0;
    return std::nullopt;
}

void WordCache::Put(const Key& key, bool known) {
    if (sets_.empty() || key.chunks_[2] == 0) return;
    Set& set = sets_[SetOf(key)];
    set.entries[1] = set.entries[0];
    set.entries[0] = {{key.chunks_[0], key.chunks_[1],
                       key.chunks_[2] | uint64_t{known ? 1u : 0u} << kVerdictShift}};
}

}  // namespace vspell
