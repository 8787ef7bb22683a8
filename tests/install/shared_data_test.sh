#!/usr/bin/env bash
# shared_data_test.sh BUILD BUILT_TOLVEN: a build tree's tolven and an installed one (BUILD
# installed into a temporary prefix) sharing one data directory, each pointing the dictionary
# links of plugins/ at its own files on every run: LOOPS loops of each, RUNS runs a loop, at
# the same time. Every run must check with its dictionary, and plugins/ must keep every link.
set -euo pipefail
build=$1 built=$2
loops=${LOOPS:-4} runs=${RUNS:-300}
work=$(mktemp -d "${TMPDIR:-/tmp}/tolven-shared-data.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "shared_data_test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
installed=$work/prefix/bin/tolven
printf 'teh\n' >"$work/m.txt"
mkdir -p "$work/home"

loop() {  # loop PROGRAM LOG: RUNS runs of `tolven list`, each failure's output kept in LOG
    for ((run = 0; run < runs; run++)); do
        status=0
        out=$(HOME="$work/home" XDG_DATA_HOME="$work/data" "$1" list --words "$work/m.txt" 2>&1) ||
            status=$?
        [ "$status" -eq 1 ] && [ "$out" = teh ] || echo "exit $status: $out" >>"$2"
    done
}
pids=()
for ((n = 0; n < loops; n++)); do
    loop "$built" "$work/failures" &
    pids+=($!)
    loop "$installed" "$work/failures" &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

if [ -s "$work/failures" ]; then
    fail "$(wc -l <"$work/failures") of $((2 * loops * runs)) runs failed; the first: $(head -3 "$work/failures")"
fi
for name in AMERICAN BRITISH CANADIAN AUSTRALIAN; do
    [ -L "$work/data/tolven/plugins/$name.VTD" ] || fail "plugins/$name.VTD is gone"
done
leftovers=$(ls -A "$work/data/tolven/plugins" | grep -v '^[A-Z]*\.VTD$' || true)
[ -z "$leftovers" ] || fail "plugins/ holds more than the links: $leftovers"
echo "shared_data_test: $((2 * loops * runs)) runs of two programs sharing one data directory"
