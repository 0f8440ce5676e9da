// SPDX-License-Identifier: GPL-2.0-or-later
// bench/startup_bench.cpp: the start-up without windows on the start folder the build assembles,
// from the start times to the CRC table: its wall time, and its wall time and peak memory in a
// process of its own, started as run.sh starts the program (large pages for the C library's large
// blocks) and without that; beside it, when installed, hunspell loading its Bulgarian dictionary
// and checking nothing (echo | hunspell -d bg_BG -l); each own-process figure the median of seven
// runs. Targets, without large pages: at most 0.2 s and at most twice hunspell's load, in at most
// 50 MiB. Then, from one more start in a process of its own, where the resident memory lies: the
// list texts, the list records, the full-form table, the main list's index and the rest.
#include "foundation/files/list_text.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "morphology/analysis.h"
#include "morphology/full_form_file.h"
#include "morphology/full_forms.h"
#include "speller/main_list_index.h"
#include "session/startup.h"
#include "session/state.h"

#include <benchmark/benchmark.h>

#include "bench/outside_program.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/mman.h>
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

// This program started again with ONE_START as its argument makes one start-up and ends; with
// RESIDENT, it then prints where its resident memory lies.
constexpr std::string_view ONE_START = "--one-start";
constexpr std::string_view RESIDENT = "--resident";

// The bytes of the `bytes` bytes at p that are resident (mincore, whole pages).
std::size_t resident_bytes(const void* p, std::size_t bytes) {
    if (p == nullptr || bytes == 0) return 0;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(p) / page * page;
    const std::uintptr_t to =
        (reinterpret_cast<std::uintptr_t>(p) + bytes + page - 1) / page * page;
    std::vector<unsigned char> in_core((to - from) / page);
    if (mincore(reinterpret_cast<void*>(from), to - from, in_core.data()) != 0) return 0;
    return static_cast<std::size_t>(std::count_if(in_core.begin(), in_core.end(),
                                                  [](unsigned char c) { return (c & 1) != 0; })) *
           page;
}

template <class Vector>
std::size_t resident_of(const Vector& v) {
    return resident_bytes(v.data(), v.size() * sizeof(v[0]));
}

// A field of /proc/self/status in KiB; 0 when it cannot be read.
long status_kib(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field)) return std::strtol(line.c_str() + field.size(), nullptr, 10);
    return 0;
}

// Where the resident memory of the started program lies, in MiB: each store that start-up fills,
// by the pages of it that are resident, and the rest (the program, the C library's heap, the small
// tables).
void print_resident() {
    const auto mib = [](std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); };
    const std::size_t text = resident_bytes(list_str_base, list_texts.taken());
    const std::size_t records =
        resident_bytes(arl.data(), static_cast<std::size_t>(std::max(arl_nd, 0)) * sizeof(arl_rec));
    const std::size_t sentences = resident_bytes(
        arl3.data(), static_cast<std::size_t>(std::max(arl3_nd, 0)) * sizeof(arl3_rec));
    const std::size_t forms = resident_of(bgmul_bottom);
    const std::size_t form_strings =
        bgmul_file ? resident_bytes(bgmul_file.get(), malloc_usable_size(bgmul_file.get())) : 0;
    const std::size_t index = resident_of(gl_main_list_index.prefixes) +
                              resident_of(gl_main_list_index.keys.slots()) +
                              resident_of(gl_main_list_index.heads);
    // The full-form table's index, unless it is the main list's slots, counted there.
    const lowered_index* form_index = full_form_index();
    const bool shared_index = form_index != nullptr &&
                              form_index->slots().data() == gl_main_list_index.keys.slots().data();
    const std::size_t forms_index =
        form_index != nullptr && !shared_index ? resident_of(form_index->slots()) : 0;
    const std::size_t all = static_cast<std::size_t>(status_kib("VmRSS:")) * 1024;
    const std::size_t known =
        text + records + sentences + forms + form_strings + index + forms_index;
    std::printf("resident after start-up: %.1f MiB\n", mib(all));
    // Above it while start-up ran: what a step held only for a moment (two copies compared).
    std::printf("  peak while starting:        %6.1f MiB\n",
                mib(static_cast<std::size_t>(status_kib("VmHWM:")) * 1024));
    std::printf("  word-list texts:            %6.1f MiB\n", mib(text));
    std::printf("  word-list records (%7d places taken): %6.1f MiB\n", arl_nd, mib(records));
    std::printf("  sentence-table records:     %6.1f MiB\n", mib(sentences));
    std::printf("  full-form records (%7d): %6.1f MiB\n", bgmul_ct, mib(forms));
    // The forms the table file shares with the main list, when start-up took them from its keys.
    const bool shared_forms = bgmul_file && bgmul_shared != bgmul_strings + bgmul_shared_at;
    std::printf(
        "  full-form strings:          %6.1f MiB%s\n", mib(form_strings),
        shared_forms ? " (its forms of one analysis are the main list's keys, kept once)" : "");
    std::printf("  main list's index:          %6.1f MiB\n", mib(index));
    std::printf("  full-form table's index:    %6.1f MiB%s\n", mib(forms_index),
                shared_index ? " (the main list's slots, kept once)" : "");
    std::printf("  the rest:                   %6.1f MiB\n", mib(all > known ? all - known : 0));
    std::printf("  lists left in their files until their first use: %zu\n", waiting_lists.size());
}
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

measured start_in_own_process(bool large_pages, std::string_view what = ONE_START) {
    std::string program = "/proc/self/exe";
    std::string argument(what);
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
constexpr double MOST_MIB = 50;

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
    if (argc == 2 && (argv[1] == ONE_START || argv[1] == RESIDENT)) {
        start_once();
        if (argv[1] == RESIDENT) print_resident();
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
    std::fflush(stdout);
    start_in_own_process(false, RESIDENT);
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
