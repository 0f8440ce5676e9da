// SPDX-License-Identifier: GPL-2.0-or-later
// The stressed form of every known word of a text: get_stress_from_nonlemma runs once for every
// word the stress pass marks, and many times for every word of a lookup. It must get through at
// least 300,000 forms a second on one core; espeak-ng -x, when it is installed, is run on the same
// words for comparison. The pronunciation spelling of each stressed form, without neighbours, must
// get through at least 500,000 words a second. The lookups over the stress lists that run for
// every word of a checked text, is_in_stress_sets and get_char_color_and_offset, must each make at
// least 1,000,000 lookups a second; until the real stress lists come, every known form stands,
// first vowel marked, in the last list of their order, so each lookup runs the whole chain.
// is_stress_movable, asked for every word of a checked text, must answer at least 200,000 words a
// second, with the free-stress lists b_S3_bulk, b_S3_manual and b_S3_skip of the start folder.
//
// The stressed-lemma list stands in for the real one, which the program does not have yet: one
// entry for every lemma of the lemma list, its first vowel marked, so the lookups search a list
// of the real list's size.
#include "bench/bulgarian_bench_data.h"
#include "bench/outside_program.h"
#include "foundation/base/options.h"
#include "morphology/analysis.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_lists.h"
#include "stress/word/movable_stress.h"
#include "stress/word/stress_marks.h"
#include "foundation/store/word_lists.h"
#include "tests/support/first_vowel_list.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <span>

namespace {

// Forms a second that the stress of a known form must reach.
constexpr double REQUIRED_RATE = 300'000;
// Words a second that the pronunciation spelling must reach.
constexpr double REQUIRED_REDUCTION_RATE = 500'000;
// Lookups a second that each stress-list lookup must reach.
constexpr double REQUIRED_LOOKUP_RATE = 1'000'000;
// Words a second that is_stress_movable must reach.
constexpr double REQUIRED_MOVABLE_RATE = 200'000;
constexpr int RUNS = 5;

std::vector<std::string> stress_keys;
std::vector<std::string> stress_values;
std::vector<arl_rec> stress_records;
std::vector<std::string> forms;
std::vector<std::string> stressed;
std::vector<arl_rec> set_records;

// b_stress_file3 with every lemma of the lemma list stressed on its first vowel.
bool load_stress_list() {
    for (auto& [key, value] : test::first_vowel_list(SLOVO_LEMMA_LIST)) {
        stress_keys.push_back(std::move(key));
        stress_values.push_back(std::move(*value));
    }
    for (std::size_t i = 0; i < stress_keys.size(); ++i)
        stress_records.push_back({stress_keys[i].c_str(), stress_values[i].c_str()});
    std::stable_sort(stress_records.begin(), stress_records.end(), sort_less<cmp_alpha2>{});
    b_glob[LIST_B_STRESS_FILE3].items = stress_records.data();
    b_glob[LIST_B_STRESS_FILE3].count = static_cast<std::int32_t>(stress_records.size());
    if (!stress_records.empty()) return true;
    std::fprintf(stderr, "no lemma list at %s\n", SLOVO_LEMMA_LIST);
    return false;
}

// The forms of the frequency list that the full-form table holds, in Windows-1251.
std::vector<std::string> known_frequency_forms() {
    std::ifstream in(SLOVO_FREQUENCY_LIST);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string word;
        if (!(fields >> word)) continue;
        const std::string w = utf8_to_cp1251(word);
        if (find_bgmul(w) != nullptr) out.push_back(w);
    }
    return out;
}

int stress_all(std::span<const std::string> words) {
    std::string out;
    int marked = 0;
    for (const std::string& w : words) marked += get_stress_from_nonlemma(w, out) == 1 ? 1 : 0;
    return marked;
}

// The stressed forms of the known forms.
std::vector<std::string> stressed_forms() {
    std::vector<std::string> out;
    std::string w;
    for (const std::string& f : forms)
        if (get_stress_from_nonlemma(f, w) == 1) out.push_back(w);
    return out;
}

