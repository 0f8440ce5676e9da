// SPDX-License-Identifier: GPL-2.0-or-later
// The word lookup of a selection in the text window: a caret click in a text of 100,000 tokens
// (the paragraph list walks the whole token array on every click; target under 50 ms), and an
// English word looked up on the real start folder. Each is repeated; the median and the slowest
// run are printed.
#include "bench/start_store.h"
#include "corpus/hooks.h"
#include "dictionary/hooks.h"
#include "dictionary/selection_lookup.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/window_handles.h"
#include "foundation/text/tokens.h"
#include "platform/memory_pane.h"
#include "session/option_copies.h"
#include "tests/support/text_window_panes.h"
#include "tests/support/token_filler.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
        GetCleanToken(&w.right, 7);
        benchmark::DoNotOptimize(w.bottom.length());
    }
    gl_NOVEL_MODE = 0;
}
BENCHMARK(BM_caret_click_100k_tokens)->Apply(repeated);

void BM_english_lookup_real_start(benchmark::State& state) {
    static const bool loaded = [] {
        bench::load_start_store(SLOVO_START_FOLDER);
        copy_option_globals();
        install_corpus_hooks();
        install_dictionary_hooks();
        install_lookup_blocks();
        return true;
    }();
    benchmark::DoNotOptimize(loaded);
    text_window w;
    w.put("The dog barks at the cat.");
    gl_SEARCH_IN_BULK_EN = 1;
    for (auto _ : state) {
        w.right.set_selection(4, 7);
        GetCleanToken(&w.right, 7);
        benchmark::DoNotOptimize(w.bottom.length());
    }
    state.counters["pane_chars"] = w.bottom.length();
}
BENCHMARK(BM_english_lookup_real_start)->Apply(repeated);

}  // namespace
