// SPDX-License-Identifier: GPL-2.0-or-later
// The speech-ready copy over a 20,000-token text of real Bulgarian words in each of its three
// modes, every tenth token a number, a year or an abbreviation: tokens a second, and the
// allocations per token (the copy itself grows as it is written).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/counted_text.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/tokens.h"
#include "speech/new_text.h"

namespace {

constexpr std::size_t TOKENS = 20'000;

bool fill_text() {
    static const bool filled = [] {
        sort_fixed_lists();
        if (!bench::fill_right_pane(TOKENS)) return false;
        // Every tenth token gets a number, a year, a percentage or an abbreviation to spell.
        // The array points into these: they live as long as the program.
        static const std::string numbers[] = {"1989", "12:30", "3,14", "XIX", "200", "2-3-4"};
        static constexpr auto g = cp1251("г.");
        static constexpr auto t = cp1251("т");
        std::size_t n = 0;
        for (std::ptrdiff_t i = 0; i + 1 < sen_count(sen_right); i += 10, ++n) {
            sen_rec& r = sen_right.floor[i];
            r.word = numbers[n % 6].c_str();
            r.word_size = static_cast<std::uint16_t>(numbers[n % 6].size());
            if (n % 3 == 0) {
                sen_rec& next = sen_right.floor[i + 1];
                next.word = n % 2 == 0 ? g.c_str() : t.c_str();
                next.word_size = static_cast<std::uint16_t>(n % 2 == 0 ? g.size : t.size);
            }
        }
        return true;
    }();
    return filled;
}

void BM_SpeechReadyText(benchmark::State& state) {
    if (!fill_text()) {
        state.SkipWithError("no frequency list");
        return;
    }
    const int mode = static_cast<int>(state.range(0));
    const std::size_t before = bench::allocations.load();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string copy = speech_ready_text(mode, sen_right);
        bytes = copy.size();
        benchmark::DoNotOptimize(copy.data());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["tokens/s"] =
        benchmark::Counter(static_cast<double>(TOKENS) * runs, benchmark::Counter::kIsRate);
    state.counters["allocs/token"] =
        static_cast<double>(bench::allocations.load() - before) / (runs * TOKENS);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SpeechReadyText)
    ->Arg(NEW_TEXT_NUMBERS)
    ->Arg(NEW_TEXT_ABBREVIATIONS)
    ->Arg(NEW_TEXT_BOTH);

}  // namespace
