// vtd_builder.cpp: the .VTD writer, one function per phase: deduplicates the words, drops the
// possessives their words' possessive bits stand for (or, for a language's stems, keeps each
// homonym and numbers the distinct flag sets), lays out the open-addressing slot table and the
// record pool, builds the tries of the suggestible words' folded forms and of their sound keys
// and numbers them depth-first, writes them, the sound slots and the possessive bits (and a
// language's flag sets, stem flags and rules), and seals the file with its header and checksum.
#include "vtd_builder.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "context_section.h"
#include "dictionary.h"
#include "sound_key.h"
#include "vtd_format.h"
#include "vtd_rules.h"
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

// A word as it goes into a file's slot table: the order of a list of them is the order of the
// pool, in which a word equal to the one before it shares its bytes.
struct SlotWord {
    std::string_view word;
    uint32_t tier;            // the slot's tier field
    bool inTrie = false;      // its folded form goes into the trie
    bool keyed = false;       // its sound key goes into the sound index
    bool possessive = false;  // takes "'s"
};

// How a version lays its pool out: the shift of a slot's offset (0: bytes, 1: pairs of bytes)
// and the most bytes it holds.
struct PoolLayout {
    unsigned shift;
    uint32_t maxSize;
};

// Appends the slot table and the record pool of `words` to `out` and fills their header
// fields, and the slot of each word (in the order of `words`) to `slotOf`; false when the
// words do not fit the pool.
bool WriteSlotsAndPool(const std::vector<SlotWord>& words, PoolLayout layout,
                       std::vector<unsigned char>& out, vtd::Header& h,
                       std::vector<uint32_t>& slotOf) {
    const uint32_t count = static_cast<uint32_t>(words.size());
    // About three slots for every two words.
    const uint32_t slotCount = std::max<uint32_t>(8, count + count / 2 + 1);
    ProbedTable slots(slotCount);
    std::string pool(1, '\0');  // offset 0 is never a word's
    const uint32_t unit = 1u << layout.shift;
    uint32_t offset = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i].word;
        if (i == 0 || word != words[i - 1].word) {
            pool.resize((pool.size() + unit - 1) / unit * unit, '\0');
            if (pool.size() + word.size() > layout.maxSize) return false;
            offset = static_cast<uint32_t>(pool.size() >> layout.shift);
            pool += word;
        }
        slotOf.push_back(
            slots.Put(vtd::HomeSlot(vtd::FoldedHash(word.data(), word.size()), slotCount),
                      vtd::MakeSlot(offset, static_cast<uint32_t>(word.size()), words[i].tier)));
    }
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

// Appends the slots, the pool and the possessive bits (where the checked part of a version 5
// file ends: `checkedSize`), then the trie of the words that go into it, their sound trie and
// sound slots to `out`, filling the headers' fields, and each word's slot to `slotOf`; false
// when the words do not fit the pool.
bool WriteWords(const std::vector<SlotWord>& words, PoolLayout layout,
                std::vector<unsigned char>& out, vtd::Header& h, vtd::SoundHeader& sh,
                std::vector<uint32_t>& slotOf, uint32_t& checkedSize) {
    if (!WriteSlotsAndPool(words, layout, out, h, slotOf)) return false;
    Align4(out);
    std::vector<std::string> folded;
    std::vector<std::pair<std::string, uint32_t>> keyed;  // sound key, slot of the word
    std::vector<unsigned char> possessives((h.slotCount + 7) / 8, 0);
    for (size_t i = 0; i < words.size(); ++i) {
        const SlotWord& w = words[i];
        const uint32_t slot = slotOf[i];
        if (w.possessive) possessives[slot / 8] |= 1u << (slot % 8);
        if (!w.inTrie) continue;
        folded.push_back(Folded(std::string(w.word)));
        if (!w.keyed) continue;
        if (std::string key = SoundKey(w.word); !key.empty()) keyed.emplace_back(key, slot);
    }
    // What a check reads first, then what suggestions read.
    sh.possessivesOffset = static_cast<uint32_t>(out.size());
    out.insert(out.end(), possessives.begin(), possessives.end());
    Align4(out);
    checkedSize = static_cast<uint32_t>(out.size());
    WriteTrie(std::move(folded), out)
        .Into(h.trieNodes, h.skipsOffset, h.labelsOffset, h.farOffset, h.farSkips);
    Align4(out);

    std::vector<std::string> keys;
    for (const auto& [key, slot] : keyed) keys.push_back(key);
    WriteTrie(std::move(keys), out)
        .Into(sh.soundTrieNodes, sh.soundSkipsOffset, sh.soundLabelsOffset, sh.soundFarOffset,
              sh.soundFarSkips);
    Align4(out);
    WriteSoundSlots(keyed, out, sh);
    Align4(out);
    return true;
}

