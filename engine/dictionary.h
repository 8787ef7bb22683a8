// dictionary.h: a .VTD dictionary read in place from a private copy of its file in memory:
// validation when it opens (bounds, magic, version, checksum; nothing parsed or allocated per
// word), lookup by the case rule, word tiers, the trie of suggestible words walked by the
// suggester, the counts of words and word pairs, and a language's affix rules and the flags of
// each of its stems. The copy keeps the process safe from the file being replaced or cut short
// later; instances that open the same unchanged file share one (kept_dictionary.h). Of a version
// 5 file only what a check reads is copied when it opens; the suggestion part and the counts
// are read, checked and kept when first asked for (vtd_file.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "affix_rules.h"
#include "context_counts.h"
#include "context_section.h"
#include "file_io.h"
#include "sound_key.h"
#include "vtd_file.h"
#include "vtd_format.h"

namespace vspell {

inline uint32_t Load32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A depth-first trie of a .VTD file (vtd_format.h): node 0 is the root; the subtree of node n
// is the nodes n + 1 .. SubtreeEnd(n) - 1, its first child n + 1, each next sibling at the
// previous one's SubtreeEnd. SubtreeEnd is always past `node` and within the trie, whatever the
// file holds; nodes out of range have an empty subtree. An empty view has no nodes.
class TrieView {
  public:
    TrieView() = default;
    TrieView(const unsigned char* skips, const unsigned char* labels, const unsigned char* far,
             uint32_t nodes, uint32_t farSkips)
        : skips_(skips), labels_(labels), far_(far), nodes_(nodes), farSkips_(farSkips) {}

    uint32_t Nodes() const { return nodes_; }
    uint32_t SubtreeEnd(uint32_t node) const {
        if (node >= nodes_) return node + 1;
        uint32_t relative = static_cast<uint32_t>(skips_[2 * static_cast<size_t>(node)]) |
                            static_cast<uint32_t>(skips_[2 * static_cast<size_t>(node) + 1]) << 8;
        uint64_t end = relative == vtd::kFarSkip ? FarSkip(node) : uint64_t{node} + relative;
        return end <= node ? node + 1 : (end > nodes_ ? nodes_ : static_cast<uint32_t>(end));
    }
    char Label(uint32_t node) const { return static_cast<char>(labels_[node] & 0x7f); }
    bool Terminal(uint32_t node) const { return labels_[node] & 0x80; }

  private:
    uint32_t FarSkip(uint32_t node) const;

    const unsigned char* skips_ = nullptr;
    const unsigned char* labels_ = nullptr;
    const unsigned char* far_ = nullptr;
    uint32_t nodes_ = 0;
    uint32_t farSkips_ = 0;
};

class Dictionary {
  public:
    // What a lookup found.
    struct Match {
        bool found = false;
        uint8_t tier = 0;  // of the entry that accepted the word
        bool suggestible = false;
        bool possessive = false;  // a suggestible entry that accepted it takes "'s"
    };

    Dictionary() = default;
    // Reads and validates the file; false when it is missing, not a regular file, truncated,
    // corrupt or foreign, and the dictionary then stays as it was. `why` (when given) says
    // which: FileStatus::Damaged for a file that was read but is no dictionary. The bytes of
    // the file last read are kept for the process (kept_dictionary.h): opening that file again
    // while it is unchanged shares them instead of reading it.
    bool Open(const char* path, FileStatus* why = nullptr);
    // Validates bytes held elsewhere (the memory must outlive the dictionary; a version 4 file's
    // at an address a multiple of 4, as its flags are read in place); false when bad.
    bool Attach(const unsigned char* data, size_t size);
    bool IsOpen() const { return base_ != nullptr; }
    // Where the dictionary's bytes are: the same for instances that share one file's bytes.
    const void* Bytes() const { return base_; }
    uint32_t WordCount() const { return IsOpen() ? header_.wordCount : 0; }

