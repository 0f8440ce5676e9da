// SPDX-License-Identifier: GPL-2.0-or-later
// bench/stress_report: the program's stress for any list of words, and how well the stress guesser
// does on words it has not learnt.
//
//   stress_report <words>      each word of the UTF-8 file (one a line), in order, with its
//                              stressed spelling by the program and where that came from, tab-
//                              separated: seed (b_stress_file3), guessed (b_stress_file32), rule
//                              (a word of one syllable), a stress list's label, guessed-unknown (a
//                              word the morphology does not know, stressed by the guesser learnt
//                              from the checked stresses), or none (unmarked)
//   stress_report --held-out   holds out a tenth of the stress seed (the words whose lemma group,
//                              see below, begins on every tenth line), learns from the rest
//                              and prints the share of held-out words whose stressed syllable is
//                              right: for lemmas, known forms and unknown words, by the guesser,
//                              by "always the penultimate", by espeak-ng when it is installed, and
//                              by the program end to end with lists made from the rest; then
//                              three figures: the guesser alone, the program end to end over every
//                              held-out word, and the share the program leaves unmarked of the
//                              held-out words of two or more syllables in Cyrillic letters only
//   stress_report --folds      the guesser's figure for tuning it without the held-out tenth:
//                              the lines --held-out learns from fall into nine folds by the
//                              last digit of their lemma group's first line; each fold is scored
//                              by a guesser learnt
//                              from the other eight, and the shares right over all nine are
//                              printed as --held-out prints the guesser's; last, the share
//                              right over all nine of the guesser as a session learns it for
//                              the words the morphology does not know
//   stress_report --folds-wrong as --folds, then every word the folds' guessers got wrong: its
//                              kind, its stressed spelling, the guess and the step that decided
//   stress_report --folds-classes as --folds, then the words of the folds by class, the classes
//                              with the most wrong guesses first: by the step that decided, the
//                              paradigm row (of the word's first lemma), the last two and three
//                              letters, the syllable count, and the stressed syllable against the
//                              guessed one (both counted from the end)
//
// The program is loaded from the start folder the build makes (SLOVO_START) as start-up loads it;
// --held-out then puts lists made from the learnt part of the seed in place of the four made from
// all of it. Both --held-out and --folds read the seed as the build does, with the program's rule
// tables and its corrections of the seed beside it; a corrected word is scored against the
// correction. Words that share a lemma of the morphology (a lemma and its forms, or two forms)
// form a lemma group and are held out, and fall into a fold, together: a form learnt beside a
// held-out word would teach the guesser its lemma's stress. For the same reason the held-out
// tenth, and each fold, is scored by a guesser and lists made without the rule tables' and the
// function words' words that share a lemma group with it.
#include "bench/outside_program.h"
#include "bench/start_store.h"
#include "data/stress/stress_data.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/files/settings.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"
#include "stress/context/preferred_stress.h"
#include "stress/word/hooks.h"
#include "stress/word/stress_guesser.h"
#include "stress/word/stress_lists.h"
#include "stress/word/stress_marks.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// The lemma groups of every tenth line of the seed (lines 10, 20, ...) are held out.
constexpr int HELD_OUT_EVERY = 10;

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program's stressed spelling of a word, its preferred stress, and its source: for a form of
// the morphology the list of its first analysis's lemma (seed, guessed, or rule when neither holds
// it), else the label the stress-list lookup gives (single, risk, ...), prefer for b_S3_prefer,
// built-in for the built-in table, guessed-unknown for the guess for a word the morphology does not
// know, and none for a word left unmarked.
std::pair<std::string, std::string> program_stress(std::string_view word) {
    std::string stressed;
    get_preferred_stress(word, stressed);
    if (count_stress(stressed) == 0) return {std::string(word), "none"};
    if (find_in_list(b_glob[LIST_B_S3_PREFER], word) != nullptr) return {stressed, "prefer"};
    if (const bgmul_rec* rec = find_bgmul(word)) {
        std::string key;
        walk_analyses(*rec, [&](const bg_analysis& a) {
            key = std::string(a.lemma) + "_" + std::string(a.type_name);
            return true;
        });
        if (find_in_list(b_glob[LIST_B_STRESS_FILE3], key) != nullptr) return {stressed, "seed"};
        if (find_in_list(b_glob[LIST_B_STRESS_FILE32], key) != nullptr)
            return {stressed, "guessed"};
        return {stressed, "rule"};
    }
    std::string labelled;
    stress_plus_setname2(word, labelled);
    if (labelled.empty()) {
        std::string guessed;
        if (find_sorted<cmp_g<arl_rec>>(word, gl_preferred_fixed) == nullptr &&
            guess_unknown_word_stress(word, guessed) && guessed == stressed)
            return {stressed, "guessed-unknown"};
        return {stressed, "built-in"};
    }
    return {stressed, labelled.substr(0, labelled.find(' '))};
}

