// speller_test.cpp: one instance: the option bits, the check's outcome for correct, unknown,
// ignored and changed words, the user's decisions (Ignore, Ignore All, Change, Change All, Add,
// Cancel) through a prompter that answers from a list, the counts, and the word cache.
#include <gtest/gtest.h>

#include <deque>

#include "engine_fixture.h"
#include "speller.h"

namespace {

using engine_test::ReadBytes;
using engine_test::ScratchDir;
using vspell::Decision;

// Answers each question with the next decision of its list; records the words asked about and
// the messages told.
class ListPrompter : public vspell::Prompter {
  public:
    // Consumed from the front, one per question. Assigning a new list replaces whatever was left
    // over.
    std::deque<Decision> answers;
    std::vector<std::string> asked;
    std::vector<std::string> told;  // "caption: text"
    void Tell(const std::string& caption, const std::string& text) override {
        told.push_back(caption + ": " + text);
    }
    // The word is recorded before the list is looked at, so `asked` also counts questions that had
    // no answer waiting. The tests use its size to prove that a later check was settled without
    // asking.
    Decision Ask(vspell::Speller&, const std::string& word) override {
        asked.push_back(word);
        // An exhausted list answers Failed, which the speller reports as VS_RESULT_NO_DIALOG, so a
        // question a test did not plan for shows up as that code.
        if (answers.empty()) return {Decision::Failed, {}};
        Decision d = answers.front();
        answers.pop_front();
        return d;
    }
};

// Gives each test its own speller with a six-word standard dictionary and a custom dictionary
// path. Members are destroyed in reverse order, so the speller goes before the `dir` that holds
// its files.
class SpellerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // "Paris" and "NASA" are stored with their capitals, so "paris" and "nasa" are rejected
        // unless VS_OPT_IGNORE_CASE is set. The lower-case entries also accept "The" and "THE".
        std::string path = engine_test::WriteDictionary(
            dir, {{"the", 0}, {"cat", 0}, {"sat", 0}, {"Paris", 1}, {"NASA", 1}, {"a", 0}});
        // A fatal failure here keeps the test body from running, so no test goes on without its
        // dictionary.
        ASSERT_TRUE(speller.OpenStandard(path.c_str()));
        customPath = dir.File("custom.vtc");
        speller.OpenCustom(customPath.c_str());
    }
    short Check(const char* word) { return speller.Check(word, prompter); }
    ScratchDir dir;
    std::string customPath;
    vspell::Speller speller;
    ListPrompter prompter;
};

TEST_F(SpellerTest, NewInstanceHasTheDefaults) {
    vspell::Speller fresh;
    EXPECT_EQ(fresh.Options(), VS_OPTIONS_DEFAULT);
    EXPECT_EQ(fresh.SuggestionsLimit(), VS_DEFAULT_SUGGESTIONS_LIMIT);
    EXPECT_EQ(fresh.CacheSize(), VS_DEFAULT_CACHE_SIZE);
    EXPECT_EQ(fresh.ResultCode(), VS_RESULT_NO_WORD);
}