    // Looks `word` (Windows-1252) up; with `ignoreCase` any entry equal but for case accepts it.
    // A possessive ("dog's", "DOG'S") is found when its word is a suggestible entry that takes
    // "'s" (TakesPossessive); in an English dictionary, a word of ASCII letters when it is an
    // entry's spelling without its accents ("cafe" of "caf\xE9"). A language's stems that are no
    // word by themselves are not found.
    Match Find(std::string_view word, bool ignoreCase = false) const;
    // The lowest tier among the entries equal to `word` but for case, or -1 when none (and no
    // suggestible one) exists. Used to rank a candidate spelled in lower case.
    int SuggestTier(std::string_view folded) const;
    // Calls fn(entry, tier) for every suggestible entry whose form without case and accents
    // is `folded` ("cafe" gives "cafe" and "caf\xE9"), a suggestion-only entry with the tier it
    // ranks as.
    template <class Fn>
    void ForEachSuggestible(std::string_view folded, Fn&& fn) const;
    // Whether an entry that accepts `word` by the case rule, suggestible and accepted, takes
    // "'s": its possessive was listed (any such entry, in a version 2 file).
    bool TakesPossessive(std::string_view word) const;

    // The trie of the suggestible words' folded forms (in a version 5 file read when first
    // asked for; empty when the file can no longer give it whole).
    const TrieView& Words() const { return Suggestions().words; }
    uint32_t SubtreeEnd(uint32_t node) const { return Words().SubtreeEnd(node); }
    char Label(uint32_t node) const { return Words().Label(node); }
    bool Terminal(uint32_t node) const { return Words().Terminal(node); }
    // The trie of the suggestible words' sound keys (sound_key.h); empty in a version 2 file.
    const TrieView& Sounds() const { return Suggestions().sounds; }
    // Calls fn(entry, tier) for every suggestible entry whose sound key is `key`, a
    // suggestion-only entry with the tier it ranks as.
    template <class Fn>
    void ForEachSounding(std::string_view key, Fn&& fn) const;

    // A language's dictionary (version 4) holds stems with flags and the rules that build its
    // words from them; its language code ("fr_FR"), empty in an English one.
    std::string_view Language() const { return rules_.language; }
    // The language's affix and compound rules (all defaults in an English dictionary).
    const affix::AffixRules& Rules() const { return rules_; }
    // The counts of words and word pairs the file carries (context_counts.h), read when first
    // asked for; null when it has none (every language's dictionary, an older English one), or
    // when they are damaged or can no longer be read.
    const ContextCounts* Context() const;
    // Calls f(flags, count) for each entry spelled exactly `stem`, homonyms one by one, with its
    // flag set (sorted, without repeats; count 0 for a stem without flags, and for every word of
    // an English dictionary, whose words have none). Stems that are no word by themselves
    // (vtd::kStemOnlyTier) are among them; an English dictionary's suggestion-only words are not.
    template <class F>
    void ForEachHomonym(std::string_view stem, F&& f) const;
    // Calls test(flags, count) as ForEachHomonym calls f, until a call returns true; returns
    // whether one did.
    template <class F>
    bool AnyHomonym(std::string_view stem, F&& test) const;
    // Calls test(entry, flags, count) for each entry equal to `word` but for letter case
    // (vtd::FoldLetter), `word` itself among them, with its flag set as ForEachHomonym gives
    // it, until a call returns true; returns whether one did.
    template <class F>
    bool AnyCaseHomonym(std::string_view word, F&& test) const;
    // Calls fn(entry) for each entry that AnyCaseHomonym can find, in the order of the slots.
    template <class Fn>
    void ForEachFlaggedEntry(Fn&& fn) const;
    // Calls test(entry) for each entry that accepts words (suggestible or not, no stem-only or
    // suggestion-only one) equal to `word` but for case and accents ("Zoe" for "Zo\xEB"), until
    // a call returns true; returns whether one did.
    template <class F>
    bool AnyBaseHomonym(std::string_view word, F&& test) const;

  private:
    // The parts that a suggestion reads.
    struct SuggestionViews {
        TrieView words;
        TrieView sounds;
        const unsigned char* soundSlots = nullptr;  // null in a version 2 file
    };
    // What is read when first asked for, once for each opened dictionary (shared by its copies).
    struct Lazy {
        std::once_flag suggestions, context;
        std::atomic<bool> suggestionsRead{false};  // the fast way past the once_flag
        SuggestionViews views;
        std::optional<ContextSection> counts;
    };
    const SuggestionViews& Suggestions() const;
    void ReadSuggestions() const;

