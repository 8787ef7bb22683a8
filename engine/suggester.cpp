// suggester.cpp: the trie walk with a weighted Damerau-Levenshtein table, the splits of words
// run together, the candidates from the custom dictionary, and the ranking.
#include "suggester.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "casing.h"
#include "custom_dictionary.h"
#include "dictionary.h"
#include "vtd_format.h"

namespace vspell {
namespace {

constexpr int kMaxTyped = 40;                 // longer words get no edit search
constexpr int kMaxDepth = vtd::kMaxWordLength;
constexpr int kTierPenalty = 16;              // per frequency tier
constexpr int kFirstLetterPenalty = 20;       // a slip in the first letter is rarer
constexpr int kSplitBase = 130;               // the cost of a missing space
constexpr int kSplitTierPenalty = 20;         // per frequency tier of each part
constexpr int kSplitMaxTier = 4;              // split parts are common words (SCOWL 50 or less)
constexpr int kCaseChangePenalty = 20;        // a lower-case word offered as a proper name
constexpr int kWeightedLimit = 300;           // weighted cost beyond which nothing is offered
constexpr size_t kCustomScan = 5000;          // custom words compared one by one, at most

// The weighted distance table, one row per character of the dictionary word.
class DistanceTable {
public:
    DistanceTable(std::string_view typed, const EditCosts& costs, int limit)
        : w_(typed), n_(static_cast<int>(typed.size())), costs_(costs), limit_(limit) {
        int* row0 = Row(0);
        row0[0] = 0;
        for (int j = 1; j <= n_; ++j)
            row0[j] = row0[j - 1] + costs_.Insert(w_[j - 1], j >= 2 ? w_[j - 2] : 0,
                                                  j < n_ ? w_[j] : 0) +
                      (j == 1 ? kFirstLetterPenalty : 0);
    }

    // Fills row `i` (1-based depth) for dictionary character `c` at that depth; `path` holds the
    // dictionary word's characters so far, path[i-1] == c. Returns the row's minimum.
    int Fill(int i, const char* path) {
        const int* up = Row(i - 1);
        const int* up2 = i >= 2 ? Row(i - 2) : nullptr;
        int* row = Row(i);
        const char c = path[i - 1];
        const char cPrev = i >= 2 ? path[i - 2] : 0;
        row[0] = up[0] + costs_.Delete(c, cPrev, n_ > 0 ? w_[0] : 0) +
                 (i == 1 ? kFirstLetterPenalty : 0);
        int best = row[0];
        for (int j = 1; j <= n_; ++j) {
            const char t = w_[j - 1];
            int v = up[j - 1] + costs_.Substitute(t, c) +
                    ((i == 1 && j == 1 && t != c) ? kFirstLetterPenalty : 0);
            v = std::min(v, row[j - 1] + costs_.Insert(t, j >= 2 ? w_[j - 2] : 0,
                                                       j < n_ ? w_[j] : 0));
            v = std::min(v, up[j] + costs_.Delete(c, cPrev, j < n_ ? w_[j] : 0));
            if (up2 && j >= 2) {
                const char tPrev = w_[j - 2];
                if (c == tPrev && cPrev == t && c != t)
                    v = std::min(v, up2[j - 2] + costs_.Transpose());
            }
            if (up2) {
                int k = costs_.TwoForOne(cPrev, c, t);
                if (k >= 0)
                    v = std::min(v, up2[j - 1] + k);
            }
            if (j >= 2) {
                int k = costs_.OneForTwo(c, w_[j - 2], t);
                if (k >= 0)
                    v = std::min(v, up[j - 2] + k);
            }
            row[j] = v;
            best = std::min(best, v);
        }
        return best;
    }

    int Final(int i) { return Row(i)[n_]; }
    int limit() const { return limit_; }

private:
    int* Row(int i) { return rows_.data() + static_cast<size_t>(i) * (kMaxTyped + 1); }

