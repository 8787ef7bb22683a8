// edit_costs.cpp: the cost of each slip from the weights, a QWERTY neighbour table and the
// sound-alike classes.
#include "edit_costs.h"

#include "codepage_letters.h"

namespace vspell {
namespace {

// Row and column of each lower-case letter on a QWERTY keyboard (rows offset as on the keys).
struct Key {
    int row;
    int col2;  // column in half keys
};
constexpr Key KeyOf(char c) {
    constexpr const char* rows[3] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    constexpr int offset[3] = {0, 1, 3};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == c) return {r, offset[r] + 2 * i};
    return {-9, -99};
}

// Letters often written one for the other because they sound alike: the groups that `c` is in,
// bit i for the i-th group. Two letters sound alike when they share a group.
constexpr unsigned SoundGroupsOf(char c) {
    constexpr const char* groups[] = {"aeiouy", "ckqs", "sz", "sc", "gj",
                                      "fv",     "mn",   "dt", "bp", "xz"};
    unsigned in = 0;
    for (unsigned i = 0; i < sizeof groups / sizeof groups[0]; ++i)
        for (const char* p = groups[i]; *p; ++p)
            if (*p == c) in |= 1u << i;
    return in;
}

constexpr int Abs(int v) {
    return v < 0 ? -v : v;
}

// Pairwise relations of the 128 ASCII characters, worked out when the engine is compiled: each
// character's key and sound groups once, then every pair from those.
struct Relations {
    bool adjacent[128][128] = {};
    bool soundAlike[128][128] = {};
    constexpr Relations() {
        Key keys[128] = {};
        unsigned sounds[128] = {};
        for (int c = 0; c < 128; ++c) {
            keys[c] = KeyOf(static_cast<char>(c));
            sounds[c] = SoundGroupsOf(static_cast<char>(c));
        }
        for (int a = 0; a < 128; ++a)
            for (int b = 0; b < 128; ++b) {
                const Key &ka = keys[a], &kb = keys[b];
                int dr = Abs(ka.row - kb.row), dc = Abs(ka.col2 - kb.col2);
                adjacent[a][b] =
                    ka.row >= 0 && kb.row >= 0 && ((dr == 0 && dc == 2) || (dr == 1 && dc <= 1));
                soundAlike[a][b] = (sounds[a] & sounds[b]) != 0;
            }
    }
};

constexpr Relations kRelations;

const Relations& TheRelations() {
    return kRelations;
}

// Must pass before a character indexes the tables: accented Windows-1252 letters lie above 127 and
// are negative where char is signed.
bool InTable(char a, char b) {
    return static_cast<unsigned char>(a) < 128 && static_cast<unsigned char>(b) < 128;
}

}  // namespace

bool IsVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

bool KeyboardAdjacent(char a, char b) {
    return InTable(a, b) && TheRelations().adjacent[static_cast<int>(a)][static_cast<int>(b)];
}

// The order of the arguments matters: 'p' may be written 'f', but 'f' is not taken to be written
// 'p'.
bool MayBeWrittenAs(char meant, char typed) {
    if (meant == typed) return true;
    static const char* pairs[] = {"pf", "ps", "kc", "ck", "cs", "sc", "gj", "jg", "kn", "wr", "xz"};
    for (const char* p : pairs)
        if (p[0] == meant && p[1] == typed) return true;
    return meant == 'h' && IsVowel(typed);
}

int AccentSlip(char typed, char meant) {
    const SuggestWeights& w = kSuggestWeights;
    if (typed == meant) return 0;
    const int t = static_cast<unsigned char>(typed), m = static_cast<unsigned char>(meant);
    const int base = Windows1252Base(t);
    if (base >= 128 || base != Windows1252Base(m)) return -1;
    return t == base ? w.accentDropped : m == base ? w.accentAdded : w.accentChanged;
}

int AccentOnlyCost(std::string_view typed, std::string_view meant) {
    if (typed.size() != meant.size()) return -1;
    int cost = 0;
    for (size_t i = 0; i < typed.size(); ++i) {
        const int slip = AccentSlip(typed[i], meant[i]);
        if (slip < 0) return -1;
        cost += slip;
    }
    return cost;
}

