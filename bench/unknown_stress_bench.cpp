// SPDX-License-Identifier: GPL-2.0-or-later
// The guesser that stresses the words the morphology does not know, on the real start folder:
// how long a session takes to learn it from the store's checked stresses (once, on first need), and
// how long one guess for an unknown word takes once it is learnt.
#include "bench/start_store.h"
#include "foundation/base/encoding.h"
#include "foundation/store/word_lists.h"
#include "stress/word/stress_guesser.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void BM_learn_session_guesser(benchmark::State& state) {
    for (auto _ : state) {
        stress_guesser g = learn_from_lemma_lists();
        benchmark::DoNotOptimize(g.known.size());
    }
}
BENCHMARK(BM_learn_session_guesser)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_guess_unknown_word(benchmark::State& state) {
    static const stress_guesser g = learn_from_lemma_lists();
    // A made-up word: no learnt word, a derivational suffix on a learnt stem.
    const std::string word = utf8_to_cp1251("прасковище");
    for (auto _ : state) benchmark::DoNotOptimize(guess_from_end(g, word, -1));
}
BENCHMARK(BM_guess_unknown_word)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::load_start_store(SLOVO_START);
    if (b_glob[LIST_B_STRESS_FILE3].count == 0) {
        std::fprintf(stderr, "no stress lists in %s\n", SLOVO_START);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
