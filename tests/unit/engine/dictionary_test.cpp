// dictionary_test.cpp: the .VTD format: lookups under the case rule, tiers, the parts before
// apostrophes, and a table of bad files that must all fail to open, never crash.
#include <gtest/gtest.h>

#include <cstring>

#include "dictionary.h"
#include "engine_fixture.h"
#include "suggester.h"
#include "vtd_format.h"

namespace {

using engine_test::ScratchDir;

std::vector<vspell::BuildEntry> SmallList() {
    return {{"the", 0},     {"Paris", 3},  {"iPod", 5},     {"NASA", 4},
            {"isn't", 1},   {"polish", 2}, {"Polish", 4},   {"color", 2},
            {"a", 0},       {"zebra", 7},  {"bad word", 0}, {"", 0},
            {"caf\xe9", 0}, {"dog", 1},    {"dog's", 1},    {"Paris's", 3}};
}

// Each test gets its own directory, file and open dictionary. Members are destroyed in reverse
// order, so the dictionary goes before the directory that holds its file is removed.
class DictionaryTest : public ::testing::Test {
  protected:
    // The opening is checked here, not in a constructor, because ASSERT_TRUE returns from a void
    // function; a failure here also keeps the test body from running.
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
        {"the", true},
        {"The", true},
        {"THE", true},
        {"tHE", false},
        {"Paris", true},
        {"PARIS", true},
        {"paris", false},
        {"iPod", true},
        {"IPOD", true},
        {"Ipod", false},
        {"NASA", true},
        {"Nasa", false},
        {"polish", true},
        {"Polish", true},
        {"POLISH", true},
        {"isn't", true},
        {"isn", true},
        {"Isn", true},
        {"zebras", false},
        {"", false},
        {"bad", false},
        {"colour", false},
        // Possessives: X's where the list gives X's (nouns and names), the apostrophe and s in
        // X's case.
        {"dog's", true},
        {"Dog's", true},
        {"DOG'S", true},
        {"DOG's", false},
        {"Paris's", true},
        {"PARIS'S", true},
        {"paris's", false},
        {"cat's", false},
        {"the's", false},
        {"color's", false},
        {"isn's", false},
        {"'s", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(dict.Find(cases[i].word).found, cases[i].found) << i << ": " << cases[i].word;
}

// Accented words are stored in Windows-1252 and arrive whole, so no beginning of one is a word
// ("caf", "na" are misspellings, as Aspell and Hunspell flag them); the spelling without accents
// is accepted, as other spell checkers accept it.
TEST(AccentedWords, AcceptThemselvesAndTheirPlainSpellingsOnly) {
    ScratchDir dir;
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Open(engine_test::WriteDictionary(dir, {{"caf\xe9", 5},
                                                             {"na\xefve", 5},
                                                             {"fianc\xe9"
                                                              "e",
                                                              6},
                                                             {"Z\xfcrich", 6},
                                                             {"car", 0},
                                                             {"\xe9lan", 6}})
                              .c_str()));
    struct Case {
        const char* word;
        bool found;
    } cases[] = {
        // No beginning of an accented word, nor a neighbour of one, is a word.
        {"caf", false},
        {"na", false},
        {"fianc", false},
        {"Caf", false},
        {"CAF", false},
        {"Z", false},
        {"ca", false},
        {"fian", false},
        {"fiance", false},
        {"cafx", false},
        {"nai", false},
        {"cafes", false},
        {"zurich", false},
        // Whole words in Windows-1252, by the case rule.
        {"caf\xe9", true},
        {"Caf\xe9", true},
        {"CAF\xc9", true},
        {"na\xefve", true},
        {"fianc\xe9"
         "e",
         true},
        {"Z\xfcrich", true},
        {"\xe9lan", true},
        {"\xc9lan", true},
        {"caf\xe8", false},
        {"caf\xc9", false},
        {"z\xfcrich", false},
        {"fianc\xe9", false},
        // The spellings without accents.
        {"cafe", true},
        {"Cafe", true},
        {"CAFE", true},
        {"naive", true},
        {"fiancee", true},
        {"Zurich", true},
        {"elan", true},
        {"cafee", false},
    };
    for (const Case& c : cases) EXPECT_EQ(dict.Find(c.word).found, c.found) << c.word;
}

// "care" and "safe" are each one letter away from "cafe" and have lower tiers (0 and 1) than the
// accented word's 5, so the accented word must come first for its closeness to what was typed and
// not for its tier. The typed case carries over to the accented letter as well: "CAFE" gives
// "CAF\xc9".
TEST(AccentedWords, AreSuggestedWholeForTheirPlainAndMistypedSpellings) {
    ScratchDir dir;
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Open(engine_test::WriteDictionary(
                              dir, {{"caf\xe9", 5}, {"care", 0}, {"safe", 1}, {"na\xefve", 5}})
                              .c_str()));
    struct Case {
        const char* typed;
        const char* first;
    } cases[] = {
        {"cafe", "caf\xe9"},    {"Cafe", "Caf\xe9"},   {"CAFE", "CAF\xc9"},  {"cafee", "caf\xe9"},
        {"caf\xe8", "caf\xe9"}, {"naive", "na\xefve"}, {"naiv", "na\xefve"},
    };
    for (const Case& c : cases) {
        auto list = vspell::Suggest(dict, nullptr, c.typed, {});
        // This must be fatal: the next line reads list[0], which is undefined on an empty vector.
        ASSERT_FALSE(list.empty()) << c.typed;
        EXPECT_EQ(list[0].text, c.first) << c.typed;
        // "caf" is just one deletion from "cafe", so it would be a natural candidate if the parts
        // were not held back.
        for (const auto& s : list) EXPECT_NE(s.text, "caf") << "a part is never offered";
    }
}