// Fills in the header's magic, version and sizes and writes the headers at the start of `out`:
// the header, the sound header, and the one a later version puts after it (`next`); the caller
// then works out the checksum and writes the header again.
void WriteHeaders(std::vector<unsigned char>& out, vtd::Header& h, uint32_t version,
                  uint32_t headerSize, const vtd::SoundHeader& sh, const void* next,
                  size_t nextSize) {
    std::memcpy(h.magic, vtd::kMagic, sizeof h.magic);
    h.version = version;
    h.headerSize = headerSize;
    h.fileSize = static_cast<uint32_t>(out.size());
    std::memcpy(out.data() + vtd::kHeaderSize, &sh, sizeof sh);
    std::memcpy(out.data() + vtd::kHeaderSizeV3, next, nextSize);
    std::memcpy(out.data(), &h, sizeof h);
}

// Writes the headers at the start of `out` (the language's when `lh` is given: version 4),
// then the checksum over the whole file.
void Seal(std::vector<unsigned char>& out, vtd::Header& h, const vtd::SoundHeader& sh,
          const vtd::LanguageHeader& lh) {
    WriteHeaders(out, h, vtd::kVersion4, vtd::kHeaderSizeV4, sh, &lh, sizeof lh);
    h.checksum = vtd::Checksum(out.data(), out.size());
    std::memcpy(out.data(), &h, sizeof h);
}

// Appends the context part (when there is one), writes the headers of a version 5 file at the
// start of `out`, each part's checksum and the checked part's in the header.
void SealParts(std::vector<unsigned char>& out, vtd::Header& h, const vtd::SoundHeader& sh,
               uint32_t checkedSize, const std::vector<unsigned char>& context) {
    vtd::PartsHeader ph{};
    ph.checkedSize = checkedSize;
    ph.suggestionOffset = checkedSize;
    ph.suggestionSize = static_cast<uint32_t>(out.size()) - checkedSize;
    ph.suggestionChecksum = vtd::PartChecksum(out.data() + checkedSize, ph.suggestionSize);
    ph.contextOffset = static_cast<uint32_t>(out.size());
    if (!context.empty()) {
        out.insert(out.end(), context.begin(), context.end());
        ph.contextSize = static_cast<uint32_t>(context.size());
        ph.contextChecksum = vtd::PartChecksum(context.data(), context.size());
    }
    WriteHeaders(out, h, vtd::kVersion, vtd::kHeaderSizeV5, sh, &ph, sizeof ph);
    h.checksum = vtd::Checksum(out.data(), checkedSize);
    std::memcpy(out.data(), &h, sizeof h);
}

// A stem goes into a slot when it is 1 to kMaxWordLength bytes, none a space or a control
// character.
bool IsStorableStem(const std::string& w) {
    if (w.empty() || w.size() > vtd::kMaxWordLength) return false;
    for (char c : w)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return false;
    return true;
}

// The flags sorted, without repeats and without kNoFlag.
affix::FlagSet Normalised(affix::FlagSet flags) {
    std::sort(flags.begin(), flags.end());
    flags.erase(std::unique(flags.begin(), flags.end()), flags.end());
    if (!flags.empty() && flags.front() == affix::kNoFlag) flags.erase(flags.begin());
    return flags;
}

