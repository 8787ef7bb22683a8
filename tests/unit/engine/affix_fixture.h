// affix_fixture.h: a small dictionary of affix rules and stems built by hand for the affix and
// compound tests, one-letter flags written as the letters themselves.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "affix_rules.h"
#include "rule_check.h"
#include "stem_index.h"

namespace vspell::affix::testing {

inline FlagSet FlagsOf(std::string_view letters) {
    FlagSet flags(letters.begin(), letters.end());
    std::sort(flags.begin(), flags.end());
    flags.erase(std::unique(flags.begin(), flags.end()), flags.end());
    return flags;
}

struct TestDictionary {
    AffixRules rules;
    std::vector<Stem> stems;
    std::unique_ptr<MemoryStemIndex> index;
    std::unique_ptr<RuleCheck> check;

    // An affix line: `flag` `strip` `add`/`continuation` `condition`, "" for the file's "0".
    TestDictionary& Prefix(char flag, std::string strip, std::string add, std::string condition,
                           std::string_view continuation = "", bool cross = true) {
        rules.prefixes.push_back(Entry(flag, strip, add, condition, continuation, cross));
        return *this;
    }
    TestDictionary& Suffix(char flag, std::string strip, std::string add, std::string condition,
                           std::string_view continuation = "", bool cross = true) {
        rules.suffixes.push_back(Entry(flag, strip, add, condition, continuation, cross));
        return *this;
    }
    TestDictionary& Word(std::string word, std::string_view flags = "") {
        stems.push_back({std::move(word), FlagsOf(flags)});
        return *this;
    }

    bool Accepts(std::string_view word) {
        if (!check) {
            index = std::make_unique<MemoryStemIndex>(stems, rules);
            check = std::make_unique<RuleCheck>(rules, *index);
        }
        return check->Accepts(word);
    }

  private:
    static AffixEntry Entry(char flag, std::string& strip, std::string& add, std::string& condition,
                            std::string_view continuation, bool cross) {
        AffixEntry e;
        e.flag = static_cast<Flag>(flag);
        e.crossProduct = cross;
        e.strip = std::move(strip);
        e.add = std::move(add);
        e.condition = std::move(condition);
        e.continuation = FlagsOf(continuation);
        return e;
    }
};

struct WordCase {
    const char* word;
    bool accepted;
};

// Checks every case of `cases` against `dictionary`, naming the failing word.
template <std::size_t N>
void ExpectVerdicts(TestDictionary& dictionary, const WordCase (&cases)[N]) {
    for (const WordCase& c : cases) EXPECT_EQ(dictionary.Accepts(c.word), c.accepted) << c.word;
}

}  // namespace vspell::affix::testing
