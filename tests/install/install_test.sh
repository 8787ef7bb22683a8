#!/usr/bin/env bash
# install_test.sh BUILD BUILT_TOLVEN MESSAGE: installs BUILD into a temporary prefix, moves the
# prefix (so nothing of it can point back at its first place or at the build tree), and runs
# the installed tolven there from another directory with a fresh HOME and XDG_DATA_HOME: it
# must list the same misspellings as the built one, link the data directory's dictionary to
# the installed one, and load nothing from the build tree; the installed tolven.el must name the
# installed program. Then the installed manual page must
# render without a warning and name every command and option of --help.
set -euo pipefail
build=$1 built=$2 message=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/tolven-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >"$work/install.log" ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
mv "$work/first" "$work/prefix"
prefix=$work/prefix
for f in bin/tolven lib/tolven/TOLVEN32.dll lib/tolven/VSPELL32.dll lib/tolven/libwinapi.so \
         share/tolven/AMERICAN.VTD share/man/man1/tolven.1 share/emacs/site-lisp/tolven.el; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done

mkdir -p "$work/home" "$work/elsewhere"
cp "$message" "$work/elsewhere/letter.txt"
run() {  # run HOME PROGRAM ARGS...: in $work/elsewhere, with nothing of the caller's environment
    local home=$1; shift
    (cd "$work/elsewhere" && env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" \
        ${LD_DEBUG:+LD_DEBUG=$LD_DEBUG LD_DEBUG_OUTPUT=$work/ld} "$@")
}
status=0
LD_DEBUG=files run "$work/home" "$prefix/bin/tolven" list letter.txt >"$work/installed.out" \
    2>"$work/installed.err" || status=$?
[ "$status" -eq 1 ] || { cat "$work/installed.err" >&2; fail "tolven list exited $status, not 1"; }
# Every object the installed run loaded (the dynamic loader's log of that run).
loaded=$(cat "$work"/ld.*)
if grep -F "$build" <<<"$loaded" >&2; then fail "the installed program loaded files of the build tree"; fi
grep -q "file=$prefix/lib/tolven/TOLVEN32.dll" <<<"$loaded" || fail "TOLVEN32.dll not from the prefix"

grep -q '^letter.txt:[0-9]*:[0-9]*: mesage$' "$work/installed.out" ||
    fail "no 'mesage' flagged: $(cat "$work/installed.out")"
mkdir -p "$work/built-home"
run "$work/built-home" "$built" list letter.txt >"$work/built.out" 2>/dev/null || true
diff -u "$work/built.out" "$work/installed.out" >&2 || fail "the installed program flags other words"

link=$(readlink "$work/home/data/tolven/plugins/AMERICAN.VTD") || fail "no dictionary link"
[ "$link" = "$prefix/share/tolven/AMERICAN.VTD" ] || fail "the dictionary link points at $link"

# Every dictionary of the table that the build made (the list the release packs too).
while IFS= read -r vtd; do
    [ -f "$prefix/share/tolven/$vtd" ] || fail "$vtd is not installed"
done <"$build/dist/dictionaries.txt"
if [ -f "$prefix/share/tolven/FRENCH.VTD" ]; then
    printf 'Il est ici avec elle, mais une erreure, tr\xc3\xa8s tard.\n' >"$work/elsewhere/lettre.txt"
    status=0
    run "$work/home" "$prefix/bin/tolven" --dict french list --words lettre.txt \
        >"$work/french.out" 2>"$work/french.err" || status=$?
    [ "$status" -eq 1 ] || { cat "$work/french.err" >&2; fail "tolven --dict french list exited $status"; }
    [ "$(cat "$work/french.out")" = erreure ] ||
        fail "tolven --dict french flags other words: $(cat "$work/french.out")"
fi

# The installed tolven.el, loaded as README says, makes the installed tolven Emacs' spell checker.
if [ -x /usr/bin/emacs ]; then
    program=$(run "$work/home" /usr/bin/emacs -Q --batch --eval \
        "(progn (require 'tolven \"$prefix/share/emacs/site-lisp/tolven\") (princ ispell-program-name))" \
        2>&1) || fail "tolven.el does not load: $program"
    [ "$program" = "$prefix/bin/tolven" ] || fail "tolven.el names $program"
fi

run "$work/home" "$prefix/bin/tolven" --version >"$work/version" 2>&1 ||
    { cat "$work/version" >&2; fail "tolven --version failed"; }

# The manual page: no warning from man or groff, and every command and option of --help in it.
page=$prefix/share/man/man1/tolven.1
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$work/man.txt") ||
    fail "man -l failed: $warnings"
[ -z "$warnings" ] || fail "man warns: $warnings"
groff_warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[ -z "$groff_warnings" ] || fail "groff warns: $groff_warnings"
grep -q 'TOLVEN(1)' "$work/man.txt" || fail "the page has no title"
run "$work/home" "$prefix/bin/tolven" --help >"$work/help.txt" 2>/dev/null
tags=$(sed -n 's/^  \([^ ].*[^ ]\)  .*/\1/p; s/^  \([^ ].*[^ ]\)$/\1/p' "$work/help.txt")
[ -n "$tags" ] || fail "no commands or options in --help"
while IFS= read -r tag; do
    grep -qF -- "$tag" "$work/man.txt" || fail "the manual page does not name '$tag' of --help"
done <<<"$tags"
echo "install_test: installed in a prefix of its own, ran alone, manual page clean"
