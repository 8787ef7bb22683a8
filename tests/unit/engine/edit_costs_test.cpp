// edit_costs_test.cpp: the keyboard and sound-alike relations behind the slip costs, on letters
// and on the characters that have neither a key nor a sound (capitals, digits, the high half).
#include "edit_costs.h"

#include <gtest/gtest.h>

namespace {

TEST(EditCostsTest, KeyboardNeighbours) {
    struct Case {
        char a, b;
        bool adjacent;
    };
    const Case cases[] = {
        {'q', 'w', true},     {'w', 'q', true},        {'g', 'h', true},  {'g', 't', true},
        {'z', 's', true},     {'p', 'l', true},        {'m', 'k', true},  {'b', 'g', false},
        {'a', 'a', false},    {'q', 'e', false},       {'a', 'p', false}, {'z', 'p', false},
        {'Q', 'W', false},    {'q', 'W', false},       {'1', '2', false}, {'\xe9', 'r', false},
        {'r', '\xe9', false}, {'\xff', '\xfe', false}, {0, 'a', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vspell::KeyboardAdjacent(c.a, c.b), c.adjacent) << c.a << " " << c.b;
}

TEST(EditCostsTest, SubstituteCosts) {
    const vspell::SuggestWeights& w = vspell::kSuggestWeights;
    struct Case {
        char typed, meant;
        bool typing, soundAlike;
        int cost;
    };
    const Case cases[] = {
        {'x', 'x', true, true, 0},
        {'k', 'c', true, true, w.substituteSoundAlike},  // sound alike, not neighbours
        {'z', 'x', true, true, w.substituteSoundAlike},  // both: the lower cost holds
        {'e', 'a', true, true, w.substituteSoundAlike},  // vowels
        {'r', 't', true, true, w.substituteNeighbour},   // neighbours only
        {'r', 't', false, true, w.substitute},           // typing slips off
        {'k', 'c', true, false, w.substitute},           // sound-alikes off
        {'z', 'x', false, false, w.substitute},
        {'K', 'C', true, true, w.substitute},          // no capital is related
        {'s', '\xfa', true, true, w.substitute},       // nor a high-half letter to another
        {'\xe9', 'e', true, true, w.accentAdded},      // an accent on the same letter costs
        {'e', '\xe9', false, false, w.accentDropped},  // least, with every option
        {'\xe8', '\xe9', true, true, w.accentChanged},
    };
    for (const Case& c : cases) {
        vspell::EditCosts costs{c.typing, c.soundAlike};
        EXPECT_EQ(costs.Substitute(c.typed, c.meant), c.cost)
            << c.typed << " for " << c.meant << " typing " << c.typing << " sound " << c.soundAlike;
    }
}

// A word of the same letters in the same case but for accents: its accent slips' cost, and
// whether it ranks before every other slip (any accents left out, at most one typed wrong).
TEST(EditCostsTest, AccentSlipsOfAWord) {
    const vspell::SuggestWeights w;
    const struct {
        const char* typed;
        const char* meant;
        int cost;  // -1: other letters
        bool first;
    } cases[] = {
        {"na\xedve", "na\xefve", w.accentChanged, true},
        {"na\xedve", "naive", w.accentAdded, true},
        {"resume", "r\xe9sum\xe9", 2 * w.accentDropped, true},              // left out everywhere
        {"Bog\xf3ta", "Bogot\xe1", w.accentAdded + w.accentDropped, true},  // one moved
        {"r\xe9sserv\xe9s", "resserves", 2 * w.accentAdded, false},         // two typed wrong
        {"Zo\xeb", "zoe", -1, false},                                       // another case
        {"\xc9"
         "cole",
         "\xe9"
         "cole",
         -1, false},
        {"Zo\xeb", "Zoo", -1, false},
        {"caf\xe9", "cafe\xe9", -1, false},
        {"stra\xdf"
         "e",
         "strase", -1, false},  // sharp s has no plain letter
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vspell::AccentOnlyCost(c.typed, c.meant), c.cost) << c.typed << " " << c.meant;
        EXPECT_EQ(vspell::AccentSlipsOnly(c.typed, c.meant), c.first) << c.typed << " " << c.meant;
    }
}

}  // namespace
