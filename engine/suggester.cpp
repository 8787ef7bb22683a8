// suggester.cpp: the suggestion strategies, each a function of its own: the trie walk with a
// weighted Damerau-Levenshtein table (trie candidates), the walk of the sound-key trie
// (sound-alike candidates), the words of the custom dictionary, the splits of words run
// together, the possessives (an apostrophe left out, a misspelled word before "'s"), and the
// ranking that merges what they offer. Every weight comes from kSuggestWeights (edit_costs.h).
#include "suggester.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "accented_name.h"
#include "casing.h"
#include "context_ranking.h"
#include "custom_dictionary.h"
#include "dictionary.h"
#include "rule_suggester.h"
#include "sound_key.h"
#include "vtd_format.h"

namespace vspell {
namespace {

constexpr const SuggestWeights& kWeights = kSuggestWeights;
constexpr int kMaxTyped = kWeights.maxTyped;  // sizes the distance tables
constexpr int kMaxDepth = vtd::kMaxWordLength;

// The weighted distance table of one typed word, one row per character of the dictionary
// word compared with it; made once per typed word and used for every candidate.
class DistanceTable {
  public:
    DistanceTable(std::string_view typed, const EditCosts& costs)
        : w_(typed.substr(0, kMaxTyped)), n_(static_cast<int>(w_.size())), costs_(costs) {
        int* row0 = Row(0);
        row0[0] = 0;
        for (int j = 1; j <= n_; ++j) {
            insert_[j] = costs_.Insert(w_[j - 1], j >= 2 ? w_[j - 2] : 0, j < n_ ? w_[j] : 0);
            row0[j] = row0[j - 1] + insert_[j] + (j == 1 ? kWeights.firstLetter : 0);
        }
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
                 (i == 1 ? kWeights.firstLetter : 0);
        int best = row[0];
        for (int j = 1; j <= n_; ++j) {
            const char t = w_[j - 1];
            int v = up[j - 1] + costs_.Substitute(t, c) +
                    ((i == 1 && j == 1 && t != c) ? kWeights.firstLetter : 0);
            v = std::min(v, row[j - 1] + insert_[j]);
            v = std::min(v, up[j] + costs_.Delete(c, cPrev, j < n_ ? w_[j] : 0));
            if (up2 && j >= 2) {
                const char tPrev = w_[j - 2];
                if (c == tPrev && cPrev == t && c != t)
                    v = std::min(v, up2[j - 2] + costs_.Transpose());
            }
            if (up2) {
                int k = costs_.TwoForOne(cPrev, c, t);
                if (k >= 0) v = std::min(v, up2[j - 1] + k);
            }
            if (j >= 2) {
                int k = costs_.OneForTwo(c, w_[j - 2], t);
                if (k >= 0) v = std::min(v, up[j - 2] + k);
            }
            row[j] = v;
            best = std::min(best, v);
        }
        return best;
    }

    int Final(int i) { return Row(i)[n_]; }

  private:
    int* Row(int i) { return rows_.data() + static_cast<size_t>(i) * (kMaxTyped + 1); }

