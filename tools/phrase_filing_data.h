// SPDX-License-Identifier: GPL-2.0-or-later
// tools/phrase_filing_data.h: the windows, keys, outcome names, summaries, black files and the
// "те бяха" changes by which the phrase study files the context of an occurrence. The tables are
// data (data/phrases/phrase_filing.txt), generated in Windows-1251; names are printf formats of
// "%s" only.
#pragma once
#include <array>
#include <cstddef>

namespace phrase_filing {

// What the context stress tables hold for a window's key.
enum class outcome {
    out_none,
    out_firm,
    out_no_word,
    out_no_bare,
    out_in_code,
    out_at2_word,
    out_at_word,
    out_blue,
    out_green
};
// The outcomes that name a key file, in the order of an outcome_names row.
inline constexpr std::size_t OUTCOME_NAMED = 8;
using outcome_names = std::array<const char*, OUTCOME_NAMED>;
// The fallback name when a class tag is present, and when it is not.
struct fallback_pair {
    const char* with_class;
    const char* without_class;
};
// Which separator of the occurrence a test looks at.
enum class sep_kind { none, before, prev, next, next2 };
struct window_row {
    const char* folder;
    const char* key;
};
struct partial_row {
    const char* window;
    const char* label;
    const char* key;
    sep_kind one_blank;  // the table entry counts only when this separator is exactly " "
};
enum class black_test { dash, question, sentence, always };
// A link of a black chain: the test on a separator, only when `plain` (if any) is plain.
struct black_link {
    black_test test;
    sep_kind sep;
    sep_kind plain;
    const char* file;
};
enum class te_test {
    slot27,
    slot36,
    only_adj,
    only_adv,
    only_numeral,
    adj_adv_pair,
    only_noun,
    participle,
    none
};
struct te_row {
    te_test test;
    bool prefix;  // else a suffix after the whole name
    const char* text;
};

#include "phrase_filing_data.inc"

// A prefix of the "те бяха" changes keeps at most this many characters of the name after it.
inline constexpr std::size_t TE_PREFIX_KEEP = 59;
// The limits of the names, in characters.
inline constexpr std::size_t KEY_NAME_MAX = 255;
inline constexpr std::size_t SUMMARY_NAME_MAX = 199;

}  // namespace phrase_filing
