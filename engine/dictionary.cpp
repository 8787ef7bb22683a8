// dictionary.cpp: reading and validating a .VTD file (or taking the bytes kept from the last
// one read), and lookups under the case rule.
#include "dictionary.h"

#include <bit>

#include "casing.h"
#include "kept_dictionary.h"
#include "vtd_rules.h"

namespace vspell {
namespace {

// More than any dictionary the engine makes; a larger file is not read.
constexpr size_t kMaxFileSize = size_t{256} << 20;

bool Within(uint64_t offset, uint64_t length, uint64_t size) {
    return offset <= size && length <= size - offset;
}

}  // namespace

bool Dictionary::Open(const char* path, FileStatus* why) {
    Dictionary next;
    FileStatus status = FileStatus::Ok;
    // The bytes another instance read from this very file, unchanged since: they were checked
    // whole when they were read and nobody writes them, so the checksum is not worked out again.
    std::shared_ptr<const VtdFile> file = KeptDictionary(path);
    if (!file || !next.Validate(file->data(), file->size(), file->FileSize(), false)) {
        auto read = std::make_shared<VtdFile>();
        status = read->Read(path, kMaxFileSize);
        if (status == FileStatus::TooLarge ||
            (status == FileStatus::Ok &&
             !next.Validate(read->data(), read->size(), read->FileSize(), true)))
            status = FileStatus::Damaged;
        file = std::move(read);
        if (status == FileStatus::Ok) KeepDictionary(file);
    }
    if (why) *why = status;
    if (status != FileStatus::Ok) return false;
    next.file_ = std::move(file);
    *this = std::move(next);
    return true;
}

bool Dictionary::Attach(const unsigned char* data, size_t size) {
    Dictionary next;
    if (!data || !next.Validate(data, size, size, true)) return false;
    next.file_ = VtdFile::Wrap(data, size);
    *this = std::move(next);
    return true;
}

// A version 4 file's flags are read in place as little-endian u16.
static_assert(std::endian::native == std::endian::little);

bool Dictionary::Validate(const unsigned char* data, size_t size, uint64_t fileSize,
                          bool checksum) {
    *this = Dictionary();
    if (size < vtd::kHeaderSize) return false;
    vtd::Header h;
    std::memcpy(&h, data, sizeof h);
    const bool v4 = h.version == vtd::kVersion4;
    const bool v5 = h.version == vtd::kVersion;
    // Version 4 and 5 files have the sections of version 3 too.
    const bool v3 = h.version == vtd::kVersion3 || v4 || v5;
    const uint32_t headerSize = v5   ? vtd::kHeaderSizeV5
                                : v4 ? vtd::kHeaderSizeV4
                                : v3 ? vtd::kHeaderSizeV3
                                     : vtd::kHeaderSize;
    if (std::memcmp(h.magic, vtd::kMagic, sizeof h.magic) != 0 ||
        (!v3 && h.version != vtd::kVersion2) || h.headerSize != headerSize ||
        h.fileSize != fileSize || size < h.headerSize || (!v5 && size != fileSize))
        return false;
    // What suggestions read: the suggestion part of a version 5 file, else anywhere in the file.
    if (v5 && !ValidateParts(data, size, fileSize)) return false;
    const uint64_t checked = v5 ? parts_.checkedSize : size;
    const uint64_t from = v5 ? parts_.suggestionOffset : 0;
    const uint64_t to = v5 ? from + parts_.suggestionSize : size;
    auto inSuggestions = [&](uint64_t offset, uint64_t length) {
        return offset >= from && Within(offset - from, length, to - from);
    };
    if (h.slotCount == 0 || h.slotCount > vtd::kMaxSlots || h.wordCount >= h.slotCount ||
        h.maxProbe >= h.slotCount || h.poolSize == 0 ||
        h.poolSize > (v4 ? vtd::kMaxPoolV4 : vtd::kMaxPool) || h.trieNodes == 0 || h.reserved != 0)
        return false;
    if (!Within(h.slotsOffset, h.slotCount * 4ull, checked) ||
        !Within(h.poolOffset, h.poolSize, checked) ||
        !inSuggestions(h.skipsOffset, h.trieNodes * 2ull) ||
        !inSuggestions(h.labelsOffset, h.trieNodes) ||
        !inSuggestions(h.farOffset, h.farSkips * 8ull))
        return false;
    if (v3 && !ValidateSounds(data, checked, h, from, to)) return false;
    if (v4 && !ValidateLanguage(data, size, h)) return false;
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    if (checksum && vtd::Checksum(data, checked) != h.checksum) return false;
#else
    (void)checksum;
#endif
    if (v4) {
        if (!vtd::ReadRules(data + language_.rulesOffset, language_.rulesSize, rules_))
            return false;
        rules_.language = language_.language;  // NUL-terminated: validated
        poolShift_ = 1;
        stemFlags_ = data + language_.stemFlagsOffset;
        flagSetPositions_ = data + language_.flagSetsOffset;
        flagSetData_ = reinterpret_cast<const affix::Flag*>(flagSetPositions_ +
                                                            language_.flagSetCount * size_t{4});
    }
    base_ = data;
    header_ = h;
    slots_ = data + h.slotsOffset;
    pool_ = data + h.poolOffset;
    if (v3) possessives_ = data + sound_.possessivesOffset;
    lazy_ = std::make_shared<Lazy>();
    return true;
}

bool Dictionary::ValidateParts(const unsigned char* data, size_t size, uint64_t fileSize) {
    vtd::PartsHeader ph;
    std::memcpy(&ph, data + vtd::kHeaderSizeV3, sizeof ph);
    const uint64_t suggestionsEnd = uint64_t{ph.suggestionOffset} + ph.suggestionSize;
    if (ph.checkedSize < vtd::kHeaderSizeV5 || ph.checkedSize > size ||
        ph.suggestionOffset != ph.checkedSize || ph.contextOffset != suggestionsEnd ||
        uint64_t{ph.contextOffset} + ph.contextSize != fileSize || ph.reserved != 0 ||
        (ph.contextSize == 0 && ph.contextChecksum != 0))
        return false;
    parts_ = ph;
    return true;
}

bool Dictionary::ValidateSounds(const unsigned char* data, size_t size, const vtd::Header& h,
                                uint64_t suggestionsFrom, uint64_t suggestionsTo) {
    vtd::SoundHeader sh;
    std::memcpy(&sh, data + vtd::kHeaderSize, sizeof sh);
    if (sh.soundTrieNodes == 0 || sh.soundSlotCount == 0 || sh.soundSlotCount > vtd::kMaxSlots ||
        sh.soundMaxProbe >= sh.soundSlotCount || sh.reserved != 0)
        return false;
    auto inSuggestions = [&](uint64_t offset, uint64_t length) {
        return offset >= suggestionsFrom &&
               Within(offset - suggestionsFrom, length, suggestionsTo - suggestionsFrom);
    };
    if (!inSuggestions(sh.soundSkipsOffset, sh.soundTrieNodes * 2ull) ||
        !inSuggestions(sh.soundLabelsOffset, sh.soundTrieNodes) ||
        !inSuggestions(sh.soundFarOffset, sh.soundFarSkips * 8ull) ||
        !inSuggestions(sh.soundSlotsOffset, sh.soundSlotCount * 4ull) ||
        !Within(sh.possessivesOffset, (h.slotCount + 7ull) / 8, size))
        return false;
    sound_ = sh;
    return true;
}

const Dictionary::SuggestionViews& Dictionary::Suggestions() const {
    static const SuggestionViews none;
    if (!lazy_) return none;
    if (!lazy_->suggestionsRead.load(std::memory_order_acquire))
        std::call_once(lazy_->suggestions, [this] {
            ReadSuggestions();
            lazy_->suggestionsRead.store(true, std::memory_order_release);
        });
    return lazy_->views;
}

void Dictionary::ReadSuggestions() const {
    // In a version 5 file the part begins at suggestionOffset; else the offsets are the file's.
    const unsigned char* part = base_;
    uint32_t from = 0;
    if (header_.version == vtd::kVersion) {
        part = file_ ? file_->Part(VtdFile::PartId::Suggestions, parts_.suggestionOffset,
                                   parts_.suggestionSize, parts_.suggestionChecksum)
                     : nullptr;
        if (!part) return;  // the file changed since it opened: no suggestions from it
        from = parts_.suggestionOffset;
    }
    const auto at = [&](uint32_t offset) { return part + (offset - from); };
    SuggestionViews& v = lazy_->views;
    const vtd::Header& h = header_;
    v.words =
        TrieView(at(h.skipsOffset), at(h.labelsOffset), at(h.farOffset), h.trieNodes, h.farSkips);
    if (possessives_) {  // version 3 and later
        v.sounds = TrieView(at(sound_.soundSkipsOffset), at(sound_.soundLabelsOffset),
                            at(sound_.soundFarOffset), sound_.soundTrieNodes, sound_.soundFarSkips);
        v.soundSlots = at(sound_.soundSlotsOffset);
    }
}

const ContextCounts* Dictionary::Context() const {
    if (!lazy_ || parts_.contextSize == 0 || !file_) return nullptr;
    std::call_once(lazy_->context, [this] {
        const unsigned char* part = file_->Part(VtdFile::PartId::Context, parts_.contextOffset,
                                                parts_.contextSize, parts_.contextChecksum);
        if (part) lazy_->counts = ContextSection::Read(part, parts_.contextSize);
    });
    return lazy_->counts ? &*lazy_->counts : nullptr;
}

bool Dictionary::ValidateLanguage(const unsigned char* data, size_t size, const vtd::Header& h) {
    vtd::LanguageHeader lh;
    std::memcpy(&lh, data + vtd::kHeaderSizeV3, sizeof lh);
    // The code: printable ASCII up to its first NUL, then NULs only.
    const void* nul = std::memchr(lh.language, 0, sizeof lh.language);
    const size_t length = nul ? static_cast<const char*>(nul) - lh.language : sizeof lh.language;
    if (length == 0 || length == sizeof lh.language || lh.reserved[0] != 0 || lh.reserved[1] != 0)
        return false;
    for (size_t i = 0; i < sizeof lh.language; ++i)
        if (i < length ? (lh.language[i] <= ' ' || lh.language[i] >= '\x7f') : lh.language[i] != 0)
            return false;
    // The flags are read in place: their table must lie on an even address.
    if (lh.flagSetCount == 0 || lh.flagSetCount > vtd::kMaxFlagSets || lh.flagSetsOffset % 4 != 0 ||
        reinterpret_cast<uintptr_t>(data) % 4 != 0 ||
        !Within(lh.flagSetsOffset, lh.flagSetsSize, size) ||
        lh.flagSetsSize < lh.flagSetCount * 4ull ||
        !Within(lh.stemFlagsOffset, h.slotCount * 4ull, size) ||
        lh.rulesSize > vtd::kMaxRulesSize || !Within(lh.rulesOffset, lh.rulesSize, size))
        return false;
    const unsigned char* positions = data + lh.flagSetsOffset;
    const affix::Flag* flags =
        reinterpret_cast<const affix::Flag*>(positions + lh.flagSetCount * 4ull);
    const uint64_t flagCount = (lh.flagSetsSize - lh.flagSetCount * 4ull) / 2;
    for (uint32_t i = 0; i < lh.flagSetCount; ++i) {
        const uint64_t at = Load32(positions + i * 4ull);
        if (at >= flagCount || flags[at] > flagCount - at - 1 || (i == 0 && flags[at] != 0))
            return false;
        for (uint64_t k = at + 1; k <= at + flags[at]; ++k)  // sorted, without repeats or 0
            if (flags[k] == affix::kNoFlag || (k > at + 1 && flags[k - 1] >= flags[k]))
                return false;
    }
    // Every stem's flag set is one of the table's.
    uint32_t largest = 0;
    const unsigned char* stemFlags = data + lh.stemFlagsOffset;
    for (uint32_t slot = 0; slot < h.slotCount; ++slot)
        largest = std::max(largest, Load32(stemFlags + slot * 4ull));
    if (largest >= lh.flagSetCount) return false;
    language_ = lh;
    return true;
}

std::string_view Dictionary::EntryAt(uint32_t slot, uint8_t& tier) const {
    if (slot >= header_.slotCount) return {};
    const uint32_t v = Load32(slots_ + static_cast<size_t>(slot) * 4);
    const uint32_t offset = vtd::SlotOffset(v) << poolShift_, length = vtd::SlotLength(v);
    if (v == 0 || offset + length > header_.poolSize) return {};
    tier = vtd::SlotTier(v);
    return {reinterpret_cast<const char*>(pool_ + offset), length};
}

bool Dictionary::TakesPossessive(std::string_view word) const {
    bool takes = false;
    ForEachFolded(word, vtd::FoldLetter, [&](std::string_view entry, uint8_t tier, uint32_t slot) {
        takes = CaseAccepts(entry, word) && tier != vtd::kNoSuggestTier &&
                tier != vtd::kSuggestOnlyTier && tier != vtd::kStemOnlyTier && PossessiveBit(slot);
        return takes;
    });
    return takes;
}

uint32_t TrieView::FarSkip(uint32_t node) const {
    // Binary search of the far-skip table, ordered by node; a node not in it has no subtree.
    uint32_t lo = 0, hi = farSkips_;
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        const uint32_t at = Load32(far_ + static_cast<size_t>(mid) * 8);
        if (at == node) return Load32(far_ + static_cast<size_t>(mid) * 8 + 4);
        if (at < node)
            lo = mid + 1;
        else
            hi = mid;
    }
    return node + 1;
}

