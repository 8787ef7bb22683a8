#!/usr/bin/env bash
# make_install_test.sh SOURCE BUILD: `make install` from the source tree SOURCE (with its build
# tree BUILD) into a prefix whose path holds spaces, given as PREFIX and, by default, through a
# HOME that holds one; the program installed there must run.
set -euo pipefail
source=$1 build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/tolven-make install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "make_install_test: $*" >&2; exit 1; }

install_into() {  # install_into PREFIX [VARIABLE=VALUE...]: make install, then run the program
    local prefix=$1; shift
    env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL "$@" make -s -C "$source" install BUILD="$build" >"$work/make.log" 2>&1 ||
        { cat "$work/make.log" >&2; fail "make install $* failed"; }
    "$prefix/bin/tolven" --version >/dev/null || fail "$prefix/bin/tolven does not run"
}
install_into "$work/i dir/x" PREFIX="$work/i dir/x"
mkdir -p "$work/h sp"
install_into "$work/h sp/.local" HOME="$work/h sp"
echo "make_install_test: installed through a PREFIX and a HOME with spaces"
