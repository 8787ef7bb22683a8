// dictionary.cpp: opening and validating a mapped .VTD file, and lookups under the case rule.
#include "dictionary.h"

#include "casing.h"

namespace vspell {
namespace {

bool Within(uint64_t offset, uint64_t length, uint64_t size) {
    return offset <= size && length <= size - offset;
}

}  // namespace

bool Dictionary::Open(const char* path) {
    MappedFile file(path);
    if (!file.data())
        return false;
    Dictionary next;
    if (!next.Validate(file.data(), file.size()))
        return false;
    next.file_ = std::move(file);
    *this = std::move(next);
    return true;
}

bool Dictionary::Attach(const unsigned char* data, size_t size) {
    Dictionary next;
    if (!data || !next.Validate(data, size))
        return false;
    *this = std::move(next);
    return true;
}

bool Dictionary::Validate(const unsigned char* data, size_t size) {
    if (size < vtd::kHeaderSize)
        return false;
    vtd::Header h;
    std::memcpy(&h, data, sizeof h);
    if (std::memcmp(h.magic, vtd::kMagic, sizeof h.magic) != 0 || h.version != vtd::kVersion ||
        h.headerSize != vtd::kHeaderSize || h.fileSize != size || h.hashBits > vtd::kMaxHashBits ||
        h.trieNodes == 0 || h.trieEdges + 1ull != h.trieNodes || h.poolSize == 0)
        return false;
    const uint64_t slots = 1ull << h.hashBits;
    if (!Within(h.slotsOffset, slots * 8, size) || !Within(h.poolOffset, h.poolSize, size) ||
        !Within(h.firstOffset, (h.trieNodes + 1ull) * 4, size) ||
        !Within(h.edgesOffset, h.trieEdges, size) || h.slotsOffset % 4 || h.firstOffset % 4 ||
        h.wordCount >= slots || h.maxProbe >= slots)
        return false;
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    if (vtd::Checksum(data, size, vtd::kChecksumFieldOffset) != h.checksum)
        return false;
#endif
    base_ = data;
    header_ = h;
    slots_ = data + h.slotsOffset;
    pool_ = data + h.poolOffset;
    first_ = data + h.firstOffset;
    edges_ = data + h.edgesOffset;
    slotMask_ = static_cast<uint32_t>(slots - 1);
    return true;
}

Dictionary::Match Dictionary::Find(std::string_view word, bool ignoreCase) const {
    Match m;
    ForEachFolded(word, [&](std::string_view entry, uint8_t flags) {
        if (!ignoreCase && !CaseAccepts(entry, word))
            return false;
        const uint8_t tier = flags & vtd::kFlagTierMask;
        if (!m.found || tier < m.tier)
            m.tier = tier;
        m.found = true;
        m.suggestible |= !(flags & vtd::kFlagNoSuggest);
        return false;
    });
    return m;
}

int Dictionary::SuggestTier(std::string_view folded) const {
    int best = -1;
    ForEachSuggestible(folded, [&](std::string_view, uint8_t tier) {
        if (best < 0 || tier < best)
            best = tier;
    });
    return best;
}

uint32_t Dictionary::EdgesBegin(uint32_t node) const {
    if (!base_ || node >= header_.trieNodes)
        return 0;
    uint32_t b = Load32(first_ + static_cast<size_t>(node) * 4);
    return b <= header_.trieEdges ? b : header_.trieEdges;
}

uint32_t Dictionary::EdgesEnd(uint32_t node) const {
    if (!base_ || node >= header_.trieNodes)
        return 0;
    uint32_t e = Load32(first_ + (static_cast<size_t>(node) + 1) * 4);
    e = e <= header_.trieEdges ? e : header_.trieEdges;
    return e < EdgesBegin(node) ? EdgesBegin(node) : e;
}

}  // namespace vspell