// The whole store loaded from the start folder the build makes, as start-up loads it, and the
// full-form table from its data folder, which stays the current folder.
bool load_program(const fs::path& start) {
    bench::load_start_store(start);
    install_word_stress_hooks();
    if (bgmul_ct == 0) {
        std::fprintf(stderr, "no lemma list in %s\n",
                     (start / "alt" / BGTYPES_FOLDER).string().c_str());
        return false;
    }
    return true;
}

int print_words(const fs::path& words) {
    std::ifstream in(words, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the file\n", words.string().c_str());
        return 1;
    }
    if (!load_program(SLOVO_START)) return 1;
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
    int unmarked = 0;  // words of two or more syllables, Cyrillic letters only, left unmarked
    int markable = 0;  // such words
};

double share(int right, int all) { return all == 0 ? 0 : 100.0 * right / all; }

bool cyrillic_letters_only(std::string_view word) {
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0xC0; });
}

// Words by kind: lemmas, known forms, unknown words.
enum { KIND_LEMMA, KIND_FORM, KIND_UNKNOWN };
// Words and right guesses by the guesser's step that decided.
using step_tally = std::map<std::string, std::pair<int, int>>;

// Scores the guesser's stress of a seed word into the tally of its kind and of the step that
// decided; returns the kind.
std::size_t score_guess(const stress_guesser& guesser, const seed_word& w,
                        std::array<tally, 3>& by_kind, step_tally& by_step) {
    int row = -1;
    const bgmul_rec* rec = find_bgmul(w.word);
    if (rec != nullptr)
        walk_analyses(*rec, [&](const bg_analysis& a) {
            if (a.lemma != w.word) return false;
            row = a.type;
            return true;
        });
    const std::size_t kind = rec == nullptr ? KIND_UNKNOWN : row >= 0 ? KIND_LEMMA : KIND_FORM;
    tally& t = by_kind[kind];
    ++t.words;
    const char* how = nullptr;
    const bool right =
        stressed_from_end(guess_stressed(guesser, w.word, &how)) == stressed_from_end(w.stressed);
    t.guesser += right ? 1 : 0;
    auto& [steps, right_steps] = by_step[how];
    ++steps;
    right_steps += right ? 1 : 0;
    return kind;
}

const std::array<const char*, 3> KIND_NAMES = {"lemmas", "known forms", "unknown words"};

tally sum_of(const std::array<tally, 3>& by_kind) {
    tally all;
    for (const tally& t : by_kind) {
        all.words += t.words;
        all.guesser += t.guesser;
        all.penultimate += t.penultimate;
        all.espeak += t.espeak;
        all.program += t.program;
        all.unmarked += t.unmarked;
        all.markable += t.markable;
    }
    return all;
}

void print_steps(const step_tally& by_step) {
    std::printf("The guesser by the step that decided:\n");
    for (const auto& [step, counts] : by_step)
        std::printf("  %-24s %5d words %6.1f%%\n", step.c_str(), counts.first,
                    share(counts.second, counts.first));
}

std::optional<std::vector<seed_word>> load_seed() {
    const std::string seed_path = SLOVO_STRESS_SEED;
    return read_seed(seed_path, read_all(seed_path));
}

// The program's own stressed words beside the seed, as the build reads them: the words of its
// rule tables and the function words, and its corrections of the seed.
struct own_words {
    std::vector<seed_word> tables;
    std::vector<seed_word> corrections;
};

