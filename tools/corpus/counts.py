#!/usr/bin/env python3
"""counts.py FOLDER OUT: counts of words and of pairs of adjacent words in the Brown corpus and
in the messages of easy-ham-1 that are not held out (corpora.py), fetched into FOLDER, written
to OUT as text in Windows-1252, one count a line: "COUNT<TAB>WORD" for a word and
"COUNT<TAB>FIRST SECOND" for a pair, after a first line "COUNT<TAB>" of all the running words.

A word is a run of letters with apostrophes inside it ("don't"; the typographic apostrophe is
taken as the plain one), lowered; a word with a character beyond Windows-1252 is left out and
breaks the pairs around it. Two words make a pair when only spaces or one line break stand
between them: punctuation, digits, symbols, a blank line (a new paragraph) and a mail line
quoted with ">" break the run. Words seen fewer than --min-word times and pairs seen fewer than
--min-pair times are left out (2 and 2: a word or pair seen once says little, and it would
double the file). Words, then pairs, are sorted, so that the same corpora give the same file.
The build stores the counts in each English dictionary (vtdc --context), for the words that
dictionary accepts only: the others and their pairs are left out there, where the dictionary is
known. When the corpora cannot be fetched it fails with the reason, and the --hint line after it.
"""
import argparse
import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import corpora  # noqa: E402

# A word, or a run of whatever breaks the pairs: anything but letters, apostrophes and spaces
# with at most one line break among them.
TOKEN = re.compile(r"([^\W\d_]+(?:['\u2019][^\W\d_]+)*)|([ \t]*\n?[ \t]*)|(.)", re.S)


def runs(text):
    """The runs of words of a text, each a list of lowered words that stand next to each other."""
    run = []
    for word, space, other in TOKEN.findall(text):
        if word:
            word = word.replace("\u2019", "'").lower()
            try:
                word.encode("cp1252")
            except UnicodeEncodeError:
                word = None
            if word is None:
                if run:
                    yield run
                run = []
            else:
                run.append(word)
        elif space:
            continue
        elif run:
            yield run
            run = []
    if run:
        yield run


def unquoted(body):
    return "\n".join("" if line.lstrip().startswith(">") else line for line in body.split("\n"))


def texts(folder):
    for _, sample in corpora.brown_samples(corpora.fetch(corpora.BROWN, folder)):
        yield sample
    messages = corpora.easy_ham_messages(corpora.fetch(corpora.SPAM_ASSASSIN, folder))
    for index, (_, bodies) in enumerate(messages):
        if not corpora.held_out(index):
            for body in bodies:
                yield unquoted(body)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("out")
    parser.add_argument("--min-word", type=int, default=2)
    parser.add_argument("--min-pair", type=int, default=2)
    parser.add_argument("--hint", default="", help="a line to print after a failed fetch")
    args = parser.parse_args()
    words, pairs, total = collections.Counter(), collections.Counter(), 0
    try:
        for text in texts(args.folder):
            for run in runs(text):
                total += len(run)
                words.update(run)
                pairs.update(zip(run, run[1:]))
    except corpora.FetchError as error:
        sys.exit(f"counts.py: cannot fetch the corpora from the npm registry: {error}"
                 + (f"\n{args.hint}" if args.hint else ""))
    lines = [f"{total}\t"]
    lines += [f"{n}\t{w}" for w, n in sorted(words.items()) if n >= args.min_word]
    lines += [f"{n}\t{a} {b}" for (a, b), n in sorted(pairs.items()) if n >= args.min_pair]
    partial = args.out + ".partial"
    with open(partial, "w", encoding="cp1252", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(partial, args.out)


if __name__ == "__main__":
    main()
