// affix_index.h: a dictionary's prefixes or suffixes made ready to be found from a word: each
// entry with its condition compiled to one set of letters a position and what its continuation
// flags say, held in a tree of their added parts, so that one walk along the word (from its
// start for prefixes, from its end for suffixes) meets every entry whose added part is there.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "affix_rules.h"

namespace vspell::affix {

// An affix condition: one set of letters for each position it tests.
class Condition {
  public:
    Condition() = default;
    // The .aff's pattern ("." alone: none). A "[" without its "]" runs to the end.
    explicit Condition(std::string_view pattern);

    // Whether `stem` meets the condition at its start (a prefix's) or at its end (a suffix's).
    bool MatchesStart(std::string_view stem) const;
    bool MatchesEnd(std::string_view stem) const;

  private:
    using Letters = std::array<uint64_t, 4>;  // one bit a byte
    static bool Has(const Letters& set, unsigned char c) { return (set[c >> 6] >> (c & 63)) & 1; }
    std::vector<Letters> positions_;
};

// One affix entry as the checks use it.
struct Affix {
    Flag flag = kNoFlag;
    bool crossProduct = false;
    std::string strip;
    std::string add;
    Condition condition;
    FlagSet continuation;
    // What the continuation holds of the dictionary's special flags.
    bool needAffix = false;       // the affixed form needs one more affix
    bool onlyInCompound = false;  // the affixed form only inside a compound
    bool circumfix = false;       // only with an affix of the other side that has it too
    bool forbidden = false;       // the affixed form is forbidden
    bool compoundPermit = false;  // allowed inside a compound
    bool compoundForbid = false;  // keeps its word out of compounds
    // The same number for the entries of one side whose added and stripped parts are the same:
    // undone from one word they make the same stem, which need be looked up once.
    uint32_t stemKey = 0;
};

// The entries of one side, by their added part.
class AffixTree {
  public:
    AffixTree() = default;
    // `suffixes`: the added parts are read from their end. `ignore`: letters taken out of every
    // added and stripped part.
    AffixTree(const std::vector<AffixEntry>& entries, const AffixRules& rules, bool suffixes);

    bool empty() const { return affixes_.empty(); }
    // How many stem keys the entries have (each below it).
    std::size_t stemKeys() const { return stemKeys_; }
    // Whether some entry has `flag` among its continuation flags.
    bool AnyContinues(Flag flag) const {
        return flag != kNoFlag && std::binary_search(continued_.begin(), continued_.end(), flag);
    }

    // Calls visit(affix) for each entry whose added part `word` begins with (prefixes) or ends
    // with (suffixes), shortest added part first, until a call returns true; returns whether
    // one did.
    template <class Visit>
    bool ForEachMatch(std::string_view word, Visit&& visit) const {
        if (nodes_.empty()) return false;
        const Node* node = &nodes_[0];
        for (std::size_t depth = 0;; ++depth) {
            for (uint32_t i = node->firstAffix; i < node->firstAffix + node->affixCount; ++i)
                if (visit(affixes_[i])) return true;
            if (depth == word.size()) return false;
            const unsigned char c =
                static_cast<unsigned char>(suffixes_ ? word[word.size() - 1 - depth] : word[depth]);
            const Node* next = nullptr;
            for (uint32_t k = node->firstChild; k < node->firstChild + node->childCount; ++k)
                if (nodes_[k].letter == c) {
                    next = &nodes_[k];
                    break;
                }
            if (next == nullptr) return false;
            node = next;
        }
    }

  private:
    struct Node {
        uint32_t firstChild = 0;
        uint32_t firstAffix = 0;
        uint32_t affixCount = 0;
        uint16_t childCount = 0;
        unsigned char letter = 0;
    };
    void Build(uint32_t node, const std::vector<std::string>& keys, std::size_t begin,
               std::size_t end, std::size_t depth);

    bool suffixes_ = false;
    std::vector<Affix> affixes_;  // in the order of their keys
    std::vector<Node> nodes_;     // nodes_[0] the root; a node's children side by side
    FlagSet continued_;           // every flag some continuation holds
    std::size_t stemKeys_ = 0;
};

}  // namespace vspell::affix