std::optional<own_words> load_own_words() {
    const fs::path folder = fs::path(SLOVO_STRESS_SEED).parent_path();
    own_words own;
    for (const auto& [name, into] : {std::pair{"rule_words.tsv", &own.tables},
                                     std::pair{"corrections.tsv", &own.corrections}}) {
        const std::string path = (folder / name).string();
        std::optional<std::vector<seed_word>> words = read_seed(path, read_all(path));
        if (!words) return std::nullopt;
        *into = std::move(*words);
    }
    // The function words written from grammar stress lemmas as the rule tables' words do.
    const std::string path = (folder / "function_words.tsv").string();
    std::optional<std::vector<seed_word>> function_words = read_seed(path, read_all(path));
    if (!function_words) return std::nullopt;
    for (seed_word& w : *function_words) w.from_grammar = true;
    own.tables.insert(own.tables.end(), function_words->begin(), function_words->end());
    return own;
}

// The words of `tables` that share no lemma group with any of `scored`: the groups are drawn over
// both lists as lemma_group_lines draws them over the seed, so a function word, or one sharing a
// lemma with a scored word, never teaches the guesser the stress it is scored on.
std::vector<seed_word> tables_apart_from(const std::vector<seed_word>& tables,
                                         const std::vector<seed_word>& scored) {
    std::vector<seed_word> both = scored;
    both.insert(both.end(), tables.begin(), tables.end());
    // Numbered anew, the scored words first: a group whose first line is a scored word's holds one.
    for (std::size_t i = 0; i < both.size(); ++i) both[i].line = static_cast<int>(i) + 1;
    const std::vector<int> groups = lemma_group_lines(both);
    std::vector<seed_word> apart;
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (groups[scored.size() + i] > static_cast<int>(scored.size())) apart.push_back(tables[i]);
    return apart;
}

int held_out() {
    if (!load_program(SLOVO_START)) return 1;
    std::optional<std::vector<seed_word>> seed = load_seed();
    const std::optional<own_words> own = load_own_words();
    if (!seed || !own) return 1;
    correct_seed(*seed, own->corrections);
    std::vector<seed_word> learnt;
    std::vector<seed_word> held;
    const std::vector<int> groups = lemma_group_lines(*seed);
    for (std::size_t i = 0; i < seed->size(); ++i)
        (groups[i] % HELD_OUT_EVERY == 0 ? held : learnt).push_back((*seed)[i]);

    stress_lists lists;
    stress_guesser guesser;
    make_stress_lists(learnt, read_all(SLOVO_LEMMA_LIST), lists, guesser,
                      tables_apart_from(own->tables, held), own->corrections);
    std::vector<arl_rec> checked;
    std::vector<arl_rec> guessed;
    std::vector<arl_rec> single;
    put_stress_list(LIST_B_STRESS_FILE3, lists.checked, checked);
    put_stress_list(LIST_B_STRESS_FILE32, lists.guessed, guessed);
    put_stress_list(LIST_B_S_SINGLE, lists.single, single);
    const auto prefer_lines =
        make_prefer_list(learnt, own->corrections, read_all(SLOVO_LEMMA_LIST));
    std::vector<arl_rec> prefer;
    put_stress_list(LIST_B_S3_PREFER, prefer_lines, prefer);
    const std::optional<std::vector<int>> espeak = espeak_from_start(held);

    std::array<tally, 3> by_kind{};
    step_tally by_step;
    for (std::size_t i = 0; i < held.size(); ++i) {
        const seed_word& w = held[i];
        const int truth = stressed_from_end(w.stressed);
        const int syllables = get_ct_stress(w.word);
        tally& t = by_kind[score_guess(guesser, w, by_kind, by_step)];
        t.penultimate += truth == 2 ? 1 : 0;
        if (espeak) t.espeak += (*espeak)[i] == syllables - truth + 1 ? 1 : 0;
        const auto [stressed, source] = program_stress(w.word);
        t.program += count_stress(stressed) == 1 && stressed_from_end(stressed) == truth ? 1 : 0;
        if (syllables >= 2 && cyrillic_letters_only(w.word)) {
            ++t.markable;
            t.unmarked += count_stress(stressed) == 0 ? 1 : 0;
        }
    }
    const tally all = sum_of(by_kind);
    std::printf(
        "Held out: the lemma groups of every %dth line of the seed, %zu words; learnt from the "
        "other %zu.\n",
        HELD_OUT_EVERY, held.size(), learnt.size());
    std::printf("Share of words whose stressed syllable is right:\n");
    std::printf("%-14s %6s %9s %12s %10s %9s\n", "", "words", "guesser", "penultimate", "espeak-ng",
                "program");
    const auto row_of = [&](const char* name, const tally& t) {
        std::printf("%-14s %6d %8.1f%% %11.1f%% ", name, t.words, share(t.guesser, t.words),
                    share(t.penultimate, t.words));
        if (espeak)
            std::printf("%9.1f%% ", share(t.espeak, t.words));
        else
            std::printf("%10s ", "-");
        std::printf("%8.1f%%\n", share(t.program, t.words));
    };
    for (std::size_t k = 0; k < KIND_NAMES.size(); ++k) row_of(KIND_NAMES[k], by_kind[k]);
    row_of("all", all);
    print_steps(by_step);
    std::printf("Guesser alone: %.1f%%\n", share(all.guesser, all.words));
    std::printf("Program end to end: %.1f%% (unknown words %.1f%%)\n",
                share(all.program, all.words),
                share(by_kind[KIND_UNKNOWN].program, by_kind[KIND_UNKNOWN].words));
    std::printf(
        "Left unmarked, of %d words of two or more syllables in Cyrillic letters only: "
        "%.1f%%\n",
        all.markable, share(all.unmarked, all.markable));
    if (!espeak) std::printf("espeak-ng (-v bg) is not installed or did not run: no figures\n");
    return 0;
}

