#!/usr/bin/env python3
"""coverage.py BUILD: false alarms on correct English, and misspellings accepted as words.

The prose is text the project did not write, installed by Debian: the licence texts of
/usr/share/common-licenses, a fixed set of info manuals (/usr/share/info) and of man pages, as
plain ASCII (iconv's transliteration, so that every program reads the same bytes). Nothing of it
is kept in the repository. `tolven list --words` (the plug-in's scan and the engine at their
default settings, with a fresh data directory), `aspell list` and `hunspell -l` (both en_US)
each check the whole text.

A flag is counted when it is a word: two letters or more, letters only (tolven's scan never
hands over more), in lower case or Capitalised. Words in capitals and mixed case
("GPL", "GnuPG") are acronyms and names, which tolven's default settings do not check, so they
are left out for every program alike. Each program's figure is its distinct such flags. Most
of them are the names of commands, options and variables ("xargs", "msgid"), which no program
accepts; the column "false alarms" counts the flags that both other programs accept (a word that two of the three
take for English is taken for correct English); the columns before it show how many of each
program's flags each other program accepts. Goal: tolven's false alarms at most half of
Aspell's.

The second table counts the misspellings of codespell's list (lower-case letters only) that the
build's dictionaries accept, through VSPELL32's own check.
"""
import glob
import gzip
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import vspell_ctypes  # noqa: E402

build = sys.argv[1] if len(sys.argv) > 1 else "build"
bin_dir = os.path.join(build, "bin")
INFO = ["coreutils", "grep", "sed", "gzip", "diffutils", "find", "wget", "bc", "ed", "time",
        "bzip2", "gettext"]
MAN = ["bash", "tar", "rsync", "ssh", "git", "less", "make", "gpg", "curl", "cron", "crontab",
       "mount", "ls", "cp", "find", "grep", "sed", "awk", "gawk", "ps", "top", "xargs", "man",
       "apt-get", "dpkg", "systemctl", "journalctl", "sudo", "chmod", "chown", "passwd"]
CODESPELL = "/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt"
WORD = re.compile(r"[a-z][a-z]+|[A-Z][a-z]+")


def info_text(name):
    text = []
    for path in sorted(glob.glob(f"/usr/share/info/{name}.info*.gz")):
        with gzip.open(path, "rt", encoding="utf-8", errors="replace") as f:
            for line in f:
                # Node headers and menus are navigation, not prose.
                if line.startswith(("\x1f", "File: ", "* ")) or "\x1f" in line:
                    continue
                text.append(line)
    return "".join(text)


def man_text(name):
    env = dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING="")
    run = subprocess.run(["man", "--no-hyphenation", "--no-justification", name],
                         capture_output=True, env=env)
    if run.returncode != 0:
        return ""
    col = subprocess.run(["col", "-bx"], input=run.stdout, capture_output=True)
    return col.stdout.decode("utf-8", errors="replace")


def corpus():
    parts = []
    for path in sorted(glob.glob("/usr/share/common-licenses/*")):
        if os.path.isfile(path) and not os.path.islink(path):
            parts.append(open(path, encoding="utf-8", errors="replace").read())
    parts += [info_text(n) for n in INFO]
    parts += [man_text(n) for n in MAN]
    text = "\n".join(p for p in parts if p).replace("\0", " ")
    ascii_text = subprocess.run(["iconv", "-f", "utf-8", "-t", "ascii//TRANSLIT", "-c"],
                                input=text.encode("utf-8"), capture_output=True).stdout
    return ascii_text


def flags(argv, path, env=None):
    with open(path, "rb") as stdin:
        run = subprocess.run(argv, stdin=stdin, capture_output=True, env=env)
    if run.returncode not in (0, 1):
        sys.exit(f"{argv[0]} failed: {run.stderr.decode(errors='replace').strip()}")
    out = run.stdout.decode("utf-8", errors="replace").split()
    return {w for w in out if WORD.fullmatch(w)}


def accepted_by(argv, words):
    """The words of `words` that a `list` program does not flag."""
    run = subprocess.run(argv, input="\n".join(sorted(words)).encode(), capture_output=True)
    return words - set(run.stdout.decode(errors="replace").split())


def codespell_accepted(vtd):
    with vspell_ctypes.Dictionary(vspell_ctypes.load(bin_dir), vtd) as d:
        if d is None:
            return None
        words = []
        for line in open(CODESPELL, encoding="utf-8"):
            wrong = line.split("->")[0]
            if re.fullmatch(r"[a-z]+", wrong) and d.correct(wrong):
                words.append(wrong)
        return words


def main():
    tolven = os.path.join(bin_dir, "tolven")
    with tempfile.TemporaryDirectory(prefix="tolven-coverage-") as tmp:
        path = os.path.join(tmp, "prose.txt")
        text = corpus()
        with open(path, "wb") as f:
            f.write(text)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(tmp, "data"), HOME=tmp)
        aspell = ["aspell", "list", "--lang=en_US"]
        hunspell = ["hunspell", "-d", "en_US", "-l"]
        found = {
            "tolven list": flags([tolven, "list", "--words"], path, env),
            "aspell list": flags(aspell, path),
            "hunspell -l": flags(hunspell, path),
        }
        everything = set().union(*found.values())
        accepts = {
            "tolven list": everything - flags([tolven, "list", "--words"],
                                              write(tmp, everything), env),
            "aspell list": accepted_by(aspell, everything),
            "hunspell -l": accepted_by(hunspell, everything),
        }
    words = len(WORD.findall(text.decode()))
    print(f"== Coverage (bench/coverage): {len(text) / 1e6:.1f} MB of licences, info manuals "
          f"and man pages, {words} words")
    names = list(found)
    print(f"{'program':<14}{'distinct flags':>16}" + "".join(f"{n.split()[0] + ' accepts':>18}" for n in names)
          + f"{'false alarms':>14}{'vs aspell':>11}")
    alarms = {}
    for name in names:
        others = [o for o in names if o != name]
        alarms[name] = {w for w in found[name] if all(w in accepts[o] for o in others)}
    for name in names:
        flagged = found[name]
        cells = "".join(f"{'' if o == name else len(flagged & accepts[o]):>18}" for o in names)
        print(f"{name:<14}{len(flagged):>16}{cells}{len(alarms[name]):>14}"
              f"{len(alarms[name]) / max(1, len(alarms['aspell list'])):>10.2f}x")
    print("false alarms of tolven:", " ".join(sorted(alarms["tolven list"])[:40]))
    print("false alarms of aspell, a sample:", " ".join(sorted(alarms["aspell list"])[:40]))
    print()
    print("codespell misspellings accepted as words:")
    for vtd in sorted(glob.glob(os.path.join(bin_dir, "*.VTD"))):
        size = os.path.getsize(vtd) / 1e6
        words = codespell_accepted(vtd)
        if words is not None:
            print(f"  {os.path.basename(vtd):<16}{size:5.2f} MB  {len(words):>3}: {' '.join(words)}")


def write(tmp, words):
    path = os.path.join(tmp, "words.txt")
    with open(path, "w") as f:
        f.write("\n".join(sorted(words)) + "\n")
    return path


if __name__ == "__main__":
    main()
