// context_section_test.cpp: the counts of words and word pairs in a .VTD file: read back as the
// builder wrote them from a counts text (both directions, letter case, the dictionary's words
// only), none in a file without them, a damaged section refused without harm to the rest, and
// the parts of a file that are read when first needed: the verdicts and suggestions the same as
// a file read whole (an older version), a part damaged or rewritten after the file opened
// refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "context_section.h"
#include "dictionary.h"
#include "engine_fixture.h"
#include "suggester.h"
#include "vtd_format.h"

namespace {

using engine_test::ScratchDir;
using vspell::vtd::Header;
using vspell::vtd::PartsHeader;

const std::vector<vspell::BuildEntry> kWords = {
    {"the", 0},     {"a", 0},      {"will", 0},    {"receive", 2}, {"parcel", 4},
    {"new", 0},     {"year", 0},   {"Paris", 3},   {"in", 0},      {"I", 0},
    {"caf\xe9", 5}, {"recipe", 4}, {"relieve", 4}, {"deceive", 5}, {"whole", 1},
};

// Counts as tools/corpus/counts.py writes them: lowered, a word that is no dictionary word
// ("xyzzy") among them.
const char kCounts[] =
    "1000\t\n"
    "60\tthe\n"
    "20\ta\n"
    "9\twill\n"
    "4\treceive\n"
    "3\tparcel\n"
    "7\tnew\n"
    "5\tyear\n"
    "6\tparis\n"
    "8\tin\n"
    "12\ti\n"
    "2\tcaf\xe9\n"
    "5\txyzzy\n"
    "4\ti will\n"
    "3\twill receive\n"
    "2\treceive the\n"
    "2\tthe parcel\n"
    "3\tthe new\n"
    "2\tnew year\n"
    "4\tin paris\n"
    "2\tthe xyzzy\n"
    "2\txyzzy the\n";

std::vector<unsigned char> WithCounts(const char* text = kCounts) {
    const std::optional<vspell::ContextInput> input = vspell::ParseCounts(text);
    EXPECT_TRUE(input);
    return input ? vspell::BuildVtd(kWords, &*input) : std::vector<unsigned char>{};
}

PartsHeader PartsOf(const std::vector<unsigned char>& bytes) {
    PartsHeader ph;
    std::memcpy(&ph, bytes.data() + vspell::vtd::kHeaderSizeV3, sizeof ph);
    return ph;
}

std::map<std::string, uint32_t> Followers(const vspell::ContextCounts& c, const char* word) {
    std::map<std::string, uint32_t> out;
    c.ForEachFollower(word, [&](std::string_view w, uint32_t n) { out[std::string(w)] = n; });
    return out;
}

std::map<std::string, uint32_t> Predecessors(const vspell::ContextCounts& c, const char* word) {
    std::map<std::string, uint32_t> out;
    c.ForEachPredecessor(word, [&](std::string_view w, uint32_t n) { out[std::string(w)] = n; });
    return out;
}

TEST(ContextSection, ReadsBackWhatTheBuilderWrote) {
    const std::vector<unsigned char> bytes = WithCounts();
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Attach(bytes.data(), bytes.size()));
    const vspell::ContextCounts* c = dict.Context();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->TotalWords(), 1000u);
    EXPECT_EQ(c->WordCount("the"), 60u);
    EXPECT_EQ(c->WordCount("The"), 60u);  // without regard to case
    EXPECT_EQ(c->WordCount("PARIS"), 6u);
    EXPECT_EQ(c->WordCount("Paris"), 6u);
    EXPECT_EQ(c->WordCount("caf\xe9"), 2u);
    EXPECT_EQ(c->WordCount("CAF\xc9"), 2u);
    EXPECT_EQ(c->WordCount("cafe"), 0u);    // accents count
    EXPECT_EQ(c->WordCount("xyzzy"), 0u);   // no dictionary word
    EXPECT_EQ(c->WordCount("recipe"), 0u);  // not counted
    EXPECT_EQ(c->WordCount(""), 0u);
    EXPECT_EQ(c->PairCount("will", "receive"), 3u);
    EXPECT_EQ(c->PairCount("I", "Will"), 4u);
    EXPECT_EQ(c->PairCount("receive", "will"), 0u);  // in order
    EXPECT_EQ(c->PairCount("the", "xyzzy"), 0u);
    EXPECT_EQ(c->PairCount("the", "zzz"), 0u);
    const std::map<std::string, uint32_t> afterThe = {{"new", 3}, {"parcel", 2}};
    EXPECT_EQ(Followers(*c, "the"), afterThe);
    EXPECT_EQ(Followers(*c, "THE"), afterThe);
    const std::map<std::string, uint32_t> beforeThe = {{"receive", 2}};
    EXPECT_EQ(Predecessors(*c, "the"), beforeThe);
    EXPECT_EQ(Predecessors(*c, "paris"), (std::map<std::string, uint32_t>{{"in", 4}}));
    EXPECT_TRUE(Followers(*c, "year").empty());
    EXPECT_TRUE(Followers(*c, "xyzzy").empty());
    EXPECT_TRUE(Predecessors(*c, "i").empty());
    // Asked again, the same counts.
    EXPECT_EQ(dict.Context(), c);
}