// The folds of --folds: the learnt lines by their lemma group's first line's last digit, 1 to 9;
// at most this
// many are scored at once, each in a process of its own.
constexpr int FOLDS = HELD_OUT_EVERY - 1;
constexpr int FOLDS_AT_ONCE = 3;

// The classes of a seed word guessed as `guessed` by the step `how`, UTF-8: "step ...",
// "row ...", "-xx", "-xxx", "syllables n", "stressed n, guessed m".
std::vector<std::string> word_classes(const seed_word& w, const std::string& guessed,
                                      const char* how) {
    std::string row = "none";
    if (const bgmul_rec* rec = find_bgmul(w.word))
        walk_analyses(*rec, [&](const bg_analysis& a) {
            row = std::string(a.type_name);
            return true;
        });
    const auto last = [&](std::size_t letters) {
        return "-" +
               cp1251_to_utf8(w.word.substr(w.word.size() - std::min(letters, w.word.size())));
    };
    return {"step " + std::string(how),
            "row " + row,
            last(2),
            last(3),
            "syllables " + std::to_string(get_ct_stress(w.word)),
            "stressed " + std::to_string(stressed_from_end(w.stressed)) + ", guessed " +
                std::to_string(stressed_from_end(guessed))};
}

// Prints each kind of class (the n-th field of the "c" lines) with its words and wrong guesses,
// the classes with the most wrong guesses first, at most `top` of each kind.
void print_classes(const std::vector<std::vector<std::string>>& lines, std::size_t top) {
    static const std::array<const char*, 6> kinds = {
        "step", "row", "last two letters", "last three letters", "syllables", "where"};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        std::map<std::string, std::pair<int, int>> counts;  // words, wrong
        for (const auto& line : lines) {
            if (line.size() <= k + 1) continue;
            auto& [words, wrong] = counts[line[k + 1]];
            ++words;
            wrong += line[0] == "0" ? 1 : 0;
        }
        std::vector<std::pair<std::string, std::pair<int, int>>> sorted(counts.begin(),
                                                                        counts.end());
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return a.second.second > b.second.second;
        });
        std::printf("Wrong guesses by %s:\n", kinds[k]);
        for (std::size_t i = 0; i < std::min(top, sorted.size()); ++i) {
            const auto& [name, c] = sorted[i];
            if (c.second == 0) break;
            std::printf("  %-28s %5d wrong of %5d (%.1f%% right)\n", name.c_str(), c.second,
                        c.first, share(c.first - c.second, c.first));
        }
    }
}

