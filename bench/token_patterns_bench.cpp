// SPDX-License-Identifier: GPL-2.0-or-later
// The rule code asks the pattern matcher many times for every token of a text: a short pattern
// of one position and a long one of four, each position with 20 alternatives, over every token of
// a 1,000,000-token text of real Bulgarian words. The matcher must allocate nothing.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/counted_text.h"
#include "foundation/base/encoding.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/token_patterns.h"
#include "foundation/text/tokens.h"

namespace {

constexpr std::size_t TOKENS = 1'000'000;

bool fill_text() {
    static const bool filled = bench::fill_right_pane(TOKENS);
    return filled;
}

const std::string SHORT =
    utf8_to_cp1251("и|в|на|за|да|се|не|от|че|с|по|е|са|то|а|ще|ли|до|като|но");
const std::string LONG = utf8_to_cp1251(
    "и|в|на|за|да|се|не|от|че|с|по|е|са|то|а|ще|ли|до|като|но "
    "и|в|на|за|да|се|не|от|че|с|по|е|са|то|а|ще|ли|до|като|XXX "
    "и|в|на|за|да|се|не|от|че|с|по|е|са|то|а|ще|ли|до|като|но "
    "и|в|на|за|да|се|не|от|че|с|по|е|са|то|а|ще|ли|до|като|XXX");

template <int (*Test)(sen_pos, const char*)>
void run(benchmark::State& state, const std::string& pattern) {
    if (!fill_text()) {
        state.SkipWithError("no frequency list at " SLOVO_FREQUENCY_LIST);
        return;
    }
    const std::ptrdiff_t n = sen_count(sen_right);
    std::size_t matches = 0;
    const std::size_t allocated_before = bench::allocations.load();
    for (auto _ : state) {
        for (std::ptrdiff_t i = 0; i < n; ++i) matches += Test({&sen_right, i}, pattern.c_str());
        benchmark::DoNotOptimize(matches);
    }
    const std::size_t allocated = bench::allocations.load() - allocated_before;
    const double calls = static_cast<double>(state.iterations()) * static_cast<double>(n);
    state.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["allocs/call"] = static_cast<double>(allocated) / calls;
    state.counters["matched"] = static_cast<double>(matches) / calls;
}

void BM_Iz2ShortPattern(benchmark::State& state) { run<iz2>(state, SHORT); }
BENCHMARK(BM_Iz2ShortPattern)->Unit(benchmark::kMillisecond);
void BM_Iz3ShortPattern(benchmark::State& state) { run<iz3>(state, SHORT); }
BENCHMARK(BM_Iz3ShortPattern)->Unit(benchmark::kMillisecond);
void BM_Iz2FourPositions(benchmark::State& state) { run<iz2>(state, LONG); }
BENCHMARK(BM_Iz2FourPositions)->Unit(benchmark::kMillisecond);
void BM_Iz1FourPositions(benchmark::State& state) { run<iz1>(state, LONG); }
BENCHMARK(BM_Iz1FourPositions)->Unit(benchmark::kMillisecond);

}  // namespace
