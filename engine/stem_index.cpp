// stem_index.cpp: the in-memory index of stems: their words and flags in two blocks, and a
// hash table from a word to its first homonym.
#include "stem_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "casing.h"

namespace vspell::affix {

// Eight bytes at a time, each round mixed by a multiplication; the last bytes read as one or
// two loads that may overlap the ones before, never a call to copy them.
uint64_t MemoryStemIndex::Hash(std::string_view word) {
    const auto* p = reinterpret_cast<const unsigned char*>(word.data());
    const std::size_t n = word.size();
    const auto load64 = [](const unsigned char* at) {
        uint64_t v;
        std::memcpy(&v, at, 8);
        return v;
    };
    const auto load32 = [](const unsigned char* at) {
        uint32_t v;
        std::memcpy(&v, at, 4);
        return uint64_t{v};
    };
    uint64_t h = n * 0x9E3779B97F4A7C15ull;
    std::size_t i = 0;
    for (; i + 8 < n; i += 8) {
        h = (h ^ load64(p + i)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    uint64_t tail = 0;
    if (n >= 8)
        tail = load64(p + n - 8);
    else if (n >= 4)
        tail = load32(p) | (load32(p + n - 4) << 32);
    else if (n > 0)
        tail = p[0] | (uint64_t{p[n / 2]} << 8) | (uint64_t{p[n - 1]} << 16);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
}

MemoryStemIndex::MemoryStemIndex(const std::vector<Stem>& stems, const AffixRules& rules) {
    std::vector<std::string> words;
    std::vector<uint32_t> stemOf;  // the stem of each of words
    words.reserve(stems.size());
    for (uint32_t i = 0; i < stems.size(); ++i) {
        words.push_back(WithoutIgnored(stems[i].word, rules.ignore));
        stemOf.push_back(i);
    }
    for (uint32_t i = 0; i < stems.size(); ++i) {
        if (ShapeOf(words[i]) != Shape::Mixed || HasFlag(stems[i].flags, rules.keepCase)) continue;
        words.push_back(Uppered(words[i]));
        stemOf.push_back(i);
    }
    std::vector<uint32_t> order;
    order.reserve(words.size());
    for (uint32_t i = 0; i < words.size(); ++i)
        if (!words[i].empty() && words[i].size() <= UINT16_MAX) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return words[a] < words[b]; });

    homonyms_.reserve(order.size());
    std::size_t distinct = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const uint32_t w = order[k];
        const bool sameAsPrevious = k > 0 && words[order[k - 1]] == words[w];
        Homonym h;
        const uint32_t i = stemOf[w];
        h.length = static_cast<uint16_t>(words[w].size());
        h.text = sameAsPrevious ? homonyms_.back().text : static_cast<uint32_t>(text_.size());
        if (!sameAsPrevious) {
            text_ += words[w];
            ++distinct;
        }
        h.flags = static_cast<uint32_t>(flags_.size());
        h.flagCount =
            static_cast<uint16_t>(std::min<std::size_t>(stems[i].flags.size(), UINT16_MAX));
        flags_.insert(flags_.end(), stems[i].flags.begin(), stems[i].flags.begin() + h.flagCount);
        homonyms_.push_back(h);
    }

    const std::size_t slotCount = std::bit_ceil(std::max<std::size_t>(16, distinct * 2));
    slots_.assign(slotCount, 0);
    mask_ = slotCount - 1;
    for (std::size_t k = 0; k < homonyms_.size(); ++k) {
        if (k > 0 && homonyms_[k].text == homonyms_[k - 1].text) continue;
        const uint64_t hash = Hash(WordOf(homonyms_[k]));
        uint64_t slot = hash & mask_;
        while (slots_[slot] != 0) slot = (slot + 1) & mask_;
        slots_[slot] = (hash & 0xFFFFFFFF00000000ull) | (k + 1);
    }

    filter_ = StemFilter(distinct);
    for (std::size_t k = 0; k < homonyms_.size(); ++k)
        if (k == 0 || homonyms_[k].text != homonyms_[k - 1].text)
            filter_.Add(Hash(WordOf(homonyms_[k])));
}

bool MemoryStemIndex::AnyHomonym(std::string_view stem, FunctionRef<bool(FlagSpan)> test) const {
    const uint64_t hash = Hash(stem);
    if (!filter_.MayHold(hash)) return false;
    for (uint64_t slot = hash & mask_; slots_[slot] != 0; slot = (slot + 1) & mask_) {
        if ((slots_[slot] ^ hash) >> 32 != 0) continue;
        std::size_t k = (slots_[slot] & 0xFFFFFFFFu) - 1;
        const Homonym& first = homonyms_[k];
        if (first.length != stem.size() ||
            std::memcmp(text_.data() + first.text, stem.data(), stem.size()) != 0)
            continue;
        for (; k < homonyms_.size() && homonyms_[k].text == first.text; ++k)
            if (test(FlagSpan(flags_.data() + homonyms_[k].flags, homonyms_[k].flagCount)))
                return true;
        return false;
    }
    return false;
}

}  // namespace vspell::affix