// Learns from the learnt lines outside the fold and scores those in it, as text lines: "k <kind>
// <words> <right>", "s <words> <right> <step>" and, for each word guessed wrong, "w <kind>
// <TAB> <stressed> <TAB> <guessed> <TAB> <step>" (UTF-8), and for each word "c" and its classes
// (see word_classes).
std::string score_fold(const std::vector<seed_word>& learnt, const std::vector<int>& groups,
                       const own_words& own, int fold) {
    std::vector<seed_word> train;
    std::vector<seed_word> test;
    for (std::size_t i = 0; i < learnt.size(); ++i)
        (groups[i] % HELD_OUT_EVERY == fold ? test : train).push_back(learnt[i]);
    stress_lists lists;
    stress_guesser guesser;
    make_stress_lists(train, "", lists, guesser, tables_apart_from(own.tables, test),
                      own.corrections);
    std::array<tally, 3> by_kind{};
    step_tally by_step;
    std::string wrong;
    for (const seed_word& w : test) {
        const int right = sum_of(by_kind).guesser;
        const std::size_t kind = score_guess(guesser, w, by_kind, by_step);
        const char* how = nullptr;
        const std::string guessed = guess_stressed(guesser, w.word, &how);
        const bool wrong_guess = sum_of(by_kind).guesser == right;
        if (wrong_guess)
            wrong += "w " + std::string(KIND_NAMES[kind]) + "\t" + cp1251_to_utf8(w.stressed) +
                     "\t" + cp1251_to_utf8(guessed) + "\t" + how + "\n";
        wrong += "c " + std::string(wrong_guess ? "0" : "1");
        for (const std::string& c : word_classes(w, guessed, how)) wrong += "\t" + c;
        wrong += "\n";
    }
    // The guesser as a session learns it for the words the morphology does not know: learnt and
    // trained from the same checked stresses, guessing with no row.
    int session_right = 0;
    for (const seed_word& w : test)
        session_right += guess_from_end(guesser, w.word, -1) == stressed_from_end(w.stressed);
    std::string out =
        "r " + std::to_string(test.size()) + " " + std::to_string(session_right) + "\n";
    for (std::size_t k = 0; k < by_kind.size(); ++k)
        out += "k " + std::to_string(k) + " " + std::to_string(by_kind[k].words) + " " +
               std::to_string(by_kind[k].guesser) + "\n";
    for (const auto& [step, counts] : by_step)
        out += "s " + std::to_string(counts.first) + " " + std::to_string(counts.second) + " " +
               step + "\n";
    return out + wrong;
}

// What --folds prints besides the figures.
enum class fold_detail { none, wrong, classes };