// The second argument of Find drops the case rule. "pariss" shows that the letters themselves must
// still match.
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
    // 12 words and "isn"; "bad word" and "" left out, "dog's" left to the rule.
    EXPECT_EQ(dict.WordCount(), 13u);
}

TEST_F(DictionaryTest, TrieSpellsEverySuggestibleWord) {
    std::vector<std::string> words;
    // Hides the fixture's member of the same name. Here it holds the letters from the root down to
    // the node being visited.
    std::string path;
    // Depth-first walk of the trie.
    std::function<void(uint32_t)> walk = [&](uint32_t node) {
        // Nodes are numbered in depth-first order, so a node's first child is the next number, and
        // SubtreeEnd of a child is the number of its next sibling. With this list "a" is node 1
        // and ends at 2, where "c" starts; "c" covers "cafe" and "color", nodes 2 to 9, and ends
        // at 10, where "d" starts. A leaf ends at its own number plus one, so the loop does not
        // run for it.
        for (uint32_t child = node + 1; child < dict.SubtreeEnd(node);
             child = dict.SubtreeEnd(child)) {
            path.push_back(dict.Label(child));
            // Tested before going deeper, so that a word comes ahead of the longer words that
            // begin with it.
            if (dict.Terminal(child)) words.push_back(path);
            walk(child);
            // Takes the child's letter off again before its sibling adds its own.
            path.pop_back();
        }
    };
    // Node 0 is the root. It has no letter of its own, so the walk starts with an empty path.
    walk(0);
    // "caf\xe9" without its accent: the trie holds 7-bit labels.
    std::vector<std::string> expected{"a",    "cafe",  "color",  "dog", "ipod", "isn't",
                                      "nasa", "paris", "polish", "the", "zebra"};
    // The order is compared as well as the contents. Labels are folded, so "polish" and "Polish"
    // share one path, and the parts "isn" and "caf" must not appear as words.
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
        for (char& c : folded) c = vspell::vtd::FoldLetter(c);
        EXPECT_EQ(dict.Find(cases[i].word).found, cases[i].found) << i << ": " << cases[i].word;
        EXPECT_EQ(dict.Find(cases[i].word, true).found, cases[i].found) << i << ": ignoring case";
        EXPECT_EQ(dict.SuggestTier(folded), cases[i].suggestTier) << i << ": " << cases[i].word;
    }
}

