// compound_check.cpp: the two searches over the ways to split a word into parts (by compound
// flags, by compound rules), with the parts derived once each, and the checks at the joints.
#include "compound_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "casing.h"

namespace vspell::affix {

namespace {

enum class Role { First, Middle, Last };

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
bool SameLetter(char a, char b) {
    return ToLower(a) == ToLower(b);
}

PartPlace PlaceOf(Role role) {
    return {role == Role::First, role == Role::Last};
}

// Whether a derivation may stand as a part in `role`, its compound flags aside.
bool MayBePart(const Derivation& d, Role role, const AffixRules& rules, bool keepCaseOk) {
    const FlagSpan flags = d.stemFlags;
    if (Holds(flags, rules.forbiddenWord)) return false;
    if (!keepCaseOk && Holds(flags, rules.keepCase)) return false;
    if (role != Role::Last && Holds(flags, rules.compoundForbid)) return false;
    if (d.outerSuffix != nullptr && role != Role::Last) return false;
    if (!d.Affixed()) {
        if (Holds(flags, rules.needAffix)) return false;
    } else {
        for (const Affix* a : {d.prefix, d.suffix})
            if (a != nullptr && (a->forbidden || a->compoundForbid)) return false;
        // Prefixes at the start of a compound, suffixes at its end, others by permission.
        if (d.prefix != nullptr && role != Role::First && !d.prefix->compoundPermit) return false;
        if (d.suffix != nullptr && role != Role::Last && !d.suffix->compoundPermit) return false;
        // A suffix only inside compounds (a linking "s") never ends one.
        if (d.suffix != nullptr && role == Role::Last && d.suffix->onlyInCompound) return false;
        const bool prefixCircumfix = d.prefix != nullptr && d.prefix->circumfix;
        const bool suffixCircumfix = d.suffix != nullptr && d.suffix->circumfix;
        if (prefixCircumfix != suffixCircumfix) return false;
        // A second suffix gives the first one the affix it needs.
        const bool suffixNeedsAffix =
            d.suffix != nullptr && d.suffix->needAffix && d.outerSuffix == nullptr;
        if (d.prefix != nullptr && d.suffix != nullptr) {
            if (d.prefix->needAffix && suffixNeedsAffix) return false;
        } else if (d.prefix != nullptr ? d.prefix->needAffix : suffixNeedsAffix) {
            return false;
        }
    }
    return true;
}

// Whether a derivation has the compound flags of a part in `role`.
bool HasRoleFlag(const Derivation& d, Role role, const AffixRules& rules) {
    const Flag place = role == Role::First    ? rules.compoundBegin
                       : role == Role::Middle ? rules.compoundMiddle
                                              : rules.compoundEnd;
    return d.Has(rules.compoundFlag) || d.Has(place);
}

// Whether replacing one occurrence of a REP pattern makes `word` a word by itself. A pattern
// tied to the word's start or end ("^", "$") is for suggestions only.
bool RepMakesWord(const AffixCheck& affixes, std::string_view word) {
    char buffer[2 * kMaxWordBytes];
    for (const StringPair& rep : affixes.rules().replacements) {
        const std::string_view from = rep.first;
        const std::string_view to = rep.second;
        if (from.empty() || StartsWith(from, "^") || EndsWith(from, "$")) continue;
        for (std::size_t at = word.find(from); at != std::string_view::npos;
             at = word.find(from, at + 1)) {
            const std::size_t size = word.size() - from.size() + to.size();
            if (size > sizeof buffer) continue;
            std::memcpy(buffer, word.data(), at);
            std::memcpy(buffer + at, to.data(), to.size());
            std::memcpy(buffer + at + to.size(), word.data() + at + from.size(),
                        word.size() - at - from.size());
            if (affixes.IsWord(std::string_view(buffer, size))) return true;
        }
    }
    return false;
}

// Scratch space of the searches, kept for the thread so that a word allocates nothing once it
// has grown to the longest word.
struct Scratch {
    std::vector<uint8_t> known;  // per part: 0 not derived yet, 1 derived, 2 a part by flags
    std::vector<Derivation> parts;
    std::vector<uint64_t> ruleFlags;  // per part: which of the rules' flags its derivations have
    std::vector<uint8_t> repFault;    // per span: 0 not judged yet, 1 no REP fault, 2 one