Dictionary::Match Dictionary::Find(std::string_view word, bool ignoreCase) const {
    return FindWord(word, ignoreCase, false);
}

Dictionary::Match Dictionary::FindWord(std::string_view word, bool ignoreCase,
                                       bool possessive) const {
    Match m;
    ForEachFolded(word, vtd::FoldLetter, [&](std::string_view entry, uint8_t tier, uint32_t slot) {
        if (tier == vtd::kSuggestOnlyTier || tier == vtd::kStemOnlyTier ||
            (!ignoreCase && !CaseAccepts(entry, word)))
            return false;
        const bool suggestible = tier != vtd::kNoSuggestTier;
        if (!m.found || (suggestible && (!m.suggestible || tier < m.tier))) m.tier = tier;
        m.found = true;
        m.suggestible |= suggestible;
        m.possessive |= possessive && suggestible && PossessiveBit(slot);
        return false;
    });
    // A language's dictionary holds the accents its words need: "ecole" is no "\xE9cole".
    if (!m.found && !stemFlags_) m = FindUnaccented(word, ignoreCase, possessive);
    const size_t n = word.size();
    if (!m.found && n > 2 && word[n - 2] == '\'' && (word[n - 1] == 's' || word[n - 1] == 'S')) {
        // The apostrophe and the s follow the word's case: "DOG'S", not "DOG's" ("A's" aside).
        const std::string_view base = word.substr(0, n - 2);
        const bool capitals = ShapeOf(base) == Shape::AllCaps;
        if (ignoreCase || capitals == (word[n - 1] == 'S') || base.size() == 1) {
            Match b = FindWord(base, ignoreCase, true);
            if (b.found && b.suggestible && b.possessive) return b;
        }
    }
    return m;
}

