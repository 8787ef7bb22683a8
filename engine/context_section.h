// context_section.h: the counts of words and word pairs as a .VTD file stores them (the context
// part of a version 5 file, vtd_format.h): their layout, the writer the builder calls, and the
// reader that serves ContextCounts from the part's bytes in place, after checking every bound.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "context_counts.h"
#include "function_ref.h"

namespace vspell {

// The section, every number little-endian, every offset from the section's first byte:
//   ContextHeader     below.
//   word starts       wordCount + 1 u32: word i's bytes are pool[start(i) .. start(i + 1)), 1 to
//                     vtd::kMaxWordLength of them; the words are in lower case (FoldLetter),
//                     Windows-1252, sorted byte by byte, each once: word i has the id i.
//   pool              poolSize bytes, the words one after another.
//   word counts       wordCount bytes, each word's count quantised (QuantiseCount).
//   word slots        slotCount u16: 0 empty, or a word's id + 1; a word's home slot is its
//                     FoldedHash reduced to slotCount, linear probing, none more than maxProbe
//                     slots past its home.
//   follower starts   wordCount + 1 u32: the pairs whose first word is i are pairs
//                     start(i) .. start(i + 1) - 1 of the two lists that follow, ordered by the
//                     second word's id, each second word once.
//   followers         pairCount u16, the second word's id of each pair.
//   follower counts   pairCount bytes, the pair's count quantised.
//   predecessor starts, predecessors, predecessor counts: the same pairs by their second word,
//                     each list ordered by the first word's id.
struct ContextHeader {
    uint32_t totalLow, totalHigh;  // the running words that were counted
    uint32_t wordCount;            // at most kMaxContextWords
    uint32_t pairCount;
    uint32_t slotCount;  // more than wordCount
    uint32_t maxProbe;
    uint32_t poolSize;
    uint32_t wordStartsOffset;
    uint32_t poolOffset;
    uint32_t wordCountsOffset;
    uint32_t slotsOffset;
    uint32_t followerStartsOffset;
    uint32_t followersOffset;
    uint32_t followerCountsOffset;
    uint32_t predecessorStartsOffset;
    uint32_t predecessorsOffset;
    uint32_t predecessorCountsOffset;
    uint32_t reserved;  // 0
};
static_assert(sizeof(ContextHeader) == 72);

// Ids are u16 and a slot holds an id + 1.
inline constexpr uint32_t kMaxContextWords = 65534;

// A count in a byte: 0 for none, else 1 + 12 log2(n) rounded (at most 255), which keeps a count
// within 3 % up to 2 million; CountOf reads it back.
uint8_t QuantiseCount(uint64_t n);
uint32_t CountOf(uint8_t quantised);

// Counts as the build gives them (the text of tools/corpus/counts.py, read by ParseCounts).
struct ContextInput {
    uint64_t totalWords = 0;
    std::vector<std::pair<std::string, uint64_t>> words;
    std::vector<std::pair<std::pair<std::string, std::string>, uint64_t>> pairs;
};

// Reads counts text: a first line "TOTAL<TAB>", then "COUNT<TAB>WORD" or
// "COUNT<TAB>FIRST SECOND" lines, Windows-1252. Nothing when a line is none of these.
std::optional<ContextInput> ParseCounts(std::string_view text);

// The section's bytes for `input`: words folded to lower case (the counts of spellings that then
// meet summed), those `keep` turns down left out with every pair they stand in, and the
// kMaxContextWords most frequent kept where there are more. Empty when no word is kept.
std::vector<unsigned char> WriteContextSection(const ContextInput& input,
                                               FunctionRef<bool(std::string_view)> keep);

// The counts read in place from a section's bytes, which must outlive it.
class ContextSection final : public ContextCounts {
  public:
    // Nothing when the bytes are no whole, sound section: every offset, size, id and list
    // order is checked here, so that no later read leaves the bytes.
    static std::optional<ContextSection> Read(const unsigned char* data, size_t size);

    // The words and the pairs stored.
    uint32_t Words() const { return h_.wordCount; }
    uint32_t Pairs() const { return h_.pairCount; }

    uint64_t TotalWords() const override { return total_; }
    uint32_t WordCount(std::string_view word) const override;
    uint32_t PairCount(std::string_view first, std::string_view second) const override;
    void ForEachFollower(std::string_view first,
                         FunctionRef<void(std::string_view, uint32_t)> f) const override;
    void ForEachPredecessor(std::string_view second,
                            FunctionRef<void(std::string_view, uint32_t)> f) const override;

  private:
    ContextSection() = default;
    // The id of `word` under letter case, or -1.
    int32_t Id(std::string_view word) const;
    std::string_view Word(uint32_t id) const;
    // The pairs of `id` in one direction (starts, ids and counts of that direction).
    void ForEachPair(uint32_t id, const unsigned char* starts, const unsigned char* ids,
                     const unsigned char* counts,
                     FunctionRef<void(std::string_view, uint32_t)> f) const;

    const unsigned char* data_ = nullptr;
    ContextHeader h_{};
    uint64_t total_ = 0;
};

}  // namespace vspell
