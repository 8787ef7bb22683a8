// vtd_format.h: the binary layout of a .VTD dictionary file, shared by the compiler that writes
// it and the loader that maps it, with the word hash and the file checksum both sides compute.
// Every number is a little-endian unsigned 32-bit value; every section is 4-byte aligned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vspell::vtd {

// File layout, in order:
//   Header            64 bytes, below.
//   slots             (1 << hashBits) pairs of u32: {record offset in pool, 0 = empty;
//                     the high 32 bits of the word's folded hash}. Linear probing; every
//                     entry whose folded (lower-case) form is the same lies in one probe run,
//                     none more than maxProbe slots past its home slot.
//   pool              records, each: u8 length, u8 flags (kFlag*), then the word's bytes
//                     with its own letter case. Offset 0 holds a pad byte, so 0 means empty.
//   trie first-edge   (trieNodes + 1) u32: the edges of node i are first[i] .. first[i+1]-1.
//   trie edges        trieEdges bytes: bits 0-6 the folded character, bit 7 set when the
//                     path to the edge's target spells a whole suggestible word. Edge e leads
//                     to node e + 1 (nodes are numbered breadth-first; node 0 is the root).
// The checksum is kChecksum over the whole file with the header's checksum field read as 0.
inline constexpr char kMagic[8] = {'V', 'T', 'D', '\x1a', '\r', '\n', '\0', '\x7f'};
inline constexpr uint32_t kVersion = 1;
inline constexpr uint32_t kHeaderSize = 64;
inline constexpr uint32_t kMaxWordLength = 64;  // longer words are not stored
inline constexpr uint32_t kMaxHashBits = 24;

// Record flags.
inline constexpr uint8_t kFlagTierMask = 0x0f;  // frequency tier 0 (most common) .. 9
inline constexpr uint8_t kFlagNoSuggest = 0x10;  // accepted, never offered (e.g. "isn" of "isn't")

struct Header {
    char magic[8];
    uint32_t version;
    uint32_t headerSize;   // kHeaderSize
    uint32_t fileSize;     // the whole file, header included
    uint32_t checksum;     // of the file with this field as 0
    uint32_t wordCount;    // records in the pool
    uint32_t hashBits;     // slots = 1 << hashBits
    uint32_t slotsOffset;
    uint32_t poolOffset;
    uint32_t poolSize;
    uint32_t trieNodes;
    uint32_t firstOffset;  // trie first-edge array
    uint32_t edgesOffset;  // trie edge bytes
    uint32_t trieEdges;    // = trieNodes - 1 (a tree)
    uint32_t maxProbe;     // the longest probe run of any word: lookups stop after it
};
static_assert(sizeof(Header) == kHeaderSize);

inline constexpr char FoldChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// 64-bit hash of the lower-case form of `word` (FNV-1a over folded bytes, then mixed).
inline uint64_t FoldedHash(const char* word, size_t len) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < len; ++i) {
        h ^= static_cast<unsigned char>(FoldChar(word[i]));
        h *= 0x100000001b3ull;
    }
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 32;
    return h;
}

// Checksum of `size` bytes, four 64-bit lanes; `skip` (a 4-byte field offset) reads as zero.
inline uint32_t Checksum(const unsigned char* data, size_t size, size_t skip) {
    uint64_t lane[4] = {0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full, 0x165667b19e3779f9ull,
                        0x27d4eb2f165667c5ull};
    const uint64_t k = 0x9fb21c651e98df25ull;
    auto word = [&](size_t at) {
        uint64_t v;
        std::memcpy(&v, data + at, 8);
        if (skip >= at && skip < at + 8) {
            uint64_t mask = 0xffffffffull << ((skip - at) * 8);
            v &= ~mask;
        }
        return v;
    };
    size_t i = 0;
    for (; i + 32 <= size; i += 32)
        for (int l = 0; l < 4; ++l) {
            lane[l] = (lane[l] ^ word(i + 8 * l)) * k;
            lane[l] ^= lane[l] >> 31;
        }
    uint64_t h = size;
    for (; i < size; ++i) {
        unsigned char b = (i >= skip && i < skip + 4) ? 0 : data[i];
        h = (h ^ b) * 0x100000001b3ull;
    }
    for (int l = 0; l < 4; ++l) h = (h ^ lane[l]) * k, h ^= h >> 29;
    return static_cast<uint32_t>(h ^ (h >> 32));
}

inline constexpr size_t kChecksumFieldOffset = offsetof(Header, checksum);

}  // namespace vspell::vtd
