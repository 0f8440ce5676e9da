#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the program and starts it.
source "$(dirname "$0")/scripts/common.sh"
install_missing
configure_and_build "$ROOT/build/release" -DBUILD_TESTING=OFF -DSLOVO_BENCH=OFF
exec "$ROOT/build/release/ui/slovo" "$@"
