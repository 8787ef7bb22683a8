// suggester_test.cpp: each suggestion strategy on a tiny dictionary of its own, each switched
// off by its option bit, the ranking by frequency tier and of splits against one-word
// suggestions, the case of the misspelled word kept, the limit, and classic typos against the
// build's AMERICAN.VTD with their expected first suggestion.
#include "suggester.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "custom_dictionary.h"
#include "dictionary.h"
#include "engine_fixture.h"
#include "speller.h"

namespace {

using engine_test::ScratchDir;

std::vector<std::string> Texts(const std::vector<vspell::Suggestion>& list) {
    std::vector<std::string> out;
    for (const auto& s : list) out.push_back(s.text);
    return out;
}

// The place of `text` in `list`, or list.size() when it is not there.
size_t PlaceOf(const std::vector<std::string>& list, const std::string& text) {
    return static_cast<size_t>(std::find(list.begin(), list.end(), text) - list.begin());
}

class SuggesterTest : public ::testing::Test {
  protected:
    void Use(std::vector<vspell::BuildEntry> words) {
        ASSERT_TRUE(dict.Open(engine_test::WriteDictionary(dir, std::move(words)).c_str()));
    }
    std::string First(const std::string& word) {
        auto list = vspell::Suggest(dict, nullptr, word, options);
        return list.empty() ? "" : list[0].text;
    }
    ScratchDir dir;
    vspell::Dictionary dict;
    vspell::SuggestOptions options;
};

TEST_F(SuggesterTest, EachStrategyFindsItsWord) {
    Use({{"the", 0},
         {"receive", 2},
         {"letter", 2},
         {"until", 2},
         {"separate", 2},
         {"in", 0},
         {"phone", 3},
         {"keyboard", 3},
         {"world", 1}});
    struct Case {
        const char* typed;
        const char* expected;
        const char* strategy;
    } cases[] = {
        {"teh", "the", "transposition"},
        {"recieve", "receive", "transposition"},
        {"leter", "letter", "doubled letter written once"},
        {"untill", "until", "letter doubled"},
        {"seperate", "separate", "vowel for vowel"},
        {"keyvoard", "keyboard", "keyboard neighbour"},
        {"wprld", "world", "keyboard neighbour"},
        {"fone", "phone", "sound-alike digraph"},
        {"inthe", "in the", "run-together words"},
        {"reciev", "receive", "two slips"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(First(cases[i].typed), cases[i].expected) << i << ": " << cases[i].strategy;
}

// Each suggestion method switched off by its option bit: the word that method finds first
// drops below a word another method finds, or out of the list.
TEST(SuggesterOptions, EachMethodGoesWithItsOptionBit) {
    ScratchDir dir;
    vspell::Speller speller;
    ASSERT_TRUE(speller.OpenStandard(engine_test::WriteDictionary(dir, {{"the", 1},
                                                                        {"ten", 0},
                                                                        {"phone", 2},
                                                                        {"fine", 2},
                                                                        {"letter", 1},
                                                                        {"liter", 0},
                                                                        {"in", 0}})
                                         .c_str()));
    struct Case {
        unsigned short option;
        const char* typed;
        const char* found;  // first with every method on
        const char* other;  // ahead of `found` with the option off ("" when `found` drops out)
    } cases[] = {
        {VS_OPT_SUGGEST_TYPING, "teh", "the", "ten"},         // letters swapped
        {VS_OPT_SUGGEST_TYPING, "leter", "letter", "liter"},  // a doubled letter written once
        {VS_OPT_SUGGEST_SOUND, "fone", "phone", "fine"},      // ph written f
        {VS_OPT_SUGGEST_SPLIT, "inthe", "in the", ""},        // words run together
    };
    for (const auto& c : cases) {
        speller.SetOptions(VS_OPTIONS_DEFAULT);
        auto on = speller.Suggestions(c.typed);
        ASSERT_FALSE(on.empty()) << c.typed;
        EXPECT_EQ(on[0], c.found) << c.typed;
        speller.SetOptions(VS_OPTIONS_DEFAULT & ~c.option);
        auto off = speller.Suggestions(c.typed);
        if (*c.other) {
            EXPECT_LT(PlaceOf(off, c.other), PlaceOf(off, c.found)) << c.typed;
            EXPECT_LT(PlaceOf(off, c.found), off.size()) << c.typed << ": still offered";
        } else {
            EXPECT_EQ(PlaceOf(off, c.found), off.size()) << c.typed;
        }
    }
}

// A split ranks below a one-word suggestion that costs as much.
TEST_F(SuggesterTest, SplitsRankBelowOneWordSuggestionsOfTheSameCost) {
    Use({{"it", 0}, {"is", 0}, {"ties", 0}});
    auto list = Texts(vspell::Suggest(dict, nullptr, "itis", options));
    ASSERT_LT(PlaceOf(list, "it is"), list.size());
    EXPECT_LT(PlaceOf(list, "ties"), PlaceOf(list, "it is"));
}

TEST_F(SuggesterTest, OffersSuggestionOnlyWords) {
    Use({{"among", 0}, {"amongst", 9, false, true}, {"fulfill", 6}, {"fulfil", 9, false, true}});
    EXPECT_EQ(First("amonst"), "amongst");
    EXPECT_EQ(First("fulfilll"), "fulfill");  // the accepted spelling first when it is as near
    EXPECT_EQ(First("fullfil"), "fulfil");
}

TEST_F(SuggesterTest, AVowelMayStandForTheFirstVowel) {
    Use({{"egregious", 3}, {"occurrences", 3}, {"unnecessary", 3}});
    struct Case {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"aggregious", "egregious"},    // a first vowel and a doubled letter
        {"accurences", "occurrences"},  // a first vowel and a letter written once
        {"innecesary", "unnecessary"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(First(cases[i].typed), cases[i].expected) << i << ": " << cases[i].typed;
}

TEST_F(SuggesterTest, CommonWordsComeFirst) {
    Use({{"cat", 0}, {"cab", 8}, {"car", 3}});
    EXPECT_EQ(Texts(vspell::Suggest(dict, nullptr, "caz", options)),
              (std::vector<std::string>{"cat", "car", "cab"}));
}

TEST_F(SuggesterTest, KeepsTheCaseOfTheWord) {
    Use({{"the", 0}, {"Paris", 2}});
    EXPECT_EQ(First("teh"), "the");
    EXPECT_EQ(First("Teh"), "The");
    EXPECT_EQ(First("TEH"), "THE");
    EXPECT_EQ(First("pairs"), "Paris");
    EXPECT_EQ(First("PAIRS"), "PARIS");
}

// A word of the typed word's own letters in its own case with other accents ranks before every
// word that differs by anything else, however common and near; among such words, the fewest
// accents changed first (the accents typed say which word was meant: "na\xEDve" is "na\xEFve",
// one accent changed, before "naive", one taken off), then the frequency tier. A change of case
// is another slip, ranked as before.
TEST_F(SuggesterTest, AnAccentOnlyDifferenceRanksFirst) {
    Use({{"zoo", 0},
         {"zoom", 0},
         {"Zoe", 8},
         {"naive", 0},
         {"na\xefve", 6},
         {"nave", 0},
         {"fianc\xe9", 5},
         {"fianc\xe9"
          "e",
          6},
         {"Bogot\xe1", 7},
         {"bigot", 0}});
    struct Case {
        const char* typed;
        std::vector<std::string> first;  // the first suggestions, in order
    } cases[] = {
        {"Zo\xeb", {"Zoe"}},                  // an accent added: not "Zoo"
        {"na\xedve", {"na\xefve", "naive"}},  // another accent, then one taken off
        {"Na\xedve", {"Na\xefve", "Naive"}},  // at a sentence's start
        {"NA\xcdVE", {"NA\xcfVE", "NAIVE"}},  // in capitals
        {"fianc\xe8"
         "e",
         {"fianc\xe9"
          "e"}},                       // not "fianc\xe9", a letter shorter
        {"Bog\xf3ta", {"Bogot\xe1"}},  // two accents, not "bigot"
        {"zo\xeb", {"zoo"}},           // "Zoe" would change the case too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto list = Texts(vspell::Suggest(dict, nullptr, c.typed, options));
        ASSERT_GE(list.size(), c.first.size());
        EXPECT_EQ(std::vector<std::string>(list.begin(), list.begin() + c.first.size()), c.first);
    }
}

TEST_F(SuggesterTest, LimitIsHonoured) {
    Use({{"bat", 0},
         {"cat", 0},
         {"hat", 0},
         {"mat", 0},
         {"rat", 0},
         {"sat", 0},
         {"in", 0},
         {"the", 0}});
    options.limit = 3;
    EXPECT_EQ(vspell::Suggest(dict, nullptr, "xat", options).size(), 3u);
    options.limit = 0;
    EXPECT_TRUE(vspell::Suggest(dict, nullptr, "xat", options).empty());
}

TEST_F(SuggesterTest, NeverOffersTheWordItselfNorApostropheParts) {
    Use({{"isn't", 0}, {"is", 0}});
    for (const auto& s : Texts(vspell::Suggest(dict, nullptr, "isnt", options))) {
        EXPECT_NE(s, "isn");
        EXPECT_NE(s, "isnt");
    }
    EXPECT_EQ(First("isnt"), "isn't");
}

TEST_F(SuggesterTest, OffersCustomWords) {
    Use({{"the", 0}});
    vspell::CustomDictionary custom;
    custom.Open(dir.File("custom.vtc").c_str());
    custom.Add("Tolven");
    auto list = Texts(vspell::Suggest(dict, &custom, "Tolvne", options));
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0], "Tolven");
}

TEST(Suggester, WithoutADictionaryGivesNothing) {
    vspell::Dictionary none;
    EXPECT_TRUE(vspell::Suggest(none, nullptr, "teh", {}).empty());
    EXPECT_TRUE(vspell::Suggest(none, nullptr, "", {}).empty());
    EXPECT_TRUE(vspell::Suggest(none, nullptr, std::string(600, 'a'), {}).empty());
}

// Classic typos of English writers and the first suggestion they must get.
TEST(SuggesterAmerican, ClassicTyposGetTheirWordFirst) {
    std::string path = engine_test::AmericanVtd();
    if (path.empty()) GTEST_SKIP() << "no AMERICAN.VTD in this build (no SCOWL lists)";
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Open(path.c_str()));
    struct Case {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"teh", "the"},
        {"Teh", "The"},
        {"TEH", "THE"},
        {"recieve", "receive"},
        {"seperate", "separate"},
        {"definately", "definitely"},
        {"occured", "occurred"},
        {"accomodate", "accommodate"},
        {"untill", "until"},
        {"wierd", "weird"},
        {"beleive", "believe"},
        {"goverment", "government"},
        {"inthe", "in the"},
        {"adress", "address"},
        {"neccessary", "necessary"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto list = Texts(vspell::Suggest(dict, nullptr, cases[i].typed, {}));
        ASSERT_FALSE(list.empty()) << i << ": " << cases[i].typed;
        EXPECT_EQ(list[0], cases[i].expected) << i << ": " << cases[i].typed;
    }
}

// Names as their owners spell them, against the English dictionary's names without accents
// (Zoe, Jose, Renee, Francois, Muller), with every word in capitals checked too: a name with
// accents added is accepted Capitalised or in capitals, never in small letters; a name the
// dictionary knows in no spelling gets no word without its accents, so that the dialog's Change
// To keeps it; ordinary words keep their suggestions.
TEST(SuggesterAmerican, NamesWithTheirOwnersAccents) {
    std::string path = engine_test::AmericanVtd();
    if (path.empty()) GTEST_SKIP() << "no AMERICAN.VTD in this build (no SCOWL lists)";
    vspell::Speller speller;
    ASSERT_TRUE(speller.OpenStandard(path.c_str()));
    speller.SetOptions(VS_OPTIONS_DEFAULT & ~VS_OPT_IGNORE_CAPS);
    struct Case {
        const char* typed;
        bool accepted;
        const char* first;  // the first suggestion of a flagged word ("": none; null: any)
    } cases[] = {
        {"Zo\xeb", true, nullptr},
        {"Jos\xe9", true, nullptr},
        {"Ren\xe9"
         "e",
         true, nullptr},
        {"Fran\xe7ois", true, nullptr},
        {"M\xfcller", true, nullptr},
        {"JOS\xc9", true, nullptr},   // in capitals, as "JOSE" is
        {"Jose", true, nullptr},      // judged by the dictionary, as before
        {"jos\xe9", false, nullptr},  // no name in small letters
        {"Bj\xf6rn", false, ""},      // not "Burn"
        {"\xc5sa", false, ""},        // not "As"
        {"Zolt\xe1nne", false, ""},   // not "Saltine"
        {"S\xf8ren", false, ""},      // not "Screen"
        {"Fianc\xe8"
         "e",
         false,
         "Fianc\xe9"
         "e"},  // an ordinary word at a sentence's start, its accent-free form a word
        {"na\xedve", false, "na\xefve"},
        {"r\xe9sum\xe8", false, "r\xe9sum\xe9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(speller.IsCorrect(c.typed), c.accepted);
        if (c.accepted || !c.first) continue;
        const std::vector<std::string> list = speller.Suggestions(c.typed);
        EXPECT_EQ(list.empty() ? "" : list[0], c.first) << testing::PrintToString(list);
    }
}

// A name with accents added only to the letters a name of the dictionary has without them; a
// name the dictionary knows in no spelling offered only the words that keep its accented letters.
TEST_F(SuggesterTest, AccentedNamesAreTheDictionarysNamesWithAccentsAdded) {
    vspell::Speller speller;
    ASSERT_TRUE(speller.OpenStandard(
        engine_test::WriteDictionary(
            dir,
            {{"Bogot\xe1", 5}, {"Zoe", 5}, {"cafe", 2}, {"Bj\xf6rk", 7}, {"born", 0}, {"Burn", 5}})
            .c_str()));
    speller.SetOptions(0);
    struct Case {
        const char* typed;
        bool accepted;
    } cases[] = {
        {"Zo\xeb", true},       {"Z\xf6\xeb", true},   // any letters' accents added
        {"B\xf3got\xe1", true}, {"Bogot\xe0", false},  // but not the name's own changed
        {"Caf\xe9", false},     {"zo\xeb", false},     // no name; no name in small letters
        {"ZO\xcb", true},       {"Zo\xcb", false},     // as the case rule takes "ZOE"
    };
    for (const Case& c : cases) EXPECT_EQ(speller.IsCorrect(c.typed), c.accepted) << c.typed;
    EXPECT_EQ(speller.Suggestions("Bj\xf6rn"), (std::vector<std::string>{"Bj\xf6rk"}));
    EXPECT_EQ(speller.Suggestions("bj\xf6rn").at(0), "born");  // no name in small letters
}

// Splits of words run together rank below one-word suggestions of about their cost.
TEST(SuggesterAmerican, OneWordSuggestionsBeforeSplits) {
    std::string path = engine_test::AmericanVtd();
    if (path.empty()) GTEST_SKIP() << "no AMERICAN.VTD in this build (no SCOWL lists)";
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Open(path.c_str()));
    auto list = Texts(vspell::Suggest(dict, nullptr, "mesage", {}));
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0], "message");
    const size_t manage = PlaceOf(list, "manage");
    ASSERT_LT(manage, list.size());
    for (size_t i = 0; i < manage; ++i)
        EXPECT_EQ(list[i].find(' '), std::string::npos) << list[i] << " before manage";
}

