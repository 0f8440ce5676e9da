#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Checks the format of every C++ file and that no includes go round in a circle, then builds and
# runs every test twice: a plain build with GCC, the windows and warnings as errors, and a clang
# build with the address and undefined-behaviour sanitizers (the tests that need no windows), in
# whose tree the fuzz harnesses are built too and run briefly over their seeds, so that they keep
# building and passing. Prints the time of each phase at the end, the slowest compile steps of
# each tree, and the counts of scripts/layer_counts.py.
source "$(dirname "$0")/scripts/common.sh"
install_missing
phase "format and includes" check_sources

phase "build" configure_and_build "$ROOT/build/check" -DSLOVO_WERROR=ON
phase "tests" ctest --test-dir "$ROOT/build/check" --output-on-failure -j "$JOBS"

phase "sanitizer build" configure_and_build_sanitize_tree
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
phase "sanitizer tests" ctest --test-dir "$SANITIZE_DIR" --output-on-failure -j "$JOBS"
unset ASAN_OPTIONS UBSAN_OPTIONS

phase "fuzz" run_fuzzers 20
print_phase_times
echo "How far the libraries below the windows still reach for them:"
python3 "$ROOT/scripts/layer_counts.py"
print_slowest_compiles "$ROOT/build/check"
print_slowest_compiles "$SANITIZE_DIR"
