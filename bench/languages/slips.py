"""slips.py: misspellings planted in a language's words, of the kinds its writers make, from a
fixed seed (the same words give the same slips on every machine):

- accent: an accent dropped or wrong (é -> e, è -> é, ü -> u, ñ -> n, ç -> c), from the
  language's table of letters;
- double, undouble, drop, swap: a letter doubled, a double letter made single, a letter left
  out (never the first), two neighbouring letters swapped;
- sound: one of the language's sound-alike spellings put for another (French ai/ais/ait/é,
  eau/au/o; German ie/ei, ß/ss, dt/t; Spanish b/v, ll/y, c/z/s; ...), each pair of the
  language's table taken either way.

A word's slip is of the next kind in turn that the word allows. Which slips Hunspell rejects
(and so which are kept) is for bench_languages to say, which checks them all.
"""
import random

# Letter -> what a writer puts for it: the accent dropped or another one.
ACCENTS = {
    "fr": {"é": "eè", "è": "eé", "ê": "eéè", "à": "a", "â": "a", "ù": "u", "û": "u", "î": "i",
           "ï": "i", "ô": "o", "ç": "c", "ë": "e", "e": "é"},
    "de": {"ä": "a", "ö": "o", "ü": "u"},
    "es": {"á": "a", "é": "e", "í": "i", "ó": "o", "ú": "u", "ñ": "n", "ü": "u", "a": "á",
           "e": "é", "i": "í", "o": "ó"},
    "it": {"à": "a", "è": "eé", "é": "eè", "ì": "i", "ò": "o", "ù": "u"},
    "pt": {"á": "aà", "â": "aá", "ã": "aâ", "à": "aá", "é": "eê", "ê": "eé", "í": "i",
           "ó": "oô", "ô": "oó", "õ": "o", "ú": "u", "ç": "c", "a": "á", "e": "é"},
    "nl": {"ë": "e", "é": "e", "è": "e", "ï": "i", "ö": "o", "ü": "u"},
    "sv": {"å": "ao", "ä": "ae", "ö": "o"},
    "da": {"æ": "e", "ø": "o", "å": "a", "é": "e"},
    "nb": {"æ": "e", "ø": "o", "å": "a", "é": "e"},
    "ca": {"à": "a", "è": "eé", "é": "eè", "í": "i", "ï": "i", "ò": "oó", "ó": "oò", "ú": "u",
           "ü": "u", "ç": "c"},
}

# Spellings that sound alike, each pair taken either way.
SOUNDS = {
    "fr": [("ais", "ai"), ("ait", "ais"), ("ai", "é"), ("ait", "é"), ("eau", "au"), ("au", "o"),
           ("eau", "o"), ("en", "an"), ("ph", "f"), ("er", "é"), ("qu", "c"), ("ss", "s")],
    "de": [("ie", "ei"), ("ß", "ss"), ("dt", "t"), ("ä", "e"), ("äu", "eu"), ("v", "f"),
           ("tz", "z"), ("ck", "k"), ("ah", "a"), ("ih", "i"), ("th", "t")],
    "es": [("b", "v"), ("ll", "y"), ("c", "z"), ("z", "s"), ("c", "s"), ("h", ""), ("g", "j"),
           ("qu", "k"), ("x", "s")],
    "it": [("zz", "z"), ("cc", "c"), ("gli", "li"), ("sci", "sc"), ("qu", "cu"), ("ch", "c"),
           ("gn", "ni"), ("mm", "m"), ("tt", "t")],
    "pt": [("ç", "ss"), ("ss", "s"), ("ão", "am"), ("s", "z"), ("x", "ch"), ("lh", "li"),
           ("nh", "ni"), ("g", "j"), ("ç", "s")],
    "nl": [("ei", "ij"), ("dt", "d"), ("dt", "t"), ("ou", "au"), ("g", "ch"), ("c", "k"),
           ("s", "z"), ("f", "v"), ("ui", "uy")],
    "sv": [("å", "o"), ("ä", "e"), ("sj", "sk"), ("j", "g"), ("ck", "k"), ("c", "k"),
           ("stj", "sj"), ("tj", "kj")],
    "da": [("æ", "e"), ("aa", "å"), ("ø", "ö"), ("v", "f"), ("d", ""), ("nd", "n"),
           ("c", "k")],
    "nb": [("kj", "sj"), ("å", "o"), ("æ", "e"), ("aa", "å"), ("v", "f"), ("d", ""),
           ("c", "k")],
    "ca": [("b", "v"), ("ix", "x"), ("ss", "s"), ("ç", "s"), ("g", "j"), ("tx", "ch"),
           ("ll", "l"), ("ny", "n")],
}

KINDS = ["accent", "double", "undouble", "drop", "swap", "sound"]


def _accent(word, lang):
    table = ACCENTS[lang]
    return [word[:i] + r + word[i + 1:] for i, c in enumerate(word) if c in table
            for r in table[c]]


def _double(word, lang):
    return [word[:i + 1] + word[i] + word[i + 1:] for i in range(1, len(word))
            if word[i] != word[i - 1] and (i + 1 == len(word) or word[i] != word[i + 1])]


def _undouble(word, lang):
    return [word[:i] + word[i + 1:] for i in range(1, len(word)) if word[i] == word[i - 1]]


def _drop(word, lang):
    return [word[:i] + word[i + 1:] for i in range(1, len(word))]


def _swap(word, lang):
    return [word[:i] + word[i + 1] + word[i] + word[i + 2:] for i in range(1, len(word) - 1)
            if word[i] != word[i + 1]]


def _sound(word, lang):
    out = []
    for a, b in SOUNDS[lang]:
        for x, y in ((a, b), (b, a)):
            if not x:
                continue
            start = word.find(x, 1 if x == "h" else 0)
            while start >= 0:
                out.append(word[:start] + y + word[start + len(x):])
                start = word.find(x, start + 1)
    return [s for s in out if len(s) >= 2]


MAKERS = {"accent": _accent, "double": _double, "undouble": _undouble, "drop": _drop,
          "swap": _swap, "sound": _sound}


def slip(word, kind, lang, rng):
    """One slip of `kind` in `word` (its capital kept), or None where the word allows none."""
    capital = word[0].isupper()
    lower = word[0].lower() + word[1:] if capital else word
    made = sorted(set(s for s in MAKERS[kind](lower, lang) if s != lower))
    if not made:
        return None
    s = rng.choice(made)
    return s[0].upper() + s[1:] if capital else s


def plant(words, lang, count, seed=28):
    """Up to `count` (slip, word, kind) triples from the distinct words of four letters or more
    (no apostrophe), each word once, the kinds in turn."""
    rng = random.Random(f"{seed}-{lang}")
    distinct = sorted(set(w for w in words if len(w) >= 4 and "'" not in w and "’" not in w))
    rng.shuffle(distinct)
    out, turn = [], 0
    for word in distinct:
        if len(out) >= count:
            break
        for k in range(len(KINDS)):
            kind = KINDS[(turn + k) % len(KINDS)]
            s = slip(word, kind, lang, rng)
            if s:
                out.append((s, word, kind))
                turn = (turn + k + 1) % len(KINDS)
                break
    return out