    // Calls fn(entry, tier) for the entries equal to `word` byte for byte under `fold`
    // (vtd::FoldLetter: but for case; vtd::FoldBase: but for case and accents) until it
    // returns true.
    template <class Fold, class Fn>
    void ForEachFolded(std::string_view word, Fold fold, Fn&& fn) const;
    // Calls test(entry, flags, count) for the accepted and stem-only entries equal to `word`
    // under `fold`, until it returns true; returns whether one did.
    template <class Fold, class F>
    bool AnyFlagged(std::string_view word, Fold fold, F&& test) const;
    // Find without the possessive rule; with `possessive`, Match::possessive is worked out.
    Match FindWord(std::string_view word, bool ignoreCase, bool possessive) const;
    bool PossessiveBit(uint32_t slot) const {
        return !possessives_ || (possessives_[slot / 8] >> (slot % 8) & 1);
    }
    // An entry with accents whose spelling without them accepts `word` ("cafe", "Cafe" by
    // "caf\xE9"), as a Match.
    Match FindUnaccented(std::string_view word, bool ignoreCase, bool possessive) const;
    // Checks the header, the bounds of every section and, when `checksum`, the checksum of what
    // `data` holds: the whole file of `fileSize` bytes, or a version 5 file's checked part.
    bool Validate(const unsigned char* data, size_t size, uint64_t fileSize, bool checksum);
    // The sections of a version 3 or 5 file: the possessive bits within `size`, the sound
    // trie and slots within bytes suggestionsFrom .. suggestionsTo - 1 of the file.
    bool ValidateSounds(const unsigned char* data, size_t size, const vtd::Header& h,
                        uint64_t suggestionsFrom, uint64_t suggestionsTo);
    // The parts of a version 5 file of `fileSize` bytes, `size` of them read: false when they do
    // not follow one another to the end of the file.
    bool ValidateParts(const unsigned char* data, size_t size, uint64_t fileSize);
    // The sections of a version 4 file (flag sets and stem flags), within `size` and every
    // stem's flag set one of the table's: false when they are not.
    bool ValidateLanguage(const unsigned char* data, size_t size, const vtd::Header& h);
    // The entry in slot `slot` and its tier (an empty entry when the slot is empty or bad).
    std::string_view EntryAt(uint32_t slot, uint8_t& tier) const;