    std::string_view w_;
    int n_;
    const EditCosts& costs_;
    std::array<int, kMaxTyped + 1> insert_{};  // the cost of each typed character as extra
    std::array<int, (kMaxDepth + 1) * (kMaxTyped + 1)> rows_;
};

// Walks the trie keeping, per node, the band |i - j| <= budget of the plain Damerau-Levenshtein
// table between the path and the typed word (values saturate at kMaxEdits + 1), and notes every
// suggestible word within `budget` plain edits. The budget is set per first-letter branch; the
// band keeps the work per node constant whatever the word's length, and the weighted cost
// ranks the few words found.
constexpr int kMaxEdits = kWeights.maxPlainEdits;

// Plain edits allowed below the dictionary word's first `depth` letters, the last of them `c`,
// the budget of the letters before being `above`. Words whose first letter is neither of the
// typed word's first two, nor one that sounds like the typed first letter (a vowel for a vowel:
// "aggregious" for "egregious"), get one edit at most: such slips are rare, and their branches
// hold most of the trie. The widest budget is looked for in long words whose first letter, and
// second or third, are the typed word's.
int WordBudget(int depth, char c, int above, std::string_view typed) {
    const size_t n = typed.size();
    if (depth == 1) {
        if (n >= 1 && c == typed[0])
            return n >= static_cast<size_t>(kWeights.longWord) ? kMaxEdits
                                                               : kWeights.nearBranchEdits;
        if ((n >= 2 && c == typed[1]) || (n >= 1 && MayBeWrittenAs(c, typed[0])) ||
            (n >= 1 && IsVowel(c) && IsVowel(typed[0])))
            return kWeights.nearBranchEdits;
        return kWeights.farBranchEdits;
    }
    if (depth == 2 && above == kMaxEdits && c != typed[1] && c != typed[2])
        return kWeights.nearBranchEdits;
    return above;
}

// Sound keys: keys of kWeights.soundLongKey symbols or more get soundEdits edits, shorter ones
// one, none of a key of one symbol; a first symbol not the typed key's costs its branch all but
// one edit.
int SoundBudget(int depth, char c, int above, std::string_view typed) {
    if (depth != 1) return above;
    const int full = typed.size() >= static_cast<size_t>(kWeights.soundLongKey)
                         ? kWeights.soundEdits
                     : typed.size() >= 2 ? 1
                                         : 0;
    return c == typed[0] ? full : std::min(full, 1);
}

// A trie word near the typed word, and its plain edits.
struct Near {
    std::string text;
    int edits;
};

template <class Budget>
void WalkTrie(const TrieView& trie, std::string_view typed, Budget branchBudget,
              std::vector<Near>& found) {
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
    if (trie.Nodes() == 0) return;
    stack[0] = {1, trie.SubtreeEnd(0)};
    while (depth >= 0) {
        Frame& f = stack[depth];
        if (f.next >= f.end) {
            --depth;
            continue;
        }
        const uint32_t e = f.next;
        const uint32_t subtreeEnd = std::min(trie.SubtreeEnd(e), f.end);
        f.next = subtreeEnd;
        const char c = trie.Label(e);
        path[depth] = c;
        const int i = depth + 1;
        const int budget = i <= 2 ? branchBudget(i, c, budgets[i - 1], typed) : budgets[i - 1];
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
        if (best > budget) continue;
        if (trie.Terminal(e) && jHi == n && row[n] <= budget)
            found.push_back({std::string(path.data(), i), row[n]});
        if (i < kMaxDepth && e + 1 < subtreeEnd) stack[++depth] = {e + 1, subtreeEnd};
    }
}

// The weighted cost of `word` against the table's typed word, or more than `limit`.
int Distance(DistanceTable& table, std::string_view word, int limit) {
    if (word.size() > static_cast<size_t>(kMaxDepth)) return limit + 1;
    std::array<char, kMaxDepth + 1> path;
    for (size_t i = 0; i < word.size(); ++i) {
        path[i] = ToLower(word[i]);
        if (table.Fill(static_cast<int>(i) + 1, path.data()) > limit) return limit + 1;
    }
    return table.Final(static_cast<int>(word.size()));
}

// `word` in small letters without its accents, as the trie holds it ("caf\xE9" -> "cafe").
std::string WithoutAccents(std::string_view word) {
    std::string plain(word);
    for (char& c : plain) c = vtd::FoldBase(c);
    return plain;
}

// Candidates by folded spelling, with their weighted edit cost.
using Candidates = std::unordered_map<std::string, int>;

// Notes `candidate` (folded) when its weighted cost is within `limit`.
void NoteIfNear(Candidates& found, DistanceTable& table, std::string candidate,
                int limit = kWeights.limit) {
    const int cost = Distance(table, candidate, limit);
    if (cost > limit) return;
    auto [it, fresh] = found.try_emplace(std::move(candidate), cost);
    if (!fresh && cost < it->second) it->second = cost;
}

// What a suggestion is: one word, or a word run together split in two.
enum class Kind { Word, Split };

// The suggestions offered so far, each text with its best score; Best ranks them.
class Ranking {
  public:
    explicit Ranking(std::string_view word) : word_(word) {}

