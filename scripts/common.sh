#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Shared by run.sh, test.sh and scripts/fuzz.sh: installs what is missing, configures and builds a
# tree, runs the fuzz harnesses, times the phases of a run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Parallel jobs: JOBS from the environment, else one per processor.
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# The Debian packages the build and the tests need (WordNet's database, from which the build
# makes the English definitions; Qt's own translations, for its buttons and dialogs in
# Bulgarian), and those the benchmarks compare with or read (hunspell with its
# Bulgarian dictionary, the Bulgarian fortunes); the speech synthesiser, the sound converter and
# the Opus encoder from which the build makes the audio sets.
PACKAGES=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev
    qt6-translations-l10n fonts-dejavu-core
    clang-format clang libclang-rt-14-dev python3 ccache wordnet-base
    hunspell hunspell-bg fortunes-bg espeak-ng sox opus-tools)
# -- phrase export: the video and FLAC converter its scripts run (and its ffprobe, which measures
# what they made) --
PACKAGES+=(ffmpeg)
# -- phrase export end --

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

# Fails, naming the files, when includes go round in a circle inside a folder or between folders.
check_include_circles() {
    python3 "$ROOT/scripts/check_include_circles.py" "$ROOT"
}

# The tree of the sanitizers: clang with the address and undefined-behaviour sanitizers, the tests
# that need no windows and the fuzz harnesses, warnings as errors.
SANITIZE_DIR="$ROOT/build/sanitize"
configure_and_build_sanitize_tree() {
    configure_and_build "$SANITIZE_DIR" -DCMAKE_CXX_COMPILER=clang++ -DSLOVO_WERROR=ON \
        -DSLOVO_SANITIZE=ON -DSLOVO_FUZZ=ON -DSLOVO_WITH_QT=OFF -DSLOVO_BENCH=OFF
}

# phase <name> <command...>: runs the command and notes how long it took, for print_phase_times.
PHASE_TIMES=()
phase() {
    local name="$1"
    shift
    local start=$SECONDS
    "$@"
    PHASE_TIMES+=("$(printf '%-22s %5d s' "$name" $((SECONDS - start)))")
}

print_phase_times() {
    echo "Time by phase:"
    printf '  %s\n' "${PHASE_TIMES[@]}"
    printf '  %-22s %5d s\n' "all" "$SECONDS"
}

# print_slowest_compiles <build folder> [count]: the compile steps of the tree's last build that
# took longest, from its ninja log (a step built again counts with its latest time), so that a
# file grown heavy is seen where it happens.
print_slowest_compiles() {
    local dir="$1" count="${2:-10}"
    [ -f "$dir/.ninja_log" ] || return 0
    echo "Slowest compile steps of ${dir#"$ROOT"/}:"
    awk -F '\t' '$4 ~ /\.o$/ { took[$4] = ($2 - $1) / 1000 }
        END { for (o in took) printf "%8.1f s  %s\n", took[o], o }' "$dir/.ninja_log" |
        sort -rn | awk -v n="$count" 'NR <= n'
}

# The checks of the sources that need no build: format and include circles.
check_sources() {
    check_format
    check_include_circles
}

# configure_and_build <build folder> [cmake options...]
configure_and_build() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" -j "$JOBS"
}

