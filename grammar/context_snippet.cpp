// SPDX-License-Identifier: GPL-2.0-or-later
#include "grammar/context_snippet.h"

#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_context.h"
#include "stress/context/verb_after_da.h"

#include <algorithm>
#include <string_view>

namespace {

// A window: the tokens taken each way, how many records it may widen to its sentence's bounds,
// and the tokens it takes when the sentence lies further.
struct window {
    std::ptrdiff_t back, ahead, widening, fallback_back, fallback_ahead;
};
constexpr window NARROW{4, 2, 1, 4, 4};
constexpr window NORMAL{7, 5, 3, 9, 7};

// Sentence ends counted each way before the window is trimmed, and how far it keeps them.
constexpr int TRIM_SENTENCE_ENDS = 3;
// Only a NORMAL window reaches these distances, since a NARROW one goes at most 4 records back and
// 4 on.
constexpr std::ptrdiff_t TRIM_BEYOND_BACK = 7;
constexpr std::ptrdiff_t TRIM_BEYOND_AHEAD = 6;

const sen_rec& rec(std::ptrdiff_t i) { return sen_read(sen_right, i); }
std::string_view sep_of(std::ptrdiff_t i) { return rec(i).sep; }
// A record's separator stands before its word, so a sentence end in it makes record i the first of
// a sentence.
bool begins_sentence(std::ptrdiff_t i) { return IsEndOfSentence(sep_of(i)) != 0; }

bool narrow_reading(sen_pos token) {
    const std::ptrdiff_t t = token.index;
    if (t == 0) return false;
    // If the separator before the token passes spaces_and_crs, the one before the preceding word
    // must pass too, and that word may not be record 0.
    if (spaces_and_crs(sep_of(t)) && !(t - 1 != 0 && spaces_and_crs(sep_of(t - 1)))) return false;
    const bool forbidden_verb =
        find_in_list(b_glob[LIST_B_STR_VERB_FORBIDDEN], rec(t).word) != nullptr &&
        find_in_list(b_glob[LIST_B_BULGARIAN_192_VERB], rec(t - 1).word) != nullptr;
    return forbidden_verb || stress_after_da(token) == 1;
}

// A separator that ends a sentence other than with a dash between blanks.
bool counted_end(std::ptrdiff_t i) {
    return begins_sentence(i) && has_space_m_space(sep_of(i)) == 0;
}

// Tests a few records for a sentence beginning, else takes a fixed distance. With NORMAL and t =
// 20, records 13, 12 and 11 are tested; if none begins a sentence, the start is 20 - 9 = 11.
std::ptrdiff_t window_start(std::ptrdiff_t t, const window& w) {
    std::ptrdiff_t start = std::max<std::ptrdiff_t>(t - w.back, 0);
    std::ptrdiff_t steps = 0;
    while (start >= 0 && !begins_sentence(start) && steps < w.widening) {
        --start;
        ++steps;
    }
    start = steps == w.widening ? t - w.fallback_back : std::max<std::ptrdiff_t>(start, 0);
    int ends = 0;
    for (std::ptrdiff_t i = t; i >= start; --i) {
        if (counted_end(i)) ++ends;
        // From here on the start moves to a sentence beginning among i, i + 1 and i + 2, if there
        // is one. With t = 20, start 11 and ends at 20, 17 and 14, the first i to get past this
        // line is 12, and the window starts at 14.
        if (ends < TRIM_SENTENCE_ENDS || t - i <= TRIM_BEYOND_BACK) continue;
        if (begins_sentence(i)) return i;
        if (begins_sentence(i + 1)) return i + 1;
        return begins_sentence(i + 2) ? i + 2 : i;
    }
    return start;
}

// One past the last record written.
std::ptrdiff_t window_stop(std::ptrdiff_t t, const window& w, std::ptrdiff_t n) {
    // The stop may be n + 1, so that the record at the end position is written too. With NORMAL, t
    // = 20 and a large n, records 27 to 29 are tested; if none begins a sentence, the stop becomes
    // 20 + 7 + 1 = 28.
    std::ptrdiff_t stop = std::min(t + w.ahead + 1, n) + 1;
    std::ptrdiff_t steps = 0;
    while (stop <= n && !begins_sentence(stop) && steps < w.widening) {
        ++stop;
        ++steps;
    }
    if (steps == w.widening) stop = t + w.fallback_ahead + 1;
    int ends = 0;
    for (std::ptrdiff_t i = t + 1; i < stop; ++i) {
        if (counted_end(i)) ++ends;
        if (ends < TRIM_SENTENCE_ENDS || i - t <= TRIM_BEYOND_AHEAD) continue;
        // Stepping back by one keeps a lone first word of the next sentence from ending the
        // snippet.
        if (!begins_sentence(i) && !begins_sentence(i + 1) && begins_sentence(i - 1)) return i - 1;
        return i;
    }
    return stop;
}

bool opening_quote(char c) { return c == '\x84' || c == '\xAB' || c == '"'; }

// Of the first separator only an opening quote, or a blank, an em dash and a blank, at its end.
std::string_view first_separator(std::string_view sep) {
    if (!sep.empty() && opening_quote(sep.back())) return sep.substr(sep.size() - 1);
    if (sep.size() >= 3) {
        const std::string_view tail = sep.substr(sep.size() - 3);
        if ((is_blank(tail[0]) || tail[0] == '\t') && tail[1] == EM_DASH && is_blank(tail[2]))
            return tail;
    }
    return {};
}

// The beginning of the separator after the snippet.
std::string_view closing(std::string_view sep) {
    if (sep.size() >= 2 && is_blank(sep[0]) && sep[1] == EM_DASH) return sep.substr(0, 2);
    if (!sep.empty() && (is_blank(sep[0]) || is_line_end(sep[0]))) return {};
    const std::size_t end = sep.find_first_of(" \xA0\r\n");
    return sep.substr(0, std::min(end, SNIPPET_CLOSE_CUT));
}

// The index can be negative: a NARROW window at t = 1, with no sentence beginning at record 0,
// starts at 1 - 4 = -3. Nothing here clears pocket2, so the marks of successive calls add up.
void flag(std::ptrdiff_t i) {
    if (i < 0) return;
    if (pocket2.size() < sen_right.records) pocket2.resize(sen_right.records);
    if (static_cast<std::size_t>(i) < pocket2.size()) pocket2[static_cast<std::size_t>(i)] = 1;
}

}  // namespace

