// SPDX-License-Identifier: GPL-2.0-or-later
// bench/startup_bench.cpp: the start-up without windows on the start folder the build assembles,
// from the start times to the CRC table: its wall time, and its wall time and peak memory in a
// process of its own, started as run.sh starts the program (large pages for the C library's large
// blocks) and without that; beside it, when installed, hunspell loading its Bulgarian dictionary
// and checking nothing (echo | hunspell -d bg_BG -l). Targets: under 1 s and under 300 MB on a
// 2-core machine.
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

#include <chrono>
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

void print(const char* how, const measured& m) {
    std::printf("start-up without windows, own process, %s: %.3f s wall, peak %.1f MB\n", how,
                m.seconds, static_cast<double>(m.peak_kib) / 1024.0);
}

// The line that reports hunspell's load. A child's peak memory counts the memory its parent held
// when it was started, so hunspell is started before this process loads anything itself.
std::string hunspell() {
    const std::optional<fs::path> program = bench::find_program("hunspell");
    if (!program) return "hunspell was not found: no comparison figures\n";
    const fs::path empty_line =
        fs::temp_directory_path() / ("startup_bench_" + std::to_string(getpid()));
    std::ofstream(empty_line, std::ios::binary) << '\n';
    const bench::outside_run r = bench::run(*program, {"-d", "bg_BG", "-l"}, empty_line);
    fs::remove(empty_line);
    if (!r.output) return "hunspell did not run with the dictionary bg_BG: no comparison figures\n";
    char line[128];
    std::snprintf(line, sizeof line,
                  "hunspell -d bg_BG -l on an empty line: %.3f s wall, peak %.1f MB\n", r.seconds,
                  static_cast<double>(r.peak_kib) / 1024.0);
    return line;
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
    const std::string peer = hunspell();
    const measured plain = start_in_own_process(false);
    const measured large = start_in_own_process(true);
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
    std::fputs(peer.c_str(), stdout);
    return 0;
}
