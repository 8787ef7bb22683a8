// vtd_builder.cpp: the .VTD writer: deduplicates the words, lays out the record pool and the
// open-addressing slot table, builds the depth-first trie of the suggestible words' folded
// forms, and seals the file with its checksum.
#include "vtd_builder.h"

#include <algorithm>
#include <map>

#include "vtd_format.h"

namespace vspell {
namespace {

bool IsStorable(const std::string& w) {
    if (w.empty() || w.size() > vtd::kMaxWordLength)
        return false;
    bool letter = false;
    for (char c : w) {
        bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        vtd::IsHighLetter(static_cast<unsigned char>(c));
        if (!isLetter && c != '\'')
            return false;
        letter |= isLetter;
    }
    return letter;
}

// The word's form in the trie: lower case, accents taken off ("caf\xE9" -> "cafe").
std::string Folded(const std::string& w) {
    std::string f(w);
    for (char& c : f) c = vtd::FoldBase(c);
    return f;
}

void Put32(std::vector<unsigned char>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

void Align4(std::vector<unsigned char>& out) {
    while (out.size() % 4) out.push_back(0);
}

struct TrieNode {
    std::vector<std::pair<char, uint32_t>> children;  // sorted by character
    bool terminal = false;
};

}  // namespace

std::vector<unsigned char> BuildVtd(std::vector<BuildEntry> entries) {
    // Deduplicate by exact spelling.
    std::map<std::string, BuildEntry> unique;
    auto keep = [&](const BuildEntry& e) {
        auto [it, fresh] = unique.try_emplace(e.word, e);
        if (!fresh && it->second.suggestOnly != e.suggestOnly) {
            if (it->second.suggestOnly)  // a spelling to accept wins over one only to offer
                it->second = e;
        } else if (!fresh) {
            it->second.tier = std::min(it->second.tier, e.tier);
            it->second.noSuggest = it->second.noSuggest && e.noSuggest;
        }
    };
    for (auto& e : entries) {
        if (!IsStorable(e.word) || (e.suggestOnly && e.word.find('\'') != std::string::npos))
            continue;
        keep(e);
        // A word scan stops at an apostrophe, so "isn't" arrives as "isn": the part before it
        // is accepted too, but never offered.
        size_t apostrophe = e.word.find('\'');
        if (apostrophe != std::string::npos && apostrophe > 0)
            keep({e.word.substr(0, apostrophe), e.tier, true});
        // It stops at a letter outside ASCII too, so "caf\xE9" arrives as "caf": the ASCII
        // part before the first such letter is accepted, never offered.
        size_t accent = 0;
        while (accent < e.word.size() && static_cast<unsigned char>(e.word[accent]) < 0x80)
            ++accent;
        if (!e.suggestOnly && accent > 0 && accent < std::min(apostrophe, e.word.size()))
            keep({e.word.substr(0, accent), e.tier, true});
    }
    // A possessive whose word is an entry both accepted and offered is left to the dictionary's
    // rule (X's is accepted wherever X is): a quarter fewer entries, and no possessives among
    // suggestions.
    for (auto it = unique.begin(); it != unique.end();) {
        const std::string& w = it->first;
        auto base = unique.end();
        if (w.size() > 2 && w[w.size() - 2] == '\'' && (w.back() == 's' || w.back() == 'S'))
            base = unique.find(w.substr(0, w.size() - 2));
        if (base != unique.end() && !base->second.noSuggest && !base->second.suggestOnly)
            it = unique.erase(it);
        else
            ++it;
    }

    const uint32_t count = static_cast<uint32_t>(unique.size());
    // About three slots for every two words.
    const uint32_t slotCount = std::max<uint32_t>(8, count + count / 2 + 1);

    std::vector<unsigned char> out(vtd::kHeaderSize, 0);
    const uint32_t slotsOffset = static_cast<uint32_t>(out.size());
    std::vector<uint32_t> slots(slotCount, 0);

    // Pool and slots.
    std::string pool(1, '\0');  // offset 0 is never a word's
    uint32_t maxProbe = 0;
    for (const auto& [word, e] : unique) {
        const uint32_t offset = static_cast<uint32_t>(pool.size());
        pool += word;
        const uint32_t tier = e.noSuggest     ? vtd::kNoSuggestTier
                              : e.suggestOnly ? vtd::kSuggestOnlyTier
                                              : std::min<uint32_t>(e.tier, 9);
        uint32_t slot = vtd::HomeSlot(vtd::FoldedHash(word.data(), word.size()), slotCount);
        for (uint32_t probe = 0;; ++probe, slot = slot + 1 == slotCount ? 0 : slot + 1) {
            if (slots[slot] == 0) {
                slots[slot] = vtd::MakeSlot(offset, static_cast<uint32_t>(word.size()), tier);
                maxProbe = std::max(maxProbe, probe);
                break;
            }
        }
    }
    if (pool.size() > vtd::kMaxPool)
        return {};
    for (uint32_t v : slots) {
        out.resize(out.size() + 4);
        Put32(out, out.size() - 4, v);
    }
    const uint32_t poolOffset = static_cast<uint32_t>(out.size());
    const uint32_t poolSize = static_cast<uint32_t>(pool.size());
    out.insert(out.end(), pool.begin(), pool.end());
    Align4(out);

    // Trie of the folded suggestible words.
    std::vector<std::string> keys;
    for (const auto& [word, e] : unique) {
        std::string key = Folded(word);
        // Labels hold 7 bits: a word whose form keeps a byte outside ASCII ("\xE6") is only
        // accepted.
        bool ascii = true;
        for (char c : key) ascii &= static_cast<unsigned char>(c) < 0x80;
        if (!e.noSuggest && ascii)
            keys.push_back(std::move(key));
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::vector<TrieNode> nodes(1);
    for (const auto& k : keys) {
        uint32_t n = 0;
        for (char c : k) {
            auto& ch = nodes[n].children;
            if (!ch.empty() && ch.back().first == c) {
                n = ch.back().second;
            } else {  // keys arrive sorted, so a new child is always the last one
                uint32_t next = static_cast<uint32_t>(nodes.size());
                nodes[n].children.emplace_back(c, next);
                nodes.emplace_back();
                n = next;
            }
        }
        nodes[n].terminal = true;
    }
    // Depth-first numbering: each node is followed by its subtree.
    std::vector<uint32_t> skips;
    std::vector<unsigned char> labels;
    struct Pending {
        uint32_t tree;      // index in nodes
        uint32_t numbered;  // its depth-first number
        size_t child;       // next child to number
    };
    std::vector<Pending> stack{{0, 0, 0}};
    skips.push_back(0);
    labels.push_back(0);
    while (!stack.empty()) {
        Pending& p = stack.back();
        const auto& children = nodes[p.tree].children;
        if (p.child == children.size()) {
            skips[p.numbered] = static_cast<uint32_t>(skips.size());
            stack.pop_back();
            continue;
        }
        auto [c, child] = children[p.child++];
        const uint32_t number = static_cast<uint32_t>(skips.size());
        skips.push_back(0);
        labels.push_back(static_cast<unsigned char>((c & 0x7f) | (nodes[child].terminal ? 0x80 : 0)));
        stack.push_back({child, number, 0});
    }
    const uint32_t trieNodes = static_cast<uint32_t>(skips.size());
    std::vector<std::pair<uint32_t, uint32_t>> far;
    const uint32_t skipsOffset = static_cast<uint32_t>(out.size());
    for (uint32_t node = 0; node < trieNodes; ++node) {
        uint32_t relative = skips[node] - node;
        if (relative >= vtd::kFarSkip) {
            far.emplace_back(node, skips[node]);
            relative = vtd::kFarSkip;
        }
        out.push_back(static_cast<unsigned char>(relative));
        out.push_back(static_cast<unsigned char>(relative >> 8));
    }
    const uint32_t labelsOffset = static_cast<uint32_t>(out.size());
    out.insert(out.end(), labels.begin(), labels.end());
    Align4(out);
    const uint32_t farOffset = static_cast<uint32_t>(out.size());
    for (auto [node, end] : far) {
        out.resize(out.size() + 8);
        Put32(out, out.size() - 8, node);
        Put32(out, out.size() - 4, end);
    }

    vtd::Header h{};
    std::memcpy(h.magic, vtd::kMagic, sizeof h.magic);
    h.version = vtd::kVersion;
    h.headerSize = vtd::kHeaderSize;
    h.fileSize = static_cast<uint32_t>(out.size());
    h.wordCount = count;
    h.slotCount = slotCount;
    h.slotsOffset = slotsOffset;
    h.poolOffset = poolOffset;
    h.poolSize = poolSize;
    h.trieNodes = trieNodes;
    h.skipsOffset = skipsOffset;
    h.labelsOffset = labelsOffset;
    h.farOffset = farOffset;
    h.farSkips = static_cast<uint32_t>(far.size());
    h.maxProbe = maxProbe;
    std::memcpy(out.data(), &h, sizeof h);
    h.checksum = vtd::Checksum(out.data(), out.size());
    std::memcpy(out.data(), &h, sizeof h);
    return out;
}

}  // namespace vspell
