// dictionary_stem_index.cpp: a stem's homonyms found in the dictionary's slots, exactly and,
// for an ALL CAPS stem, among the entries equal to it but for case; the filter in front of them.
#include "dictionary_stem_index.h"

#include "casing.h"
#include "compound_check.h"

namespace vspell {

namespace {

// Whether `stem` is ALL CAPS (as ShapeOf says), known at its first lower-case letter: most stems
// looked up begin with one.
bool IsAllCaps(std::string_view stem) {
    std::size_t upper = 0;
    for (char c : stem) {
        if (IsLower(c)) return false;
        upper += IsUpper(c);
    }
    return upper >= 2;
}

}  // namespace

DictionaryStemIndex::DictionaryStemIndex(const Dictionary& dictionary) : dictionary_(dictionary) {
    if (!affix::MakesCompounds(dictionary.Rules())) return;
    filter_ = affix::StemFilter(dictionary.WordCount());
    dictionary_.ForEachFlaggedEntry([this](std::string_view entry) {
        filter_.Add(vtd::ExactHash(entry.data(), entry.size()));
    });
}

bool DictionaryStemIndex::AnyHomonym(std::string_view stem,
                                     FunctionRef<bool(affix::FlagSpan)> test) const {
    const bool missing =
        !filter_.Empty() && !filter_.MayHold(vtd::ExactHash(stem.data(), stem.size()));
    if (!missing && dictionary_.AnyHomonym(stem, [&](const affix::Flag* flags, size_t count) {
            return test(affix::FlagSpan(flags, count));
        }))
        return true;
    if (!IsAllCaps(stem)) return false;
    const affix::Flag keepCase = dictionary_.Rules().keepCase;
    return dictionary_.AnyCaseHomonym(
        stem, [&](std::string_view entry, const affix::Flag* flags, size_t count) {
            const affix::FlagSpan set(flags, count);
            return ShapeOf(entry) == Shape::Mixed && !affix::Holds(set, keepCase) && test(set);
        });
}

}  // namespace vspell
