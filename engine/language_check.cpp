// language_check.cpp: a language dictionary's rule check, the elided words its prefixes and
// stems make, and the check in any case.
#include "language_check.h"

#include <algorithm>

#include "casing.h"

namespace vspell {

LanguageCheck::LanguageCheck(const Dictionary& dictionary)
    : stems_(dictionary), check_(dictionary.Rules(), stems_) {
    // The letters before the apostrophe of "l'" ("l'\xE9cole"), "dell'" ("dell'anno"), "L'A"
    // ("L'Art").
    for (const affix::AffixEntry& e : dictionary.Rules().prefixes) {
        const auto at = std::find_if(e.add.begin(), e.add.end(), IsApostrophe);
        if (at != e.add.begin() && at != e.add.end()) elided_.emplace_back(e.add.begin(), at);
    }
    std::sort(elided_.begin(), elided_.end());
    elided_.erase(std::unique(elided_.begin(), elided_.end()), elided_.end());
}

bool LanguageCheck::IsElided(std::string_view word) const {
    auto listed = [&](std::string_view w) {
        return std::binary_search(elided_.begin(), elided_.end(), w, std::less<>());
    };
    if (listed(word)) return true;
    const Shape shape = ShapeOf(word);
    if ((shape == Shape::Capitalized || shape == Shape::AllCaps) && listed(Lowered(word)))
        return true;
    // A stem that ends in an apostrophe: "jusqu'", "po'".
    if (word.size() + 1 > affix::kMaxWordBytes) return false;
    std::string withApostrophe(word);
    withApostrophe += '\'';
    return check_.Accepts(withApostrophe);
}

bool LanguageCheck::Accepts(std::string_view word) const {
    if (check_.Accepts(word) || IsElided(word)) return true;
    // The typographic apostrophe stands for the plain one, in a dictionary whose input
    // conversions do not say so ("dell\x92" "anno" with it_IT's).
    if (word.find('\x92') == std::string_view::npos) return false;
    std::string plain(word);
    std::replace(plain.begin(), plain.end(), '\x92', '\'');
    return check_.Accepts(plain);
}

bool LanguageCheck::AcceptsInAnyCase(std::string_view word) const {
    if (Accepts(word)) return true;
    const std::string lower = Lowered(word);
    if (lower != word && Accepts(lower)) return true;
    const std::string capital = Capitalised(lower);
    return capital != word && Accepts(capital);
}

}  // namespace vspell
