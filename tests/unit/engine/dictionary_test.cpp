// dictionary_test.cpp: the .VTD format: lookups under the case rule, tiers, the parts before
// apostrophes, and a table of bad files that must all fail to open, never crash.
#include <gtest/gtest.h>

#include <cstring>

#include "dictionary.h"
#include "engine_fixture.h"
#include "vtd_format.h"

namespace {

using engine_test::ScratchDir;

std::vector<vspell::BuildEntry> SmallList() {
    return {{"the", 0},   {"Paris", 3},  {"iPod", 5},    {"NASA", 4}, {"isn't", 1},
            {"polish", 2}, {"Polish", 4}, {"color", 2},  {"a", 0},    {"zebra", 7},
            {"bad word", 0}, {"", 0},     {"caf\xe9", 0}, {"dog", 1},  {"dog's", 1}};
}

class DictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = engine_test::WriteDictionary(dir, SmallList());
        ASSERT_TRUE(dict.Open(path.c_str()));
    }
    ScratchDir dir;
    std::string path;
    vspell::Dictionary dict;
};

TEST_F(DictionaryTest, FindsWordsUnderTheCaseRule) {
    struct Case {
        const char* word;
        bool found;
    } cases[] = {
        {"the", true},    {"The", true},    {"THE", true},    {"tHE", false},
        {"Paris", true},  {"PARIS", true},  {"paris", false}, {"iPod", true},
        {"IPOD", true},   {"Ipod", false},  {"NASA", true},   {"Nasa", false},
        {"polish", true}, {"Polish", true}, {"POLISH", true}, {"isn't", true},
        {"isn", true},    {"Isn", true},    {"zebras", false}, {"", false},
        {"bad", false},   {"caf", false},   {"colour", false},
        // Possessives: X's wherever X is accepted, the apostrophe and s in X's case.
        {"dog's", true},  {"Dog's", true},  {"DOG'S", true},  {"DOG's", false},
        {"Paris's", true}, {"PARIS'S", true}, {"paris's", false}, {"cat's", false},
        {"isn's", false}, {"'s", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(dict.Find(cases[i].word).found, cases[i].found) << i << ": " << cases[i].word;
}

TEST_F(DictionaryTest, IgnoringCaseAcceptsAnyCase) {
    EXPECT_TRUE(dict.Find("paris", true).found);
    EXPECT_TRUE(dict.Find("nasa", true).found);
    EXPECT_TRUE(dict.Find("tHE", true).found);
    EXPECT_FALSE(dict.Find("pariss", true).found);
}

TEST_F(DictionaryTest, KeepsTiersAndMarksApostropheParts) {
    EXPECT_EQ(dict.Find("zebra").tier, 7);
    EXPECT_EQ(dict.Find("the").tier, 0);
    EXPECT_TRUE(dict.Find("isn").found);
    EXPECT_FALSE(dict.Find("isn").suggestible);
    EXPECT_TRUE(dict.Find("isn't").suggestible);
    EXPECT_EQ(dict.SuggestTier("isn"), -1);
    EXPECT_EQ(dict.SuggestTier("polish"), 2);  // the lower of "polish" and "Polish"
    // 11 words and "isn"; "caf\xe9", "bad word" and "" left out, "dog's" left to the rule.
    EXPECT_EQ(dict.WordCount(), 12u);
}

TEST_F(DictionaryTest, TrieSpellsEverySuggestibleWord) {
    std::vector<std::string> words;
    std::string path;
    // Depth-first walk of the trie.
    std::function<void(uint32_t)> walk = [&](uint32_t node) {
        for (uint32_t child = node + 1; child < dict.SubtreeEnd(node); child = dict.SubtreeEnd(child)) {
            path.push_back(dict.Label(child));
            if (dict.Terminal(child))
                words.push_back(path);
            walk(child);
            path.pop_back();
        }
    };
    walk(0);
    std::vector<std::string> expected{"a",     "color",  "dog", "ipod", "isn't",
                                      "nasa",  "paris", "polish", "the", "zebra"};
    EXPECT_EQ(words, expected);
}

TEST(DictionaryFile, SuggestionOnlyWordsAreOfferedNeverAccepted) {
    ScratchDir dir;
    const std::vector<vspell::BuildEntry> words = {
        {"fulfill", 6},
        {"fulfil", 9, false, true},
        {"fulfill", 9, false, true},  // listed to be accepted as well: accepted
        {"Amongst", 9, false, true},
        {"can't", 0, false, true},  // no apostrophes among them
        {"dog", 2, false, true},
        {"dog's", 2},  // kept as it is; "dog" accepted as the part before its apostrophe
    };
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Open(engine_test::WriteDictionary(dir, words).c_str()));
    struct Case {
        const char* word;
        bool found;
        int suggestTier;  // SuggestTier of the word folded
    } cases[] = {
        {"fulfill", true, 6},
        {"fulfil", false, vspell::vtd::kSuggestOnlyRank},
        {"Fulfil", false, vspell::vtd::kSuggestOnlyRank},
        {"Amongst", false, vspell::vtd::kSuggestOnlyRank},
        {"can't", false, -1},
        {"can", false, -1},
        {"dog", true, -1},
        {"dog's", true, 2},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string folded = cases[i].word;
        for (char& c : folded) c = vspell::vtd::FoldChar(c);
        EXPECT_EQ(dict.Find(cases[i].word).found, cases[i].found) << i << ": " << cases[i].word;
        EXPECT_EQ(dict.Find(cases[i].word, true).found, cases[i].found) << i << ": ignoring case";
        EXPECT_EQ(dict.SuggestTier(folded), cases[i].suggestTier) << i << ": " << cases[i].word;
    }
}

TEST(DictionaryFile, OpeningAgainReplacesTheDictionary) {
    ScratchDir dir;
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Open(engine_test::WriteDictionary(dir, {{"one", 0}}, "A.VTD").c_str()));
    ASSERT_TRUE(dict.Open(engine_test::WriteDictionary(dir, {{"two", 0}}, "B.VTD").c_str()));
    EXPECT_FALSE(dict.Find("one").found);
    EXPECT_TRUE(dict.Find("two").found);
}

