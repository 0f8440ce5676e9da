// SPDX-License-Identifier: GPL-2.0-or-later
// bench/suggest_bench.cpp: Bulgarian suggestions on the real main list: how many misspelt words a
// second get their suggestions, and how often the word meant is the first suggestion and among
// the first five; the same words through hunspell -d bg_BG, when it is installed, for comparison.
//
// The main list is loaded with the corpus list beside it, as start-up loads them. The misspellings
// are made from the words of the frequency list that the main list holds, each by one random edit
// (a letter dropped, added, changed, or two neighbours swapped) that gives no word of the main
// list; the seed is fixed, so every run uses the same 10,000 words.
#include "speller/suggest_bg.h"

#include <benchmark/benchmark.h>

#include "bench/bulgarian_bench_data.h"
#include "bench/outside_program.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t WORDS = 10'000;
// Misspellings are made from this many of the most frequent words that the main list holds.
constexpr std::size_t SOURCE_WORDS = 20'000;
constexpr std::uint32_t SEED = 20240611;

using bench::count;
using bench::figures;
using bench::misspelling;
using bench::split;
std::vector<misspelling> words;

void BM_spellcheck_bg(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        spellcheck_bg(LIST_B_BULGARIAN, words[i].typed);
        benchmark::DoNotOptimize(gl_suggest_ct);
        if (++i == words.size()) i = 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// A digest of every answer: the short and long suggestion texts and their count, word by word.
// Runs of two builds that give the same digest gave the same answers.
std::uint64_t digest = 0xcbf29ce484222325u;

void add_to_digest(std::string_view bytes) {
    for (const char c : bytes) {
        digest ^= static_cast<unsigned char>(c);
        digest *= 0x100000001b3u;
    }
}

figures ours() {
    figures f;
    const auto start = std::chrono::steady_clock::now();
    for (const misspelling& m : words) {
        spellcheck_bg(LIST_B_BULGARIAN, m.typed);
        count(f, split(spelling_sh, " | "), m.meant);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    f.per_second = static_cast<double>(words.size()) / took.count();
    for (const misspelling& m : words) {
        spellcheck_bg(LIST_B_BULGARIAN, m.typed);
        add_to_digest(spelling_sh);
        add_to_digest("\n");
        add_to_digest(spelling_long);
        add_to_digest("\n" + std::to_string(gl_suggest_ct) + "\n");
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    // --no-peer leaves hunspell out.
    const bool peer = !bench::take_option(argc, argv, "--no-peer").has_value();
    if (!bench::load_main_list() || !bench::load_corpus_list()) return 1;
    words = bench::make_misspellings(WORDS, SOURCE_WORDS, SEED);
    if (!bench::frequency_list_gave(words.size(), WORDS)) return 1;
    benchmark::RegisterBenchmark("spellcheck_bg/main_list", BM_spellcheck_bg);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const figures f = ours();
    std::printf("%zu misspelt words, one random edit each (seed %u)\n", words.size(), SEED);
    bench::print_figures("spellcheck_bg, main list", f, words.size());
    std::printf("answers digest %016llx\n", static_cast<unsigned long long>(digest));
    if (!peer) return 0;
    std::vector<std::string> typed, meant;
    for (const misspelling& m : words) {
        typed.push_back(cp1251_to_utf8(m.typed));
        meant.push_back(cp1251_to_utf8(m.meant));
    }
    bench::hunspell_suggestions("bg_BG", typed, meant);
    return 0;
}