    void Offer(std::string text, int score, Kind kind = Kind::Word) {
        if (text == word_) return;
        auto [it, fresh] = offered_.try_emplace(std::move(text), Offered{score, kind});
        if (!fresh && score < it->second.score) it->second.score = score;
    }

    // Drops every suggestion that `keep` does not take.
    template <class Keep>
    void KeepOnly(Keep keep) {
        std::erase_if(offered_, [&](const auto& o) { return !keep(o.first); });
    }

    // At most `limit` suggestions, best first. The typed word's own letters in its own case with
    // other accents come before everything else, whatever the other slips cost: the fewest
    // accents changed first (the accents the writer typed say which word was meant: "na\xEDve"
    // is "na\xEFve" before "naive"), then by score. Of the others, of the same score, one-word
    // suggestions come before splits (a split asks the writer to accept two words), then texts
    // in byte order.
    std::vector<Suggestion> Best(size_t limit) const {
        struct Ranked {
            Suggestion suggestion;
            Kind kind;
            int accents;  // AccentOnlyCost from the typed word where AccentSlipsOnly, else -1
        };
        std::vector<Ranked> all;
        all.reserve(offered_.size());
        for (const auto& [text, o] : offered_)
            all.push_back({{text, o.score},
                           o.kind,
                           AccentSlipsOnly(word_, text) ? AccentOnlyCost(word_, text) : -1});
        std::sort(all.begin(), all.end(), [](const Ranked& a, const Ranked& b) {
            if ((a.accents >= 0) != (b.accents >= 0)) return a.accents >= 0;
            if (a.accents != b.accents) return a.accents < b.accents;
            if (a.suggestion.score != b.suggestion.score)
                return a.suggestion.score < b.suggestion.score;
            if (a.kind != b.kind) return a.kind == Kind::Word;
            return a.suggestion.text < b.suggestion.text;
        });
        if (all.size() > limit) all.resize(limit);
        std::vector<Suggestion> out;
        out.reserve(all.size());
        for (Ranked& r : all) out.push_back(std::move(r.suggestion));
        return out;
    }

