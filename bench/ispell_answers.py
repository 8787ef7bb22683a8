"""ispell_answers.py: the answers of an ispell pipe (`tolven -a`, `aspell -a`, `hunspell -a`)
to lines of one word each, read back for the benchmark scripts."""
import sys


def per_word(stdout, count, program):
    """The suggestions of each of `count` one-word lines, in order: a list (empty for "#", a
    word with no suggestion), or None when the word was accepted ("*", "+", "-"). The banner
    comes first, then per input line the answer for its word and an empty line."""
    out, current = [], None
    for line in stdout.split("\n")[1:]:
        if line == "":
            out.append(current)
            current = None
        elif line.startswith("&"):
            current = line.split(": ", 1)[1].split(", ")
        elif line.startswith("#"):
            current = []
    out = out[:count]
    if len(out) != count:
        sys.exit(f"{program}: {len(out)} answers for {count} words")
    return out
