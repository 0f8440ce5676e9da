// SPDX-License-Identifier: GPL-2.0-or-later
// The word lookup of a selection in the text window: a caret click in a text of 100,000 tokens
// (the paragraph list walks the whole token array on every click; target under 50 ms), an
// English word looked up on the real start folder, and the 1,000 most frequent Bulgarian and the
// 1,000 most frequent English words of the start folder each selected and looked up with the
// default options (target: the slowest lookup under 100 ms). Each is repeated; the median and
// the slowest run (or lookup) are printed.
#include "bench/start_store.h"
#include "dictionary/hooks.h"
#include "dictionary/selection_lookup.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/store/word_store.h"
#include "foundation/text/tokens.h"
#include "platform/memory_pane.h"
#include "session/option_copies.h"
#include "tests/support/text_window_panes.h"
#include "tests/support/token_filler.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int TOKENS = 100'000;
// A marker line opens a paragraph every this many tokens.
constexpr int TOKENS_PER_PARAGRAPH = 400;
constexpr int REPETITIONS = 15;

struct text_window : test::text_window_panes {
    text_window() { install(); }
    // The text in the right pane and its token array.
    void put(const std::string& text) {
        OP[OPT_MAX_WORDS_IN_FILE].value = std::max(OP[OPT_MAX_WORDS_IN_FILE].value, 2 * TOKENS);
        smakeR();
        right.set_text(cp1251_to_utf16(text));
        test::put_text(sen_right, text);
    }
    // The lookup of the text pane's selection.
    void look_up() {
        look_up_selection(&right, LookupSource::text_right,
                          text_window_lookup(&big, &right, &left, &bottom, &status, &lab2));
    }
};

// Each benchmark runs REPETITIONS times; the median and the slowest run are reported.
void repeated(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->Repetitions(REPETITIONS)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("max", [](const std::vector<double>& v) {
            return *std::max_element(v.begin(), v.end());
        });
}

std::string long_text() {
    static const char* const words[] = {"\xEA\xEE\xF2\xEA\xE0", "\xEA\xF3\xF7\xE5", "house",
                                        "\xE4\xEE\xEC",         "\xEC\xEE\xF0\xE5", "tree"};
    std::string text;
    for (int i = 0; i < TOKENS; ++i) {
        text += i % TOKENS_PER_PARAGRAPH == 0 && i > 0 ? "\r>" : " ";
        text += words[i % 6];
    }
    return text;
}

void BM_caret_click_100k_tokens(benchmark::State& state) {
    init_ascii_LETTERS_arrays(charset_settings{});
    text_window w;
    w.put(long_text());
    gl_NOVEL_MODE = 1;
    const std::int32_t middle = w.right.length() / 2;
    for (auto _ : state) {
        w.right.set_selection(middle, middle);
        w.look_up();
        benchmark::DoNotOptimize(w.bottom.length());
    }
    gl_NOVEL_MODE = 0;
}
BENCHMARK(BM_caret_click_100k_tokens)->Apply(repeated);

void load_real_start() {
    static const bool loaded = [] {
        bench::load_start_store(SLOVO_START_FOLDER);
        copy_option_globals();
        install_dictionary_hooks();
        return true;
    }();
    benchmark::DoNotOptimize(loaded);
}

void BM_english_lookup_real_start(benchmark::State& state) {
    load_real_start();
    text_window w;
    w.put("The dog barks at the cat.");
    gl_SEARCH_IN_BULK_EN = 1;
    for (auto _ : state) {
        w.right.set_selection(4, 7);
        w.look_up();
        benchmark::DoNotOptimize(w.bottom.length());
    }
    state.counters["pane_chars"] = w.bottom.length();
}
BENCHMARK(BM_english_lookup_real_start)->Apply(repeated);

constexpr std::size_t FREQUENT_WORDS = 1'000;

// The words of a list with a number for value, the first `n` by that number: the largest counts
// of the Bulgarian corpus list, the smallest ranks of the English rank list.
template <class Desc>
std::vector<std::string> by_number(const Desc& list, bool largest, std::size_t n) {
    std::vector<std::pair<long, std::string>> words;
    for (const auto& r : list_records(list)) {
        if (r.value == nullptr) continue;
        const long v = std::strtol(r.value, nullptr, 10);
        if (v <= 0) continue;
        words.emplace_back(largest ? -v : v, r.key);
    }
    std::stable_sort(words.begin(), words.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < words.size() && out.size() < n; ++i)
        if (words[i].second.find('_') == std::string::npos) out.push_back(words[i].second);
    return out;
}

void BM_frequent_words_lookup_real_start(benchmark::State& state) {
    load_real_start();
    std::vector<std::string> words =
        by_number(b_glob[LIST_B_BULGARIAN_CORPUS], true, FREQUENT_WORDS);
    const std::vector<std::string> english =
        by_number(m_glob[LIST_WL_ENGLISH], false, FREQUENT_WORDS);
    words.insert(words.end(), english.begin(), english.end());
    std::string text;
    std::vector<std::pair<std::int32_t, std::int32_t>> places;
    for (const std::string& w : words) {
        if (!text.empty()) text += ' ';
        const auto at = static_cast<std::int32_t>(cp1251_to_utf16(text).size());
        places.emplace_back(at, at + static_cast<std::int32_t>(cp1251_to_utf16(w).size()));
        text += w;
    }
    text_window w;
    w.put(text);
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (const auto& [from, to] : places) {
            const auto start = std::chrono::steady_clock::now();
            w.right.set_selection(from, to);
            w.look_up();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    // Which lookup was the slowest: the first pays for what the lookups build once.
    state.counters["slowest_at"] =
        static_cast<double>(std::max_element(ms.begin(), ms.end()) - ms.begin());
    if (ms.size() > 1)
        state.counters["slowest_after_first_ms"] = *std::max_element(ms.begin() + 1, ms.end());
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    state.counters["words"] = static_cast<double>(sorted.size());
    state.counters["median_ms"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    state.counters["slowest_ms"] = sorted.empty() ? 0 : sorted.back();
}
BENCHMARK(BM_frequent_words_lookup_real_start)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