int reduce_all(std::span<const std::string> words) {
    std::string w;
    int fixed = 0;
    for (const std::string& s : words) {
        w.assign(s);
        fixed += reduction("", "", w, nullptr) == REDUCTION_FIXED ? 1 : 0;
    }
    return fixed;
}

// b_S_not_found and b_S_log3 with every known form and its stressed form.
void load_stress_sets() {
    for (std::size_t i = 0; i < forms.size() && i < stressed.size(); ++i)
        set_records.push_back({forms[i].c_str(), stressed[i].c_str()});
    std::stable_sort(set_records.begin(), set_records.end(), sort_less<cmp_alpha2>{});
    for (const int list : {LIST_B_S_NOT_FOUND, LIST_B_S_LOG3}) {
        b_glob[list].items = set_records.data();
        b_glob[list].count = static_cast<std::int32_t>(set_records.size());
    }
}

// The free-stress lists of the start folder; returns how many records they hold.
int load_free_stress_lists() {
    static std::vector<arl_rec> records(200'000);
    int total = 0;
    for (const auto& [list, name] : {std::pair{LIST_B_S3_BULK, "b_S3_bulk.txt"},
                                     std::pair{LIST_B_S3_MANUAL, "b_S3_manual.txt"},
                                     std::pair{LIST_B_S3_SKIP, "b_S3_skip.txt"}}) {
        const std::span<arl_rec> room = std::span(records).subspan(static_cast<std::size_t>(total));
        const int n = fl_to_list(room, std::string(SLOVO_START_ALT "/") + name,
                                 {.sorted = true, .digits = true, .limit = PoolLimit::settings});
        b_glob[list].items = n > 0 ? room.data() : nullptr;
        b_glob[list].count = n;
        total += n;
    }
    return total;
}

int movable_all(std::span<const std::string> words) {
    int movable = 0;
    for (const std::string& w : words) movable += is_stress_movable(w);
    return movable;
}

int look_up_all(std::span<const std::string> words) {
    int found = 0;
    for (const std::string& w : words) found += is_in_stress_sets(w) != nullptr ? 1 : 0;
    return found;
}

int colour_all(std::span<const std::string> words) {
    std::uint32_t colour = 0;
    int first = 0;
    int second = 0;
    int marked = 0;
    for (const std::string& w : words) {
        get_char_color_and_offset(w, colour, first, second);
        marked += first >= 0 ? 1 : 0;
    }
    return marked;
}

void BM_is_in_stress_sets(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(look_up_all(forms));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(forms.size()));
}
BENCHMARK(BM_is_in_stress_sets)->Unit(benchmark::kMillisecond);

void BM_get_char_color_and_offset(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(colour_all(forms));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(forms.size()));
}
BENCHMARK(BM_get_char_color_and_offset)->Unit(benchmark::kMillisecond);

void BM_get_stress_from_nonlemma(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(stress_all(forms));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(forms.size()));
}
BENCHMARK(BM_get_stress_from_nonlemma)->Unit(benchmark::kMillisecond);

void BM_is_stress_movable(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(movable_all(forms));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(forms.size()));
}
BENCHMARK(BM_is_stress_movable)->Unit(benchmark::kMillisecond);

void BM_reduction(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(reduce_all(stressed));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(stressed.size()));
}
BENCHMARK(BM_reduction)->Unit(benchmark::kMillisecond);

// Our words per second of processor time for one pass over words, the best of RUNS passes.
double our_rate(int (*pass)(std::span<const std::string>), std::span<const std::string> words) {
    double best = 0;
    for (int run = 0; run < RUNS; ++run) {
        const double start = bench::process_cpu_seconds();
        benchmark::DoNotOptimize(pass(words));
        const double took = bench::process_cpu_seconds() - start;
        best = std::max(best, static_cast<double>(words.size()) / std::max(1e-9, took));
    }
    return best;
}