# build_tree <build folder> [cmake options...]: configures the tree only when it was never
# configured or a CMake file of the sources changed since, then builds it. A tree already
# configured builds quietly: only what the compiler says shows, not the steps that run at every
# build.
build_tree() {
    local dir="$1"
    shift
    local stamp="$dir/CMakeFiles/configured.stamp"
    local quiet=(-- --quiet)
    if [ ! -f "$dir/CMakeCache.txt" ] || [ ! -f "$stamp" ] ||
        [ -n "$(find "$ROOT" \( -path "$ROOT/build" -o -path "$ROOT/.git" \) -prune -o \
            \( -name CMakeLists.txt -o -name '*.cmake' \) -newer "$stamp" -print -quit)" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
        touch "$stamp"
        quiet=()
    fi
    cmake --build "$dir" -j "$JOBS" "${quiet[@]}"
}

# private_runtime_folder: when XDG_RUNTIME_DIR is unset, sets it to a folder of the user's alone
# (mode 0700), so that Qt does not warn at each start: /tmp/slovo-runtime-<uid>, the folder the
# program's instance locks fall back to, or ~/.slovo-runtime where another user holds that name.
private_runtime_folder() {
    [ -n "${XDG_RUNTIME_DIR:-}" ] && return 0
    local uid folder
    uid="$(id -u)"
    for folder in "/tmp/slovo-runtime-$uid" "${HOME:-}/.slovo-runtime"; do
        case "$folder" in /*) ;; *) continue ;; esac
        mkdir -m 0700 "$folder" 2>/dev/null || true
        # /tmp is sticky: a folder there that the user owns stays the user's.
        if [ -d "$folder" ] && [ ! -L "$folder" ] && [ "$(stat -c %u "$folder")" = "$uid" ]; then
            chmod 0700 "$folder"
            export XDG_RUNTIME_DIR="$folder"
            return 0
        fi
    done
}

# Fails, naming each place, when a C++ file of the tree is not in the committed .clang-format style.
check_format() {
    local files=()
    mapfile -d '' files < <(find "$ROOT" -path "$ROOT/build" -prune -o -path "$ROOT/.git" -prune \
        -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
    clang-format --dry-run --Werror "${files[@]}"
}

# fuzz_one <folder of the harnesses> <harness> <seconds>: one harness over a fresh copy of its seeds
# in build/sanitize/runs/<harness>; on a broken property its log keeps the report and the folder
# the input.
fuzz_one() {
    local dir="$1" name="$2" seconds="$3"
    local run="$dir/runs/$name"
    rm -rf "$run"
    mkdir -p "$run/corpus" "$run/tmp"
    if [ -d "$ROOT/fuzz/corpus/$name" ]; then cp "$ROOT/fuzz/corpus/$name"/* "$run/corpus/"; fi
    # The harnesses' own output is closed (-close_fd_mask=3): the settings listing and the sorting
    # notices would flood the log; libFuzzer and the sanitizers still report. A smaller quarantine
    # keeps the lemma-list harness, which frees megabytes an input, under the limit. A harness that
    # starts on the real data folder holds the whole dictionary, the token arrays and the stress
    # guesser before its first input (about 500 MB under the sanitizers), so its limit is that much
    # higher; the others keep 512 MB.
    local rss_limit=512
    if grep -q '"fuzz/real_start.h"' "$ROOT/fuzz/${name}_fuzz.cpp" 2>/dev/null; then
        rss_limit=1024
    fi
    (cd "$run" && TMPDIR="$run/tmp" ASAN_OPTIONS=quarantine_size_mb=64 \
        UBSAN_OPTIONS=print_stacktrace=1 "$dir/fuzz/fuzz_$name" -max_total_time="$seconds" \
        -rss_limit_mb="$rss_limit" -timeout=10 -close_fd_mask=3 -print_final_stats=0 \
        -artifact_prefix="$run/" corpus >"$run/fuzz.log" 2>&1)
}

# run_fuzzers <seconds> [harness...]: builds the fuzz harnesses of fuzz/ in the sanitizer tree and
# runs each one named (all when none is) for the given time, as many at once as there are cores,
# each over a copy of its seed corpus in build/sanitize/runs/<harness>/corpus, so libFuzzer never
# writes into fuzz/corpus. That folder starts afresh with each run and keeps, afterwards, what the
# run found and any input that broke a property (crash-*, leak-*, timeout-*), which the harness
# replays when given it. Every harness runs to its end; then each one that failed is reported.
run_fuzzers() {
    local seconds="$1"
    shift
    local dir="$SANITIZE_DIR"
    configure_and_build_sanitize_tree
    local names=("$@")
    if [ ${#names[@]} -eq 0 ]; then
        local exe
        for exe in "$dir"/fuzz/fuzz_*; do names+=("${exe##*/fuzz_}"); done
    fi
    local name running=0
    declare -A pid_of=()
    for name in "${names[@]}"; do
        if [ "$running" -ge "$JOBS" ]; then
            wait -n || true
            running=$((running - 1))
        fi
        echo "Fuzzing $name for ${seconds}s"
        fuzz_one "$dir" "$name" "$seconds" &
        pid_of[$name]=$!
        running=$((running + 1))
    done
    local failed=0
    for name in "${names[@]}"; do
        if wait "${pid_of[$name]}"; then
            echo "$name: $(grep -E '^Done [0-9]+ runs' "$dir/runs/$name/fuzz.log" || true)"
        else
            tail -n 60 "$dir/runs/$name/fuzz.log"
            echo "fuzz_$name failed; the input is kept in $dir/runs/$name" >&2
            failed=1
        fi
    done
    return "$failed"
}
