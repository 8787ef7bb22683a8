// vtd_builder.cpp: the .VTD writer, one function per phase: deduplicates the words, drops the
// possessives their words' possessive bits stand for, lays out the open-addressing slot table
// and the record pool, builds the tries of the suggestible words' folded forms and of their
// sound keys and numbers them depth-first, writes them, the sound slots and the possessive
// bits, and seals the file with its header and checksum.
#include "vtd_builder.h"

#include <algorithm>
#include <map>
#include <set>

#include "sound_key.h"
#include "vtd_format.h"
#include "wordbreak.h"

namespace vspell {
namespace {

bool IsStorable(const std::string& w) {
    if (w.empty() || w.size() > vtd::kMaxWordLength) return false;
    bool letter = false;
    for (char c : w) {
        const bool isLetter = IsWindows1252Letter(static_cast<unsigned char>(c));
        if (!isLetter && c != '\'') return false;
        letter |= isLetter;
    }
    return letter;
}

// Whether an ending of an English contraction or possessive that the editor's word-break rule
// keeps in a word (wordbreak.h: s, t, d, m, ll, re, ve, no letter after it) follows the
// apostrophe at `apostrophe` of `word`.
bool IsContractionEndingAfter(const std::string& word, size_t apostrophe) {
    const WordBreakText text{BufferByteAt, const_cast<char*>(word.data()),
                             static_cast<unsigned long>(word.size()), kCodePageWindows1252};
    return IsContractionEndingAt(&text, static_cast<unsigned long>(apostrophe + 1)) != 0;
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

// An open-addressing table of u32 (0 = empty) with linear probing, as the slot and sound slot
// tables are laid out.
class ProbedTable {
  public:
    explicit ProbedTable(uint32_t count) : slots_(count, 0) {}
    // Puts `v` (not 0) in the first empty slot from `home` on; returns that slot.
    uint32_t Put(uint32_t home, uint32_t v) {
        const uint32_t count = static_cast<uint32_t>(slots_.size());
        uint32_t slot = home;
        for (uint32_t probe = 0;; ++probe, slot = slot + 1 == count ? 0 : slot + 1)
            if (slots_[slot] == 0) {
                slots_[slot] = v;
                maxProbe_ = std::max(maxProbe_, probe);
                return slot;
            }
    }
    // The most slots any value lies past its home.
    uint32_t MaxProbe() const { return maxProbe_; }
    // Appends the slots to `out`; returns their offset.
    uint32_t Append(std::vector<unsigned char>& out) const {
        const uint32_t offset = static_cast<uint32_t>(out.size());
        out.resize(out.size() + 4 * slots_.size());
        for (size_t i = 0; i < slots_.size(); ++i) Put32(out, offset + 4 * i, slots_[i]);
        return offset;
    }

  private:
    std::vector<uint32_t> slots_;
    uint32_t maxProbe_ = 0;
};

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
            IsContractionEndingAfter(e.word, apostrophe))
            keep({e.word.substr(0, apostrophe), e.tier, true});
    }
    return unique;
}

// A possessive whose word is an entry both accepted and offered is not stored: the word's
// possessive bit stands for it (a quarter fewer entries, and the suggester offers possessives
// of its own). Returns the words whose possessive was listed.
std::set<std::string> DropPossessives(Entries& unique) {
    std::set<std::string> takesPossessive;
    for (auto it = unique.begin(); it != unique.end();) {
        const std::string& w = it->first;
        auto base = unique.end();
        if (w.size() > 2 && w[w.size() - 2] == '\'' && (w.back() == 's' || w.back() == 'S'))
            base = unique.find(w.substr(0, w.size() - 2));
        if (base != unique.end() && !base->second.noSuggest && !base->second.suggestOnly) {
            takesPossessive.insert(base->first);
            it = unique.erase(it);
        } else {
            ++it;
        }
    }
    return takesPossessive;
}

// Whether an entry goes into the trie and the sound index: suggestible, and its folded form
// all ASCII (labels hold 7 bits; a form that keeps a byte outside ASCII, "\xE6", is only
// accepted).
bool InTrie(const std::string& word, const BuildEntry& e) {
    if (e.noSuggest) return false;
    for (char c : word)
        if (static_cast<unsigned char>(vtd::FoldBase(c)) >= 0x80) return false;
    return true;
}

// Appends the slot table and the record pool of `unique` to `out` and fills their header
// fields, and the slot of each entry (in the order of `unique`) to `slotOf`; false when the
// words do not fit the pool.
bool WriteSlotsAndPool(const Entries& unique, std::vector<unsigned char>& out, vtd::Header& h,
                       std::vector<uint32_t>& slotOf) {
    const uint32_t count = static_cast<uint32_t>(unique.size());
    // About three slots for every two words.
    const uint32_t slotCount = std::max<uint32_t>(8, count + count / 2 + 1);
    ProbedTable slots(slotCount);
    std::string pool(1, '\0');  // offset 0 is never a word's
    for (const auto& [word, e] : unique) {
        const uint32_t offset = static_cast<uint32_t>(pool.size());
        pool += word;
        const uint32_t tier = e.noSuggest     ? vtd::kNoSuggestTier
                              : e.suggestOnly ? vtd::kSuggestOnlyTier
                                              : std::min<uint32_t>(e.tier, 9);
        slotOf.push_back(
            slots.Put(vtd::HomeSlot(vtd::FoldedHash(word.data(), word.size()), slotCount),
                      vtd::MakeSlot(offset, static_cast<uint32_t>(word.size()), tier)));
    }
    if (pool.size() > vtd::kMaxPool) return false;
    h.wordCount = count;
    h.slotCount = slotCount;
    h.maxProbe = slots.MaxProbe();
    h.slotsOffset = slots.Append(out);
    h.poolOffset = static_cast<uint32_t>(out.size());
    h.poolSize = static_cast<uint32_t>(pool.size());
    out.insert(out.end(), pool.begin(), pool.end());
    Align4(out);
    return true;
}

