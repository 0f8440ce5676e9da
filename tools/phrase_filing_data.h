// SPDX-License-Identifier: GPL-2.0-or-later
// tools/phrase_filing_data.h: the windows, keys, outcome names, summaries, black files and the
// "те бяха" changes by which the phrase study files the context of an occurrence. UTF-8 like
// tools/phrase_data.h; names are printf formats of "%s" only.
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

// The windows in the order they run: folder and key format.
inline constexpr std::array<window_row, 5> WINDOWS = {{
    {"_1", "2%s%s%s"},
    {"3", "2%s%s%s%s%s"},
    {"_2", "3%s%s%s%s%s"},
    {"1", "1%s%s%s"},
    {"2", "1%s%s%s%s%s"},
}};
// The partial keys: window, label, key format, the separator that must be one blank.
inline constexpr std::array<partial_row, 4> PARTIAL_KEYS = {{
    {"3", "ЧАСТИЧНО 1 и 2", "2%s%s%s", sep_kind::next},
    {"3", "ЧАСТИЧНО 2 и 3", "1%s%s%s", sep_kind::before},
    {"_2", "ЧАСТИЧНО 2 и 3", "2%s%s%s", sep_kind::prev},
    {"2", "ЧАСТИЧНО 1 и 2", "1%s%s%s", sep_kind::next2},
}};
// The key file names by outcome (out_firm … out_green), per window: the full key, then its
// partial keys in the order they are tried.
inline constexpr std::array<outcome_names, 1> NAMES_W1 = {{
    {{"!(ТВЪРДО %s)2%s_%s%s%s.txt", "##(%s)2%s_%s%s%s.txt", "##2%s_%s%s%s.txt",
      "#(В КОДА)2%s_%s%s%s.txt", "@@(%s)2%s_%s%s%s.txt", "@(%s)2%s_%s%s%s.txt",
      "+(BLUE %s)2%s_%s%s%s.txt", "+(GREEN %s)2%s_%s%s%s.txt"}},
}};
inline constexpr fallback_pair NAMES_W1_FALLBACK = {"%s%s2%s%s%s%s%s%s.txt",
                                                    "%s%s2%s%s%s%s(%s)%s.txt"};
inline constexpr std::array<outcome_names, 3> NAMES_3 = {{
    {{"!(ТВЪРДО %s)2%s_%s_%s%s%s.txt", "##(%s)2%s_%s_%s%s%s.txt", "##2%s_%s_%s%s%s.txt",
      "#(В КОДА)2%s_%s_%s%s%s.txt", "@@(%s)2%s_%s_%s%s%s.txt", "@(%s)2%s_%s_%s%s%s.txt",
      "+(BLUE %s)2%s_%s_%s%s%s.txt", "+(GREEN %s)2%s_%s_%s%s%s.txt"}},
    {{"!(ТВЪРДО ЧАСТИЧНО 1 и 2 %s)2%s_%s_%s%s%s.txt", "##(ЧАСТИЧНО 1 и 2 %s)2%s_%s_%s%s%s.txt",
      "##(ЧАСТИЧНО 1 и 2)2%s_%s_%s%s%s.txt", "#(В КОДА ЧАСТИЧНО 1 и 2)2%s_%s_%s%s%s.txt",
      "@@(ЧАСТИЧНО 1 и 2 %s)2%s_%s_%s%s%s.txt", "@(ЧАСТИЧНО 1 и 2 %s)2%s_%s_%s%s%s.txt",
      "=(BLUE ЧАСТИЧНО 1 и 2 %s)2%s_%s_%s%s%s.txt", "=(GREEN ЧАСТИЧНО 1 и 2 %s)2%s_%s_%s%s%s.txt"}},
    {{"!(ТВЪРДО ЧАСТИЧНО 2 и 3 %s)2%s_%s_%s%s%s.txt", "##(ЧАСТИЧНО 2 и 3 %s)2%s_%s_%s%s%s.txt",
      "##(ЧАСТИЧНО 2 и 3)2%s_%s_%s%s%s.txt", "#(В КОДА ЧАСТИЧНО 2 и 3)2%s_%s_%s%s%s.txt",
      "@@(ЧАСТИЧНО 2 и 3 %s)2%s_%s_%s%s%s.txt", "@(ЧАСТИЧНО 2 и 3 %s)2%s_%s_%s%s%s.txt",
      "=(BLUE ЧАСТИЧНО 2 и 3 %s)2%s_%s_%s%s%s.txt", "=(GREEN ЧАСТИЧНО 2 и 3 %s)2%s_%s_%s%s%s.txt"}},
}};
inline constexpr fallback_pair NAMES_3_FALLBACK = {"%s%s2%s%s%s%s%s%s%s.txt",
                                                   "%s%s2%s%s%s%s%s%s%s.txt"};
