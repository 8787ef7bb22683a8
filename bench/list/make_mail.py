#!/usr/bin/env python3
"""make_mail.py: writes a mail archive of real-looking messages (mbox form) for the list
benchmark: headers, greetings, paragraphs of English prose taken from Debian's license texts
(/usr/share/common-licenses, on every Debian system), quoted replies, signatures, a few names
with letters beyond ASCII, and typing errors in about 2 % of the longer words (swapped,
dropped, doubled or neighbouring letters). The same seed gives the same bytes.

Usage: make_mail.py OUT [--megabytes N] [--seed S]
"""
import argparse
import pathlib
import random
import re
import textwrap

LICENSES = pathlib.Path("/usr/share/common-licenses")
NAMES = ["Ada", "Tomas", "Maria", "John", "Priya", "Chen", "Fatima", "Olek", "Grace",
         "José", "Zoë", "Søren", "Ingrid", "Kwame", "Lucía", "Mark", "Helen", "Yusuf"]
SUBJECTS = ["Re: the draft", "Meeting notes", "Question about the license", "Plans for Monday",
            "Re: Re: figures for the report", "Your order", "Lunch?", "Update on the project"]
NEIGHBOURS = {
    "a": "qwsz", "b": "vghn", "c": "xdfv", "d": "serfcx", "e": "wsdr", "f": "drtgvc",
    "g": "ftyhbv", "h": "gyujnb", "i": "ujko", "j": "huikmn", "k": "jiolm", "l": "kop",
    "m": "njk", "n": "bhjm", "o": "iklp", "p": "ol", "q": "wa", "r": "edft", "s": "awedxz",
    "t": "rfgy", "u": "yhji", "v": "cfgb", "w": "qase", "x": "zsdc", "y": "tghu", "z": "asx",
}


def sentences():
    text = " ".join(p.read_text(errors="ignore") for p in sorted(LICENSES.iterdir()) if p.is_file())
    text = re.sub(r"\s+", " ", text)
    found = []
    for s in re.split(r"(?<=[.!?]) ", text):
        words = s.split()
        if 5 <= len(words) <= 40 and all(w.isascii() for w in words) and not re.search(r"[<>{}|_=#@*]", s):
            found.append(s)
    return found


def typo(word, rng):
    i = rng.randrange(len(word) - 1)
    kind = rng.randrange(4)
    if kind == 0:
        return word[:i] + word[i + 1] + word[i] + word[i + 2:]
    if kind == 1:
        return word[:i] + word[i + 1:]
    if kind == 2:
        return word[:i] + word[i] + word[i:]
    c = word[i].lower()
    return word[:i] + rng.choice(NEIGHBOURS.get(c, c)) + word[i + 1:]


def with_typos(sentence, rng):
    words = sentence.split(" ")
    for k, w in enumerate(words):
        if len(w) >= 4 and w.isalpha() and rng.random() < 0.02:
            words[k] = typo(w, rng)
    return " ".join(words)


def paragraph(pool, rng):
    text = " ".join(with_typos(rng.choice(pool), rng) for _ in range(rng.randint(2, 6)))
    return textwrap.fill(text, 72)


def message(pool, rng, n):
    sender, to = rng.sample(NAMES, 2)
    lines = [
        f"From {sender.lower()}@example.org Fri Dec 18 10:{n % 60:02d}:00 2026",
        f"From: {sender} <{sender.lower()}@example.org>",
        f"To: {to} <{to.lower()}@example.org>",
        f"Subject: {rng.choice(SUBJECTS)}",
        f"Message-ID: <{n}.{rng.randrange(10**8)}@example.org>",
        "",
        f"Hi {to},",
        "",
    ]
    for _ in range(rng.randint(1, 4)):
        lines += [paragraph(pool, rng), ""]
    if rng.random() < 0.5:
        lines.append(f"On Thursday, {to} wrote:")
        lines += ["> " + line for line in paragraph(pool, rng).splitlines()]
        lines.append("")
    lines += ["Best regards,", sender, "-- ", f"{sender}, Example Org.", "", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--megabytes", type=float, default=10)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    pool = sentences()
    target = int(args.megabytes * 1024 * 1024)
    size, n = 0, 0
    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        while size < target:
            text = message(pool, rng, n)
            out.write(text)
            size += len(text.encode("utf-8"))
            n += 1


if __name__ == "__main__":
    main()
