// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up loads every word list into the shared pool; the main Bulgarian list alone has some
// millions of records. This loads a data folder whose main list holds 1,000,000 records, plain (a
// maintainer run) and packed (a normal run), and reports the time and the peak memory the load
// adds, per million records.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include <malloc.h>
#include <unistd.h>

#include "foundation/store/codec.h"
#include "foundation/files/settings.h"
#include "foundation/state.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int RECORDS = 1'000'000;
// The pool must hold the list and the spare room of every other list.
constexpr std::int32_t POOL = 1'300'000;

// A sorted Windows-1251 word list of distinct forms made of common syllables; a third of the
// words carry a rank, as the main list does.
std::string main_word_list() {
    const char* syllables[] = {"\xED\xE0", "\xF2\xEE", "\xF0\xE0", "\xED\xE5", "\xE2\xE0",
                               "\xEB\xE8", "\xEA\xEE", "\xF1\xF2", "\xF0\xE5", "\xE4\xE0",
                               "\xED\xE8", "\xFA\xF2", "\xE6\xE8", "\xF6\xFF"};
    std::mt19937 gen(2026);
    std::set<std::string> words;
    while (words.size() < RECORDS) {
        std::string w;
        const int n = 3 + static_cast<int>(gen() % 5);
        for (int k = 0; k < n; ++k) w += syllables[gen() % std::size(syllables)];
        words.insert(w);
    }
    std::string list;
    std::mt19937 ranks(7);
    for (const std::string& w : words) {
        list += w;
        if (ranks() % 3 == 0) list += ' ' + std::to_string(ranks() % 5000);
        list += "\r\n";
    }
    return list;
}

// The data folder, made once per process: the list plain and packed, nothing else.
const fs::path& data_folder() {
    static const fs::path folder = [] {
        const fs::path f =
            fs::temp_directory_path() / ("store_bench_" + std::to_string(::getpid()));
        fs::create_directories(f);
        const std::string list = main_word_list();
        std::ofstream(f / "b_bulgarian.txt", std::ios::binary) << list;
        std::ofstream(f / "_b_bulgarian.d", std::ios::binary) << pack_container(list);
        return f;
    }();
    return folder;
}

// A kB figure of /proc/self/status ("VmHWM:", "VmRSS:").
long status_kb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
    return 0;
}

// Starts a new peak: freed memory goes back to the system (else the load would reuse pages that are
// already resident and seem to cost nothing), then the kernel sets the high-water mark back to the
// current resident size.
void reset_peak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_LoadStore(benchmark::State& state) {
    const int packed = static_cast<int>(state.range(0));
    const fs::path previous = fs::current_path();
    fs::current_path(data_folder());
    double peak_kb = 0;
    double seconds = 0;
    std::int64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset_foundation_state();
        OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value = POOL;
        OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value = 60'000;
        reset_peak();
        const long before = status_kb("VmRSS:");
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        arl.assign(POOL, arl_rec{});
        arl3.assign(60'000, arl3_rec{});
        fill_arl_arrays(packed);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        peak_kb = std::max(peak_kb, static_cast<double>(status_kb("VmHWM:") - before));
        records = b_glob[LIST_B_BULGARIAN].count;
        state.ResumeTiming();
    }
    fs::current_path(previous);
    if (records != RECORDS) state.SkipWithError("the main list did not load whole");
    const double millions = static_cast<double>(records) / 1e6;
    state.counters["records"] = static_cast<double>(records);
    state.counters["ms_per_million"] =
        1e3 * seconds / static_cast<double>(state.iterations()) / millions;
    state.counters["peak_MB_per_million"] = peak_kb / 1024.0 / millions;
    reset_foundation_state();
}
BENCHMARK(BM_LoadStore)
    ->ArgName("packed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