    void Reset(std::size_t n) {
        const std::size_t size = (n + 1) * (n + 1);
        if (known.size() < size) {
            known.resize(size);
            parts.resize(size);
            ruleFlags.resize(size);
            repFault.resize(size);
        }
        std::fill(known.begin(), known.begin() + size, 0);
        std::fill(repFault.begin(), repFault.begin() + size, 0);
    }
};

Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

// The parts of one word (a start and an end in it), each derived from the stems once for both
// searches: the first derivation that may stand in its place by the compound flags, and which
// of the compound rules' flags the derivations that may be a part there have.
class Parts {
  public:
    Parts(const AffixCheck& affixes, const FlagSet& ruleFlags, bool byFlags, std::string_view word,
          bool keepCaseOk)
        : affixes_(affixes),
          rules_(affixes.rules()),
          ruleFlags_(ruleFlags),
          byFlags_(byFlags),
          byRules_(!rules_.compoundRuleFlags.empty()),
          word_(word),
          keepCaseOk_(keepCaseOk),
          scratch_(ThreadScratch()) {
        scratch_.Reset(word.size());
    }

    std::string_view word() const { return word_; }

    const Derivation* ByFlags(std::size_t start, std::size_t end) {
        const std::size_t at = Derive(start, end);
        return scratch_.known[at] == 2 ? &scratch_.parts[at] : nullptr;
    }
    // The derivation ByFlags gave for a part.
    const Derivation& Known(std::size_t start, std::size_t end) const {
        return scratch_.parts[start * (word_.size() + 1) + end];
    }
    uint64_t RuleBits(std::size_t start, std::size_t end) {
        return scratch_.ruleFlags[Derive(start, end)];
    }
    // Whether one REP fault makes the text [start, end) a word by itself.
    bool RepFault(std::size_t start, std::size_t end) {
        uint8_t& known = scratch_.repFault[start * (word_.size() + 1) + end];
        if (known == 0) known = RepMakesWord(affixes_, word_.substr(start, end - start)) ? 2 : 1;
        return known == 2;
    }

    // The bit of a rules' flag in RuleBits; 0 for one past the first 64.
    uint64_t BitOf(Flag flag) const {
        const auto it = std::lower_bound(ruleFlags_.begin(), ruleFlags_.end(), flag);
        const auto index = static_cast<std::size_t>(it - ruleFlags_.begin());
        return it != ruleFlags_.end() && *it == flag && index < 64 ? uint64_t{1} << index : 0;
    }

  private:
    std::size_t Derive(std::size_t start, std::size_t end) {
        const std::size_t at = start * (word_.size() + 1) + end;
        if (scratch_.known[at] != 0) return at;
        const Role role = start == 0            ? Role::First
                          : end == word_.size() ? Role::Last
                                                : Role::Middle;
        bool byFlags = false;
        uint64_t bits = 0;
        const auto visit = [&](const Derivation& d) {
            if (!MayBePart(d, role, rules_, keepCaseOk_)) return false;
            // The last part's second suffix counts for its letters only, and only by the flags.
            Derivation part = d;
            part.outerSuffix = nullptr;
            if (byFlags_ && !byFlags && HasRoleFlag(part, role, rules_)) {
                scratch_.parts[at] = part;
                byFlags = true;
                if (!byRules_) return true;
            }
            if (byRules_ && d.outerSuffix == nullptr) {
                for (Flag flag : d.stemFlags) bits |= BitOf(flag);
                for (const Affix* a : {d.prefix, d.suffix})
                    if (a != nullptr)
                        for (Flag flag : a->continuation) bits |= BitOf(flag);
            }
            return false;
        };
        affixes_.AnyPartDerivation(word_.substr(start, end - start), PlaceOf(role), visit);
        scratch_.ruleFlags[at] = bits;
        scratch_.known[at] = byFlags ? 2 : 1;
        return at;
    }

