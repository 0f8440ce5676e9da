// SPDX-License-Identifier: GPL-2.0-or-later
// bench/counted_text.h: for the benchmarks of the per-token rules: every allocation of the program
// counted, and a right-pane text of real Bulgarian words. Include it in one source of a benchmark
// program only: it replaces the program's operator new.
#pragma once
#include "bench/frequency_words.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace bench {

inline std::atomic<std::size_t> allocations{0};

// `tokens` words drawn as often as the frequency list counts them, in the right-pane array; most
// follow a blank, some a comma or a sentence end. False when there is no frequency list.
inline bool fill_right_pane(std::size_t tokens) {
    std::vector<std::string> words;
    std::vector<double> counts;
    read_frequency_list(words, counts);
    if (words.empty()) return false;
    init_ascii_LETTERS_arrays(charset_settings{});
    set_option("MAX_WORDS_IN_FILE", static_cast<std::int32_t>(tokens + 4'096));
    smakeR();
    std::discrete_distribution<std::size_t> by_count(counts.begin(), counts.end());
    std::mt19937 gen(2026);
    for (std::size_t i = 0; i < tokens; ++i) {
        const unsigned r = gen() % 100;
        const char* sep = i == 0 ? "" : r < 8 ? ". " : r < 16 ? ", " : " ";
        sen_put(sen_right, sep, words[by_count(gen)], static_cast<std::int32_t>(i));
    }
    sen_end_text(sen_right, static_cast<std::int32_t>(tokens));
    return true;
}

}  // namespace bench

// Every allocation of the program is counted. The replacement pair hands new's blocks to free,
// which the compiler cannot tell from a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
