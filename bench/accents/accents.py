#!/usr/bin/env python3
"""accents.py BUILD [--baseline BUILD] [--dicts american,french,...] [--pairs N] [--seed N]
[--misses DIR]: suggestions for dictionary words written with one accent dropped, added or
changed, in every dictionary of tools/vtdc/dictionaries.txt, by `tolven pipe -d NAME`.

The words are the dictionaries' own accented words: for English, those of SCOWL's lists
(/usr/share/dict/scowl, size 60 and below) and of tools/vtdc/words/accented.txt ("café",
"fiancée", "naïve", "Bogotá"); for another language, the accented stems of its Debian Hunspell
dictionary (/usr/share/hunspell). Only the words that BUILD's dictionary accepts are kept, and
of each one slip on one letter, of the kind next in turn that the word allows (an accent
dropped: "fiancee" of "fiancée"; another accent on the same letter: "fiancèe"; an accent on a
plain vowel: "cäfé"; an accented letter of the language's own words in either case), only the
forms it rejects. A pair is a hit at k when the word, exact case,
is among the first k suggestions. With --baseline, another build (today's) answers the same
pairs beside it, a form it accepts counting as a miss. The goal: top-1 of 98 % or more in each
English dictionary. With --misses DIR, DIR/NAME.txt lists the pairs whose word is not first.
"""
import argparse
import glob
import os
import random
import subprocess
import sys
import tempfile
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import ispell_answers  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
TABLE = os.path.join(ROOT, "tools", "vtdc", "dictionaries.txt")
OUR_ACCENTED = os.path.join(ROOT, "tools", "vtdc", "words", "accented.txt")
SCOWL = "/usr/share/dict/scowl"
HUNSPELL = "/usr/share/hunspell"
SCOWL_SIZE = 60
GOAL_ENGLISH = 98.0


def dictionaries():
    """(name, file, source) of each row of dictionaries.txt: source "scowl:american" or
    "hunspell:fr_FR"."""
    rows = []
    with open(TABLE, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if fields and not line.startswith("#"):
                rows.append((fields[0], fields[1], fields[3]))
    return rows


def cp1252(word):
    try:
        word.encode("cp1252")
        return True
    except UnicodeEncodeError:
        return False


def base(c):
    """The letter without its accent, or None when it has no ASCII base letter."""
    b = unicodedata.normalize("NFD", c)[0]
    return b if b.isascii() and b.isalpha() and b != c else None


# The Windows-1252 letters with an accent, by their base letter (each case its own group).
ACCENTED = {}
for byte in range(0xC0, 0x100):
    ch = bytes([byte]).decode("cp1252")
    if base(ch):
        ACCENTED.setdefault(base(ch), []).append(ch)
for byte in range(0x80, 0xA0):
    try:
        ch = bytes([byte]).decode("cp1252")
    except UnicodeDecodeError:
        continue
    if ch.isalpha() and base(ch):
        ACCENTED.setdefault(base(ch), []).append(ch)


def accented_word(word):
    return (any(not c.isascii() for c in word) and cp1252(word)
            and all(c.isalpha() or c in "'-" for c in word))


def english_words(variant):
    """The accented words of SCOWL's lists for `variant` (and every English's own), size 60
    and below, and of our own list."""
    words = set()
    for path in glob.glob(os.path.join(SCOWL, "*")):
        name = os.path.basename(path)
        kind, _, size = name.rpartition(".")
        if not size.isdigit() or int(size) > SCOWL_SIZE:
            continue
        spelling = kind.split("-")[0]
        if spelling not in ("english", variant, "variant_1"):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            words.update(w.strip() for w in f if accented_word(w.strip()))
    with open(OUR_ACCENTED, encoding="utf-8") as f:
        words.update(w.strip() for w in f if not w.startswith("#") and accented_word(w.strip()))
    return sorted(words)


def hunspell_words(code):
    """The accented stems of Debian's Hunspell dictionary `code`."""
    encoding = "utf-8"
    with open(os.path.join(HUNSPELL, code + ".aff"), encoding="latin-1") as f:
        for line in f:
            if line.startswith("SET "):
                encoding = {"ISO8859-1": "latin-1"}.get(line.split()[1], line.split()[1])
                break
    words = set()
    with open(os.path.join(HUNSPELL, code + ".dic"), encoding=encoding, errors="replace") as f:
        next(f, None)  # the count
        for line in f:
            stem = line.split("/", 1)[0].split("\t", 1)[0].strip()
            if accented_word(stem):
                words.add(stem)
    return sorted(words)


KINDS = ("dropped", "changed", "added")


def slip(word, kind, letters, rng):
    """`word` with one slip of `kind` on one letter, or None when it allows none; an accent is
    changed or added only to one of `letters`, the accented letters of the language's words."""
    places = []
    for i, c in enumerate(word):
        b = base(c)
        if kind == "dropped" and b:
            places.append((i, [b]))
        elif kind == "changed" and b:
            others = [a for a in ACCENTED[b] if a != c and a in letters]
            if others:
                places.append((i, others))
        elif kind == "added" and c in "aeiouAEIOU":
            others = [a for a in ACCENTED.get(c, []) if a in letters]
            if others:
                places.append((i, others))
    if not places:
        return None
    i, choices = rng.choice(places)
    return word[:i] + rng.choice(choices) + word[i + 1:]


def pipe(build, name, words, mode):
    """`tolven pipe -d NAME` over `words`: with mode "-l", the set of words it rejects; with
    "-a", the suggestions of each word (None when accepted)."""
    tolven = os.path.join(build, "bin", "tolven")
    with tempfile.TemporaryDirectory(prefix="tolven-accents-") as tmp:
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(tmp, "data"), HOME=tmp)
        argv = [tolven, "pipe", "-d", name, "--encoding", "cp1252"]
        if mode == "-l":
            argv.append("-l")
            text = "".join(w + "\n" for w in words)
        else:
            text = "".join("^" + w + "\n" for w in words)
        run = subprocess.run(argv, input=text.encode("cp1252"), capture_output=True, env=env)
    if run.returncode != 0:
        sys.exit(f"{tolven} failed ({run.returncode}): {run.stderr.decode(errors='replace')}")
    lines = run.stdout.decode("cp1252", errors="replace").split("\n")
    if mode == "-l":
        return set(line for line in lines if line)
    return ispell_answers.per_word(run.stdout.decode("cp1252", errors="replace"), len(words),
                                   tolven)


