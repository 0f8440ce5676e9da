// SPDX-License-Identifier: GPL-2.0-or-later
// bench/stress_report: the program's stress for any list of words, and how well the stress guesser
// does on words it has not learnt.
//
//   stress_report <words>      each word of the UTF-8 file (one a line), in order, with its
//                              stressed spelling by the program and where that came from, tab-
//                              separated: seed (b_stress_file3), guessed (b_stress_file32), rule
//                              (a word of one syllable), a stress list's label, or none (unmarked)
//   stress_report --held-out   holds out every tenth line of the stress seed, learns from the rest
//                              and prints the share of held-out words whose stressed syllable is
//                              right: for lemmas, known forms and unknown words, by the guesser,
//                              by "always the penultimate", by espeak-ng when it is installed, and
//                              by the program end to end with lists made from the rest
//
// The lists and the lemma-list files are read from the start folder's data folder the build
// makes (SLOVO_START_ALT).
#include "bench/outside_program.h"
#include "data/stress/stress_data.h"
#include "foundation/base/encoding.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/stress_marks.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every tenth line of the seed (lines 10, 20, ...) is held out.
constexpr int HELD_OUT_EVERY = 10;

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stress lists after the lemma lists, in the order the stressed form with its source looks
// them up, with the labels it gives.
struct labelled_list {
    int list;
    const char* label;
};
constexpr std::array<labelled_list, 13> STRESS_LISTS = {{
    {LIST_B_S_SINGLE, "single"},
    {LIST_B_S_RISK, "risk"},
    {LIST_B_S_SF, "sf"},
    {LIST_B_S_LOG, "log"},
    {LIST_B_S_LOG2, "log2"},
    {LIST_B_S_LOG3, "log3"},
    {LIST_B_S_ALT, "alt"},
    {LIST_B_S_BROKEN, "broken"},
    {LIST_B_S_DIAL, "dialect"},
    {LIST_B_S_NOT_FOUND, "not_found"},
    {LIST_B_S_MISSPELLING, "missp"},
    {LIST_B_S_MISS_FAST, "missp_fast"},
    {LIST_B_S_UNSORTED, "unsorted"},
}};

// The lists read from the data folder, kept while the store points into them.
std::vector<std::vector<std::pair<std::string, std::string>>> held_lines;
std::vector<std::vector<arl_rec>> held_records;

// Puts the plain file of list `list` from the folder into the store; a missing file leaves the
// list empty.
void load_list(const fs::path& folder, int list) {
    const std::string name(make_b_glob()[static_cast<std::size_t>(list)].name);
    std::istringstream text(read_all(folder / (name + ".txt")));
    std::vector<std::pair<std::string, std::string>> lines;
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t blank = line.find(' ');
        if (line.empty()) continue;
        if (blank == std::string::npos)
            lines.emplace_back(line, "");
        else
            lines.emplace_back(line.substr(0, blank), line.substr(blank + 1));
    }
    held_lines.push_back(std::move(lines));
    held_records.emplace_back();
    put_stress_list(list, held_lines.back(), held_records.back());
    std::stable_sort(held_records.back().begin(), held_records.back().end(),
                     sort_less<cmp_alpha2>{});
}

// The key of b_stress_file3 of the word's first analysis; empty for a word the table lacks.
std::string first_key(std::string_view word) {
    const bgmul_rec* rec = find_bgmul(word);
    if (rec == nullptr) return {};
    std::string key;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        key = std::string(a.lemma) + "_" + std::string(a.type_name);
        return true;
    });
    return key;
}

// The program's stressed spelling of a word and its source.
std::pair<std::string, std::string> program_stress(std::string_view word) {
    std::string out;
    if (find_bgmul(word) != nullptr) {
        if (get_stress_from_nonlemma(word, out) != 1 || count_stress(out) == 0)
            return {std::string(word), "none"};
        const std::string key = first_key(word);
        if (find_in_list(b_glob[LIST_B_STRESS_FILE3], key) != nullptr) return {out, "seed"};
        if (find_in_list(b_glob[LIST_B_STRESS_FILE32], key) != nullptr) return {out, "guessed"};
        return {out, "rule"};
    }
    for (const labelled_list& l : STRESS_LISTS) {
        const arl_rec* hit = find_in_list(b_glob[static_cast<std::size_t>(l.list)], word);
        if (hit != nullptr && hit->value != nullptr && hit->value[0] != '\0')
            return {hit->value, l.label};
    }
    return {std::string(word), "none"};
}

bool load_morphology(const fs::path& alt) {
    init_ascii_LETTERS_arrays(charset_settings{});
    sort_fixed_lists();
    complete_paradigm_table();
    load_bgmul(alt);
    if (bgmul_ct == 0) {
        std::fprintf(stderr, "no lemma list in %s\n", (alt / BGTYPES_FOLDER).string().c_str());
        return false;
    }
    return true;
}

int print_words(const fs::path& words) {
    const fs::path alt = SLOVO_START_ALT;
    if (!load_morphology(alt)) return 1;
    load_list(alt, LIST_B_STRESS_FILE3);
    load_list(alt, LIST_B_STRESS_FILE32);
    for (const labelled_list& l : STRESS_LISTS) load_list(alt, l.list);
    std::ifstream in(words, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the file\n", words.string().c_str());
        return 1;
    }
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string word = utf8_to_cp1251(line);
        const auto [stressed, source] = program_stress(word);
        std::printf("%s\t%s\t%s\n", line.c_str(), cp1251_to_utf8(stressed).c_str(), source.c_str());
    }
    return 0;
}