// espeak-ng's words per second of processor time, writing the phonemes (-x) of the same words,
// one a line, without speaking (-q), with the time of a run on one word (its start and voice load)
// taken off; 0 when it cannot run.
double espeak_rate() {
    const std::optional<std::filesystem::path> program = bench::find_program("espeak-ng");
    if (!program) {
        std::printf("espeak-ng was not found: no comparison figures\n");
        return 0;
    }
    const std::filesystem::path all =
        std::filesystem::temp_directory_path() / ("stress_bench_" + std::to_string(getpid()));
    const std::filesystem::path one = all.string() + "_one";
    {
        std::ofstream a(all, std::ios::binary), o(one, std::ios::binary);
        for (const std::string& w : forms) a << cp1251_to_utf8(w) << '\n';
        o << cp1251_to_utf8(forms.front()) << '\n';
    }
    double best = 0;
    for (int run = 0; run < RUNS; ++run) {
        const bench::outside_run startup =
            bench::run(*program, {"-v", "bg", "-q", "-x", "-f", one.string()}, one);
        const bench::outside_run output =
            bench::run(*program, {"-v", "bg", "-q", "-x", "-f", all.string()}, all);
        if (!startup.output || !output.output) break;
        best = std::max(best, static_cast<double>(forms.size()) /
                                  std::max(1e-9, output.cpu_seconds - startup.cpu_seconds));
    }
    std::filesystem::remove(all);
    std::filesystem::remove(one);
    if (best == 0) std::printf("espeak-ng did not run with the voice bg: no comparison\n");
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    test::complete_paradigm_table();
    init_ascii_LETTERS_arrays(charset_settings{});
    sort_fixed_lists();
    load_bgmul(SLOVO_DATA_FOLDER);
    if (bgmul_ct == 0) {
        std::fprintf(stderr, "no lemma list in %s\n", SLOVO_DATA_FOLDER);
        return 1;
    }
    if (!load_stress_list()) return 1;
    forms = known_frequency_forms();
    if (forms.empty()) {
        std::fprintf(stderr, "no known forms in %s\n", SLOVO_FREQUENCY_LIST);
        return 1;
    }
    stressed = stressed_forms();
    load_stress_sets();
    const int free_stress_records = load_free_stress_lists();
    // Colouring on and maintainer mode: get_char_color_and_offset walks its whole order.
    gl_COLOR_STRESSED_VOWELS = 1;
    OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
    OP[OPT_REGKEY].value = 4711;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double ours = our_rate(stress_all, forms);
    std::printf("Rates in words per second of processor time, the best of %d runs.\n", RUNS);
    std::printf(
        "get_stress_from_nonlemma, the %zu known forms of the frequency list: %.0f forms/s "
        "(at least %.0f wanted): %s\n",
        forms.size(), ours, REQUIRED_RATE, ours >= REQUIRED_RATE ? "reached" : "NOT reached");
    const double spoken = our_rate(reduce_all, stressed);
    std::printf(
        "reduction without neighbours, the %zu stressed forms: %.0f words/s (at least %.0f "
        "wanted): %s\n",
        stressed.size(), spoken, REQUIRED_REDUCTION_RATE,
        spoken >= REQUIRED_REDUCTION_RATE ? "reached" : "NOT reached");
    const double movable = our_rate(movable_all, forms);
    std::printf(
        "is_stress_movable, the %zu known forms, %d free-stress records: %.0f words/s (at least "
        "%.0f wanted): %s\n",
        forms.size(), free_stress_records, movable, REQUIRED_MOVABLE_RATE,
        movable >= REQUIRED_MOVABLE_RATE ? "reached" : "NOT reached");
    using pass_fn = int (*)(std::span<const std::string>);
    for (const auto& [name, pass] :
         {std::pair<const char*, pass_fn>{"is_in_stress_sets", look_up_all},
          std::pair<const char*, pass_fn>{"get_char_color_and_offset", colour_all}}) {
        const double rate = our_rate(pass, forms);
        std::printf("%s, the %zu known forms: %.0f lookups/s (at least %.0f wanted): %s\n", name,
                    forms.size(), rate, REQUIRED_LOOKUP_RATE,
                    rate >= REQUIRED_LOOKUP_RATE ? "reached" : "NOT reached");
    }
    const double theirs = espeak_rate();
    if (theirs == 0) return 0;
    std::printf("espeak-ng -v bg -q -x -f, the same %zu words: %.0f words/s (start taken off)\n",
                forms.size(), theirs);
    return 0;
}
