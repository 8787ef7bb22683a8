#!/usr/bin/env python3
"""compare.py: `tolven list --words` against `hunspell -l` and `aspell list` on the same
10 MB of mail-like text (make_mail.py), in one run. Prints, for each: the time and its ratio
to tolven's, the throughput, the peak memory (maximum resident set of the child), and how many
misspellings it reported (all and distinct). tolven runs with a fresh data directory of its own,
then once more with the engine's option "Suggest always" (VS_OPT_AUTO_SUGGEST in vspell.h) off,
to show what the suggestions that each misspelled-word dialog computes when it opens cost.

Usage: compare.py TOLVEN [--megabytes N] [--corpus FILE]
"""
import argparse
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
AUTO_SUGGEST = 0x0080  # VS_OPT_AUTO_SUGGEST


def measure(argv, stdin_path, env=None):
    """Runs argv once; returns (seconds, peak resident kB, output lines)."""
    with open(stdin_path, "rb") as stdin, tempfile.TemporaryFile() as out:
        start = time.perf_counter()
        proc = subprocess.Popen(argv, stdin=stdin, stdout=out, stderr=subprocess.PIPE, env=env)
        _, status, usage = os.wait4(proc.pid, 0)
        seconds = time.perf_counter() - start
        err = proc.stderr.read().decode(errors="replace")
        proc.stderr.close()
        proc.returncode = os.waitstatus_to_exitcode(status)
        if proc.returncode not in (0, 1):
            sys.exit(f"{argv[0]} failed ({proc.returncode}): {err.strip()}")
        out.seek(0)
        lines = out.read().decode("utf-8", errors="replace").splitlines()
    return seconds, usage.ru_maxrss, lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tolven")
    parser.add_argument("--megabytes", type=float, default=10)
    parser.add_argument("--corpus")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="tolven-bench-") as tmp:
        corpus = args.corpus or os.path.join(tmp, "mail.txt")
        if not args.corpus:
            subprocess.run([sys.executable, str(HERE / "make_mail.py"), corpus,
                            "--megabytes", str(args.megabytes)], check=True)
        size_mb = os.path.getsize(corpus) / (1024 * 1024)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(tmp, "data"), HOME=tmp)

        runs = [
            ("tolven list --words", [args.tolven, "list", "--words", corpus], env),
            ("hunspell -l", ["hunspell", "-l", "-d", "en_US", corpus], None),
            ("aspell list", ["aspell", "list", "--lang=en_US", "--encoding=utf-8"], None),
        ]
        results = []
        for name, argv, run_env in runs:
            seconds, peak_kb, lines = measure(argv, corpus, run_env)
            results.append((name, seconds, peak_kb, len(lines), len(set(lines))))

        # The same settings, "Suggest always" off, in a data directory of their own.
        ini = pathlib.Path(tmp, "data", "tolven", "TOLVEN32.INI").read_text()
        options = int(re.search(r"^Spell Options=(\d+)", ini, re.M).group(1)) & ~AUTO_SUGGEST
        quiet = pathlib.Path(tmp, "quiet")
        quiet.mkdir()
        (quiet / "TOLVEN32.INI").write_text(f"[Config]\nSpell Options={options}\n")
        seconds, peak_kb, lines = measure(
            [args.tolven, "--config-dir", str(quiet), "list", "--words", corpus], corpus, env)
        results.append(("  without auto-suggest", seconds, peak_kb, len(lines), len(set(lines))))

    base = results[0][1]
    print(f"list benchmark: {size_mb:.1f} MB of mail-like text")
    print(f"{'program':<22}{'time s':>9}{'MB/s':>9}{'time / tolven':>15}"
          f"{'peak MB':>10}{'reported':>10}{'distinct':>10}")
    for name, seconds, peak_kb, count, distinct in results:
        print(f"{name:<22}{seconds:>9.2f}{size_mb / seconds:>9.1f}{seconds / base:>15.2f}"
              f"{peak_kb / 1024:>10.1f}{count:>10}{distinct:>10}")


if __name__ == "__main__":
    main()
