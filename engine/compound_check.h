// compound_check.h: whether a word, exactly as written, is a compound that a dictionary's rules
// allow: parts by COMPOUNDFLAG / COMPOUNDBEGIN / COMPOUNDMIDDLE / COMPOUNDEND (on the stem or
// on an affix's continuation, with the affixes a compound may hold inside: COMPOUNDPERMITFLAG,
// COMPOUNDFORBIDFLAG; linking parts that are only inside a compound, ONLYINCOMPOUND), or a
// sequence of stems that one COMPOUNDRULE matches; each at least COMPOUNDMIN letters, at most
// COMPOUNDWORDMAX parts, and no joint that CHECKCOMPOUNDDUP, CHECKCOMPOUNDCASE,
// CHECKCOMPOUNDTRIPLE (SIMPLIFIEDTRIPLE lets a letter of three fall) or CHECKCOMPOUNDPATTERN
// forbids, nor a split that one REP fault makes a word at a joint (CHECKCOMPOUNDREP: the two
// parts beside a joint, or the text from the first of them to the end; by the rules, the word).
//
// The work a word is bounded: each part (a start and an end in the word) is derived from the
// stems at most once, and each span judged for a REP fault at most once, so at most n(n+1)/2 of
// each for n letters, and each search over the
// ways to split the word takes at most kMaxSteps steps, after which the word is no compound.
#pragma once

#include <cstddef>
#include <string_view>

#include "affix_check.h"

namespace vspell::affix {

// Whether a dictionary's rules make compounds at all: by compound flags or by compound rules.
inline bool MakesCompounds(const AffixRules& rules) {
    return rules.compoundFlag != kNoFlag || rules.compoundBegin != kNoFlag ||
           rules.compoundMiddle != kNoFlag || rules.compoundEnd != kNoFlag ||
           !rules.compoundRuleFlags.empty();
}

class CompoundCheck {
  public:
    static constexpr unsigned kMaxSteps = 20000;

    // Keeps a reference to `affixes`, which must outlive it.
    explicit CompoundCheck(const AffixCheck& affixes);

    // Whether the dictionary makes compounds at all.
    bool Enabled() const { return enabled_; }

    // `keepCaseOk` as for AffixCheck::IsWord.
    bool IsCompound(std::string_view word, bool keepCaseOk = true) const;

  private:
    const AffixCheck& affixes_;
    const AffixRules& rules_;
    bool enabled_ = false;
    bool byFlags_ = false;
    FlagSet ruleFlags_;  // the flags the compound rules name (the first 64 are matched)
};

}  // namespace vspell::affix