bool IsLanguageCode(const std::string& code) {
    if (code.empty() || code.size() >= vtd::kLanguageCodeSize) return false;
    for (char c : code)
        if (c <= ' ' || c >= '\x7f') return false;
    return true;
}

// The distinct flag sets of the stems, the empty set first, and the index of each stem's.
struct FlagSetTable {
    std::map<affix::FlagSet, uint32_t> index{{{}, 0}};
    std::vector<const affix::FlagSet*> sets{&index.begin()->first};

    uint32_t Add(const affix::FlagSet& flags) {
        auto [it, fresh] = index.try_emplace(flags, static_cast<uint32_t>(sets.size()));
        if (fresh) sets.push_back(&it->first);
        return it->second;
    }
    // Appends the positions and the sets to `out` (layout in vtd_format.h).
    void Append(std::vector<unsigned char>& out) const {
        const size_t at = out.size();
        out.resize(at + 4 * sets.size());
        uint32_t position = 0;
        for (size_t i = 0; i < sets.size(); ++i) {
            Put32(out, at + 4 * i, position);
            position += 1 + static_cast<uint32_t>(sets[i]->size());
        }
        auto put16 = [&](uint32_t v) {
            out.push_back(static_cast<unsigned char>(v));
            out.push_back(static_cast<unsigned char>(v >> 8));
        };
        for (const affix::FlagSet* set : sets) {
            put16(static_cast<uint32_t>(set->size()));
            for (affix::Flag f : *set) put16(f);
        }
        Align4(out);
    }
};

}  // namespace

std::vector<unsigned char> BuildVtd(std::vector<BuildEntry> entries, const ContextInput* context) {
    Entries unique = Deduplicate(entries);
    const std::set<std::string> takesPossessive = DropPossessives(unique);
    std::vector<SlotWord> words;
    for (const auto& [word, e] : unique) {
        const uint32_t tier = e.noSuggest     ? vtd::kNoSuggestTier
                              : e.suggestOnly ? vtd::kSuggestOnlyTier
                                              : std::min<uint32_t>(e.tier, 9);
        const bool inTrie = InTrie(word, e);
        words.push_back({word, tier, inTrie, inTrie, takesPossessive.count(word) > 0});
    }
    vtd::Header h{};
    vtd::SoundHeader sh{};
    std::vector<unsigned char> out(vtd::kHeaderSizeV5, 0);
    std::vector<uint32_t> slotOf;
    uint32_t checkedSize = 0;
    if (!WriteWords(words, {0, vtd::kMaxPool}, out, h, sh, slotOf, checkedSize)) return {};
    if (!context) {
        SealParts(out, h, sh, checkedSize, {});
        return out;
    }
    // The counts keep the words this very dictionary accepts, in any case.
    SealParts(out, h, sh, checkedSize, {});
    Dictionary built;
    if (!built.Attach(out.data(), out.size())) return {};
    const std::vector<unsigned char> section = WriteContextSection(
        *context, [&](std::string_view word) { return built.Find(word, true).found; });
    if (section.size() > vtd::kMaxContextSize) return {};
    SealParts(out, h, sh, checkedSize, section);
    return out;
}

