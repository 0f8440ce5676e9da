// SPDX-License-Identifier: GPL-2.0-or-later
// bench/bulgarian_bench_data.h: what the speller benchmarks measure on: the real main list and
// full-form table of the start folder, real words drawn from the frequency list and misspellings
// made of them.
#pragma once
#include "foundation/base/encoding.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "morphology/full_forms.h"
#include "speller/state.h"
#include "tests/support/paradigm_table.h"

#include "bench/bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// The main list of the start folder in the store, and the full-form table; false, after saying
// so, when the build has not made them.
inline bool load_main_list() {
    static std::vector<arl_rec> records(1'200'000);
    test::complete_paradigm_table();
    init_ascii_LETTERS_arrays(charset_settings{});
    sort_fixed_lists();
    gl_enrank_one.value = ENRANK_ONE_VALUE;
    const int n = fl_to_list(records, SLOVO_START_ALT "/b_bulgarian.txt",
                             {.sorted = true, .digits = true, .limit = PoolLimit::settings});
    if (n > 0) {
        b_glob[LIST_B_BULGARIAN].items = records.data();
        b_glob[LIST_B_BULGARIAN].count = n;
        load_bgmul(SLOVO_START_ALT);
    }
    if (n > 0 && bgmul_ct > 0) return true;
    std::fprintf(stderr, "no main list or lemma list in %s (build the start_folder target)\n",
                 SLOVO_START_ALT);
    return false;
}

// The corpus list b_bulgarian_corpus of the start folder, which start-up loads beside the main
// list and whose counts order the main list's suggestions of equal rank; false, after saying so,
// when the build has not made it.
inline bool load_corpus_list() {
    static std::vector<arl_rec> records(200'000);
    const int n = fl_to_list(records, SLOVO_START_ALT "/b_bulgarian_corpus.txt",
                             {.digits = true, .limit = PoolLimit::settings});
    if (n > 0) {
        b_glob[LIST_B_BULGARIAN_CORPUS].items = records.data();
        b_glob[LIST_B_BULGARIAN_CORPUS].count = n;
        return true;
    }
    std::fprintf(stderr, "no corpus list in %s (build the start_folder target)\n", SLOVO_START_ALT);
    return false;
}

// Whether the frequency list gave as many words as wanted; says so when it did not.
inline bool frequency_list_gave(std::size_t got, std::size_t wanted) {
    if (got == wanted) return true;
    std::fprintf(stderr, "no frequency list at %s\n", SLOVO_FREQUENCY_LIST);
    return false;
}

inline bool listed(std::string_view w) {
    return find_in_list(b_glob[LIST_B_BULGARIAN], w) != nullptr;
}

// The forms of the frequency list ("word count" lines, UTF-8) that the main list holds, in
// Windows-1251, most frequent first, with their counts; at most `most` of them.
struct frequency_words {
    std::vector<std::string> words;
    std::vector<double> counts;
};
inline frequency_words listed_frequency_words(std::size_t most = SIZE_MAX) {
    frequency_words out;
    std::ifstream in(SLOVO_FREQUENCY_LIST);
    for (std::string line; out.words.size() < most && std::getline(in, line);) {
        std::istringstream fields(line);
        std::string word;
        double count = 0;
        if (!(fields >> word >> count) || count <= 0) continue;
        const std::string w = utf8_to_cp1251(word);
        if (w.find('?') != std::string::npos || !listed(w)) continue;
        out.words.push_back(w);
        out.counts.push_back(count);
    }
    return out;
}

// A real text of `n` words: the listed forms drawn as often as they are counted.
inline std::vector<std::string> drawn_text(std::size_t n, std::uint32_t seed) {
    const frequency_words f = listed_frequency_words();
    std::vector<std::string> text;
    if (f.words.empty()) return text;
    std::discrete_distribution<std::size_t> by_count(f.counts.begin(), f.counts.end());
    std::mt19937 random(seed);
    text.reserve(n);
    while (text.size() < n) text.push_back(f.words[by_count(random)]);
    return text;
}

// `n` misspellings, each one random edit (a letter dropped, added, changed, or two neighbours
// swapped) of one of the `source_words` most frequent listed forms of 3 to MAX_SUGGEST_WORD
// bytes, that gives no word of the main list; the same seed gives the same words.
inline std::vector<misspelling> make_misspellings(std::size_t n, std::size_t source_words,
                                                  std::uint32_t seed) {
    std::vector<std::string> source;
    for (const std::string& w : listed_frequency_words().words)
        if (w.size() >= 3 && w.size() <= MAX_SUGGEST_WORD && source.size() < source_words)
            source.push_back(w);
    // The 30 letters of the Bulgarian alphabet: а-я without ы and э.
    std::string letters;
    for (unsigned c = 0xE0; c <= 0xFF; ++c)
        if (c != 0xFB && c != 0xFD) letters.push_back(static_cast<char>(c));
    return make_misspellings_of(source, letters, listed, n, seed);
}

}  // namespace bench
