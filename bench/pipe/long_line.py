#!/usr/bin/env python3
"""long_line.py: the peak memory of `tolven pipe` answering one very long line: the mail-like
text of bench/list/make_mail.py with its line ends made spaces, and a line in which every word
is misspelled (each answer then carries its suggestions, about 15 times the word's size).
Prints, for each: the time, the peak resident set of the program, and that peak divided by the
line's size; the answers go to a temporary file, as an editor would read them. No peer is
measured: `hunspell -a` needs minutes for a single line of a few megabytes.

Usage: long_line.py TOLVEN [--megabytes N]
"""
import argparse
import os
import pathlib
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent


def measure(argv, stdin_path, env=None):
    """Runs argv once; returns (seconds, peak resident kB, answer lines)."""
    with open(stdin_path, "rb") as stdin, tempfile.TemporaryFile() as out:
        start = time.perf_counter()
        proc = subprocess.Popen(argv, stdin=stdin, stdout=out, stderr=subprocess.DEVNULL, env=env)
        _, status, usage = os.wait4(proc.pid, 0)
        seconds = time.perf_counter() - start
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{argv[0]} failed ({os.waitstatus_to_exitcode(status)})")
        out.seek(0)
        lines = sum(1 for _ in out)
    return seconds, usage.ru_maxrss, lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tolven")
    parser.add_argument("--megabytes", type=float, default=10)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="tolven-bench-") as tmp:
        mail = os.path.join(tmp, "mail.txt")
        subprocess.run([sys.executable, str(HERE.parent / "list" / "make_mail.py"), mail,
                        "--megabytes", str(args.megabytes)], check=True)
        lines = {"mail text": os.path.join(tmp, "mail-line.txt"),
                 "all misspelled": os.path.join(tmp, "miss-line.txt")}
        with open(mail, "rb") as src:
            text = src.read().replace(b"\r", b" ").replace(b"\n", b" ")
        with open(lines["mail text"], "wb") as dst:
            dst.write(text + b"\n")
        misses = b"teh mesage recieve tommorow definately wierd adress untill "
        with open(lines["all misspelled"], "wb") as dst:
            dst.write(misses * (len(text) // len(misses)) + b"\n")
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(tmp, "data"), HOME=tmp)

        print(f"{'one line of':<16}{'MB':>6}{'seconds':>9}{'peak MB':>10}{'peak / line':>13}"
              f"{'answers':>10}")
        for name, path in lines.items():
            size_kb = os.path.getsize(path) / 1024
            seconds, peak_kb, answers = measure([args.tolven, "pipe"], path, env)
            print(f"{name:<16}{size_kb / 1024:>6.1f}{seconds:>9.2f}{peak_kb / 1024:>10.1f}"
                  f"{peak_kb / size_kb:>13.1f}{answers:>10}")


if __name__ == "__main__":
    main()