// The trie of `keys` (ASCII), node 0 its root.
std::vector<TrieNode> BuildTrie(std::vector<std::string> keys) {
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

// Where WriteTrie put a trie: the fields of a header.
struct TrieFields {
    uint32_t nodes, skipsOffset, labelsOffset, farOffset, farSkips;

    // Copies the fields into a header's (the word trie's in Header, the sound trie's in
    // SoundHeader).
    void Into(uint32_t& n, uint32_t& skips, uint32_t& labels, uint32_t& far,
              uint32_t& farCount) const {
        n = nodes;
        skips = skipsOffset;
        labels = labelsOffset;
        far = farOffset;
        farCount = farSkips;
    }
};

// Appends the trie of `keys` (skips, labels, far skips) to `out`.
TrieFields WriteTrie(std::vector<std::string> keys, std::vector<unsigned char>& out) {
    const NumberedTrie t = NumberDepthFirst(BuildTrie(std::move(keys)));
    const uint32_t trieNodes = static_cast<uint32_t>(t.ends.size());
    std::vector<std::pair<uint32_t, uint32_t>> far;
    TrieFields h;
    h.nodes = trieNodes;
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
    return h;
}

// Appends the sound slots of the suggestible entries to `out` (each entry's slot under its
// key's hash) and fills their header fields.
void WriteSoundSlots(const std::vector<std::pair<std::string, uint32_t>>& keyed,
                     std::vector<unsigned char>& out, vtd::SoundHeader& sh) {
    const uint32_t count = static_cast<uint32_t>(keyed.size());
    // About five slots for every four words: each probe run compares a byte of the hash first.
    const uint32_t slotCount = std::max<uint32_t>(8, count + count / 4 + 1);
    ProbedTable slots(slotCount);
    for (const auto& [key, wordSlot] : keyed) {
        const uint64_t hash = vtd::ExactHash(key.data(), key.size());
        slots.Put(vtd::HomeSlot(hash, slotCount), wordSlot | static_cast<uint32_t>(hash & 0xff)
                                                                 << vtd::kSoundTagShift);
    }
    sh.soundSlotCount = slotCount;
    sh.soundMaxProbe = slots.MaxProbe();
    sh.soundSlotsOffset = slots.Append(out);
}

// Writes the headers at the start of `out`, then the checksum over the whole file.
void Seal(std::vector<unsigned char>& out, vtd::Header& h, const vtd::SoundHeader& sh) {
    std::memcpy(h.magic, vtd::kMagic, sizeof h.magic);
    h.version = vtd::kVersion;
    h.headerSize = vtd::kHeaderSizeV3;
    h.fileSize = static_cast<uint32_t>(out.size());
    std::memcpy(out.data() + vtd::kHeaderSize, &sh, sizeof sh);
    std::memcpy(out.data(), &h, sizeof h);
    h.checksum = vtd::Checksum(out.data(), out.size());
    std::memcpy(out.data(), &h, sizeof h);
}

}  // namespace

std::vector<unsigned char> BuildVtd(std::vector<BuildEntry> entries) {
    Entries unique = Deduplicate(entries);
    const std::set<std::string> takesPossessive = DropPossessives(unique);
    vtd::Header h{};
    vtd::SoundHeader sh{};
    std::vector<unsigned char> out(vtd::kHeaderSizeV3, 0);
    std::vector<uint32_t> slotOf;
    if (!WriteSlotsAndPool(unique, out, h, slotOf)) return {};

    std::vector<std::string> words;
    std::vector<std::pair<std::string, uint32_t>> keyed;  // sound key, slot of the word
    std::vector<unsigned char> possessives((h.slotCount + 7) / 8, 0);
    size_t k = 0;
    for (const auto& [word, e] : unique) {
        const uint32_t slot = slotOf[k++];
        if (takesPossessive.count(word)) possessives[slot / 8] |= 1u << (slot % 8);
        if (!InTrie(word, e)) continue;
        words.push_back(Folded(word));
        if (std::string key = SoundKey(word); !key.empty()) keyed.emplace_back(key, slot);
    }
    WriteTrie(std::move(words), out)
        .Into(h.trieNodes, h.skipsOffset, h.labelsOffset, h.farOffset, h.farSkips);
    Align4(out);

    std::vector<std::string> keys;
    for (const auto& [key, slot] : keyed) keys.push_back(key);
    WriteTrie(std::move(keys), out)
        .Into(sh.soundTrieNodes, sh.soundSkipsOffset, sh.soundLabelsOffset, sh.soundFarOffset,
              sh.soundFarSkips);
    Align4(out);
    WriteSoundSlots(keyed, out, sh);
    sh.possessivesOffset = static_cast<uint32_t>(out.size());
    out.insert(out.end(), possessives.begin(), possessives.end());
    Align4(out);
    Seal(out, h, sh);
    return out;
}

}  // namespace vspell