// Misspellings of people who spell by ear, one case per behaviour: a far misspelling found by
// its sound, possessives offered, "X's" accepted only where the lists give it, and a case slip
// of a mixed-case word flagged with the dictionary's casing first.
TEST(SuggesterAmerican, WritersWhoSpellByEar) {
    std::string path = engine_test::AmericanVtd();
    if (path.empty()) GTEST_SKIP() << "no AMERICAN.VTD in this build (no SCOWL lists)";
    vspell::Speller speller;
    ASSERT_TRUE(speller.OpenStandard(path.c_str()));
    speller.SetOptions(VS_OPTIONS_DEFAULT);
    struct Case {
        const char* typed;
        const char* expected;  // the first suggestion; null: accepted
    } cases[] = {
        {"efishensy", "efficiency"},     // 4 edits away, the same sound
        {"avelbol", "available"},        // 4 edits away, the same sound
        {"womens", "women's"},           // the apostrophe left out
        {"presadent's", "president's"},  // a possessive misspelled
        {"exist's", "exists"},           // a verb takes no "'s": flagged
        {"dog's", nullptr},              // a noun does
        {"plugin's", nullptr},           // so do the nouns of our own lists
        {"r\xe9sum\xe9's", nullptr},     // with accents too
        {"definItely", "definitely"},    // a case slip, not a name
        {"linuX", "Linux"},              // the dictionary's casing
        {"iPhone", nullptr},             // a mixed-case name stays ignored
        {"skat", "skate"},               // one edit before a far sound-alike
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(speller.IsCorrect(c.typed), c.expected == nullptr);
        if (!c.expected) continue;
        const std::vector<std::string> list = speller.Suggestions(c.typed);
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list[0], c.expected);
    }
}

}  // namespace
