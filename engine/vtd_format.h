// vtd_format.h: the binary layout of a .VTD dictionary file, shared by the compiler that writes
// it and the loader that maps it, with the word hash and the file checksum both sides compute.
// Every number is a little-endian unsigned 32-bit value; every section is 4-byte aligned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "codepage_letters.h"

namespace vspell::vtd {

// File layout, in order:
//   Header            kHeaderSize bytes, below.
//   slots             slotCount u32, each 0 (empty) or a word: bits 0-21 the offset of its
//                     bytes in the pool, bits 22-27 its length, bits 28-31 its tier (0 the
//                     most common .. 9; kNoSuggestTier: accepted, never offered, as "isn" of
//                     "isn't"; kSuggestOnlyTier: offered, never accepted). A word's home slot is
//                     its folded hash reduced to slotCount; linear probing, so every entry whose
//                     folded form (lower case, accents taken off) is the same lies in one
//                     probe run, none more than maxProbe slots past its home slot.
//   pool              the words' bytes (Windows-1252) with their own letter case, one after
//                     another. Offset 0 holds a pad byte, so that no word starts there.
//   trie skips        trieNodes u16: the trie of the suggestible words' folded forms, its nodes
//                     numbered depth-first (node 0 the root), so that a node's subtree is the
//                     run of nodes after it up to its end, exclusive: its first child, if any,
//                     is node i + 1 and each next sibling starts at the previous one's end. The
//                     u16 is end - i, or kFarSkip when that does not fit: then the end is in
//                     the far-skip table.
//   trie labels       trieNodes bytes: bits 0-6 the folded character on the way into the node
//                     (the words' FoldBase forms; a word whose form keeps a byte outside ASCII
//                     is not in the trie),
//                     bit 7 set when the path to the node spells a whole suggestible word.
//   far skips         farSkips pairs of u32 {node, end}, by node.
// Version 3 files go on (their header is kHeaderSizeV3 bytes: the SoundHeader follows the
// Header) with:
//   sound trie        skips, labels and far skips as above, of the suggestible words' sound
//                     keys (sound_key.h), each key once.
//   sound slots       soundSlotCount u32, each 0 (empty) or a word: bits 0-23 the index of its
//                     slot in the slot table, bits 24-31 the low byte of its key's hash. A key's
//                     home slot is its ExactHash reduced to soundSlotCount; linear probing, every
//                     word of one key in one probe run, none more than soundMaxProbe slots past
//                     the home slot.
//   possessives       slotCount bits, bit i of byte i / 8 set when the word in slot i takes
//                     "'s" (the word lists give its possessive).
// A version 2 file has neither: it offers no sound-alike words, and accepts "X's" wherever it
// accepts X.
// Version 4 files hold a language's stems and the rules that build its words from them (a
// Hunspell dictionary's, affix_rules.h). Their header is kHeaderSizeV4 bytes: the
// LanguageHeader follows the SoundHeader. The slots are the stems, each homonym (the same stem
// with other flags) in a slot of its own; a slot's offset counts pairs of bytes (every stem
// starts at an even offset of the pool, which may hold up to kMaxPoolV4 bytes), and its tier is
// kStemOnlyTier for a stem that is no word by itself (it needs an affix, lives only in
// compounds, or is forbidden). The trie holds the suggestible stems; the sound trie and the
// sound slots are empty (the English sound key is no other language's), and no stem takes
// "'s". The sections that follow the possessive bits:
//   flag sets         flagSetCount u32, the position of each set in the u16 that follow them
//                     (counted from the first of those), then the sets: each a u16 count and
//                     that many u16 flags, sorted, without repeats, none 0. Set 0 is the empty
//                     set; each distinct set of the stems' flags is there once.
//   stem flags        slotCount u32: the index of the flag set of the stem in each slot (0 for
//                     an empty slot or a stem without flags).
//   rules             rulesSize bytes: every field of the AffixRules but its language (which
//                     the LanguageHeader holds), in the order and encoding of vtd_rules.h.
// The checksum of a version 2, 3 or 4 file is Checksum over the whole file with the header's
// checksum field read as 0.
// Version 5 files hold an English dictionary as version 3 does, in parts that are read when
// they are first needed (their header is kHeaderSizeV5 bytes: the PartsHeader follows the
// SoundHeader):
//   checked part      from the start of the file to checkedSize: the headers, the slots, the
//                     pool and the possessive bits, all that a check of a word reads. It is read
//                     when the file opens; the header's checksum is Checksum over it.
//   suggestion part   the word trie, the sound trie and the sound slots, read when the first
//                     suggestion is asked for; its checksum is PartChecksum over it.
//   context part      optional (contextSize 0 when there is none): the counts of words and
//                     word pairs (context_section.h), read when they are first asked for;
//                     checksum PartChecksum. The parts follow one another and end the file.
inline constexpr char kMagic[8] = {'V', 'T', 'D', '\x1a', '\r', '\n', '\0', '\x7f'};
inline constexpr uint32_t kVersion = 5;      // what the builder writes for a word list
inline constexpr uint32_t kVersion2 = 2;     // suggestion-only entries; still read
inline constexpr uint32_t kVersion3 = 3;     // sound keys, possessives; still read
inline constexpr uint32_t kVersion4 = 4;     // a language's stems, their flags and its affix rules
inline constexpr uint32_t kHeaderSize = 72;  // the Header, first in every version
inline constexpr uint32_t kHeaderSizeV3 = 112;  // the Header and the SoundHeader
inline constexpr uint32_t kHeaderSizeV4 = 160;  // and the LanguageHeader
inline constexpr uint32_t kHeaderSizeV5 = 144;  // the Header, the SoundHeader, the PartsHeader
inline constexpr uint32_t kMaxWordLength = 63;  // longer words are not stored
inline constexpr uint32_t kMaxSlots = 1u << 24;
inline constexpr uint32_t kMaxPool = 1u << 22;
inline constexpr uint32_t kMaxPoolV4 = 1u << 23;  // slot offsets count pairs of bytes
inline constexpr uint32_t kMaxFlagSets = 1u << 20;
inline constexpr uint32_t kMaxRulesSize = 1u << 26;
inline constexpr uint32_t kMaxContextSize = 1u << 26;

// Slot fields.
inline constexpr uint32_t kOffsetMask = (1u << 22) - 1;
inline constexpr int kLengthShift = 22;
inline constexpr int kTierShift = 28;
inline constexpr uint8_t kNoSuggestTier = 15;
// A spelling offered as a suggestion but not accepted when checking (a variant the lists'
// selection leaves out, "fulfil"); it ranks as tier kSuggestOnlyRank.
inline constexpr uint8_t kSuggestOnlyTier = 14;
inline constexpr uint8_t kSuggestOnlyRank = 6;
// A stem that is no word by itself: found only by its flags (version 4), never accepted as it
// stands or offered.
inline constexpr uint8_t kStemOnlyTier = 13;
inline constexpr uint16_t kFarSkip = 0xffff;

inline constexpr uint32_t MakeSlot(uint32_t offset, uint32_t length, uint32_t tier) {
    return offset | (length << kLengthShift) | (tier << kTierShift);
}
inline constexpr uint32_t SlotOffset(uint32_t slot) {
    return slot & kOffsetMask;
}
inline constexpr uint32_t SlotLength(uint32_t slot) {
    return (slot >> kLengthShift) & 63;
}
inline constexpr uint8_t SlotTier(uint32_t slot) {
    return static_cast<uint8_t>(slot >> kTierShift);
}

// The home slot of a hash among `slots`.
inline uint32_t HomeSlot(uint64_t hash, uint32_t slots) {
    return static_cast<uint32_t>(((hash >> 32) * slots) >> 32);
}

struct Header {
    char magic[8];
    uint32_t version;
    uint32_t headerSize;  // kHeaderSize
    uint32_t fileSize;    // the whole file, header included
    uint32_t checksum;    // of the file with this field as 0
    uint32_t wordCount;   // words in the slots
    uint32_t slotCount;   // more than wordCount, at most kMaxSlots
    uint32_t maxProbe;    // the longest probe run of any word: lookups stop after it
    uint32_t slotsOffset;
    uint32_t poolOffset;
    uint32_t poolSize;      // at most kMaxPool (kMaxPoolV4 in version 4)
    uint32_t trieNodes;     // the root included
    uint32_t skipsOffset;   // trie skips
    uint32_t labelsOffset;  // trie labels
    uint32_t farOffset;     // far skips
    uint32_t farSkips;
    uint32_t reserved;  // 0
};
static_assert(sizeof(Header) == kHeaderSize);

// The sections a version 3 file adds, right after its Header.
struct SoundHeader {
    uint32_t soundTrieNodes;  // the root included
    uint32_t soundSkipsOffset;
    uint32_t soundLabelsOffset;
    uint32_t soundFarOffset;
    uint32_t soundFarSkips;
    uint32_t soundSlotCount;  // more than the suggestible words
    uint32_t soundSlotsOffset;
    uint32_t soundMaxProbe;
    uint32_t possessivesOffset;  // slotCount bits
    uint32_t reserved;           // 0
};
static_assert(kHeaderSize + sizeof(SoundHeader) == kHeaderSizeV3);

// The sections a version 4 file adds, right after its SoundHeader.
inline constexpr size_t kLanguageCodeSize = 16;
struct LanguageHeader {
    char language[kLanguageCodeSize];  // "fr_FR": printable ASCII, NUL-padded, at least one NUL
    uint32_t flagSetCount;             // the empty set 0 included
    uint32_t flagSetsOffset;           // the flag sets' positions, then the sets
    uint32_t flagSetsSize;             // in bytes, both included
    uint32_t stemFlagsOffset;          // slotCount u32
    uint32_t rulesOffset;
    uint32_t rulesSize;
    uint32_t reserved[2];  // 0
};
static_assert(kHeaderSizeV3 + sizeof(LanguageHeader) == kHeaderSizeV4);

// The parts of a version 5 file, right after its SoundHeader. Offsets count from the start of
// the file.
struct PartsHeader {
    uint32_t checkedSize;  // the checked part: bytes 0 .. checkedSize - 1
    uint32_t suggestionOffset;
    uint32_t suggestionSize;
    uint32_t suggestionChecksum;
    uint32_t contextOffset;
    uint32_t contextSize;  // 0: no counts
    uint32_t contextChecksum;
    uint32_t reserved;  // 0
};
static_assert(kHeaderSizeV3 + sizeof(PartsHeader) == kHeaderSizeV5);

// Sound slot fields.
inline constexpr uint32_t kSoundIndexMask = (1u << 24) - 1;
inline constexpr int kSoundTagShift = 24;
static_assert(offsetof(Header, checksum) == 20);

// Words are stored in Windows-1252; its letters, their cases and their accents are the table of
// codepage_letters.h.

// A Windows-1252 letter in lower case ("\xC9" -> "\xE9", "A" -> "a"); other bytes unchanged.
inline char FoldLetter(char c) {
    return static_cast<char>(Windows1252Lower(static_cast<unsigned char>(c)));
}

// The letter without its accent, in its own case ("\xE9" -> "e", "\xC9" -> "E"); a letter
// without an ASCII base (the ligatures, "\xDF", "\xFE") and every other byte unchanged.
inline char BaseLetter(char c) {
    return static_cast<char>(Windows1252Base(static_cast<unsigned char>(c)));
}

// The byte by which lookups that ignore case and accents compare: the base letter in lower
// case ("\xC9" -> "e"), or the lower-case letter where it has no ASCII base.
inline char FoldBase(char c) {
    return FoldLetter(BaseLetter(c));
}

// Eight bytes of a word, zero-padded past `len`, little-endian, read without touching a byte
// past `len`. A word of 4 to 7 bytes is two 4-byte loads that overlap in the middle, one of 1
// to 3 bytes its first, middle and last bytes (which may be the same byte): the overlapping
// bytes are OR-ed onto themselves, so the value is the same as byte by byte, without a loop.
inline uint64_t LoadChunk(const char* p, size_t len) {
    if (len >= 8) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        return v;
    }
    if (len >= 4) {
        uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + len - 4, 4);
        return uint64_t{first} | uint64_t{last} << (8 * (len - 4));
    }
    if (len == 0) return 0;
    const auto byte = [p](size_t k) { return uint64_t{static_cast<unsigned char>(p[k])}; };
    return byte(0) | byte(len / 2) << (8 * (len / 2)) | byte(len - 1) << (8 * (len - 1));
}

