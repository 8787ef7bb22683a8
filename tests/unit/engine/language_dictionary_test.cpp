// language_dictionary_test.cpp: a language's .VTD (a Hunspell dictionary's stems, their flags
// and its rules): what goes in comes back (each homonym with its flags, every field of the
// rules), the stems' place among the words that are accepted and offered, the larger pool, and
// a table of damaged files that must all fail to open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "dictionary.h"
#include "vtd_builder.h"
#include "vtd_format.h"

namespace {

using vspell::affix::AffixEntry;
using vspell::affix::Flag;
using vspell::affix::FlagSet;
using vspell::affix::HunspellDictionary;

// Rules with every field away from its default.
vspell::affix::AffixRules EveryField() {
    vspell::affix::AffixRules r;
    r.language = "de_DE";
    r.prefixes = {{10, true, "0", "un", ".", {}}, {11, false, "", "ge", "[^aeiou]", {12, 300}}};
    r.suffixes = {{12, true, "e", "en", "[^\xe4]e", {}},
                  {13, false, "", "s", ".", {20}},
                  {300, true, "\xdf", "ss", "\xdf", {10, 12, 13}}};
    Flag f = 20;
    for (Flag* flag :
         {&r.needAffix, &r.onlyInCompound, &r.forbiddenWord, &r.keepCase, &r.circumfix,
          &r.noSuggest, &r.forceUpperCase, &r.substandard, &r.compoundFlag, &r.compoundBegin,
          &r.compoundMiddle, &r.compoundEnd, &r.compoundPermit, &r.compoundForbid, &r.compoundRoot})
        *flag = f++;
    r.compoundMin = 2;
    r.compoundWordMax = 4;
    for (bool* on : {&r.checkCompoundDup, &r.checkCompoundRep, &r.checkCompoundCase,
                     &r.checkCompoundTriple, &r.simplifiedTriple, &r.checkSharps, &r.fullStrip})
        *on = true;
    r.compoundPatterns = {{"e", 0, "a", 0, ""}, {"s", 31, "", 32, "ss"}};
    r.compoundRules = {"ABC*D?", "(aa)(bb)*"};
    using R = vspell::affix::CompoundRuleElement::Repeat;
    r.compoundRuleFlags = {{{'A', R::Once}, {'B', R::Once}, {'C', R::Any}, {'D', R::Optional}},
                           {{0x6161, R::Once}, {0x6262, R::Any}}};
    r.inputConversions = {{"\x92", "'"}};
    r.outputConversions = {{"'", "\x92"}, {"ss", "\xdf"}};
    r.ignore = "\xad";
    r.wordChars = "-.0123456789";
    r.breaks = {"-", "^-", "-$"};
    r.tryChars = "esianrtolcdugmphbyfvkw\xe4\xfc\xf6\xdf";
    r.keyboard = "qwertzuiop\xfc|asdfghjkl\xf6\xe4|yxcvbnm";
    r.replacements = {{"f", "ph"}, {"^ss", "\xdf"}, {std::string(300, 'x'), "y"}};
    r.maps = {"a\xe4", "o\xf6", "u\xfc", "ss\xdf"};
    r.phone = {{"AH(AEIOUY)-^", "*H"}, {"SCH", "X"}};
    r.maxNgramSuggestions = 7;
    return r;
}

// Stems with homonyms, a repeat, flags out of order, stems that are no word by themselves, one
// not to be offered, one with accents, one that is no run of letters and two that cannot be
// stored. The rules' flags: needAffix 20, onlyInCompound 21, forbiddenWord 22, noSuggest 25.
HunspellDictionary Small() {
    HunspellDictionary d;
    d.rules = EveryField();
    d.stems = {{"Haus", {13, 10}},
               {"Haus", {12}},
               {"Haus", {10, 13}},
               {"und", {}},
               {"Ecke", {20, 12}},
               {"Schiff", {21}},
               {"Nazi", {22}},
               {"klein", {25, 12, 12}},
               {"\xe9"
                "cole",
                {13}},
               {"z.B.", {}},
               {std::string(64, 'a'), {}},
               {"zwei Worte", {}}};
    return d;
}

// The flag sets ForEachHomonym gives for `stem`, sorted.
std::vector<FlagSet> Homonyms(const vspell::Dictionary& dict, std::string_view stem) {
    std::vector<FlagSet> sets;
    dict.ForEachHomonym(
        stem, [&](const Flag* flags, size_t count) { sets.emplace_back(flags, flags + count); });
    std::sort(sets.begin(), sets.end());
    return sets;
}

// Every word the trie spells, in order.
std::vector<std::string> TrieWords(const vspell::Dictionary& dict) {
    std::vector<std::string> words;
    std::string prefix;
    std::function<void(uint32_t)> walk = [&](uint32_t node) {
        for (uint32_t child = node + 1; child < dict.SubtreeEnd(node);
             child = dict.SubtreeEnd(child)) {
            prefix.push_back(dict.Label(child));
            if (dict.Terminal(child)) words.push_back(prefix);
            walk(child);
            prefix.pop_back();
        }
    };
    walk(0);
    return words;
}

TEST(LanguageDictionary, StemsFlagsAndRulesComeBackAsTheyWent) {
    vspell::StemReport report;
    const std::vector<unsigned char> bytes = vspell::BuildVtd(Small(), 3, &report);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(report.stems, 9u);  // "Haus" {10, 13} once
    EXPECT_EQ(report.leftOut, 2u);
    EXPECT_EQ(report.flagSets, 8u);  // the empty set among them
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Attach(bytes.data(), bytes.size()));
    EXPECT_EQ(dict.Language(), "de_DE");
    EXPECT_EQ(dict.WordCount(), 9u);

