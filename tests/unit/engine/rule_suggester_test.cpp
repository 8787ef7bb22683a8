// rule_suggester_test.cpp: suggestions for a language checked by its rules: each kind of slip
// over a small hand-built dictionary (affix_fixture.h), the ranking with an accent slip first,
// the case of the typed word, two slips, OCONV, elision; and a few real cases per language
// over Debian's dictionaries where their packages are installed.
#include "rule_suggester.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "affix_fixture.h"
#include "casing.h"
#include "hunspell_dictionary.h"

namespace {

using vspell::SuggestByRules;
using vspell::Suggestion;
using vspell::SuggestOptions;
using vspell::affix::AffixRules;
using vspell::affix::testing::TestDictionary;

std::vector<std::string> Texts(const std::vector<Suggestion>& suggestions) {
    std::vector<std::string> out;
    for (const Suggestion& s : suggestions) out.push_back(s.text);
    return out;
}

// A French-like dictionary in Windows-1252 ("\xE9" is é, "\xE8" è): plurals by a suffix, MAP's
// accents, a REP pair, an AZERTY-less keyboard row, and TRY's letters.
TestDictionary& French() {
    static TestDictionary d = [] {
        TestDictionary t;
        t.rules.tryChars = "esntiarulodcpm\xE9hgf'";
        t.rules.keyboard = "qwertyuiop|asdfghjkl|zxcvbnm";
        t.rules.maps = {"e\xE9\xE8\xEA", "s(ss)"};
        t.rules.replacements = {{"f", "ph"}};
        t.rules.breaks = {"-"};
        t.Suffix('S', "", "s", ".")
            .Word(
                "\xE9"
                "cole",
                "S")  // école
            .Word("ecolo", "S")
            .Word("chat", "S")
            .Word("photo", "S")
            .Word("lettre", "S")
            .Word("de")
            .Word("la")
            .Word("Paris")
            .Word("aujourd'hui")
            .Word(
                "\xE9"
                "l\xE8"
                "ve",
                "S");  // élève
        return t;
    }();
    return d;
}

std::vector<std::string> Suggested(TestDictionary& d, std::string_view word) {
    d.Accepts("");  // builds the check
    return Texts(
        SuggestByRules(word, d.rules, [&](std::string_view w) { return d.check->Accepts(w); }, {}));
}

struct SuggestCase {
    const char* typed;
    const char* first;  // the first suggestion
    const char* why;
};

TEST(RuleSuggester, EachKindOfSlipGivesTheWordFirst) {
    const SuggestCase cases[] = {
        {"ecole",
         "\xE9"
         "cole",
         "an accent dropped"},
        {"\xE8"
         "cole",
         "\xE9"
         "cole",
         "another accent"},
        {"\xE9"
         "l\xE9"
         "ve",
         "\xE9"
         "l\xE8"
         "ve",
         "an accent changed inside"},
        {"ecoles",
         "\xE9"
         "coles",
         "an accent dropped on an affixed form"},
        {"foto", "photo", "REP"},
        {"chta", "chat", "a swap"},
        {"chtas", "chats", "a swap in an affixed form"},
        {"lettrre", "lettre", "a letter doubled"},
        {"letre", "lettre", "a double letter typed once"},
        {"chat\xE9", "chat", "a letter too many"},
        {"lttre", "lettre", "a letter dropped"},
        {"xhat", "chat", "a keyboard neighbour"},
        {"ecloe",
         "\xE9"
         "cole",
         "two slips, where one finds nothing"},
        {"dela", "de la", "a missing space"},
        {"Ecole",
         "\xC9"
         "cole",
         "a capitalised word stays capitalised"},
        {"ECOLE",
         "\xC9"
         "COLE",
         "an ALL CAPS word stays in capitals"},
        {"paris", "Paris", "a name keeps its capital"},
        {"aujourdhui", "aujourd'hui", "TRY's apostrophe before an h"},
    };
    for (const SuggestCase& c : cases) {
        const std::vector<std::string> got = Suggested(French(), c.typed);
        ASSERT_FALSE(got.empty()) << c.typed << ": " << c.why;
        EXPECT_EQ(got[0], c.first) << c.typed << ": " << c.why;
    }
}

TEST(RuleSuggester, RanksAnAccentSlipBeforeOtherEditsAndNeverOffersTheWord) {
    // "ecolo" is a word too, one vowel away; the accent slip comes first.
    EXPECT_EQ(Suggested(French(), "ecole"), (std::vector<std::string>{"\xE9"
                                                                      "cole",
                                                                      "ecolo"}));
    // A word of the dictionary typed as it is gets nothing of itself.
    for (const std::string& s : Suggested(French(), "chat")) EXPECT_NE(s, "chat");
}

TEST(RuleSuggester, HonoursTheLimitAndAnEmptyWord) {
    TestDictionary& d = French();
    d.Accepts("");
    auto accepts = [&](std::string_view w) { return d.check->Accepts(w); };
    SuggestOptions options;
    options.limit = 1;
    EXPECT_EQ(SuggestByRules("ecole", d.rules, accepts, options).size(), 1u);
    EXPECT_TRUE(SuggestByRules("", d.rules, accepts, {}).empty());
    // A one-letter word: leaving its letter out makes an empty candidate, which is no word.
    for (const Suggestion& s : SuggestByRules("x", d.rules, accepts, {}))
        EXPECT_FALSE(s.text.empty());
}

// A German noun typed in small letters is offered with its capital, before the other edits.
TEST(RuleSuggester, GermanNounGetsItsCapitalFirst) {
    TestDictionary d;
    d.rules.tryChars = "esijanrtolcdugmphbyfvkwqxz\xE4\xFC\xF6\xDF";
    d.rules.maps = {"\xDF(ss)"};
    d.Word("Haus")
        .Word("aus")
        .Word(
            "Stra\xDF"
            "e")
        .Word("hausen");
    EXPECT_EQ(Suggested(d, "haus").at(0), "Haus");
    EXPECT_EQ(Suggested(d, "strasse").at(0),
              "Stra\xDF"
              "e");  // MAP's (ss), and the capital
}

// A check that takes its words from a set (in small letters, or with a capital), and any of
// them after "d'": elision as a language's check may allow it, which the suggester narrows to
// a vowel or h after it.
struct SetCheck {
    std::set<std::string, std::less<>> words;
    bool operator()(std::string_view written) const {
        std::string w(written);
        if (!w.empty()) w[0] = vspell::ToLower(w[0]);
        if (w.starts_with("d'")) w.erase(0, 2);
        return words.count(w) != 0;
    }
};

TEST(RuleSuggester, OffersElisionOnlyBeforeAVowelAndAppliesOconv) {
    AffixRules rules;
    rules.tryChars = "aeiouyrtsdcl";
    rules.replacements = {{"^d", "d'"}};
    rules.outputConversions = {{"'", "\x92"}};
    SetCheck check{{"abord", "cadre", "dcadres"}};
    // "dabord": REP's "d'" before a vowel, offered with OCONV's apostrophe.
    EXPECT_EQ(Texts(SuggestByRules("dabord", rules, check, {})).at(0),
              "d\x92"
              "abord");
    // "dcadre": the check would take "d'cadre", which is no elision.
    const std::vector<std::string> got = Texts(SuggestByRules("dcadre", rules, check, {}));
    EXPECT_EQ(got, (std::vector<std::string>{"dcadres", "cadre"}));
}

// A few real words of each language, with Debian's dictionary read by vtdc's reader.
struct RealCase {
    const char* dictionary;
    const char* typed;  // UTF-8 below is avoided: Windows-1252 bytes
    const char* meant;
};

TEST(RuleSuggester, RealDictionariesGiveTheWordFirst) {
    const RealCase cases[] = {
        {"fr_FR", "ecole",
         "\xE9"
         "cole"},
        {"fr_FR", "ecolle",  // an accent left out beside another slip
         "\xE9"
         "cole"},
        {"fr_FR", "prefere",
         "pr\xE9"
         "f\xE8"
         "re"},
        {"fr_FR", "Dplace",
         "D\xE9"
         "place"},
        {"de_DE", "haus", "Haus"},
        {"de_DE", "vieleicht", "vielleicht"},
        {"de_DE", "Strasse",
         "Stra\xDF"
         "e"},
        {"de_DE", "Paketverwaltnug", "Paketverwaltung"},
        {"es_ES", "cancion",
         "canci\xF3"
         "n"},
        {"es_ES", "nino",
         "ni\xF1"
         "o"},
        {"it_IT", "perche", "perch\xE9"},
        {"it_IT", "citta", "citt\xE0"},
    };
    for (const RealCase& c : cases) {
        const std::string path = std::string("/usr/share/hunspell/") + c.dictionary;
        if (!std::filesystem::exists(path + ".aff")) {
            std::printf("skipped %s: its hunspell package is not installed\n", c.dictionary);
            continue;
        }
        static std::map<std::string, std::unique_ptr<TestDictionary>> read;
        auto& d = read[c.dictionary];
        if (!d) {
            d = std::make_unique<TestDictionary>();
            auto dictionary = vspell::hunspell::ReadHunspellDictionary(path);
            d->rules = std::move(dictionary.rules);
            d->stems = std::move(dictionary.stems);
        }
        const std::vector<std::string> got = Suggested(*d, c.typed);
        ASSERT_FALSE(got.empty()) << c.dictionary << " " << c.typed;
        EXPECT_EQ(got[0], c.meant) << c.dictionary << " " << c.typed;
        for (const std::string& s : got)  // no part of a compound written apart ("Vieleich-")
            EXPECT_TRUE(s.front() != '-' && s.back() != '-') << c.typed << " -> " << s;
    }
}

}  // namespace
