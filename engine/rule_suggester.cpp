// rule_suggester.cpp: the slips of a language's writers as edits of the typed word (SlipTables,
// made from the dictionary's TRY, KEY, MAP and REP and the code page's accents), the search that
// judges each edit with the language's check and keeps the cheapest way to each word (a second
// slip only where one finds nothing), and the ranking, case and OCONV of what it offers.
#include "rule_suggester.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>
#include <unordered_map>
#include <utility>

#include "casing.h"

namespace vspell {
namespace {

constexpr const SuggestWeights& kWeights = kSuggestWeights;

using Byte = unsigned char;

// `text` with each of `pairs`' first strings replaced by its second, the longest that matches
// at a place first, left to right.
std::string Converted(std::string_view text, const std::vector<affix::StringPair>& pairs) {
    if (pairs.empty()) return std::string(text);
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const affix::StringPair* best = nullptr;
        for (const affix::StringPair& p : pairs)
            if (!p.first.empty() && text.substr(i).starts_with(p.first) &&
                (!best || p.first.size() > best->first.size()))
                best = &p;
        if (best) {
            out += best->second;
            i += best->first.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// One REP pair as an edit: `from` replaced by `to` ("_" in the file is a space), only at the
// word's start or end where the file anchors it with "^" or "$".
struct Replacement {
    std::string from, to;
    bool atStart = false, atEnd = false;
};

Replacement ReplacementOf(std::string from, std::string to) {
    Replacement r;
    if (from.starts_with('^')) {
        r.atStart = true;
        from.erase(0, 1);
    }
    if (from.ends_with('$')) {
        r.atEnd = true;
        from.pop_back();
    }
    std::replace(from.begin(), from.end(), '_', ' ');
    std::replace(to.begin(), to.end(), '_', ' ');
    r.from = std::move(from);
    r.to = std::move(to);
    return r;
}

// The edits that the dictionary's tables and the code page allow, made once per word.
class SlipTables {
  public:
    explicit SlipTables(const affix::AffixRules& rules) {
        for (char c : rules.tryChars)
            if (!IsUpper(c) && letters_.find(c) == std::string::npos) letters_ += c;
        if (letters_.empty()) letters_ = "abcdefghijklmnopqrstuvwxyz";
        ReadMaps(rules.maps);
        ReadAccents();
        for (const affix::StringPair& p : rules.replacements)
            if (!p.first.empty()) replacements_.push_back(ReplacementOf(p.first, p.second));
        ReadKeyboard(rules.keyboard);
    }

    // Calls emit(candidate, cost) for each word that differs from `w` by one letter's accent.
    template <class Emit>
    void AccentSlips(const std::string& w, Emit&& emit) const {
        std::string c;
        for (std::size_t i = 0; i < w.size(); ++i) {
            const Byte typed = static_cast<Byte>(w[i]);
            const Byte base = static_cast<Byte>(Windows1252Base(typed));
            if (base >= 128) continue;
            const std::string& group = accents_[base];
            // An accent that the language's letters lack is taken off.
            const bool foreign = typed != base && group.find(w[i]) == std::string::npos;
            if (foreign) {
                c = w;
                c[i] = static_cast<char>(base);
                emit(c, AccentSlip(w[i], c[i]));
            }
            for (char x : group) {
                if (static_cast<Byte>(x) == typed || (foreign && static_cast<Byte>(x) == base))
                    continue;
                c = w;
                c[i] = x;
                emit(c, AccentSlip(w[i], x));
            }
        }
    }

    // Calls emit(candidate, cost) for each word one slip away from `w`; with `few`, only the
    // slips that make few candidates (no letter of TRY put in or for another, but to double
    // one).
    template <class Emit>
    void Edits(const std::string& w, bool few, Emit&& emit) const {
        const std::size_t n = w.size();
        std::string c;
        auto first = [](std::size_t i) { return i == 0 ? kWeights.firstLetter : 0; };
        AccentSlips(w, emit);
        for (const std::vector<std::string>& group : maps_)  // MAP
            for (const std::string& from : group)
                for (std::size_t at = w.find(from); at != std::string::npos;
                     at = w.find(from, at + 1))
                    for (const std::string& to : group)
                        if (&to != &from) {
                            c = w;
                            c.replace(at, from.size(), to);
                            emit(c, kWeights.mapLetter + first(at));
                        }
        for (const Replacement& r : replacements_) {  // REP, both ways
            Replace(w, r.from, r.to, r, kWeights.repPair, emit);
            if (!r.to.empty() && r.to.find(' ') == std::string::npos)
                Replace(w, r.to, r.from, r, kWeights.repReversed, emit);
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {  // swaps
            if (w[i] != w[i + 1]) {
                c = w;
                std::swap(c[i], c[i + 1]);
                emit(c, kWeights.swapped);
            }
            if (i + 2 < n && w[i] != w[i + 2]) {
                c = w;
                std::swap(c[i], c[i + 2]);
                emit(c, kWeights.swappedFar);
            }
        }
        for (std::size_t i = 0; i < n; ++i) {  // a letter too many
            const bool doubled = (i > 0 && w[i - 1] == w[i]) || (i + 1 < n && w[i + 1] == w[i]);
            c = w;
            c.erase(i, 1);
            emit(c, doubled ? kWeights.doubledTyped : kWeights.extraLetter + first(i));
        }
        // A long word (a compound, whose every check costs more) takes fewer of TRY's letters.
        const bool longWord = n > static_cast<std::size_t>(kWeights.ruleLongWord);
        const std::size_t inserted =
            longWord
                ? std::min(letters_.size(), static_cast<std::size_t>(kWeights.ruleLongWordLetters))
                : letters_.size();
        for (std::size_t i = 0; i <= n; ++i)  // a letter left out
            for (std::size_t k = 0; k < inserted; ++k) {
                const char x = letters_[k];
                const bool doubles = (i > 0 && w[i - 1] == x) || (i < n && w[i] == x);
                if (few && !doubles) continue;
                c = w;
                c.insert(c.begin() + static_cast<std::ptrdiff_t>(i), x);
                emit(c, doubles ? kWeights.doubleMissing : kWeights.dropped + Rarity(k) + first(i));
            }
        if (few) return;
        for (std::size_t i = 0; i < n; ++i) {  // a letter for another
            const Byte typed = static_cast<Byte>(w[i]);
            for (std::size_t k = 0; k < letters_.size(); ++k) {
                const char x = letters_[k];
                const Byte meant = static_cast<Byte>(x);
                if (meant == typed || SameBase(typed, meant)) continue;
                int cost = kWeights.tryLetter + Rarity(k);
                if (neighbours_[typed][meant])
                    cost = kWeights.keyNeighbour;
                else if (Vowel(typed) && Vowel(meant))
                    cost = kWeights.vowelForVowel;
                else if (longWord)
                    continue;
                c = w;
                c[i] = x;
                emit(c, cost + first(i));
            }
            for (char x : keyOnly_[typed]) {  // KEY's neighbours that TRY lacks
                c = w;
                c[i] = x;
                emit(c, kWeights.keyNeighbour + first(i));
            }
        }
    }

  private:
    template <class Emit>
    static void Replace(const std::string& w, const std::string& from, const std::string& to,
                        const Replacement& r, int cost, Emit& emit) {
        if (from.empty() || from.size() > w.size()) return;
        std::string c;
        for (std::size_t at = w.find(from); at != std::string::npos; at = w.find(from, at + 1)) {
            if (r.atStart && at != 0) break;
            if (r.atEnd && at + from.size() != w.size()) continue;
            c = w;
            c.replace(at, from.size(), to);
            emit(c, cost + (at == 0 && !r.atStart ? kWeights.firstLetter : 0));
        }
    }

    // What the k-th letter of TRY, which lists them commonest first, adds to its cost.
    int Rarity(std::size_t k) const {
        return static_cast<int>(k * static_cast<std::size_t>(kWeights.tryRarity) / letters_.size());
    }

    // A vowel, with or without its accent.
    static bool Vowel(Byte c) { return IsVowel(static_cast<char>(Windows1252Base(c))); }

    static bool SameBase(Byte a, Byte b) { return Windows1252Base(a) == Windows1252Base(b); }

    void ReadMaps(const std::vector<std::string>& maps) {
        for (const std::string& line : maps) {
            std::vector<std::string> group;
            for (std::size_t i = 0; i < line.size(); ++i) {
                std::string member;
                const std::size_t close = line[i] == '(' ? line.find(')', i) : std::string::npos;
                if (close != std::string::npos) {
                    member = Lowered(line.substr(i + 1, close - i - 1));
                    i = close;
                } else {
                    member = Lowered(line.substr(i, 1));
                }
                if (!member.empty() && std::find(group.begin(), group.end(), member) == group.end())
                    group.push_back(member);
                if (member.size() == 1) mapped_ += member;
            }
            if (group.size() > 1) maps_.push_back(std::move(group));
        }
    }

    // The small letters of the code page by the letter they are without their accent, those
    // that TRY or MAP names (all of them when neither names any).
    void ReadAccents() {
        const bool all = letters_ == "abcdefghijklmnopqrstuvwxyz" && mapped_.empty();
        for (int x = 0; x < 256; ++x) {
            const char letter = static_cast<char>(x);
            const int base = Windows1252Base(x);
            if (!IsWindows1252Letter(x) || IsUpper(letter) || base >= 128 || base == x) continue;
            if (!all && letters_.find(letter) == std::string::npos &&
                mapped_.find(letter) == std::string::npos)
                continue;
            std::string& group = accents_[static_cast<std::size_t>(base)];
            if (group.empty()) group += static_cast<char>(base);
            group += letter;
        }
        for (std::string& group : accents_)
            if (group.size() < 2) group.clear();
    }

    void ReadKeyboard(const std::string& rows) {
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            const Byte a = static_cast<Byte>(rows[i]), b = static_cast<Byte>(rows[i + 1]);
            if (a == '|' || b == '|') continue;
            neighbours_[a][b] = neighbours_[b][a] = true;
        }
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b)
                if (neighbours_[a][b] && letters_.find(static_cast<char>(b)) == std::string::npos)
                    keyOnly_[a] += static_cast<char>(b);
    }

    std::string letters_;  // TRY's small letters, by frequency
    std::string mapped_;   // the single letters of MAP's groups
    std::array<std::string, 128> accents_;
    std::vector<std::vector<std::string>> maps_;
    std::vector<Replacement> replacements_;
    std::array<std::bitset<256>, 256> neighbours_{};
    std::array<std::string, 256> keyOnly_;  // each letter's KEY neighbours that TRY lacks
};

// How a candidate is accepted: not at all, in the case of the typed word, or only with a
// capital where the typed word has none.
enum class Verdict : uint8_t { No, AsTyped, Capitalised };

class Search {
  public:
    Search(std::string_view word, const affix::AffixRules& rules,
           FunctionRef<bool(std::string_view)> accepts)
        : word_(word),
          rules_(rules),
          accepts_(accepts),
          shape_(ShapeOf(word)),
          base_(shape_ == Shape::Mixed ? std::string(word) : Lowered(word)),
          typedApostrophe_(std::any_of(word.begin(), word.end(), IsApostrophe)) {}

    std::vector<Suggestion> Run(const SlipTables& tables, std::size_t limit) {
        Offer(base_, kWeights.caseOnly);
        if (shape_ == Shape::Mixed) {
            Offer(Lowered(word_), kWeights.caseOnly);
            Offer(Capitalised(Lowered(word_)), kWeights.caseOnly);
        }
        std::unordered_map<std::string, int> seen;
        if (base_.size() <= static_cast<std::size_t>(kWeights.maxTyped))
            tables.Edits(base_, false, [&](const std::string& c, int cost) {
                auto [it, fresh] = seen.try_emplace(c, cost);
                if (!fresh && it->second <= cost) return;
                it->second = cost;
                Offer(c, cost);
            });
        for (std::size_t i = 1; i < base_.size(); ++i) {
            const std::string left = base_.substr(0, i), right = base_.substr(i);
            Offer(left + ' ' + right, kWeights.spaceMissing);
            if (HyphenBreaks()) Offer(left + '-' + right, kWeights.hyphenMissing);
        }
        // An accent left out or wrong beside another slip ("ecolle" for "\xE9" "cole"): writers
        // without the accent keys leave them out everywhere, so this pair is tried always.
        if (base_.size() >= static_cast<std::size_t>(kWeights.ruleAccentPairMinLetters) &&
            base_.size() <= static_cast<std::size_t>(kWeights.maxTyped))
            tables.AccentSlips(base_, [&](const std::string& accented, int cost1) {
                tables.Edits(accented, true, [&](const std::string& c, int cost2) {
                    const int cost = cost1 + cost2;
                    auto [it, fresh] = seen.try_emplace(c, cost);
                    if (!fresh && it->second <= cost) return;
                    it->second = cost;
                    Offer(c, cost);
                });
            });
        if (offered_.empty()) {
            // Two slips: of the few-candidate kinds both, the cheapest first ones first.
            std::vector<std::pair<int, std::string>> edits;
            tables.Edits(base_, true,
                         [&](const std::string& c, int cost) { edits.emplace_back(cost, c); });
            std::sort(edits.begin(), edits.end());
            edits.erase(
                std::unique(edits.begin(), edits.end(),
                            [](const auto& a, const auto& b) { return a.second == b.second; }),
                edits.end());
            if (edits.size() > static_cast<std::size_t>(kWeights.ruleSecondSlips))
                edits.resize(static_cast<std::size_t>(kWeights.ruleSecondSlips));
            for (const auto& edit : edits) {
                const int cost1 = edit.first;  // a lambda may not capture a structured binding
                tables.Edits(edit.second, true, [&](const std::string& c, int cost2) {
                    auto [it, fresh] = seen.try_emplace(c, cost1 + cost2);
                    if (!fresh && it->second <= cost1 + cost2) return;
                    it->second = cost1 + cost2;
                    Offer(c, cost1 + cost2);
                });
            }
        }
        return Ranked(limit);
    }

  private:
    bool HyphenBreaks() const {
        return std::find(rules_.breaks.begin(), rules_.breaks.end(), "-") != rules_.breaks.end();
    }

    // `c` (in the case of base_) as it is offered, when the check accepts it; each word of a
    // candidate with spaces is judged alone.
    void Offer(const std::string& c, int cost) {
        if (ElidedBeforeConsonant(c) || HyphenAtAnEnd(c)) return;
        auto [it, fresh] = verdicts_.try_emplace(c, Verdict::No);
        if (fresh) it->second = Judge(c);
        if (it->second == Verdict::No) return;
        std::string text = Cased(c, it->second);
        if (text == word_) return;
        if (it->second == Verdict::Capitalised) cost += kWeights.ruleCaseChange;
        auto [at, added] = offered_.try_emplace(std::move(text), cost);
        if (!added) at->second = std::min(at->second, cost);
    }

    // Whether `c` has an apostrophe that the typed word lacks before a consonant: elision
    // ("l'", "d'", "dell'") comes before a vowel or an h, whatever the check takes.
    bool ElidedBeforeConsonant(const std::string& c) const {
        if (typedApostrophe_) return false;
        for (std::size_t i = 0; i + 1 < c.size(); ++i)
            if (IsApostrophe(c[i]) && IsLetter(c[i + 1])) {
                const char next =
                    static_cast<char>(Windows1252Base(static_cast<Byte>(ToLower(c[i + 1]))));
                if (!IsVowel(next) && next != 'y' && next != 'h') return true;
            }
        return false;
    }

    // Whether `c` begins or ends with a hyphen that the typed word lacks there: a part of a
    // compound written apart ("Vieleich-", "-haus"), which German's dictionary accepts for its
    // texts' "Haus- und Hofhund", is no word to write in place of a misspelling.
    bool HyphenAtAnEnd(const std::string& c) const {
        if (c.empty() || word_.empty()) return false;  // a one-letter word's letter left out
        return (c.front() == '-' && word_.front() != '-') ||
               (c.back() == '-' && word_.back() != '-');
    }

    Verdict Judge(const std::string& c) {
        if (c.empty()) return Verdict::No;
        const std::size_t space = c.find(' ');
        if (space == std::string::npos) return JudgeWord(c);
        // The words run together: the first in the case of the typed word, the others as they
        // are offered, as typed.
        const Verdict first = JudgeWord(c.substr(0, space));
        if (first == Verdict::No) return Verdict::No;
        for (std::size_t from = space + 1; from <= c.size();) {
            std::size_t to = c.find(' ', from);
            if (to == std::string::npos) to = c.size();
            const std::string part = c.substr(from, to - from);
            if (part.empty() || !accepts_(part)) return Verdict::No;
            from = to + 1;
        }
        return first;
    }

    Verdict JudgeWord(const std::string& c) {
        switch (shape_) {
            case Shape::Lower:
                // A small word stands for its capitalised form too: one check says whether
                // either is a word, a second which.
                if (!accepts_(Capitalised(c))) return Verdict::No;
                return accepts_(c) ? Verdict::AsTyped : Verdict::Capitalised;
            case Shape::Capitalized:
                return accepts_(Capitalised(c)) ? Verdict::AsTyped : Verdict::No;
            case Shape::AllCaps:
                return accepts_(Uppered(c)) ? Verdict::AsTyped : Verdict::No;
            case Shape::Mixed:
                break;
        }
        return accepts_(c) ? Verdict::AsTyped : Verdict::No;
    }

    std::string Cased(const std::string& c, Verdict verdict) const {
        const std::size_t space = c.find(' ');
        std::string head = c.substr(0, space),
                    tail = space == std::string::npos ? "" : c.substr(space);
        if (verdict == Verdict::Capitalised || shape_ == Shape::Capitalized)
            head = Capitalised(head);
        else if (shape_ == Shape::AllCaps)
            return Uppered(c);
        return head + tail;
    }

    std::vector<Suggestion> Ranked(std::size_t limit) const {
        std::vector<Suggestion> out;
        for (const auto& [text, cost] : offered_) out.push_back({text, cost});
        const std::size_t typedSize = word_.size();
        auto gap = [typedSize](const Suggestion& s) {
            return s.text.size() > typedSize ? s.text.size() - typedSize
                                             : typedSize - s.text.size();
        };
        auto order = [&](const Suggestion& a, const Suggestion& b) {
            if (a.score != b.score) return a.score < b.score;
            if (gap(a) != gap(b)) return gap(a) < gap(b);
            return a.text < b.text;
        };
        // The typed word's own letters with other accents come first, whatever the other slips
        // cost (two accents cost more than one MAP letter).
        const auto others = std::partition(out.begin(), out.end(), [this](const Suggestion& s) {
            return AccentSlipsOnly(word_, s.text);
        });
        std::sort(out.begin(), others, order);
        std::sort(others, out.end(), order);
        if (out.size() > limit) out.resize(limit);
        for (Suggestion& s : out) s.text = Converted(s.text, rules_.outputConversions);
        return out;
    }

    std::string word_;
    const affix::AffixRules& rules_;
    FunctionRef<bool(std::string_view)> accepts_;
    Shape shape_;
    std::string base_;  // the typed word in small letters, unless its case is mixed
    bool typedApostrophe_;
    std::unordered_map<std::string, Verdict> verdicts_;
    std::unordered_map<std::string, int> offered_;
};

}  // namespace

std::vector<Suggestion> SuggestByRules(std::string_view word, const affix::AffixRules& rules,
                                       FunctionRef<bool(std::string_view)> accepts,
                                       const SuggestOptions& options) {
    if (word.empty() || options.limit == 0) return {};
    const SlipTables tables(rules);
    return Search(word, rules, accepts).Run(tables, options.limit);
}

}  // namespace vspell