// Counts are kept in a byte: within 3 % of what was counted, 0 only for none.
TEST(ContextSection, QuantisedCountsStayNearTheirCounts) {
    EXPECT_EQ(vspell::QuantiseCount(0), 0);
    EXPECT_EQ(vspell::CountOf(0), 0u);
    for (uint64_t n : {1ull, 2ull, 3ull, 7ull, 10ull, 99ull, 1000ull, 65535ull, 1234567ull}) {
        const uint32_t back = vspell::CountOf(vspell::QuantiseCount(n));
        EXPECT_NEAR(static_cast<double>(back), static_cast<double>(n), 0.03 * n + 0.5) << n;
    }
    EXPECT_EQ(vspell::QuantiseCount(uint64_t{1} << 40), 255);
}

TEST(ContextSection, CountsTextOfAnotherShapeIsRefused) {
    for (const char* text : {"", "the\t5\n", "5\tthe\n", "1000\t\n5\n", "1000\t\nx\tthe\n",
                             "1000\t\n5\ta b c\n", "1000\t\n5\t\n", "1000\t\n5\t the\n"})
        EXPECT_FALSE(vspell::ParseCounts(text)) << text;
    EXPECT_TRUE(vspell::ParseCounts("1000\t\r\n5\tthe\r\n"));
    // No counted word is a dictionary word: no section.
    const std::vector<unsigned char> bytes = WithCounts("10\t\n5\txyzzy\n");
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Attach(bytes.data(), bytes.size()));
    EXPECT_EQ(dict.Context(), nullptr);
}

TEST(ContextSection, AFileWithoutCountsHasNone) {
    ScratchDir dir;
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Open(engine_test::WriteDictionary(dir, kWords).c_str()));
    EXPECT_EQ(dict.Context(), nullptr);
    EXPECT_EQ(vspell::Dictionary().Context(), nullptr);  // none open
}

// The section of kCounts alone, and the offset of a field of its header.
std::vector<unsigned char> Section() {
    const std::vector<unsigned char> bytes = WithCounts();
    const PartsHeader ph = PartsOf(bytes);
    return {bytes.begin() + ph.contextOffset, bytes.end()};
}

