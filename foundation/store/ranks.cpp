// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/ranks.h"

#include "foundation/base/messages.h"
#include "foundation/base/run_state.h"
#include "foundation/store/word_store.h"
#include "foundation/text/strings.h"
#include "platform/program_windows.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// " (корпус)" in Windows-1251.
constexpr std::string_view CORPUS_NOTE = " (\352\356\360\357\363\361)";

// A value as C's atoi reads it: blanks, a sign, the digits that follow; no digits read as 0. A
// number too large for an int stops at the int's limit.
long long read_number(const char* value) {
    // strtoll stops at the 64-bit limits on overflow, so even a thirty-digit value reaches the
    // clamp below as a number with the right sign.
    const long long n = std::strtoll(value, nullptr, 10);
    return std::clamp<long long>(n, INT_MIN, INT_MAX);
}

// Callers subtract in long long first: 5000 - INT_MIN is 2147488648, which an int cannot hold, and
// comes out here as INT_MAX.
int as_int(long long n) { return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX)); }

const arl_rec* corpus_entry(std::string_view word) {
    return find_in_list(b_glob[LIST_B_BULGARIAN_CORPUS], word);
}

int corpus_count(const arl_rec& r) { return r.value == nullptr ? 1 : as_int(read_number(r.value)); }

}  // namespace

int rank5000corpus(std::string_view word, std::string& out) {
    // The output is emptied before the lookup reads the word, so word must not be a view into out.
    out.clear();
    const arl_rec* r = corpus_entry(word);
    if (r == nullptr) return 0;
    out = std::to_string(corpus_count(*r));
    return 1;
}

int rank5000(std::string_view word, std::string& out) {
    out.clear();
    // With an empty corpus list the main list is not asked at all, whereas rank5000Int still falls
    // through to it.
    if (b_glob[LIST_B_BULGARIAN_CORPUS].count == 0) return 0;
    if (rank5000corpus(word, out) == 1) return 1;
    const arl_rec* r = find_in_list(b_glob[LIST_B_BULGARIAN], word);
    // An entry without a value has no rank as text, while rank5000Int gives 0 for it.
    if (r == nullptr || r->value == nullptr) return 0;
    out = std::to_string(as_int(RANK_BASE - read_number(r->value)));
    return 1;
}

int word_plus_rank_from_corpus(std::string_view word, std::string& out) {
    out.clear();
    const arl_rec* r = corpus_entry(word);
    if (r == nullptr) return 0;
    // The cut takes the end of the line: with a blank, at most 11 characters of count and the
    // 9-byte note, a word of up to 106 bytes keeps everything.
    out = cut_copy(
        std::string(word) + ' ' + std::to_string(corpus_count(*r)) + std::string(CORPUS_NOTE),
        RANK_LINE_MAX);
    return 1;
}

int rank5000Int(std::string_view word) {
    if (const arl_rec* r = corpus_entry(word)) return corpus_count(*r);
    const arl_rec* r = find_in_list(b_glob[LIST_B_BULGARIAN], word);
    if (r == nullptr) return -1;
    return r->value == nullptr ? 0 : as_int(RANK_BASE - read_number(r->value));
}

void GetRank(std::string_view word, std::string& out) {
    const arl_rec* r = find_in_list(m_glob[LIST_WL_ENGLISH], word);
    if (r == nullptr)
        out = "(-en)";
    else if (r->value == nullptr)
        out = "(rare, no rank)";
    else
        out = cut_copy(r->value, RANK_TEXT_MAX);
}

int GetRankInt(std::string_view word) {
    const arl_rec* r = find_in_list(m_glob[LIST_WL_ENGLISH], word);
    if (r == nullptr) return RANK_NOT_LISTED;
    return r->value == nullptr ? RANK_NO_VALUE : as_int(read_number(r->value));
}

int GetCorpusRankInt(std::string_view word) {
    const arl_rec* r = find_in_list(b_glob[LIST_B_CORPUS], word);
    if (r == nullptr) return RANK_NOT_LISTED;
    if (r->value == nullptr) return RANK_NO_VALUE;
    // For "5312 87" the number read is 87; a value ending in a blank leaves no digits and gives 0.
    const char* blank = std::strrchr(r->value, ' ');
    return blank == nullptr ? RANK_NO_VALUE : as_int(read_number(blank + 1));
}

void double_tab_box_once() {
    if (gl_fg_Poveche_ot_edna_tabulacia != 0) return;
    oops_box(platform::text_window(), u"Повече от една табулация! Оправете текста и опитайте пак.");
    gl_fg_Poveche_ot_edna_tabulacia = 1;
}

void normailize_sentence(std::string& text, std::string& copy) {
    replace_EOLs_with_spaces(text);
    // Taken before the replacements below, so the copy keeps its tabs, blanks and 0x92 bytes, and
    // is filled even when the double tab ends the work early.
    copy = text.substr(0, SENTENCE_COPY_MAX);
    if (text.find("\t\t") != std::string::npos) {
        double_tab_box_once();
        return;
    }
    // One byte replaces one byte, so the length stays: "don\x92t go" becomes "don't_go".
    for (char& c : text) {
        if (c == '\t' || c == ' ')
            c = '_';
        else if (c == '\x92')
            c = '\'';
    }
}