    vspell::affix::AffixRules expected = EveryField();
    expected.prefixes[1].continuation = {12, 300};
    expected.suffixes[2].continuation = {10, 12, 13};
    EXPECT_TRUE(dict.Rules() == expected);
    EXPECT_EQ(dict.Rules().replacements[2].first.size(), 300u);

    const std::vector<FlagSet> none = {{}};
    struct Case {
        const char* stem;
        std::vector<FlagSet> homonyms;
    } cases[] = {
        {"Haus", {{10, 13}, {12}}},
        {"und", none},
        {"Ecke", {{12, 20}}},
        {"Schiff", {{21}}},
        {"Nazi", {{22}}},
        {"klein", {{12, 25}}},
        {"\xe9"
         "cole",
         {{13}}},
        {"z.B.", none},
        {"haus", {}},  // exactly as written
        {"HAUS", {}},
        {"ecole", {}},
        {"Hau", {}},
        {"zwei Worte", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Homonyms(dict, c.stem), c.homonyms) << c.stem;
}

TEST(LanguageDictionary, StemsThatAreNoWordsAreNeitherAcceptedNorOffered) {
    const std::vector<unsigned char> bytes = vspell::BuildVtd(Small(), 3);
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Attach(bytes.data(), bytes.size()));
    struct Case {
        const char* word;
        bool found, suggestible;
    } cases[] = {
        {"Haus", true, true},
        {"HAUS", true, true},
        {"haus", false, false},
        {"und", true, true},
        {"Und", true, true},
        {"klein", true, false},
        {"Ecke", false, false},    // needs an affix
        {"Schiff", false, false},  // only in compounds
        {"Nazi", false, false},    // forbidden
        {"\xe9"
         "cole",
         true, true},
        {"ecole", false, false},  // the plain spelling of an accented stem is no word here
        {"Haus's", false, false},
        {"z.B.", true, true},  // accepted, never reached by the trie
    };
    for (const Case& c : cases) {
        const vspell::Dictionary::Match m = dict.Find(c.word);
        EXPECT_EQ(m.found, c.found) << c.word;
        EXPECT_EQ(m.suggestible, c.suggestible) << c.word;
        EXPECT_EQ(m.tier, m.suggestible ? 3 : m.found ? vspell::vtd::kNoSuggestTier : 0) << c.word;
    }
    EXPECT_EQ(TrieWords(dict), (std::vector<std::string>{"ecole", "haus", "und"}));
    EXPECT_EQ(dict.Sounds().Nodes(), 1u);  // no English sound keys
    EXPECT_EQ(dict.SuggestTier("ecke"), -1);
}