void Set32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}
uint32_t Get32(const std::vector<unsigned char>& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Every damage that a checksum would not tell (a section written wrong) is refused, and no cut
// of the section reads past its end.
TEST(ContextSection, DamagedSectionsAreRefused) {
    const std::vector<unsigned char> good = Section();
    ASSERT_TRUE(vspell::ContextSection::Read(good.data(), good.size()));
    vspell::ContextHeader h;
    std::memcpy(&h, good.data(), sizeof h);
    using H = vspell::ContextHeader;
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const Case cases[] = {
        {"no words", offsetof(H, wordCount), 0},
        {"too many words", offsetof(H, wordCount), vspell::kMaxContextWords + 1},
        {"more words than slots", offsetof(H, wordCount), h.slotCount},
        {"probes past the slots", offsetof(H, maxProbe), h.slotCount},
        {"pool past the end", offsetof(H, poolSize), 0x7ffffff0u},
        {"more pairs", offsetof(H, pairCount), h.pairCount + 1},
        {"word starts past the end", offsetof(H, wordStartsOffset), 0xfffffff0u},
        {"slots past the end", offsetof(H, slotsOffset), static_cast<uint32_t>(good.size())},
        {"followers past the end", offsetof(H, followersOffset), 0xffffff00u},
        {"predecessor counts past the end", offsetof(H, predecessorCountsOffset),
         static_cast<uint32_t>(good.size()) - 1},
        {"reserved", offsetof(H, reserved), 1},
        {"a word's start going back", h.wordStartsOffset + 8, 0},
        {"the last word past the pool", h.wordStartsOffset + 4 * h.wordCount, h.poolSize + 1},
        {"a follower start going back", h.followerStartsOffset + 4 * h.wordCount, 0},
        {"a predecessor start past the pairs", h.predecessorStartsOffset + 4, h.pairCount + 1},
        {"a follower id past the words", h.followersOffset, 0xffff},
        {"a slot naming no word", h.slotsOffset, 0xffff},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bad = good;
        Set32(bad, c.at, c.value);
        EXPECT_FALSE(vspell::ContextSection::Read(bad.data(), bad.size())) << c.what;
    }
    // The followers of a word out of order: swapped where a word has two.
    for (uint32_t i = 0; i < h.wordCount; ++i) {
        const uint32_t from = Get32(good, h.followerStartsOffset + 4 * i);
        if (Get32(good, h.followerStartsOffset + 4 * i + 4) - from < 2) continue;
        std::vector<unsigned char> bad = good;
        std::swap_ranges(bad.begin() + h.followersOffset + 2 * from,
                         bad.begin() + h.followersOffset + 2 * from + 2,
                         bad.begin() + h.followersOffset + 2 * from + 2);
        EXPECT_FALSE(vspell::ContextSection::Read(bad.data(), bad.size())) << "unsorted";
        break;
    }
    for (size_t size = 0; size < good.size(); ++size) {
        std::vector<unsigned char> cut(good.begin(), good.begin() + size);  // its own block
        const auto section = vspell::ContextSection::Read(cut.data(), cut.size());
        if (!section) continue;
        // The padding at the end may go; what is read must still be within what is left.
        EXPECT_GE(size, good.size() - 3) << size;
        EXPECT_EQ(section->WordCount("the"), 60u);
    }
    EXPECT_FALSE(vspell::ContextSection::Read(nullptr, 0));
}

// A file's context part damaged: the file opens and checks as before, with no counts.
TEST(ContextSection, ADamagedPartLeavesTheRestOfTheFile) {
    const std::vector<unsigned char> good = WithCounts();
    const PartsHeader ph = PartsOf(good);
    ASSERT_GT(ph.contextSize, 0u);
    for (size_t at : {size_t{ph.contextOffset}, size_t{ph.contextOffset} + ph.contextSize / 2,
                      good.size() - 1}) {
        std::vector<unsigned char> bad = good;
        bad[at] ^= 0x10;
        vspell::Dictionary dict;
        ASSERT_TRUE(dict.Attach(bad.data(), bad.size())) << at;
        EXPECT_TRUE(dict.Find("receive").found);
        EXPECT_EQ(dict.Context(), nullptr) << at;
    }
    // The suggestion part damaged: checks as before, no suggestions.
    std::vector<unsigned char> bad = good;
    bad[ph.suggestionOffset + 1] ^= 0x10;
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Attach(bad.data(), bad.size()));
    EXPECT_TRUE(dict.Find("parcel").found);
    EXPECT_FALSE(dict.Find("parcle").found);
    EXPECT_TRUE(vspell::Suggest(dict, nullptr, "parcle", {}).empty());
    EXPECT_EQ(dict.Words().Nodes(), 0u);
    // The checked part damaged: the file does not open.
    bad = good;
    bad[ph.checkedSize - 1] ^= 0x10;
    EXPECT_FALSE(dict.Attach(bad.data(), bad.size()));
    // Parts that do not follow one another to the end of the file.
    using P = PartsHeader;
    for (size_t field :
         {offsetof(P, checkedSize), offsetof(P, suggestionOffset), offsetof(P, suggestionSize),
          offsetof(P, contextOffset), offsetof(P, contextSize)}) {
        bad = good;
        const size_t at = vspell::vtd::kHeaderSizeV3 + field;
        Set32(bad, at, Get32(bad, at) + 4);
        Header h;
        std::memcpy(&h, bad.data(), sizeof h);
        h.checksum = vspell::vtd::Checksum(bad.data(), PartsOf(bad).checkedSize);
        std::memcpy(bad.data(), &h, sizeof h);
        EXPECT_FALSE(dict.Attach(bad.data(), bad.size())) << field;
    }
}

