// rule_check.cpp: the conversions of a word, its case forms, and each one's check.
#include "rule_check.h"

#include <cstring>

#include "casing.h"

namespace vspell::affix {

namespace {

constexpr char kSharpS = '\xDF';
// The most "SS" pairs of an ALL CAPS word tried as sharp s: 2^k forms for k pairs.
constexpr unsigned kMaxSharpPairs = 5;

}  // namespace

RuleCheck::RuleCheck(const AffixRules& rules, const StemIndex& stems)
    : affixes_(rules, stems), compounds_(affixes_) {
    for (const StringPair& c : rules.inputConversions)
        if (!c.first.empty()) startsConversion_[static_cast<unsigned char>(c.first[0])] = true;
    converts_ = !rules.inputConversions.empty() || !rules.ignore.empty();
}

// `word` with ICONV's patterns replaced (the longest at each place) and IGNORE's letters out,
// in `buffer` (kMaxWordBytes long); the word itself when nothing changes it, empty when it
// grows too long.
std::string_view RuleCheck::Converted(std::string_view word, char* buffer) const {
    if (!converts_) return word;
    const AffixRules& rules = affixes_.rules();
    std::size_t size = 0;
    for (std::size_t i = 0; i < word.size();) {
        const StringPair* best = nullptr;
        if (startsConversion_[static_cast<unsigned char>(word[i])])
            for (const StringPair& c : rules.inputConversions)
                if (word.compare(i, c.first.size(), c.first) == 0 &&
                    (best == nullptr || c.first.size() > best->first.size()))
                    best = &c;
        const std::string_view out =
            best != nullptr ? std::string_view(best->second) : word.substr(i, 1);
        i += best != nullptr ? best->first.size() : 1;
        for (char c : out) {
            if (rules.ignore.find(c) != std::string::npos) continue;
            if (size == kMaxWordBytes) return {};
            buffer[size++] = c;
        }
    }
    return {buffer, size};
}

bool RuleCheck::Accepts(std::string_view written) const {
    char converted[kMaxWordBytes];
    if (written.empty() || written.size() > kMaxWordBytes) return false;
    const std::string_view word = Converted(written, converted);
    if (word.empty()) return false;
    if (AcceptsAsWritten(word, true)) return true;
    if (affixes_.IsForbidden(word)) return false;

    const Shape shape = ShapeOf(word);
    if (shape != Shape::Capitalized && shape != Shape::AllCaps) return false;
    const AffixRules& rules = affixes_.rules();
    const bool hasSharp = word.find(kSharpS) != std::string_view::npos;
    // A KEEPCASE stem with sharp s may be written in other cases too, with CHECKSHARPS, but
    // its ALL CAPS form with "SS" only.
    const bool sharpKeepsCase = rules.checkSharps && hasSharp && shape != Shape::AllCaps;
    char lower[kMaxWordBytes];
    for (std::size_t i = 0; i < word.size(); ++i) lower[i] = ToLower(word[i]);
    if (AcceptsAsWritten({lower, word.size()}, sharpKeepsCase)) return true;
    if (shape != Shape::AllCaps) return false;

    char capitalised[kMaxWordBytes];
    std::memcpy(capitalised, lower, word.size());
    for (std::size_t i = 0; i < word.size(); ++i)
        if (IsLetter(capitalised[i])) {
            capitalised[i] = ToUpper(capitalised[i]);
            break;
        }
    if (AcceptsAsWritten({capitalised, word.size()}, false)) return true;
    if (!rules.checkSharps || hasSharp || word.find("SS") == std::string_view::npos) return false;
    return AcceptsSharps(lower, word.size(), 0, kMaxSharpPairs, true) ||
           AcceptsSharps(capitalised, word.size(), 0, kMaxSharpPairs, true);
}

// The forms of `word` (lower case or capitalised) with one or more of its "ss" pairs from
// `from` on written as sharp s, each tried in a copy.
bool RuleCheck::AcceptsSharps(char* word, std::size_t size, std::size_t from, unsigned left,
                              bool keepCaseOk) const {
    if (left == 0) return false;
    for (std::size_t i = from; i + 1 < size; ++i) {
        if (ToLower(word[i]) != 's' || ToLower(word[i + 1]) != 's') continue;
        char sharp[kMaxWordBytes];
        std::memcpy(sharp, word, i);
        sharp[i] = kSharpS;
        std::memcpy(sharp + i + 1, word + i + 2, size - i - 2);
        if (AcceptsAsWritten({sharp, size - 1}, keepCaseOk) ||
            AcceptsSharps(sharp, size - 1, i + 1, left - 1, keepCaseOk))
            return true;
    }
    return false;
}

bool RuleCheck::AcceptsAsWritten(std::string_view word, bool keepCaseOk) const {
    if (affixes_.IsForbidden(word)) return false;
    return affixes_.IsWord(word, keepCaseOk) ||
           (compounds_.Enabled() && compounds_.IsCompound(word, keepCaseOk));
}

}  // namespace vspell::affix
