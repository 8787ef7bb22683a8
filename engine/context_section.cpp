// context_section.cpp: the counts section of a .VTD file: quantised counts, the writer (words
// folded, filtered, numbered in order, pairs listed by both words) and the checked reader.
#include "context_section.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>

#include "vtd_format.h"

namespace vspell {
namespace {

uint32_t Get32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t Get16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void Put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void Put16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

std::string Lowered(std::string_view w) {
    std::string s(w);
    for (char& c : s) c = vtd::FoldLetter(c);
    return s;
}

bool Within(uint64_t offset, uint64_t length, uint64_t size) {
    return offset <= size && length <= size - offset;
}

const std::array<uint32_t, 256>& Counts() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (int q = 1; q < 256; ++q)
            t[q] = static_cast<uint32_t>(std::lround(std::exp2((q - 1) / 12.0)));
        return t;
    }();
    return table;
}

// A list of wordCount + 1 starts, from 0 up to `end`, never going back; true when it is one.
bool ValidStarts(const unsigned char* starts, uint32_t wordCount, uint32_t end) {
    uint32_t previous = 0;
    if (Get32(starts) != 0) return false;
    for (uint32_t i = 1; i <= wordCount; ++i) {
        const uint32_t at = Get32(starts + 4 * size_t{i});
        if (at < previous || at > end) return false;
        previous = at;
    }
    return previous == end;
}

// Each list of ids between its starts holds ids below wordCount in rising order.
bool ValidLists(const unsigned char* starts, const unsigned char* ids, uint32_t wordCount) {
    for (uint32_t i = 0; i < wordCount; ++i) {
        const uint32_t from = Get32(starts + 4 * size_t{i}), to = Get32(starts + 4 * size_t{i} + 4);
        for (uint32_t k = from; k < to; ++k) {
            const uint16_t id = Get16(ids + 2 * size_t{k});
            if (id >= wordCount || (k > from && Get16(ids + 2 * size_t{k} - 2) >= id)) return false;
        }
    }
    return true;
}

}  // namespace

uint8_t QuantiseCount(uint64_t n) {
    if (n == 0) return 0;
    const long q = 1 + std::lround(12.0 * std::log2(static_cast<double>(n)));
    return static_cast<uint8_t>(std::min(q, 255L));
}

uint32_t CountOf(uint8_t quantised) {
    return Counts()[quantised];
}

std::optional<ContextInput> ParseCounts(std::string_view text) {
    ContextInput input;
    bool first = true;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() && text.empty()) break;
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        uint64_t n = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + tab, n);
        if (error != std::errc() || end != line.data() + tab) return std::nullopt;
        const std::string_view rest = line.substr(tab + 1);
        if (first) {
            if (!rest.empty()) return std::nullopt;
            input.totalWords = n;
            first = false;
            continue;
        }
        const size_t space = rest.find(' ');
        if (rest.empty() || space == 0 || space + 1 == rest.size()) return std::nullopt;
        if (space == std::string_view::npos)
            input.words.emplace_back(std::string(rest), n);
        else if (rest.find(' ', space + 1) == std::string_view::npos)
            input.pairs.push_back(
                {{std::string(rest.substr(0, space)), std::string(rest.substr(space + 1))}, n});
        else
            return std::nullopt;
    }
    if (first) return std::nullopt;
    return input;
}