  private:
    struct Offered {
        int score;
        Kind kind;
    };
    std::string_view word_;
    std::unordered_map<std::string, Offered> offered_;
};

// Trie candidates: the dictionary's suggestible words near the folded typed word.
void FindTrieCandidates(const Dictionary& dict, std::string_view typed, DistanceTable& table,
                        Candidates& found) {
    if (!dict.IsOpen()) return;
    std::vector<Near> near;
    WalkTrie(dict.Words(), typed, WordBudget, near);
    for (auto& candidate : near) NoteIfNear(found, table, std::move(candidate.text));
}

// Sound-alike candidates: the suggestible words whose sound key is within a few edits of the
// typed word's, each ranked by one rule with the trie candidates: a base cost, the edits
// between the keys, and a share of the weighted distance between the words; a word the trie
// walk found keeps the lower of its two costs. Keys near the typed one can hold thousands of
// words, so they are taken by the least they can score (base, key edits, tier) and the weighted
// distance is worked out only while a word can still be among the best `limit`, within what
// it may cost to be.
void FindSoundCandidates(const Dictionary& dict, std::string_view typed, DistanceTable& table,
                         size_t limit, Candidates& found) {
    if (!dict.IsOpen() || dict.Sounds().Nodes() == 0 || limit == 0) return;
    const std::string key = SoundKey(typed);
    if (key.empty()) return;
    // The best scores so far, the worst of them on top: the trie candidates first.
    std::vector<int> best;
    auto keep = [&](int score) {
        if (best.size() == limit && score >= best.front()) return;
        if (best.size() == limit) {
            std::pop_heap(best.begin(), best.end());
            best.pop_back();
        }
        best.push_back(score);
        std::push_heap(best.begin(), best.end());
    };
    int nearest = kWeights.soundLimit;  // the cost of the best trie candidate
    for (const auto& [candidate, cost] : found) {
        keep(cost + kWeights.tier * std::max(dict.SuggestTier(candidate), 0));
        nearest = std::min(nearest, cost);
    }
    auto within = [&](int least) { return best.size() < limit || least < best.front(); };
    // Keys as far as a word of theirs can still be among the best; fewer edits when a trie
    // candidate is near (the word is most likely a slip, not spelled by ear).
    int edits = kWeights.soundEdits;
    if (nearest <= kWeights.soundFairWord) edits = std::min(edits, 1);
    if (nearest <= kWeights.soundNearWord) edits = 0;
    while (edits > 0 && !within(kWeights.soundBase + kWeights.soundKeyEdit * edits)) --edits;
    std::vector<Near> keys;
    WalkTrie(
        dict.Sounds(), key,
        [&](int depth, char c, int above, std::string_view k) {
            return std::min(SoundBudget(depth, c, above, k), edits);
        },
        keys);
    struct Sounding {
        int base;   // its cost before the words' distance: base cost and key edits
        int least;  // its score before the words' distance: the cost and its tier
        std::string_view entry;
    };
    std::vector<Sounding> words;
    for (const Near& k : keys) {
        const int base = kWeights.soundBase + kWeights.soundKeyEdit * k.edits;
        if (!within(base)) continue;
        dict.ForEachSounding(k.text, [&](std::string_view entry, uint8_t tier) {
            if (within(base + kWeights.tier * tier))
                words.push_back({base, base + kWeights.tier * tier, entry});
        });
    }
    std::sort(words.begin(), words.end(),
              [](const Sounding& a, const Sounding& b) { return a.least < b.least; });
    for (const Sounding& w : words) {
        int room = kWeights.soundLimit;
        if (best.size() == limit) {
            if (w.least >= best.front()) break;  // nor any after it
            room = std::min(room, (best.front() - w.least) * 100 / kWeights.soundWordShare);
        }
        std::string folded = Lowered(w.entry);
        const int distance = Distance(table, folded, room);
        if (distance > room) continue;
        const int share = distance * kWeights.soundWordShare / 100;
        keep(w.least + share);
        auto [it, fresh] = found.try_emplace(std::move(folded), w.base + share);
        if (!fresh && w.base + share < it->second) it->second = w.base + share;
    }
}

// Custom words: the first kWeights.customScan words of the custom dictionary, compared one by
// one (the list is short and has no trie).
void FindCustomCandidates(const CustomDictionary& custom, DistanceTable& table, Candidates& found) {
    for (size_t i = 0; i < custom.size() && i < kWeights.customScan; ++i)
        NoteIfNear(found, table, Lowered(custom.Word(i)));
}

// Context candidates: the words the neighbours call for (context_ranking.h) that lie within
// kWeights.contextReach of the typed word; the dictionary still decides which it offers.
// The counts give a word's neighbours in byte order: the rows of the table that a word's first
// letters filled serve the next word that begins with the same letters, as in the trie walk.
void FindContextCandidates(const WordContext& context, std::string_view typed, DistanceTable& table,
                           Candidates& found) {
    constexpr size_t kLengthGap = static_cast<size_t>(kWeights.contextReach / 100 + 1);
    constexpr int kReach = kWeights.contextReach;
    std::array<char, kMaxDepth + 1> path;
    size_t filled = 0;  // rows of the table that hold path's first letters
    ForEachWordCalledFor(context, [&](std::string_view word) {
        const size_t gap =
            word.size() > typed.size() ? word.size() - typed.size() : typed.size() - word.size();
        if (gap > kLengthGap || word.size() > static_cast<size_t>(kMaxDepth)) return;
        size_t same = 0;
        while (same < filled && same < word.size() && path[same] == ToLower(word[same])) ++same;
        filled = same;
        for (size_t i = same; i < word.size(); ++i) {
            path[i] = ToLower(word[i]);
            filled = i + 1;
            if (table.Fill(static_cast<int>(i) + 1, path.data()) > kReach) return;
        }
        const int cost = table.Final(static_cast<int>(word.size()));
        if (cost > kReach) return;
        auto [it, fresh] = found.try_emplace(std::string(path.data(), word.size()), cost);
        if (!fresh && cost < it->second) it->second = cost;
    });
}

// Offers every suggestible dictionary form of the folded `candidate`, each ranked by its
// frequency tier and by a change of case; false when the dictionary has none.
// With `accepts`, a form that it does not take is not offered. A candidate that is the folded
// typed word without its accents (`ownLetters`) has forms of the typed word's own letters, which
// cost their accents, not the trie's edits (a change of case is ranked below).
bool OfferDictionaryForms(const Dictionary& dict, std::string_view word,
                          const std::string& candidate, int cost, bool ownLetters,
                          const WordTest* accepts, Ranking& ranking) {
    const Shape typedShape = ShapeOf(word);
    const std::string folded = ownLetters ? Lowered(word) : std::string();
    bool any = false;
    dict.ForEachSuggestible(candidate, [&](std::string_view entry, uint8_t tier) {
        const int accents = ownLetters ? AccentOnlyCost(folded, Lowered(entry)) : -1;
        int score = (accents >= 0 ? accents : cost) + kWeights.tier * tier;
        if (typedShape == Shape::Lower && ShapeOf(entry) != Shape::Lower)
            score += kWeights.caseChange;
        std::string text = ApplyCase(word, entry);
        if (accepts && !(*accepts)(text)) return;
        ranking.Offer(std::move(text), score);
        any = true;
    });
    return any;
}

// Offers the custom dictionary's forms of the folded `candidate`, ranked as one tier.
void OfferCustomForms(const CustomDictionary& custom, std::string_view word,
                      const std::string& candidate, int cost, Ranking& ranking) {
    for (size_t i = 0; i < custom.size() && i < kWeights.customScan; ++i) {
        std::string_view entry = custom.Word(i);
        if (entry.size() == candidate.size() && Lowered(entry) == candidate)
            ranking.Offer(ApplyCase(word, entry), cost + kWeights.tier * kWeights.customWordTier);
    }
}

// Whether `part` may stand as a word of a split: words of three letters or more, and the short
// words that run into their neighbours in real text ("inthe", "ofthe", "alot").
bool SplitPart(std::string_view part) {
    static const char* const kShort[] = {"a",  "i",  "an", "as", "at", "be", "by", "do", "go",
                                         "he", "if", "in", "is", "it", "me", "my", "no", "of",
                                         "on", "or", "so", "to", "up", "us", "we"};
    if (part.size() >= 3) return true;
    for (const char* w : kShort)
        if (part == w) return true;
    return false;
}

// Run-together splits: `word` cut in two common dictionary words, ranked by the missing space
// and the parts' frequency tiers.
void OfferSplits(const Dictionary& dict, std::string_view word, std::string_view folded,
                 Ranking& ranking) {
    if (folded.size() < 3 || !dict.IsOpen()) return;
    for (size_t i = 1; i < folded.size(); ++i) {
        std::string_view left(folded.data(), i), right(folded.data() + i, folded.size() - i);
        if (!SplitPart(left) || !SplitPart(right)) continue;
        const int tl = dict.SuggestTier(left), tr = dict.SuggestTier(right);
        if (tl < 0 || tr < 0 || std::max(tl, tr) > kWeights.splitMaxPartTier) continue;
        std::string text(word.substr(0, i));
        text += ' ';
        text.append(word.substr(i));
        ranking.Offer(std::move(text), kWeights.splitBase + kWeights.splitPartTier * (tl + tr),
                      Kind::Split);
    }
}

// Possessives: "womens" -> "women's" (the apostrophe left out of a word whose possessive the
// dictionary lists), and "presadent's" -> "president's" (the suggestions for the word before
// "'s" that take it). Only words that take "'s" are offered with it.
void OfferPossessives(const Dictionary& dict, const CustomDictionary* custom, std::string_view word,
                      const SuggestOptions& options, Ranking& ranking) {
    const size_t n = word.size();
    if (n < 3 || !dict.IsOpen()) return;
    const bool capitals = ShapeOf(word) == Shape::AllCaps;
    const char* ending = capitals ? "'S" : "'s";
    if (word[n - 2] == '\'' && (word[n - 1] == 's' || word[n - 1] == 'S')) {
        SuggestOptions base = options;
        base.splitWords = false;
        base.context = {};
        for (auto& s : Suggest(dict, custom, word.substr(0, n - 2), base))
            if (dict.TakesPossessive(s.text)) ranking.Offer(s.text + ending, s.score);
        return;
    }
    if (n < 4 || (word[n - 1] != 's' && word[n - 1] != 'S') ||
        word.find('\'') != std::string_view::npos)
        return;
    const std::string_view stem = word.substr(0, n - 1);
    const Dictionary::Match m = dict.Find(stem);
    if (m.found && m.suggestible && dict.TakesPossessive(stem))
        ranking.Offer(std::string(stem) + ending,
                      kWeights.possessiveApostrophe + kWeights.tier * m.tier);
}

// The words near `word` that the dictionary's trie (and, when it has them, its sound keys)
// and the custom dictionary offer, ranked; with `accepts`, only those that it takes.
Ranking RankNearWords(const Dictionary& dict, const CustomDictionary* custom, std::string_view word,
                      const std::string& folded, const SuggestOptions& options,
                      const WordTest* accepts) {
    Candidates found;
    const std::string plain = WithoutAccents(folded);
    if (folded.size() <= static_cast<size_t>(kMaxTyped)) {
        DistanceTable table(folded, options.costs);
        FindTrieCandidates(dict, folded, table, found);
        if (options.costs.soundAlike)
            FindSoundCandidates(dict, folded, table, options.limit, found);
        if (custom) FindCustomCandidates(*custom, table, found);
        // The typed word's own letters, however many of their accents differ: what the walk
        // above may miss, and what ranks first.
        found.try_emplace(plain, 0);
    }
    Ranking ranking(word);
    for (const auto& [candidate, cost] : found)
        if (!OfferDictionaryForms(dict, word, candidate, cost, candidate == plain, accepts,
                                  ranking) &&
            custom)
            OfferCustomForms(*custom, word, candidate, cost, ranking);
    return ranking;
}

// Adds to a language's suggestions its stems of the typed word's own letters in its case with
// other accents, which the rules' accent slips (the letters of TRY and MAP) may not reach
// ("W\xE2nswert" for "Wanswert"): among the rules' own such suggestions, which come first, by
// their cost.
void AddAccentOnlyStems(const Dictionary& dict, std::string_view word, WordTest accepts,
                        size_t limit, std::vector<Suggestion>& best) {
    const std::string plain = WithoutAccents(word);
    auto offered = [&](const std::string& text) {
        return std::any_of(best.begin(), best.end(),
                           [&](const Suggestion& s) { return s.text == text; });
    };
    auto sameLetters = [&](const Suggestion& s) { return AccentSlipsOnly(word, s.text); };
    auto others = std::find_if_not(best.begin(), best.end(), sameLetters);
    size_t found = 0;
    dict.ForEachSuggestible(plain, [&](std::string_view entry, uint8_t) {
        std::string text = ApplyCase(word, entry);
        if (text == word || !AccentSlipsOnly(word, text) || offered(text) || !accepts(text)) return;
        const int cost = AccentOnlyCost(word, text);
        others = best.insert(others, {std::move(text), cost}) + 1;
        ++found;
    });
    if (found == 0) return;
    std::stable_sort(best.begin(), others,
                     [](const Suggestion& a, const Suggestion& b) { return a.score < b.score; });
    if (best.size() > limit) best.resize(limit);
}

// A language's suggestions: first what the slips its writers make give when its rules accept
// the result (rule_suggester.h), then, where those leave room, its stems near the word in the
// forms that its rules accept and the custom dictionary's words, after them; no English sound
// keys, splits or possessives.
std::vector<Suggestion> SuggestInLanguage(const Dictionary& dict, const CustomDictionary* custom,
                                          std::string_view word, const SuggestOptions& options,
                                          WordTest accepts) {
    std::vector<Suggestion> best = SuggestByRules(word, dict.Rules(), accepts, options);
    AddAccentOnlyStems(dict, word, accepts, options.limit, best);
    if (best.size() >= options.limit) return best;
    int last = best.empty() ? 0 : best.back().score;
    for (Suggestion& near :
         RankNearWords(dict, custom, word, Lowered(word), options, &accepts).Best(options.limit)) {
        const bool offered = std::any_of(best.begin(), best.end(),
                                         [&](const Suggestion& s) { return s.text == near.text; });
        if (offered) continue;
        last = std::max(last, near.score);
        best.push_back({std::move(near.text), last});
        if (best.size() == options.limit) break;
    }
    return best;
}

}  // namespace

std::vector<Suggestion> Suggest(const Dictionary& dict, const CustomDictionary* custom,
                                std::string_view word, const SuggestOptions& options,
                                WordTest accepts) {
    if (word.empty() || options.limit == 0) return {};
    if (!dict.Language().empty()) return SuggestInLanguage(dict, custom, word, options, accepts);
    const std::string folded = Lowered(word);
    // A name spelt with accents that the dictionary knows in no spelling is offered no word
    // without them ("Bj\xF6rn": not "Burn"): the dialog then keeps the name. The words around
    // a name say nothing of its spelling.
    const bool unknownName = IsUnknownAccentedName(dict, word);
    // With a context, a larger pool of candidates is ranked by it; without, as it stands.
    SuggestOptions pool = options;
    const bool context = !unknownName && ContextSpeaks(options.context);
    if (context)
        pool.limit = std::max(options.limit, kWeights.contextPool);
    else
        pool.context = {};
    Ranking ranking = RankNearWords(dict, custom, word, folded, pool, nullptr);
    if (options.splitWords) OfferSplits(dict, word, folded, ranking);
    OfferPossessives(dict, custom, word, pool, ranking);
    if (unknownName)
        ranking.KeepOnly([&](std::string_view text) { return KeepsAccentedLetters(word, text); });
    if (!context) return ranking.Best(options.limit);
    std::vector<Suggestion> best = ranking.Best(pool.limit);
    // Where none of them was ever seen beside the neighbours, the words the neighbours call for
    // that lie near the typed word are brought in.
    if (!SeenInContext(best, options.context) && folded.size() <= static_cast<size_t>(kMaxTyped)) {
        Candidates found;
        DistanceTable table(folded, options.costs);
        FindContextCandidates(options.context, folded, table, found);
        for (const auto& [candidate, cost] : found)
            OfferDictionaryForms(dict, word, candidate, cost, false, nullptr, ranking);
        best = ranking.Best(pool.limit);
    }
    // The typed word's own letters with other accents stay first, whatever the neighbours say;
    // the context ranks the rest.
    const auto others = std::find_if(best.begin(), best.end(), [&](const Suggestion& c) {
        return !AccentSlipsOnly(word, c.text);
    });
    const size_t first = std::min<size_t>(others - best.begin(), options.limit);
    std::vector<Suggestion> ranked =
        RankInContext({best.begin() + first, best.end()}, options.context, options.limit - first);
    best.resize(first);
    for (Suggestion& c : ranked) best.push_back(std::move(c));
    return best;
}

std::vector<Suggestion> Suggest(const Dictionary& dict, const CustomDictionary* custom,
                                std::string_view word, const SuggestOptions& options) {
    return Suggest(dict, custom, word, options, [](std::string_view) { return true; });
}

}  // namespace vspell
