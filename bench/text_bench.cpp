// SPDX-License-Identifier: GPL-2.0-or-later
// A long text under check is first held as a token array, then its words are counted through
// the single frequency collector: both run once per check of the whole text.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/char_tables.h"
#include "foundation/collectors.h"
#include "foundation/settings.h"
#include "foundation/tokens.h"
#include "tests/support/token_filler.h"

namespace {

constexpr std::size_t TEXT_BYTES = 10u << 20;
constexpr int VOCABULARY = 50'000;

void set_option(std::string_view key, std::int32_t value) {
    for (const option_def& d : option_table())
        if (d.key == key) OP[static_cast<std::size_t>(d.number)].value = value;
}

// Windows-1251 Bulgarian-looking prose of about TEXT_BYTES bytes: word frequencies follow Zipf's
// law over VOCABULARY forms, sentences start with a capital and end in ".", "!" or "?", some
// words are followed by commas or quoted, paragraphs end with CR LF.
const std::string& bulgarian_text() {
    static const std::string text = [] {
        const std::vector<std::string> syllables = {
            "\xED\xE0", "\xF2\xEE",     "\xF0\xE0",     "\xED\xE5", "\xE2\xE0",
            "\xEB\xE8", "\xEA\xEE",     "\xF1\xF2",     "\xF0\xE5", "\xE4\xE0",
            "\xED\xE8", "\xFA\xF2",     "\xE6\xE8",     "\xF6\xFF", "\xEF\xEE",
            "\xEC\xE5", "\xE1\xF0\xE0", "\xF1\xEB\xE8", "\xE3\xEE", "\xF7\xE5"};
        const std::vector<std::string> endings = {
            "", "\xF2\xE0", "\xE8\xF2\xE5", "\xE8\xFF\xF2", "\xEE\xE2\xE5", "\xE0", "\xE8"};
        std::mt19937 gen(2026);
        std::vector<std::string> vocabulary;
        while (vocabulary.size() < VOCABULARY) {
            std::string w;
            const int n = 1 + static_cast<int>(gen() % 4);
            for (int k = 0; k < n; ++k) w += syllables[gen() % syllables.size()];
            vocabulary.push_back(w + endings[gen() % endings.size()]);
        }
        std::vector<double> weights(VOCABULARY);
        for (int r = 0; r < VOCABULARY; ++r) weights[static_cast<std::size_t>(r)] = 1.0 / (r + 1);
        std::discrete_distribution<int> zipf(weights.begin(), weights.end());

        std::string out;
        out.reserve(TEXT_BYTES + 1024);
        bool sentence_start = true;
        while (out.size() < TEXT_BYTES) {
            std::string w = vocabulary[static_cast<std::size_t>(zipf(gen))];
            if (sentence_start) w[0] = static_cast<char>(static_cast<unsigned char>(w[0]) - 0x20);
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
        set_option("MAX_WORDS_IN_FILE", 3'000'000);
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
