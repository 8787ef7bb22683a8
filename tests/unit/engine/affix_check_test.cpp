// affix_check_test.cpp: words made from stems by prefixes and suffixes, the flags that keep a
// form out, the conversions before the check, and the case of a word; each dictionary shows
// one rule.
#include <gtest/gtest.h>

#include "affix_fixture.h"

namespace {

using vspell::affix::Flag;
using vspell::affix::testing::ExpectVerdicts;
using vspell::affix::testing::TestDictionary;
using vspell::affix::testing::WordCase;

TEST(AffixCheck, SuffixStripsAddsAndMeetsItsCondition) {
    TestDictionary d;
    d.Suffix('S', "y", "ies", "[^aeiou]y")
        .Suffix('S', "", "s", "[aeiou]y")
        .Suffix('S', "", "s", "[^y]");
    d.Word("fly", "S").Word("day", "S").Word("cat", "S").Word("dog");
    const WordCase cases[] = {
        {"fly", true},    {"flies", true}, {"flys", false}, {"days", true},
        {"daies", false}, {"cats", true},  {"dogs", false}, {"ies", false},
    };
    ExpectVerdicts(d, cases);
}

TEST(AffixCheck, PrefixAndCrossProduct) {
    TestDictionary d;
    d.Prefix('U', "", "un", ".").Prefix('R', "", "re", ".", "", false);
    d.Suffix('S', "", "es", "o").Suffix('T', "", "s", ".", "", false);
    d.Word("do", "URS").Word("go", "UT");
    const WordCase cases[] = {
        {"undo", true},    {"redo", true}, {"undoes", true},  // both cross products
        {"redoes", false},                                    // the prefix is not
        {"ungo", true},    {"gos", true},  {"ungos", false},  // the suffix is not
        {"rego", false},                                      // no R on the stem
    };
    ExpectVerdicts(d, cases);
}

TEST(AffixCheck, SecondSuffixByTheFirstOnesContinuation) {
    TestDictionary d;
    d.Suffix('A', "", "able", ".", "B").Suffix('B', "", "s", ".").Suffix('C', "", "s", ".");
    d.Prefix('U', "", "un", ".");
    d.Word("drink", "AU").Word("wash", "AC");
    const WordCase cases[] = {
        {"drinkable", true},       {"drinkables", true}, {"drinks", false},  // B only after A
        {"undrinkables", true},                                              // a prefix with both
        {"washable", true},        {"washables", true},  {"washs", true},
        {"washablesables", false},  // never a third
    };
    ExpectVerdicts(d, cases);
}

TEST(AffixCheck, CircumfixNeedsBothSides) {
    TestDictionary d;
    d.rules.circumfix = 'X';
    d.Prefix('G', "", "ge", ".", "X").Suffix('T', "", "t", ".", "X").Suffix('E', "", "en", ".");
    d.Word("sag", "GTE");
    const WordCase cases[] = {
        {"gesagt", true}, {"sagt", false}, {"gesag", false}, {"sagen", true}, {"gesagen", false},
    };
    ExpectVerdicts(d, cases);
}

TEST(AffixCheck, NeedAffixOnStemsAndOnAffixes) {
    TestDictionary d;
    d.rules.needAffix = 'N';
    d.Suffix('S', "", "s", ".").Suffix('Z', "", "", ".");
    d.Suffix('M', "", "ment", ".", "NP").Suffix('P', "", "s", ".");
    d.Word("foo", "NS").Word("bar", "NZ").Word("move", "M");
    const WordCase cases[] = {
        {"foo", false},      {"foos", true},       // a virtual stem
        {"bar", true},                             // with a zero affix
        {"movement", false}, {"movements", true},  // an affix that needs one more
    };
    ExpectVerdicts(d, cases);
}

TEST(AffixCheck, ForbiddenWordsAndTheirForms) {
    TestDictionary d;
    d.rules.forbiddenWord = '!';
    d.Suffix('S', "", "s", ".");
    d.Word("foo", "S").Word("foos", "!").Word("bar", "!S").Word("Baz", "S").Word("baz", "!");
    const WordCase cases[] = {
        {"foo", true},   {"foos", false}, {"Foos", false}, {"bar", false},
        {"bars", false}, {"Baz", true},   {"baz", false},
    };
    ExpectVerdicts(d, cases);
}

TEST(AffixCheck, FullStripLetsAnAffixTakeTheWholeStem) {
    for (bool fullStrip : {false, true}) {
        TestDictionary d;
        d.rules.fullStrip = fullStrip;
        d.Suffix('V', "be", "am", "be").Suffix('V', "", "ing", ".");
        d.Word("be", "V");
        EXPECT_EQ(d.Accepts("am"), fullStrip);
        EXPECT_TRUE(d.Accepts("being"));
    }
}

TEST(AffixCheck, InputConversionsAndIgnoredLettersComeFirst) {
    TestDictionary d;
    d.rules.inputConversions = {{"\x92", "'"}, {"ae", "\xE6"}};
    d.rules.ignore = "-";
    d.Suffix('S', "", "s", ".");
    d.Word("isn't").Word("l\xE6ti").Word("fo-o", "S");
    const WordCase cases[] = {
        {"isn\x92t", true}, {"isn't", true}, {"laeti", true},  {"l\xE6ti", true},
        {"foo", true},      {"foos", true},  {"f-o-os", true}, {"fooo", false},
    };
    ExpectVerdicts(d, cases);
}

TEST(AffixCheck, CaseOfTheWord) {
    TestDictionary d;
    d.rules.keepCase = 'K';
    d.rules.needAffix = 'N';
    d.Suffix('S', "", "s", ".");
    d.Word("haus", "S")
        .Word("Paris")
        .Word("kg", "K")
        .Word("iPod", "S")
        .Word("bar", "NS")
        .Word("bar", "K");
    const WordCase cases[] = {
        {"haus", true},
        {"Haus", true},
        {"HAUS", true},
        {"HAUSS", true},
        {"hAUS", false},
        {"Paris", true},
        {"PARIS", true},
        {"paris", false},
        {"pARIS", false},
        {"kg", true},
        {"Kg", false},
        {"KG", false},  // KEEPCASE: as written only
        {"iPod", true},
        {"IPOD", true},
        {"Ipod", false},
        {"ipod", false},
        // In another case the first homonym that may stand alone decides, here KEEPCASE's.
        {"bar", true},
        {"Bar", false},
        {"bars", true},
        {"Bars", true},
    };
    ExpectVerdicts(d, cases);
}

TEST(AffixCheck, SharpSAndDoubleS) {
    TestDictionary d;
    d.rules.checkSharps = true;
    d.rules.keepCase = 'K';
    d.Word(
         "stra\xDF"
         "e")
        .Word("Ma\xDF", "K")
        .Word("masse");
    const WordCase cases[] = {
        {"stra\xDF"
         "e",
         true},
        {"Stra\xDF"
         "e",
         true},
        {"STRASSE", true},
        {"strasse", false},
        {"Strasse", false},
        {"Ma\xDF", true},
        {"MASS", true},  // KEEPCASE with sharp s: SS upper
        {"MA\xDF", false},
        {"ma\xDF", false},
        {"MASSE", true},  // an "SS" that was "ss"
    };
    ExpectVerdicts(d, cases);
}

TEST(AffixCheck, WordsTooLongAreNeverAccepted) {
    TestDictionary d;
    d.Word(std::string(100, 'a')).Word(std::string(101, 'a'));
    EXPECT_TRUE(d.Accepts(std::string(100, 'a')));
    EXPECT_FALSE(d.Accepts(std::string(101, 'a')));
    EXPECT_FALSE(d.Accepts(""));
}

}  // namespace
