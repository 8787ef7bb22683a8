// rule_check.h: whether a dictionary's rules and stems accept a word as written in a text: its
// input conversions (ICONV) and ignored letters (IGNORE) applied first, then the word in each
// case that a stem may stand for (a lower-case stem accepts its Capitalised and ALL CAPS forms,
// a capitalised stem its ALL CAPS form, a KEEPCASE stem only its own case; with CHECKSHARPS an
// ALL CAPS "SS" may be "\xDF"), each judged as a word of its own and as a compound; a word that
// is a FORBIDDENWORD as written never.
#pragma once

#include <string_view>

#include "affix_check.h"
#include "affix_rules.h"
#include "compound_check.h"
#include "stem_index.h"

namespace vspell::affix {

class RuleCheck {
  public:
    // Keeps references to both, which must outlive it.
    RuleCheck(const AffixRules& rules, const StemIndex& stems);

    bool Accepts(std::string_view word) const;

  private:
    bool AcceptsAsWritten(std::string_view word, bool keepCaseOk) const;
    bool AcceptsSharps(char* word, std::size_t size, std::size_t from, unsigned left,
                       bool keepCaseOk) const;
    std::string_view Converted(std::string_view word, char* buffer) const;

    AffixCheck affixes_;
    CompoundCheck compounds_;
    bool converts_ = false;
    bool startsConversion_[256] = {};  // bytes with which some ICONV pattern begins
};

}  // namespace vspell::affix
