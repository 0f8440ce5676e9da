// SPDX-License-Identifier: GPL-2.0-or-later
// bench/suggest_planted_bench.cpp: Bulgarian suggestions for realistic misspellings, kind by kind,
// beside hunspell -d bg_BG on the same words: how often the word meant is the first suggestion and
// among the first five.
//
// The misspellings are planted in the most frequent words of the frequency list that the main list
// holds, by bench/planted_misspellings.h: PER_KIND of each kind ("-ът" written "-ат", "я"/"е",
// "ъ"/"а", a dropped, doubled or swapped letter, the key beside the right one on the phonetic
// keyboard, a consonant cluster with a letter too few or too many, voicing), none of them a word
// of the main list. The seed is fixed, so every run uses the same words.
//
// The main list and the corpus list b_bulgarian_corpus are loaded from the start folder as
// start-up loads them. Options, after Google Benchmark's own:
//   --misses=FILE   writes every word whose meant form is not our first suggestion, with our
//                   first five, hunspell's and the start of our numbered list with its notes and
//                   ranks (UTF-8, tab-separated), for a look at the losses;
//   --no-peer       leaves hunspell out;
//   --seed=N        plants with another seed, for a second sample of the same kinds.
#include "speller/suggest_bg.h"

#include <benchmark/benchmark.h>

#include "bench/bulgarian_bench_data.h"
#include "bench/outside_program.h"
#include "bench/planted_misspellings.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t PER_KIND = 400;
// Misspellings are planted in this many of the most frequent words that the main list holds.
constexpr std::size_t SOURCE_WORDS = 20'000;
constexpr std::uint32_t SEED = 20240612;

std::vector<bench::planted_set> sets;
std::vector<bench::misspelling> all_words;

void BM_spellcheck_bg_planted(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        spellcheck_bg(LIST_B_BULGARIAN, all_words[i].typed);
        benchmark::DoNotOptimize(gl_suggest_ct);
        if (++i == all_words.size()) i = 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// The figures of one speller on a set of words, and how many of them it took as correct.
struct tally {
    bench::figures f;
    std::size_t words = 0, accepted = 0;
    void add(const std::vector<std::string>& suggestions, const std::string& meant) {
        ++words;
        bench::count(f, suggestions, meant);
    }
};

double share(std::size_t part, std::size_t whole) {
    return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// The UTF-8 text padded with blanks to `width` characters.
std::string padded(std::string_view text, std::size_t width) {
    std::size_t chars = 0;
    for (const char c : text) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return std::string(text) + std::string(chars < width ? width - chars : 0, ' ');
}

std::string first_five(const std::vector<std::string>& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size() && i < 5; ++i) out += (i ? " | " : "") + s[i];
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<std::string> misses_file = bench::take_option(argc, argv, "--misses");
    const bool peer = !bench::take_option(argc, argv, "--no-peer").has_value();
    const std::optional<std::string> seed_option = bench::take_option(argc, argv, "--seed");
    const std::uint32_t seed =
        seed_option ? static_cast<std::uint32_t>(std::stoul(*seed_option)) : SEED;
    if (!bench::load_main_list() || !bench::load_corpus_list()) return 1;
    sets = bench::plant_misspellings(bench::listed_frequency_words(SOURCE_WORDS).words,
                                     bench::listed, PER_KIND, seed);
    for (const bench::planted_set& s : sets) {
        if (s.words.size() < PER_KIND) {
            std::fprintf(stderr, "the kind \"%s\" found %zu words, not %zu\n", s.kind,
                         s.words.size(), PER_KIND);
            return 1;
        }
        all_words.insert(all_words.end(), s.words.begin(), s.words.end());
    }
    benchmark::RegisterBenchmark("spellcheck_bg/planted", BM_spellcheck_bg_planted);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::vector<std::vector<std::string>> ours;
    std::vector<std::string> our_notes;  // the long list, for the misses
    for (const bench::misspelling& m : all_words) {
        spellcheck_bg(LIST_B_BULGARIAN, m.typed);
        std::vector<std::string> s;
        for (const std::string& w : bench::split(spelling_sh, " | "))
            s.push_back(cp1251_to_utf8(w));
        ours.push_back(std::move(s));
        our_notes.push_back(misses_file ? cp1251_to_utf8(spelling_long.substr(0, 400)) : "");
    }
    std::vector<std::string> typed, meant;
    for (const bench::misspelling& m : all_words) {
        typed.push_back(cp1251_to_utf8(m.typed));
        meant.push_back(cp1251_to_utf8(m.meant));
    }
    std::optional<std::vector<bench::pipe_answer>> theirs;
    if (peer)
        theirs = bench::hunspell_answers("bg_BG", typed,
                                         std::max(1u, std::thread::hardware_concurrency()));

    std::printf(
        "%zu planted misspellings, %zu of each kind (seed %u), from the %zu most frequent "
        "listed words\n",
        all_words.size(), PER_KIND, seed, SOURCE_WORDS);
    std::printf("%-24s %6s | %8s %9s %6s | %8s %8s %6s %9s\n", "kind", "words", "ours 1st",
                "ours top5", "none", "hun 1st", "hun top5", "none", "hun takes");
    std::ofstream misses;
    if (misses_file) misses.open(*misses_file, std::ios::binary);
    tally our_all, their_all;
    std::size_t i = 0;
    auto print = [&](const char* kind, const tally& o, const tally& t) {
        std::printf("%s %6zu | %7.1f%% %8.1f%% %5.1f%% |", padded(kind, 24).c_str(), o.words,
                    share(o.f.first, o.words), share(o.f.top5, o.words), share(o.f.none, o.words));
        if (theirs)
            std::printf(" %7.1f%% %7.1f%% %5.1f%% %9zu\n", share(t.f.first, t.words),
                        share(t.f.top5, t.words), share(t.f.none, t.words), t.accepted);
        else
            std::printf(" %8s %8s %6s %9s\n", "-", "-", "-", "-");
    };
    for (const bench::planted_set& s : sets) {
        tally o, t;
        for (std::size_t k = 0; k < s.words.size(); ++k, ++i) {
            o.add(ours[i], meant[i]);
            our_all.add(ours[i], meant[i]);
            if (theirs) {
                t.add((*theirs)[i].suggestions, meant[i]);
                their_all.add((*theirs)[i].suggestions, meant[i]);
                if ((*theirs)[i].accepted) ++t.accepted, ++their_all.accepted;
            }
            if (misses.is_open() && (ours[i].empty() || ours[i][0] != meant[i]))
                misses << s.kind << '\t' << typed[i] << '\t' << meant[i] << '\t'
                       << first_five(ours[i]) << '\t'
                       << (theirs ? first_five((*theirs)[i].suggestions) : "") << '\t'
                       << our_notes[i] << '\n';
        }
        print(s.kind, o, t);
    }
    print("all", our_all, their_all);
    return 0;
}
