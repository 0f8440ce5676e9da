// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/token_suggest_fuzz.cpp: the English token report and its suggestions on any bytes, against
// small English lists of real words. The first byte of the input sets gl_ALLWAYS_SUGGEST (bit 0),
// gl_ENGLIST_ALLWAYS_SUGGEST (bit 1) and DEEP_SPELL (bit 2); the rest is the token. Both outputs
// stay within SPELLING_SIZE - 1 bytes; a token of wl_english gets no report unless always
// suggested; a report is whole lines; the definition lines are one per alternative; a token of
// fewer than 2 or more than MAX_SUGGEST_WORD bytes without a hyphen gets no suggestions; under
// gl_ALLWAYS_SUGGEST the token is not offered for itself; a second call gives the same outputs.
#include "foundation/base/options.h"
#include "foundation/state.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"
#include "fuzz/fuzz_support.h"
#include "speller/state.h"
#include "speller/token_suggest.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Common English words and a few forms; the first ones rank by their place.
constexpr std::string_view WORDS[] = {
    "the",   "a",      "be",      "is",      "it",      "of",      "to",       "and",
    "in",    "that",   "have",    "for",     "not",     "on",      "with",     "he",
    "as",    "you",    "do",      "at",      "this",    "but",     "his",      "by",
    "from",  "they",   "we",      "say",     "her",     "she",     "or",       "an",
    "will",  "my",     "one",     "all",     "would",   "there",   "their",    "what",
    "so",    "up",     "out",     "if",      "about",   "who",     "get",      "which",
    "go",    "me",     "when",    "make",    "can",     "like",    "time",     "no",
    "just",  "him",    "know",    "take",    "people",  "into",    "year",     "your",
    "good",  "some",   "could",   "them",    "see",     "other",   "than",     "then",
    "now",   "look",   "only",    "come",    "its",     "over",    "think",    "also",
    "back",  "after",  "use",     "two",     "how",     "our",     "work",     "first",
    "well",  "way",    "even",    "new",     "want",    "because", "any",      "these",
    "give",  "day",    "most",    "us",      "happy",   "hello",   "help",     "going",
    "house", "church", "study",   "become",  "caution", "player",  "advisor",  "expose",
    "lot",   "banana", "receive", "believe", "until",   "address", "separate", "government",
    "color", "colour", "realize", "worker",  "cat",     "dog's",   "o'clock",  "well-known",
    "Smith", "Paris",  "NASA",    "kind",    "kindness"};
constexpr std::size_t RANKED = 100;

struct Lists {
    std::vector<std::string> values;
    std::vector<arl_rec> english, capit, names, abbreviations, dictionary;
};

void build_lists(Lists& lists) {
    reset_foundation_state();
    reset_speller_state();
    init_ascii_LETTERS_arrays(charset_settings{});
    lists.values.reserve(std::size(WORDS));
    for (std::size_t i = 0; i < std::size(WORDS); ++i) {
        const char* word = WORDS[i].data();
        lists.values.push_back(std::to_string(i + 1));
        lists.english.push_back({word, i < RANKED ? lists.values.back().c_str() : nullptr});
        if (i % 3 == 0) lists.dictionary.push_back({word, "@ # sense [BULK] # another (M)"});
    }
    lists.capit = {{"Smith", nullptr}, {"Paris", nullptr}};
    lists.names = {{"Smith", nullptr}, {"kind", nullptr}};
    lists.abbreviations = {{"NASA", nullptr}, {"it", nullptr}};
    fuzz::install_list(m_glob[LIST_WL_ENGLISH], lists.english);
    fuzz::install_list(m_glob[LIST_WL_SURNAME], lists.names);
    fuzz::install_list(m_glob[LIST_WL_ABBREVIATION], lists.abbreviations);
    fuzz::install_list(b_glob[LIST_B_CAPIT], lists.capit);
    fuzz::install_list(b_glob[LIST_B_EN_BG], lists.dictionary);

    // A run against lists that find nothing would test little: a slip must find its word.
    std::string report;
    token_suggest("helo", report);
    FUZZ_CHECK(spelling_sh.find("hello") != std::string::npos);
    reset_speller_state();
}

struct Outputs {
    std::string report, sh, long_list, bf;
    std::u16string bw;
    std::int32_t count;
    bool operator==(const Outputs&) const = default;
};

Outputs run(std::string_view token) {
    reset_speller_state();
    Outputs o;
    token_suggest(token, o.report);
    o.sh = spelling_sh;
    o.long_list = spelling_long;
    o.count = gl_suggest_ct;
    define_all_suggestions(list_records(b_glob[LIST_B_EN_BG]));
    o.bf = bF;
    o.bw = bW;
    return o;
}

template <class Char>
std::size_t occurrences(std::basic_string_view<Char> text, std::basic_string_view<Char> what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != text.npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

void check(std::string_view token) {
    const Outputs got = run(token);
    FUZZ_CHECK(got.sh.size() <= SPELLING_SIZE - 1 && got.long_list.size() <= SPELLING_SIZE - 1);
    FUZZ_CHECK(got.count >= 0 && static_cast<std::size_t>(got.count) <= LAR_MAX);
    if (got.count == 0) FUZZ_CHECK(got.sh.empty() && got.long_list.empty());
    const bool listed = find_in_list(m_glob[LIST_WL_ENGLISH], token) != nullptr;
    if (listed && gl_ENGLIST_ALLWAYS_SUGGEST == 0) FUZZ_CHECK(got == Outputs{});
    if (!got.report.empty()) FUZZ_CHECK(got.report.ends_with("\r\n"));
    // One definition line per alternative.
    const std::size_t alternatives = got.sh.empty() ? 0 : occurrences<char>(got.sh, "|") + 1;
    FUZZ_CHECK(occurrences<char>(got.bf, "\n") == alternatives);
    FUZZ_CHECK(occurrences<char16_t>(got.bw, u"\n") == alternatives);
    const bool hyphen = token.find('-', 1) != std::string_view::npos;
    if (!hyphen && (token.size() < 2 || token.size() > MAX_SUGGEST_WORD))
        FUZZ_CHECK(got.count == 0);
    if (gl_ALLWAYS_SUGGEST != 0 && token.find('|') == std::string_view::npos)
        for (std::size_t from = 0; from < got.sh.size();) {
            const std::size_t bar = std::min(got.sh.find(" | ", from), got.sh.size());
            FUZZ_CHECK(!equal_nocase(std::string_view(got.sh).substr(from, bar - from), token));
            from = bar + 3;
        }
    FUZZ_CHECK(run(token) == got);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    static Lists lists;
    build_lists(lists);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    gl_ALLWAYS_SUGGEST = data[0] & 1;
    gl_ENGLIST_ALLWAYS_SUGGEST = (data[0] >> 1) & 1;
    OP[OPT_DEEP_SPELL].value = (data[0] >> 2) & 1;
    check(fuzz::bytes_of(data + 1, size - 1));
    return 0;
}