    std::shared_ptr<const VtdFile> file_;  // shared with other instances of the same file
    std::shared_ptr<Lazy> lazy_;
    const unsigned char* base_ = nullptr;
    vtd::Header header_{};
    const unsigned char* slots_ = nullptr;
    const unsigned char* pool_ = nullptr;
    vtd::SoundHeader sound_{};
    vtd::PartsHeader parts_{};                    // zero but in a version 5 file
    const unsigned char* possessives_ = nullptr;  // null in a version 2 file
    unsigned poolShift_ = 0;                      // 1 in a version 4 file: offsets count pairs
    vtd::LanguageHeader language_{};
    const unsigned char* stemFlags_ = nullptr;  // null but in a version 4 file
    const unsigned char* flagSetPositions_ = nullptr;
    const affix::Flag* flagSetData_ = nullptr;
    affix::AffixRules rules_;
};

template <class Fold, class Fn>
void Dictionary::ForEachFolded(std::string_view word, Fold fold, Fn&& fn) const {
    if (!base_ || word.empty() || word.size() > vtd::kMaxWordLength) return;
    const uint32_t count = header_.slotCount;
    uint32_t slot = vtd::HomeSlot(vtd::FoldedHash(word.data(), word.size()), count);
    for (uint32_t probes = 0; probes <= header_.maxProbe; ++probes) {
        const uint32_t v = Load32(slots_ + static_cast<size_t>(slot) * 4);
        if (v == 0) return;
        const uint32_t offset = vtd::SlotOffset(v) << poolShift_;
        if (vtd::SlotLength(v) == word.size() && offset + word.size() <= header_.poolSize) {
            const char* entry = reinterpret_cast<const char*>(pool_ + offset);
            size_t i = 0;
            while (i < word.size() && fold(entry[i]) == fold(word[i])) ++i;
            if (i == word.size() &&
                fn(std::string_view(entry, word.size()), vtd::SlotTier(v), slot))
                return;
        }
        slot = slot + 1 == count ? 0 : slot + 1;
    }
}

template <class Fn>
void Dictionary::ForEachSounding(std::string_view key, Fn&& fn) const {
    const unsigned char* soundSlots = Suggestions().soundSlots;
    if (!soundSlots || key.empty() || sound_.soundSlotCount == 0) return;
    const uint64_t hash = vtd::ExactHash(key.data(), key.size());
    const uint32_t tag = static_cast<uint32_t>(hash & 0xff);
    const uint32_t count = sound_.soundSlotCount;
    uint32_t slot = vtd::HomeSlot(hash, count);
    for (uint32_t probes = 0; probes <= sound_.soundMaxProbe; ++probes) {
        const uint32_t v = Load32(soundSlots + static_cast<size_t>(slot) * 4);
        if (v == 0) return;
        if (v >> vtd::kSoundTagShift == tag) {
            uint8_t tier = 0;
            const std::string_view entry = EntryAt(v & vtd::kSoundIndexMask, tier);
            char own[kMaxSoundKey];
            if (!entry.empty() && tier != vtd::kNoSuggestTier && tier != vtd::kStemOnlyTier &&
                std::string_view(own, SoundKey(entry, own)) == key)
                fn(entry, tier == vtd::kSuggestOnlyTier ? vtd::kSuggestOnlyRank : tier);
        }
        slot = slot + 1 == count ? 0 : slot + 1;
    }
}

template <class Fold, class F>
bool Dictionary::AnyFlagged(std::string_view word, Fold fold, F&& test) const {
    bool found = false;
    ForEachFolded(word, fold, [&](std::string_view entry, uint8_t tier, uint32_t slot) {
        if (tier == vtd::kSuggestOnlyTier) return false;
        if (!stemFlags_)
            return found = test(entry, static_cast<const affix::Flag*>(nullptr), size_t{0});
        // Validated at open: every index names a set, every set lies within the table.
        const uint32_t set = Load32(stemFlags_ + static_cast<size_t>(slot) * 4);
        const affix::Flag* at = flagSetData_ + Load32(flagSetPositions_ + size_t{set} * 4);
        return found = test(entry, at + 1, size_t{*at});
    });
    return found;
}

template <class F>
bool Dictionary::AnyCaseHomonym(std::string_view word, F&& test) const {
    return AnyFlagged(word, vtd::FoldLetter, test);
}

template <class Fn>
void Dictionary::ForEachFlaggedEntry(Fn&& fn) const {
    for (uint32_t slot = 0; slot < header_.slotCount; ++slot) {
        uint8_t tier = 0;
        const std::string_view entry = EntryAt(slot, tier);
        if (!entry.empty() && tier != vtd::kSuggestOnlyTier) fn(entry);
    }
}

template <class F>
bool Dictionary::AnyHomonym(std::string_view stem, F&& test) const {
    const auto exact = [](char c) { return c; };
    return AnyFlagged(stem, exact, [&](std::string_view, const affix::Flag* flags, size_t count) {
        return test(flags, count);
    });
}

template <class F>
void Dictionary::ForEachHomonym(std::string_view stem, F&& f) const {
    AnyHomonym(stem, [&](const affix::Flag* flags, size_t count) {
        f(flags, count);
        return false;
    });
}

template <class Fn>
void Dictionary::ForEachSuggestible(std::string_view folded, Fn&& fn) const {
    ForEachFolded(folded, vtd::FoldBase, [&](std::string_view entry, uint8_t tier, uint32_t) {
        if (tier != vtd::kNoSuggestTier && tier != vtd::kStemOnlyTier)
            fn(entry, tier == vtd::kSuggestOnlyTier ? vtd::kSuggestOnlyRank : tier);
        return false;
    });
}

template <class F>
bool Dictionary::AnyBaseHomonym(std::string_view word, F&& test) const {
    bool found = false;
    ForEachFolded(word, vtd::FoldBase, [&](std::string_view entry, uint8_t tier, uint32_t) {
        if (tier == vtd::kSuggestOnlyTier || tier == vtd::kStemOnlyTier) return false;
        return found = test(entry);
    });
    return found;
}

}  // namespace vspell
