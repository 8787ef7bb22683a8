#!/usr/bin/env python3
"""mail_bench.py BUILD: misses and false alarms on e-mail replies, `tolven list` against
`aspell list --mode=email` and `hunspell -l`, on the same corpus (make_corpus.py: 400 replies
with quoted lines, signatures, URLs, addresses, contractions, curly quotes, accented names,
numbers and dates, and misspellings from codespell's list planted in the writer's own lines).

Each program reads the whole corpus as UTF-8 and prints each word it flags, one occurrence a
line: `tolven list --words --mode=email` and `tolven list --words` (the plug-in's scan and the
engine at their default settings, with a fresh data directory; the first passes over quoted
lines, as Aspell's email mode does), `aspell list --mode=email --encoding=utf-8 -d en_US` and
`hunspell -l -i utf-8 -d en_US`.

Everything in the corpus but the planted words is correct text: the sentences, the names,
addresses, URLs, numbers and dates, the quoted lines and the signatures. A planted word never
occurs in the correct text, so an occurrence of it in a program's flags is an occurrence that
was planted; a flagged token that is a planted word with quote marks or the ending of a
possessive or contraction around it ("comapny’s") counts as that word. Counted per occurrence:
  - a miss: a planted occurrence that the program's flags do not hold (for a word planted n
    times and flagged k times, n - k misses when k < n);
  - a false alarm: a flagged token that is no planted occurrence (every flag of a word that was
    never planted, and flags of a planted word beyond the times it was planted).
The goal: tolven in email mode, like for like with Aspell's, has fewer misses and fewer false
alarms than each peer (no misses against a peer's none counts as fewer: nothing is fewer than
none).

Usage: mail_bench.py BUILD [--messages N] [--seed S] [--show N]
"""
import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def flags(argv, corpus, env=None):
    with open(corpus, "rb") as stdin:
        run = subprocess.run(argv, stdin=stdin, capture_output=True, env=env)
    if run.returncode not in (0, 1):
        sys.exit(f"{argv[0]} failed ({run.returncode}): {run.stderr.decode(errors='replace')}")
    return run.stdout.decode("utf-8", errors="replace").split()


# What a program may keep of the text around a planted word in the token it flags: quote marks
# before and after it, and the ending of a possessive or contraction ("recieve’", "comapny’s").
AROUND = re.compile(r"^[‘’“”\"']*(.*?)(?:['’](?:s|ve|re|ll|d|t|m))?[‘’“”\"']*$")


def score(planted, flagged):
    """(misses, false alarms, the false alarms by word) of one program's flags."""
    want = collections.Counter(planted)
    got = collections.Counter()
    for token in flagged:
        word = AROUND.match(token).group(1)
        got[word if word in want else token] += 1
    misses = sum(max(0, n - got[w]) for w, n in want.items())
    false_alarms = collections.Counter({w: k - want[w] for w, k in got.items() if k > want[w]})
    return misses, sum(false_alarms.values()), false_alarms


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--messages", type=int, default=400)
    parser.add_argument("--seed", type=int, default=13)
    parser.add_argument("--show", type=int, default=12,
                        help="how many of each program's most frequent false alarms to print")
    args = parser.parse_args()
    tolven = os.path.join(args.build, "bin", "tolven")

    with tempfile.TemporaryDirectory(prefix="tolven-mail-bench-") as tmp:
        corpus = os.path.join(tmp, "mail.txt")
        subprocess.run([sys.executable, os.path.join(HERE, "make_corpus.py"), corpus,
                        "--messages", str(args.messages), "--seed", str(args.seed)], check=True)
        with open(corpus + ".planted", encoding="utf-8") as f:
            planted = f.read().split()
        with open(corpus, encoding="utf-8") as f:
            words = len(f.read().split())
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(tmp, "data"), HOME=tmp)
        programs = [
            ("tolven list --mode=email", [tolven, "list", "--words", "--mode=email"], env),
            ("tolven list", [tolven, "list", "--words"], env),
            ("aspell list --mode=email",
             ["aspell", "list", "--mode=email", "--encoding=utf-8", "-d", "en_US"], None),
            ("hunspell -l", ["hunspell", "-l", "-i", "utf-8", "-d", "en_US"], None),
        ]
        results = [(name, score(planted, flags(argv, corpus, e))) for name, argv, e in programs]

    print(f"Mail benchmark: {args.messages} replies, {words} words, {len(planted)} planted "
          f"misspellings ({len(set(planted))} distinct)")
    print()
    print("| | misses | false alarms | distinct false alarms |")
    print("|---|---|---|---|")
    for name, (misses, false_alarms, by_word) in results:
        print(f"| {name} | {misses} ({100 * misses / len(planted):.1f} %) | {false_alarms} | "
              f"{len(by_word)} |")
    print()
    # The goal is judged like for like: tolven in the email mode that Aspell runs in here (quoted
    # lines passed over), as the README's mutt line runs it; the plain row checks every line.
    mine = results[0][1]
    peers = results[2:]
    fewer_misses = all(mine[0] < r[0] or mine[0] == 0 for _, r in peers)
    fewer_alarms = all(mine[1] < r[1] for _, r in peers)
    met = fewer_misses and fewer_alarms
    print(f"Goal, fewer misses and fewer false alarms than each peer: "
          f"{'met' if met else 'missed'} (misses {'fewer' if fewer_misses else 'not fewer'}, "
          f"false alarms {'fewer' if fewer_alarms else 'not fewer'})")
    for name, (_, _, by_word) in results:
        top = ", ".join(f"{w} {n}" for w, n in by_word.most_common(args.show))
        print(f"  {name}, most frequent false alarms: {top or '(none)'}")
    print()


if __name__ == "__main__":
    main()
