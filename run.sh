#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the program and starts it in its start folder, build/release/start, which the build
# assembles; the files the program writes there (set.txt, logs, user lists) survive rebuilds.
source "$(dirname "$0")/scripts/common.sh"
install_missing
configure_and_build "$ROOT/build/release" -DBUILD_TESTING=OFF -DSLOVO_BENCH=OFF
cd "$ROOT/build/release/start"
exec "$ROOT/build/release/ui/slovo" "$@"
