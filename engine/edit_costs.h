// edit_costs.h: what each kind of slip costs when a typed word is matched against a dictionary
// word: keyboard neighbours, sound-alike letters and digraphs, doubled and dropped letters,
// swapped letters. One place for the weights that rank suggestions.
#pragma once

#include <cstdint>

namespace vspell {

// Costs are in hundredths of one plain edit.
struct EditCosts {
    bool typing = true;      // keyboard neighbours, doubled/dropped letters, swaps cost less
    bool soundAlike = true;  // vowels for vowels, c/k/s, ph/f and other sound-alikes cost less

    int Substitute(char typed, char meant) const;
    // The typed word has `extra`, which the dictionary word lacks; `before` and `after` are the
    // typed word's neighbouring characters (0 at the ends).
    int Insert(char extra, char before, char after) const;
    // The typed word lacks `missing`; `before` is the dictionary word's previous character,
    // `typedNext` the typed character at the place of the gap.
    int Delete(char missing, char before, char typedNext) const;
    int Transpose() const;
    // The dictionary word's two characters `m1 m2` written as the one typed `t`, and the typed
    // `t1 t2` written for the dictionary's one `m` (ph/f, ck/k...): the cost, or -1 when none.
    int TwoForOne(char m1, char m2, char t) const;
    int OneForTwo(char m, char t1, char t2) const;
};

bool KeyboardAdjacent(char a, char b);
// Whether a word beginning with `meant` may well be written beginning with `typed`: the same
// letter, a sound-alike one ("fone" for "phone", "kat" for "cat", "sity" for "city"), or a
// silent first letter ("nife" for "knife", "rite" for "write", "our" for "hour").
bool MayBeWrittenAs(char meant, char typed);
bool IsVowel(char c);

}  // namespace vspell
