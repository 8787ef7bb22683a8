// dictionary.h: a .VTD dictionary read in place from a private copy of its file in memory:
// validation when it opens (bounds, magic, version, checksum; nothing parsed or allocated per
// word), lookup by the case rule, word tiers, and the trie of suggestible words walked by the
// suggester. The copy keeps the process safe from the file being replaced or cut short later;
// instances that open the same unchanged file share one (kept_dictionary.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "file_io.h"
#include "vtd_format.h"

namespace vspell {

inline uint32_t Load32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

class Dictionary {
  public:
    // What a lookup found.
    struct Match {
        bool found = false;
        uint8_t tier = 0;  // of the entry that accepted the word
        bool suggestible = false;
    };

    Dictionary() = default;
    // Reads and validates the file; false when it is missing, not a regular file, truncated,
    // corrupt or foreign, and the dictionary then stays as it was. `why` (when given) says
    // which: FileStatus::Damaged for a file that was read but is no dictionary. The bytes of
    // the file last read are kept for the process (kept_dictionary.h): opening that file again
    // while it is unchanged shares them instead of reading it.
    bool Open(const char* path, FileStatus* why = nullptr);
    // Validates bytes held elsewhere (the memory must outlive the dictionary); false when bad.
    bool Attach(const unsigned char* data, size_t size);
    bool IsOpen() const { return base_ != nullptr; }
    // Where the dictionary's bytes are: the same for instances that share one file's bytes.
    const void* Bytes() const { return base_; }
    uint32_t WordCount() const { return IsOpen() ? header_.wordCount : 0; }

    // Looks `word` (Windows-1252) up; with `ignoreCase` any entry equal but for case accepts it.
    // A possessive ("dog's", "DOG'S") is found when its word is a suggestible entry; a word of
    // ASCII letters when it is an entry's spelling without its accents ("cafe" of "caf\xE9").
    Match Find(std::string_view word, bool ignoreCase = false) const;
    // The lowest tier among the entries equal to `word` but for case, or -1 when none (and no
    // suggestible one) exists. Used to rank a candidate spelled in lower case.
    int SuggestTier(std::string_view folded) const;
    // Calls fn(entry, tier) for every suggestible entry whose form without case and accents
    // is `folded` ("cafe" gives "cafe" and "caf\xE9"), a suggestion-only entry with the tier it
    // ranks as.
    template <class Fn>
    void ForEachSuggestible(std::string_view folded, Fn&& fn) const;

    // The trie, numbered depth-first: node 0 is the root; the subtree of node n is the nodes
    // n + 1 .. SubtreeEnd(n) - 1, its first child n + 1, each next sibling at the previous
    // one's SubtreeEnd. SubtreeEnd is always past `node` and within the trie, whatever the file
    // holds; nodes out of range have an empty subtree.
    uint32_t SubtreeEnd(uint32_t node) const {
        if (node >= header_.trieNodes) return node + 1;
        uint32_t relative = static_cast<uint32_t>(skips_[2 * static_cast<size_t>(node)]) |
                            static_cast<uint32_t>(skips_[2 * static_cast<size_t>(node) + 1]) << 8;
        uint64_t end = relative == vtd::kFarSkip ? FarSkip(node) : uint64_t{node} + relative;
        return end <= node
                   ? node + 1
                   : (end > header_.trieNodes ? header_.trieNodes : static_cast<uint32_t>(end));
    }
    char Label(uint32_t node) const { return static_cast<char>(labels_[node] & 0x7f); }
    bool Terminal(uint32_t node) const { return labels_[node] & 0x80; }

  private:
    // Calls fn(entry, tier) for the entries equal to `word` byte for byte under `fold`
    // (vtd::FoldLetter: but for case; vtd::FoldBase: but for case and accents) until it
    // returns true.
    template <class Fold, class Fn>
    void ForEachFolded(std::string_view word, Fold fold, Fn&& fn) const;
    // An entry with accents whose spelling without them accepts `word` ("cafe", "Cafe" by
    // "caf\xE9"), as a Match.
    Match FindUnaccented(std::string_view word, bool ignoreCase) const;
    // Checks the header, the bounds of every section and, when `checksum`, the checksum.
    bool Validate(const unsigned char* data, size_t size, bool checksum);
    uint32_t FarSkip(uint32_t node) const;

    std::shared_ptr<const FileBytes> file_;  // shared with other instances of the same file
    const unsigned char* base_ = nullptr;
    vtd::Header header_{};
    const unsigned char* slots_ = nullptr;
    const unsigned char* pool_ = nullptr;
    const unsigned char* skips_ = nullptr;
    const unsigned char* labels_ = nullptr;
    const unsigned char* far_ = nullptr;
};

template <class Fold, class Fn>
void Dictionary::ForEachFolded(std::string_view word, Fold fold, Fn&& fn) const {
    if (!base_ || word.empty() || word.size() > vtd::kMaxWordLength) return;
    const uint32_t count = header_.slotCount;
    uint32_t slot = vtd::HomeSlot(vtd::FoldedHash(word.data(), word.size()), count);
    for (uint32_t probes = 0; probes <= header_.maxProbe; ++probes) {
        const uint32_t v = Load32(slots_ + static_cast<size_t>(slot) * 4);
        if (v == 0) return;
        const uint32_t offset = vtd::SlotOffset(v);
        if (vtd::SlotLength(v) == word.size() && offset + word.size() <= header_.poolSize) {
            const char* entry = reinterpret_cast<const char*>(pool_ + offset);
            size_t i = 0;
            while (i < word.size() && fold(entry[i]) == fold(word[i])) ++i;
            if (i == word.size() && fn(std::string_view(entry, word.size()), vtd::SlotTier(v)))
                return;
        }
        slot = slot + 1 == count ? 0 : slot + 1;
    }
}

template <class Fn>
void Dictionary::ForEachSuggestible(std::string_view folded, Fn&& fn) const {
    ForEachFolded(folded, vtd::FoldBase, [&](std::string_view entry, uint8_t tier) {
        if (tier != vtd::kNoSuggestTier)
            fn(entry, tier == vtd::kSuggestOnlyTier ? vtd::kSuggestOnlyRank : tier);
        return false;
    });
}

}  // namespace vspell
