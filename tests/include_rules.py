#!/usr/bin/env python3
# include_rules.py: the "what may include what" rules of docs/ARCHITECTURE.md, checked over the
# tracked sources: every #include of a product file that names a file of this tree must stay
# inside what its layer may use. Reads the files as text and resolves an include the way the
# build's include paths do (the including file's folder first, then the include folders).
#
#   include_rules.py SOURCE_DIR      checks the tree; exit 1 and one line per broken rule
#   include_rules.py --self-test     checks that a broken rule is found and a sound tree passes
import os
import re
import subprocess
import sys
import tempfile

# The include folders of the build, in the order an include is looked up after its own folder.
INCLUDE_DIRS = ["include", "winapi/include", "ui/include", "host/common", "src", "engine",
                "host/tolven"]

# Layers by path prefix, the most specific first. "win32" is the Windows API that winapi/
# stands in for natively (windows.h, richedit.h, commdlg.h ...); "seams" are winapi's native-only
# extras (winapi/include/winapi/: paths, profile overrides, ModalUi, resources).
LAYERS = [
    ("include/ems-win.h", "host-contract"),
    ("include/", "contracts"),
    ("src/", "plugin"),
    ("res/", "plugin"),
    ("engine/", "engine"),
    ("winapi/include/winapi/", "seams"),
    ("winapi/include/", "win32"),
    ("winapi/", "platform"),
    ("ui/", "ui"),
    ("host/", "host"),
    ("tools/", "tools"),
    ("tests/", "tests"),
    ("bench/", "bench"),
]

# What each layer may include, and the rule of docs/ARCHITECTURE.md it stands for. Tests and
# benchmarks may reach into any layer; no other layer lists "tests", so product code never
# reaches into them.
ALLOWED = {
    "host-contract": ({"win32"}, "the contracts stand on the Windows API alone"),
    "contracts": ({"contracts", "win32"}, "the contracts stand on the Windows API alone"),
    "plugin": ({"plugin", "contracts", "host-contract", "win32"},
               "the plug-in never includes a host or engine header beyond vspell.h"),
    "engine": ({"engine", "contracts", "win32", "seams"}, "the engine never knows the plug-in"),
    "seams": ({"seams", "win32"}, "winapi/ never includes ui/"),
    "win32": ({"win32"}, "winapi/ never includes ui/"),
    "platform": ({"platform", "seams", "win32", "contracts"}, "winapi/ never includes ui/"),
    "ui": ({"ui", "seams", "win32", "contracts"},
           "ui/ reaches winapi/ only through its public calls and ModalUi"),
    "host": ({"host", "host-contract", "contracts", "win32", "seams", "ui"},
             "the hosts call only the ems_ entry points and the contracts"),
    "tools": ({"tools", "engine", "contracts", "win32", "seams"},
              "the tools build on the engine's core"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCE = re.compile(r"\.(c|cc|cpp|h|hpp|rc)$")


def Layer(path):
    for prefix, layer in LAYERS:
        if path == prefix or path.startswith(prefix):
            return layer
    return None


def TrackedSources(root):
    """The files git tracks; outside a checkout, every file but the build folders'."""
    try:
        out = subprocess.run(["git", "-C", root, "ls-files"], capture_output=True, text=True,
                             check=True).stdout.split("\n")
    except (OSError, subprocess.CalledProcessError):
        out = []
        for folder, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith(("build", "."))]
            out += [os.path.relpath(os.path.join(folder, n), root) for n in names]
    return [p for p in out if SOURCE.search(p)]


def Resolve(including, name, files):
    for base in [os.path.dirname(including)] + INCLUDE_DIRS:
        candidate = os.path.normpath(os.path.join(base, name))
        if candidate in files:
            return candidate
    return None  # a system or compiler header


def Check(root, paths):
    """The broken rules, one line each, and the number of includes between two layers."""
    files = set(paths)
    broken, crossings = [], 0
    for path in paths:
        layer = Layer(path)
        if layer is None or layer not in ALLOWED:
            continue
        allowed, rule = ALLOWED[layer]
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                target = m and Resolve(path, m.group(1), files)
                if not target:
                    continue
                target_layer = Layer(target)
                if target_layer != layer:
                    crossings += 1
                if target_layer not in allowed:
                    broken.append(f"{path}:{number}: includes {target} ({target_layer}): {rule}")
    return broken, crossings


def CheckTree(root):
    broken, crossings = Check(root, TrackedSources(root))
    for line in broken:
        print(line)
    if crossings == 0:
        print("no include between two layers was found: the resolver reads nothing")
        return 1
    if broken:
        return 1
    print(f"include rules: {crossings} includes between layers, all allowed")
    return 0


def SelfTest():
    tree = {
        "include/vspell.h": "",
        "engine/vspell_res.h": "",
        "host/tolven/main.cpp": '#include <vspell.h>\n#include "../../engine/vspell_res.h"\n',
        "winapi/src/window.cpp": "#include <ui/presenter.h>\n",
        "ui/include/ui/presenter.h": "",
        "src/emsspell.cpp": "#include <vspell.h>\n#include <windows.h>\n",
    }
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        broken, _ = Check(root, list(tree))
    expected = {"host/tolven/main.cpp:2", "winapi/src/window.cpp:1"}
    found = {line.split(": ")[0] for line in broken}
    if found != expected:
        print(f"self-test: broken rules found at {sorted(found)}, expected {sorted(expected)}")
        return 1
    print("self-test: the broken rules are found, the sound includes pass")
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(SelfTest())
    if len(sys.argv) != 2:
        sys.exit("usage: include_rules.py SOURCE_DIR | --self-test")
    sys.exit(CheckTree(sys.argv[1]))
