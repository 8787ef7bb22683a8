// affix_check.h: how a word, exactly as written, comes from a dictionary's stems by its affix
// rules: a stem, a stem with a prefix, a suffix, both (cross products), two suffixes (the first
// one's continuation allowing the second), or a prefix with two suffixes, each affix's strip,
// added part and condition honoured; and whether such a form is a word by itself (NEEDAFFIX,
// ONLYINCOMPOUND, FORBIDDENWORD, CIRCUMFIX, KEEPCASE). The compound check asks it for the parts.
#pragma once

#include <cstddef>
#include <string_view>

#include "affix_index.h"
#include "affix_rules.h"
#include "function_ref.h"
#include "stem_index.h"

namespace vspell::affix {

// The longest word the checks take, in bytes; a longer one is never accepted.
inline constexpr std::size_t kMaxWordBytes = 100;

// One way a word comes from a stem: the stem's flags and the affixes on it (each may be absent).
struct Derivation {
    FlagSpan stemFlags;
    const Affix* prefix = nullptr;
    const Affix* suffix = nullptr;       // the suffix on the stem
    const Affix* outerSuffix = nullptr;  // a second suffix, on the first

    bool Affixed() const { return prefix != nullptr || suffix != nullptr; }
    // Whether the stem or one of the affixes' continuations has `flag`.
    bool Has(Flag flag) const;
};

// Where a compound's part stands, which decides the affixes it may have: the first part its
// prefixes, the last its suffixes (but no linking suffix that is only inside compounds) and a
// second suffix on them, any part those that COMPOUNDPERMITFLAG lets inside; never one with
// COMPOUNDFORBIDFLAG or FORBIDDENWORD (the last part's second suffix aside: its flags are not
// judged).
struct PartPlace {
    bool first = false;
    bool last = false;
};

class AffixCheck {
  public:
    // Keeps references to both, which must outlive it.
    AffixCheck(const AffixRules& rules, const StemIndex& stems);

    const AffixRules& rules() const { return rules_; }
    const StemIndex& stems() const { return stems_; }

    // Whether `word` is a word by itself: a stem or an affixed form of one that may stand
    // alone. `keepCaseOk` false: the word's case was changed to find it, and a stem with
    // KEEPCASE does not count.
    bool IsWord(std::string_view word, bool keepCaseOk = true) const;

    // Whether some homonym of `word` is FORBIDDENWORD.
    bool IsForbidden(std::string_view word) const;

    // Calls visit for each derivation of `word` (with two suffixes only when `twoSuffixes`)
    // until a call returns true; returns whether one did. Only the affixes' strings,
    // conditions and flags are judged here; what may stand alone is the caller's to judge.
    bool AnyDerivation(std::string_view word, bool twoSuffixes,
                       FunctionRef<bool(const Derivation&)> visit) const;

    // The same for a compound's part at `place`: only the derivations with the affixes it may
    // have there (the others are never made).
    bool AnyPartDerivation(std::string_view word, PartPlace place,
                           FunctionRef<bool(const Derivation&)> visit) const;

  private:
    // Which affixes a walk may undo: every one, or a part's.
    struct Limits {
        bool part = false;
        PartPlace place;
        bool Allow(const Affix& a, bool prefix) const {
            if (!part) return true;
            if (a.forbidden || a.compoundForbid) return false;
            if (prefix) return place.first || a.compoundPermit;
            return place.last ? !a.onlyInCompound : a.compoundPermit;
        }
    };
    bool Derive(std::string_view word, bool twoSuffixes, Limits limits,
                FunctionRef<bool(const Derivation&)> visit) const;
    bool WithSuffixes(std::string_view form, const Affix* prefix, bool twoSuffixes, Limits limits,
                      FunctionRef<bool(const Derivation&)> visit) const;

    const AffixRules& rules_;
    const StemIndex& stems_;
    AffixTree prefixes_;
    AffixTree suffixes_;
};

}  // namespace vspell::affix
