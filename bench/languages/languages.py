#!/usr/bin/env python3
"""languages.py BUILD [--langs fr_FR,de_DE,...] [--words N] [--slips N] [--seed N] [--jobs N]
[--examples DIR]: TOLVEN's
engine beside Hunspell, with the same Debian dictionary, and Aspell, on each language's
translated manual pages (prose.py) and on misspellings planted in their words (slips.py),
measured in one run by bench_languages; one table a language, with the goals.

The texts and the slips are made in BUILD/bench/language-texts/LANG/ (made once, kept there:
delete the folder to make them again), never in the repository; the slips of another seed than
28 go to slips-SEED.tsv beside them. TOLVEN's column reads the language's .VTD from BUILD/bin/
and shows "-" where that file is not there yet. With --examples DIR, the words behind each
table go to DIR/LANG-false-ENGINE.txt (the words of the text the engine rejects and Hunspell
accepts) and DIR/LANG-top1-ENGINE.txt (the slips whose word the engine does not offer first,
with what it offered)."""
import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import prose  # noqa: E402
import slips  # noqa: E402

HUNSPELL_DIR = "/usr/share/hunspell"
ASPELL_DIR = "/usr/lib/aspell"

# code, name, Aspell's language (None: Debian has no aspell-XX), the manual pages' package
# (None: Debian has none), its .VTD, the slips' table.
LANGUAGES = [
    ("fr_FR", "French", "fr", "manpages-fr", "FRENCH.VTD", "fr"),
    ("de_DE", "German", "de_DE", "manpages-de", "GERMAN.VTD", "de"),
    ("es_ES", "Spanish", "es", "manpages-es", "SPANISH.VTD", "es"),
    ("it_IT", "Italian", "it", "manpages-it", "ITALIAN.VTD", "it"),
    ("pt_BR", "Portuguese (Brazil)", "pt_BR", "manpages-pt-br", "BRAZILIAN.VTD", "pt"),
    # Debian 12's manpages-pt is an empty package: Portugal's Portuguese is measured on the
    # Brazilian pages, whose Brazilian spellings count as false alarms for every engine alike.
    ("pt_PT", "Portuguese (Portugal)", "pt_PT", "manpages-pt-br", "PORTUGUESE.VTD", "pt"),
    ("nl_NL", "Dutch", "nl", "manpages-nl", "DUTCH.VTD", "nl"),
    ("sv_SE", "Swedish", "sv", "manpages-sv", "SWEDISH.VTD", "sv"),
    ("da_DK", "Danish", "da", "manpages-da", "DANISH.VTD", "da"),
    ("nb_NO", "Norwegian Bokmål", "nb", "manpages-nb", "NORWEGIAN.VTD", "nb"),
    ("ca_ES", "Catalan", "ca", None, "CATALAN.VTD", "ca"),
]

ENGINE_LABELS = {"vspell": "TOLVEN (VSPELL32)", "hunspell": "Hunspell", "aspell": "Aspell"}


def aspell_files(name):
    """The files of Aspell's dictionary `name` (its .multi followed down to the word lists)."""
    path = os.path.join(ASPELL_DIR, name if "." in name else name + ".multi")
    if not os.path.exists(path):
        return []
    if not path.endswith(".multi"):
        return [path]
    out = [path]
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("add "):
                out += aspell_files(line.split()[1])
    return out


def size_mb(files):
    return sum(os.path.getsize(f) for f in files) / 1e6 if files else None


def prepare(build, lang, limit, count, seed):
    """The words of the language's text and its slips, in BUILD/bench/language-texts/LANG/."""
    code, _, _, package, _, key = lang
    folder = os.path.join(build, "bench", "language-texts", code)
    os.makedirs(folder, exist_ok=True)
    words_path = os.path.join(folder, "words.txt")
    slips_path = os.path.join(folder, "slips.tsv" if seed == 28 else f"slips-{seed}.tsv")
    if not os.path.exists(words_path):
        words = prose.words(package, limit)
        with open(words_path + ".tmp", "w", encoding="utf-8") as f:
            f.write("\n".join(words) + "\n")
        os.replace(words_path + ".tmp", words_path)
    if not os.path.exists(slips_path):
        with open(words_path, encoding="utf-8") as f:
            words = f.read().split()
        with open(slips_path + ".tmp", "w", encoding="utf-8") as f:
            for s, w, kind in slips.plant(words, key, count * 5, seed):
                f.write(f"{s}\t{w}\t{kind}\n")
        os.replace(slips_path + ".tmp", slips_path)
    return words_path, slips_path


def measure(build, lang, words_path, slips_path, count, jobs, examples):
    code, _, aspell, _, vtd, _ = lang
    engines = ["vspell", "hunspell"] + (["aspell"] if aspell and aspell_files(aspell) else [])
    cmd = [os.path.join(build, "bin", "bench_languages"),
           "--hunspell", os.path.join(HUNSPELL_DIR, code), "--aspell", aspell or "",
           "--vtd", os.path.join(build, "bin", vtd), "--words", words_path,
           "--slips", slips_path, "--count", str(count), "--jobs", str(jobs),
           "--engines", ",".join(engines)]
    if examples:
        os.makedirs(examples, exist_ok=True)
        cmd += ["--examples", os.path.join(examples, code)]
    out = subprocess.run(cmd, capture_output=True, text=True, check=True).stdout
    lines = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
    return lines[0], {r["engine"]: r for r in lines[1:]}


