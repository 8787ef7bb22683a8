// language_speller_test.cpp: the speller with a language's dictionary, compiled in the test from
// Debian's Hunspell dictionary (skipped where its package is missing): each language's table of
// cases and its options (tests/scenarios/language_cases.h) through the speller's check and
// suggestions, the rules over the .VTD's stems giving the verdicts of the same rules over the
// stems in memory, and a mixed-case stem found under its ALL CAPS form in the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "../../scenarios/language_cases.h"
#include "casing.h"
#include "dictionary.h"
#include "dictionary_stem_index.h"
#include "engine_fixture.h"
#include "hunspell_dictionary.h"
#include "rule_check.h"
#include "speller.h"
#include "stem_index.h"
#include "vtd_builder.h"

namespace {

using language_scenarios::kLanguageCases;
using language_scenarios::LanguageCase;

// A Debian dictionary read and compiled once for the whole run.
struct Compiled {
    vspell::affix::HunspellDictionary source;
    std::string vtd;  // the file's path
};

const engine_test::ScratchDir& Scratch() {
    static const engine_test::ScratchDir dir;
    return dir;
}

const Compiled* Compile(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Compiled>> compiled;
    auto& slot = compiled[name];
    if (slot) return slot.get();
    const std::string path = "/usr/share/hunspell/" + name;
    if (!std::filesystem::exists(path + ".dic")) return nullptr;
    slot = std::make_unique<Compiled>();
    slot->source = vspell::hunspell::ReadHunspellDictionary(path);
    const std::vector<unsigned char> bytes = vspell::BuildVtd(slot->source, 5);
    slot->vtd = Scratch().File(name + ".VTD");
    engine_test::WriteBytes(slot->vtd, std::string(bytes.begin(), bytes.end()));
    return slot.get();
}

}  // namespace

namespace language_scenarios {
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.dictionary;
}
}  // namespace language_scenarios

