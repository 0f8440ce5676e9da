// SPDX-License-Identifier: GPL-2.0-or-later
// engine_bench: the token count and a tokenise-only run of translate_text over 1 MiB of real
// Bulgarian prose, in words per second, beside hunspell -l -d bg_BG over the same text when it is
// installed; the tokenise-only run must get through the text at least 20 times as fast.
//
// The text: the Bulgarian fortunes of Debian's fortunes-bg (GPL), their "%" lines dropped,
// repeated up to 1 MiB at a line end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/fortunes.h"
#include "bench/outside_program.h"
#include "engine/state.h"
#include "engine/token_count.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "ui/window_handles.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "platform/memory_pane.h"

namespace {

constexpr std::size_t TEXT_BYTES = 1 << 20;
constexpr double REQUIRED_LEAD = 20.0;
constexpr int RUNS = 3;

std::string text_utf8;  // one copy of the prose
std::string text;       // the prose repeated to 1 MiB, in Windows-1251
std::uint64_t words = 0;
platform::MemoryPane pane;

void tokenise_pane() {
    std::string buffer;
    translate_text(&pane, nullptr, nullptr, buffer, 0, nullptr, nullptr, 1, "",
                   check_windows{.source = check_source::text_pane});
    benchmark::DoNotOptimize(tok_end);
}

void BM_get_token_count_in_string(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(get_token_count_in_string(text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words));
}
BENCHMARK(BM_get_token_count_in_string)->Unit(benchmark::kMillisecond)->Iterations(RUNS);

void BM_translate_text_tokenise_only(benchmark::State& state) {
    for (auto _ : state) tokenise_pane();
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words));
}
BENCHMARK(BM_translate_text_tokenise_only)->Unit(benchmark::kMillisecond)->Iterations(RUNS);

template <class Run>
double our_rate(Run run_once) {
    double best = 0;
    for (int run = 0; run < RUNS; ++run) {
        const double start = bench::process_cpu_seconds();
        run_once();
        const double took = bench::process_cpu_seconds() - start;
        best = std::max(best, static_cast<double>(words) / std::max(1e-9, took));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    text_utf8 = bench::read_fortunes();
    if (text_utf8.empty()) {
        std::printf("No fortunes in %s: install fortunes-bg\n", bench::FORTUNES_FOLDER);
        return 1;
    }
    const std::string prose = utf8_to_cp1251(text_utf8);
    text = bench::repeated_to(prose, TEXT_BYTES);

    init_ascii_LETTERS_arrays(charset_settings{});
    sort_fixed_lists();
    set_gmake4_limits();
    gmake1();
    gmake3(1);
    smake();
    hBigReRight = &pane;
    pane.set_text(cp1251_to_utf16(text));
    words = get_token_count_in_string(text);
    std::printf("Text: %zu bytes of fortunes-bg prose, %llu words\n", text.size(),
                static_cast<unsigned long long>(words));

    // Where pass 1 and the count cut words otherwise (inner marks, one-letter tags, stress marks
    // at hyphens), the numbers part.
    tokenise_pane();
    std::uint64_t stored = 0;
    for (const sen_rec* r = tok_floor; r != tok_end; ++r) stored += r->word[0] != '\0' ? 1 : 0;
    std::printf("pass 1 stores %llu words; the token count is %llu\n",
                static_cast<unsigned long long>(stored), static_cast<unsigned long long>(words));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("Rates in words per second of processor time, the best of %d runs.\n", RUNS);
    std::printf("get_token_count_in_string: %.0f words/s\n",
                our_rate([] { benchmark::DoNotOptimize(get_token_count_in_string(text)); }));
    const double ours = our_rate(tokenise_pane);
    std::printf("translate_text, tokenise only, right pane: %.0f words/s\n", ours);
    std::size_t flagged = 0;
    const double theirs = bench::hunspell_list_rate(cp1251_to_utf8(text), words, RUNS, flagged);
    if (theirs == 0) return 0;
    std::printf(
        "hunspell -l -d bg_BG, the same text: %.0f words/s (dictionary load taken off), "
        "%zu words flagged\n",
        theirs, flagged);
    std::printf("tokenise-only is %.1f times as fast (at least %.0f wanted): %s\n", ours / theirs,
                REQUIRED_LEAD, ours >= REQUIRED_LEAD * theirs ? "reached" : "NOT reached");
    return 0;
}