    std::string_view w_;
    int n_;
    const EditCosts& costs_;
    int limit_;
    std::array<int, (kMaxDepth + 1) * (kMaxTyped + 1)> rows_;
};

// Candidates by folded spelling, with their best edit cost.
using Candidates = std::unordered_map<std::string, int>;

void Note(Candidates& found, std::string_view folded, int cost) {
    auto [it, fresh] = found.try_emplace(std::string(folded), cost);
    if (!fresh && cost < it->second)
        it->second = cost;
}

// Walks the trie keeping, per node, the band |i - j| <= budget of the plain Damerau-Levenshtein
// table between the path and the typed word (values saturate at kMaxEdits + 1), and notes every
// suggestible word within `budget` plain edits. The budget is set per first-letter branch; the
// band keeps the work per node constant whatever the word's length, and the weighted cost
// ranks the few words found.
constexpr int kMaxEdits = 3;
constexpr int kLongWord = 7;  // words this long may be three plain edits away

// Plain edits allowed below the dictionary word's first `depth` letters, the last of them `c`,
// the budget of the letters before being `above`. Words whose first letter is neither of the
// typed word's first two, nor one that sounds like the typed first letter (a vowel for a vowel:
// "aggregious" for "egregious"), get one edit at most: such slips are rare, and their branches
// hold most of the trie. Three edits are looked for in long words whose first letter, and
// second or third, are the typed word's.
int BranchBudget(int depth, char c, int above, std::string_view typed) {
    const size_t n = typed.size();
    if (depth == 1) {
        if (n >= 1 && c == typed[0])
            return n >= kLongWord ? 3 : 2;
        if ((n >= 2 && c == typed[1]) || (n >= 1 && MayBeWrittenAs(c, typed[0])) ||
            (n >= 1 && IsVowel(c) && IsVowel(typed[0])))
            return 2;
        return 1;
    }
    if (depth == 2 && above == 3 && c != typed[1] && c != typed[2])
        return 2;
    return above;
}

void WalkTrie(const Dictionary& dict, std::string_view typed, std::vector<std::string>& found) {
    const int n = static_cast<int>(typed.size());
    constexpr uint8_t kFar = kMaxEdits + 1;
    // cell(i, j) is rows[i][j + kPad]. Each row writes its band and one guard cell of kFar on
    // either side, so the next row reads its neighbours' "too far" without a test.
    constexpr int kPad = kMaxEdits + 1;
    constexpr int kWidth = kMaxTyped + 2 * kPad + 2;
    std::array<std::array<uint8_t, kWidth>, kMaxDepth + 1> rows;
    rows[0].fill(kFar);
    for (int j = 0; j <= std::min(n, kMaxEdits); ++j) rows[0][j + kPad] = static_cast<uint8_t>(j);
    struct Frame {
        uint32_t next, end;  // the next child to visit, and the end of the parent's subtree
    };
    std::array<Frame, kMaxDepth + 1> stack;
    std::array<char, kMaxDepth + 1> path;
    int depth = 0;
    std::array<int, kMaxDepth + 1> budgets;  // budgets[i]: plain edits allowed at depth i
    budgets[0] = kMaxEdits;
    // Each node is visited at most once (SubtreeEnd always moves on), whatever the file holds.
    stack[0] = {1, dict.SubtreeEnd(0)};
    while (depth >= 0) {
        Frame& f = stack[depth];
        if (f.next >= f.end) {
            --depth;
            continue;
        }
        const uint32_t e = f.next;
        const uint32_t subtreeEnd = std::min(dict.SubtreeEnd(e), f.end);
        f.next = subtreeEnd;
        const char c = dict.Label(e);
        path[depth] = c;
        const int i = depth + 1;
        const int budget = i <= 2 ? BranchBudget(i, c, budgets[i - 1], typed) : budgets[i - 1];
        budgets[i] = budget;
        const char cPrev = i >= 2 ? path[depth - 1] : 0;
        uint8_t* row = rows[i].data() + kPad;  // row[j] = cell(i, j)
        const uint8_t* up = rows[i - 1].data() + kPad;
        const uint8_t* up2 = rows[i >= 2 ? i - 2 : 0].data() + kPad;
        const int jLo = std::max(0, i - budget), jHi = std::min(n, i + budget);
        row[jLo - 1] = kFar;
        row[jHi + 1] = kFar;
        uint8_t best = kFar;
        if (jLo == 0) {
            row[0] = static_cast<uint8_t>(std::min<int>(i, kFar));
            best = row[0];
        }
        for (int j = std::max(1, jLo); j <= jHi; ++j) {
            const char t = typed[j - 1];
            int v = up[j - 1] + (t != c);
            v = std::min(v, up[j] + 1);
            v = std::min(v, row[j - 1] + 1);
            if (j >= 2 && i >= 2 && c == typed[j - 2] && cPrev == t && c != t)
                v = std::min(v, up2[j - 2] + 1);
            const uint8_t u = static_cast<uint8_t>(std::min<int>(v, kFar));
            row[j] = u;
            best = std::min(best, u);
        }
        if (best > budget)
            continue;
        if (dict.Terminal(e) && jHi == n && row[n] <= budget)
            found.emplace_back(path.data(), i);
        if (i < kMaxDepth && e + 1 < subtreeEnd)
            stack[++depth] = {e + 1, subtreeEnd};
    }
}

// Whether `part` may stand as a word of a split: words of three letters or more, and the short
// words that run into their neighbours in real text ("inthe", "ofthe", "alot").
bool SplitPart(std::string_view part) {
    static const char* const kShort[] = {"a",  "i",  "an", "as", "at", "be", "by", "do", "go",
                                         "he", "if", "in", "is", "it", "me", "my", "no", "of",
                                         "on", "or", "so", "to", "up", "us", "we"};
    if (part.size() >= 3)
        return true;
    for (const char* w : kShort)
        if (part == w)
            return true;
    return false;
}

int Distance(std::string_view typed, std::string_view word, const EditCosts& costs, int limit) {
    if (word.size() > static_cast<size_t>(kMaxDepth))
        return limit + 1;
    DistanceTable table(typed, costs, limit);
    std::array<char, kMaxDepth + 1> path;
    for (size_t i = 0; i < word.size(); ++i) {
        path[i] = ToLower(word[i]);
        if (table.Fill(static_cast<int>(i) + 1, path.data()) > limit)
            return limit + 1;
    }
    return table.Final(static_cast<int>(word.size()));
}


}  // namespace

std::vector<Suggestion> Suggest(const Dictionary& dict, const CustomDictionary* custom,
                                std::string_view word, const SuggestOptions& options) {
    std::vector<Suggestion> out;
    if (word.empty() || options.limit == 0)
        return out;
    std::string folded(word);
    for (char& c : folded) c = ToLower(c);

    Candidates found;
    if (folded.size() <= static_cast<size_t>(kMaxTyped)) {
        const int limit = kWeightedLimit;
        std::vector<std::string> near;
        if (dict.IsOpen())
            WalkTrie(dict, folded, near);
        if (custom)
            for (size_t i = 0; i < custom->size() && i < kCustomScan; ++i) {
                std::string w(custom->Word(i));
                for (char& c : w) c = ToLower(c);
                near.push_back(std::move(w));
            }
        for (const auto& cand : near) {
            int d = Distance(folded, cand, options.costs, limit);
            if (d <= limit)
                Note(found, cand, d);
        }
    }

    // Rank every dictionary form of each candidate.
    std::unordered_map<std::string, int> ranked;
    auto offer = [&](std::string text, int score) {
        if (text == word)
            return;
        auto [it, fresh] = ranked.try_emplace(std::move(text), score);
        if (!fresh && score < it->second)
            it->second = score;
    };
    const Shape typedShape = ShapeOf(word);
    for (const auto& candidate : found) {
        const std::string& cand = candidate.first;
        const int cost = candidate.second;
        bool any = false;
        dict.ForEachSuggestible(cand, [&](std::string_view entry, uint8_t tier) {
            int score = cost + kTierPenalty * tier;
            if (typedShape == Shape::Lower && ShapeOf(entry) != Shape::Lower)
                score += kCaseChangePenalty;
            offer(ApplyCase(word, entry), score);
            any = true;
        });
        if (!any && custom) {  // a word of the custom dictionary
            for (size_t i = 0; i < custom->size() && i < kCustomScan; ++i) {
                std::string_view entry = custom->Word(i);
                if (entry.size() != cand.size())
                    continue;
                std::string f(entry);
                for (char& c : f) c = ToLower(c);
                if (f == cand)
                    offer(ApplyCase(word, entry), cost + kTierPenalty * 3);
            }
        }
    }

    // Words run together.
    if (options.splitWords && folded.size() >= 3 && dict.IsOpen()) {
        for (size_t i = 1; i < folded.size(); ++i) {
            std::string_view left(folded.data(), i), right(folded.data() + i, folded.size() - i);
            if (!SplitPart(left) || !SplitPart(right))
                continue;
            int tl = dict.SuggestTier(left), tr = dict.SuggestTier(right);
            if (tl < 0 || tr < 0 || std::max(tl, tr) > kSplitMaxTier)
                continue;
            std::string text(word.substr(0, i));
            text += ' ';
            text.append(word.substr(i));
            offer(text, kSplitBase + kSplitTierPenalty * (tl + tr));
        }
    }

    out.reserve(ranked.size());
    for (auto& [text, score] : ranked) out.push_back({text, score});
    std::sort(out.begin(), out.end(), [](const Suggestion& a, const Suggestion& b) {
        return a.score != b.score ? a.score < b.score : a.text < b.text;
    });
    if (out.size() > options.limit)
        out.resize(options.limit);
    return out;
}

}  // namespace vspell
