// SPDX-License-Identifier: GPL-2.0-or-later
// citation_bench: the English citation search of one word over the real sentence tables of the
// start folder, with the default caps, into an in-memory pane, in milliseconds per word; and the
// corpus-dictionary export of a few common words, in words per minute.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include <unistd.h>

#include "corpus/citation_search.h"
#include "dictionary/corpus_export.h"
#include "foundation/files/folders.h"
#include "foundation/store/word_store.h"
#include "platform/memory_pane.h"
#include "session/startup.h"

namespace {

void search_word(benchmark::State& state, const char* word) {
    platform::Window window;
    platform::MemoryPane pane(&window);
    platform::Window label(&window);
    citation_panes panes;
    panes.output = &pane;
    panes.statistics = &pane;
    panes.status_label = &label;
    int found = 0;
    for (auto _ : state)
        found = search_EN_in_bulk(word, panes, EN_CITATIONS_TITLE, CITATION_LABEL_COLOUR);
    state.counters["found"] = found;
    state.counters["pane_chars"] = pane.length();
}
BENCHMARK_CAPTURE(search_word, time, "time")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search_word, water, "water")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search_word, window, "window")->Unit(benchmark::kMillisecond);

// The corpus-dictionary export of a few common words, its entries in a data folder of its own.
void export_words(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("citation_bench_export_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string data_folder = dir_altA;
    dir_altA = folder.string();
    platform::Window window;
    platform::MemoryPane output(&window);
    platform::MemoryPane statistics(&window);
    corpus_export_setup setup;
    setup.output = &output;
    setup.statistics = &statistics;
    const char* words[] = {"time", "water", "house", "people", "work"};
    corpus_export_totals totals;
    for (auto _ : state)
        for (const char* w : words) search_EN_in_bulk2(w, setup, {}, totals);
    // Words per second of processor time; sixty times that is the words per minute.
    const double words_done = static_cast<double>(state.iterations()) * std::size(words);
    state.counters["words"] = benchmark::Counter(words_done, benchmark::Counter::kIsRate);
    state.counters["citations_per_word"] = totals.hits / words_done;
    dir_altA = data_folder;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
BENCHMARK(export_words)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::current_path(SLOVO_START_FOLDER);
    start_without_windows();
    int pairs = 0;
    for (const cs_glob_rec& d : cs_glob_bulk) pairs += d.count;
    std::printf("%d sentence pairs in the tables\n", pairs);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
