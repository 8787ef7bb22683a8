// context_ranking_test.cpp: suggestions ranked by the words around a misspelling, over a small
// dictionary and a small table of counts (counts.py's text, read by TextContextCounts): the
// first suggestion that the neighbours change and those they leave, words the context brings in,
// and the speller's word before (a replacement standing for its word, what starts it afresh).
#include "context_ranking.h"

#include <gtest/gtest.h>

#include <deque>

#include "dictionary.h"
#include "engine_fixture.h"
#include "speller.h"
#include "suggester.h"
#include "text_context_counts.h"

namespace {

using engine_test::ScratchDir;
using vspell::Decision;

// A few thousand running words of which these pairs stand out.
const char* const kCounts =
    "5000\t\n"
    "40\tI\n30\twill\n300\tthe\n20\tnew\n12\treceive\n10\trelieve\n5\tparcel\n9\tyear\n"
    "12\tyeah\n6\tfrom\n25\tform\n4\tparcels\n"
    "8\tI will\n10\twill receive\n1\twill relieve\n15\treceive the\n3\tthe parcel\n"
    "6\tnew year\n3\tthe new\n8\tthe form\n3\tletter from\n";

const std::vector<vspell::BuildEntry> kWords = {
    {"I", 0},       {"will", 0},    {"the", 0},   {"new", 0},  {"relieve", 0},
    {"receive", 5}, {"parcel", 4},  {"yeah", 0},  {"year", 7}, {"form", 2},
    {"from", 1},    {"parcels", 4}, {"letter", 1}};

std::vector<std::string> Texts(const std::vector<vspell::Suggestion>& list) {
    std::vector<std::string> out;
    for (const auto& s : list) out.push_back(s.text);
    return out;
}

class ContextRankingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dict.Open(engine_test::WriteDictionary(dir, kWords).c_str()));
    }
    std::vector<vspell::Suggestion> Suggest(const std::string& word, const std::string& before,
                                            const std::string& after,
                                            const vspell::ContextCounts* with) {
        vspell::SuggestOptions options;
        options.context = {with, before, after};
        return vspell::Suggest(dict, nullptr, word, options);
    }
    ScratchDir dir;
    vspell::Dictionary dict;
    corpus::TextContextCounts counts = corpus::TextContextCounts::FromText(kCounts);
};

// Each misspelling's first suggestion on its own and between its neighbours: the word before
// alone, the word after alone, or both.
TEST_F(ContextRankingTest, NeighboursChangeTheFirstSuggestion) {
    struct Case {
        const char *before, *typed, *after, *alone, *inContext;
    } cases[] = {
        {"will", "recieve", "the", "relieve", "receive"},  // "I will recieve the parcel"
        {"will", "recieve", "", "relieve", "receive"},
        {"", "recieve", "the", "relieve", "receive"},
        {"new", "yaer", "", "yeah", "year"},  // "the new yaer"
        {"the", "frm", "", "from", "form"},
        {"letter", "frm", "", "from", "from"},
    };
    for (const Case& c : cases) {
        auto alone = Suggest(c.typed, "", "", &counts);
        auto inContext = Suggest(c.typed, c.before, c.after, &counts);
        ASSERT_FALSE(alone.empty()) << c.typed;
        ASSERT_FALSE(inContext.empty()) << c.typed;
        EXPECT_EQ(alone[0].text, c.alone) << c.typed;
        EXPECT_EQ(inContext[0].text, c.inContext) << c.before << " " << c.typed << " " << c.after;
    }
}

// Without counts, or with neighbours that were never counted, a word ranks exactly as it does
// on its own: the same texts, the same scores.
TEST_F(ContextRankingTest, WithoutContextTheRankingStaysAsItIs) {
    struct Case {
        const char *before, *after;
        const vspell::ContextCounts* with;
    } cases[] = {
        {"", "", &counts},
        {"zorp", "blick", &counts},  // neighbours never counted
        {"will", "the", nullptr},    // no counts
    };
    for (const char* typed : {"recieve", "yaer", "frm", "parcl"}) {
        const auto alone = Suggest(typed, "", "", nullptr);
        for (const Case& c : cases) {
            const auto ranked = Suggest(typed, c.before, c.after, c.with);
            ASSERT_EQ(Texts(ranked), Texts(alone)) << typed << " " << c.before;
            for (size_t i = 0; i < ranked.size(); ++i) EXPECT_EQ(ranked[i].score, alone[i].score);
        }
    }
}

