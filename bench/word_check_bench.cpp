// SPDX-License-Identifier: GPL-2.0-or-later
// bench/word_check_bench.cpp: the per-word check as the text window runs it (spell-checker mode)
// over a real text of 1,000,000 words, drawn as often as they are counted from the words of the
// frequency list that the main list holds, in words per second; the same words through
// hunspell -l -d bg_BG, when it is installed, which the check must outrun five times; and the
// check of 10,000 misspelt words, each one random edit of a frequent word, which runs the
// suggestion generator.
#include "speller/word_check.h"

#include <benchmark/benchmark.h>

#include "bench/bulgarian_bench_data.h"
#include "bench/outside_program.h"
#include "foundation/base/run_state.h"
#include "foundation//base/options.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr std::size_t TEXT_WORDS = 1'000'000;
constexpr std::size_t MISSPELT_WORDS = 10'000;
constexpr std::size_t SOURCE_WORDS = 20'000;
constexpr std::uint32_t SEED = 20240611;
// The check must get through a text at least this many times as fast as hunspell.
constexpr double REQUIRED_LEAD = 5.0;
// The best of this many runs counts, as for the benchmarks themselves.
constexpr int RUNS = 3;

std::vector<std::string> text;
std::vector<std::string> misspelt;

std::int64_t check_all(std::span<const std::string> words) {
    std::int64_t written = 0;
    lensug_result result;
    for (const std::string& w : words) {
        written += get_lensug(w, glSug, result);
        written += result.known;
    }
    return written;
}

void BM_get_lensug_text(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(check_all(text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_get_lensug_text)->Unit(benchmark::kMillisecond)->Iterations(RUNS);

void BM_get_lensug_misspelt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(check_all(misspelt));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(misspelt.size()));
}
BENCHMARK(BM_get_lensug_misspelt)->Unit(benchmark::kMillisecond)->Iterations(RUNS);

// Words per second of processor time of the check over the words, the best of RUNS runs.
double our_rate(std::span<const std::string> words) {
    double best = 0;
    for (int run = 0; run < RUNS; ++run) {
        const double start = bench::process_cpu_seconds();
        benchmark::DoNotOptimize(check_all(words));
        const double took = bench::process_cpu_seconds() - start;
        best = std::max(best, static_cast<double>(words.size()) / std::max(1e-9, took));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::load_main_list()) return 1;
    gl_SPELLING_MODE = 1;
    text = bench::drawn_text(TEXT_WORDS, SEED);
    for (const bench::misspelling& m : bench::make_misspellings(MISSPELT_WORDS, SOURCE_WORDS, SEED))
        misspelt.push_back(m.typed);
    if (!bench::frequency_list_gave(text.size() + misspelt.size(), TEXT_WORDS + MISSPELT_WORDS))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double ours = our_rate(text);
    std::printf("Rates in words per second of processor time, the best of %d runs.\n", RUNS);
    std::printf("get_lensug, spell-checker mode, %zu words of real text: %.0f words/s\n",
                text.size(), ours);
    std::printf(
        "get_lensug, spell-checker mode, %zu misspelt words (one edit each): %.0f words/s\n",
        misspelt.size(), our_rate(misspelt));
    std::size_t flagged = 0;
    std::string lines;
    for (const std::string& w : text) lines += cp1251_to_utf8(w) + '\n';
    const double theirs = bench::hunspell_list_rate(lines, text.size(), RUNS, flagged);
    if (theirs == 0) return 0;
    std::printf(
        "hunspell -l -d bg_BG, the same %zu words: %.0f words/s (dictionary load taken off), "
        "%zu words flagged\n",
        text.size(), theirs, flagged);
    std::printf("get_lensug is %.1f times as fast (at least %.0f wanted): %s\n", ours / theirs,
                REQUIRED_LEAD, ours >= REQUIRED_LEAD * theirs ? "reached" : "NOT reached");
    return 0;
}
