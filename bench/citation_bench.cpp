// SPDX-License-Identifier: GPL-2.0-or-later
// citation_bench: the English citation search of one word over the real sentence tables of the
// start folder, with the default caps, into an in-memory pane, in milliseconds per word.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "corpus/citation_search.h"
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
