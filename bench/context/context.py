#!/usr/bin/env python3
"""context.py BUILD: suggestions ranked by the words around a misspelling. The held-out messages
of easy-ham-1 (corpora.held_out: the counts never saw them), their unquoted body lines, each
with one word that is a correct word of the Birkbeck dev half replaced by one of its
misspellings (seeded, so every run plants the same), are put through `tolven -a` line by line:
with the whole line (the words on both sides) and with the line cut after the misspelling (the
words before only, what the plug-in's check gives). A case is a hit at k when the word that was
replaced, in its case, is among the first k suggestions; an accepted misspelling is a miss.
Prints top-1 / top-5 of this build and, with --baseline, of another build beside it, and the
goals (top-1 +6 and top-5 +4 points over the baseline, both sides), each marked "goal met" or
"goal missed".

--harness PROGRAM COUNTS puts the same cases through bench_context (context_harness.cpp), which
ranks by counts.py's text COUNTS over BUILD's AMERICAN.VTD directly, for a dictionary that
carries no counts of its own.

Then the median time of a suggestion, each distinct misspelling asked once of a fresh speller:
alone (VSGetSuggestions) and between its neighbours (VSGetSuggestionsInContext), through the
build's VSPELL32 (ctypes), beside the baseline's alone; goal: with its neighbours within 1.2x
of the baseline's alone.

Usage: context.py BUILD [--baseline BUILD] [--lines N] [--seed N] [--pairs FILE]
                        [--harness PROGRAM COUNTS]
"""
import argparse
import ctypes
import os
import statistics
import random
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "corpus"))
import corpora  # noqa: E402

sys.path.insert(0, os.path.join(HERE, ".."))
import ispell_answers  # noqa: E402
import vspell_ctypes  # noqa: E402

DEFAULT_PAIRS = os.path.join(ROOT, "..", "shared", "data", "birkbeck-dev.tsv")
WORD = re.compile(r"[A-Za-z\u00c0-\u00ff]+(?:'[A-Za-z\u00c0-\u00ff]+)*")


def misspellings(path):
    """Each correct word of the pairs file and its misspellings."""
    found = {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            fields = line.rstrip("\r\n").split("\t")
            if len(fields) == 2 and fields[0] and fields[1] and fields[0] != fields[1]:
                if "'" not in fields[0] and " " not in fields[0]:
                    found.setdefault(fields[1], []).append(fields[0])
    return found


def cases(folder, pairs, lines, seed):
    """(line with the misspelling, its start, the misspelling, the word replaced), at most
    `lines` of them, from the held-out messages."""
    rng = random.Random(seed)
    out = []
    messages = corpora.easy_ham_messages(corpora.fetch(corpora.SPAM_ASSASSIN, folder))
    for index, (_, bodies) in enumerate(messages):
        if not corpora.held_out(index):
            continue
        for body in bodies:
            for line in body.split("\n"):
                if line.lstrip().startswith(">") or len(line) > 400:
                    continue
                try:
                    line.encode("latin-1")
                except UnicodeEncodeError:
                    continue
                words = [m for m in WORD.finditer(line) if m.group(0) in pairs]
                if not words:
                    continue
                m = rng.choice(words)
                wrong = rng.choice(pairs[m.group(0)])
                planted = line[: m.start()] + wrong + line[m.end():]
                out.append((planted, m.start(), wrong, m.group(0)))
    rng.shuffle(out)
    return out[:lines]


def pipe_answers(argv, texts, env):
    """The answers of `tolven -a` for each text: {offset: suggestions}."""
    data = "".join("^" + t + "\n" for t in texts)
    run = subprocess.run(argv, input=data.encode("latin-1"), capture_output=True, env=env)
    if run.returncode != 0:
        sys.exit(f"{argv[0]} failed ({run.returncode}): {run.stderr.decode(errors='replace')}")
    return ispell_answers.per_line(run.stdout.decode("latin-1"), len(texts), argv[0])


def through_tolven(build, planted):
    """The suggestions of each case: both sides, the words before only."""
    tolven = os.path.join(build, "bin", "tolven")
    with tempfile.TemporaryDirectory(prefix="tolven-context-") as tmp:
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(tmp, "data"), HOME=tmp)
        both = pipe_answers([tolven, "-a"], [c[0] for c in planted], env)
        before = pipe_answers([tolven, "-a"], [c[0][: c[1] + len(c[2])] for c in planted], env)
    # pipe_answers has taken off the column of "^": its offsets are the line's own.
    pick = lambda answers: [a.get(c[1]) for a, c in zip(answers, planted)]  # noqa: E731
    return pick(both), pick(before)