// The eight bytes of `v` with every ASCII capital made lower case, all at once.
inline uint64_t FoldChunk(uint64_t v) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    const uint64_t low = v & (0x7f * kOnes);
    const uint64_t atLeastA = low + (0x80 - 'A') * kOnes;   // high bit: byte >= 'A'
    const uint64_t pastZ = low + (0x80 - 'Z' - 1) * kOnes;  // high bit: byte > 'Z'
    const uint64_t upper = atLeastA & ~pastZ & ~v & (0x80 * kOnes);
    return v | (upper >> 2);  // 0x20 on each capital
}

inline uint64_t MixChunk(uint64_t h, uint64_t v) {
    h = (h ^ v) * 0x9fb21c651e98df25ull;
    return h ^ (h >> 29);
}

inline uint64_t FinishHash(uint64_t h) {
    h ^= h >> 32;
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 31);
}

// FoldBase on each of the eight bytes of `v` (the path of a chunk holding a byte 0x80-0xFF).
inline uint64_t FoldBaseChunk(uint64_t v) {
    uint64_t out = 0;
    for (int k = 0; k < 8; ++k) {
        const char c = static_cast<char>(v >> (8 * k));
        out |= uint64_t{static_cast<unsigned char>(FoldBase(c))} << (8 * k);
    }
    return out;
}

