#!/usr/bin/env python3
"""pe_exports.py: reads the export and import tables of a 32-bit Windows module (PE) itself, so
that ordinals come out with the ordinal base applied, and serves the win32 build and its tests:

  exports MODULE                 lists "ordinal name" per exported entry, by ordinal
  imports MODULE                 lists the DLL names the module imports
  check-def MODULE DEF           the exports are exactly the .def's names at the .def's ordinals
  check-header MODULE HEADER     every VSAPI operation of HEADER is exported under its plain name
  check-imports MODULE [DLL...]  every import is a Windows system DLL or one of the DLLs given
  check-engine-imports MODULE DLL HEADER
                                 every name MODULE imports from DLL is an operation of HEADER,
                                 imported under its plain name
  import-def MODULE NM OUT       writes a .def for dlltool --kill-at: each export under the
                                 stdcall-decorated name of the module's own symbol (from NM),
                                 so callers' decorated references bind to the plain exports

Every check prints what differs and exits 1 on a mismatch, 2 on a module it cannot read.
"""
import re
import struct
import subprocess
import sys

# DLLs that every Windows installation has; a module of ours may import only these and its own.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "advapi32.dll", "comctl32.dll",
    "comdlg32.dll", "shell32.dll", "ole32.dll", "oleaut32.dll", "riched32.dll",
    "riched20.dll", "ws2_32.dll", "ntdll.dll", "version.dll", "shlwapi.dll",
}


class PeError(Exception):
    pass