    const AffixCheck& affixes_;
    const AffixRules& rules_;
    const FlagSet& ruleFlags_;
    bool byFlags_;
    bool byRules_;
    std::string_view word_;
    bool keepCaseOk_;
    Scratch& scratch_;
};

// The search by compound flags over one word.
class FlagSearch {
  public:
    FlagSearch(const AffixRules& rules, Parts& parts)
        : rules_(rules),
          parts_(parts),
          word_(parts.word()),
          min_(std::max(1u, rules_.compoundMin)) {}

    // Whether the word from `start` on is the rest of a compound of `count` parts so far, the
    // last of them [prevStart, prevEnd) (`simplified`: its last letter also begins this one).
    bool From(std::size_t start, unsigned count, std::size_t prevStart, std::size_t prevEnd,
              bool simplified, bool forceUpper) {
        const std::size_t n = word_.size();
        for (std::size_t end = start + min_; end <= n; ++end) {
            if (start == 0 && end == n) break;
            if (++steps_ > CompoundCheck::kMaxSteps) return false;
            const Derivation* part = parts_.ByFlags(start, end);
            if (part == nullptr) continue;
            if (count > 0 && !JointAllowed(prevStart, prevEnd, start, end, simplified)) continue;
            const unsigned parts = count + 1;
            if (rules_.compoundWordMax != 0 && parts > rules_.compoundWordMax) continue;
            const bool upper = forceUpper || part->Has(rules_.forceUpperCase);
            if (count >= kMostParts) return false;
            starts_[count] = start;
            ends_[count] = end;
            if (end == n) {
                if (upper && !IsUpper(word_[0])) continue;
                // The letter a simplified triple shares is the first part's.
                if (simplified && end - start - 1 < min_) continue;
                if (rules_.checkCompoundRep && RepFaultAtAJoint(parts)) continue;
                return true;
            }
            if (From(end, parts, start, end, false, upper)) return true;
            if (rules_.simplifiedTriple && end - start >= 2 &&
                SameLetter(word_[end - 1], word_[end - 2]) &&
                From(end - 1, parts, start, end, true, upper))
                return true;
        }
        return false;
    }

  private:
    // Whether the split of the path so far, `parts` parts, has a joint where the two parts
    // beside it, or the text from the first of them to the end, are a word with one REP fault.
    bool RepFaultAtAJoint(unsigned parts) {
        for (unsigned k = 0; k + 1 < parts; ++k)
            if (parts_.RepFault(starts_[k], ends_[k + 1]) ||
                parts_.RepFault(starts_[k], word_.size()))
                return true;
        return false;
    }

    bool JointAllowed(std::size_t prevStart, std::size_t prevEnd, std::size_t start,
                      std::size_t end, bool simplified) {
        const std::string_view prev = word_.substr(prevStart, prevEnd - prevStart);
        const std::string_view next = word_.substr(start, end - start);
        if (rules_.checkCompoundDup && prev == next) return false;
        if (rules_.checkCompoundCase && (IsUpper(prev.back()) || IsUpper(next.front())))
            return false;
        if (rules_.checkCompoundTriple && !simplified) {
            const bool endsDoubled =
                prev.size() >= 2 && SameLetter(prev[prev.size() - 2], prev.back());
            const bool beginsDoubled = next.size() >= 2 && SameLetter(next[0], next[1]);
            if (SameLetter(prev.back(), next.front()) && (endsDoubled || beginsDoubled))
                return false;
        }
        if (rules_.compoundPatterns.empty()) return true;
        const Derivation& first = parts_.Known(prevStart, prevEnd);
        const Derivation& second = parts_.Known(start, end);
        for (const CompoundPattern& p : rules_.compoundPatterns) {
            const bool firstMatches =
                p.endOfFirst == "0" ? !first.Affixed() : EndsWith(prev, p.endOfFirst);
            if (firstMatches && StartsWith(next, p.startOfSecond) &&
                (p.firstFlag == kNoFlag || first.Has(p.firstFlag)) &&
                (p.secondFlag == kNoFlag || second.Has(p.secondFlag)))
                return false;
        }
        return true;
    }