TEST_F(SpellerTest, OptionBitsDecideWhatIsChecked) {
    struct Case {
        unsigned short options;
        const char* word;
        bool correct;
    } cases[] = {
        {0, "the", true},
        {0, "The", true},
        {0, "teh", false},
        {0, "ABCD", false},
        {VS_OPT_IGNORE_CAPS, "ABCD", true},
        {VS_OPT_IGNORE_CAPS, "Abcd", false},
        {0, "iFoo", false},
        {VS_OPT_IGNORE_MIXED, "iFoo", true},
        {VS_OPT_IGNORE_MIXED, "McFoo", true},
        {VS_OPT_IGNORE_MIXED, "ABCD", false},
        {0, "x", false},
        {VS_OPT_IGNORE_SINGLE, "x", true},
        {VS_OPT_IGNORE_SINGLE, "X", true},
        {VS_OPT_IGNORE_SINGLE, "xy", false},
        // Every letter of the code page, also one without a case (f with hook, the ordinals,
        // the micro sign, sharp s).
        {VS_OPT_IGNORE_SINGLE, "\xC9", true},
        {VS_OPT_IGNORE_SINGLE, "\x83", true},
        {VS_OPT_IGNORE_SINGLE, "\xAA", true},
        {VS_OPT_IGNORE_SINGLE, "\xB5", true},
        {VS_OPT_IGNORE_SINGLE, "\xBA", true},
        {VS_OPT_IGNORE_SINGLE, "\xDF", true},
        {VS_OPT_IGNORE_SINGLE, "\x83\x83", false},
        {0, "paris", false},
        {VS_OPT_IGNORE_CASE, "paris", true},
        {VS_OPT_IGNORE_CASE, "Nasa", true},
        {VS_OPT_IGNORE_CASE, "pariss", false},
        {VS_OPTIONS_DEFAULT, "NASA", true},
        {VS_OPTIONS_DEFAULT, "nasa", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        speller.SetOptions(cases[i].options);
        EXPECT_EQ(speller.IsCorrect(cases[i].word), cases[i].correct)
            << i << ": " << cases[i].word << " with options " << cases[i].options;
    }
}

// "thecat" is the entries "the" and "cat" run together. With the split bit cleared other
// suggestions may remain, so only the two-word form is ruled out.
TEST_F(SpellerTest, SuggestionMethodBitsAreHonoured) {
    speller.SetOptions(VS_OPTIONS_ALL);
    EXPECT_FALSE(speller.Suggestions("thecat").empty());
    speller.SetOptions(VS_OPTIONS_ALL & ~VS_OPT_SUGGEST_SPLIT);
    for (const auto& s : speller.Suggestions("thecat")) EXPECT_NE(s, "the cat");
}

// No answers are queued, so a question would give VS_RESULT_NO_DIALOG and leave its word in
// `asked`. An accepted word keeps the case it was typed in, and both null and the empty string
// count as no word.
TEST_F(SpellerTest, CorrectWordsComeBackAsThemselves) {
    EXPECT_EQ(Check("cat"), VS_RESULT_TEXT);
    EXPECT_EQ(speller.Text(), "cat");
    EXPECT_EQ(Check("THE"), VS_RESULT_TEXT);
    EXPECT_EQ(speller.Text(), "THE");
    EXPECT_EQ(Check(""), VS_RESULT_NO_WORD);
    EXPECT_EQ(Check(nullptr), VS_RESULT_NO_WORD);
    EXPECT_TRUE(prompter.asked.empty());
}

// A change to the empty string is still VS_RESULT_TEXT, with an empty text, so callers must tell
// it from VS_RESULT_NO_WORD by the code. The ignored, cancelled and failed checks leave the typed
// word as the text.
TEST_F(SpellerTest, UserDecisionsGiveTheirCodes) {
    struct Case {
        Decision decision;
        short code;
        const char* text;
    } cases[] = {
        {{Decision::Ignore, {}}, VS_RESULT_IGNORED, "zat"},
        {{Decision::Change, "cat"}, VS_RESULT_TEXT, "cat"},
        {{Decision::Change, ""}, VS_RESULT_TEXT, ""},
        {{Decision::Cancel, {}}, VS_RESULT_STOP, "zat"},
        {{Decision::Failed, {}}, VS_RESULT_NO_DIALOG, "zat"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        prompter.answers = {cases[i].decision};
        EXPECT_EQ(Check("zat"), cases[i].code) << i;
        EXPECT_EQ(speller.ResultCode(), cases[i].code) << i;
        EXPECT_EQ(speller.Text(), cases[i].text) << i;
    }
    EXPECT_EQ(prompter.asked.size(), std::size(cases));  // Ignore and Change hold for one word
}

// One answer serves two checks: the second "szt" is replaced from memory, and both replacements
// count as changed. "Szt" then finds the list empty and gets Failed, which adds nothing to that
// count.
TEST_F(SpellerTest, ChangeAllReplacesWithoutAskingAgain) {
    prompter.answers = {{Decision::ChangeAll, "sat"}};
    EXPECT_EQ(Check("szt"), VS_RESULT_TEXT);
    EXPECT_EQ(speller.Text(), "sat");
    EXPECT_EQ(Check("szt"), VS_RESULT_TEXT);
    EXPECT_EQ(speller.Text(), "sat");
    EXPECT_EQ(Check("Szt"), VS_RESULT_NO_DIALOG);  // another spelling is asked about
    EXPECT_EQ(prompter.asked, (std::vector<std::string>{"szt", "Szt"}));
    EXPECT_EQ(speller.Count(VS_COUNT_CHANGED), 2u);
}

// The remembered word also passes IsCorrect, not just Check, and the second check still reports
// VS_RESULT_IGNORED rather than VS_RESULT_TEXT. A second instance does not share the memory.
TEST_F(SpellerTest, IgnoreAllLeavesTheWordForTheRestOfTheInstance) {
    prompter.answers = {{Decision::IgnoreAll, {}}};
    EXPECT_EQ(Check("zorp"), VS_RESULT_IGNORED);
    EXPECT_EQ(Check("zorp"), VS_RESULT_IGNORED);
    EXPECT_EQ(speller.Text(), "zorp");
    EXPECT_TRUE(speller.IsCorrect("zorp"));
    EXPECT_EQ(prompter.asked.size(), 1u);
    vspell::Speller other;
    EXPECT_FALSE(other.IsCorrect("zorp"));
}

// Only the check that adds the word reports VS_RESULT_ADDED; after that it is an ordinary known
// word, accepted in capitals too. The file holds it as typed, ended by CR LF.
TEST_F(SpellerTest, AddPutsTheWordInTheFileAndAcceptsItAtOnce) {
    prompter.answers = {{Decision::Add, {}}};
    EXPECT_EQ(Check("Tolven"), VS_RESULT_ADDED);
    EXPECT_EQ(speller.Text(), "Tolven");
    EXPECT_EQ(Check("Tolven"), VS_RESULT_TEXT);
    EXPECT_EQ(Check("TOLVEN"), VS_RESULT_TEXT);
    EXPECT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(ReadBytes(customPath), "Tolven\r\n");
    EXPECT_EQ(speller.Count(VS_COUNT_ADDED), 1u);
}

// "the" is only checked, "zat" is misspelled and ignored, "zzt" is misspelled and changed to
// "cat": 3 checked, 2 misspelled, 1 ignored, 1 changed. An unknown counter number reads as 0.
TEST_F(SpellerTest, CountsAndClearCounts) {
    prompter.answers = {{Decision::Ignore, {}}, {Decision::Change, "cat"}};
    Check("the");
    Check("zat");
    Check("zzt");
    EXPECT_EQ(speller.Count(VS_COUNT_CHECKED), 3u);
    EXPECT_EQ(speller.Count(VS_COUNT_MISSPELLED), 2u);
    EXPECT_EQ(speller.Count(VS_COUNT_IGNORED), 1u);
    EXPECT_EQ(speller.Count(VS_COUNT_CHANGED), 1u);
    EXPECT_EQ(speller.Count(99), 0u);
    speller.ClearCounts();
    for (int c = VS_COUNT_CHECKED; c <= VS_COUNT_ADDED; ++c) EXPECT_EQ(speller.Count(c), 0u) << c;
}

// Zero means different things here: as a suggestions limit it falls back to the default, while as
// a cache size it is kept.
TEST_F(SpellerTest, SettingsAreKeptWithinTheirRange) {
    speller.SetSuggestionsLimit(0);
    EXPECT_EQ(speller.SuggestionsLimit(), VS_DEFAULT_SUGGESTIONS_LIMIT);
    speller.SetSuggestionsLimit(5000);
    EXPECT_EQ(speller.SuggestionsLimit(), VS_MAX_SUGGESTIONS_LIMIT);
    speller.SetSuggestionsLimit(3);
    EXPECT_EQ(speller.Suggestions("zat").size(), 3u);
    speller.SetCacheSize(0);
    EXPECT_EQ(speller.CacheSize(), 0);
    speller.SetOptions(0xffff);
    EXPECT_EQ(speller.Options(), 0xffff);  // bits without a meaning are kept
}

// The verdicts are the same whatever the cache holds, and an added word is seen at once.
TEST_F(SpellerTest, TheCacheNeverChangesAVerdict) {
    // Several words differ only in case yet have different verdicts, such as "Paris" and "paris",
    // so a cache that folded case would be caught.
    const char* words[] = {"the", "teh", "The", "THE", "tHe", "Paris", "paris", "cat", "zat"};
    std::vector<bool> uncached;
    speller.SetCacheSize(0);
    for (const char* w : words) uncached.push_back(speller.Accepts(w));
    // Sizes 1 to 3 are below the nine words and force entries out; the larger ones leave room for
    // repeats. Later passes can meet verdicts stored by earlier ones, and each must equal the
    // uncached answer.
    for (unsigned short size : {1, 2, 3, 64, 4096}) {
        speller.SetCacheSize(size);
        for (int pass = 0; pass < 3; ++pass)
            for (size_t i = 0; i < std::size(words); ++i)
                EXPECT_EQ(speller.Accepts(words[i]), uncached[i]) << words[i] << " cache " << size;
    }
    // Asking first gives the cache a chance to hold the rejection, which AddWord must then
    // override.
    EXPECT_FALSE(speller.Accepts("zat"));
    speller.AddWord("zat", prompter);
    EXPECT_TRUE(speller.Accepts("zat"));
    // The same word goes from rejected to accepted and back as the options change, so a verdict
    // stored under one set of options must not answer under another.
    speller.SetOptions(VS_OPT_IGNORE_CASE);
    EXPECT_TRUE(speller.Accepts("paris"));
    speller.SetOptions(0);
    EXPECT_FALSE(speller.Accepts("paris"));
}

// A failed open returns false and leaves the instance usable: it rejects words and suggests
// nothing.
TEST(Speller, WithoutDictionariesNothingIsKnown) {
    vspell::Speller speller;
    EXPECT_FALSE(speller.OpenStandard("/no/such/AMERICAN.VTD"));
    EXPECT_FALSE(speller.Accepts("the"));
    EXPECT_TRUE(speller.Suggestions("teh").empty());
}

}  // namespace

namespace {

// The instance remembers the suggestions for a word; what it remembers must follow the words
// added and the limit set since.
TEST_F(SpellerTest, RememberedSuggestionsFollowAddedWordsAndTheLimit) {
    auto has = [](const std::vector<std::string>& list, const std::string& word) {
        return std::find(list.begin(), list.end(), word) != list.end();
    };
    // This call comes before the add on purpose: it lets the list without "tolven" be remembered,
    // so the later call fails if that list is reused.
    EXPECT_FALSE(has(speller.Suggestions("tolvn"), "tolven"));
    ASSERT_TRUE(speller.AddWord("tolven", prompter));
    EXPECT_TRUE(has(speller.Suggestions("tolvn"), "tolven"));
    // The longer list for "bat" is fetched first, so the limit of 1 has to cut down what may
    // already be remembered.
    speller.SetSuggestionsLimit(5);
    EXPECT_GT(speller.Suggestions("bat").size(), 1u);
    speller.SetSuggestionsLimit(1);
    EXPECT_EQ(speller.Suggestions("bat").size(), 1u);
}

}  // namespace

namespace {

// A word that cannot be saved stays accepted for the session, and the user hears of it once,
// with the file and the reason.
TEST(Speller, AWordThatCannotBeSavedIsKeptAndToldOnce) {
    ScratchDir dir;
    const std::string readOnly = dir.File("readonly.vtc");
    engine_test::WriteBytes(readOnly, "");
    // Without a perm_options argument the permissions are replaced, so owner read is the only bit
    // left.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    std::filesystem::create_directory(dir.File("folder.vtc"));
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {readOnly, "the file is read-only"},
        {dir.File("folder.vtc"), "it is a folder"},
        {dir.File("gone/custom.vtc"), "its folder does not exist"},
    };
    // Both words fail to save, yet `told` holds one message. Check still reports VS_RESULT_ADDED,
    // whereas AddWord returns false because its result speaks for the file; both words are
    // accepted either way. The speller and prompter are new for each row, so the message count
    // starts from zero.
    for (size_t i = 0; i < std::size(cases); ++i) {
        vspell::Speller speller;
        speller.OpenCustom(cases[i].path.c_str());
        ListPrompter prompter;
        prompter.answers = {{Decision::Add, {}}};
        EXPECT_EQ(speller.Check("Zorbly", prompter), VS_RESULT_ADDED) << i;
        EXPECT_FALSE(speller.AddWord("Blorpt", prompter)) << i;
        EXPECT_TRUE(speller.IsCorrect("Zorbly")) << i;
        EXPECT_TRUE(speller.IsCorrect("Blorpt")) << i;
        ASSERT_EQ(prompter.told.size(), 1u) << i;
        EXPECT_NE(prompter.told[0].find("Word Not Saved: "), std::string::npos) << prompter.told[0];
        EXPECT_NE(prompter.told[0].find(cases[i].path), std::string::npos) << prompter.told[0];
        EXPECT_NE(prompter.told[0].find(cases[i].reason), std::string::npos) << prompter.told[0];
    }
    // Adds the write bit back and keeps the read bit, which a plain replace would drop.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

}  // namespace