// The same dictionary as a version 3 file, read whole: the PartsHeader taken out and every
// offset moved back over it.
std::vector<unsigned char> AsVersion3(const std::vector<unsigned char>& v5) {
    const PartsHeader ph = PartsOf(v5);
    std::vector<unsigned char> v3(v5.begin(), v5.begin() + vspell::vtd::kHeaderSizeV3);
    v3.insert(v3.end(), v5.begin() + vspell::vtd::kHeaderSizeV5, v5.begin() + ph.contextOffset);
    const uint32_t shift = vspell::vtd::kHeaderSizeV5 - vspell::vtd::kHeaderSizeV3;
    Header h;
    std::memcpy(&h, v3.data(), sizeof h);
    for (uint32_t* o :
         {&h.slotsOffset, &h.poolOffset, &h.skipsOffset, &h.labelsOffset, &h.farOffset})
        *o -= shift;
    vspell::vtd::SoundHeader sh;
    std::memcpy(&sh, v3.data() + vspell::vtd::kHeaderSize, sizeof sh);
    for (uint32_t* o : {&sh.soundSkipsOffset, &sh.soundLabelsOffset, &sh.soundFarOffset,
                        &sh.soundSlotsOffset, &sh.possessivesOffset})
        *o -= shift;
    h.version = vspell::vtd::kVersion3;
    h.headerSize = vspell::vtd::kHeaderSizeV3;
    h.fileSize = static_cast<uint32_t>(v3.size());
    h.checksum = 0;
    std::memcpy(v3.data() + vspell::vtd::kHeaderSize, &sh, sizeof sh);
    std::memcpy(v3.data(), &h, sizeof h);
    h.checksum = vspell::vtd::Checksum(v3.data(), v3.size());
    std::memcpy(v3.data(), &h, sizeof h);
    return v3;
}

TEST(ContextSection, PartsReadWhenNeededGiveWhatAFileReadWholeGives) {
    ScratchDir dir;
    const std::vector<unsigned char> v5 = WithCounts();
    const std::vector<unsigned char> v3 = AsVersion3(v5);
    const std::string path5 = dir.File("V5.VTD"), path3 = dir.File("V3.VTD");
    engine_test::WriteBytes(path5, std::string(v5.begin(), v5.end()));
    engine_test::WriteBytes(path3, std::string(v3.begin(), v3.end()));
    vspell::Dictionary parts, whole;
    ASSERT_TRUE(parts.Open(path5.c_str()));
    ASSERT_TRUE(whole.Open(path3.c_str()));
    EXPECT_EQ(whole.Context(), nullptr);
    for (const char* w : {"the", "The", "THE", "Paris", "paris", "caf\xe9", "cafe", "Cafe",
                          "receive", "recieve", "parcel's", "xyzzy", "i", "I", ""}) {
        const vspell::Dictionary::Match a = parts.Find(w), b = whole.Find(w);
        EXPECT_EQ(a.found, b.found) << w;
        EXPECT_EQ(a.tier, b.tier) << w;
        EXPECT_EQ(a.possessive, b.possessive) << w;
    }
    for (const char* w : {"recieve", "parcle", "yaer", "teh", "paris", "cafe", "releive"}) {
        const auto a = vspell::Suggest(parts, nullptr, w, {});
        const auto b = vspell::Suggest(whole, nullptr, w, {});
        ASSERT_EQ(a.size(), b.size()) << w;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].text, b[i].text) << w;
            EXPECT_EQ(a[i].score, b[i].score) << w;
        }
    }
    ASSERT_NE(parts.Context(), nullptr);
    EXPECT_EQ(parts.Context()->PairCount("new", "year"), 2u);
}

