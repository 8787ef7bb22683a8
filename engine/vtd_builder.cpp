// vtd_builder.cpp: the .VTD writer, one function per phase: deduplicates the words, drops the
// possessives the dictionary's rule covers, lays out the open-addressing slot table and the
// record pool, builds the trie of the suggestible words' folded forms and numbers it
// depth-first, writes it, and seals the file with its header and checksum.
#include "vtd_builder.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "vtd_format.h"

namespace vspell {
namespace {

bool IsStorable(const std::string& w) {
    if (w.empty() || w.size() > vtd::kMaxWordLength) return false;
    bool letter = false;
    for (char c : w) {
        bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        vtd::IsHighLetter(static_cast<unsigned char>(c));
        if (!isLetter && c != '\'') return false;
        letter |= isLetter;
    }
    return letter;
}

// Whether `tail`, what follows an apostrophe, begins with an ending of an English contraction
// or possessive (s, t, d, m, ll, re, ve) that no letter follows.
bool IsContractionEnding(std::string_view tail) {
    for (std::string_view ending : {"s", "t", "d", "m", "ll", "re", "ve"}) {
        if (tail.size() < ending.size()) continue;
        bool same = true;
        for (size_t i = 0; i < ending.size(); ++i) same = same && (tail[i] | 0x20) == ending[i];
        if (same && (tail.size() == ending.size() || tail[ending.size()] == '\'')) return true;
    }
    return false;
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

// The entries by exact spelling.
using Entries = std::map<std::string, BuildEntry>;

// The storable entries, one per spelling: a spelling listed twice keeps its lowest tier and is
// suggestible if any listing is, and one to accept wins over one only to offer. The part of a
// word before its apostrophe, and before its first letter outside ASCII, is added, accepted but
// never offered.
Entries Deduplicate(const std::vector<BuildEntry>& entries) {
    Entries unique;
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
    for (const auto& e : entries) {
        if (!IsStorable(e.word) || (e.suggestOnly && e.word.find('\'') != std::string::npos))
            continue;
        keep(e);
        // A word scan stops at an apostrophe, so "isn't" arrives as "isn": the part before it
        // is accepted too, but never offered. Only before an ending of an English contraction
        // or possessive, which the editor's word-break rule keeps in the word: after "entr" of
        // "entr'acte" the rule starts a word of its own, so "entr" is no word.
        size_t apostrophe = e.word.find('\'');
        if (apostrophe != std::string::npos && apostrophe > 0 &&
            IsContractionEnding(std::string_view(e.word).substr(apostrophe + 1)))
            keep({e.word.substr(0, apostrophe), e.tier, true});
    }
    return unique;
}

// A possessive whose word is an entry both accepted and offered is left to the dictionary's
// rule (X's is accepted wherever X is): a quarter fewer entries, and no possessives among
// suggestions.
void DropPossessives(Entries& unique) {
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
}

// Appends the slot table and the record pool of `unique` to `out` and fills their header
// fields; false when the words do not fit the pool.
bool WriteSlotsAndPool(const Entries& unique, std::vector<unsigned char>& out, vtd::Header& h) {
    const uint32_t count = static_cast<uint32_t>(unique.size());
    // About three slots for every two words.
    const uint32_t slotCount = std::max<uint32_t>(8, count + count / 2 + 1);
    std::vector<uint32_t> slots(slotCount, 0);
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
    if (pool.size() > vtd::kMaxPool) return false;
    h.wordCount = count;
    h.slotCount = slotCount;
    h.maxProbe = maxProbe;
    h.slotsOffset = static_cast<uint32_t>(out.size());
    for (uint32_t v : slots) {
        out.resize(out.size() + 4);
        Put32(out, out.size() - 4, v);
    }
    h.poolOffset = static_cast<uint32_t>(out.size());
    h.poolSize = static_cast<uint32_t>(pool.size());
    out.insert(out.end(), pool.begin(), pool.end());
    Align4(out);
    return true;
}

// The trie of the suggestible words' folded forms, node 0 its root.
std::vector<TrieNode> BuildTrie(const Entries& unique) {
    std::vector<std::string> keys;
    for (const auto& [word, e] : unique) {
        std::string key = Folded(word);
        // Labels hold 7 bits: a word whose form keeps a byte outside ASCII ("\xE6") is only
        // accepted.
        bool ascii = true;
        for (char c : key) ascii &= static_cast<unsigned char>(c) < 0x80;
        if (!e.noSuggest && ascii) keys.push_back(std::move(key));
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
    return nodes;
}

// The trie numbered depth-first, each node followed by its subtree: per node the end of its
// subtree and its label byte.
struct NumberedTrie {
    std::vector<uint32_t> ends;
    std::vector<unsigned char> labels;
};

NumberedTrie NumberDepthFirst(const std::vector<TrieNode>& nodes) {
    NumberedTrie t;
    struct Pending {
        uint32_t tree;      // index in nodes
        uint32_t numbered;  // its depth-first number
        size_t child;       // next child to number
    };
    std::vector<Pending> stack{{0, 0, 0}};
    t.ends.push_back(0);
    t.labels.push_back(0);
    while (!stack.empty()) {
        Pending& p = stack.back();
        const auto& children = nodes[p.tree].children;
        if (p.child == children.size()) {
            t.ends[p.numbered] = static_cast<uint32_t>(t.ends.size());
            stack.pop_back();
            continue;
        }
        auto [c, child] = children[p.child++];
        const uint32_t number = static_cast<uint32_t>(t.ends.size());
        t.ends.push_back(0);
        t.labels.push_back(
            static_cast<unsigned char>((c & 0x7f) | (nodes[child].terminal ? 0x80 : 0)));
        stack.push_back({child, number, 0});
    }
    return t;
}

// Appends the trie's skips, labels and far skips to `out` and fills their header fields.
void WriteTrie(const NumberedTrie& t, std::vector<unsigned char>& out, vtd::Header& h) {
    const uint32_t trieNodes = static_cast<uint32_t>(t.ends.size());
    std::vector<std::pair<uint32_t, uint32_t>> far;
    h.trieNodes = trieNodes;
    h.skipsOffset = static_cast<uint32_t>(out.size());
    for (uint32_t node = 0; node < trieNodes; ++node) {
        uint32_t relative = t.ends[node] - node;
        if (relative >= vtd::kFarSkip) {
            far.emplace_back(node, t.ends[node]);
            relative = vtd::kFarSkip;
        }
        out.push_back(static_cast<unsigned char>(relative));
        out.push_back(static_cast<unsigned char>(relative >> 8));
    }
    h.labelsOffset = static_cast<uint32_t>(out.size());
    out.insert(out.end(), t.labels.begin(), t.labels.end());
    Align4(out);
    h.farOffset = static_cast<uint32_t>(out.size());
    h.farSkips = static_cast<uint32_t>(far.size());
    for (auto [node, end] : far) {
        out.resize(out.size() + 8);
        Put32(out, out.size() - 8, node);
        Put32(out, out.size() - 4, end);
    }
}

// Writes the header at the start of `out`, then its checksum over the whole file.
void Seal(std::vector<unsigned char>& out, vtd::Header& h) {
    std::memcpy(h.magic, vtd::kMagic, sizeof h.magic);
    h.version = vtd::kVersion;
    h.headerSize = vtd::kHeaderSize;
    h.fileSize = static_cast<uint32_t>(out.size());
    std::memcpy(out.data(), &h, sizeof h);
    h.checksum = vtd::Checksum(out.data(), out.size());
    std::memcpy(out.data(), &h, sizeof h);
}

}  // namespace

std::vector<unsigned char> BuildVtd(std::vector<BuildEntry> entries) {
    Entries unique = Deduplicate(entries);
    DropPossessives(unique);
    vtd::Header h{};
    std::vector<unsigned char> out(vtd::kHeaderSize, 0);
    if (!WriteSlotsAndPool(unique, out, h)) return {};
    WriteTrie(NumberDepthFirst(BuildTrie(unique)), out, h);
    Seal(out, h);
    return out;
}

}  // namespace vspell