namespace {

class LanguageSpeller : public ::testing::TestWithParam<LanguageCase> {
  protected:
    void SetUp() override {
        compiled_ = Compile(GetParam().dictionary);
        if (!compiled_) GTEST_SKIP() << GetParam().package << " is not installed";
        ASSERT_TRUE(speller_.OpenStandard(compiled_->vtd.c_str()));
        ASSERT_EQ(speller_.Standard().Language(), compiled_->source.rules.language);
        speller_.SetOptions(0);  // ALL CAPS words checked too
    }
    // The speller as the table's checks drive it.
    language_scenarios::LanguageSpeller Driven() {
        return {[this](const std::string& w) { return speller_.IsCorrect(w); },
                [this](const std::string& w) { return speller_.Suggestions(w); },
                [this](unsigned short options) { speller_.SetOptions(options); }};
    }
    const Compiled* compiled_ = nullptr;
    vspell::Speller speller_;
};

TEST_P(LanguageSpeller, AcceptsFlagsAndSuggestsAsTheTableSays) {
    language_scenarios::CheckTheTable(GetParam(), Driven());
}

TEST_P(LanguageSpeller, OptionsApplyToTheLanguagesWords) {
    language_scenarios::CheckTheOptions(GetParam(), Driven());
}

// The rules give the same verdicts over the file's stems as over the stems in memory: on the
// table's words, and on every 97th stem of the dictionary in lower case, Capitalised, ALL CAPS
// and with a letter doubled.
TEST_P(LanguageSpeller, TheFilesStemsJudgeAsTheStemsInMemory) {
    const vspell::affix::AffixRules& rules = compiled_->source.rules;
    const vspell::affix::MemoryStemIndex memory(compiled_->source.stems, rules);
    const vspell::affix::RuleCheck inMemory(rules, memory);
    const vspell::DictionaryStemIndex file(speller_.Standard());
    const vspell::affix::RuleCheck inFile(speller_.Standard().Rules(), file);
    std::vector<std::string> words = GetParam().accepted;
    words.insert(words.end(), GetParam().flagged.begin(), GetParam().flagged.end());
    const auto& stems = compiled_->source.stems;
    for (size_t i = 0; i < stems.size(); i += 97) {
        const std::string& w = stems[i].word;
        // Stems that no .VTD holds (vspell::StemReport::leftOut).
        if (w.empty() || w.size() > vspell::vtd::kMaxWordLength ||
            std::any_of(w.begin(), w.end(), [](char c) { return c == ' ' || (c >= 0 && c < 32); }))
            continue;
        const std::string lower = vspell::Lowered(w), upper = vspell::Uppered(w);
        std::string capital = lower, doubled = w;
        capital[0] = vspell::ToUpper(capital[0]);
        doubled.insert(doubled.size() / 2, 1, doubled[doubled.size() / 2]);
        words.insert(words.end(), {w, lower, upper, capital, doubled});
    }
    // The file holds the pieces of the stems with an apostrophe inside ("aujourd", "hui" of
    // "aujourd'hui"), which the scan hands over apart, as stems of their own.
    std::set<std::string> pieces;  // in lower case
    for (const vspell::affix::Stem& s : stems) {
        const size_t at = s.word.find('\'');
        if (at == std::string::npos || at == 0 || at + 1 == s.word.size()) continue;
        for (const std::string& piece : {s.word.substr(0, at), s.word.substr(at + 1)})
            pieces.insert(vspell::Lowered(piece));
    }
    auto isPiece = [&pieces](const std::string& word) {
        return pieces.count(vspell::Lowered(word)) > 0;
    };
    size_t accepted = 0;
    for (const std::string& word : words) {
        if (isPiece(word)) continue;
        const bool expected = inMemory.Accepts(word);
        accepted += expected;
        EXPECT_EQ(inFile.Accepts(word), expected) << word;
    }
    EXPECT_GT(accepted, words.size() / 4);  // the sample is no run of misses
}

INSTANTIATE_TEST_SUITE_P(Debian, LanguageSpeller, ::testing::ValuesIn(kLanguageCases),
                         [](const auto& info) { return std::string(info.param.dictionary); });

// A mixed-case stem stands for its ALL CAPS form, but not with KEEPCASE, and no other case;
// a lower-case stem for its Capitalised and ALL CAPS forms. The same in a language that makes
// compounds, whose stems are looked up behind a filter.
TEST(DictionaryStemIndex, FindsAMixedCaseStemUnderItsAllCapsForm) {
    for (const vspell::affix::Flag compoundFlag :
         {vspell::affix::kNoFlag, vspell::affix::Flag{'C'}}) {
        vspell::affix::HunspellDictionary d;
        d.rules.language = "xx_XX";
        d.rules.keepCase = 'K';
        d.rules.compoundFlag = compoundFlag;
        d.stems = {{"iPod", {}}, {"McKay", {'K'}}, {"haus", {}}, {"\xe9t\xe9", {}}};
        const std::vector<unsigned char> bytes = vspell::BuildVtd(d, 5);
        engine_test::ScratchDir dir;
        const std::string path = dir.File("XX.VTD");
        engine_test::WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        vspell::Speller speller;
        ASSERT_TRUE(speller.OpenStandard(path.c_str()));
        speller.SetOptions(0);
        const std::pair<const char*, bool> cases[] = {
            {"iPod", true},      {"IPOD", true}, {"ipod", false}, {"Ipod", false},  {"McKay", true},
            {"MCKAY", false},    {"haus", true}, {"Haus", true},  {"HAUS", true},   {"hAUS", false},
            {"\xc9T\xc9", true}, {"ete", false}, {"hau", false},  {"hause", false},
        };
        for (const auto& [word, accepted] : cases)
            EXPECT_EQ(speller.IsCorrect(word), accepted) << word << " compounds " << compoundFlag;
    }
}

}  // namespace