// The stressed syllable, counted from the start, of each word by espeak-ng's phonemes (the vowel
// after the first "'"); 0 for a word it gives none; nothing when it is not installed or fails.
std::optional<std::vector<int>> espeak_from_start(const std::vector<seed_word>& words) {
    const std::optional<fs::path> program = bench::find_program("espeak-ng");
    if (!program) return std::nullopt;
    const fs::path input =
        fs::temp_directory_path() / ("stress_report_" + std::to_string(getpid()));
    {
        std::ofstream out(input, std::ios::binary);
        // The full stop makes each word a line of its own in the output.
        for (const seed_word& w : words) out << cp1251_to_utf8(w.word) << ".\n";
    }
    const bench::outside_run run =
        bench::run(*program, {"-v", "bg", "-q", "-x", "-f", input.string()}, input);
    fs::remove(input);
    if (!run.output) return std::nullopt;
    std::vector<int> result;
    std::istringstream lines(*run.output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t mark = line.find('\'');
        int vowels = 0;
        bool in_vowel = false;
        for (std::size_t i = 0; i < std::min(mark, line.size()); ++i) {
            const bool vowel = std::string_view("aeiou@7").find(line[i]) != std::string_view::npos;
            if (vowel && !in_vowel) ++vowels;
            in_vowel = vowel;
        }
        result.push_back(mark == std::string::npos ? 0 : vowels + 1);
    }
    if (result.size() != words.size()) return std::nullopt;
    return result;
}

struct tally {
    int words = 0;
    int guesser = 0;
    int penultimate = 0;
    int espeak = 0;
    int program = 0;
};

double share(int right, int all) { return all == 0 ? 0 : 100.0 * right / all; }

int held_out() {
    const fs::path alt = SLOVO_START_ALT;
    if (!load_morphology(alt)) return 1;
    const std::string seed_path = SLOVO_STRESS_SEED;
    const std::optional<std::vector<seed_word>> seed = read_seed(seed_path, read_all(seed_path));
    if (!seed) return 1;
    std::vector<seed_word> learnt;
    std::vector<seed_word> held;
    for (const seed_word& w : *seed) (w.line % HELD_OUT_EVERY == 0 ? held : learnt).push_back(w);

    stress_lists lists;
    stress_guesser guesser;
    make_stress_lists(learnt, read_all(SLOVO_LEMMA_LIST), lists, guesser);
    std::vector<arl_rec> checked;
    std::vector<arl_rec> guessed;
    std::vector<arl_rec> single;
    put_stress_list(LIST_B_STRESS_FILE3, lists.checked, checked);
    put_stress_list(LIST_B_STRESS_FILE32, lists.guessed, guessed);
    put_stress_list(LIST_B_S_SINGLE, lists.single, single);
    const std::optional<std::vector<int>> espeak = espeak_from_start(held);

    std::array<tally, 3> by_kind{};                      // lemmas, known forms, unknown words
    std::map<std::string, std::pair<int, int>> by_step;  // words and right guesses
    for (std::size_t i = 0; i < held.size(); ++i) {
        const seed_word& w = held[i];
        const int truth = stressed_from_end(w.stressed);
        const int syllables = get_ct_stress(w.word);
        int row = -1;
        const bgmul_rec* rec = find_bgmul(w.word);
        if (rec != nullptr)
            walk_analyses(*rec, [&](const bg_analysis& a) {
                if (a.lemma != w.word) return false;
                row = a.type;
                return true;
            });
        tally& t = by_kind[rec == nullptr ? 2 : row >= 0 ? 0 : 1];
        ++t.words;
        const char* how = nullptr;
        const bool right = stressed_from_end(guess_stressed(guesser, w.word, &how)) == truth;
        t.guesser += right ? 1 : 0;
        auto& [steps, right_steps] = by_step[how];
        ++steps;
        right_steps += right ? 1 : 0;
        t.penultimate += truth == 2 ? 1 : 0;
        if (espeak) t.espeak += (*espeak)[i] == syllables - truth + 1 ? 1 : 0;
        const auto [stressed, source] = program_stress(w.word);
        t.program += count_stress(stressed) == 1 && stressed_from_end(stressed) == truth ? 1 : 0;
    }
    tally all;
    for (const tally& t : by_kind) {
        all.words += t.words;
        all.guesser += t.guesser;
        all.penultimate += t.penultimate;
        all.espeak += t.espeak;
        all.program += t.program;
    }
    std::printf("Held out: every %dth line of the seed, %zu words; learnt from the other %zu.\n",
                HELD_OUT_EVERY, held.size(), learnt.size());
    std::printf("Share of words whose stressed syllable is right:\n");
    std::printf("%-14s %6s %9s %12s %10s %9s\n", "", "words", "guesser", "penultimate", "espeak-ng",
                "program");
    const std::array<const char*, 3> names = {"lemmas", "known forms", "unknown words"};
    const auto row_of = [&](const char* name, const tally& t) {
        std::printf("%-14s %6d %8.1f%% %11.1f%% ", name, t.words, share(t.guesser, t.words),
                    share(t.penultimate, t.words));
        if (espeak)
            std::printf("%9.1f%% ", share(t.espeak, t.words));
        else
            std::printf("%10s ", "-");
        std::printf("%8.1f%%\n", share(t.program, t.words));
    };
    for (std::size_t k = 0; k < names.size(); ++k) row_of(names[k], by_kind[k]);
    row_of("all", all);
    std::printf("The guesser by the step that decided:\n");
    for (const auto& [step, counts] : by_step)
        std::printf("  %-24s %5d words %6.1f%%\n", step.c_str(), counts.first,
                    share(counts.second, counts.first));
    if (!espeak) std::printf("espeak-ng (-v bg) is not installed or did not run: no figures\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--held-out") return held_out();
    if (argc == 2) return print_words(argv[1]);
    std::fprintf(stderr, "usage: stress_report <words> | stress_report --held-out\n");
    return 2;
}
