// SPDX-License-Identifier: GPL-2.0-or-later
// bench/suggest_en_bench.cpp: English suggestions on the real wl_english of the start folder: how
// many misspelt words a second get their suggestions, and how often the word meant is the first
// suggestion (the alternative up to its note) and among the first five; the same words through
// hunspell -d en_US, when it is installed, for comparison.
//
// The misspellings are made from the most frequent words of the English frequency list that
// wl_english holds, each by one random edit (a letter dropped, added, changed, or two neighbours
// swapped) that gives no word of wl_english; the seed is fixed, so every run uses the same 10,000
// words.
#include "speller/suggest_en.h"

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "foundation/base/encoding.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "speller/state.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t WORDS = 10'000;
// Misspellings are made from this many of the most frequent words that wl_english holds.
constexpr std::size_t SOURCE_WORDS = 20'000;
constexpr std::uint32_t SEED = 20240611;
// The speed the generator must reach on these words.
constexpr double WORDS_PER_SECOND_WANTED = 5000;

std::vector<bench::misspelling> words;
std::vector<arl_rec> english_records, corpus_records;

std::span<const arl_rec> english() { return list_records(m_glob[LIST_WL_ENGLISH]); }

bool listed(const std::string& w) { return find_in_list(m_glob[LIST_WL_ENGLISH], w) != nullptr; }

// wl_english and the corpus list from the data folder of the start folder; false, after saying
// so, when the build has not made them.
bool load_english() {
    init_ascii_LETTERS_arrays(charset_settings{});
    const std::filesystem::path outer = std::filesystem::current_path();
    std::filesystem::current_path(SLOVO_START_ALT);
    const auto load = [](auto& d, std::vector<arl_rec>& records) {
        records.resize(400'000);
        d.count = fl_to_list(
            records, std::string(d.name) + ".txt",
            {.sorted = true, .digits = true, .packed = true, .limit = PoolLimit::settings});
        d.items = records.data();
    };
    load(m_glob[LIST_WL_ENGLISH], english_records);
    load(b_glob[LIST_B_CORPUS], corpus_records);
    std::filesystem::current_path(outer);
    if (m_glob[LIST_WL_ENGLISH].count > 0) return true;
    std::fprintf(stderr, "no wl_english in %s (build the start_folder target)\n", SLOVO_START_ALT);
    return false;
}

// The most frequent words of the frequency list ("word count" lines) that wl_english holds, of 3
// to MAX_SUGGEST_WORD bytes, in Windows-1251.
std::vector<std::string> source_words() {
    std::vector<std::string> out;
    std::ifstream in(SLOVO_EN_FREQUENCY_LIST);
    for (std::string line; out.size() < SOURCE_WORDS && std::getline(in, line);) {
        std::istringstream fields(line);
        std::string word;
        if (!(fields >> word)) continue;
        const std::string w = utf8_to_cp1251(word);
        if (w.size() < 3 || w.size() > MAX_SUGGEST_WORD || w.find('?') != std::string::npos ||
            !listed(w))
            continue;
        out.push_back(w);
    }
    return out;
}

void BM_spellcheck_en(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        spellcheck(words[i].typed, english());
        benchmark::DoNotOptimize(gl_suggest_ct);
        if (++i == words.size()) i = 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// The alternatives of spelling_sh, each up to its note.
std::vector<std::string> alternatives() {
    std::vector<std::string> out = bench::split(spelling_sh, " | ");
    for (std::string& a : out) a = a.substr(0, a.find(" ("));
    return out;
}

bench::figures ours() {
    bench::figures f;
    const auto start = std::chrono::steady_clock::now();
    for (const bench::misspelling& m : words) {
        spellcheck(m.typed, english());
        bench::count(f, alternatives(), m.meant);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    f.per_second = static_cast<double>(words.size()) / took.count();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (!load_english()) return 1;
    words = bench::make_misspellings_of(source_words(), "abcdefghijklmnopqrstuvwxyz", listed, WORDS,
                                        SEED);
    if (words.size() != WORDS) {
        std::fprintf(stderr, "no frequency list at %s\n", SLOVO_EN_FREQUENCY_LIST);
        return 1;
    }
    benchmark::RegisterBenchmark("spellcheck/wl_english", BM_spellcheck_en);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const bench::figures f = ours();
    std::printf("%zu misspelt words, one random edit each (seed %u)\n", words.size(), SEED);
    bench::print_figures("spellcheck, wl_english", f, words.size());
    std::vector<std::string> typed, meant;
    for (const bench::misspelling& m : words) {
        typed.push_back(cp1251_to_utf8(m.typed));
        meant.push_back(cp1251_to_utf8(m.meant));
    }
    const std::optional<bench::figures> peer = bench::hunspell_suggestions("en_US", typed, meant);
    std::printf("wanted: at least %.0f words/s%s\n", WORDS_PER_SECOND_WANTED,
                peer ? ", first place and first five no lower than hunspell's" : "");
    const bool fast = f.per_second >= WORDS_PER_SECOND_WANTED;
    const bool good = !peer || (f.first >= peer->first && f.top5 >= peer->top5);
    std::printf("%s\n", fast && good ? "reached" : "NOT reached");
    return 0;
}
