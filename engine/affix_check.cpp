// affix_check.cpp: undoing affixes from a word down to a stem of the index, and the rules by
// which an affixed form stands alone.
#include "affix_check.h"

#include <cstring>
#include <vector>

namespace vspell::affix {

namespace {

// The longest form between a word and its stem: the word, less nothing, with a stripped part.
constexpr std::size_t kMaxForm = 256;

// What `word` was before prefix `affix` made it: its added part taken off (the tree found it
// there), its stripped part put back, in `buffer`; empty when the affix cannot have made the word
// (its condition unmet, nothing left of the word without FULLSTRIP).
std::string_view UndoPrefix(const Affix& affix, std::string_view word, bool fullStrip,
                            char* buffer) {
    const std::size_t kept = word.size() - affix.add.size();
    if (kept == 0 && !fullStrip) return {};
    const std::size_t size = kept + affix.strip.size();
    if (size == 0 || size > kMaxForm) return {};
    std::memcpy(buffer, affix.strip.data(), affix.strip.size());
    std::memcpy(buffer + affix.strip.size(), word.data() + affix.add.size(), kept);
    const std::string_view form(buffer, size);
    return affix.condition.MatchesStart(form) ? form : std::string_view{};
}

// The same for suffix `affix`, with `buffer` holding `word` already: the stripped part is
// written over it where the added part begins. A walk from the word's end meets shorter added
// parts first, so what a later entry keeps of the word is never written over.
std::string_view UndoSuffix(const Affix& affix, std::string_view word, bool fullStrip,
                            char* buffer) {
    const std::size_t kept = word.size() - affix.add.size();
    if (kept == 0 && !fullStrip) return {};
    const std::size_t size = kept + affix.strip.size();
    if (size == 0 || size > kMaxForm) return {};
    for (std::size_t i = 0; i < affix.strip.size(); ++i) buffer[kept + i] = affix.strip[i];
    const std::string_view form(buffer, size);
    return affix.condition.MatchesEnd(form) ? form : std::string_view{};
}

// The stems that one walk over a word's affixes found missing from the index, by the entries'
// stem keys, so that the next entry making the same stem skips its look-up. Kept for the thread;
// each walk has a number of its own, which tells its marks from those of the walks before (a
// walk inside another only takes the outer one's marks away, which costs a look-up again).
class MissingStems {
  public:
    explicit MissingStems(std::size_t keys) : marks_(ThreadMarks()), walk_(++marks_.walks) {
        if (marks_.walkOf.size() < keys) marks_.walkOf.resize(keys, 0);
    }
    bool Has(uint32_t key) const { return marks_.walkOf[key] == walk_; }
    void Add(uint32_t key) { marks_.walkOf[key] = walk_; }

  private:
    struct Marks {
        std::vector<uint64_t> walkOf;  // per stem key: the last walk that found it missing
        uint64_t walks = 0;
    };
    static Marks& ThreadMarks() {
        thread_local Marks marks;
        return marks;
    }
    Marks& marks_;
    uint64_t walk_;
};

// Looks `stem` up for an entry with `key`, unless the walk found it missing before; calls
// test(flags) for each homonym as StemIndex::AnyHomonym does.
template <class Test>
bool LookUp(const StemIndex& stems, MissingStems& missing, uint32_t key, std::string_view stem,
            Test&& test) {
    if (missing.Has(key)) return false;
    bool there = false;
    const bool found = stems.AnyHomonym(stem, [&](FlagSpan f) {
        there = true;
        return test(f);
    });
    if (!there) missing.Add(key);
    return found;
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
    return Derive(word, twoSuffixes, Limits{}, visit);
}

bool AffixCheck::AnyPartDerivation(std::string_view word, PartPlace place,
                                   FunctionRef<bool(const Derivation&)> visit) const {
    return Derive(word, place.last, Limits{true, place}, visit);
}

bool AffixCheck::Derive(std::string_view word, bool twoSuffixes, Limits limits,
                        FunctionRef<bool(const Derivation&)> visit) const {
    if (word.empty() || word.size() > kMaxWordBytes) return false;
    if (stems_.AnyHomonym(word, [&](FlagSpan f) {
            Derivation d;
            d.stemFlags = f;
            return visit(d);
        }))
        return true;
    if (WithSuffixes(word, nullptr, twoSuffixes, limits, visit)) return true;
    if (prefixes_.empty()) return false;
    MissingStems missing(prefixes_.stemKeys());
    return prefixes_.ForEachMatch(word, [&](const Affix& p) {
        if (!limits.Allow(p, true)) return false;
        char buffer[kMaxForm];
        const std::string_view form = UndoPrefix(p, word, rules_.fullStrip, buffer);
        if (form.empty()) return false;
        if (LookUp(stems_, missing, p.stemKey, form, [&](FlagSpan f) {
                if (!Holds(f, p.flag)) return false;
                Derivation d;
                d.stemFlags = f;
                d.prefix = &p;
                return visit(d);
            }))
            return true;
        return p.crossProduct && WithSuffixes(form, &p, twoSuffixes, limits, visit);
    });
}

// The derivations of `form` by one or two suffixes, under `prefix` when there is one (the
// prefix's flag on the stem, or in a suffix's continuation; a suffix's flag on the stem, or in
// the prefix's continuation).
bool AffixCheck::WithSuffixes(std::string_view form, const Affix* prefix, bool twoSuffixes,
                              Limits limits, FunctionRef<bool(const Derivation&)> visit) const {
    const auto prefixAllowed = [prefix](FlagSpan f, const Affix* a, const Affix* b) {
        return prefix == nullptr || Holds(f, prefix->flag) ||
               HasFlag(a->continuation, prefix->flag) ||
               (b != nullptr && HasFlag(b->continuation, prefix->flag));
    };
    if (suffixes_.empty() || form.size() > kMaxForm) return false;
    char buffer[kMaxForm];
    std::memcpy(buffer, form.data(), form.size());
    MissingStems missing(suffixes_.stemKeys());
    return suffixes_.ForEachMatch(form, [&](const Affix& s) {
        if (prefix != nullptr && !s.crossProduct) return false;
        // A part's outer suffix is not judged by its flags: only the one on the stem is.
        const bool alone = limits.Allow(s, false);
        const bool outer = twoSuffixes && suffixes_.AnyContinues(s.flag);
        if (!alone && !outer) return false;
        const std::string_view stem = UndoSuffix(s, form, rules_.fullStrip, buffer);
        if (stem.empty()) return false;
        if (alone && LookUp(stems_, missing, s.stemKey, stem, [&](FlagSpan f) {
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
        if (!outer) return false;
        char innerBuffer[kMaxForm];
        std::memcpy(innerBuffer, stem.data(), stem.size());
        MissingStems innerMissing(suffixes_.stemKeys());
        return suffixes_.ForEachMatch(stem, [&](const Affix& inner) {
            if (!HasFlag(inner.continuation, s.flag) || !limits.Allow(inner, false)) return false;
            const std::string_view root = UndoSuffix(inner, stem, rules_.fullStrip, innerBuffer);
            if (root.empty()) return false;
            return LookUp(stems_, innerMissing, inner.stemKey, root, [&](FlagSpan f) {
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