    const AffixRules& rules_;
    Parts& parts_;
    std::string_view word_;
    std::size_t min_;
    unsigned steps_ = 0;
    // The path: where each part so far begins and ends. Each part ends past the one before
    // it, or (a part of one letter, by SIMPLIFIEDTRIPLE) where it ends, never twice in a row.
    static constexpr std::size_t kMostParts = 2 * kMaxWordBytes;
    std::size_t starts_[kMostParts] = {};
    std::size_t ends_[kMostParts] = {};
};

// The search by compound rules over one word: parts are stems, or affixed as a compound's
// parts may be, matched by the flags of the stem and of its affixes.
class RuleSearch {
  public:
    RuleSearch(const AffixRules& rules, Parts& parts)
        : rules_(rules),
          parts_(parts),
          n_(parts.word().size()),
          min_(std::max(1u, rules_.compoundMin)) {}

    bool Matches(const CompoundRule& rule, std::size_t element, std::size_t start, unsigned parts) {
        if (start == n_) {
            for (std::size_t e = element; e < rule.size(); ++e)
                if (rule[e].repeat == CompoundRuleElement::Repeat::Once) return false;
            return parts >= 2;
        }
        if (element == rule.size()) return false;
        const CompoundRuleElement& e = rule[element];
        if (e.repeat != CompoundRuleElement::Repeat::Once &&
            Matches(rule, element + 1, start, parts))
            return true;
        if (rules_.compoundWordMax != 0 && parts + 1 > rules_.compoundWordMax) return false;
        const uint64_t bit = parts_.BitOf(e.flag);
        if (bit == 0) return false;
        for (std::size_t end = start + min_; end <= n_; ++end) {
            if (++steps_ > CompoundCheck::kMaxSteps) return false;
            if ((parts_.RuleBits(start, end) & bit) == 0) continue;
            const std::size_t next =
                e.repeat == CompoundRuleElement::Repeat::Any ? element : element + 1;
            if (Matches(rule, next, end, parts + 1)) return true;
        }
        return false;
    }

  private:
    const AffixRules& rules_;
    Parts& parts_;
    std::size_t n_;
    std::size_t min_;
    unsigned steps_ = 0;
};

}  // namespace

CompoundCheck::CompoundCheck(const AffixCheck& affixes)
    : affixes_(affixes), rules_(affixes.rules()), enabled_(MakesCompounds(rules_)) {
    byFlags_ = rules_.compoundFlag != kNoFlag || rules_.compoundBegin != kNoFlag ||
               rules_.compoundMiddle != kNoFlag || rules_.compoundEnd != kNoFlag;
    for (const CompoundRule& rule : rules_.compoundRuleFlags)
        for (const CompoundRuleElement& e : rule) ruleFlags_.push_back(e.flag);
    std::sort(ruleFlags_.begin(), ruleFlags_.end());
    ruleFlags_.erase(std::unique(ruleFlags_.begin(), ruleFlags_.end()), ruleFlags_.end());
}

bool CompoundCheck::IsCompound(std::string_view word, bool keepCaseOk) const {
    if (word.size() < 2 || word.size() > kMaxWordBytes || !Enabled()) return false;
    Parts parts(affixes_, ruleFlags_, byFlags_, word, keepCaseOk);
    // The search by flags judges REP faults at each joint of a split; a match of the rules, at
    // the whole word only.
    if (byFlags_ && FlagSearch(rules_, parts).From(0, 0, 0, 0, false, false)) return true;
    if (rules_.compoundRuleFlags.empty()) return false;
    RuleSearch search(rules_, parts);
    for (const CompoundRule& rule : rules_.compoundRuleFlags)
        if (search.Matches(rule, 0, 0, 0))
            return !(rules_.checkCompoundRep && parts.RepFault(0, word.size()));
    return false;
}

}  // namespace vspell::affix
