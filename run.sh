#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the program and starts it in its start folder, build/release/start, which the build
# assembles; the files the program writes there (set.txt, logs, user lists) survive rebuilds. The
# tree is configured only the first time and when a CMake file changes.
source "$(dirname "$0")/scripts/common.sh"
# The outside player that speaks the selected words (PLAYER_PATH); the tests need none.
install_missing ffmpeg
build_tree "$ROOT/build/release" -DBUILD_TESTING=OFF -DSLOVO_BENCH=OFF
private_runtime_folder
cd "$ROOT/build/release/start"
# Large pages for the C library's large blocks: loading the word lists and the full-form table
# touches about 100 MB, and with 4 KiB pages its page faults cost as much as a third of the start.
export GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1"
exec "$ROOT/build/release/ui/slovo" "$@"