inline constexpr std::array<outcome_names, 2> NAMES_W2 = {{
    {{"!(ТВЪРДО %s)3%s_%s_%s%s%s%s.txt", "##(%s)3%s_%s_%s%s%s%s.txt", "##3%s_%s_%s%s%s%s.txt",
      "#(В КОДА)3%s_%s_%s%s%s%s.txt", "@@(%s)3%s_%s_%s%s%s%s.txt", "@(%s)3%s_%s_%s%s%s%s.txt",
      "+(BLUE %s)3%s_%s_%s%s%s%s.txt", "+(GREEN %s)3%s_%s_%s%s%s%s.txt"}},
    {{"!(ТВЪРДО ЧАСТИЧНО 2 и 3 %s)3%s_%s_%s%s%s%s.txt", "##(ЧАСТИЧНО 2 и 3 %s)3%s_%s_%s%s%s%s.txt",
      "##(ЧАСТИЧНО 2 и 3)3%s_%s_%s%s%s%s.txt", "#(В КОДА ЧАСТИЧНО 2 и 3)3%s_%s_%s%s%s%s.txt",
      "@@(ЧАСТИЧНО 2 и 3 %s)3%s_%s_%s%s%s%s.txt", "@(ЧАСТИЧНО 2 и 3 %s)3%s_%s_%s%s%s%s.txt",
      "=(BLUE ЧАСТИЧНО 2 и 3 %s)3%s_%s_%s%s%s%s.txt",
      "=(GREEN ЧАСТИЧНО 2 и 3 %s)3%s_%s_%s%s%s%s.txt"}},
}};
inline constexpr fallback_pair NAMES_W2_FALLBACK = {"%s%s3%s%s%s%s%s%s%s%s%s.txt",
                                                    "%s%s3%s%s%s%s%s%s%s(%s)%s.txt"};
inline constexpr std::array<outcome_names, 1> NAMES_1 = {{
    {{"!(ТВЪРДО %s)1%s_%s%s%s.txt", "##(%s)1%s_%s%s%s.txt", "##1%s_%s%s%s.txt",
      "#(В КОДА)1%s_%s%s%s.txt", "@@(%s)1%s_%s%s%s.txt", "@(%s)1%s_%s%s%s.txt",
      "+(BLUE %s)1%s_%s%s%s.txt", "+(GREEN %s)1%s_%s%s%s.txt"}},
}};
inline constexpr fallback_pair NAMES_1_FALLBACK = {"%s%s1%s%s%s%s%s%s.txt",
                                                   "%s%s1%s%s%s%s(%s)%s.txt"};
inline constexpr std::array<outcome_names, 2> NAMES_2 = {{
    {{"!(ТВЪРДО %s)1%s_%s_%s%s%s.txt", "##(%s)1%s_%s_%s%s%s.txt", "##1%s_%s_%s%s%s.txt",
      "#(В КОДА)1%s_%s_%s%s%s.txt", "@@(%s)1%s_%s_%s%s%s.txt", "@(%s)1%s_%s_%s%s%s.txt",
      "+(BLUE %s)1%s_%s_%s%s%s.txt", "+(GREEN %s)1%s_%s_%s%s%s.txt"}},
    {{"!(ТВЪРДО ЧАСТИЧНО 1 и 2 %s)1%s_%s_%s%s%s.txt", "##(ЧАСТИЧНО 1 и 2 %s)1%s_%s_%s%s%s.txt",
      "##(ЧАСТИЧНО 1 и 2)1%s_%s_%s%s%s.txt", "#(В КОДА ЧАСТИЧНО 1 и 2)1%s_%s_%s%s%s.txt",
      "@@(ЧАСТИЧНО 1 и 2 %s)1%s_%s_%s%s%s.txt", "@(ЧАСТИЧНО 1 и 2 %s)1%s_%s_%s%s%s.txt",
      "=(BLUE ЧАСТИЧНО 1 и 2 %s)1%s_%s_%s%s%s.txt", "=(GREEN ЧАСТИЧНО 1 и 2 %s)1%s_%s_%s%s%s.txt"}},
}};
inline constexpr fallback_pair NAMES_2_FALLBACK = {"%s%s1%s%s%s%s%s%s%s%s.txt",
                                                   "%s%s1%s%s%s%s%s%s(%s)%s.txt"};
