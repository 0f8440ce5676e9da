// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary_lookup_bench: the dictionary window's lookup box on a copy of the real start folder,
// the program started with its windows over the in-memory platform. Each sample is a process of
// its own: the start, then a word typed into the lookup box, timed from the keystroke until the
// box's owner has written every pane (the first lookup after start-up), then further words (warm
// lookups). A user types once the windows have shown: the zero-time timers the start armed (what
// the event loop runs at its first idle moment) tick before the first word, timed on their own.
// Printed: the start's wall time and peak memory, the idle moment's time and the peak after it,
// the first lookup of an English word and of a Bulgarian word with the sentence box ticked, and
// the warm lookups, each the median (and the slowest) of the runs. Wanted: the first lookup in at
// most 20 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/outside_program.h"
#include "foundation/base/encoding.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "tests/support/run_count.h"
#include "ui/window_handles.h"
#include "ui/windows.h"

namespace {

namespace fs = std::filesystem;

constexpr double MOST_FIRST_MS = 20.0;
constexpr int RUNS = 7;
// This program started again with CHILD, the folder and the road (english or bulgarian) as its
// arguments makes one start and the lookups, and prints "start_ms peak_kib idle_ms idle_peak_kib
// first_ms warm_ms...".
constexpr std::string_view CHILD = "--one-start";

// The English words typed one after another, and the Bulgarian ones (Windows-1251).
const std::vector<std::string> ENGLISH = {"house", "water", "time", "window", "dog", "tree"};
const std::vector<std::string> BULGARIAN = {
    "\xEA\xFA\xF9\xE0",     "\xE2\xEE\xE4\xE0",
    "\xE2\xF0\xE5\xEC\xE5", "\xEF\xF0\xE0\xE7\xEE\xF0\xE5\xF6",
    "\xEA\xF3\xF7\xE5",     "\xE4\xFA\xF0\xE2\xEE"};

double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

long peak_kib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    return 0;
}

int one_start(const fs::path& folder, bool bulgarian) {
    platform::MemoryBackend backend;
    platform::set_backend(&backend);
    fs::current_path(folder);
    const auto t0 = std::chrono::steady_clock::now();
    start_with_windows();
    const double start_ms = ms_since(t0);
    const long kib = peak_kib();
    auto* box = dynamic_cast<platform::MemoryPane*>(hAddReShort);
    if (box == nullptr) return 1;
    if (bulgarian) {
        if (hAddSentence == nullptr) return 1;
        hAddSentence->set_checked(true);
    }
    const auto idle = std::chrono::steady_clock::now();
    for (platform::Window* w : {hMain, hAdd}) {
        if (!platform::is_window(w)) continue;
        const std::map<int, int> timers = w->timers();
        for (const auto& [id, interval] : timers)
            if (interval == 0) w->timer_tick(id);
    }
    const double idle_ms = ms_since(idle);
    std::printf("%.3f %ld %.3f %ld", start_ms, kib, idle_ms, peak_kib());
    for (const std::string& word : bulgarian ? BULGARIAN : ENGLISH) {
        box->set_selection(0, -1);
        const auto t = std::chrono::steady_clock::now();
        box->user_types(cp1251_to_utf16(word));
        std::printf(" %.3f", ms_since(t));
    }
    std::printf("\n");
    std::fflush(stdout);
    // Ended here: the windows left open at exit are not what is measured.
    std::_Exit(0);
}

// What the runs of one road gave, run by run.
struct road {
    const char* name;
    bool bulgarian;
    std::vector<double> start_ms;
    std::vector<double> peak_mib;
    std::vector<double> idle_ms;
    std::vector<double> idle_peak_mib;
    std::vector<double> first_ms;
    std::vector<double> warm_ms;
};

fs::path copy;

bool run_child(road& r) {
    test::pass_the_update_question(copy / "alt");
    const bench::outside_run run = bench::run(
        "/proc/self/exe",
        {std::string(CHILD), copy.string(), r.bulgarian ? "bulgarian" : "english"}, "/dev/null");
    if (!run.output) return false;
    std::istringstream in(*run.output);
    double start = 0;
    long kib = 0;
    double idle = 0;
    long idle_kib = 0;
    double first = 0;
    if (!(in >> start >> kib >> idle >> idle_kib >> first)) return false;
    r.start_ms.push_back(start);
    r.peak_mib.push_back(static_cast<double>(kib) / 1024.0);
    r.idle_ms.push_back(idle);
    r.idle_peak_mib.push_back(static_cast<double>(idle_kib) / 1024.0);
    r.first_ms.push_back(first);
    for (double warm = 0; in >> warm;) r.warm_ms.push_back(warm);
    return true;
}

void BM_first_lookup(benchmark::State& state, road* r) {
    for (auto _ : state) {
        if (!run_child(*r)) {
            state.SkipWithError("the started program did not complete its lookups");
            return;
        }
        state.SetIterationTime(r->first_ms.back() / 1000.0);
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}
double largest(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && argv[1] == CHILD)
        return one_start(argv[2], std::string_view(argv[3]) == "bulgarian");
    const fs::path scratch =
        fs::temp_directory_path() / ("dictionary_lookup_bench_" + std::to_string(::getpid()));
    copy = scratch / "start";
    fs::create_directories(scratch);
    fs::copy(SLOVO_START_FOLDER, copy, fs::copy_options::recursive);
    road roads[] = {{"English word", false, {}, {}, {}, {}, {}, {}},
                    {"Bulgarian word, sentence box ticked", true, {}, {}, {}, {}, {}, {}}};
    for (road& r : roads)
        benchmark::RegisterBenchmark(
            (std::string("first_lookup/") + (r.bulgarian ? "bulgarian" : "english")).c_str(),
            BM_first_lookup, &r)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(RUNS);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(scratch);

    bool reached = true;
    bool any = false;
    for (const road& r : roads) {
        if (r.first_ms.empty()) continue;
        any = true;
        std::printf(
            "%s: start-up %.1f ms wall, peak %.1f MiB (medians of %zu); first idle moment %.1f "
            "ms, peak after it %.1f MiB; first lookup %.2f ms (median), %.2f ms (slowest); later "
            "lookups %.2f ms (median), %.2f ms (slowest)\n",
            r.name, median(r.start_ms), median(r.peak_mib), r.first_ms.size(), median(r.idle_ms),
            median(r.idle_peak_mib), median(r.first_ms), largest(r.first_ms), median(r.warm_ms),
            largest(r.warm_ms));
        reached = reached && median(r.first_ms) <= MOST_FIRST_MS;
    }
    if (!any) {
        std::printf("No run completed (build the start_folder target)\n");
        return 1;
    }
    std::printf("first lookup after start-up: at most %.0f ms wanted (median of each road): %s\n",
                MOST_FIRST_MS, reached ? "reached" : "NOT reached");
    return 0;
}
