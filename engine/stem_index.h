// stem_index.h: where the affix and compound checks find a dictionary's stems: each homonym of a
// stem (the same letters, written the same) with its flags. StemIndex is the interface (a .VTD
// file can hold the stems); MemoryStemIndex holds them in memory, from a HunspellDictionary.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "affix_rules.h"
#include "function_ref.h"
#include "stem_filter.h"

namespace vspell::affix {

// The flags of one homonym, sorted.
using FlagSpan = std::span<const Flag>;

// True when `flags` (sorted) holds `flag`; never for kNoFlag.
inline bool Holds(FlagSpan flags, Flag flag) {
    return flag != kNoFlag && std::binary_search(flags.begin(), flags.end(), flag);
}

class StemIndex {
  public:
    virtual ~StemIndex() = default;

    // Calls `test` with the flags of each homonym of `stem` (its exact bytes) until one call
    // returns true; returns whether one did (false for a stem that is not there).
    virtual bool AnyHomonym(std::string_view stem, FunctionRef<bool(FlagSpan)> test) const = 0;
};

// The stems in one block of text and one of flags, found through an open-addressing hash table.
class MemoryStemIndex final : public StemIndex {
  public:
    // The letters of the rules' IGNORE are taken out of every stem. A stem in mixed case
    // ("iPod"), which an ALL CAPS word also stands for, is found under its ALL CAPS form too,
    // unless it has KEEPCASE.
    MemoryStemIndex(const std::vector<Stem>& stems, const AffixRules& rules);

    bool AnyHomonym(std::string_view stem, FunctionRef<bool(FlagSpan)> test) const override;

    std::size_t size() const { return homonyms_.size(); }

  private:
    struct Homonym {
        uint32_t text = 0;   // where its word begins in text_
        uint32_t flags = 0;  // where its flags begin in flags_
        uint16_t length = 0;
        uint16_t flagCount = 0;
    };
    static uint64_t Hash(std::string_view word);
    std::string_view WordOf(const Homonym& h) const { return {text_.data() + h.text, h.length}; }

    std::string text_;
    std::vector<Flag> flags_;
    std::vector<Homonym> homonyms_;  // sorted by word: the homonyms of a word side by side
    // A word's hash in the high half (to pass other words without reading them), the index + 1
    // of its first homonym in the low half; 0 empty.
    std::vector<uint64_t> slots_;
    uint64_t mask_ = 0;
    StemFilter filter_;  // most of the stems that are not there, known without the table
};

}  // namespace vspell::affix
