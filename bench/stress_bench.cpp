// SPDX-License-Identifier: GPL-2.0-or-later
// The stressed form of every known word of a text: get_stress_from_nonlemma runs once for every
// word the stress pass marks, and many times for every word of a lookup. It must get through at
// least 300,000 forms a second on one core; espeak-ng -x, when it is installed, is run on the same
// words for comparison. The pronunciation spelling of each stressed form, without neighbours, must
// get through at least 500,000 words a second.
//
// The stressed-lemma list stands in for the real one, which the program does not have yet: one
// entry for every lemma of the lemma list, its first vowel marked, so the lookups search a list
// of the real list's size.
#include "bench/bulgarian_bench_data.h"
#include "bench/outside_program.h"
#include "morphology/analysis.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_marks.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <span>

namespace {

// Forms a second that the stress of a known form must reach.
constexpr double REQUIRED_RATE = 300'000;
// Words a second that the pronunciation spelling must reach.
constexpr double REQUIRED_REDUCTION_RATE = 500'000;
constexpr int RUNS = 5;

std::vector<std::string> stress_keys;
std::vector<std::string> stress_values;
std::vector<arl_rec> stress_records;
std::vector<std::string> forms;
std::vector<std::string> stressed;

// b_stress_file3 with every lemma of the lemma list stressed on its first vowel.
bool load_stress_list() {
    std::ifstream in(SLOVO_LEMMA_LIST, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string lemma;
        std::string type;
        if (!(fields >> lemma >> type)) continue;
        std::string marked = lemma;
        if (add_stress(marked, 1) != 1) continue;
        stress_keys.push_back(lemma + "_" + type);
        stress_values.push_back(marked);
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

void BM_get_stress_from_nonlemma(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(stress_all(forms));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(forms.size()));
}
BENCHMARK(BM_get_stress_from_nonlemma)->Unit(benchmark::kMillisecond);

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
    const double theirs = espeak_rate();
    if (theirs == 0) return 0;
    std::printf("espeak-ng -v bg -q -x -f, the same %zu words: %.0f words/s (start taken off)\n",
                forms.size(), theirs);
    return 0;
}
