// hunspell_reader_test.cpp: the reader of Hunspell dictionaries over small files of each
// notation (hunspell/), over malformed ones, and over Debian's own dictionaries where their
// packages are installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "affix_rules.h"
#include "hunspell_dictionary.h"
#include "hunspell_source.h"

namespace {

using vspell::affix::AffixEntry;
using vspell::affix::Flag;
using vspell::affix::FlagSet;
using vspell::affix::HunspellDictionary;
using vspell::affix::Stem;
using vspell::hunspell::FormatError;
using vspell::hunspell::ReadHunspellDictionary;
using vspell::hunspell::ReadNotes;

const std::string kFixtures = TOLVEN_SOURCE_DIR "/tests/unit/vtdc/hunspell/";

// A two-character flag as the reader numbers it.
Flag Long(const char (&f)[3]) {
    return static_cast<Flag>(static_cast<unsigned char>(f[0]) << 8 |
                             static_cast<unsigned char>(f[1]));
}

// The stem `word`, or nullptr.
const Stem* FindStem(const HunspellDictionary& d, const std::string& word) {
    for (const Stem& s : d.stems)
        if (s.word == word) return &s;
    return nullptr;
}

std::vector<std::string> Words(const HunspellDictionary& d) {
    std::vector<std::string> words;
    for (const Stem& s : d.stems) words.push_back(s.word);
    return words;
}

TEST(HunspellReader, TwoCharacterFlagsCrlfLinesAndEscapedSlashes) {
    ReadNotes notes;
    const HunspellDictionary d = ReadHunspellDictionary(kFixtures + "long.dic", &notes);
    EXPECT_EQ(notes.name, "long");
    // Morphological fields after a space or a tab are no part of a stem; a space before a word
    // is ("to do"); "\/" is a slash of the stem.
    EXPECT_EQ(Words(d), (std::vector<std::string>{"fly", "and/or", "to do", "cat", "list", "it"}));
    EXPECT_EQ(d.stems[0].flags, (FlagSet{Long("Aa"), Long("Bb")}));
    EXPECT_EQ(d.stems[1].flags, FlagSet{Long("Aa")});
    EXPECT_EQ(d.stems[2].flags, FlagSet{Long("Cc")});
    EXPECT_EQ(d.stems[4].flags, (FlagSet{Long("N1"), Long("n2")}));
    EXPECT_EQ(d.stems[5].flags, FlagSet{Long("()")});

    const auto& r = d.rules;
    EXPECT_EQ(r.language, "long");
    ASSERT_EQ(r.suffixes.size(), 2u);
    const AffixEntry& ies = r.suffixes[1];
    EXPECT_EQ(ies.flag, Long("Aa"));
    EXPECT_TRUE(ies.crossProduct);
    EXPECT_EQ(ies.strip, "y");
    EXPECT_EQ(ies.add, "ies");
    EXPECT_EQ(ies.condition, "[^aeiou]y");
    EXPECT_EQ(ies.continuation, (FlagSet{Long("Bb"), Long("Cc")}));
    EXPECT_EQ(r.suffixes[0].add, "s");  // the morphological field after "." is not read
    EXPECT_EQ(r.suffixes[0].condition, ".");
    ASSERT_EQ(r.prefixes.size(), 1u);
    EXPECT_FALSE(r.prefixes[0].crossProduct);
    EXPECT_EQ(r.prefixes[0].strip, "");
    EXPECT_EQ(r.prefixes[0].add, "re");

    EXPECT_EQ(r.compoundBegin, Long("Ca"));
    EXPECT_EQ(r.compoundEnd, Long("Cc"));
    EXPECT_EQ(r.onlyInCompound, Long("Cx"));
    EXPECT_EQ(r.compoundMin, 2u);
    EXPECT_TRUE(r.breaks.empty());  // BREAK 0: none, not the default ones

    // COMPOUNDRULE's flags stand in parentheses, "()" one of them.
    using Repeat = vspell::affix::CompoundRuleElement::Repeat;
    EXPECT_EQ(r.compoundRules, (std::vector<std::string>{"(N1)(n2)*", "(N1)?(())"}));
    ASSERT_EQ(r.compoundRuleFlags.size(), 2u);
    ASSERT_EQ(r.compoundRuleFlags[0].size(), 2u);
    EXPECT_EQ(r.compoundRuleFlags[0][0].flag, Long("N1"));
    EXPECT_EQ(r.compoundRuleFlags[0][0].repeat, Repeat::Once);
    EXPECT_EQ(r.compoundRuleFlags[0][1].flag, Long("n2"));
    EXPECT_EQ(r.compoundRuleFlags[0][1].repeat, Repeat::Any);
    ASSERT_EQ(r.compoundRuleFlags[1].size(), 2u);
    EXPECT_EQ(r.compoundRuleFlags[1][0].repeat, Repeat::Optional);
    EXPECT_EQ(r.compoundRuleFlags[1][1].flag, Long("()"));

    ASSERT_EQ(r.compoundPatterns.size(), 2u);
    EXPECT_EQ(r.compoundPatterns[0].endOfFirst, "o");
    EXPECT_EQ(r.compoundPatterns[0].firstFlag, Long("Aa"));
    EXPECT_EQ(r.compoundPatterns[0].startOfSecond, "e");
    EXPECT_EQ(r.compoundPatterns[0].secondFlag, Long("Bb"));
    EXPECT_EQ(r.compoundPatterns[0].replacement, "oe");
    EXPECT_EQ(r.compoundPatterns[1].endOfFirst, "");
    EXPECT_EQ(r.compoundPatterns[1].firstFlag, Long("Ca"));
    EXPECT_EQ(r.compoundPatterns[1].replacement, "");  // "# ..." would be a comment
}

TEST(HunspellReader, StatsLineGivesTheFiguresOfOneDictionary) {
    ReadNotes notes;
    const HunspellDictionary utf8 = ReadHunspellDictionary(kFixtures + "utf8", &notes);
    EXPECT_EQ(vspell::hunspell::StatsLine(utf8, notes),
              "utf8: 3 stems (1 outside Windows-1252, 0 with bad flags), 0 prefixes and 2 "
              "suffixes (2 outside), compounds: COMPOUNDFLAG, skipped: none");
    const HunspellDictionary num = ReadHunspellDictionary(kFixtures + "num", &notes);
    EXPECT_EQ(vspell::hunspell::StatsLine(num, notes),
              "num: 4 stems (0 outside Windows-1252, 0 with bad flags), 0 prefixes and 2 "
              "suffixes (0 outside), compounds: none, skipped: AM");
}

TEST(HunspellReader, NumberFlagsAndTheirAliases) {
    ReadNotes notes;
    const HunspellDictionary d = ReadHunspellDictionary(kFixtures + "num", &notes);
    // AF numbers stand for their flags in the .dic and in a continuation; with AM lines a
    // number after a stem is its morphology, not part of it ("tree 1").
    EXPECT_EQ(Words(d), (std::vector<std::string>{"walk", "house", "root", "tree"}));
    EXPECT_EQ(d.stems[0].flags, (FlagSet{1, 2}));
    EXPECT_EQ(d.stems[1].flags, (FlagSet{999, 65000}));
    EXPECT_EQ(d.stems[2].flags, FlagSet{3});
    EXPECT_TRUE(d.stems[3].flags.empty());
    ASSERT_EQ(d.rules.suffixes.size(), 2u);
    EXPECT_EQ(d.rules.suffixes[0].continuation, FlagSet{3});
    EXPECT_EQ(d.rules.suffixes[1].flag, 3);
    EXPECT_EQ(d.rules.needAffix, 999);
    EXPECT_EQ(notes.skipped.count("AM"), 1u);
}

TEST(HunspellReader, Utf8FlagsMapsAndLettersOutsideTheCodePage) {
    const HunspellDictionary d = ReadHunspellDictionary(kFixtures + "utf8.aff");
    const auto& r = d.rules;
    // "Ādam" has a letter that Windows-1252 lacks; "mĳn" is written as OCONV writes "ĳ".
    EXPECT_EQ(Words(d), (std::vector<std::string>{"mijn", "caf\xE9", "gr\xFC\xDF"}));
    EXPECT_EQ(d.stemsOutsideCodePage, 1u);
    EXPECT_EQ(FindStem(d, "caf\xE9")->flags, (FlagSet{0xE9, 0x17F}));  // é and ſ as flags
    EXPECT_EQ(r.keepCase, 0xE9);
    EXPECT_EQ(r.compoundFlag, 0x17F);

    // A set loses the letter it cannot hold; a line whose added text, or whose only letter of
    // a set, is outside the code page is left out; "[^ĳ]" is any letter.
    ASSERT_EQ(r.suffixes.size(), 2u);
    EXPECT_EQ(r.suffixes[0].condition, "[ae]");
    EXPECT_EQ(r.suffixes[1].add, "y");
    EXPECT_EQ(r.suffixes[1].condition, ".");
    EXPECT_EQ(d.affixesOutsideCodePage, 2u);

    // MAP's sequences keep their parentheses; a line left with one letter is no map.
    EXPECT_EQ(r.maps, (std::vector<std::string>{"\xDF(ss)", "a\xE1"}));
    EXPECT_EQ(r.inputConversions, (std::vector<vspell::affix::StringPair>{{"\x92", "'"}}));
    EXPECT_EQ(r.outputConversions, (std::vector<vspell::affix::StringPair>{{"'", "\x92"}}));
    EXPECT_EQ(r.tryChars, "eaoiu");
    EXPECT_EQ(r.keyboard, "qwe|asd");
    EXPECT_EQ(r.wordChars, "-\x92");
    EXPECT_EQ(r.breaks, (std::vector<std::string>{"-", "^-", "-$"}));  // no BREAK line
}

TEST(HunspellReader, Iso8859FilesAndOneByteFlags) {
    ReadNotes notes;
    const HunspellDictionary d = ReadHunspellDictionary(kFixtures + "latin1.dic", &notes);
    const auto& r = d.rules;
    // IGNORE's characters are taken out of the stems.
    EXPECT_EQ(Words(d), (std::vector<std::string>{"stra\xDF"
                                                  "e",
                                                  "abcdef"}));
    EXPECT_EQ(d.stems[0].flags, (FlagSet{'h', 0xE9}));
    ASSERT_EQ(r.suffixes.size(), 1u);
    EXPECT_EQ(r.suffixes[0].flag, 0xE9);
    EXPECT_EQ(r.suffixes[0].add, "\xE9s");
    EXPECT_EQ(r.tryChars,
              "\xE9"
              "ea");
    EXPECT_EQ(r.replacements, (std::vector<vspell::affix::StringPair>{{"\xDF", "ss"}}));
    EXPECT_EQ(r.phone, (std::vector<vspell::affix::PhoneRule>{{"AH(AEIOUY)-^", "*H"}}));
    EXPECT_EQ(r.ignore, "-");
    EXPECT_EQ(r.language, "de_DE");
    EXPECT_EQ(r.needAffix, 'h');
    EXPECT_EQ(r.forbiddenWord, 'd');
    EXPECT_EQ(r.circumfix, 'f');
    EXPECT_EQ(r.noSuggest, 'n');
    EXPECT_EQ(r.compoundPermit, 'c');
    EXPECT_EQ(r.compoundWordMax, 2u);
    EXPECT_EQ(r.maxNgramSuggestions, 7u);
    EXPECT_TRUE(r.checkSharps && r.fullStrip && r.checkCompoundTriple && r.simplifiedTriple);
    EXPECT_FALSE(r.checkCompoundDup);
    EXPECT_EQ(notes.skipped, (std::map<std::string, std::size_t>{{"COMPOUNDSYLLABLE", 1}}));

    // ISO 8859-15 has the euro sign and "œ" where ISO 8859-1 has "¤" and "½".
    EXPECT_EQ(Words(ReadHunspellDictionary(kFixtures + "latin9")),
              (std::vector<std::string>{"\x80uro", "\x9Cuvre"}));
}

// A pair of files written for one case, most of them malformed dictionaries.
class MalformedDictionary : public ::testing::Test {
  protected:
    std::string Write(const std::string& aff, const std::string& dic) {
        const std::string base = dir_ + "/bad";
        std::ofstream(base + ".aff", std::ios::binary) << aff;
        std::ofstream(base + ".dic", std::ios::binary) << dic;
        return base;
    }
    void SetUp() override {
        dir_ = ::testing::TempDir() + "hunspell_reader_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

TEST_F(MalformedDictionary, NamesTheFileAndLine) {
    struct Case {
        const char* aff;
        const char* dic;
        const char* error;  // what the message ends with, after the path
    };
    const Case cases[] = {
        {"SFX A Y 2\nSFX A 0 s .\nPFX B Y 1\n", "1\nx\n",
         ".aff:3: SFX announces 2 lines, and 1 come before this one"},
        {"SFX A Y 2\nSFX A 0 s .\n", "1\nx\n",
         ".aff:1: SFX announces 2 lines, and the file ends after 1"},
        {"SFX A Y 1\nSFX B 0 s .\n", "1\nx\n", ".aff:2: the flag is not that of the group above"},
        {"SFX A X 1\n", "1\nx\n", ".aff:1: the cross product is not Y or N"},
        {"SFX A Y 1\nSFX A 0\n", "1\nx\n",
         ".aff:2: an affix line holds FLAG STRIP ADD [CONDITION]"},
        {"SFX A Y 1\nSFX A 0 s [ae\n", "1\nx\n", ".aff:2: the condition has a \"[\" not closed"},
        {"REP two\n", "1\nx\n", ".aff:1: the count of lines \"two\" is no number"},
        {"SET KOI8-R\n", "1\nx\n",
         ".aff:1: SET names no encoding this reader knows (UTF-8, ISO8859-1, ISO8859-15)"},
        {"FLAG short\n", "1\nx\n", ".aff:1: FLAG names no flag notation (long, num, UTF-8)"},
        {"FLAG long\nNEEDAFFIX A\n", "1\nx\n",
         ".aff:2: the two-character flags \"A\" are cut short"},
        {"FLAG num\nSFX 70000 Y 0\n", "1\nx\n", ".aff:2: the flag 70000 is not from 1 to 65535"},
        {"FLAG long\nCOMPOUNDRULE 1\nCOMPOUNDRULE Aa*\n", "1\nx\n",
         ".aff:3: the rule \"Aa*\" writes a flag without parentheses"},
        {"AF 1\nAF A\nSFX A Y 1\nSFX A 0 s/2 .\n", "1\nx\n",
         ".aff:4: the flag alias 2 is not from 1 to 1 (the AF lines)"},
        {"SET UTF-8\n", "1\ncaf\xE9\n", ".dic:2: the stem is no UTF-8"},
        {"SET UTF-8\nTRY \xE9\n", "1\nx\n", ".aff:2: \"\xE9\" is no UTF-8"},
        {"", "x\n", ".dic:1: the count of stems \"x\" is no number"},
        {"COMPOUNDMIN\n", "1\nx\n", ".aff:1: COMPOUNDMIN needs its value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aff);
        const std::string base = Write(c.aff, c.dic);
        try {
            ReadHunspellDictionary(base);
            ADD_FAILURE() << "read without an error";
        } catch (const FormatError& e) {
            EXPECT_EQ(std::string(e.what()), base + c.error);
        }
    }
    try {
        ReadHunspellDictionary(dir_ + "/missing");
        ADD_FAILURE() << "read without an error";
    } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()), dir_ + "/missing.aff: cannot be read");
    }
}

TEST_F(MalformedDictionary, StemsWithFlagsOfNoNotationAreLeftOutAndCounted) {
    // Danish writes "A/S" without escaping its slash: "S" is no number flag.
    ReadNotes notes;
    const HunspellDictionary d =
        ReadHunspellDictionary(Write("FLAG num\n", "3\nA/S\nbil/1,2\nby/1,\n"), &notes);
    EXPECT_EQ(Words(d), std::vector<std::string>{"bil"});
    EXPECT_EQ(notes.stemsWithBadFlags, 2u);
    // So is a stem with an alias that no AF line gives.
    const HunspellDictionary aliased =
        ReadHunspellDictionary(Write("AF 1\nAF A\n", "2\nx/2\ny/1\n"), &notes);
    EXPECT_EQ(Words(aliased), std::vector<std::string>{"y"});
    EXPECT_EQ(notes.stemsWithBadFlags, 1u);
}

TEST_F(MalformedDictionary, OneByteFlagsOfAUtf8FileAreItsBytes) {
    // Italian names groups "À" (0xC3 0x80) in a UTF-8 file without FLAG: a group's flag is its
    // first byte, as Hunspell takes it, and a stem's flags are every byte.
    const HunspellDictionary d = ReadHunspellDictionary(
        Write("SET UTF-8\nSFX \xC3\x80 Y 1\nSFX \xC3\x80 0 s .\n", "1\nfoo/\xC3\x80\n"));
    ASSERT_EQ(d.rules.suffixes.size(), 1u);
    EXPECT_EQ(d.rules.suffixes[0].flag, 0xC3);
    EXPECT_EQ(d.stems[0].flags, (FlagSet{0x80, 0xC3}));
}

// Debian's dictionaries, each read whole with sane figures, where its package is installed.
struct Debian {
    const char* name;
    const char* package;
    std::size_t minStems;
    const char* stem;  // a stem of the language, in Windows-1252
    bool compounds;
};

class DebianDictionary : public ::testing::TestWithParam<Debian> {};

TEST_P(DebianDictionary, ReadsWithSaneFigures) {
    const Debian& p = GetParam();
    const std::string path = std::string("/usr/share/hunspell/") + p.name + ".dic";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << p.package << " is not installed";
    ReadNotes notes;
    const HunspellDictionary d = ReadHunspellDictionary(path, &notes);
    const auto& r = d.rules;
    EXPECT_GE(d.stems.size(), p.minStems);
    EXPECT_LT(d.stemsOutsideCodePage * 20, d.stems.size());  // French: "CO₂", "Mᵐᵉ"
    EXPECT_LT(notes.stemsWithBadFlags, 10u);
    EXPECT_GE(r.suffixes.size(), 400u);
    EXPECT_LT(d.affixesOutsideCodePage * 50, r.suffixes.size() + r.prefixes.size());
    EXPECT_NE(FindStem(d, p.stem), nullptr) << p.stem;
    const bool compounds = r.compoundFlag || r.compoundBegin || !r.compoundRules.empty();
    EXPECT_EQ(compounds, p.compounds);
    ASSERT_EQ(r.compoundRuleFlags.size(), r.compoundRules.size());
    for (const auto& rule : r.compoundRuleFlags) {
        EXPECT_FALSE(rule.empty());
        for (const auto& item : rule) EXPECT_NE(item.flag, vspell::affix::kNoFlag);
    }
    // Every affix's flag is one a stem or an affix's continuation may carry: no 0.
    for (const auto* side : {&r.prefixes, &r.suffixes})
        for (const AffixEntry& e : *side) ASSERT_NE(e.flag, vspell::affix::kNoFlag);
}

INSTANTIATE_TEST_SUITE_P(
    Debian, DebianDictionary,
    ::testing::Values(Debian{"fr_FR", "hunspell-fr", 80000,
                             "\xE9"
                             "cole",
                             false},
                      Debian{"de_DE", "hunspell-de-de", 70000,
                             "Stra\xDF"
                             "e",
                             true},
                      Debian{"es_ES", "hunspell-es", 60000, "a\xF1o", false},
                      Debian{"it_IT", "hunspell-it", 90000, "citt\xE0", false},
                      Debian{"pt_BR", "hunspell-pt-br", 300000, "cora\xE7\xE3o", false},
                      Debian{"pt_PT", "hunspell-pt-pt", 40000, "cora\xE7\xE3o", false},
                      Debian{"nl_NL", "hunspell-nl", 170000, "zijn", true},  // "zĳn" in the file
                      Debian{"sv_SE", "hunspell-sv", 150000, "h\xE4lsa", true},
                      Debian{"da_DK", "hunspell-da", 150000,
                             "k\xF8"
                             "be",
                             true},
                      Debian{"nb_NO", "hunspell-no", 300000, "v\xE6re", true},
                      Debian{"ca", "hunspell-ca", 200000, "catal\xE0", false}),
    [](const ::testing::TestParamInfo<Debian>& info) { return std::string(info.param.name); });

}  // namespace
