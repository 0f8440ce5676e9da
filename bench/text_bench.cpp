// SPDX-License-Identifier: GPL-2.0-or-later
// A long text under check is first held as a token array, then its words are counted through
// the single frequency collector: both run once per check of the whole text.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/base/encoding.h"
#include "foundation/files/settings.h"
#include "foundation/text/tokens.h"
#include "bench/frequency_words.h"
#include "tests/support/token_filler.h"

namespace {

constexpr std::size_t TEXT_BYTES = 10u << 20;

// About TEXT_BYTES bytes of Windows-1251 Bulgarian: the forms of the frequency list drawn as
// often as they are counted there; sentences start with a capital and end in ".", "!" or "?",
// some words are followed by commas or quoted, some sentences end their paragraph with CR LF.
const std::string& bulgarian_text() {
    static const std::string text = [] {
        std::vector<std::string> vocabulary;
        std::vector<double> counts;
        bench::read_frequency_list(vocabulary, counts);
        if (vocabulary.empty()) return std::string();
        std::discrete_distribution<std::size_t> by_count(counts.begin(), counts.end());
        std::mt19937 gen(2026);

        std::string out;
        out.reserve(TEXT_BYTES + 1024);
        bool sentence_start = true;
        while (out.size() < TEXT_BYTES) {
            std::string w = vocabulary[by_count(gen)];
            if (sentence_start)
                w[0] = static_cast<char>(to_upper_cp1251(static_cast<unsigned char>(w[0])));
            if (gen() % 40 == 0) w = "\x84" + w + "\x93";  // „...“
            out += w;
            sentence_start = false;
            const unsigned r = gen() % 100;
            if (r < 8) {
                out += ". ";
                sentence_start = true;
            } else if (r < 9) {
                out += "! ";
                sentence_start = true;
            } else if (r < 10) {
                out += "?\r\n";
                sentence_start = true;
            } else if (r < 18) {
                out += ", ";
            } else {
                out += ' ';
            }
        }
        return out;
    }();
    return text;
}

void setup() {
    static const bool done = [] {
        init_ascii_LETTERS_arrays(charset_settings{});
        bench::set_option("MAX_WORDS_IN_FILE", 3'000'000);
        smakeR();
        gmake1();
        return true;
    }();
    (void)done;
}

// Holds the text in the right-pane array.
void tokenise(std::string_view text) {
    smakeR();
    test::put_text(sen_right, text);
}

void report(benchmark::State& state, std::size_t bytes) {
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_TokeniseIntoRightPaneArray(benchmark::State& state) {
    setup();
    const std::string& text = bulgarian_text();
    if (text.empty()) {
        state.SkipWithError("no frequency list at " SLOVO_FREQUENCY_LIST);
        return;
    }
    for (auto _ : state) {
        tokenise(text);
        benchmark::DoNotOptimize(sen_ndR);
    }
    state.counters["tokens"] = static_cast<double>(sen_ndR - sen_floorR);
    report(state, text.size());
}
BENCHMARK(BM_TokeniseIntoRightPaneArray)->Unit(benchmark::kMillisecond);

template <void (*Finish)()>
void BM_CountWords(benchmark::State& state) {
    setup();
    const std::string& text = bulgarian_text();
    if (text.empty()) {
        state.SkipWithError("no frequency list at " SLOVO_FREQUENCY_LIST);
        return;
    }
    tokenise(text);
    for (auto _ : state) {
        ResetGmake();
        for (const sen_rec* r = sen_floorR; r != sen_ndR; ++r)
            if (*r->word != '\0') PutInG(r->word);
        Finish();
        benchmark::DoNotOptimize(g_nd);
    }
    state.counters["distinct"] = static_cast<double>(g_nd - g_floor);
    report(state, text.size());
}
BENCHMARK(BM_CountWords<FinishGmake>)
    ->Name("BM_CountWords/FinishGmake")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountWords<FinishGmakeCase>)
    ->Name("BM_CountWords/FinishGmakeCase")
    ->Unit(benchmark::kMillisecond);

}  // namespace