Dictionary::Match Dictionary::FindUnaccented(std::string_view word, bool ignoreCase,
                                             bool possessive) const {
    Match m;
    for (char c : word)
        if (static_cast<unsigned char>(c) >= 0x80)
            return m;  // only a word without accents stands for one with them
    // An entry without its accents; entries are as long as the word, at most kMaxWordLength.
    char plain[vtd::kMaxWordLength];
    ForEachFolded(word, vtd::FoldBase, [&](std::string_view entry, uint8_t tier, uint32_t slot) {
        if (tier == vtd::kSuggestOnlyTier || tier == vtd::kNoSuggestTier) return false;
        bool accented = false;
        for (size_t i = 0; i < entry.size(); ++i) {
            accented |= static_cast<unsigned char>(entry[i]) >= 0x80;
            plain[i] = vtd::BaseLetter(entry[i]);
        }
        if (!accented || (!ignoreCase && !CaseAccepts(std::string_view(plain, entry.size()), word)))
            return false;
        m = {true, tier, true, possessive && PossessiveBit(slot)};
        return true;
    });
    return m;
}

int Dictionary::SuggestTier(std::string_view folded) const {
    int best = -1;
    ForEachSuggestible(folded, [&](std::string_view, uint8_t tier) {
        if (best < 0 || tier < best) best = tier;
    });
    return best;
}

}  // namespace vspell