def make_pairs(build, name, source, count, seed):
    """Up to `count` (slipped form, word, kind) of the dictionary, each form rejected by it."""
    kind_, _, which = source.partition(":")
    words = english_words(which) if kind_ == "scowl" else hunspell_words(which)
    rejected = pipe(build, name, words, "-l")
    words = [w for w in words if w not in rejected]
    letters = set(c for w in words for c in w if base(c))
    letters |= set(c.swapcase() for c in letters)
    rng = random.Random(f"{seed}:{name}")
    rng.shuffle(words)
    candidates, turn = [], 0
    for w in words:
        for k in range(len(KINDS)):
            kind = KINDS[(turn + k) % len(KINDS)]
            form = slip(w, kind, letters, rng)
            if form and form != w:
                candidates.append((form, w, kind))
                turn += 1
                break
    rejected = pipe(build, name, [c[0] for c in candidates], "-l")
    return [c for c in candidates if c[0] in rejected][:count], len(words)


def score(pairs, answers):
    top1 = top5 = 0
    for (_, word, _), s in zip(pairs, answers):
        rank = s.index(word) if s and word in s else 99
        top1 += rank < 1
        top5 += rank < 5
    n = len(pairs)
    return (100.0 * top1 / n, 100.0 * top5 / n) if n else (0.0, 0.0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--baseline", help="another build measured on the same pairs")
    parser.add_argument("--dicts", help="names of dictionaries.txt to run (default: all)")
    parser.add_argument("--pairs", type=int, default=1000, help="pairs a dictionary at most")
    parser.add_argument("--seed", type=int, default=29)
    parser.add_argument("--misses", help="a folder for the pairs whose word is not first")
    args = parser.parse_args()
    print("== Suggestions for accents dropped, added or changed (bench/accents)")
    wanted = set(args.dicts.split(",")) if args.dicts else None
    builds = [("this build", args.build)] + ([("baseline", args.baseline)] if args.baseline
                                             else [])
    header = " | ".join(f"{label} top-1 / top-5 %" for label, _ in builds)
    print(f"\n| dictionary | accented words | pairs | {header} |")
    print("|---|---|---|" + "---|" * len(builds))
    goals = []
    for name, file, source in dictionaries():
        if wanted and name not in wanted:
            continue
        if not os.path.exists(os.path.join(args.build, "bin", file)):
            continue
        pairs, accepted = make_pairs(args.build, name, source, args.pairs, args.seed)
        cells = []
        for label, build in builds:
            answers = pipe(build, name, [p[0] for p in pairs], "-a")
            top1, top5 = score(pairs, answers)
            cells.append(f"{top1:.1f} / {top5:.1f}")
            if label == "this build" and source.startswith("scowl:"):
                goals.append((name, top1))
            if label == "this build" and args.misses:
                os.makedirs(args.misses, exist_ok=True)
                with open(os.path.join(args.misses, name + ".txt"), "w", encoding="utf-8") as f:
                    for (form, word, kind), s in zip(pairs, answers):
                        if not s or s[0] != word:
                            shown = "accepted" if s is None else ", ".join(s[:5])
                            f.write(f"{form} -> {word} ({kind}): {shown}\n")
        print(f"| {name} | {accepted} | {len(pairs)} | " + " | ".join(cells) + " |")
    print()
    for name, top1 in goals:
        met = "goal met" if top1 >= GOAL_ENGLISH else "goal missed"
        print(f"{name} top-1 {top1:.1f} % (goal: {GOAL_ENGLISH:.0f} % or more, {met})")


if __name__ == "__main__":
    main()
