// SPDX-License-Identifier: GPL-2.0-or-later
// collocation_bench: the collocation marks of a checked English text on the real start folder, on
// an in-memory text pane: the English sides of the catalogue's sentence pairs, repeated to about
// half a MiB, checked once, then marked for the runs of 2 to 4 words (the setting
// COLOR_COLLOCATIONS_UP_TO_LEN_4) and of 2 to 28 words, in tokens per second of processor time,
// beside the full check's words per second on the same text without the marks. The marks of 2 to
// 4 words should go at least half as fast as the check, so that they at most double its time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/outside_program.h"
#include "corpus/sets/collocations.h"
#include "engine/full_check.h"
#include "engine/token_count.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "ui/window_handles.h"
#include "foundation/store/aligned_pairs.h"
#include "foundation/store/word_store.h"
#include "platform/memory_pane.h"
#include "session/startup.h"

namespace {

constexpr std::size_t TEXT_BYTES = 1 << 19;
constexpr int RUNS = 3;
constexpr int LONGEST = 28;
constexpr double REQUIRED_SHARE = 0.5;

platform::Window window;
platform::MemoryPane source{&window, 1171};
platform::MemoryPane report{&window, 1170};
std::uint64_t words = 0;

// The English sides of the bulk sentence table, each with its final mark, joined by blanks and
// repeated to TEXT_BYTES.
std::string english_text() {
    std::string once;
    for (const arl3_rec& r : list_records(cs_glob_bulk[0]))
        once += aligned_side_text(aligned_parts(r).english, r.en_end) + ' ';
    std::string text;
    while (!once.empty() && text.size() < TEXT_BYTES) text += once;
    return text;
}

void check_pane() {
    std::string buffer;
    translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "",
                   check_windows{.source = check_source::text_pane});
    benchmark::DoNotOptimize(tok_end);
}

void colour(int shortest, int longest) {
    for (int n = shortest; n <= longest; ++n)
        color_consecutive_words(&source, tok_floor, tok_end, n, 0x009800, true);
}

void BM_colour_2_to_4(benchmark::State& state) {
    for (auto _ : state) colour(2, 4);
    state.SetItemsProcessed(state.iterations() * (tok_end - tok_floor));
}
BENCHMARK(BM_colour_2_to_4)->Unit(benchmark::kMillisecond)->Iterations(RUNS);

void BM_colour_2_to_28(benchmark::State& state) {
    for (auto _ : state) colour(2, LONGEST);
    state.SetItemsProcessed(state.iterations() * (tok_end - tok_floor));
}
BENCHMARK(BM_colour_2_to_28)->Unit(benchmark::kMillisecond)->Iterations(1);

// The best processor seconds of RUNS calls.
template <class Run>
double best_seconds(Run run) {
    double best = 1e30;
    for (int i = 0; i < RUNS; ++i) {
        const double from = bench::process_cpu_seconds();
        run();
        best = std::min(best, bench::process_cpu_seconds() - from);
    }
    return std::max(best, 1e-9);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::current_path(SLOVO_START_FOLDER);
    start_without_windows();
    install_full_check();
    const std::string text = english_text();
    if (text.empty()) {
        std::printf("No sentence pairs in the start folder's corpus\n");
        return 1;
    }
    gl_COLOR_COLLOCATIONS = 0;
    gl_TEXT_COLORING = 1;
    gl_STRESS_MODE = 0;
    hBigReRight = &source;
    source.set_text(cp1251_to_utf16(text));
    words = get_token_count_in_string(text);
    const double check = best_seconds(check_pane);
    const auto tokens = static_cast<double>(tok_end - tok_floor);
    std::printf("Text: %zu bytes of the English sentence pairs, %llu words, %.0f tokens\n",
                text.size(), static_cast<unsigned long long>(words), tokens);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double short_runs = best_seconds([] { colour(2, 4); });
    const double long_runs = best_seconds([] { colour(2, LONGEST); });
    const double check_rate = static_cast<double>(words) / check;
    std::printf("Rates per second of processor time, the best of %d runs.\n", RUNS);
    std::printf("full check without the marks: %.0f words/s\n", check_rate);
    std::printf(
        "marks of 2 to 4 words: %.0f tokens/s (%.0f words/s; at least %.0f wanted: %s)\n",
        tokens / short_runs, static_cast<double>(words) / short_runs, REQUIRED_SHARE * check_rate,
        static_cast<double>(words) / short_runs >= REQUIRED_SHARE * check_rate ? "reached"
                                                                               : "NOT reached");
    std::printf("marks of 2 to %d words: %.0f tokens/s (%.0f words/s)\n", LONGEST,
                tokens / long_runs, static_cast<double>(words) / long_runs);
    return 0;
}