TEST(DictionaryFile, OpeningAgainReplacesTheDictionary) {
    ScratchDir dir;
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Open(engine_test::WriteDictionary(dir, {{"one", 0}}, "A.VTD").c_str()));
    // The second file has its own name, so the test is about one object opening two files and not
    // about a file being overwritten.
    ASSERT_TRUE(dict.Open(engine_test::WriteDictionary(dir, {{"two", 0}}, "B.VTD").c_str()));
    EXPECT_FALSE(dict.Find("one").found);
    EXPECT_TRUE(dict.Find("two").found);
}

// Where the checked part of a version 5 file ends.
uint32_t CheckedSize(const std::vector<unsigned char>& v5) {
    vspell::vtd::PartsHeader ph;
    std::memcpy(&ph, v5.data() + vspell::vtd::kHeaderSizeV3, sizeof ph);
    return ph.checkedSize;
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
        {"labels past the end",
         withField(offsetof(vspell::vtd::Header, labelsOffset), 0xffffff00u)},
        {"a slot byte", flipped(vspell::vtd::kHeaderSize + 3)},
        {"a word byte", flipped(goodBytes.size() / 2)},
        {"the checked part's last byte", flipped(CheckedSize(good) - 1)},
        {"parts past the end",
         withField(vspell::vtd::kHeaderSizeV3 + offsetof(vspell::vtd::PartsHeader, contextSize),
                   4)},
        {"no checked part", withField(vspell::vtd::kHeaderSizeV3, 0)},
    };
    vspell::Dictionary before;
    ASSERT_TRUE(before.Open(engine_test::WriteDictionary(dir, {{"kept", 0}}, "KEPT.VTD").c_str()));
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string path = dir.File("BAD" + std::to_string(i) + ".VTD");
        if (cases[i].present) engine_test::WriteBytes(path, cases[i].bytes);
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
    // The suggestion part, read when first needed, damaged: the words are checked as before,
    // and nothing is suggested from it.
    const std::string path = dir.File("LASTBYTE.VTD");
    engine_test::WriteBytes(path, flipped(goodBytes.size() - 1));
    ASSERT_TRUE(dict.Open(path.c_str()));
    EXPECT_TRUE(dict.Find("alpha").found);
    EXPECT_TRUE(vspell::Suggest(dict, nullptr, "alpah", {}).empty());
}

// Each English's dictionary of the build opens and takes its own spellings.
TEST(DictionaryFile, EachEnglishsDictionaryOpensWithItsSpellings) {
    if (engine_test::AmericanVtd().empty())
        GTEST_SKIP() << "no .VTD files in this build (no SCOWL lists)";
    struct Case {
        const char* file;
        bool colour;  // "colour", "honour" rather than "color", "honor"
    } cases[] = {{"AMERICAN.VTD", false},
                 {"BRITISH.VTD", true},
                 {"CANADIAN.VTD", true},
                 {"AUSTRALIAN.VTD", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        vspell::Dictionary dict;
        ASSERT_TRUE(dict.Open((std::string(TOLVEN_BINARY_DIR) + "/bin/" + c.file).c_str()));
        EXPECT_GT(dict.WordCount(), 50000u);
        EXPECT_EQ(dict.Find("colour").found, c.colour);
        EXPECT_EQ(dict.Find("honour").found, c.colour);
        EXPECT_EQ(dict.Find("color").found, !c.colour || std::string(c.file) == "CANADIAN.VTD");
        // Accented words and their plain spellings, computing words, Roman numerals, inflections.
        for (const char* w : {"caf\xe9",
                              "cafe",
                              "naive",
                              "fianc\xe9"
                              "e",
                              "diff",
                              "newline",
                              "Unix",
                              "grep",
                              "regexp",
                              "xterm",
                              "ftp",
                              "stdio",
                              "copyleft",
                              "workaround",
                              "gotchas",
                              "meta",
                              "ii",
                              "vii",
                              "http",
                              "https",
                              "www",
                              "mailto",
                              "attaches",
                              "the",
                              "isn"})
            EXPECT_TRUE(dict.Find(w).found) << w;
        // Misspellings, the beginnings of accented words among them.
        for (const char* w : {"teh", "recieve", "coul", "cafx", "fian", "definately", "caf", "na",
                              "fianc", "ing", "sm", "entr", "saut", "ol"})
            EXPECT_FALSE(dict.Find(w).found) << w;
    }
}

TEST(DictionaryFile, TheBuildsAmericanDictionaryOpens) {
    std::string path = engine_test::AmericanVtd();
    if (path.empty()) GTEST_SKIP() << "no AMERICAN.VTD in this build (no SCOWL lists)";
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Open(path.c_str()));
    EXPECT_GT(dict.WordCount(), 50000u);
    for (const char* w : {"the", "The", "receive", "isn", "doesn", "Monday", "NASA", "color"})
        EXPECT_TRUE(dict.Find(w).found) << w;
    // "monday" is refused only for its case, as "Monday" is accepted above, and "colour" because
    // this is the American list.
    for (const char* w : {"teh", "recieve", "colour", "monday", "definately"})
        EXPECT_FALSE(dict.Find(w).found) << w;
}