// Summaries on the unresolved path, by outcome out_firm … out_at2_word in the order of
// UNRESOLVED_OUTCOMES: full key, "ЧАСТИЧНО 1 и 2", "ЧАСТИЧНО 2 и 3".
inline constexpr std::array<outcome, 5> UNRESOLVED_OUTCOMES = {
    outcome::out_firm, outcome::out_no_word, outcome::out_no_bare, outcome::out_at_word,
    outcome::out_at2_word};
inline constexpr std::array<std::array<const char*, 3>, 5> UNRESOLVED_SUMMARIES = {{
    {"_==ОБОБЩЕНИ_(%s)%s%s.txt", "_==ОБОБЩЕНИ(ЧАСТИЧНО 1 и 2)(%s)%s%s.txt",
     "_==ОБОБЩЕНИ(ЧАСТИЧНО 2 и 3)(%s)%s%s.txt"},
    {"_##(%s)ОБОБЩЕНИ_(%s)%s%s.txt", "_##(%s)ОБОБЩЕНИ(ЧАСТИЧНО 1 и 2)(%s)%s%s.txt",
     "_##(%s)ОБОБЩЕНИ(ЧАСТИЧНО 2 и 3)(%s)%s%s.txt"},
    {"_##ОБОБЩЕНИ_(%s)%s%s.txt", "_##ОБОБЩЕНИ(ЧАСТИЧНО 1 и 2)(%s)%s%s.txt",
     "_##ОБОБЩЕНИ(ЧАСТИЧНО 2 и 3)(%s)%s%s.txt"},
    {"_@ОБОБЩЕНИ_(%s)%s%s.txt", "_@ОБОБЩЕНИ(ЧАСТИЧНО 1 и 2)(%s)%s%s.txt",
     "_@ОБОБЩЕНИ(ЧАСТИЧНО 2 и 3)(%s)%s%s.txt"},
    {"_@@ОБОБЩЕНИ_(%s)%s%s.txt", "_@@ОБОБЩЕНИ(ЧАСТИЧНО 1 и 2)_(%s)%s%s.txt",
     "_@@ОБОБЩЕНИ(ЧАСТИЧНО 2 и 3)_(%s)%s%s.txt"},
}};
// Summaries on the known path: out_blue, out_green, out_in_code, any other; by key: full,
// window "3" "ЧАСТИЧНО 1 и 2", window "3" "ЧАСТИЧНО 2 и 3", the partial key of "_2" and "2".
inline constexpr std::array<std::array<const char*, 4>, 4> KNOWN_SUMMARIES = {{
    {"_ИЗВЕСТНИ(BLUE)(%s)%s%s.txt", "_ИЗВЕСТНИ(BLUE-ЧАСТИЧНО 1 и 2)(%s)%s%s.txt",
     "_ИЗВЕСТНИ(BLUE-ЧАСТИЧНО 2 и 3)(%s)%s%s.txt", "_ИЗВЕСТНИ(BLUE-ЧАСТИЧНО)(%s)%s%s.txt"},
    {"_ИЗВЕСТНИ(GREEN)(%s)%s%s.txt", "_ИЗВЕСТНИ(GREEN-ЧАСТИЧНО 1 и 2)(%s)%s%s.txt",
     "_ИЗВЕСТНИ(GREEN-ЧАСТИЧНО 2 и 3)(%s)%s%s.txt", "_ИЗВЕСТНИ(GREEN-ЧАСТИЧНО)(%s)%s%s.txt"},
    {"_ИЗВЕСТНИ(КОД)_(%s)%s%s.txt", "_ИЗВЕСТНИ(КОД-ЧАСТИЧНО 1 и 2)_(%s)%s%s.txt",
     "_ИЗВЕСТНИ(КОД-ЧАСТИЧНО 2 и 3)_(%s)%s%s.txt", "_ИЗВЕСТНИ(КОД-ЧАСТИЧНО)_(%s)%s%s.txt"},
    {"_ИЗВЕСТНИ_(%s)%s%s.txt", "_ИЗВЕСТНИ_(%s)%s%s.txt", "_ИЗВЕСТНИ_(%s)%s%s.txt",
     "_ИЗВЕСТНИ_(%s)%s%s.txt"},
}};
// The black chains of the windows: the first link whose test holds names the file.
inline constexpr std::array<black_link, 4> BLACK_W1 = {{
    {black_test::dash, sep_kind::before, sep_kind::none, "ЧЕРНИ_ПРЯКА_РЕЧ.txt"},
    {black_test::question, sep_kind::before, sep_kind::none, "ЧЕРНИ_ИЗРЕЧЕНИЯ_ВЪПРОСИТЕЛНИ.txt"},
    {black_test::sentence, sep_kind::before, sep_kind::none, "ЧЕРНИ_ИЗРЕЧЕНИЯ_НЕВЪПРОСИТЕЛНИ.txt"},
    {black_test::always, sep_kind::none, sep_kind::none, "ЧЕРНИ_МЕЖДУДУМИЯ.txt"},
}};
inline constexpr std::array<black_link, 7> BLACK_3 = {{
    {black_test::dash, sep_kind::before, sep_kind::none, "ЧЕРНИ_ПРЯКА_РЕЧ_ПРЕД.txt"},
    {black_test::dash, sep_kind::next, sep_kind::none, "ЧЕРНИ_ПРЯКА_РЕЧ_СЛЕД.txt"},
    {black_test::question, sep_kind::next, sep_kind::none, "ЧЕРНИ_ИЗРЕЧЕНИЯ_ВЪПРОСИТЕЛНИ_СЛЕД.txt"},
    {black_test::sentence, sep_kind::next, sep_kind::none,
     "ЧЕРНИ_ИЗРЕЧЕНИЯ_НЕВЪПРОСИТЕЛНИ_СЛЕД.txt"},
    {black_test::question, sep_kind::before, sep_kind::none,
     "ЧЕРНИ_ИЗРЕЧЕНИЯ_ВЪПРОСИТЕЛНИ_ПРЕД.txt"},
    {black_test::sentence, sep_kind::before, sep_kind::none,
     "ЧЕРНИ_ИЗРЕЧЕНИЯ_НЕВЪПРОСИТЕЛНИ_ПРЕД.txt"},
    {black_test::always, sep_kind::none, sep_kind::none, "ЧЕРНИ_МЕЖДУДУМИЯ.txt"},
}};
inline constexpr std::array<black_link, 5> BLACK_W2 = {{
    {black_test::dash, sep_kind::before, sep_kind::none, "ЧЕРНИ_ПРЯКА_РЕЧ_ПРЕД.txt"},
    {black_test::dash, sep_kind::prev, sep_kind::before, "ЧЕРНИ_ПРЯКА_РЕЧ_ПРЕД2.txt"},
    {black_test::question, sep_kind::before, sep_kind::none, "ЧЕРНИ_ИЗРЕЧЕНИЯ_ВЪПРОСИТЕЛНИ.txt"},
    {black_test::sentence, sep_kind::before, sep_kind::none, "ЧЕРНИ_ИЗРЕЧЕНИЯ_НЕВЪПРОСИТЕЛНИ.txt"},
    {black_test::always, sep_kind::none, sep_kind::none, "ЧЕРНИ_МЕЖДУДУМИЯ.txt"},
}};
inline constexpr std::array<black_link, 4> BLACK_1 = {{
    {black_test::dash, sep_kind::next, sep_kind::none, "ЧЕРНИ_ПРЯКА_РЕЧ_СЛЕД.txt"},
    {black_test::question, sep_kind::next, sep_kind::none, "ЧЕРНИ_ИЗРЕЧЕНИЯ_ВЪПРОСИТЕЛНИ.txt"},
    {black_test::sentence, sep_kind::next, sep_kind::none, "ЧЕРНИ_ИЗРЕЧЕНИЯ_НЕВЪПРОСИТЕЛНИ.txt"},
    {black_test::always, sep_kind::none, sep_kind::none, "ЧЕРНИ_МЕЖДУДУМИЯ.txt"},
}};
inline constexpr std::array<black_link, 7> BLACK_2 = {{
    {black_test::dash, sep_kind::next, sep_kind::none, "ЧЕРНИ_ПРЯКА_РЕЧ_СЛЕД.txt"},
    {black_test::dash, sep_kind::next2, sep_kind::next, "ЧЕРНИ_ПРЯКА_РЕЧ_СЛЕД2.txt"},
    {black_test::question, sep_kind::next, sep_kind::none, "ЧЕРНИ_ИЗРЕЧЕНИЯ_ВЪПРОСИТЕЛНИ_СЛЕД.txt"},
    {black_test::sentence, sep_kind::next, sep_kind::none,
     "ЧЕРНИ_ИЗРЕЧЕНИЯ_НЕВЪПРОСИТЕЛНИ_СЛЕД.txt"},
    {black_test::question, sep_kind::next2, sep_kind::next,
     "ЧЕРНИ_ИЗРЕЧЕНИЯ_ВЪПРОСИТЕЛНИ_СЛЕД2.txt"},
    {black_test::sentence, sep_kind::next2, sep_kind::next,
     "ЧЕРНИ_НЕВЪПРОСИТЕЛНИ_ИЗРЕЧЕНИЯ_СЛЕД2.txt"},
    {black_test::always, sep_kind::none, sep_kind::none, "ЧЕРНИ_МЕЖДУДУМИЯ.txt"},
}};
// The word after "те бяха" changes the name of window "2": the first test that holds.
inline constexpr std::array<te_row, 9> TE_BYAHA = {{
    {te_test::slot27, true, "27_"},
    {te_test::slot36, true, "36_"},
    {te_test::only_adj, false, "2adj"},
    {te_test::only_adv, false, "2adv"},
    {te_test::only_numeral, false, "2num"},
    {te_test::adj_adv_pair, false, "2aa"},
    {te_test::only_noun, false, "2noun"},
    {te_test::participle, false, "2_36-55"},
    {te_test::none, true, "bad"},
}};

