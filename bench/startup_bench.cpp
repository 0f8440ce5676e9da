// SPDX-License-Identifier: GPL-2.0-or-later
// bench/startup_bench.cpp: the start-up without windows on the start folder the build assembles,
// from the start times to the CRC table: its wall time, and its wall time and peak memory in a
// process of its own, started as run.sh starts the program (large pages for the C library's large
// blocks) and without that; beside it, when installed, hunspell loading its Bulgarian dictionary
// and checking nothing (echo | hunspell -d bg_BG -l); each own-process figure the median of seven
// runs. Targets, without large pages: at most 0.2 s and at most twice hunspell's load, in at most
// 80 MiB.
#include "foundation/store/word_lists.h"
#include "morphology/full_forms.h"
#include "session/startup.h"
#include "session/state.h"

#include <benchmark/benchmark.h>

#include "bench/outside_program.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path START = SLOVO_START_FOLDER;

// One start-up from a fresh run's state, in the start folder.
void start_once() {
    reset_session_state();
    fs::current_path(START);
    start_without_windows();
}

void BM_start_without_windows(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        reset_session_state();
        fs::current_path(START);
        state.ResumeTiming();
        start_without_windows();
    }
    state.counters["records"] = static_cast<double>(arl_nd);
    state.counters["forms"] = static_cast<double>(bgmul_ct);
}

// This program started again with ONE_START as its argument makes one start-up and ends.
constexpr std::string_view ONE_START = "--one-start";
// What run.sh adds to the environment.
constexpr std::string_view TUNABLES = "GLIBC_TUNABLES";
constexpr std::string_view LARGE_PAGES = "glibc.malloc.hugetlb=1";

// One start-up in a process of its own, this program started again, with or without the
// environment entry of run.sh: wall seconds and peak resident memory in KiB; nothing when it did
// not complete.
struct measured {
    bool done = false;
    double seconds = 0;
    long peak_kib = 0;
};

// The environment of this process with or without the entry of run.sh (in place of any other
// GLIBC_TUNABLES), ended by nullptr; its strings live as long as the process's own.
std::vector<char*> environment(bool large_pages) {
    static std::string tunables = std::string(TUNABLES) + "=" + std::string(LARGE_PAGES);
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!std::string_view(*e).starts_with(std::string(TUNABLES) + "=")) env.push_back(*e);
    }
    if (large_pages) env.push_back(tunables.data());
    env.push_back(nullptr);
    return env;
}

measured start_in_own_process(bool large_pages) {
    std::string program = "/proc/self/exe";
    std::string argument(ONE_START);
    char* argv[] = {program.data(), argument.data(), nullptr};
    std::vector<char*> env = environment(large_pages);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, env.data()) != 0) return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, took.count(), usage.ru_maxrss};
}

// Each own-process figure is the median of this many runs.
constexpr int RUNS = 7;
// Targets: the start without large pages in at most this long, and at most this many times
// hunspell's load, in at most this much memory.
constexpr double MOST_SECONDS = 0.2;
constexpr double MOST_TIMES_HUNSPELL = 2.0;
constexpr double MOST_MIB = 80;

// The median of RUNS runs of f (by wall time), whose peak memory is the largest of them.
template <class F>
measured median_of(F f) {
    std::vector<measured> runs;
    for (int i = 0; i < RUNS; ++i) runs.push_back(f());
    for (const measured& m : runs)
        if (!m.done) return m;
    std::sort(runs.begin(), runs.end(),
              [](const measured& a, const measured& b) { return a.seconds < b.seconds; });
    measured m = runs[RUNS / 2];
    for (const measured& r : runs) m.peak_kib = std::max(m.peak_kib, r.peak_kib);
    return m;
}

void print(const char* how, const measured& m) {
    std::printf(
        "start-up without windows, own process, %s: %.3f s wall (median of %d), peak %.1f MiB\n",
        how, m.seconds, RUNS, static_cast<double>(m.peak_kib) / 1024.0);
}

// hunspell's load: the median of RUNS runs; nothing when it is not installed or does not run. A
// child's peak memory counts the memory its parent held when it was started, so hunspell is
// started before this process loads anything itself.
std::optional<measured> hunspell() {
    const std::optional<fs::path> program = bench::find_program("hunspell");
    if (!program) return std::nullopt;
    const fs::path empty_line =
        fs::temp_directory_path() / ("startup_bench_" + std::to_string(getpid()));
    std::ofstream(empty_line, std::ios::binary) << '\n';
    const measured m = median_of([&] {
        const bench::outside_run r = bench::run(*program, {"-d", "bg_BG", "-l"}, empty_line);
        return measured{r.output.has_value(), r.seconds, r.peak_kib};
    });
    fs::remove(empty_line);
    if (!m.done) return std::nullopt;
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && argv[1] == ONE_START) {
        start_once();
        return 0;
    }
    // The in-process figures too are for the program as run.sh starts it: this program starts
    // itself again with the entry, unless it has it.
    const char* tunables = std::getenv(std::string(TUNABLES).c_str());
    if (tunables == nullptr || std::string_view(tunables) != LARGE_PAGES) {
        std::vector<char*> env = environment(true);
        execve("/proc/self/exe", argv, env.data());
    }
    const std::optional<measured> peer = hunspell();
    const measured plain = median_of([] { return start_in_own_process(false); });
    const measured large = median_of([] { return start_in_own_process(true); });
    if (!plain.done || !large.done) {
        std::fprintf(stderr, "start-up did not complete in %s (build the start_folder target)\n",
                     START.c_str());
        return 1;
    }
    benchmark::RegisterBenchmark("start_without_windows/real_start_folder",
                                 BM_start_without_windows)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    print("as run.sh starts it", large);
    print("without large pages", plain);
    const double mib = static_cast<double>(plain.peak_kib) / 1024.0;
    std::printf("without large pages: at most %.1f s wanted: %s; at most %.0f MiB wanted: %s\n",
                MOST_SECONDS, plain.seconds <= MOST_SECONDS ? "reached" : "NOT reached", MOST_MIB,
                mib <= MOST_MIB ? "reached" : "NOT reached");
    if (!peer) {
        std::printf("hunspell -d bg_BG was not found or did not run: no comparison figures\n");
        return 0;
    }
    std::printf(
        "hunspell -d bg_BG -l on an empty line: %.3f s wall (median of %d), peak %.1f MiB\n",
        peer->seconds, RUNS, static_cast<double>(peer->peak_kib) / 1024.0);
    std::printf(
        "the start without large pages takes %.1f times hunspell's load (at most %.0f "
        "wanted): %s\n",
        plain.seconds / peer->seconds, MOST_TIMES_HUNSPELL,
        plain.seconds <= MOST_TIMES_HUNSPELL * peer->seconds ? "reached" : "NOT reached");
    return 0;
}
