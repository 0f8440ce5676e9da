#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Checks the format of every C++ file and that no includes go round in a circle, then builds and runs every test twice: a plain build with
# warnings as errors, and a build with the address and undefined-behaviour sanitizers (the tests
# that need no windows); then builds the fuzz harnesses with clang and runs each briefly over its
# seeds, so that they keep building and passing.
source "$(dirname "$0")/scripts/common.sh"
install_missing
check_format
check_include_circles

configure_and_build "$ROOT/build/check" -DSLOVO_WERROR=ON
ctest --test-dir "$ROOT/build/check" --output-on-failure -j "$JOBS"

configure_and_build "$ROOT/build/sanitize" -DSLOVO_WERROR=ON -DSLOVO_SANITIZE=ON \
    -DSLOVO_WITH_QT=OFF -DSLOVO_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$ROOT/build/sanitize" --output-on-failure -j "$JOBS"

run_fuzzers 20