// The slot hash is stored in every .VTD file (each word lies in its hash's probe run), so it
// must never change: these are the values the files already written were built with, for words
// of every chunk length (1 to 8 bytes, more than one chunk) and bytes outside ASCII.
TEST(VtdFormat, TheWordHashesStayThoseOfTheFilesAlreadyWritten) {
    // "receive", "RECEIVED" and "receivers" have 7, 8 and 9 bytes, one on each side of a full
    // chunk and one filling it, and the longest word has 24, three full chunks. The two hashes
    // differ even for a word already in small letters such as "the", so neither can be used in
    // place of the other.
    struct Case {
        const char* word;
        uint64_t exact, folded;
    } cases[] = {
        {"a", 0x3bb0f325d7f32b5eull, 0x1c51dfef23d6b4a6ull},
        {"Ab", 0xb71704d374d6538full, 0x4919a6c0be5569f1ull},
        {"the", 0x21eae96630dadc28ull, 0x3625cff8a880cd6cull},
        {"Caf\xc9", 0x59e9dfaa9432ab8dull, 0x6995f40820bfeac6ull},
        {"hello", 0x4657198fbe8385e5ull, 0x237ec3700f76969aull},
        {"na\xc3\xafve", 0x85d01ae5b3dcd242ull, 0x2ffc97308aeb52b2ull},
        {"Z\xc3\xbcrich", 0xbd180e4686f18881ull, 0x03ffce907f96d476ull},
        {"receive", 0x64bec51b0936952aull, 0xef3a64fadb39cc83ull},
        {"RECEIVED", 0xc1feaa2f1b35148eull, 0x6d043cebd86b8ff6ull},
        {"receivers", 0x0113c9ae64d39cacull, 0xffc79117a7c1e0dbull},
        {"caf\xe9-au-lait-x", 0xcb56b15059be7e39ull, 0xaab8405a171afe33ull},
        {"\xff\x80\x01\x7f\xfe", 0x76c2c6bbd316a7c2ull, 0x3679fdcfc5ad0e93ull},
        {"pneumonoultramicroscopic", 0x751c0d9fdb4d8877ull, 0x48c4202551726850ull},
        {"A\xe9\xc9z", 0x1620bf6769a9d280ull, 0xb1ee1d729fae87e5ull},
    };
    for (const Case& c : cases) {
        const size_t n = std::strlen(c.word);
        // A failure here means that words in existing files would be looked for in the wrong probe
        // run. The expected values must not be updated to match changed code.
        EXPECT_EQ(vspell::vtd::ExactHash(c.word, n), c.exact) << c.word;
        EXPECT_EQ(vspell::vtd::FoldedHash(c.word, n), c.folded) << c.word;
    }
}

}  // namespace
