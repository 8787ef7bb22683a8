// affix_index.cpp: compiling affix conditions, and the tree of added parts.
#include "affix_index.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <utility>

namespace vspell::affix {

Condition::Condition(std::string_view pattern) {
    if (pattern == "." || pattern.empty()) return;
    for (std::size_t i = 0; i < pattern.size();) {
        Letters set{};
        auto add = [&](unsigned char c) { set[c >> 6] |= uint64_t{1} << (c & 63); };
        if (pattern[i] == '.') {
            set.fill(~uint64_t{0});
            ++i;
        } else if (pattern[i] == '[') {
            std::size_t j = i + 1;
            const bool negated = j < pattern.size() && pattern[j] == '^';
            if (negated) ++j;
            for (; j < pattern.size() && pattern[j] != ']'; ++j)
                add(static_cast<unsigned char>(pattern[j]));
            if (negated)
                for (uint64_t& word : set) word = ~word;
            i = j + 1;
        } else {
            add(static_cast<unsigned char>(pattern[i]));
            ++i;
        }
        positions_.push_back(set);
    }
}

bool Condition::MatchesStart(std::string_view stem) const {
    if (stem.size() < positions_.size()) return false;
    for (std::size_t i = 0; i < positions_.size(); ++i)
        if (!Has(positions_[i], static_cast<unsigned char>(stem[i]))) return false;
    return true;
}

bool Condition::MatchesEnd(std::string_view stem) const {
    if (stem.size() < positions_.size()) return false;
    const std::size_t offset = stem.size() - positions_.size();
    for (std::size_t i = 0; i < positions_.size(); ++i)
        if (!Has(positions_[i], static_cast<unsigned char>(stem[offset + i]))) return false;
    return true;
}

AffixTree::AffixTree(const std::vector<AffixEntry>& entries, const AffixRules& rules, bool suffixes)
    : suffixes_(suffixes) {
    std::vector<std::string> keys;
    std::vector<Affix> affixes;
    for (const AffixEntry& e : entries) {
        Affix a;
        a.flag = e.flag;
        a.crossProduct = e.crossProduct;
        a.strip = WithoutIgnored(e.strip, rules.ignore);
        a.add = WithoutIgnored(e.add, rules.ignore);
        a.condition = Condition(e.condition);
        a.continuation = e.continuation;
        a.needAffix = HasFlag(e.continuation, rules.needAffix);
        a.onlyInCompound = HasFlag(e.continuation, rules.onlyInCompound);
        a.circumfix = HasFlag(e.continuation, rules.circumfix);
        a.forbidden = HasFlag(e.continuation, rules.forbiddenWord);
        a.compoundPermit = HasFlag(e.continuation, rules.compoundPermit);
        a.compoundForbid = HasFlag(e.continuation, rules.compoundForbid);
        continued_.insert(continued_.end(), e.continuation.begin(), e.continuation.end());
        std::string key = a.add;
        if (suffixes) std::reverse(key.begin(), key.end());
        keys.push_back(std::move(key));
        affixes.push_back(std::move(a));
    }
    std::sort(continued_.begin(), continued_.end());
    continued_.erase(std::unique(continued_.begin(), continued_.end()), continued_.end());

    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> sortedKeys;
    std::map<std::pair<std::string, std::string>, uint32_t> stemKeys;
    for (std::size_t i : order) {
        sortedKeys.push_back(keys[i]);
        Affix& a = affixes[i];
        a.stemKey = stemKeys.try_emplace({a.add, a.strip}, static_cast<uint32_t>(stemKeys.size()))
                        .first->second;
        affixes_.push_back(std::move(a));
    }
    stemKeys_ = stemKeys.size();
    nodes_.emplace_back();
    Build(0, sortedKeys, 0, sortedKeys.size(), 0);
}

// Fills node `node`, whose keys are [begin, end) (sorted, all sharing their first `depth`
// letters): its entries are the keys of exactly that length, its children one a next letter.
void AffixTree::Build(uint32_t node, const std::vector<std::string>& keys, std::size_t begin,
                      std::size_t end, std::size_t depth) {
    std::size_t i = begin;
    while (i < end && keys[i].size() == depth) ++i;
    nodes_[node].firstAffix = static_cast<uint32_t>(begin);
    nodes_[node].affixCount = static_cast<uint32_t>(i - begin);
    std::vector<std::pair<std::size_t, std::size_t>> groups;
    while (i < end) {
        std::size_t j = i;
        while (j < end && keys[j][depth] == keys[i][depth]) ++j;
        groups.emplace_back(i, j);
        i = j;
    }
    const auto first = static_cast<uint32_t>(nodes_.size());
    nodes_[node].firstChild = first;
    nodes_[node].childCount = static_cast<uint16_t>(groups.size());
    for (const auto& g : groups) {
        Node child;
        child.letter = static_cast<unsigned char>(keys[g.first][depth]);
        nodes_.push_back(child);
    }
    for (std::size_t k = 0; k < groups.size(); ++k)
        Build(first + static_cast<uint32_t>(k), keys, groups[k].first, groups[k].second, depth + 1);
}

}  // namespace vspell::affix