// A prefix of the "те бяха" changes keeps at most this many characters of the name after it.
inline constexpr std::size_t TE_PREFIX_KEEP = 59;
inline constexpr const char* TE_WORD = "те";
inline constexpr const char* BYAHA_WORD = "бяха";
// The limits of the names, in characters.
inline constexpr std::size_t KEY_NAME_MAX = 255;
inline constexpr std::size_t SUMMARY_NAME_MAX = 199;
// The word (the plural indefinite adjective before the target) that no table knows, in "_1".
inline constexpr const char* PL_INDEF_MISSING = "_ПРИЛ-МН_НЕЧЛ_ЛИПСВАЩИ_В_concat_NO(%s).txt";
inline constexpr const char* DIGIT_LATIN = "DIGIT_LATIN_UNICODE.txt";
inline constexpr const char* FAILED_NAME = "FAILED(%s).txt";
inline constexpr const char* UNKNOWN_SUMMARY = "_НЕИЗВЕСТНИ_(%s)%s%s.txt";
inline constexpr const char* UNKNOWN_CONC_SUMMARY = "_conc_НЕИЗВЕСТНИ_(%s)%s%s.txt";
inline constexpr const char* LONE_FOLDER = "0";
inline constexpr const char* LONE_NAME = "%s.txt";
inline constexpr const char* RISK_PREFIX = "_RISK_";
inline constexpr const char* MISS_PREFIX = "_MISS_";
inline constexpr const char* BOX_CAPTION = "Oops!";
inline constexpr const char* BOX_AT2_ALONE = "(2) Missing word after @";
inline constexpr const char* BOX_AT_ALONE = "(1) Missing word after @";
inline constexpr const char* BOX_LEAVE_FAILED = "DDD 7";
// Every write appends the context in this form.
inline constexpr const char* CONTEXT_FORMAT = "%s\r\n\r\n";

}  // namespace phrase_filing