TEST(LanguageDictionary, AnEnglishDictionaryHasNoLanguageAndWordsWithoutFlags) {
    const std::vector<unsigned char> bytes =
        vspell::BuildVtd({{"polish", 2}, {"Polish", 4}, {"fulfil", 0, false, true}});
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Attach(bytes.data(), bytes.size()));
    EXPECT_EQ(dict.Language(), "");
    EXPECT_TRUE(dict.Rules() == vspell::affix::AffixRules{});
    EXPECT_EQ(Homonyms(dict, "polish"), std::vector<FlagSet>{{}});
    EXPECT_EQ(Homonyms(dict, "fulfil"), std::vector<FlagSet>{});  // offered, never accepted
}

// More stems than the bytes an English file's pool may hold: they fit, and the last ones are
// found at their offsets; stems past the larger pool give no file.
TEST(LanguageDictionary, StemsFillAPoolTwiceTheEnglishOne) {
    HunspellDictionary d;
    d.rules.language = "nb_NO";
    const size_t stems = vspell::vtd::kMaxPool / 60 + 1000;  // 61 bytes, an even 62 apart
    for (size_t n = 0; n < stems; ++n) {
        std::string w(61, 'a');
        for (size_t k = 61, v = n; v > 0; v /= 26) w[--k] = static_cast<char>('a' + v % 26);
        d.stems.push_back({w, {static_cast<Flag>(1 + n % 3)}});
    }
    std::vector<unsigned char> bytes = vspell::BuildVtd(d, 5);
    ASSERT_FALSE(bytes.empty());
    vspell::vtd::Header h;
    std::memcpy(&h, bytes.data(), sizeof h);
    EXPECT_GT(h.poolSize, vspell::vtd::kMaxPool);
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Attach(bytes.data(), bytes.size()));
    for (size_t n : {size_t{0}, stems / 2, stems - 1}) {
        const vspell::affix::Stem& s = d.stems[n];
        EXPECT_TRUE(dict.Find(s.word).found) << n;
        EXPECT_EQ(Homonyms(dict, s.word), std::vector<FlagSet>{s.flags}) << n;
    }
    EXPECT_FALSE(dict.Find(std::string(61, 'b')).found);

    d.stems.resize(vspell::vtd::kMaxPoolV4 / 62 + 1);
    for (size_t n = stems; n < d.stems.size(); ++n)
        d.stems[n] = {"b" + d.stems[n - stems].word.substr(1), {}};
    EXPECT_TRUE(vspell::BuildVtd(d, 5).empty());
}

TEST(LanguageDictionary, NoFileForALanguageCodeThatDoesNotFit) {
    for (const char* code : {"", "ca_ES_valencia_x", "fr FR", "fr\x7f"}) {
        HunspellDictionary d = Small();
        d.rules.language = code;
        EXPECT_TRUE(vspell::BuildVtd(d, 3).empty()) << code;
    }
}