// A word the engine's own candidates leave out, two slips away in a branch of the trie that it
// searches narrowly, comes in when the word before calls for it; the limit still holds.
TEST_F(ContextRankingTest, TheContextBringsInTheWordItCallsFor) {
    vspell::SuggestOptions options;
    options.limit = 3;
    const auto alone = Texts(vspell::Suggest(dict, nullptr, "marcl", options));
    EXPECT_EQ(std::find(alone.begin(), alone.end(), "parcel"), alone.end());
    options.context = {&counts, "the", ""};
    const auto ranked = Texts(vspell::Suggest(dict, nullptr, "marcl", options));
    ASSERT_FALSE(ranked.empty());
    EXPECT_EQ(ranked[0], "parcel");
    EXPECT_LE(ranked.size(), 3u);
}

// Answers each question with the next decision of its list, noting the first suggestion the
// speller gives at that place of the check.
class NotingPrompter : public vspell::Prompter {
  public:
    std::deque<Decision> answers;
    std::vector<std::string> firsts;
    void Tell(const std::string&, const std::string&) override {}
    Decision Ask(vspell::Speller& speller, const std::string& word) override {
        auto list = speller.SuggestionsInCheck(word);
        firsts.push_back(list.empty() ? "" : list[0]);
        if (answers.empty()) return {Decision::Ignore, {}};
        Decision d = answers.front();
        answers.pop_front();
        return d;
    }
};

class SpellerContextTest : public ContextRankingTest {
  protected:
    void SetUp() override {
        ContextRankingTest::SetUp();
        ASSERT_TRUE(speller.OpenStandard(engine_test::WriteDictionary(dir, kWords).c_str()));
        speller.UseContextCounts(&counts);
    }
    void CheckAll(std::initializer_list<const char*> words) {
        for (const char* w : words) speller.Check(w, prompter);
    }
    vspell::Speller speller;
    NotingPrompter prompter;
};

TEST_F(SpellerContextTest, TheWordBeforeRanksTheDialogsSuggestions) {
    EXPECT_EQ(speller.PreviousWord(), "");
    CheckAll({"I", "will", "recieve", "the", "parcel"});
    ASSERT_EQ(prompter.firsts.size(), 1u);
    EXPECT_EQ(prompter.firsts[0], "receive");
    EXPECT_EQ(speller.PreviousWord(), "parcel");
    // Without the word before, the same word gets its list of its own.
    speller.ClearCounts();
    CheckAll({"recieve"});
    EXPECT_EQ(prompter.firsts.back(), "relieve");
    // The dialog-free list knows no check.
    CheckAll({"will"});
    EXPECT_EQ(speller.Suggestions("recieve")[0], "relieve");
    EXPECT_EQ(speller.Suggestions("recieve", "will")[0], "receive");
}

// What stands in the text after a check is the word before the next one: a replacement (Change,
// Change All, its last word for several), the word itself when it stays; a word changed to
// nothing leaves the one before it. Cancel, a new dictionary and a new count start afresh.
TEST_F(SpellerContextTest, AReplacementStandsForItsWord) {
    prompter.answers = {
        {Decision::Change, "new"}, {Decision::ChangeAll, "the year"}, {Decision::Change, ""}};
    CheckAll({"nwe"});
    EXPECT_EQ(speller.PreviousWord(), "new");
    CheckAll({"yaer"});  // after "new" as it now stands
    ASSERT_EQ(prompter.firsts.size(), 2u);
    EXPECT_EQ(prompter.firsts[1], "year");
    EXPECT_EQ(speller.PreviousWord(), "year");
    CheckAll({"teh"});
    EXPECT_EQ(speller.PreviousWord(), "year");
    CheckAll({"blick"});  // ignored: it stays in the text
    EXPECT_EQ(speller.PreviousWord(), "blick");
    CheckAll({"yaer"});  // its Change All
    EXPECT_EQ(speller.PreviousWord(), "year");

    prompter.answers = {{Decision::Cancel, {}}};
    CheckAll({"zorp"});
    EXPECT_EQ(speller.PreviousWord(), "");
    CheckAll({"new"});
    ASSERT_TRUE(speller.OpenStandard(engine_test::WriteDictionary(dir, kWords, "B.VTD").c_str()));
    EXPECT_EQ(speller.PreviousWord(), "");
    CheckAll({"new"});
    speller.ClearCounts();
    EXPECT_EQ(speller.PreviousWord(), "");
    EXPECT_EQ(vspell::Speller().PreviousWord(), "");
}

}  // namespace