int cross_validate(fold_detail detail) {
    if (!load_program(SLOVO_START)) return 1;
    std::optional<std::vector<seed_word>> seed = load_seed();
    const std::optional<own_words> own = load_own_words();
    if (!seed || !own) return 1;
    correct_seed(*seed, own->corrections);
    std::vector<seed_word> learnt;
    std::vector<int> groups;
    const std::vector<int> all_groups = lemma_group_lines(*seed);
    for (std::size_t i = 0; i < seed->size(); ++i)
        if (all_groups[i] % HELD_OUT_EVERY != 0) {
            learnt.push_back((*seed)[i]);
            groups.push_back(all_groups[i]);
        }
    std::fflush(stdout);
    // Each fold's lines come back through a pipe from a process of its own; the pipes are read
    // one after another, a process whose lines outgrow its pipe's buffer waiting for its turn.
    std::array<std::string, FOLDS + 1> results;
    for (int first = 1; first <= FOLDS; first += FOLDS_AT_ONCE) {
        std::vector<std::pair<pid_t, int>> running;
        for (int fold = first; fold <= std::min(FOLDS, first + FOLDS_AT_ONCE - 1); ++fold) {
            std::array<int, 2> ends{};
            if (pipe(ends.data()) != 0) return 1;
            const pid_t child = fork();
            if (child < 0) return 1;
            if (child == 0) {
                close(ends[0]);
                const std::string out = score_fold(learnt, groups, *own, fold);
                std::size_t done = 0;
                while (done < out.size()) {
                    const ssize_t n = write(ends[1], out.data() + done, out.size() - done);
                    if (n <= 0) _exit(1);
                    done += static_cast<std::size_t>(n);
                }
                _exit(0);
            }
            close(ends[1]);
            running.emplace_back(child, ends[0]);
        }
        for (std::size_t i = 0; i < running.size(); ++i) {
            const auto [child, from] = running[i];
            std::string& out = results[static_cast<std::size_t>(first) + i];
            std::array<char, 4096> buffer{};
            for (ssize_t n; (n = read(from, buffer.data(), buffer.size())) > 0;)
                out.append(buffer.data(), static_cast<std::size_t>(n));
            close(from);
            int status = 0;
            waitpid(child, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "fold %zu failed\n", static_cast<std::size_t>(first) + i);
                return 1;
            }
        }
    }
    std::array<tally, 3> by_kind{};
    step_tally by_step;
    tally session;
    std::string wrong_words;
    std::vector<std::vector<std::string>> classes;
    for (const std::string& out : results) {
        std::istringstream lines(out);
        for (std::string tag; lines >> tag;) {
            int a = 0;
            int b = 0;
            if (tag == "r") {
                lines >> a >> b;
                session.words += a;
                session.guesser += b;
            } else if (tag == "w") {
                std::string line;
                std::getline(lines, line);
                wrong_words += line + "\n";
            } else if (tag == "c") {
                std::string line;
                lines >> std::ws;
                std::getline(lines, line);
                std::vector<std::string>& fields = classes.emplace_back();
                for (std::size_t from = 0;;) {
                    const std::size_t tab = line.find('\t', from);
                    fields.push_back(line.substr(from, tab - from));
                    if (tab == std::string::npos) break;
                    from = tab + 1;
                }
            } else if (tag == "k") {
                std::size_t kind = 0;
                lines >> kind >> a >> b;
                by_kind.at(kind).words += a;
                by_kind.at(kind).guesser += b;
            } else {
                std::string step;
                lines >> a >> b >> std::ws;
                std::getline(lines, step);
                by_step[step].first += a;
                by_step[step].second += b;
            }
        }
    }
    const tally all = sum_of(by_kind);
    std::printf(
        "Folds: the %zu learnt lines of the seed by the last digit of their lemma group's first "
        "line; each of the %d scored by a guesser learnt from the other %d.\n",
        learnt.size(), FOLDS, FOLDS - 1);
    std::printf("Share of words whose stressed syllable is right:\n");
    for (std::size_t k = 0; k < KIND_NAMES.size(); ++k)
        std::printf("%-14s %6d %8.1f%%\n", KIND_NAMES[k], by_kind[k].words,
                    share(by_kind[k].guesser, by_kind[k].words));
    std::printf("%-14s %6d %8.2f%%\n", "all", all.words, share(all.guesser, all.words));
    print_steps(by_step);
    std::printf("The session's guesser for unknown words (no row): %.2f%%\n",
                share(session.guesser, session.words));
    if (detail == fold_detail::wrong)
        std::printf("The words guessed wrong (kind, stressed, guessed):\n%s", wrong_words.c_str());
    if (detail == fold_detail::classes) print_classes(classes, 25);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--held-out") return held_out();
    if (argc == 2 && std::string_view(argv[1]) == "--folds")
        return cross_validate(fold_detail::none);
    if (argc == 2 && std::string_view(argv[1]) == "--folds-wrong")
        return cross_validate(fold_detail::wrong);
    if (argc == 2 && std::string_view(argv[1]) == "--folds-classes")
        return cross_validate(fold_detail::classes);
    if (argc == 2) return print_words(argv[1]);
    std::fprintf(
        stderr,
        "usage: stress_report <words> | stress_report --held-out | stress_report --folds | "
        "stress_report --folds-wrong | stress_report --folds-classes\n");
    return 2;
}
