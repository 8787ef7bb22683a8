#!/usr/bin/env python3
"""dictionary_sizes.py BUILD: how AMERICAN.VTD's size class trades false flags for accepted
misspellings. For each SCOWL size class it builds a dictionary with the build's vtdc and counts,
through VSPELL32's own operations, words of clean English prose flagged (the licence texts that
Debian installs in /usr/share/common-licenses) and misspellings of codespell's list accepted as
words; then the same for the build's AMERICAN.VTD itself (size 60 and its suggestion-only
words). Nothing is kept but the printed table."""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import vspell_ctypes  # noqa: E402

build = sys.argv[1] if len(sys.argv) > 1 else "build"
bin_dir = os.path.join(build, "bin")
sizes = [50, 55, 60, 70, 80]
prose = ["GPL-3", "Apache-2.0", "GFDL-1.3", "MPL-2.0", "Artistic", "LGPL-2.1"]
codespell = "/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt"

lib = vspell_ctypes.load(bin_dir)

clean = []
for name in prose:
    path = os.path.join("/usr/share/common-licenses", name)
    if os.path.exists(path):
        clean += re.findall(r"[A-Za-z]+", open(path, encoding="latin-1").read())
misspelled = []
if os.path.exists(codespell):
    for line in open(codespell, encoding="utf-8"):
        wrong = line.split("->")[0]
        if re.fullmatch(r"[a-z]+", wrong):
            misspelled.append(wrong)

print(f"clean prose: {len(clean)} words; codespell misspellings: {len(misspelled)}")
print("| SCOWL size | file | false flags on clean prose | misspellings accepted |")
print("|---|---|---|---|")
def measure(vtd, label):
    with vspell_ctypes.Dictionary(lib, vtd) as d:
        if d is None:
            print(f"| {label} | does not open | | |")
            return
        flags = [w for w in clean if not d.correct(w)]
        accepted = [w for w in misspelled if d.correct(w)]
    print(f"| {label} | {os.path.getsize(vtd) / 1e6:.1f} MB | {len(flags)} "
          f"({100 * len(flags) / max(1, len(clean)):.2f} %) | {len(accepted)} "
          f"({100 * len(accepted) / max(1, len(misspelled)):.2f} %): "
          f"{' '.join(accepted[:8])}{' ...' if len(accepted) > 8 else ''} |")


with tempfile.TemporaryDirectory() as tmp:
    for size in sizes:
        vtd = os.path.join(tmp, f"A{size}.VTD")
        subprocess.run([os.path.join(bin_dir, "vtdc"), "--scowl", "/usr/share/dict/scowl",
                        "--size", str(size), "--out", vtd], check=True)
        measure(vtd, str(size))
# The shipped file: size 60 with its suggestion-only words.
american = os.path.join(bin_dir, "AMERICAN.VTD")
if os.path.exists(american):
    measure(american, "AMERICAN.VTD (60, suggestion-only words added)")