std::vector<unsigned char> WriteContextSection(const ContextInput& input,
                                               FunctionRef<bool(std::string_view)> keep) {
    // The words kept, folded, their counts summed; the most frequent when there are too many.
    std::map<std::string, uint64_t> counted;
    for (const auto& [word, n] : input.words)
        if (!word.empty() && word.size() <= vtd::kMaxWordLength && keep(word))
            counted[Lowered(word)] += n;
    if (counted.empty()) return {};
    if (counted.size() > kMaxContextWords) {
        std::vector<std::pair<uint64_t, std::string>> byCount;
        for (const auto& [w, n] : counted) byCount.emplace_back(n, w);
        std::stable_sort(byCount.begin(), byCount.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        byCount.resize(kMaxContextWords);
        counted.clear();
        for (const auto& [n, w] : byCount) counted[w] = n;
    }
    std::map<std::string, uint32_t> id;
    std::vector<const std::string*> words;
    for (const auto& [w, n] : counted) {
        id.emplace(w, static_cast<uint32_t>(words.size()));
        words.push_back(&id.find(w)->first);
    }
    const uint32_t wordCount = static_cast<uint32_t>(words.size());
    std::map<std::pair<uint32_t, uint32_t>, uint64_t> pairs;
    for (const auto& [pair, n] : input.pairs) {
        const auto a = id.find(Lowered(pair.first)), b = id.find(Lowered(pair.second));
        if (a != id.end() && b != id.end()) pairs[{a->second, b->second}] += n;
    }
    const uint32_t pairCount = static_cast<uint32_t>(pairs.size());

    ContextHeader h{};
    h.totalLow = static_cast<uint32_t>(input.totalWords);
    h.totalHigh = static_cast<uint32_t>(input.totalWords >> 32);
    h.wordCount = wordCount;
    h.pairCount = pairCount;
    h.slotCount = wordCount + wordCount / 2 + 1;
    std::vector<unsigned char> out(sizeof h, 0);
    h.wordStartsOffset = static_cast<uint32_t>(out.size());
    uint32_t at = 0;
    for (const std::string* w : words) {
        Put32(out, at);
        at += static_cast<uint32_t>(w->size());
    }
    Put32(out, at);
    h.poolSize = at;
    h.poolOffset = static_cast<uint32_t>(out.size());
    for (const std::string* w : words) out.insert(out.end(), w->begin(), w->end());
    h.wordCountsOffset = static_cast<uint32_t>(out.size());
    for (const auto& [w, n] : counted) out.push_back(QuantiseCount(n));
    while (out.size() % 2) out.push_back(0);
    std::vector<uint16_t> slots(h.slotCount, 0);
    for (uint32_t i = 0; i < wordCount; ++i) {
        uint32_t slot =
            vtd::HomeSlot(vtd::FoldedHash(words[i]->data(), words[i]->size()), h.slotCount);
        for (uint32_t probe = 0;; ++probe, slot = slot + 1 == h.slotCount ? 0 : slot + 1)
            if (slots[slot] == 0) {
                slots[slot] = static_cast<uint16_t>(i + 1);
                h.maxProbe = std::max(h.maxProbe, probe);
                break;
            }
    }
    h.slotsOffset = static_cast<uint32_t>(out.size());
    for (uint16_t s : slots) Put16(out, s);

    // Both directions: by the first word (the map's order), then by the second.
    auto writeDirection =
        [&](const std::vector<std::pair<std::pair<uint32_t, uint32_t>, uint8_t>>& sorted,
            uint32_t& startsOffset, uint32_t& idsOffset, uint32_t& countsOffset) {
            while (out.size() % 4) out.push_back(0);
            startsOffset = static_cast<uint32_t>(out.size());
            size_t k = 0;
            for (uint32_t i = 0; i <= wordCount; ++i) {
                while (k < sorted.size() && sorted[k].first.first < i) ++k;
                Put32(out, static_cast<uint32_t>(k));
            }
            idsOffset = static_cast<uint32_t>(out.size());
            for (const auto& p : sorted) Put16(out, p.first.second);
            countsOffset = static_cast<uint32_t>(out.size());
            for (const auto& p : sorted) out.push_back(p.second);
        };
    std::vector<std::pair<std::pair<uint32_t, uint32_t>, uint8_t>> forward, backward;
    for (const auto& [p, n] : pairs) {
        forward.push_back({p, QuantiseCount(n)});
        backward.push_back({{p.second, p.first}, QuantiseCount(n)});
    }
    std::sort(backward.begin(), backward.end());
    writeDirection(forward, h.followerStartsOffset, h.followersOffset, h.followerCountsOffset);
    writeDirection(backward, h.predecessorStartsOffset, h.predecessorsOffset,
                   h.predecessorCountsOffset);
    while (out.size() % 4) out.push_back(0);
    std::memcpy(out.data(), &h, sizeof h);
    return out;
}

std::optional<ContextSection> ContextSection::Read(const unsigned char* data, size_t size) {
    ContextHeader h;
    if (!data || size < sizeof h) return std::nullopt;
    std::memcpy(&h, data, sizeof h);
    const uint64_t words = h.wordCount, pairs = h.pairCount;
    if (h.wordCount == 0 || h.wordCount > kMaxContextWords || h.slotCount <= h.wordCount ||
        h.maxProbe >= h.slotCount || h.reserved != 0 ||
        !Within(h.wordStartsOffset, (words + 1) * 4, size) ||
        !Within(h.poolOffset, h.poolSize, size) || !Within(h.wordCountsOffset, words, size) ||
        !Within(h.slotsOffset, h.slotCount * 2ull, size) ||
        !Within(h.followerStartsOffset, (words + 1) * 4, size) ||
        !Within(h.followersOffset, pairs * 2, size) ||
        !Within(h.followerCountsOffset, pairs, size) ||
        !Within(h.predecessorStartsOffset, (words + 1) * 4, size) ||
        !Within(h.predecessorsOffset, pairs * 2, size) ||
        !Within(h.predecessorCountsOffset, pairs, size))
        return std::nullopt;
    const unsigned char* starts = data + h.wordStartsOffset;
    if (!ValidStarts(starts, h.wordCount, h.poolSize)) return std::nullopt;
    for (uint32_t i = 0; i < h.wordCount; ++i) {
        const uint32_t length = Get32(starts + 4 * size_t{i} + 4) - Get32(starts + 4 * size_t{i});
        if (length == 0 || length > vtd::kMaxWordLength) return std::nullopt;
    }
    for (uint32_t s = 0; s < h.slotCount; ++s)
        if (Get16(data + h.slotsOffset + 2 * size_t{s}) > h.wordCount) return std::nullopt;
    if (!ValidStarts(data + h.followerStartsOffset, h.wordCount, h.pairCount) ||
        !ValidStarts(data + h.predecessorStartsOffset, h.wordCount, h.pairCount) ||
        !ValidLists(data + h.followerStartsOffset, data + h.followersOffset, h.wordCount) ||
        !ValidLists(data + h.predecessorStartsOffset, data + h.predecessorsOffset, h.wordCount))
        return std::nullopt;
    ContextSection section;
    section.data_ = data;
    section.h_ = h;
    section.total_ = uint64_t{h.totalHigh} << 32 | h.totalLow;
    return section;
}

std::string_view ContextSection::Word(uint32_t id) const {
    const unsigned char* starts = data_ + h_.wordStartsOffset + 4 * size_t{id};
    const uint32_t from = Get32(starts);
    return {reinterpret_cast<const char*>(data_ + h_.poolOffset + from), Get32(starts + 4) - from};
}

int32_t ContextSection::Id(std::string_view word) const {
    if (word.empty() || word.size() > vtd::kMaxWordLength) return -1;
    uint32_t slot = vtd::HomeSlot(vtd::FoldedHash(word.data(), word.size()), h_.slotCount);
    for (uint32_t probes = 0; probes <= h_.maxProbe; ++probes) {
        const uint16_t v = Get16(data_ + h_.slotsOffset + 2 * size_t{slot});
        if (v == 0) return -1;
        const std::string_view entry = Word(v - 1u);
        if (entry.size() == word.size()) {
            size_t i = 0;
            while (i < word.size() && entry[i] == vtd::FoldLetter(word[i])) ++i;
            if (i == word.size()) return v - 1;
        }
        slot = slot + 1 == h_.slotCount ? 0 : slot + 1;
    }
    return -1;
}

uint32_t ContextSection::WordCount(std::string_view word) const {
    const int32_t id = Id(word);
    return id < 0 ? 0 : CountOf(data_[h_.wordCountsOffset + static_cast<size_t>(id)]);
}

uint32_t ContextSection::PairCount(std::string_view first, std::string_view second) const {
    const int32_t a = Id(first), b = Id(second);
    if (a < 0 || b < 0) return 0;
    const unsigned char* starts = data_ + h_.followerStartsOffset + 4 * static_cast<size_t>(a);
    uint32_t lo = Get32(starts), hi = Get32(starts + 4);
    while (lo < hi) {  // the followers of `a` rise by id
        const uint32_t mid = lo + (hi - lo) / 2;
        const uint16_t id = Get16(data_ + h_.followersOffset + 2 * size_t{mid});
        if (id == b) return CountOf(data_[h_.followerCountsOffset + mid]);
        if (id < b)
            lo = mid + 1;
        else
            hi = mid;
    }
    return 0;
}

void ContextSection::ForEachPair(uint32_t id, const unsigned char* starts, const unsigned char* ids,
                                 const unsigned char* counts,
                                 FunctionRef<void(std::string_view, uint32_t)> f) const {
    const uint32_t from = Get32(starts + 4 * size_t{id}), to = Get32(starts + 4 * size_t{id} + 4);
    for (uint32_t k = from; k < to; ++k) f(Word(Get16(ids + 2 * size_t{k})), CountOf(counts[k]));
}

void ContextSection::ForEachFollower(std::string_view first,
                                     FunctionRef<void(std::string_view, uint32_t)> f) const {
    if (const int32_t id = Id(first); id >= 0)
        ForEachPair(static_cast<uint32_t>(id), data_ + h_.followerStartsOffset,
                    data_ + h_.followersOffset, data_ + h_.followerCountsOffset, f);
}

void ContextSection::ForEachPredecessor(std::string_view second,
                                        FunctionRef<void(std::string_view, uint32_t)> f) const {
    if (const int32_t id = Id(second); id >= 0)
        ForEachPair(static_cast<uint32_t>(id), data_ + h_.predecessorStartsOffset,
                    data_ + h_.predecessorsOffset, data_ + h_.predecessorCountsOffset, f);
}

}  // namespace vspell