bool AccentSlipsOnly(std::string_view typed, std::string_view meant) {
    if (typed.size() != meant.size()) return false;
    int wrong = 0;
    for (size_t i = 0; i < typed.size(); ++i) {
        if (AccentSlip(typed[i], meant[i]) < 0) return false;
        const int t = static_cast<unsigned char>(typed[i]);
        wrong += typed[i] != meant[i] && Windows1252Base(t) != t;  // an accent typed wrong
    }
    return wrong <= 1;
}

int EditCosts::Substitute(char typed, char meant) const {
    const SuggestWeights& w = kSuggestWeights;
    if (typed == meant) return 0;
    // An accent left out, added or changed is the least of slips.
    if ((typed | meant) & 0x80) {
        const int accent = AccentSlip(typed, meant);
        if (accent >= 0) return accent;
    }
    int cost = w.substitute;
    if (soundAlike) {
        if (IsVowel(typed) && IsVowel(meant))
            cost = w.substituteSoundAlike;
        else if (InTable(typed, meant) &&
                 TheRelations().soundAlike[static_cast<int>(typed)][static_cast<int>(meant)])
            cost = w.substituteSoundAlike;
    }
    if (typing && KeyboardAdjacent(typed, meant) && cost > w.substituteNeighbour)
        cost = w.substituteNeighbour;
    return cost;
}

int EditCosts::Insert(char extra, char before, char after) const {
    const SuggestWeights& w = kSuggestWeights;
    if (typing && (extra == before || extra == after)) return w.insertDoubled;
    if (typing && (KeyboardAdjacent(extra, before) || KeyboardAdjacent(extra, after)))
        return w.insertNeighbour;
    if (soundAlike && IsVowel(extra)) return w.insertVowel;
    if (soundAlike && extra == 'h' &&
        (before == 'c' || before == 'g' || before == 'p' || before == 's' || before == 'w'))
        return w.insertH;
    return w.insert;
}

int EditCosts::Delete(char missing, char before, char typedNext) const {
    const SuggestWeights& w = kSuggestWeights;
    if (typing && (missing == before || missing == typedNext)) return w.omitDoubled;
    if (soundAlike && missing == 'e' && typedNext == 0) return w.omitFinalE;
    if (soundAlike && (IsVowel(missing) || missing == 'h')) return w.omitVowelOrH;
    return w.omit;
}

int EditCosts::Transpose() const {
    return typing ? kSuggestWeights.transposeTyping : kSuggestWeights.transpose;
}

// The result -1 means no such pair and must be tested before it is added to a score. The list is
// not the mirror of OneForTwo: "gh" for 'f' is only here, "ks" for 'x' only there.
int EditCosts::TwoForOne(char m1, char m2, char t) const {
    if (!soundAlike) return -1;
    if ((m1 == 'p' && m2 == 'h' && t == 'f') || (m1 == 'c' && m2 == 'k' && t == 'k') ||
        (m1 == 'c' && m2 == 'k' && t == 'c') || (m1 == 'g' && m2 == 'h' && t == 'f') ||
        (m1 == 's' && m2 == 'c' && t == 's') || (m1 == 'w' && m2 == 'h' && t == 'w') ||
        (m1 == 'q' && m2 == 'u' && t == 'k') || (m1 == 'x' && m2 == 'c' && t == 'x'))
        return kSuggestWeights.digraph;
    return -1;
}

int EditCosts::OneForTwo(char m, char t1, char t2) const {
    if (!soundAlike) return -1;
    if ((m == 'f' && t1 == 'p' && t2 == 'h') || (m == 'k' && t1 == 'c' && t2 == 'k') ||
        (m == 'x' && t1 == 'k' && t2 == 's') || (m == 's' && t1 == 's' && t2 == 'c') ||
        (m == 'c' && t1 == 's' && t2 == 'c'))
        return kSuggestWeights.digraph;
    return -1;
}

}  // namespace vspell
