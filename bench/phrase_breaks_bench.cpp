// SPDX-License-Identifier: GPL-2.0-or-later
// The phrase export's two passes over a book: the break marks, then the joining sweeps over every
// sentence group, and the phrases cut along the marks, on a 1,000,000-token text of real Bulgarian
// words with a comma or a full stop after every sixth word or so.
#include <benchmark/benchmark.h>

#include "bench/counted_text.h"
#include "speech/phrase_breaks.h"
#include "speech/phrase_export.h"

namespace {

constexpr std::size_t TOKENS = 1'000'000;

bool fill_text() {
    static const bool filled = bench::fill_right_pane(TOKENS);
    return filled;
}

void BM_MarkBreaks(benchmark::State& state) {
    if (!fill_text()) {
        state.SkipWithError("no frequency list at " SLOVO_FREQUENCY_LIST);
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(mark_breaks(sen_right, {}));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * TOKENS));
}
BENCHMARK(BM_MarkBreaks)->Unit(benchmark::kMillisecond);

void BM_JoinClauses(benchmark::State& state) {
    if (!fill_text()) {
        state.SkipWithError("no frequency list at " SLOVO_FREQUENCY_LIST);
        return;
    }
    const std::vector<std::uint8_t> marks = mark_breaks(sen_right, {});
    for (auto _ : state) {
        std::vector<std::uint8_t> m = marks;
        join_clauses(sen_right, m, nullptr);
        benchmark::DoNotOptimize(m.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * TOKENS));
}
BENCHMARK(BM_JoinClauses)->Unit(benchmark::kMillisecond);

void BM_BuildPhrases(benchmark::State& state) {
    if (!fill_text()) {
        state.SkipWithError("no frequency list at " SLOVO_FREQUENCY_LIST);
        return;
    }
    const std::vector<std::uint8_t> marks = mark_breaks(sen_right, {});
    for (auto _ : state) benchmark::DoNotOptimize(build_phrases(sen_right, marks, false));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * TOKENS));
}
BENCHMARK(BM_BuildPhrases)->Unit(benchmark::kMillisecond);

}  // namespace
