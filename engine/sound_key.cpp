// sound_key.cpp: the sound key, one pass over the word's letters with a look at their
// neighbours.
#include "sound_key.h"

#include "vtd_format.h"

namespace vspell {
namespace {

bool Vowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

// e, i or y: the letters that make c and g soft.
bool Front(char c) {
    return c == 'e' || c == 'i' || c == 'y';
}

}  // namespace

std::string SoundKey(std::string_view word) {
    char key[kMaxSoundKey];
    return std::string(key, SoundKey(word, key));
}

size_t SoundKey(std::string_view word, char (&out)[kMaxSoundKey]) {
    // The letters in lower case without accents; apostrophes skipped.
    char w[64];
    size_t n = 0;
    for (char c : word) {
        if (c == '\'') continue;
        const char f = vtd::FoldBase(c);
        if (f < 'a' || f > 'z' || n == sizeof w) break;
        w[n++] = f;
    }
    auto at = [&](size_t i) { return i < n ? w[i] : '\0'; };
    size_t k = 0;
    auto put = [&](char s) {
        if ((k == 0 || out[k - 1] != s) && k < kMaxSoundKey) out[k++] = s;
    };
    size_t i = 0;
    // A sound written twice is kept once, also across vowels ("frertarnely" for "fraternally").
    // A first vowel (or h before one) is one symbol, whatever the vowel: writers guess it.
    if (n > 0 && ((Vowel(w[0]) && w[0] != 'y') || (w[0] == 'h' && Vowel(at(1))))) {
        put('A');
        i = w[0] == 'h' ? 2 : 1;
    } else if (n > 1 && ((w[0] == 'k' && w[1] == 'n') || (w[0] == 'g' && w[1] == 'n') ||
                         (w[0] == 'p' && w[1] == 'n') || (w[0] == 'w' && w[1] == 'r') ||
                         (w[0] == 'p' && w[1] == 's'))) {
        i = 1;  // silent first letters: knife, gnome, pneumatic, write, psychology
    }
    for (; i < n; ++i) {
        const char c = w[i], next = at(i + 1), prev = i > 0 ? w[i - 1] : '\0';
        switch (c) {
            case 'a':
            case 'e':
            case 'i':
            case 'o':
            case 'u':
                continue;
            case 'y':
                if (i == 0 && Vowel(next)) put('Y');  // "yes"; elsewhere a vowel
                continue;
            case 'b':
                if (!(prev == 'm' && next == '\0')) put('P');  // "climb"
                continue;
            case 'p':
                if (next == 'h') {
                    put('F');
                    ++i;
                } else
                    put('P');
                continue;
            case 'c':
                if (next == 'h') {
                    put(at(i + 2) == 'r' ? 'K' : 'X');
                    ++i;
                } else if (next == 'i' && Vowel(at(i + 2)))
                    put('X');  // "special"
                else if (Front(next))
                    put('S');
                else if (next == 'k' || next == 'q') {
                    put('K');
                    ++i;
                } else
                    put('K');
                continue;
            case 'd':
                if (next == 'g' && Front(at(i + 2))) {
                    put('J');
                    ++i;
                } else
                    put('T');
                continue;
            case 't':
                if (next == 'h') {
                    put('0');
                    ++i;
                } else if (next == 'i' && Vowel(at(i + 2)) && i > 0)
                    put('X');  // "nation"
                else if (next == 'c' && at(i + 2) == 'h') {
                    put('X');
                    i += 2;
                } else
                    put('T');
                continue;
            case 'g':
                if (next == 'h') {
                    // Silent before t or at the end ("night", "though"); f in "enough" is
                    // guessed by none, so gh gives nothing but at a word's start.
                    if (i == 0) put('K');
                    ++i;
                } else if (next == 'n' &&
                           (at(i + 2) == '\0' || (at(i + 2) == 's' && at(i + 3) == '\0'))) {
                    // "sign", "signs"
                } else if (Front(next))
                    put('J');
                else
                    put('K');
                continue;
            case 'h':
                continue;  // silent or part of a digraph already read
            case 's':
                if (next == 'h') {
                    put('X');
                    ++i;
                } else if (next == 'c' && at(i + 2) == 'h') {
                    put('S');
                    put('K');
                    i += 2;
                } else if (next == 'c' && Front(at(i + 2))) {
                    put('S');
                    ++i;
                } else if (next == 'i' && Vowel(at(i + 2)) && i > 0)
                    put('X');  // "mission"
                else
                    put('S');
                continue;
            case 'z':
                put('S');
                continue;
            case 'x':
                if (i == 0)
                    put('S');
                else {
                    put('K');
                    put('S');
                }
                continue;
            case 'q':
                put('K');
                if (next == 'u') ++i;
                continue;
            case 'k':
                put('K');
                continue;
            case 'v':
            case 'f':
                put('F');
                continue;
            case 'w':
                if (Vowel(next)) put('W');
                continue;
            case 'j':
                put('J');
                continue;
            default:  // l m n r
                put(static_cast<char>(c - 'a' + 'A'));
                continue;
        }
    }
    return k;
}

}  // namespace vspell
