// vtd_builder.cpp: the .VTD writer: deduplicates the words, lays out the record pool and the
// open-addressing slot table, builds the breadth-first trie of the suggestible words' folded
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
        bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!isLetter && c != '\'')
            return false;
        letter |= isLetter;
    }
    return letter;
}

std::string Folded(const std::string& w) {
    std::string f(w);
    for (char& c : f) c = vtd::FoldChar(c);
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
        if (!fresh) {
            it->second.tier = std::min(it->second.tier, e.tier);
            it->second.noSuggest = it->second.noSuggest && e.noSuggest;
        }
    };
    for (auto& e : entries) {
        if (!IsStorable(e.word))
            continue;
        keep(e);
        // A word scan stops at an apostrophe, so "isn't" arrives as "isn": the part before it
        // is accepted too, but never offered.
        size_t apostrophe = e.word.find('\'');
        if (apostrophe != std::string::npos && apostrophe > 0)
            keep({e.word.substr(0, apostrophe), e.tier, true});
    }

    const uint32_t count = static_cast<uint32_t>(unique.size());
    uint32_t hashBits = 4;
    while ((1ull << hashBits) * 5 < static_cast<uint64_t>(count) * 8) ++hashBits;
    const uint32_t slotCount = 1u << hashBits;

    std::vector<unsigned char> out(vtd::kHeaderSize, 0);
    const uint32_t slotsOffset = static_cast<uint32_t>(out.size());
    out.resize(out.size() + static_cast<size_t>(slotCount) * 8, 0);

    // Pool and slots.
    const uint32_t poolOffset = static_cast<uint32_t>(out.size());
    out.push_back(0);  // offset 0 means an empty slot
    uint32_t maxProbe = 0;
    for (const auto& [word, e] : unique) {
        const uint32_t recordOffset = static_cast<uint32_t>(out.size()) - poolOffset;
        uint8_t flags = static_cast<uint8_t>(std::min<int>(e.tier, vtd::kFlagTierMask));
        if (e.noSuggest)
            flags |= vtd::kFlagNoSuggest;
        out.push_back(static_cast<unsigned char>(word.size()));
        out.push_back(flags);
        out.insert(out.end(), word.begin(), word.end());
        const uint64_t h = vtd::FoldedHash(word.data(), word.size());
        uint32_t slot = static_cast<uint32_t>(h) & (slotCount - 1);
        for (uint32_t probe = 0;; ++probe) {
            maxProbe = std::max(maxProbe, probe);
            size_t at = slotsOffset + static_cast<size_t>(slot) * 8;
            if (out[at] == 0 && out[at + 1] == 0 && out[at + 2] == 0 && out[at + 3] == 0) {
                Put32(out, at, recordOffset);
                Put32(out, at + 4, static_cast<uint32_t>(h >> 32));
                break;
            }
            slot = (slot + 1) & (slotCount - 1);
        }
    }
    const uint32_t poolSize = static_cast<uint32_t>(out.size()) - poolOffset;
    Align4(out);

    // Trie of the folded suggestible words.
    std::vector<std::string> keys;
    for (const auto& [word, e] : unique)
        if (!e.noSuggest)
            keys.push_back(Folded(word));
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
    std::vector<uint32_t> order{0};  // breadth-first
    std::vector<uint32_t> first;
    std::vector<unsigned char> edges;
    for (size_t i = 0; i < order.size(); ++i) {
        first.push_back(static_cast<uint32_t>(edges.size()));
        for (auto [c, child] : nodes[order[i]].children) {
            edges.push_back(static_cast<unsigned char>((c & 0x7f) | (nodes[child].terminal ? 0x80 : 0)));
            order.push_back(child);
        }
    }
    first.push_back(static_cast<uint32_t>(edges.size()));
    const uint32_t trieNodes = static_cast<uint32_t>(order.size());
    const uint32_t firstOffset = static_cast<uint32_t>(out.size());
    for (uint32_t f : first) {
        out.resize(out.size() + 4);
        Put32(out, out.size() - 4, f);
    }
    const uint32_t edgesOffset = static_cast<uint32_t>(out.size());
    out.insert(out.end(), edges.begin(), edges.end());
    Align4(out);

    vtd::Header h{};
    std::memcpy(h.magic, vtd::kMagic, sizeof h.magic);
    h.version = vtd::kVersion;
    h.headerSize = vtd::kHeaderSize;
    h.fileSize = static_cast<uint32_t>(out.size());
    h.wordCount = count;
    h.hashBits = hashBits;
    h.slotsOffset = slotsOffset;
    h.poolOffset = poolOffset;
    h.poolSize = poolSize;
    h.trieNodes = trieNodes;
    h.firstOffset = firstOffset;
    h.edgesOffset = edgesOffset;
    h.trieEdges = static_cast<uint32_t>(edges.size());
    h.maxProbe = maxProbe;
    std::memcpy(out.data(), &h, sizeof h);
    h.checksum = vtd::Checksum(out.data(), out.size(), vtd::kChecksumFieldOffset);
    std::memcpy(out.data(), &h, sizeof h);
    return out;
}

}  // namespace vspell
