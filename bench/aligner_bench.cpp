// SPDX-License-Identifier: GPL-2.0-or-later
// aligner_bench: the aligner on the real start folder, over a parallel text made of the
// catalogue's sentence pairs (the English sides joined, the Bulgarian sides joined), analysed as a
// whole text at the production settings on in-memory panes, in anchors and English tokens per
// second of processor time. At least 1,000 English tokens a second are wanted: a book of 100,000
// words in under two minutes. An argument caps the number of pairs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/outside_program.h"
#include "corpus/aligner.h"
#include "corpus/sets/match_weights.h"
#include "engine/tokeniser.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "ui/window_handles.h"
#include "foundation/files/output_names.h"
#include "foundation/store/aligned_pairs.h"
#include "foundation/store/word_store.h"
#include "foundation/text/collectors.h"
#include "platform/memory_pane.h"
#include "session/startup.h"

namespace {

constexpr double REQUIRED_TOKENS_PER_SECOND = 1000.0;

platform::Window bg_window;
platform::MemoryPane bg_pane{&bg_window, 1303};
platform::MemoryPane right;

// The text cut into tokens as a check cuts it.
void tokenise(sen_array& a, std::string text) {
    pass1_request request;
    request.array = &a;
    run_pass1(text, request);
}

// The slots the loading of the Bulgarian text prepares: its words with their counts, and with
// their frequency weights times 100.
void prepare_slots() {
    gmake4(SLOT_BG_WORDS);
    for (const sen_rec* r = sen_bulgarian.floor; r != sen_bulgarian.nd; ++r)
        if (!sen_word(*r).empty()) PutInG4(SLOT_BG_WORDS, sen_word(*r));
    FinishGmakeAlphaCase4(SLOT_BG_WORDS);
    gmake4(SLOT_BG_WEIGHTS);
    for (const g_rec& r : slot_records(SLOT_BG_WORDS))
        PutInG4_ct(SLOT_BG_WEIGHTS, r.str,
                   static_cast<std::uint32_t>(std::lround(100.0 * increase_match(r.str))));
    FinishGmakeAlphaCase4(SLOT_BG_WEIGHTS);
}

std::size_t english_tokens = 0;
int anchors = 0;

void align() {
    find_bg_part(0, 0, 0, 0, 0,
                 {hBig, hBigReRight, hBgText, hBgTextRe, hBgTextLabel, hMachine, hMachineRe});
}

void BM_align_whole_text(benchmark::State& state) {
    for (auto _ : state) align();
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(english_tokens));
}
BENCHMARK(BM_align_whole_text)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    std::size_t cap = 0;
    if (argc > 1 && argv[1][0] != '-') cap = static_cast<std::size_t>(std::atol(argv[1]));
    std::filesystem::current_path(SLOVO_START_FOLDER);
    start_without_windows();
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "aligner_bench";
    std::filesystem::create_directories(out);
    start_dir = out.u16string() + u"/";

    std::string en;
    std::string bg;
    std::size_t pairs = 0;
    for (const arl3_rec& r : list_records(cs_glob_bulk[0])) {
        if (cap != 0 && pairs == cap) break;
        const aligned_pair parts = aligned_parts(r);
        en += aligned_side_text(parts.english, r.en_end) + " ";
        bg += aligned_side_text(parts.bulgarian, r.bg_end) + " ";
        ++pairs;
    }
    if (pairs == 0) {
        std::printf("No sentence pairs in the start folder's corpus\n");
        return 1;
    }
    smakeR();
    smake2();
    right.set_text(cp1251_to_utf16(en));
    tokenise(sen_right, en);
    bg_pane.set_text(cp1251_to_utf16(bg));
    tokenise(sen_bulgarian, bg);
    prepare_slots();
    hBgText = &bg_window;
    hBgTextRe = &bg_pane;
    hBigReRight = &right;
    english_tokens = static_cast<std::size_t>(sen_count(sen_right));
    const std::span<const sen_rec> tokens{sen_right.floor, english_tokens};
    anchors = planned_anchors(
        tokens, plan_anchors({}, tokens, 0, gl_CORPUS_SKIP_CT, gl_CORPUS_WIDE), gl_CORPUS_WIDE);
    std::printf("Text: %zu pairs, %zu English tokens, %td Bulgarian tokens, %d anchors\n", pairs,
                english_tokens, sen_count(sen_bulgarian), anchors);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double from = bench::process_cpu_seconds();
    align();
    const double seconds = std::max(bench::process_cpu_seconds() - from, 1e-9);
    const double rate = static_cast<double>(english_tokens) / seconds;
    std::printf("Rates per second of processor time, one whole-text run of %.1f s.\n", seconds);
    std::printf("anchors: %.1f/s\n", anchors / seconds);
    std::printf("English tokens: %.0f/s (at least %.0f wanted: %s)\n", rate,
                REQUIRED_TOKENS_PER_SECOND,
                rate >= REQUIRED_TOKENS_PER_SECOND ? "reached" : "NOT reached");
    std::filesystem::remove_all(out);
    return 0;
}