class Module:
    """The sections and data directories of one PE file, enough to follow RVAs."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        d = self.data
        if d[:2] != b"MZ":
            raise PeError(f"{path}: no MZ header")
        pe = struct.unpack_from("<I", d, 0x3C)[0]
        if d[pe:pe + 4] != b"PE\0\0":
            raise PeError(f"{path}: no PE signature")
        machine, nsections, _, _, _, optsize, _ = struct.unpack_from("<HHIIIHH", d, pe + 4)
        opt = pe + 24
        magic = struct.unpack_from("<H", d, opt)[0]
        if magic != 0x10B:
            raise PeError(f"{path}: not a 32-bit module (optional header magic {magic:#x})")
        self.machine = machine
        ndirs = struct.unpack_from("<I", d, opt + 92)[0]
        self.dirs = [struct.unpack_from("<II", d, opt + 96 + 8 * i) for i in range(ndirs)]
        self.sections = []
        for i in range(nsections):
            s = opt + optsize + 40 * i
            vsize, va, rawsize, rawptr = struct.unpack_from("<IIII", d, s + 8)
            self.sections.append((va, max(vsize, rawsize), rawptr))

    def offset(self, rva):
        for va, size, rawptr in self.sections:
            if va <= rva < va + size:
                return rawptr + rva - va
        raise PeError(f"RVA {rva:#x} lies in no section")

    def u16(self, rva):
        return struct.unpack_from("<H", self.data, self.offset(rva))[0]

    def u32(self, rva):
        return struct.unpack_from("<I", self.data, self.offset(rva))[0]

    def cstr(self, rva):
        o = self.offset(rva)
        return self.data[o:self.data.index(b"\0", o)].decode("ascii")

    def exports(self):
        """[(ordinal, name or None)] of every non-empty entry of the export address table."""
        if not self.dirs or self.dirs[0][0] == 0:
            return []
        e = self.dirs[0][0]
        base, nfuncs, nnames, funcs, names, ordinals = (self.u32(e + 16 + 4 * i) for i in range(6))
        by_index = {}
        for i in range(nnames):
            by_index[self.u16(ordinals + 2 * i)] = self.cstr(self.u32(names + 4 * i))
        result = []
        for i in range(nfuncs):
            if self.u32(funcs + 4 * i) != 0:
                result.append((base + i, by_index.get(i)))
        return result

    def imports(self):
        """[(dll, [names])]: each imported DLL with the names imported from it (by ordinal: #N)."""
        if len(self.dirs) < 2 or self.dirs[1][0] == 0:
            return []
        result = []
        desc = self.dirs[1][0]
        while True:
            fields = [self.u32(desc + 4 * i) for i in range(5)]
            if not any(fields):
                return result
            names = []
            thunk = fields[0] or fields[4]
            while thunk and self.u32(thunk):
                entry = self.u32(thunk)
                names.append(f"#{entry & 0xFFFF}" if entry & 0x80000000 else self.cstr(entry + 2))
                thunk += 4
            result.append((self.cstr(fields[3]), names))
            desc += 20


def read_def(path):
    """{name: ordinal} of a module-definition file's EXPORTS section."""
    exports = {}
    in_exports = False
    for line in open(path, encoding="ascii"):
        line = line.split(";")[0].strip()
        if not line:
            continue
        if re.match(r"^[A-Z]+\b", line) and line.split()[0] in ("LIBRARY", "EXPORTS", "NAME"):
            in_exports = line.split()[0] == "EXPORTS"
            continue
        if in_exports:
            m = re.match(r"^([A-Za-z_][\w@]*)(?:\s*=\s*\S+)?\s+@(\d+)", line)
            if not m:
                raise PeError(f"{path}: export without an ordinal: {line}")
            exports[m.group(1)] = int(m.group(2))
    return exports


def header_operations(path):
    """The names of the operations a header declares with VSAPI."""
    text = open(path, encoding="ascii").read()
    return re.findall(r"\bVSAPI\s+(\w+)\s*\(", text)


def check_def(module, def_path):
    expected = read_def(def_path)
    got = {name: ordinal for ordinal, name in module.exports()}
    problems = []
    for name, ordinal in sorted(expected.items(), key=lambda kv: kv[1]):
        if name not in got:
            problems.append(f"{name}: in the .def at @{ordinal}, not exported")
        elif got[name] != ordinal:
            problems.append(f"{name}: exported at @{got[name]}, the .def says @{ordinal}")
    for name, ordinal in got.items():
        if name not in expected:
            problems.append(f"{name or '(no name)'}: exported at @{ordinal}, not in the .def")
    return problems


def check_header(module, header):
    got = {name for _, name in module.exports()}
    problems = [f"{op}: not exported under its plain name" for op in header_operations(header)
                if op not in got]
    problems += [f"{name}: exported with a stdcall decoration" for name in got
                 if name and re.search(r"@\d+$", name)]
    return problems


def check_imports(module, own):
    allowed = SYSTEM_DLLS | {name.lower() for name in own}
    return [f"imports {dll}, which is neither a Windows system DLL nor one of ours"
            for dll, _ in module.imports() if dll.lower() not in allowed]


def check_engine_imports(module, dll, header):
    operations = set(header_operations(header))
    problems = []
    for name in (n for d, names in module.imports() if d.lower() == dll.lower() for n in names):
        if name not in operations:
            problems.append(f"imports {name} from {dll}, which is no plain operation of {header}")
    return problems


def import_def(module, module_path, nm, out_path):
    symbols = subprocess.run([nm, "--defined-only", "--extern-only", module_path],
                             check=True, capture_output=True, text=True).stdout.split()
    decorated = {}
    for sym in symbols:
        m = re.match(r"^_([A-Za-z_]\w*)(@\d+)$", sym)
        if m:
            decorated[m.group(1)] = m.group(1) + m.group(2)
    lines = ["EXPORTS"]
    for ordinal, name in module.exports():
        if name:
            lines.append(f"    {decorated.get(name, name)} @{ordinal}")
    if len(lines) == 1:
        return ["exports nothing by name, so its import library would bind no caller"]
    with open(out_path, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")
    return []


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    command, module_path = argv[1], argv[2]
    try:
        module = Module(module_path)
        if command == "exports":
            for ordinal, name in module.exports():
                print(ordinal, name or "")
            return 0
        if command == "imports":
            for dll, names in module.imports():
                print(dll, " ".join(names))
            return 0
        if command == "check-def":
            problems = check_def(module, argv[3])
        elif command == "check-header":
            problems = check_header(module, argv[3])
        elif command == "check-imports":
            problems = check_imports(module, argv[3:])
        elif command == "check-engine-imports":
            problems = check_engine_imports(module, argv[3], argv[4])
        elif command == "import-def":
            problems = import_def(module, module_path, argv[3], argv[4])
        else:
            print(f"unknown command {command}", file=sys.stderr)
            return 2
    except (PeError, OSError, IndexError, struct.error) as e:
        print(f"pe_exports: {e}", file=sys.stderr)
        return 2
    for p in problems:
        print(f"{module_path}: {p}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
