#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The golden outputs of tests/golden: what the program shows and writes for a fixed set of texts
# and words, compared byte for byte with the dumps in tests/golden/expected.
#   scripts/golden.sh [build folder]          runs the comparison (as ctest does)
#   scripts/golden.sh record [build folder]   writes the dumps of this build as the expected ones
# The build folder is build/check unless given; it must have built golden_outputs. Recording is
# for a change whose outputs are meant to change, never to make a failing comparison pass.
source "$(dirname "$0")/common.sh"

mode=compare
if [ "${1:-}" = record ]; then
    mode=record
    shift
fi
BUILD="$(cd "${1:-$ROOT/build/check}" && pwd)"
PROGRAM="$BUILD/tests/golden/golden_outputs"
[ -x "$PROGRAM" ] || { echo "no $PROGRAM: build the tree first" >&2; exit 2; }

if [ "$mode" = record ]; then
    rm -rf "$ROOT/tests/golden/expected"
    "$PROGRAM" "$BUILD/start" "$ROOT/tests/golden" "$ROOT/tests/golden/expected"
    echo "recorded: $(ls "$ROOT/tests/golden/expected" | wc -l) dumps in tests/golden/expected"
else
    "$PROGRAM" "$BUILD/start" "$ROOT/tests/golden" "$BUILD/tests/golden/actual" \
        "$ROOT/tests/golden/expected"
    echo "the golden outputs are as recorded"
fi
