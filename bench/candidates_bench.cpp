// SPDX-License-Identifier: GPL-2.0-or-later
// candidates_bench: the translation candidates of the 2,000 most frequent English words built on
// the real start folder, and the forms of the Bulgarian frequency list matched against the
// candidates of one word, in words per second of processor time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/frequency_words.h"
#include "bench/outside_program.h"
#include "corpus/candidates.h"
#include "foundation/text/collectors.h"
#include "session/startup.h"

namespace {

constexpr std::size_t ENGLISH_WORDS = 2'000;
constexpr std::size_t BULGARIAN_WORDS = 20'000;
constexpr int SLOT = 5;

std::vector<std::string> english;
std::vector<std::string> bulgarian;

// The first `most` words of a UTF-8 "word count" list, in Windows-1251.
std::vector<std::string> first_words(const char* path, std::size_t most) {
    std::vector<std::string> words;
    std::ifstream in(path);
    for (std::string line; words.size() < most && std::getline(in, line);) {
        std::istringstream fields(line);
        std::string word;
        if (fields >> word) words.push_back(utf8_to_cp1251(word));
    }
    return words;
}

std::size_t build_all() {
    std::size_t candidates = 0;
    for (const std::string& w : english) {
        make_G4_X(w, SLOT, false, false, true);
        candidates += slot_records(SLOT).size();
    }
    return candidates;
}

void BM_make_G4_X(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(build_all());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(english.size()));
}
BENCHMARK(BM_make_G4_X)->Unit(benchmark::kMillisecond);

void BM_check_in_G4_X(benchmark::State& state) {
    make_G4_X("water", SLOT, false, false, true);
    for (auto _ : state)
        for (const std::string& w : bulgarian)
            benchmark::DoNotOptimize(check_in_G4_X(w, state.range(0) != 0, SLOT));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bulgarian.size()));
}
BENCHMARK(BM_check_in_G4_X)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    english = first_words(SLOVO_EN_FREQUENCY_LIST, ENGLISH_WORDS);
    bulgarian = first_words(SLOVO_FREQUENCY_LIST, BULGARIAN_WORDS);
    std::filesystem::current_path(SLOVO_START_FOLDER);
    start_without_windows();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double from = bench::process_cpu_seconds();
    const std::size_t candidates = build_all();
    const double seconds = std::max(bench::process_cpu_seconds() - from, 1e-9);
    std::printf("%zu English words, %zu candidates in %.3f s of processor time: %.0f words/s\n",
                english.size(), candidates, seconds, static_cast<double>(english.size()) / seconds);
    return 0;
}