// Each bad file is made from a good one; none opens, and a dictionary open before stays open.
TEST(DictionaryFile, BadFilesDoNotOpen) {
    ScratchDir dir;
    std::vector<unsigned char> good = vspell::BuildVtd({{"alpha", 0}, {"beta", 1}, {"gamma", 2}});
    const std::string goodBytes(good.begin(), good.end());
    auto withField = [&](size_t offset, uint32_t value) {
        std::string b = goodBytes;
        std::memcpy(b.data() + offset, &value, 4);
        return b;
    };
    auto flipped = [&](size_t offset) {
        std::string b = goodBytes;
        b[offset] = static_cast<char>(b[offset] ^ 0x20);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool present = true;
    };
    std::vector<Case> cases = {
        {"missing file", "", false},
        {"empty file", ""},
        {"one byte", goodBytes.substr(0, 1)},
        {"header cut short", goodBytes.substr(0, vspell::vtd::kHeaderSize - 1)},
        {"header alone", goodBytes.substr(0, vspell::vtd::kHeaderSize)},
        {"last byte missing", goodBytes.substr(0, goodBytes.size() - 1)},
        {"half the file", goodBytes.substr(0, goodBytes.size() / 2)},
        {"a byte too many", goodBytes + "x"},
        {"text file", "alpha\nbeta\ngamma\n"},
        {"PNG file", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, '\0')},
        {"magic changed", flipped(1)},
        {"version 1", withField(offsetof(vspell::vtd::Header, version), 1)},
        {"a later version",
         withField(offsetof(vspell::vtd::Header, version), vspell::vtd::kVersion + 1)},
        {"header size", withField(offsetof(vspell::vtd::Header, headerSize), 32)},
        {"file size", withField(offsetof(vspell::vtd::Header, fileSize), 1u << 30)},
        {"checksum", withField(offsetof(vspell::vtd::Header, checksum), 0)},
        {"no slots", withField(offsetof(vspell::vtd::Header, slotCount), 0)},
        {"slots beyond the limit", withField(offsetof(vspell::vtd::Header, slotCount), 1u << 30)},
        {"as many words as slots", withField(offsetof(vspell::vtd::Header, wordCount), 1u << 20)},
        {"probes beyond the slots", withField(offsetof(vspell::vtd::Header, maxProbe), 1u << 20)},
        {"far skips past the end", withField(offsetof(vspell::vtd::Header, farSkips), 1u << 28)},
        {"slots past the end", withField(offsetof(vspell::vtd::Header, slotsOffset), 0xfffffff0u)},
        {"pool past the end", withField(offsetof(vspell::vtd::Header, poolSize), 0x7fffffffu)},
        {"trie nodes", withField(offsetof(vspell::vtd::Header, trieNodes), 0x40000000u)},
        {"no trie", withField(offsetof(vspell::vtd::Header, trieNodes), 0)},
        {"labels past the end", withField(offsetof(vspell::vtd::Header, labelsOffset), 0xffffff00u)},
        {"a slot byte", flipped(vspell::vtd::kHeaderSize + 3)},
        {"a word byte", flipped(goodBytes.size() / 2)},
        {"the last byte", flipped(goodBytes.size() - 1)},
    };
    vspell::Dictionary before;
    ASSERT_TRUE(before.Open(engine_test::WriteDictionary(dir, {{"kept", 0}}, "KEPT.VTD").c_str()));
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string path = dir.File("BAD" + std::to_string(i) + ".VTD");
        if (cases[i].present)
            engine_test::WriteBytes(path, cases[i].bytes);
        vspell::Dictionary dict;
        EXPECT_FALSE(dict.Open(path.c_str())) << i << ": " << cases[i].what;
        EXPECT_FALSE(dict.IsOpen()) << i;
        EXPECT_FALSE(dict.Find("alpha").found) << i;
        EXPECT_FALSE(before.Open(path.c_str())) << i << ": " << cases[i].what;
        EXPECT_TRUE(before.Find("kept").found) << i << ": the open dictionary was lost";
    }
    vspell::Dictionary dict;
    EXPECT_FALSE(dict.Open(nullptr));
    EXPECT_FALSE(dict.Open(dir.File("").c_str()));  // a directory
}

TEST(DictionaryFile, TheBuildsAmericanDictionaryOpens) {
    std::string path = engine_test::AmericanVtd();
    if (path.empty())
        GTEST_SKIP() << "no AMERICAN.VTD in this build (no SCOWL lists)";
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Open(path.c_str()));
    EXPECT_GT(dict.WordCount(), 50000u);
    for (const char* w : {"the", "The", "receive", "isn", "doesn", "Monday", "NASA", "color"})
        EXPECT_TRUE(dict.Find(w).found) << w;
    for (const char* w : {"teh", "recieve", "colour", "monday", "definately"})
        EXPECT_FALSE(dict.Find(w).found) << w;
}

}  // namespace