// A file rewritten in place after it opened: the parts read then are refused by their
// checksums, never taken for the file that opened. A file replaced by another (renamed over
// it) is read on as it was opened natively; on win32, where the file is not held open, its
// parts are refused.
TEST(ContextSection, PartsOfAFileChangedSinceItOpened) {
    ScratchDir dir;
    const std::vector<unsigned char> v5 = WithCounts();
    const std::string path = dir.File("PARTS.VTD");
    const std::string bytes(v5.begin(), v5.end());
    engine_test::WriteBytes(path, bytes);
    {
        vspell::Dictionary dict;
        ASSERT_TRUE(dict.Open(path.c_str()));
        std::string rewritten = bytes;
        for (size_t i = PartsOf(v5).checkedSize; i < rewritten.size(); ++i) rewritten[i] ^= 0x55;
        {
            std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
            out.seekp(0);
            out.write(rewritten.data(), static_cast<std::streamsize>(rewritten.size()));
        }
        EXPECT_TRUE(dict.Find("parcel").found);
        EXPECT_EQ(dict.Context(), nullptr);
        EXPECT_TRUE(vspell::Suggest(dict, nullptr, "parcle", {}).empty());
    }
    engine_test::WriteBytes(path, bytes);
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Open(path.c_str()));
    // Another dictionary, renamed over the file.
    const std::vector<unsigned char> other = vspell::BuildVtd({{"other", 0}});
    const std::string next = dir.File("NEXT.VTD");
    engine_test::WriteBytes(next, std::string(other.begin(), other.end()));
    std::error_code ec;
    std::filesystem::rename(next, path, ec);
    ASSERT_FALSE(ec) << ec.message();  // holding the dictionary keeps nobody from replacing it
#ifdef _WIN32
    EXPECT_EQ(dict.Context(), nullptr);
    EXPECT_TRUE(vspell::Suggest(dict, nullptr, "parcle", {}).empty());
    EXPECT_TRUE(dict.Find("parcel").found);
    return;
#endif
    ASSERT_NE(dict.Context(), nullptr);
    EXPECT_EQ(dict.Context()->WordCount("parcel"), 3u);
    const auto s = vspell::Suggest(dict, nullptr, "parcle", {});
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0].text, "parcel");
}

// Instances that share one file's bytes read each part once, and see the same counts.
TEST(ContextSection, InstancesOfOneFileShareItsParts) {
    ScratchDir dir;
    const std::vector<unsigned char> v5 = WithCounts();
    const std::string path = dir.File("SHARED.VTD");
    engine_test::WriteBytes(path, std::string(v5.begin(), v5.end()));
    vspell::Dictionary first, second;
    ASSERT_TRUE(first.Open(path.c_str()));
    ASSERT_TRUE(second.Open(path.c_str()));
    ASSERT_EQ(first.Bytes(), second.Bytes());
    ASSERT_NE(first.Context(), nullptr);
    ASSERT_NE(second.Context(), nullptr);
    EXPECT_EQ(first.Context()->WordCount("the"), second.Context()->WordCount("the"));
    EXPECT_EQ(first.Words().Nodes(), second.Words().Nodes());
}

// The build's English dictionaries carry counts when it was configured with them.
TEST(ContextSection, TheBuildsAmericanDictionaryHasItsCounts) {
    const std::string path = engine_test::AmericanVtd();
    if (path.empty()) GTEST_SKIP() << "no AMERICAN.VTD in this build (no SCOWL lists)";
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Open(path.c_str()));
#if TOLVEN_CONTEXT_COUNTS
    const vspell::ContextCounts* c = dict.Context();
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->TotalWords(), 1000000u);
    EXPECT_GT(c->PairCount("of", "the"), c->PairCount("the", "of"));
    EXPECT_GT(c->PairCount("will", "receive"), 0u);
#else
    EXPECT_EQ(dict.Context(), nullptr);
#endif
}

}  // namespace
