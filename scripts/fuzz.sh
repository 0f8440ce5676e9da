#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs fuzz harnesses for longer than test.sh does: scripts/fuzz.sh <seconds> [harness...], every
# harness when none is named (see fuzz/README.md).
source "$(dirname "$0")/common.sh"
[ $# -ge 1 ] || { echo "usage: scripts/fuzz.sh <seconds> [harness...]" >&2; exit 2; }
install_missing
run_fuzzers "$@"
