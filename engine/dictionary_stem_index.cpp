// dictionary_stem_index.cpp: a stem's homonyms found in the dictionary's slots, exactly and,
// for an ALL CAPS stem, among the entries equal to it but for case.
#include "dictionary_stem_index.h"

#include "casing.h"

namespace vspell {

bool DictionaryStemIndex::AnyHomonym(std::string_view stem,
                                     FunctionRef<bool(affix::FlagSpan)> test) const {
    if (dictionary_.AnyHomonym(stem, [&](const affix::Flag* flags, size_t count) {
            return test(affix::FlagSpan(flags, count));
        }))
        return true;
    if (ShapeOf(stem) != Shape::AllCaps) return false;
    const affix::Flag keepCase = dictionary_.Rules().keepCase;
    return dictionary_.AnyCaseHomonym(
        stem, [&](std::string_view entry, const affix::Flag* flags, size_t count) {
            const affix::FlagSpan set(flags, count);
            return ShapeOf(entry) == Shape::Mixed && !affix::Holds(set, keepCase) && test(set);
        });
}

}  // namespace vspell