def fmt(value, layout, unit=""):
    return "-" if value is None or value < 0 else format(value, layout) + unit


def wps(value):
    if value is None or value < 0:
        return "-"
    return f"{value / 1e6:.2f} M" if value >= 1e6 else f"{value / 1e3:.0f} k"


def goals(rows):
    """Each goal of TOLVEN against Hunspell of the same run: (what, met or None, detail)."""
    me, hs = rows.get("vspell"), rows.get("hunspell")
    if not hs or not hs.get("available"):
        return []
    ok = me and me.get("available")
    # (the goal, its figure, the target, whether the figure must stay at or below it, layout);
    # words/s is shown and compared in thousands.
    items = [
        ("false alarms <= Hunspell's", "false_per_10k", hs["false_per_10k"], True, "%.1f"),
        ("flagged >= 99 %", "flagged_pct", 99.0, False, "%.1f"),
        ("top-1 >= Hunspell's + 5", "top1", hs["top1"] + 5, False, "%.1f"),
        ("top-5 >= Hunspell's", "top5", hs["top5"], False, "%.1f"),
        ("open <= Hunspell's / 4", "open_ms", hs["open_ms"] / 4, True, "%.2f ms"),
        ("words/s >= 4x Hunspell's", "words_per_s", 4 * hs["words_per_s"] / 1e3, False, "%.0f k"),
        ("memory <= Hunspell's", "peak_mb", hs["peak_mb"], True, "%.1f MB"),
    ]
    out = []
    for what, key, target, at_most, layout in items:
        if not ok:
            out.append((what, None, "goal " + layout % target + "; TOLVEN not measured"))
            continue
        shown = me[key] / (1e3 if key == "words_per_s" else 1)
        met = shown <= target if at_most else shown >= target
        out.append((what, met, layout % shown + " (goal " + layout % target + ")"))
    return out


def table(build, lang, head, rows, seed):
    code, name, aspell, package, vtd, _ = lang
    sizes = {
        "vspell": size_mb([p for p in [os.path.join(build, "bin", vtd)] if os.path.exists(p)]),
        "hunspell": size_mb([os.path.join(HUNSPELL_DIR, code + ext) for ext in (".aff", ".dic")]),
        "aspell": size_mb(aspell_files(aspell)) if aspell else None,
    }
    text = package + ("" if code != "pt_PT" else ", the Brazilian pages")
    print(f"\n### {name} ({code}): {head['words']:,} words of {text}; "
          f"{head['slips']:,} planted misspellings (of {head['slip_candidates']:,} tried, "
          f"seed {seed})\n")
    print("| engine | false alarms per 10,000 words | planted flagged | top-1 | top-5 | "
          "open | words/s | peak memory | dictionary on disk |")
    print("|---|---|---|---|---|---|---|---|---|")
    for engine in ("vspell", "hunspell", "aspell"):
        r = rows.get(engine)
        if r is None:
            continue
        label = ENGINE_LABELS[engine] + ("" if engine != "vspell" else f", {vtd}")
        if not r.get("available"):
            print(f"| {label} | - | - | - | - | - | - | - | - |")
            continue
        print(f"| {label} | {fmt(r['false_per_10k'], '.1f')} | {fmt(r['flagged_pct'], '.1f', ' %')}"
              f" | {fmt(r['top1'], '.1f', ' %')} | {fmt(r['top5'], '.1f', ' %')} | "
              f"{fmt(r['open_ms'], '.2f', ' ms')} | {wps(r['words_per_s'])} | "
              f"{fmt(r['peak_mb'], '.1f', ' MB')} | {fmt(sizes[engine], '.1f', ' MB')} |")
    print()
    for what, met, detail in goals(rows):
        state = "-" if met is None else ("met" if met else "NOT met")
        print(f"- [{state}] {what}: {detail}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("build", nargs="?", default="build")
    ap.add_argument("--langs", default="", help="codes to run (default: all)")
    ap.add_argument("--words", type=int, default=100000, help="words of text a language")
    ap.add_argument("--slips", type=int, default=600, help="planted misspellings a language")
    ap.add_argument("--seed", type=int, default=28, help="the slips' seed")
    ap.add_argument("--examples", default="", help="a folder for the words behind the figures")
    ap.add_argument("--jobs", type=int, default=max(1, min(4, (os.cpu_count() or 2) // 2)))
    args = ap.parse_args()
    wanted = set(filter(None, args.langs.split(",")))
    print(f"== The other languages (bench/languages): {args.jobs} workers for the suggestions")
    for lang in LANGUAGES:
        code, name, _, package, _, _ = lang
        if wanted and code not in wanted:
            continue
        if not os.path.exists(os.path.join(HUNSPELL_DIR, code + ".dic")):
            print(f"\n### {name} ({code}): no Hunspell dictionary on this machine, not measured")
            continue
        if package is None:
            print(f"\n### {name} ({code}): Debian has no manual pages in {name}, not measured")
            continue
        words_path, slips_path = prepare(args.build, lang, args.words, args.slips, args.seed)
        head, rows = measure(args.build, lang, words_path, slips_path, args.slips, args.jobs,
                             args.examples)
        table(args.build, lang, head, rows, args.seed)
        sys.stdout.flush()


if __name__ == "__main__":
    main()