// Each bad file is made from a good one, its checksum made right again, so that the structure
// checks behind it are what refuses it.
TEST(LanguageDictionary, DamagedSectionsDoNotOpen) {
    const std::vector<unsigned char> good = vspell::BuildVtd(Small(), 3);
    vspell::vtd::Header h;
    vspell::vtd::LanguageHeader lh;
    std::memcpy(&h, good.data(), sizeof h);
    std::memcpy(&lh, good.data() + vspell::vtd::kHeaderSizeV3, sizeof lh);
    const size_t at = vspell::vtd::kHeaderSizeV3;
    using LH = vspell::vtd::LanguageHeader;
    auto sealed = [](std::vector<unsigned char> b) {
        const uint32_t size = static_cast<uint32_t>(b.size());
        std::memcpy(b.data() + offsetof(vspell::vtd::Header, fileSize), &size, 4);
        const uint32_t sum = vspell::vtd::Checksum(b.data(), b.size());
        std::memcpy(b.data() + vspell::vtd::kChecksumFieldOffset, &sum, 4);
        return b;
    };
    auto with = [&](size_t offset, uint32_t value) {
        std::vector<unsigned char> b = good;
        std::memcpy(b.data() + offset, &value, 4);
        return sealed(b);
    };
    auto withByte = [&](size_t offset, unsigned char value) {
        std::vector<unsigned char> b = good;
        b[offset] = value;
        return sealed(b);
    };
    auto cut = [&](size_t size) {
        return sealed(std::vector<unsigned char>(good.begin(), good.begin() + size));
    };
    // A slot that holds a stem, and the position of the flag set of "Haus" {12}.
    size_t filled = 0;
    while (filled < h.slotCount && vspell::Load32(good.data() + h.slotsOffset + 4 * filled) == 0)
        ++filled;
    const size_t positions = lh.flagSetsOffset, sets = positions + 4 * lh.flagSetCount;
    const uint32_t secondSet = vspell::Load32(good.data() + positions + 4);
    // The rules' first switch: after the last flag (34), compoundMin (2) and compoundWordMax (4).
    const unsigned char beforeSwitches[] = {34, 0, 2, 4};
    const size_t firstSwitch = std::search(good.begin() + lh.rulesOffset, good.end(),
                                           std::begin(beforeSwitches), std::end(beforeSwitches)) -
                               good.begin() + sizeof beforeSwitches;
    ASSERT_EQ(good[firstSwitch], 1);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"cut in the rules", cut(lh.rulesOffset + lh.rulesSize / 2)},
        {"cut in the stem flags", cut(lh.stemFlagsOffset + 4)},
        {"rules one byte short", with(at + offsetof(LH, rulesSize), lh.rulesSize - 1)},
        {"rules past the end", with(at + offsetof(LH, rulesSize), lh.rulesSize + 8)},
        {"rules offset out of bounds", with(at + offsetof(LH, rulesOffset), 0xfffffff0u)},
        {"stem flags out of bounds", with(at + offsetof(LH, stemFlagsOffset), 0xfffffff0u)},
        {"flag sets out of bounds", with(at + offsetof(LH, flagSetsOffset), 0xfffffff0u)},
        {"flag sets past the end", with(at + offsetof(LH, flagSetsSize), 0x7fffffffu)},
        {"flag sets unaligned", with(at + offsetof(LH, flagSetsOffset), lh.flagSetsOffset + 2)},
        {"more flag sets than the table holds",
         with(at + offsetof(LH, flagSetCount), lh.flagSetsSize)},
        {"no flag sets", with(at + offsetof(LH, flagSetCount), 0)},
        {"a flag-set index out of range", with(lh.stemFlagsOffset + 4 * filled, lh.flagSetCount)},
        {"a flag-set index far out of range", with(lh.stemFlagsOffset + 4 * filled, ~0u)},
        {"a flag set's position past the table", with(positions + 4, lh.flagSetsSize)},
        {"a flag set's count past the table", withByte(sets + 2 * secondSet, 0xff)},
        {"the empty set not empty", withByte(sets, 1)},
        {"a flag set out of order", with(sets + 2 * secondSet + 2, 0x00050009u)},
        {"a flag 0 in a set", with(sets + 2 * secondSet + 2, 0)},
        {"a switch of the rules neither 0 nor 1", withByte(firstSwitch, 2)},
        {"the rules' last number cut short", withByte(lh.rulesOffset + lh.rulesSize - 1, 0x87)},
        {"no language", withByte(at, 0)},
        {"a language without its NUL", with(at + 12, 0x41414141u)},
        {"a language with a control character", withByte(at + 1, '\n')},
        {"bytes after the language's NUL", withByte(at + 14, 'x')},
        {"reserved", with(at + offsetof(LH, reserved), 1)},
        {"the pool past the larger limit",
         with(offsetof(vspell::vtd::Header, poolSize), vspell::vtd::kMaxPoolV4 + 1)},
        {"a version 3 header size",
         with(offsetof(vspell::vtd::Header, headerSize), vspell::vtd::kHeaderSizeV3)},
    };
    const std::vector<unsigned char> resealed = sealed(good);
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Attach(resealed.data(), resealed.size())) << "the good file itself";
    for (const Case& c : cases) {
        vspell::Dictionary dict;
        EXPECT_FALSE(dict.Attach(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_FALSE(dict.IsOpen()) << c.what;
    }
}

}  // namespace
