// SPDX-License-Identifier: GPL-2.0-or-later
// aligner_bench: the aligner on the real start folder, over parallel texts made of the catalogue's
// sentence pairs (the English sides joined, the Bulgarian sides joined), each analysed as a whole
// text at the production settings on in-memory panes, in anchors and English tokens per second of
// processor time. The texts are the first 200, 2,000 and 20,000 pairs (or the counts given as
// arguments), all in one run. Wanted: at least 1,000 English tokens a second on each (a book of
// 100,000 words in under two minutes), and a cost per token that does not grow with the text: the
// fastest rate at most 15 % above the slowest. A short text is timed over several runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
// The fastest rate may be so much above the slowest.
constexpr double MOST_RATE_SPREAD = 0.15;
constexpr std::size_t DEFAULT_SIZES[] = {200, 2'000, 20'000};
constexpr std::size_t WARM_PAIRS = 50;
// A folder named by this environment variable keeps the files of the runs (of the last text run
// when there are several), so that two builds' alignments can be compared.
constexpr const char* KEEP_OUTPUT = "ALIGNER_BENCH_OUTPUT";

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

// One parallel text and what its run gave.
struct text_run {
    std::size_t pairs_wanted = 0;
    std::size_t pairs = 0;
    std::size_t english_tokens = 0;
    std::ptrdiff_t bulgarian_tokens = 0;
    int anchors = 0;
    double seconds = 0;
    double rate() const { return static_cast<double>(english_tokens) / std::max(seconds, 1e-9); }
};

// The first `wanted` pairs of the catalogue as the two panes' texts, cut into tokens, with the
// Bulgarian text's slots.
void load_pairs(text_run& t) {
    std::string en;
    std::string bg;
    t.pairs = 0;
    for (const arl3_rec& r : list_records(cs_glob_bulk[0])) {
        if (t.pairs == t.pairs_wanted) break;
        const aligned_pair parts = aligned_parts(r);
        en += aligned_side_text(parts.english, r.en_end) + " ";
        bg += aligned_side_text(parts.bulgarian, r.bg_end) + " ";
        ++t.pairs;
    }
    smakeR();
    smake2();
    right.set_text(cp1251_to_utf16(en));
    tokenise(sen_right, en);
    bg_pane.set_text(cp1251_to_utf16(bg));
    tokenise(sen_bulgarian, bg);
    prepare_slots();
    t.english_tokens = static_cast<std::size_t>(sen_count(sen_right));
    t.bulgarian_tokens = sen_count(sen_bulgarian);
    const std::span<const sen_rec> tokens{sen_right.floor, t.english_tokens};
    t.anchors = planned_anchors(
        tokens, plan_anchors({}, tokens, 0, gl_CORPUS_SKIP_CT, gl_CORPUS_WIDE), gl_CORPUS_WIDE);
}

void align() {
    find_bg_part(0, 0, 0, 0, 0,
                 {hBig, hBigReRight, hBgText, hBgTextRe, hBgTextLabel, hMachine, hMachineRe});
}

// A text shorter than this many English tokens is aligned again until about so many were
// aligned (at most MOST_RUNS times), and its fastest run counts: one short run is too brief to
// time on a busy machine.
constexpr std::size_t TIMED_TOKENS = 20'000;
constexpr std::size_t MOST_RUNS = 10;

// Whole-text runs of the text, the fastest timed in processor seconds beside the benchmark's own
// clock.
void BM_align_whole_text(benchmark::State& state, text_run* t) {
    load_pairs(*t);
    const std::size_t runs = std::clamp<std::size_t>(
        TIMED_TOKENS / std::max<std::size_t>(t->english_tokens, 1), 1, MOST_RUNS);
    for (auto _ : state) {
        for (std::size_t i = 0; i < runs; ++i) {
            const double from = bench::process_cpu_seconds();
            align();
            const double took = bench::process_cpu_seconds() - from;
            t->seconds = i == 0 ? took : std::min(t->seconds, took);
        }
    }
    state.counters["runs"] = static_cast<double>(runs);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(t->english_tokens));
    state.counters["pairs"] = static_cast<double>(t->pairs);
    state.counters["anchors"] = t->anchors;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<text_run> runs;
    for (int i = 1; i < argc && argv[i][0] != '-'; ++i)
        runs.push_back({static_cast<std::size_t>(std::atol(argv[i]))});
    if (runs.empty())
        for (const std::size_t n : DEFAULT_SIZES) runs.push_back({n});
    std::filesystem::current_path(SLOVO_START_FOLDER);
    start_without_windows();
    const char* kept = std::getenv(KEEP_OUTPUT);
    const std::filesystem::path out = kept != nullptr
                                          ? std::filesystem::path(kept)
                                          : std::filesystem::temp_directory_path() /
                                                ("aligner_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(out);
    start_dir = out.u16string() + u"/";
    if (list_records(cs_glob_bulk[0]).empty()) {
        std::printf("No sentence pairs in the start folder's corpus\n");
        return 1;
    }
    hBgText = &bg_window;
    hBgTextRe = &bg_pane;
    hBigReRight = &right;
    // What the first run of a process builds on its way (indexes of the lists and of the full
    // forms) is built before the timed runs, by a run over a few pairs.
    text_run warm{WARM_PAIRS};
    load_pairs(warm);
    align();
    for (text_run& t : runs)
        benchmark::RegisterBenchmark(
            ("align_whole_text/pairs:" + std::to_string(t.pairs_wanted)).c_str(),
            BM_align_whole_text, &t)
            ->Unit(benchmark::kSecond)
            ->Iterations(1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (kept == nullptr) std::filesystem::remove_all(out);

    std::printf("Rates per second of processor time, the fastest whole-text run of each text.\n");
    double slowest = 0;
    double fastest = 0;
    bool each_fast = true;
    for (const text_run& t : runs) {
        if (t.seconds <= 0) continue;
        std::printf(
            "%zu pairs: %zu English tokens, %td Bulgarian tokens, %d anchors in %.2f s: "
            "%.1f anchors/s, %.0f English tokens/s\n",
            t.pairs, t.english_tokens, t.bulgarian_tokens, t.anchors, t.seconds,
            t.anchors / t.seconds, t.rate());
        slowest = slowest == 0 ? t.rate() : std::min(slowest, t.rate());
        fastest = std::max(fastest, t.rate());
        each_fast = each_fast && t.rate() >= REQUIRED_TOKENS_PER_SECOND;
    }
    if (slowest == 0) return 1;
    std::printf("English tokens: at least %.0f/s wanted on every text: %s\n",
                REQUIRED_TOKENS_PER_SECOND, each_fast ? "reached" : "NOT reached");
    const double spread = fastest / slowest - 1.0;
    std::printf("fastest rate %.1f %% above the slowest (at most %.0f %% wanted): %s\n",
                100.0 * spread, 100.0 * MOST_RATE_SPREAD,
                spread <= MOST_RATE_SPREAD ? "reached" : "NOT reached");
    return 0;
}
