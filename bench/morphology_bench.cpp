// SPDX-License-Identifier: GPL-2.0-or-later
// The full-form table is built at every start, and GetType runs several times for every word of
// every checked text.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/state.h"
#include "morphology/analysis.h"
#include "morphology/full_forms.h"
#include "morphology/state.h"
#include "tests/support/paradigm_table.h"

namespace {

void start_up_morphology() {
    reset_morphology_state();
    test::complete_paradigm_table();
}

// The most memory the process has held so far: the table, the stores and what building them took.
double peak_rss_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The forms of the frequency list (UTF-8 "word count" lines), in Windows-1251, most frequent first.
std::vector<std::string> text_words() {
    std::ifstream in(SLOVO_FREQUENCY_LIST);
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string word;
        if (fields >> word) words.push_back(utf8_to_cp1251(word));
    }
    return words;
}

void BM_LoadBgmulFromPackedFile(benchmark::State& state) {
    reset_foundation_state();
    for (auto _ : state) {
        state.PauseTiming();
        start_up_morphology();
        state.ResumeTiming();
        load_bgmul(SLOVO_DATA_FOLDER);
        benchmark::DoNotOptimize(bgmul_bottom.data());
    }
    if (bgmul_ct == 0) state.SkipWithError("no lemma list in " SLOVO_DATA_FOLDER);
    state.counters["records"] = bgmul_ct;
    state.counters["lemma_lines"] = gl_a2_ct;
    state.counters["peak_rss_MB"] = peak_rss_mb();
}
BENCHMARK(BM_LoadBgmulFromPackedFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// Start-up's way: the table file the build wrote beside the packed lemma list, checked and read.
void BM_LoadBgmulFromTableFile(benchmark::State& state) {
    reset_foundation_state();
    for (auto _ : state) {
        state.PauseTiming();
        start_up_morphology();
        state.ResumeTiming();
        load_bgmul(SLOVO_START_ALT);
        benchmark::DoNotOptimize(bgmul_bottom.data());
    }
    if (bgmul_ct == 0) state.SkipWithError("no lemma list in " SLOVO_START_ALT);
    state.counters["records"] = bgmul_ct;
    state.counters["peak_rss_MB"] = peak_rss_mb();
}
BENCHMARK(BM_LoadBgmulFromTableFile)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GetTypeOverTextForms(benchmark::State& state) {
    reset_foundation_state();
    start_up_morphology();
    load_bgmul(SLOVO_DATA_FOLDER);
    const std::vector<std::string> words = text_words();
    if (words.empty() || bgmul_ct == 0) {
        state.SkipWithError("no frequency list or no lemma list");
        return;
    }
    std::int64_t found = 0;
    for (auto _ : state) {
        for (const std::string& w : words) found += GetType(w) >= 0;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.size()));
    state.counters["words"] = static_cast<double>(words.size());
    state.counters["found_share"] =
        static_cast<double>(found) /
        static_cast<double>(state.iterations() * static_cast<std::int64_t>(words.size()));
}
BENCHMARK(BM_GetTypeOverTextForms)->Unit(benchmark::kMillisecond);

// The first lookup after the table was made builds the index of its forms.
void BM_FirstLookupAfterLoad(benchmark::State& state) {
    reset_foundation_state();
    start_up_morphology();
    load_bgmul(SLOVO_DATA_FOLDER);
    if (bgmul_ct == 0) {
        state.SkipWithError("no lemma list");
        return;
    }
    for (auto _ : state) {
        ++bgmul_generation;  // as if the table had been made again
        benchmark::DoNotOptimize(find_bgmul("\xE0"));
    }
    state.counters["peak_rss_MB"] = peak_rss_mb();
}
BENCHMARK(BM_FirstLookupAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
