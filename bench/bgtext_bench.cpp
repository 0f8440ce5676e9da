// SPDX-License-Identifier: GPL-2.0-or-later
// bgtext_bench: the Bulgarian-text window on the real start folder. A Bulgarian text of 100,000
// words is cut into the window's token array through its Refresh button, and a pair of texts of
// 100,000 English words (the catalogue's sentence pairs joined, from the start again while they
// are fewer) is aligned through its Start button, in words per second of processor time. A book
// of 100,000 words should be aligned within two minutes. An argument sets the number of words.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/outside_program.h"
#include "engine/tokeniser.h"
#include "foundation/base/encoding.h"
#include "foundation/files/output_names.h"
#include "foundation/store/aligned_pairs.h"
#include "foundation/store/word_store.h"
#include "foundation/text/tokens.h"
#include "platform/memory_pane.h"
#include "session/startup.h"
#include "ui/bgtext_window.h"
#include "ui/window_handles.h"

namespace {

// Both limits describe one book: the alignment time is scaled to BOOK_WORDS before it is compared
// with BOOK_SECONDS, so a run on fewer words is judged by the same measure.
constexpr std::size_t BOOK_WORDS = 100'000;
constexpr double BOOK_SECONDS = 120.0;

platform::Window text_window;
platform::MemoryPane right{&text_window, 1171};

std::size_t bg_words = 0;
std::size_t en_words = 0;
// Stays 0 when a benchmark filter leaves the alignment out, and main then prints no alignment
// figure; a run sets it to at least 1e-9, so the divisions by it hold.
double align_seconds = 0.0;

// Counts spaces, so a text must end in one for its last word to count: "a b " gives 2, "a b" gives
// 1. main adds that space to each side.
std::size_t words_in(const std::string& side) {
    return static_cast<std::size_t>(std::count(side.begin(), side.end(), ' '));
}

void BM_tokenise_through_refresh(benchmark::State& state) {
    for (auto _ : state) hBgText->command(ID_BGTEXT_REFRESH);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bg_words));
}
BENCHMARK(BM_tokenise_through_refresh)->Unit(benchmark::kMillisecond);

void BM_align_through_start(benchmark::State& state) {
    for (auto _ : state) {
        const double from = bench::process_cpu_seconds();
        hBgText->command(ID_BGTEXT_START);
        align_seconds = std::max(bench::process_cpu_seconds() - from, 1e-9);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(en_words));
}
// One iteration, because a single pass already aligns the whole text and may take minutes.
BENCHMARK(BM_align_through_start)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    std::size_t wanted = BOOK_WORDS;
    // Only the first argument can be the word count; one that starts with '-' is left for the
    // benchmark library's own flags.
    if (argc > 1 && argv[1][0] != '-') wanted = static_cast<std::size_t>(std::atol(argv[1]));
    std::filesystem::current_path(SLOVO_START_FOLDER);
    start_without_windows();
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "bgtext_bench";
    std::filesystem::create_directories(out);
    start_dir = out.u16string() + u"/";

    std::string en;
    std::string bg;
    std::size_t pairs = 0;
    // Goes through the catalogue as often as needed: if it held 40,000 English words, 100,000
    // would take two full passes and half of a third. Pairs are added whole, so the total may end
    // slightly above the number wanted.
    while (en_words < wanted) {
        const std::size_t before = pairs;
        for (const arl3_rec& r : list_records(cs_glob_bulk[0])) {
            if (en_words >= wanted) break;
            const aligned_pair parts = aligned_parts(r);
            const std::string e = aligned_side_text(parts.english, r.en_end) + " ";
            en += e;
            bg += aligned_side_text(parts.bulgarian, r.bg_end) + " ";
            en_words += words_in(e);
            ++pairs;
        }
        // A full pass that added no pair means an empty list; without this exit the outer loop
        // would never end.
        if (pairs == before) {
            std::printf("No sentence pairs in the start folder's corpus\n");
            return 1;
        }
    }
    bg_words = words_in(bg);
    smakeR();
    smake2();
    right.set_text(cp1251_to_utf16(en));
    // The English tokens are made here directly, since Refresh cuts only the Bulgarian text.
    pass1_request request;
    request.array = &sen_right;
    run_pass1(en, request);
    hBig = &text_window;
    hBigReRight = &right;
    create_bgtext_window(false);
    hBgTextRe->set_text(cp1251_to_utf16(bg));
    // Fills sen_bulgarian before its count is printed, and lets the alignment run even when a
    // filter skips the Refresh benchmark.
    hBgText->command(ID_BGTEXT_REFRESH);
    std::printf(
        "Text: %zu pairs, %zu English words (%td tokens), %zu Bulgarian words (%td tokens)\n",
        pairs, en_words, sen_count(sen_right), bg_words, sen_count(sen_bulgarian));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // One more Refresh, timed in processor seconds, so this figure does not depend on which
    // benchmarks ran.
    const double from = bench::process_cpu_seconds();
    hBgText->command(ID_BGTEXT_REFRESH);
    const double tokenise_seconds = std::max(bench::process_cpu_seconds() - from, 1e-9);
    std::printf("Rates per second of processor time.\n");
    std::printf("tokenising: %.0f Bulgarian words/s (%.2f s)\n", bg_words / tokenise_seconds,
                tokenise_seconds);
    if (align_seconds > 0.0) {
        // Scales in proportion to the words: 50,000 words aligned in 40 s give 80 s for a book,
        // within the limit.
        const double book = align_seconds * static_cast<double>(BOOK_WORDS) /
                            static_cast<double>(std::max<std::size_t>(en_words, 1));
        std::printf("aligning: %.0f English words/s (%.1f s); a book of %zu words: %.1f s, %s\n",
                    en_words / align_seconds, align_seconds, BOOK_WORDS, book,
                    book <= BOOK_SECONDS ? "within 2 minutes" : "NOT within 2 minutes");
    }
    std::filesystem::remove_all(out);
    return 0;
}
