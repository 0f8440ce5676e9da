#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Shared by run.sh and test.sh: installs what is missing, then configures and builds a tree.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc 2>/dev/null || echo 2)"

# The Debian packages the build and the tests need.
PACKAGES=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev
    clang-format)

install_missing() {
    local missing=()
    local p
    for p in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build <build folder> [cmake options...]
configure_and_build() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" -j "$JOBS"
}

# Fails, naming each place, when a C++ file of the tree is not in the committed .clang-format style.
check_format() {
    local files=()
    mapfile -d '' files < <(find "$ROOT" -path "$ROOT/build" -prune -o -path "$ROOT/.git" -prune \
        -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
    clang-format --dry-run --Werror "${files[@]}"
}
