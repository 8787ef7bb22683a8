// dictionary.h: a .VTD dictionary read in place from a mapped file: validation when it opens
// (bounds, magic, version, checksum; nothing parsed or allocated per word), lookup by the
// case rule, word tiers, and the trie of suggestible words walked by the suggester.
#pragma once

#include <cstdint>
#include <string_view>

#include "file_io.h"
#include "vtd_format.h"

namespace vspell {

class Dictionary {
public:
    // What a lookup found.
    struct Match {
        bool found = false;
        uint8_t tier = 0;        // of the entry that accepted the word
        bool suggestible = false;
    };

    Dictionary() = default;
    // Opens and validates the file; false when it is missing, truncated, corrupt or foreign,
    // and the dictionary then stays as it was.
    bool Open(const char* path);
    // Validates bytes held elsewhere (the memory must outlive the dictionary); false when bad.
    bool Attach(const unsigned char* data, size_t size);
    bool IsOpen() const { return base_ != nullptr; }
    uint32_t WordCount() const { return IsOpen() ? header_.wordCount : 0; }
    uint32_t TrieNodes() const { return IsOpen() ? header_.trieNodes : 0; }

    // Looks `word` up; with `ignoreCase` any entry equal but for case accepts it.
    Match Find(std::string_view word, bool ignoreCase = false) const;
    // The lowest tier among the entries equal to `word` but for case, or -1 when none (and no
    // suggestible one) exists. Used to rank a candidate spelled in lower case.
    int SuggestTier(std::string_view folded) const;
    // Calls fn(entry) for every suggestible entry whose folded form is `folded`.
    template <class Fn>
    void ForEachSuggestible(std::string_view folded, Fn&& fn) const;

    // The trie: node 0 is the root; the edges of node n are [EdgesBegin(n), EdgesEnd(n)); edge e
    // leads to node e + 1. Out-of-range nodes have no edges.
    uint32_t EdgesBegin(uint32_t node) const;
    uint32_t EdgesEnd(uint32_t node) const;
    char EdgeChar(uint32_t edge) const { return static_cast<char>(edges_[edge] & 0x7f); }
    bool EdgeTerminal(uint32_t edge) const { return edges_[edge] & 0x80; }

private:
    template <class Fn>
    void ForEachFolded(std::string_view word, Fn&& fn) const;
    bool Validate(const unsigned char* data, size_t size);

    MappedFile file_;
    const unsigned char* base_ = nullptr;
    vtd::Header header_{};
    const unsigned char* slots_ = nullptr;
    const unsigned char* pool_ = nullptr;
    const unsigned char* first_ = nullptr;
    const unsigned char* edges_ = nullptr;
    uint32_t slotMask_ = 0;
};

inline uint32_t Load32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

template <class Fn>
void Dictionary::ForEachFolded(std::string_view word, Fn&& fn) const {
    if (!base_ || word.empty() || word.size() > vtd::kMaxWordLength)
        return;
    const uint64_t h = vtd::FoldedHash(word.data(), word.size());
    const uint32_t tag = static_cast<uint32_t>(h >> 32);
    uint32_t slot = static_cast<uint32_t>(h) & slotMask_;
    for (uint32_t probes = 0; probes <= header_.maxProbe; ++probes, slot = (slot + 1) & slotMask_) {
        const unsigned char* s = slots_ + static_cast<size_t>(slot) * 8;
        const uint32_t offset = Load32(s);
        if (offset == 0)
            return;
        if (Load32(s + 4) != tag || offset + 2ull + word.size() > header_.poolSize)
            continue;
        const unsigned char* rec = pool_ + offset;
        if (rec[0] != word.size())
            continue;
        const char* entry = reinterpret_cast<const char*>(rec + 2);
        size_t i = 0;
        while (i < word.size() && vtd::FoldChar(entry[i]) == vtd::FoldChar(word[i])) ++i;
        if (i == word.size() && fn(std::string_view(entry, word.size()), rec[1]))
            return;
    }
}

template <class Fn>
void Dictionary::ForEachSuggestible(std::string_view folded, Fn&& fn) const {
    ForEachFolded(folded, [&](std::string_view entry, uint8_t flags) {
        if (!(flags & vtd::kFlagNoSuggest))
            fn(entry, static_cast<uint8_t>(flags & vtd::kFlagTierMask));
        return false;
    });
}

}  // namespace vspell