// 64-bit hash of the form of `word` without letter case and accents (FoldBase), eight bytes
// at a time, so that "caf\xE9", "Caf\xC9" and "cafe" share one probe run. ASCII chunks take
// the vector fold; a chunk with a byte 0x80-0xFF is folded byte by byte.
inline uint64_t FoldedHash(const char* word, size_t len) {
    uint64_t h = 0xcbf29ce484222325ull ^ len;
    for (size_t i = 0; i < len; i += 8) {
        const uint64_t v = LoadChunk(word + i, len - i);
        h = MixChunk(h, (v & 0x8080808080808080ull) ? FoldBaseChunk(v) : FoldChunk(v));
    }
    return FinishHash(h);
}

// 64-bit hash of `word` exactly as written.
inline uint64_t ExactHash(const char* word, size_t len) {
    uint64_t h = 0x84222325cbf29ce4ull ^ len;
    for (size_t i = 0; i < len; i += 8) h = MixChunk(h, LoadChunk(word + i, len - i));
    return FinishHash(h);
}

inline constexpr size_t kChecksumFieldOffset = 20;  // offsetof(Header, checksum)

// The file checksum: eight Fletcher-style lanes (a sum of the 32-bit words and a sum of those
// sums) over 32-byte blocks, which the compiler keeps in vector registers, then the last bytes
// one at a time; the 4-byte field at kChecksumFieldOffset reads as zero.
// PartChecksum reads every byte as it is: the checksum of a part that holds no header.
inline uint32_t Checksum(const unsigned char* data, size_t size, bool headerField = true) {
    uint64_t sum[8] = {}, sumOfSums[8] = {};
    const size_t blocks = size / 32;
    for (size_t i = 0; i < blocks; ++i) {
        uint32_t w[8];
        std::memcpy(w, data + 32 * i, sizeof w);
        if (i == 0 && headerField) w[kChecksumFieldOffset / 4] = 0;
        for (int l = 0; l < 8; ++l) {
            sum[l] += w[l];
            sumOfSums[l] += sum[l];
        }
    }
    uint64_t h = 0xcbf29ce484222325ull ^ size;
    for (size_t i = blocks * 32; i < size; ++i) {
        const bool skipped =
            headerField && i >= kChecksumFieldOffset && i < kChecksumFieldOffset + 4;
        h = (h ^ (skipped ? 0 : data[i])) * 0x100000001b3ull;
    }
    for (int l = 0; l < 8; ++l) {
        h = (h ^ sum[l]) * 0x9fb21c651e98df25ull;
        h = (h ^ sumOfSums[l]) * 0x9fb21c651e98df25ull;
        h ^= h >> 29;
    }
    return static_cast<uint32_t>(h ^ (h >> 32));
}

inline uint32_t PartChecksum(const unsigned char* data, size_t size) {
    return Checksum(data, size, false);
}

}  // namespace vspell::vtd