def through_harness(program, counts, build, planted):
    vtd = os.path.join(build, "bin", "AMERICAN.VTD")
    lines = []
    for line, start, wrong, _ in planted:
        words = list(WORD.finditer(line))
        i = next(k for k, m in enumerate(words) if m.start() == start)
        joined = lambda a, b: line[a.end(): b.start()].strip(" \t") == ""  # noqa: E731
        before = words[i - 1].group(0) if i > 0 and joined(words[i - 1], words[i]) else ""
        after = (words[i + 1].group(0)
                 if i + 1 < len(words) and joined(words[i], words[i + 1]) else "")
        lines.append(f"{before}\t{wrong}\t{after}\n")
    run = subprocess.run([program, vtd, counts], input="".join(lines).encode("latin-1"),
                         capture_output=True)
    if run.returncode != 0:
        sys.exit(f"{program} failed: {run.stderr.decode(errors='replace')}")
    rows = run.stdout.decode("latin-1").split("\n")
    parse = lambda s: None if s == "*" else (s.split(", ") if s else [])  # noqa: E731
    both, before, alone = [], [], []
    for row in rows[: len(planted)]:
        b, o, a = row.split("\t")
        both.append(parse(b))
        before.append(parse(o))
        alone.append(parse(a))
    return both, before, alone


def neighbours(line, start):
    """The words before and after the one at `start` in the line (empty where there is none)."""
    words = list(WORD.finditer(line))
    i = next(k for k, m in enumerate(words) if m.start() == start)
    before = words[i - 1].group(0) if i > 0 else ""
    after = words[i + 1].group(0) if i + 1 < len(words) else ""
    return before, after


def suggestion_times(build, planted, in_context):
    """The median milliseconds of a suggestion for each distinct misspelling of the cases."""
    bin_dir = os.path.join(build, "bin")
    lib = vspell_ctypes.load(bin_dir)
    buffer = ctypes.create_string_buffer(4096)
    seen, times = set(), []
    with vspell_ctypes.Dictionary(lib, os.path.join(bin_dir, "AMERICAN.VTD")) as d:
        if d is None:
            sys.exit(f"{bin_dir}/AMERICAN.VTD does not open")
        encode = lambda w: w.encode("cp1252", "replace")  # noqa: E731
        lib.VSGetSuggestions(d.handle, b"recieve", buffer, len(buffer))  # reads its parts
        for line, start, wrong, _ in planted:
            if wrong in seen:
                continue
            seen.add(wrong)
            before, after = neighbours(line, start)
            begin = time.perf_counter()
            if in_context:
                lib.VSGetSuggestionsInContext(d.handle, encode(before), encode(wrong),
                                              encode(after), buffer, len(buffer))
            else:
                lib.VSGetSuggestions(d.handle, encode(wrong), buffer, len(buffer))
            times.append(time.perf_counter() - begin)
    return 1000 * statistics.median(times)


def score(planted, suggestions):
    n = len(planted)
    hits = [0, 0]
    for (_, _, _, right), s in zip(planted, suggestions):
        if s:
            hits[0] += s[:1] == [right]
            hits[1] += right in s[:5]
    return [100.0 * h / n for h in hits] if n else [0.0, 0.0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--baseline")
    parser.add_argument("--lines", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=29)
    parser.add_argument("--pairs", default=DEFAULT_PAIRS)
    parser.add_argument("--harness", nargs=2, metavar=("PROGRAM", "COUNTS"))
    args = parser.parse_args()
    if not os.path.exists(args.pairs):
        print(f"no pairs at {args.pairs}: skipped")
        return
    folder = os.path.join(args.build, "corpora")
    planted = cases(folder, misspellings(args.pairs), args.lines, args.seed)
    print(f"{len(planted)} lines of held-out easy-ham-1 mail, one Birkbeck misspelling each")
    rows = []
    if args.harness:
        both, before, alone = through_harness(*args.harness, args.build, planted)
        rows = [("no context (harness)", score(planted, alone)),
                ("words before (harness)", score(planted, before)),
                ("both sides (harness)", score(planted, both))]
        base = rows[0][1]
    else:
        both, before = through_tolven(args.build, planted)
        rows = [("this build, words before", score(planted, before)),
                ("this build, both sides", score(planted, both))]
        base = None
        if args.baseline:
            b_both, _ = through_tolven(args.baseline, planted)
            base = score(planted, b_both)
            rows.insert(0, ("baseline", base))
    print(f"{'':28} {'top-1':>7} {'top-5':>7}")
    for name, (t1, t5) in rows:
        print(f"{name:28} {t1:6.1f}% {t5:6.1f}%")
    if base is not None:
        t1, t5 = rows[-1][1]
        mark = lambda met: "goal met" if met else "goal missed"  # noqa: E731
        print(f"goal: top-1 +6 points over the baseline: {t1 - base[0]:+.1f} {mark(t1 - base[0] >= 6)}")
        print(f"goal: top-5 +4 points over the baseline: {t5 - base[1]:+.1f} {mark(t5 - base[1] >= 4)}")
    if not args.harness:
        alone = min(suggestion_times(args.build, planted, False) for _ in range(3))
        near = min(suggestion_times(args.build, planted, True) for _ in range(3))
        print(f"suggestion, median: {alone:.3f} ms alone, {near:.3f} ms between its neighbours")
        if args.baseline:
            base_alone = min(suggestion_times(args.baseline, planted, False) for _ in range(3))
            ratio = near / base_alone
            print(f"baseline's suggestion, median: {base_alone:.3f} ms alone")
            print(f"goal: between its neighbours within 1.2x of the baseline's alone: "
                  f"{ratio:.2f} {'goal met' if ratio <= 1.2 else 'goal missed'}")


if __name__ == "__main__":
    main()
