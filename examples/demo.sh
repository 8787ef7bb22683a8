#!/usr/bin/env bash
# The demo behind `make demo`: checks a copy of the sample message with `tolven check` in this
# terminal; without a terminal it lists the sample's misspellings with `tolven list` instead and
# says how to run the interactive check. Usage: examples/demo.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tolven="$build/bin/tolven"
copy="$build/demo/letter.txt"

mkdir -p "$build/demo"
cp examples/letter.txt "$copy"

if [ -t 0 ] && [ -t 1 ]; then
    echo "tolven check $copy  (a copy of examples/letter.txt)"
    status=0
    "$tolven" check "$copy" || status=$?
    echo
    echo "The message now reads:"
    echo
    cat "$copy"
    exit $status
fi

echo "No terminal here, so the demo lists the misspellings instead of asking about each one:"
echo
echo "\$ tolven list $copy"
"$tolven" list "$copy" || [ $? -eq 1 ]
echo
echo "To correct them word by word, run this in a terminal:"
echo "    $tolven check $copy"
