#!/usr/bin/env bash
# setup_test.sh SOURCE: runs SOURCE/scripts/setup with a PATH of fakes (dpkg-query, dpkg,
# apt-get, id, sudo) and the few real tools it uses, so that nothing is installed: the groups
# that `make demo`, `make install`, `make build`, `make dist` and `make test` ask for, and what
# it says when apt-get cannot install (a held lock, no archive, no root and no sudo).
set -euo pipefail
source=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/tolven-setup.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

bin=$work/bin
mkdir -p "$bin"
for tool in env bash grep cut mktemp rm cat true; do ln -s "$(type -P "$tool")" "$bin/$tool"; done
# FAKE_INSTALLED=all: every package is installed; else none is.
cat >"$bin/dpkg-query" <<'FAKE'
#!/bin/bash
[ "$FAKE_INSTALLED" = all ] && echo "install ok installed" || echo "unknown ok not-installed"
FAKE
cat >"$bin/dpkg" <<'FAKE'
#!/bin/bash
[ "$1" = --print-foreign-architectures ] && echo i386
FAKE
cat >"$bin/id" <<'FAKE'
#!/bin/bash
echo "$FAKE_UID"
FAKE
# FAKE_APT: ok, lock (another apt-get holds the lists' lock) or offline (no archive answers).
cat >"$bin/apt-get" <<'FAKE'
#!/bin/bash
echo "$*" >>"$FAKE_LOG"
case "$FAKE_APT:$1" in
  lock:*) echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4321 (apt-get)" >&2
          echo "E: Unable to lock directory /var/lib/apt/lists/" >&2; exit 100 ;;
  offline:update) echo "W: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease  Temporary failure resolving 'deb.debian.org'" >&2
                  echo "W: Some index files failed to download. They have been ignored, or old ones used instead." >&2 ;;
  offline:install) echo "E: Unable to locate package scowl" >&2; exit 100 ;;
esac
exit 0
FAKE
chmod +x "$bin"/*
with_sudo=$work/sudo-bin
mkdir -p "$with_sudo"
cat >"$with_sudo/sudo" <<'FAKE'
#!/bin/bash
[ "$1" = -n ] && shift
echo "sudo $*" >>"$FAKE_LOG"
exec "$@"
FAKE
chmod +x "$with_sudo/sudo"

# run_setup PATH UID INSTALLED APT GROUP...: scripts/setup's status, its standard error in
# $work/err, the apt-get calls in $work/apt.log.
run_setup() {
    local path=$1 uid=$2 installed=$3 apt=$4
    shift 4
    : >"$work/apt.log"
    local status=0
    (cd "$source" && env -i PATH="$path" FAKE_UID="$uid" FAKE_INSTALLED="$installed" \
        FAKE_APT="$apt" FAKE_LOG="$work/apt.log" TMPDIR="$work" \
        "$bin/bash" scripts/setup "$@" </dev/null >"$work/out" 2>"$work/err") || status=$?
    [ ! -s "$work/out" ] || fail "setup wrote to standard output: $(cat "$work/out")"
    return $status
}
# The packages a group asks for: those of the one line that says they could not be installed.
asked() {
    run_setup "$bin" 0 none lock "$1" && fail "setup $1 did not fail with the lock held"
    grep '^setup: apt-get could not install ' "$work/err" | sed 's/^setup: apt-get could not install //; s/ (.*//'
}

# Nothing missing: silent, and apt is not called.
run_setup "$bin" 1000 all ok demo || fail "setup with everything installed failed"
[ ! -s "$work/err" ] || fail "setup with everything installed said: $(cat "$work/err")"
[ ! -s "$work/apt.log" ] || fail "setup with everything installed ran apt-get"

# Each way apt cannot install: exit non-zero, one line that says why and what to run again.
while IFS='|' read -r path uid apt why command; do
    [ -n "$path" ] || continue
    path=${path//BIN/$bin}
    path=${path//SUDO/$with_sudo}
    status=0
    run_setup "$path" "$uid" none "$apt" demo || status=$?
    [ "$status" -ne 0 ] || fail "$why: setup exited 0"
    lines=$(grep -c '^setup: apt-get could not install' "$work/err" || true)
    [ "$lines" = 1 ] || fail "$why: $lines lines say so: $(cat "$work/err")"
    grep -q 'apt-get could not install .*cmake.* ('"$why"'); run `'"$command"'` again$' "$work/err" ||
        fail "$why: setup said: $(cat "$work/err")"
    ! grep -v '^setup: ' "$work/err" || fail "$why: apt's own output shown: $(cat "$work/err")"
done <<'CASES'
BIN|0|lock|the package lock is held by another process|bash scripts/setup demo
BIN|0|offline|the package archive could not be reached|bash scripts/setup demo
SUDO:BIN|1000|lock|the package lock is held by another process|sudo bash scripts/setup demo
BIN|1000|ok|not root, and there is no sudo|su -c 'bash scripts/setup demo'
CASES

# Not root, with sudo: apt-get runs through it and installs what is missing.
run_setup "$with_sudo:$bin" 1000 none ok demo || fail "setup through sudo failed: $(cat "$work/err")"
grep -q '^sudo apt-get install -y -qq --no-install-recommends .*cmake' "$work/apt.log" ||
    fail "apt-get install not run through sudo: $(cat "$work/apt.log")"

# The group of each command, as the Makefile runs it.
for target in demo install build; do
    group=$(env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -n -C "$source" "$target" BUILD="$work/b" |
        sed -n 's/^bash scripts\/setup \([a-z0-9]*\)$/\1/p' | head -1)
    [ -n "$group" ] || fail "make $target runs no scripts/setup GROUP"
    packages=" $(asked "$group") "
    for p in cmake ninja-build g++ scowl wamerican python3 ca-certificates; do
        case $p in g++) p=build-essential ;; esac
        [[ $packages == *" $p "* ]] || fail "make $target ($group) does not install $p:$packages"
    done
    for p in wine wine32:i386 emacs-nox xvfb tmux hunspell aspell nuspell npm imagemagick; do
        [[ $packages != *" $p "* ]] || fail "make $target ($group) installs $p:$packages"
    done
    case $target in
    build) [[ $packages == *" libgtest-dev "* ]] || fail "make build installs no GoogleTest" ;;
    *) [[ $packages != *" libgtest-dev "* ]] || fail "make $target installs GoogleTest" ;;
    esac
done
# Debian's Hunspell dictionaries, which the other languages' .VTD files are compiled from: the
# install, the release and the tests bring them, the demo and the plain build do not.
for target in demo build install dist test; do
    group=$(env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -n -C "$source" "$target" BUILD="$work/b" \
        DIST_BUILD="$work/d" | sed -n 's/^bash scripts\/setup \([a-z0-9]*\)$/\1/p' | head -1)
    [ -n "$group" ] || fail "make $target runs no scripts/setup GROUP"
    packages=" $(asked "$group") "
    for p in hunspell-fr hunspell-de-de hunspell-es hunspell-it hunspell-pt-br hunspell-pt-pt \
             hunspell-nl hunspell-sv hunspell-da hunspell-no hunspell-ca; do
        case $target in
        demo | build) [[ $packages != *" $p "* ]] || fail "make $target ($group) installs $p" ;;
        *) [[ $packages == *" $p "* ]] || fail "make $target ($group) does not install $p" ;;
        esac
    done
done
# An unknown group is refused.
status=0
run_setup "$bin" 0 none ok nonsense || status=$?
[ "$status" = 2 ] || fail "setup nonsense exited $status"
echo "setup: every case passed"
