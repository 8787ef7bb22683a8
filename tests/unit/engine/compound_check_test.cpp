// compound_check_test.cpp: compounds by the compound flags and by compound rules, the affixes a
// compound may hold, and each check at a joint; each dictionary shows one rule.
#include <gtest/gtest.h>

#include "affix_fixture.h"
#include "compound_check.h"

namespace {

using vspell::affix::CompoundRuleElement;
using vspell::affix::testing::ExpectVerdicts;
using vspell::affix::testing::TestDictionary;
using vspell::affix::testing::WordCase;

TestDictionary AnyPlace() {
    TestDictionary d;
    d.rules.compoundFlag = 'C';
    d.Word("foo", "C").Word("bar", "C").Word("ab", "C").Word("baz");
    return d;
}

TEST(CompoundCheck, CompoundFlagAndShortestPart) {
    TestDictionary d = AnyPlace();
    const WordCase cases[] = {
        {"foobar", true},  {"barfoo", true}, {"foobarfoo", true},
        {"foobaz", false},  // baz takes no part
        {"fooab", false},   // shorter than COMPOUNDMIN
        {"fooba", false},  {"Foobar", true}, {"FOOBAR", true},
    };
    ExpectVerdicts(d, cases);
}

TEST(CompoundCheck, MostPartsAndShortestPartAreTheRules) {
    TestDictionary d = AnyPlace();
    d.rules.compoundWordMax = 2;
    d.rules.compoundMin = 2;
    const WordCase cases[] = {{"foobar", true}, {"foobarfoo", false}, {"fooab", true}};
    ExpectVerdicts(d, cases);
}

TEST(CompoundCheck, BeginMiddleAndEnd) {
    TestDictionary d;
    d.rules.compoundBegin = 'B';
    d.rules.compoundMiddle = 'M';
    d.rules.compoundEnd = 'E';
    d.Word("paket", "B").Word("dampf", "M").Word("schiff", "E");
    const WordCase cases[] = {
        {"paketschiff", true},  {"paketdampfschiff", true}, {"paketdampfdampfschiff", true},
        {"schiffpaket", false}, {"dampfschiff", false},     {"paketdampf", false},
    };
    ExpectVerdicts(d, cases);
}

// Linking parts as German writes them: a zero suffix or an "s" that only stands inside a
// compound and gives its word the flags of a first or middle part; a stem that needs an affix.
TEST(CompoundCheck, LinkingSuffixesOnlyInsideACompound) {
    TestDictionary d;
    d.rules.compoundBegin = 'x';
    d.rules.compoundMiddle = 'y';
    d.rules.compoundEnd = 'z';
    d.rules.onlyInCompound = 'o';
    d.rules.compoundPermit = 'c';
    d.rules.needAffix = 'h';
    d.Suffix('j', "", "", ".", "xoc").Suffix('S', "", "s", ".").Suffix('L', "", "s", ".", "xoc");
    d.Prefix('k', "", "", ".", "coy");
    d.Word("Paket", "jS").Word("Verwaltung", "L").Word("verwaltung", "ozL");
    d.Word("Donau", "j").Word("dampf", "hk").Word("schiff", "oz");
    const WordCase cases[] = {
        {"Paketverwaltung", true},   {"Verwaltungspaket", false},  // paket is no end
        {"Paketsverwaltung", false},                               // S links nothing
        {"Verwaltungsschiff", true}, {"Verwaltungs", false},       // L only in compounds
        {"Donaudampfschiff", true},  {"dampf", false},             // a middle by its prefix
        {"verwaltung", false},       {"Paket", true},
        {"Paketverwaltungs", false},  // a linking suffix never ends a compound
    };
    ExpectVerdicts(d, cases);
}

TEST(CompoundCheck, AffixesInsideACompoundByPermission) {
    TestDictionary d = AnyPlace();
    d.rules.compoundPermit = 'P';
    d.rules.compoundForbid = 'F';
    d.Suffix('S', "", "s", ".").Suffix('T', "", "es", ".", "P").Suffix('X', "", "ish", ".", "F");
    d.Prefix('U', "", "un", ".");
    d.Word("cat", "CSTXU");
    const WordCase cases[] = {
        {"foocats", true},  {"catsfoo", false},    // a suffix at the end only
        {"catesfoo", true},                        // or with COMPOUNDPERMITFLAG
        {"uncatfoo", true}, {"foouncat", false},   // a prefix at the start only
        {"catish", true},   {"foocatish", false},  // COMPOUNDFORBIDFLAG keeps it out
    };
    ExpectVerdicts(d, cases);
}

TEST(CompoundCheck, ChecksAtTheJoints) {
    struct Case {
        void (*set)(TestDictionary&);
        const char* word;
        bool accepted;
    } cases[] = {
        {[](TestDictionary&) {}, "foofoo", true},
        {[](TestDictionary& d) { d.rules.checkCompoundDup = true; }, "foofoo", false},
        {[](TestDictionary& d) { d.rules.checkCompoundDup = true; }, "foobarfoo", true},
        {[](TestDictionary&) {}, "fooBar", true},
        {[](TestDictionary& d) { d.rules.checkCompoundCase = true; }, "fooBar", false},
        {[](TestDictionary&) {}, "schifffahrt", true},
        {[](TestDictionary& d) { d.rules.checkCompoundTriple = true; }, "schifffahrt", false},
        {[](TestDictionary& d) { d.rules.checkCompoundTriple = true; }, "schiffahrt", false},
        {[](TestDictionary& d) { d.rules.simplifiedTriple = d.rules.checkCompoundTriple = true; },
         "schiffahrt", true},
        {[](TestDictionary& d) {
             d.rules.compoundPatterns = {{"oo", 0, "b", 0, ""}};
         },
         "foobar", false},
        {[](TestDictionary& d) {
             d.rules.compoundPatterns = {{"oo", 0, "b", 0, ""}};
         },
         "barfoo", true},
        {[](TestDictionary& d) {
             d.rules.compoundPatterns = {{"", 'Q', "", 0, ""}};
         },
         "foobar", false},
        {[](TestDictionary& d) {
             d.rules.compoundPatterns = {{"", 'Q', "", 0, ""}};
         },
         "barfoo", true},
        {[](TestDictionary& d) {
             d.rules.compoundPatterns = {{"0", 0, "b", 0, ""}};
         },
         "foobar", false},
        {[](TestDictionary& d) {
             d.rules.compoundPatterns = {{"0", 0, "b", 0, ""}};
         },
         "foosbar", true},
        {[](TestDictionary&) {}, "foobar", true},
        {[](TestDictionary& d) {
             d.rules.checkCompoundRep = true;
             d.rules.replacements = {{"b", "c"}};
         },
         "foobar", false},
    };
    for (const Case& c : cases) {
        TestDictionary d;
        d.rules.compoundFlag = 'C';
        d.rules.compoundPermit = 'P';
        d.Suffix('S', "", "s", ".", "P");
        d.Word("foo", "CQS").Word("Bar", "C").Word("bar", "C").Word("schiff", "C");
        d.Word("fahrt", "C").Word("foocar");
        c.set(d);
        EXPECT_EQ(d.Accepts(c.word), c.accepted) << c.word;
    }
}

// By SIMPLIFIEDTRIPLE the letter that two parts share counts for the first: a last part must be
// COMPOUNDMIN letters long without it; a middle part need not.
TEST(CompoundCheck, SimplifiedTripleLastPartIsShortestWithoutTheSharedLetter) {
    TestDictionary d;
    d.rules.compoundFlag = 'z';
    d.rules.compoundMin = 4;
    d.rules.checkCompoundTriple = d.rules.simplifiedTriple = true;
    d.Word("kutt", "z").Word("ting", "z").Word("tinge", "z").Word("linje", "z");
    const WordCase cases[] = {
        {"kutting", false},
        {"kuttinge", true},
        {"kuttinglinje", true},
        {"linjekutting", false},
    };
    ExpectVerdicts(d, cases);
}

// The last part may carry two suffixes, its compound flags on the stem or the inner suffix; the
// outer suffix's flags count for nothing there. No other part has two.
TEST(CompoundCheck, LastPartMayHaveTwoSuffixes) {
    struct Case {
        const char* stemFlags;
        const char* innerContinuation;
        const char* outerContinuation;
        const char* word;
        bool accepted;
    } cases[] = {
        {"AX", "B", "", "filsatter", true},  {"AX", "B", "", "filsatt", true},
        {"AX", "B", "", "satterfil", false}, {"AX", "B", "", "filsatterfil", false},
        {"A", "BX", "", "filsatter", true},  {"A", "B", "X", "filsatter", false},
        {"AX", "BN", "", "filsatter", true}, {"AX", "BN", "", "filsatt", false},
        {"AX", "B", "O", "filsatter", true},  // ONLYINCOMPOUND on the outer suffix
    };
    for (const Case& c : cases) {
        TestDictionary d;
        d.rules.compoundFlag = 'X';
        d.rules.compoundMin = 2;
        d.rules.needAffix = 'N';
        d.rules.onlyInCompound = 'O';
        d.Suffix('A', "", "t", ".", c.innerContinuation)
            .Suffix('B', "", "er", ".", c.outerContinuation);
        d.Word("fil", "X").Word("sat", c.stemFlags);
        EXPECT_EQ(d.Accepts(c.word), c.accepted)
            << c.word << " with sat/" << c.stemFlags << ", t/" << c.innerContinuation << ", er/"
            << c.outerContinuation;
    }
}

// CHECKCOMPOUNDREP judges each way to split a word: at each joint, the two parts beside it and
// the text from the first of them to the word's end may not be a word with one REP fault (of a
// pattern not tied to the word's start or end).
TEST(CompoundCheck, RepFaultAtAJointRejectsThatSplit) {
    struct Case {
        const char* from;
        const char* to;
        const char* word;     // a word of the dictionary that the REP fault makes
        const char* checked;  // split into ab, cd, ef (gh)
        bool accepted;
    } cases[] = {
        {"c", "y", "abyd", "abcdef", false},      // the first two parts
        {"e", "y", "cdyf", "abcdefgh", false},    // two inner ones
        {"e", "y", "yfgh", "abcdefgh", false},    // the last two
        {"c", "y", "ydef", "abcdefgh", false},    // from the second part to the end
        {"c", "y", "abydef", "abcdefgh", true},   // three parts not to the end
        {"c", "y", "bydefgh", "abcdefgh", true},  // not from a joint
        {"c", "y", "yd", "abcdef", true},         // one part alone
        {"^a", "y", "ybcd", "abcd", true},        // a pattern tied to an end never applies
        {"d$", "y", "abcy", "abcd", true},
    };
    for (const Case& c : cases) {
        TestDictionary d;
        d.rules.compoundFlag = 'X';
        d.rules.compoundMin = 2;
        d.rules.checkCompoundRep = true;
        d.rules.replacements = {{c.from, c.to}};
        d.Word("ab", "X").Word("cd", "X").Word("ef", "X").Word("gh", "X").Word(c.word);
        EXPECT_EQ(d.Accepts(c.checked), c.accepted) << c.checked << " with " << c.word;
    }
    // Another split of the same word still counts.
    TestDictionary d;
    d.rules.compoundFlag = 'X';
    d.rules.compoundMin = 2;
    d.rules.checkCompoundRep = true;
    d.rules.replacements = {{"c", "y"}};
    d.Word("ab", "X").Word("cd", "X").Word("ef", "X").Word("abc", "X").Word("def", "X");
    d.Word("abyd");
    EXPECT_TRUE(d.Accepts("abcdef"));
}

TEST(CompoundCheck, CompoundRulesOverStems) {
    using R = CompoundRuleElement::Repeat;
    TestDictionary d;
    d.rules.compoundMin = 1;
    d.rules.onlyInCompound = 'c';
    d.rules.compoundRuleFlags = {{{'n', R::Any}, {'1', R::Once}, {'t', R::Once}},
                                 {{'n', R::Any}, {'m', R::Optional}, {'p', R::Once}}};
    for (const char* digit : {"0", "2", "3"}) d.Word(digit, "n");
    d.Word("1", "n1").Word("1th", "tc").Word("2th", "tc").Word("th", "pc").Word("1st", "");
    d.Suffix('E', "", "th", ".", "p").Word("4", "E");  // a part flagged by its suffix
    const WordCase cases[] = {
        {"11th", true},  {"211th", true}, {"21th", true},
        {"3th", true},   {"0th", true},   {"th", false},  // one part, and that ONLYINCOMPOUND
        {"1t", false},   {"12", false},   {"1st", true},
        {"31st", false}, {"24th", true},  {"4th", true},
    };
    ExpectVerdicts(d, cases);
}

// A word that splits every way into parts but the last: the search stops within its bound.
TEST(CompoundCheck, SearchIsBounded) {
    TestDictionary d;
    d.rules.compoundFlag = 'C';
    d.rules.compoundMin = 1;
    d.Word("a", "C").Word("aa", "C").Word("aaa", "C");
    EXPECT_TRUE(d.Accepts(std::string(60, 'a')));
    EXPECT_FALSE(d.Accepts(std::string(99, 'a') + "b"));
}

}  // namespace
