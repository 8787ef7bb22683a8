// affix_check.cpp: undoing affixes from a word down to a stem of the index, and the rules by
// which an affixed form stands alone.
#include "affix_check.h"

#include <cstring>

namespace vspell::affix {

namespace {

// The longest form between a word and its stem: the word, less nothing, with a stripped part.
constexpr std::size_t kMaxForm = 256;

// What `word` was before `affix` made it: its added part taken off (the tree found it there),
// its stripped part put back, in `buffer`; empty when the affix cannot have made the word (its
// condition unmet, nothing left of the word without FULLSTRIP).
std::string_view Undo(const Affix& affix, std::string_view word, bool suffix, bool fullStrip,
                      char* buffer) {
    const std::size_t kept = word.size() - affix.add.size();
    if (kept == 0 && !fullStrip) return {};
    const std::size_t size = kept + affix.strip.size();
    if (size == 0 || size > kMaxForm) return {};
    if (suffix) {
        std::memcpy(buffer, word.data(), kept);
        std::memcpy(buffer + kept, affix.strip.data(), affix.strip.size());
    } else {
        std::memcpy(buffer, affix.strip.data(), affix.strip.size());
        std::memcpy(buffer + affix.strip.size(), word.data() + affix.add.size(), kept);
    }
    const std::string_view form(buffer, size);
    const bool met = suffix ? affix.condition.MatchesEnd(form) : affix.condition.MatchesStart(form);
    return met ? form : std::string_view{};
}

// Whether a form stands alone as a word, outside compounds.
bool StandsAlone(const Derivation& d, const AffixRules& rules, bool keepCaseOk) {
    const FlagSpan flags = d.stemFlags;
    if (Holds(flags, rules.forbiddenWord) || Holds(flags, rules.onlyInCompound)) return false;
    if (!keepCaseOk && Holds(flags, rules.keepCase)) return false;
    if (!d.Affixed()) return !Holds(flags, rules.needAffix);
    for (const Affix* a : {d.prefix, d.suffix, d.outerSuffix})
        if (a != nullptr && (a->forbidden || a->onlyInCompound)) return false;
    const bool prefixCircumfix = d.prefix != nullptr && d.prefix->circumfix;
    const bool suffixCircumfix = (d.suffix != nullptr && d.suffix->circumfix) ||
                                 (d.outerSuffix != nullptr && d.outerSuffix->circumfix);
    if (prefixCircumfix != suffixCircumfix) return false;
    // An affix whose form needs one more affix: the outermost of each side decides.
    const Affix* lastSuffix = d.outerSuffix != nullptr ? d.outerSuffix : d.suffix;
    if (d.prefix != nullptr && lastSuffix != nullptr)
        return !(d.prefix->needAffix && lastSuffix->needAffix);
    return !(d.prefix != nullptr ? d.prefix : lastSuffix)->needAffix;
}

}  // namespace

bool Derivation::Has(Flag flag) const {
    if (Holds(stemFlags, flag)) return true;
    for (const Affix* a : {prefix, suffix, outerSuffix})
        if (a != nullptr && HasFlag(a->continuation, flag)) return true;
    return false;
}

AffixCheck::AffixCheck(const AffixRules& rules, const StemIndex& stems)
    : rules_(rules),
      stems_(stems),
      prefixes_(rules.prefixes, rules, false),
      suffixes_(rules.suffixes, rules, true) {}

bool AffixCheck::IsWord(std::string_view word, bool keepCaseOk) const {
    // In a case other than its own, a stem decides by its first homonym that may stand alone:
    // one with KEEPCASE keeps the word out, also from being an affixed form of another stem.
    if (!keepCaseOk && rules_.keepCase != kNoFlag) {
        bool decided = false, accepted = false;
        stems_.AnyHomonym(word, [&](FlagSpan f) {
            if (Holds(f, rules_.needAffix) || Holds(f, rules_.onlyInCompound) ||
                Holds(f, rules_.forbiddenWord))
                return false;
            decided = true;
            accepted = !Holds(f, rules_.keepCase);
            return true;
        });
        if (decided) return accepted;
    }
    return AnyDerivation(word, true,
                         [&](const Derivation& d) { return StandsAlone(d, rules_, keepCaseOk); });
}

bool AffixCheck::IsForbidden(std::string_view word) const {
    if (rules_.forbiddenWord == kNoFlag) return false;
    return stems_.AnyHomonym(word, [&](FlagSpan f) { return Holds(f, rules_.forbiddenWord); });
}

bool AffixCheck::AnyDerivation(std::string_view word, bool twoSuffixes,
                               FunctionRef<bool(const Derivation&)> visit) const {
    if (word.empty() || word.size() > kMaxWordBytes) return false;
    if (stems_.AnyHomonym(word, [&](FlagSpan f) {
            Derivation d;
            d.stemFlags = f;
            return visit(d);
        }))
        return true;
    if (WithSuffixes(word, nullptr, twoSuffixes, visit)) return true;
    return prefixes_.ForEachMatch(word, [&](const Affix& p) {
        char buffer[kMaxForm];
        const std::string_view form = Undo(p, word, false, rules_.fullStrip, buffer);
        if (form.empty()) return false;
        if (stems_.AnyHomonym(form, [&](FlagSpan f) {
                if (!Holds(f, p.flag)) return false;
                Derivation d;
                d.stemFlags = f;
                d.prefix = &p;
                return visit(d);
            }))
            return true;
        return p.crossProduct && WithSuffixes(form, &p, twoSuffixes, visit);
    });
}

// The derivations of `form` by one or two suffixes, under `prefix` when there is one (the
// prefix's flag on the stem, or in a suffix's continuation; a suffix's flag on the stem, or in
// the prefix's continuation).
bool AffixCheck::WithSuffixes(std::string_view form, const Affix* prefix, bool twoSuffixes,
                              FunctionRef<bool(const Derivation&)> visit) const {
    const auto prefixAllowed = [prefix](FlagSpan f, const Affix* a, const Affix* b) {
        return prefix == nullptr || Holds(f, prefix->flag) ||
               HasFlag(a->continuation, prefix->flag) ||
               (b != nullptr && HasFlag(b->continuation, prefix->flag));
    };
    return suffixes_.ForEachMatch(form, [&](const Affix& s) {
        if (prefix != nullptr && !s.crossProduct) return false;
        char buffer[kMaxForm];
        const std::string_view stem = Undo(s, form, true, rules_.fullStrip, buffer);
        if (stem.empty()) return false;
        if (stems_.AnyHomonym(stem, [&](FlagSpan f) {
                const bool suffixAllowed =
                    Holds(f, s.flag) ||
                    (prefix != nullptr && HasFlag(prefix->continuation, s.flag));
                if (!suffixAllowed || !prefixAllowed(f, &s, nullptr)) return false;
                Derivation d;
                d.stemFlags = f;
                d.prefix = prefix;
                d.suffix = &s;
                return visit(d);
            }))
            return true;
        // `s` as the second suffix, on a form that has the first.
        if (!twoSuffixes || !suffixes_.AnyContinues(s.flag)) return false;
        return suffixes_.ForEachMatch(stem, [&](const Affix& inner) {
            if (!HasFlag(inner.continuation, s.flag)) return false;
            char innerBuffer[kMaxForm];
            const std::string_view root = Undo(inner, stem, true, rules_.fullStrip, innerBuffer);
            if (root.empty()) return false;
            return stems_.AnyHomonym(root, [&](FlagSpan f) {
                if (!Holds(f, inner.flag) || !prefixAllowed(f, &inner, &s)) return false;
                Derivation d;
                d.stemFlags = f;
                d.prefix = prefix;
                d.suffix = &inner;
                d.outerSuffix = &s;
                return visit(d);
            });
        });
    });
}

}  // namespace vspell::affix