int get_context_string_UNFIXED(sen_pos token, std::string& out, int flag_tokens) {
    out.clear();
    const std::ptrdiff_t n = sen_count(sen_right);
    if (token.array != &sen_right || sen_right.floor == nullptr || token.index < 0 ||
        token.index > n)
        return -1;
    const std::ptrdiff_t t = token.index;
    const window& w = t < n && narrow_reading(token) ? NARROW : NORMAL;
    const std::ptrdiff_t start = window_start(t, w);
    const std::ptrdiff_t stop = window_stop(t, w, n);
    for (std::ptrdiff_t i = start; i < stop; ++i) {
        const std::string_view sep = sep_of(i);
        out.append(i == start ? first_separator(sep) : sep.substr(0, SNIPPET_SEPARATOR_CUT));
        out.append(std::string_view(rec(i).word).substr(0, SNIPPET_WORD_CUT));
        if (flag_tokens != 0) flag(i);
    }
    out.append(closing(sep_of(stop)));
    if (const std::size_t at = out.find("\t$id = "); at != std::string::npos) out[at + 2] = 'I';
    // The cut comes last, so an overlong line loses its closing first, while pocket2 keeps the
    // marks of records cut away.
    if (out.size() > CONTEXT_STRING_SIZE - 1) out.resize(CONTEXT_STRING_SIZE - 1);
    return 1;
}
