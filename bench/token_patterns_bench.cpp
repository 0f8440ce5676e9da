// SPDX-License-Identifier: GPL-2.0-or-later
// The rule code asks the pattern matcher many times for every token of a text: a short pattern
// of one position and a long one of four, each position with 20 alternatives, over every token of
// a 1,000,000-token text of real Bulgarian words. The matcher must allocate nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "bench/frequency_words.h"
#include "foundation/base/encoding.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/token_patterns.h"
#include "foundation/text/tokens.h"

namespace {

std::atomic<std::size_t> allocations{0};

}  // namespace

// Every allocation of the program is counted. The replacement pair hands new's blocks to free,
// which the compiler cannot tell from a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr std::size_t TOKENS = 1'000'000;

// TOKENS words drawn as often as the frequency list counts them, in the right-pane array; most
// follow a blank, some a comma or a sentence end.
bool fill_text() {
    static const bool filled = [] {
        std::vector<std::string> words;
        std::vector<double> counts;
        bench::read_frequency_list(words, counts);
        if (words.empty()) return false;
        init_ascii_LETTERS_arrays(charset_settings{});
        bench::set_option("MAX_WORDS_IN_FILE", static_cast<std::int32_t>(TOKENS + 4'096));
        smakeR();
        std::discrete_distribution<std::size_t> by_count(counts.begin(), counts.end());
        std::mt19937 gen(2026);
        for (std::size_t i = 0; i < TOKENS; ++i) {
            const unsigned r = gen() % 100;
            const char* sep = i == 0 ? "" : r < 8 ? ". " : r < 16 ? ", " : " ";
            sen_put(sen_right, sep, words[by_count(gen)], static_cast<std::int32_t>(i));
        }
        sen_end_text(sen_right, static_cast<std::int32_t>(TOKENS));
        return true;
    }();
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
    const std::size_t allocated_before = allocations.load();
    for (auto _ : state) {
        for (std::ptrdiff_t i = 0; i < n; ++i) matches += Test({&sen_right, i}, pattern.c_str());
        benchmark::DoNotOptimize(matches);
    }
    const std::size_t allocated = allocations.load() - allocated_before;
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
