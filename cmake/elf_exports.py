#!/usr/bin/env python3
"""elf_exports.py: checks of what native modules export and import.

  check-used LIBRARY USER...
                               every function LIBRARY exports (its defined dynamic symbols) is
                               an undefined symbol of at least one USER (a shared object, an
                               executable or a static archive); exits 1 naming each one that is
                               not, 2 when a file cannot be read
  check-unused SYMBOL FILE...
                               no FILE (shared objects and executables) imports SYMBOL (a
                               mangled name); exits 1 naming each one that does

Symbols of the C++ standard library (instantiations that libstdc++'s headers keep visible) and
those of the namespace winapi::test_hooks (the tests' own seams, which no module calls) are
not counted as exports. A standard library symbol is known by its mangled name too, since a
function template's demangled name may begin with its return type ("decltype (...)
std::construct_at<...>(...)", as clang leaves it out of line).
"""
import re
import subprocess
import sys

NM = "nm"
IGNORED_PREFIXES = ("std::", "__gnu_cxx::", "__cxxabiv1::", "operator ", "void std::",
                    "winapi::test_hooks::")
IGNORED_NAMES = {"_init", "_fini", "_edata", "_end", "__bss_start"}
# A mangled name in namespace std: St, or one of the abbreviations Sa, Sb, Ss, Si, So, Sd, first
# (after N and the qualifiers of a member function), where no substitution can stand yet.
STD_MANGLED = re.compile(r"_ZN?[rVKRO]*S[tabsiod]")


def nm(args, path):
    result = subprocess.run([NM, *args, path], capture_output=True, text=True)
    if result.returncode != 0:
        raise OSError(f"{path}: {result.stderr.strip() or 'nm failed'}")
    return result.stdout.splitlines()


def demangle(names):
    if not names:
        return {}
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True,
                         check=True).stdout.splitlines()
    return dict(zip(names, out))


def exported_functions(library):
    names = []
    for line in nm(["-D", "--defined-only"], library):
        parts = line.split()
        if len(parts) == 3 and parts[1] in "TWi" and parts[2] not in IGNORED_NAMES:
            names.append(parts[2].split("@")[0])
    readable = demangle(names)
    return {n: readable[n] for n in names
            if not STD_MANGLED.match(n) and not readable[n].startswith(IGNORED_PREFIXES)}


def undefined_symbols(user):
    args = ["-u"] if user.endswith(".a") else ["-D", "-u"]
    return {line.split()[-1].split("@")[0] for line in nm(args, user) if line.strip()
            and not line.endswith(":")}


def check_unused(symbol, files):
    try:
        importers = [f for f in files if symbol in undefined_symbols(f)]
    except (OSError, subprocess.CalledProcessError) as e:
        print(f"elf_exports: {e}", file=sys.stderr)
        return 2
    for f in importers:
        print(f"{f}: imports {demangle([symbol])[symbol]}")
    return 1 if importers else 0


def main(argv):
    if len(argv) >= 4 and argv[1] == "check-unused":
        return check_unused(argv[2], argv[3:])
    if len(argv) < 4 or argv[1] != "check-used":
        print(__doc__, file=sys.stderr)
        return 2
    library, users = argv[2], argv[3:]
    try:
        exports = exported_functions(library)
        used = set()
        for user in users:
            used |= undefined_symbols(user)
    except (OSError, subprocess.CalledProcessError) as e:
        print(f"elf_exports: {e}", file=sys.stderr)
        return 2
    # A constructor or destructor comes in several symbols (complete, base) under one name:
    # the name is used when any of them is.
    used_names = {readable for name, readable in exports.items() if name in used}
    exported_names = set(exports.values())
    problems = [f"exports {name}, which no module, host or ui/ uses"
                for name in sorted(exported_names - used_names)]
    for p in problems:
        print(f"{library}: {p}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
