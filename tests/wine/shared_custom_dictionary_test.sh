#!/usr/bin/env bash
# shared_custom_dictionary_test.sh ADDER TOLVEN: the win32 engine under Wine (ADDER, the
# custom_adder program) and the native one (TOLVEN, `tolven pipe` given "*WORD" and "#", which
# saves it, for each word, with the file as the settings' CustomDictPath, so that the engine
# adds it) adding to one custom.vtc at the same time, two processes of each: every word is in
# the file once, whole, on a line of its own. Runs inside the Wine prefix that scripts/wine-run
# made.
set -euo pipefail
adder=$1
tolven=$2
words=${WORDS:-600}
if [ ! -x "$tolven" ]; then
  echo "the native tolven is missing at $tolven (make build makes it)" >&2
  exit 1
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/tolven-shared.XXXXXX")
trap 'rm -rf "$dir"' EXIT
custom=$dir/custom.vtc
: >"$custom"
wine_path="Z:${custom//\//\\}"

# The words of PREFIX as custom_adder makes them: PREFIX and the base-26 letters of 0 .. N-1.
word_list() {
  awk -v p="$1" -v n="$words" 'BEGIN {
    for (i = 0; i < n; i++) { w = p; j = i; do { w = w sprintf("%c", 97 + j % 26); j = int(j / 26) } while (j > 0); print w }
  }'
}

pids=()
for prefix in wina winb; do
  wine "$adder" "$wine_path" "$prefix" "$words" &
  pids+=($!)
done
for prefix in nata natb; do
  mkdir -p "$dir/config-$prefix"
  printf '[Config]\r\nCustomDictPath=%s\r\n' "$custom" >"$dir/config-$prefix/TOLVEN32.INI"
  word_list "$prefix" | sed 's/.*/*&\n#/' |
    "$tolven" pipe --config-dir "$dir/config-$prefix" >/dev/null &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
if [ $status -ne 0 ]; then
  echo "an adder failed" >&2
  exit 1
fi

expected=$dir/expected
for prefix in wina winb nata natb; do word_list "$prefix"; done | sort >"$expected"
got=$dir/got
tr -d '\r' <"$custom" | sort >"$got"
if ! diff -q "$expected" "$got" >/dev/null; then
  diff "$expected" "$got" >"$dir/diff" || true
  echo "custom.vtc differs from the words added: $(grep -c '^<' "$dir/diff") of $((4 * words))" \
    "missing, $(grep -c '^>' "$dir/diff") lines torn, doubled or blank; the first:" >&2
  grep '^[<>]' "$dir/diff" | sed 20q >&2
  exit 1
fi
echo "1 passed, 0 failed: $((4 * words)) words from two Wine and two native adders, each once"