std::vector<unsigned char> BuildVtd(const affix::HunspellDictionary& dictionary, uint8_t tier,
                                    StemReport* report) {
    const affix::AffixRules& rules = dictionary.rules;
    if (!IsLanguageCode(rules.language)) return {};
    StemReport counts;
    std::vector<std::pair<std::string, affix::FlagSet>> stems;
    for (const affix::Stem& stem : dictionary.stems) {
        if (IsStorableStem(stem.word))
            stems.emplace_back(stem.word, Normalised(stem.flags));
        else
            ++counts.leftOut;
    }
    std::sort(stems.begin(), stems.end());
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
    // The scan ends a word at an apostrophe that no English ending follows, so a stem with one
    // inside ("aujourd'hui", "presqu'\xEEle") reaches the check as its two pieces: a piece that
    // is no stem of its own is accepted alone, without flags, and never offered.
    std::vector<std::string> pieces;
    for (const auto& [word, flags] : stems) {
        const size_t at = word.find('\'');
        if (at == std::string::npos || at == 0 || at + 1 == word.size()) continue;
        for (std::string piece : {word.substr(0, at), word.substr(at + 1)}) {
            const auto stem =
                std::lower_bound(stems.begin(), stems.end(), std::pair{piece, affix::FlagSet{}});
            const bool listed = stem != stems.end() && stem->first == piece;
            if (!listed && IsStorableStem(piece)) pieces.push_back(std::move(piece));
        }
    }
    std::sort(pieces.begin(), pieces.end());
    pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
    for (const std::string& piece : pieces) stems.emplace_back(piece, affix::FlagSet{});
    std::sort(stems.begin(), stems.end());

    FlagSetTable flagSets;
    std::vector<SlotWord> words;
    std::vector<uint32_t> setOf;
    for (const auto& [word, flags] : stems) {
        const affix::FlagSet& set = flags;  // a lambda may not capture a structured binding
        auto has = [&set](affix::Flag f) { return affix::HasFlag(set, f); };
        const bool stemOnly =
            has(rules.needAffix) || has(rules.onlyInCompound) || has(rules.forbiddenWord);
        const bool isPiece = set.empty() && std::binary_search(pieces.begin(), pieces.end(), word);
        const uint32_t slotTier = stemOnly                          ? vtd::kStemOnlyTier
                                  : has(rules.noSuggest) || isPiece ? vtd::kNoSuggestTier
                                                                    : std::min<uint32_t>(tier, 9);
        const bool inTrie =
            slotTier <= 9 && IsStorable(word) && InTrie(word, BuildEntry{word, tier});
        words.push_back({word, slotTier, inTrie});
        setOf.push_back(flagSets.Add(flags));
    }

    vtd::Header h{};
    vtd::SoundHeader sh{};
    vtd::LanguageHeader lh{};
    std::vector<unsigned char> out(vtd::kHeaderSizeV4, 0);
    std::vector<uint32_t> slotOf;
    uint32_t checkedSize = 0;  // a version 4 file is read whole
    if (!WriteWords(words, {1, vtd::kMaxPoolV4}, out, h, sh, slotOf, checkedSize)) return {};

    std::memcpy(lh.language, rules.language.data(), rules.language.size());
    lh.flagSetCount = static_cast<uint32_t>(flagSets.sets.size());
    lh.flagSetsOffset = static_cast<uint32_t>(out.size());
    flagSets.Append(out);
    lh.flagSetsSize = static_cast<uint32_t>(out.size()) - lh.flagSetsOffset;
    std::vector<uint32_t> slotSets(h.slotCount, 0);
    for (size_t i = 0; i < slotOf.size(); ++i) slotSets[slotOf[i]] = setOf[i];
    lh.stemFlagsOffset = static_cast<uint32_t>(out.size());
    out.resize(out.size() + 4 * slotSets.size());
    for (size_t i = 0; i < slotSets.size(); ++i)
        Put32(out, lh.stemFlagsOffset + 4 * i, slotSets[i]);

    affix::AffixRules stored = rules;  // continuations as the loader takes them
    for (auto* side : {&stored.prefixes, &stored.suffixes})
        for (affix::AffixEntry& e : *side) e.continuation = Normalised(std::move(e.continuation));
    lh.rulesOffset = static_cast<uint32_t>(out.size());
    vtd::AppendRules(stored, out);
    lh.rulesSize = static_cast<uint32_t>(out.size()) - lh.rulesOffset;
    Align4(out);
    Seal(out, h, sh, lh);

    counts.stems = words.size();
    counts.flagSets = flagSets.sets.size();
    if (report) *report = counts;
    return out;
}

}  // namespace vspell
