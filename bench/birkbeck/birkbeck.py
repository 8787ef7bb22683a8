#!/usr/bin/env python3
"""birkbeck.py BUILD: suggestions for misspellings written by hand by people who spell badly,
`tolven pipe` against `aspell -a` in its default mode and with `--sug-mode=bad-spellers`, in
one run, on the pairs of a Birkbeck spelling error file (one "misspelling TAB correct word" a
line; by default `../shared/data/birkbeck-dev.tsv` beside the repository).

Each program reads every misspelling, one a line (each line begun with "^", so that no word
reads as a command), and answers as ispell does. A pair is a hit at k when the correct word,
exact case, is among the first k suggestions; a misspelling accepted as correct, or flagged
with no suggestion, is a miss at every k. Prints top-1 / 5 / 10 of each program overall and by
the edit distance (Damerau-Levenshtein, case ignored) between the misspelling and the correct
word (1, 2, 3, 4+), the share flagged with no suggestion and the share accepted, then the
goals, each marked "goal met" or "goal missed".

Usage: birkbeck.py BUILD [--pairs FILE] [--misses FILE]
"""
import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import ispell_answers  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_PAIRS = os.path.join(HERE, "..", "..", "..", "shared", "data", "birkbeck-dev.tsv")
BUCKETS = ("1", "2", "3", "4+")


def distance(a, b):
    """Damerau-Levenshtein distance (adjacent swaps as one edit) of a and b, case ignored."""
    a, b = a.lower(), b.lower()
    prev2, prev = None, list(range(len(b) + 1))
    for i in range(1, len(a) + 1):
        row = [i] + [0] * len(b)
        for j in range(1, len(b) + 1):
            row[j] = min(prev[j] + 1, row[j - 1] + 1, prev[j - 1] + (a[i - 1] != b[j - 1]))
            if i > 1 and j > 1 and a[i - 1] == b[j - 2] and a[i - 2] == b[j - 1]:
                row[j] = min(row[j], prev2[j - 2] + 1)
        prev2, prev = prev, row
    return prev[len(b)]


def bucket(d):
    return BUCKETS[min(d, 4) - 1] if d >= 1 else "1"


def answers(argv, words, env=None):
    """The suggestions (a list, None when the word is accepted) of each word, in order."""
    text = "".join("^" + w + "\n" for w in words)
    run = subprocess.run(argv, input=text.encode("latin-1"), capture_output=True, env=env)
    if run.returncode != 0:
        sys.exit(f"{argv[0]} failed ({run.returncode}): {run.stderr.decode(errors='replace')}")
    return ispell_answers.per_word(run.stdout.decode("latin-1"), len(words), argv[0])


def score(pairs, suggestions):
    """Per bucket (and "all"): [pairs, top-1, top-5, top-10, no suggestion, accepted]."""
    table = {b: [0] * 6 for b in BUCKETS + ("all",)}
    for (wrong, right, b), s in zip(pairs, suggestions):
        for key in (b, "all"):
            row = table[key]
            row[0] += 1
            if s is None:
                row[5] += 1
                continue
            if not s:
                row[4] += 1
            rank = s.index(right) if right in s else 99
            row[1] += rank < 1
            row[2] += rank < 5
            row[3] += rank < 10
    return table


def pct(n, d):
    return 100.0 * n / d if d else 0.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--pairs", default=os.environ.get("BIRKBECK_PAIRS", DEFAULT_PAIRS))
    parser.add_argument("--misses", help="file to list the pairs tolven does not get first")
    args = parser.parse_args()
    print("== Suggestions for hand-written misspellings (bench/birkbeck)")
    if not os.path.exists(args.pairs):
        print(f"no pairs at {args.pairs}: skipped")
        return
    pairs = []
    with open(args.pairs, encoding="latin-1") as f:
        for line in f:
            fields = line.rstrip("\r\n").split("\t")
            if len(fields) == 2 and fields[0] and fields[1] and fields[0] != fields[1]:
                pairs.append((fields[0], fields[1], bucket(distance(fields[0], fields[1]))))
    words = [p[0] for p in pairs]
    tolven = os.path.join(args.build, "bin", "tolven")
    results = []
    with tempfile.TemporaryDirectory(prefix="tolven-birkbeck-") as tmp:
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(tmp, "data"), HOME=tmp)
        results.append(("tolven pipe", answers([tolven, "pipe"], words, env)))
    for name, extra in (("aspell -a", []), ("aspell -a --sug-mode=bad-spellers",
                                            ["--sug-mode=bad-spellers"])):
        try:
            results.append((name, answers(["aspell", "-a", "-d", "en_US"] + extra, words)))
        except FileNotFoundError:
            print(f"{name}: not installed")
    if args.misses:
        with open(args.misses, "w", encoding="latin-1") as out:
            for (wrong, right, b), s in zip(pairs, results[0][1]):
                if s is None or not s or s[0] != right:
                    rank = s.index(right) if s and right in s else "-"
                    shown = "accepted" if s is None else ", ".join(s[:5])
                    out.write(f"{wrong} -> {right} ({b}) [{rank}]: {shown}\n")

    tables = [(name, score(pairs, s)) for name, s in results]
    counts = tables[0][1]
    print(f"{len(pairs)} pairs from {os.path.basename(args.pairs)}; a hit when the correct word "
          "(exact case) is among the first k suggestions\n")
    print("| | " + " | ".join(name for name, _ in tables) + " |")
    print("|---|" + "---|" * len(tables))
    for key in ("all",) + BUCKETS:
        label = "all pairs" if key == "all" else f"{key} edits"
        label += f" ({counts[key][0]}, {pct(counts[key][0], counts['all'][0]):.0f} %)"
        cells = []
        for _, t in tables:
            r = t[key]
            cells.append(f"{pct(r[1], r[0]):.1f} / {pct(r[2], r[0]):.1f} / {pct(r[3], r[0]):.1f}")
        print(f"| {label}, top-1 / 5 / 10 % | " + " | ".join(cells) + " |")
    print("| no suggestion | " +
          " | ".join(f"{pct(t['all'][4], t['all'][0]):.2f} %" for _, t in tables) + " |")
    print("| accepted as correct | " +
          " | ".join(f"{pct(t['all'][5], t['all'][0]):.2f} %" for _, t in tables) + " |")

    me = tables[0][1]["all"]
    four = tables[0][1]["4+"]
    peers = {name: t["all"] for name, t in tables[1:]}

    def mark(met):
        return "goal met" if met else "goal missed"

    print()
    for k, goal, column in ((1, 52, 1), (5, 68, 2), (10, 73, 3)):
        mine = pct(me[column], me[0])
        beside = "".join(f", {name} {pct(p[column], p[0]):.1f} %" for name, p in peers.items())
        print(f"top-{k} {mine:.1f} % (goal: {goal} % or more, {mark(mine >= goal)}{beside})")
    mine = pct(four[3], four[0])
    beside = "".join(f", {name} {pct(t['4+'][3], t['4+'][0]):.1f} %" for name, t in tables[1:])
    print(f"4+ edits top-10 {mine:.1f} % (goal: 30 % or more, {mark(mine >= 30)}{beside})")
    mine = pct(me[4], me[0])
    beside = "".join(f", {name} {pct(p[4], p[0]):.2f} %" for name, p in peers.items())
    print(f"no suggestion {mine:.2f} % (goal: 0.5 % or less, {mark(mine <= 0.5)}{beside})")


if __name__ == "__main__":
    main()
