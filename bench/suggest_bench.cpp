// SPDX-License-Identifier: GPL-2.0-or-later
// bench/suggest_bench.cpp: Bulgarian suggestions on the real main list: how many misspelt words a
// second get their suggestions, and how often the word meant is the first suggestion and among
// the first five; the same words through hunspell -d bg_BG, when it is installed, for comparison.
//
// The misspellings are made from the words of the frequency list that the main list holds, each
// by one random edit (a letter dropped, added, changed, or two neighbours swapped) that gives no
// word of the main list; the seed is fixed, so every run uses the same 10,000 words.
#include "speller/suggest_bg.h"

#include <benchmark/benchmark.h>

#include "bench/bulgarian_bench_data.h"
#include "bench/outside_program.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t WORDS = 10'000;
// Misspellings are made from this many of the most frequent words that the main list holds.
constexpr std::size_t SOURCE_WORDS = 20'000;
constexpr std::uint32_t SEED = 20240611;

using bench::misspelling;
std::vector<misspelling> words;

void BM_spellcheck_bg(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        spellcheck_bg(LIST_B_BULGARIAN, words[i].typed);
        benchmark::DoNotOptimize(gl_suggest_ct);
        if (++i == words.size()) i = 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

struct figures {
    double per_second = 0;
    std::size_t first = 0;
    std::size_t top5 = 0;
    std::size_t none = 0;
};

// The place of `meant` among suggestions (0 for the first), or -1.
int place_of(const std::vector<std::string>& suggestions, const std::string& meant) {
    for (std::size_t k = 0; k < suggestions.size(); ++k)
        if (suggestions[k] == meant) return static_cast<int>(k);
    return -1;
}

void count(figures& f, const std::vector<std::string>& suggestions, const std::string& meant) {
    const int at = place_of(suggestions, meant);
    if (suggestions.empty()) ++f.none;
    if (at == 0) ++f.first;
    if (at >= 0 && at < 5) ++f.top5;
}

std::vector<std::string> split(std::string_view list, std::string_view separator) {
    std::vector<std::string> out;
    if (list.empty()) return out;
    for (std::size_t from = 0;;) {
        const std::size_t at = list.find(separator, from);
        out.emplace_back(list.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) return out;
        from = at + separator.size();
    }
}

figures ours() {
    figures f;
    const auto start = std::chrono::steady_clock::now();
    for (const misspelling& m : words) {
        spellcheck_bg(LIST_B_BULGARIAN, m.typed);
        count(f, split(spelling_sh, " | "), m.meant);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    f.per_second = static_cast<double>(words.size()) / took.count();
    return f;
}

// ---- hunspell as an outside process: the words on its standard input ----

// The suggestions of hunspell's pipe mode, one result line per input word: "& word n offset:
// s1, s2", "# word offset" (none), "*", "+ root" or "-" (a correct word).
std::vector<std::vector<std::string>> parse_pipe_output(const std::string& text) {
    std::vector<std::vector<std::string>> out;
    std::istringstream lines(text);
    std::string line;
    bool banner = true;
    while (std::getline(lines, line)) {
        if (banner) {  // the first line names the program
            banner = false;
            continue;
        }
        if (line.empty()) continue;
        std::vector<std::string> suggestions;
        if (line[0] == '&') {
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos) suggestions = split(line.substr(colon + 2), ", ");
        }
        out.push_back(std::move(suggestions));
    }
    return out;
}

void hunspell() {
    const std::optional<std::filesystem::path> program = bench::find_program("hunspell");
    if (!program) {
        std::printf("hunspell was not found: no comparison figures\n");
        return;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path all = folder / ("suggest_bench_" + std::to_string(getpid()));
    const std::filesystem::path one = all.string() + "_one";
    {
        std::ofstream a(all, std::ios::binary), o(one, std::ios::binary);
        // "^" makes hunspell read the rest of the line as text, whatever its first character.
        for (const misspelling& m : words) a << '^' << cp1251_to_utf8(m.typed) << '\n';
        o << '^' << cp1251_to_utf8(words.front().typed) << '\n';
    }
    const std::vector<std::string> args = {"-d", "bg_BG", "-a", "-i", "utf-8"};
    const bench::outside_run startup = bench::run(*program, args, one);
    const bench::outside_run output = bench::run(*program, args, all);
    std::filesystem::remove(all);
    std::filesystem::remove(one);
    if (!startup.output || !output.output) {
        std::printf("hunspell did not run with the dictionary bg_BG: no comparison figures\n");
        return;
    }
    const std::vector<std::vector<std::string>> results = parse_pipe_output(*output.output);
    if (results.size() != words.size()) {
        std::printf("hunspell gave %zu results for %zu words: no comparison figures\n",
                    results.size(), words.size());
        return;
    }
    figures f;
    for (std::size_t i = 0; i < words.size(); ++i)
        count(f, results[i], cp1251_to_utf8(words[i].meant));
    f.per_second =
        static_cast<double>(words.size()) / std::max(1e-9, output.seconds - startup.seconds);
    std::printf(
        "hunspell -d bg_BG: %.0f words/s (dictionary load of %.2f s taken off), "
        "first %.1f%%, among the first five %.1f%%, none %.1f%%\n",
        f.per_second, startup.seconds, 100.0 * static_cast<double>(f.first) / WORDS,
        100.0 * static_cast<double>(f.top5) / WORDS, 100.0 * static_cast<double>(f.none) / WORDS);
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::load_main_list()) return 1;
    words = bench::make_misspellings(WORDS, SOURCE_WORDS, SEED);
    if (!bench::frequency_list_gave(words.size(), WORDS)) return 1;
    benchmark::RegisterBenchmark("spellcheck_bg/main_list", BM_spellcheck_bg);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const figures f = ours();
    std::printf("%zu misspelt words, one random edit each (seed %u)\n", words.size(), SEED);
    std::printf(
        "spellcheck_bg, main list: %.0f words/s, first %.1f%%, among the first five "
        "%.1f%%, none %.1f%%\n",
        f.per_second, 100.0 * static_cast<double>(f.first) / WORDS,
        100.0 * static_cast<double>(f.top5) / WORDS, 100.0 * static_cast<double>(f.none) / WORDS);
    hunspell();
    return 0;
}
