"""ispell_answers.py: the answers of an ispell pipe (`tolven -a`, `aspell -a`, `hunspell -a`)
read back for the benchmark scripts."""
import sys


def per_line(stdout, count, program):
    """For each of `count` input lines, {offset: suggestions} of the words it flags: a list
    (empty for "#", a word with no suggestion), the offset as the answer gives it, less one for
    the "^" that begins each line. The banner comes first, then per input line the answers for
    its words and an empty line; "*", "+" and "-" (accepted) add nothing."""
    out, current = [], {}
    for line in stdout.split("\n")[1:]:
        if line == "":
            out.append(current)
            current = {}
        elif line.startswith("&"):
            head, rest = line.split(": ", 1)
            current[int(head.split()[3]) - 1] = rest.split(", ")
        elif line.startswith("#"):
            current[int(line.split()[2]) - 1] = []
    out = out[:count]
    if len(out) != count:
        sys.exit(f"{program}: {len(out)} answers for {count} lines")
    return out


def per_word(stdout, count, program):
    """The suggestions of each of `count` one-word lines, in order: a list (empty for "#"), or
    None when the word was accepted."""
    return [next(iter(found.values()), None) for found in per_line(stdout, count, program)]
