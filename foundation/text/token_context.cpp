// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/token_context.h"

#include <algorithm>

#include "foundation/text/char_tables.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"

namespace {

// Tests what separators hold, builds context snippets from the right-pane array, and counts words
// by their neighbours. A record's separator is the text before its word, so a sentence starts at
// the record whose own separator ends the previous one; both snippet functions walk back and
// forward on that test. Each then writes a half-open range of records, adds the beginning of the
// separator at the stop if a sentence end was found near enough, normalises, and cuts to the
// buffer size last. The counters share one scan and differ only in the predicate they hand it.
constexpr char MIDDLE_DOT = '\xB7';  // ·, a form feed of a snippet

// The cap of the closing piece of a sentence's snippet.
constexpr std::size_t SENTENCE_SNIPPET_CLOSE_CUT = 3;
// How far a snippet widens to its sentence's bounds, in records.
constexpr std::ptrdiff_t SNIPPET_WIDENING = 5;

// The first em dash of a separator longer than two characters, when it is not its first one;
// npos otherwise. The character after it may be the end of the text.
std::size_t inner_dash(std::string_view sep) {
    if (sep.size() <= 2) return std::string_view::npos;
    const std::size_t at = sep.find(EM_DASH);
    // A dash at 0 gives npos even when another dash follows, so a position returned is at least 1
    // and dash_between may read the character before it.
    return at == 0 ? std::string_view::npos : at;
}

template <typename Before>
int dash_between(std::string_view sep, Before before) {
    const std::size_t at = inner_dash(sep);
    if (at == std::string_view::npos) return 0;
    // The size test must precede the read of sep[at + 1], since the dash may be the last
    // character. For CR LF, dash, blank, the dash is at 2: has_priaka_rech gives 1,
    // has_space_m_space gives 0.
    return before(sep[at - 1]) && at + 1 < sep.size() && is_blank(sep[at + 1]) ? 1 : 0;
}

bool tab_or_line_end(char c) { return c == '\t' || is_line_end(c); }

// The mark at `at` is followed by a line end, or by one blank that ends the text.
int ends_after(std::string_view sep, std::size_t at) {
    // npos + 1 wraps to 0, so without the explicit npos test a missing mark would be judged by the
    // separator's first character.
    if (sep.size() <= 1 || at == std::string_view::npos || at + 1 >= sep.size()) return 0;
    if (is_line_end(sep[at + 1])) return 1;
    // A full stop and one blank give 1; a full stop and two blanks give 0, because at + 2 is then
    // 2 and the size 3.
    return is_blank(sep[at + 1]) && at + 2 == sep.size() ? 1 : 0;
}

// ---- snippets ----

bool right_pane_place(sen_pos token) {
    // An index equal to the count is the end pointer's place and is accepted, so a snippet can be
    // asked for at the end of the text.
    return token.array == &sen_right && token.index >= 0 && token.index <= sen_count(sen_right) &&
           sen_right.floor != nullptr;
}

void write_records(std::string& out, std::ptrdiff_t start, std::ptrdiff_t stop,
                   std::ptrdiff_t target, bool mark) {
    for (std::ptrdiff_t i = start; i < stop; ++i) {
        const sen_rec& r = sen_read(sen_right, i);
        // The first record's separator lies before the snippet and is left out.
        if (i != start) out.append(sen_sep(r).substr(0, SNIPPET_SEPARATOR_CUT));
        const std::string_view word = sen_word(r);
        if (mark && i == target) {
            // "|word|" cut as a whole: a word too long for both bars loses the closing one.
            out += '|';
            out.append(word.substr(0, SNIPPET_WORD_CUT - 1));
            // A word of 37 characters fits with both bars in exactly 39; one of 38 gets only the
            // opening bar.
            if (word.size() + 2 <= SNIPPET_WORD_CUT) out += '|';
        } else {
            out.append(word.substr(0, SNIPPET_WORD_CUT));
        }
    }
}

void fit(std::string& out) {
    if (out.size() > CONTEXT_STRING_SIZE - 1) out.resize(CONTEXT_STRING_SIZE - 1);
}

bool sentence_end_before(std::ptrdiff_t i) { return IsEndOfSentence(sen_read(sen_right, i).sep); }

// ---- counters ----

bool preceded_by(const sen_rec& r, char c) {
    const std::string_view sep = sen_sep(r);
    // The last character is not examined: a comma and one blank match ',', a comma and two blanks
    // do not.
    return sep.size() >= 2 && sep[sep.size() - 2] == c;
}

template <typename Counts>
int count_records(const sen_array& a, Counts counts) {
    const std::ptrdiff_t n = sen_count(a);
    int count = 0;
    for (std::ptrdiff_t i = 0; i < n; ++i)
        if (counts(a, i, n)) ++count;
    return count;
}

template <typename Same>
int count_after(const sen_array& tokens, std::string_view word, std::string_view previous,
                Same same) {
    return count_records(tokens, [&](const sen_array& a, std::ptrdiff_t i, std::ptrdiff_t) {
        // The test on i comes first because record 0 has no predecessor to read. The gap between
        // the two words is the separator of the later one.
        return i > 0 && same(word, a.floor[i].word) && same(previous, a.floor[i - 1].word) &&
               spaces_and_crs(a.floor[i].sep);
    });
}

template <typename Preceded>
int count_preceded(const sen_array& tokens, std::string_view word, Preceded preceded) {
    return count_records(tokens, [&](const sen_array& a, std::ptrdiff_t i, std::ptrdiff_t) {
        return equal_nocase(word, a.floor[i].word) && preceded(a.floor[i]);
    });
}

bool same_nocase(std::string_view a, std::string_view b) { return equal_nocase(a, b); }
bool same_exactly(std::string_view a, std::string_view b) { return a == b; }

}  // namespace

// ---- separator tests ----

int has_space_m_space(std::string_view sep) { return dash_between(sep, is_blank); }

int has_m_space_space(std::string_view sep) {
    return dash_between(sep, [](char c) { return is_blank(c) || tab_or_line_end(c); });
}

int has_priaka_rech(std::string_view sep) { return dash_between(sep, tab_or_line_end); }

int has_nl_no_priaka_rech(std::string_view sep) {
    return has_nl(sep) && !has_priaka_rech(sep) ? 1 : 0;
}

int kavichki_start(std::string_view sep) {
    // A separator that both closes and opens, such as "» «", gives 0 here and in kavichki_end; a
    // lone straight quote gives 1 in both.
    if (contains(sep, '\x84') || contains(sep, '\xAB'))
        return !contains(sep, '\x93') && !contains(sep, '\xBB') ? 1 : 0;
    return contains(sep, '"') ? 1 : 0;
}

int kavichki_end(std::string_view sep) {
    if (contains(sep, '\x93') || contains(sep, '\xBB'))
        return !contains(sep, '\x84') && !contains(sep, '\xAB') ? 1 : 0;
    return contains(sep, '"') ? 1 : 0;
}

int has_sent_end(std::string_view sep) {
    // The first kind found returns at once, so later kinds are not tried: for full stop, blank,
    // question mark, CR the full stop decides and the result is 0, while has_sent_end_quest gives
    // 1.
    for (const char mark : {'.', '?', '!', ':', ';'})
        if (const std::size_t at = sep.rfind(mark); at != std::string_view::npos)
            return ends_after(sep, at);
    return 0;
}

int has_sent_end_quest(std::string_view sep) { return ends_after(sep, sep.rfind('?')); }

// ---- snippets ----

int get_context_string(int before, int after, sen_pos token, int mark, int normalise_it,
                       std::string& out) {
    out.clear();
    if (!right_pane_place(token)) return -1;
    const std::ptrdiff_t t = token.index;
    const std::ptrdiff_t n = sen_count(sen_right);
    const std::ptrdiff_t back = std::max(before, 0);
    const std::ptrdiff_t ahead = std::max(after, 0);

    // Back from the start candidate to the first word of its sentence, at most five records.
    std::ptrdiff_t start = std::max<std::ptrdiff_t>(t - back, 0);
    std::ptrdiff_t steps = 0;
    while (start >= 0 && !sentence_end_before(start) && steps < SNIPPET_WIDENING) {
        --start;
        ++steps;
    }
    // With before 2 and the token at 10, records 8 to 4 are tested; if none begins a sentence, the
    // start becomes 6. Five steps need a candidate of at least 4, so this start cannot be
    // negative.
    if (steps == SNIPPET_WIDENING)
        start = t - (back + 2);
    else if (start < 0)
        start = 0;

    // On from the record after the stop candidate; the candidate itself is not tested.
    const std::ptrdiff_t stop_candidate = std::min(t + ahead + 1, n);
    std::ptrdiff_t stop = stop_candidate + 1;
    steps = 0;
    while (stop <= n && !sentence_end_before(stop) && steps < SNIPPET_WIDENING) {
        ++stop;
        ++steps;
    }
    const bool sentence_ended = steps < SNIPPET_WIDENING;
    // Five failed steps mean the stop candidate was not clamped to n, so this shorter stop still
    // lies inside the array. With after 2 and the token at 10, records 14 to 18 are tested and the
    // stop falls back to 15.
    if (!sentence_ended) stop = t + ahead + 3;

    write_records(out, start, stop, t, mark != 0);
    if (sentence_ended) {
        const std::string_view sep = sen_read(sen_right, stop).sep;
        if (!sep.empty() && is_blank(sep[0]))
            out.append(sep.substr(0, 2));
        else
            out.append(sep.substr(0, std::min(SNIPPET_CLOSE_CUT, sep.find_first_of(" \xA0"))));
    }
    if (normalise_it != 0) normalise_snippet(out, true);
    // Normalising has already replaced the tabulators, so this can match only when normalise_it is
    // 0. Offset 2 is the "i" after the tab and the dollar sign.
    if (const std::size_t at = out.find("\t$id = "); at != std::string::npos) out[at + 2] = 'I';
    // The cut comes after normalising, which can only shorten the text, so no more is lost than
    // necessary.
    fit(out);
    return 1;
}

int get_context_string_sent(int before, sen_pos token, std::string& out) {
    out.clear();
    if (!right_pane_place(token)) return -1;
    const std::ptrdiff_t t = token.index;
    const std::ptrdiff_t n = sen_count(sen_right);
    const std::ptrdiff_t back = std::max(before, 0);

    std::ptrdiff_t first = t;
    while (first > 0 && !sentence_end_before(first)) --first;
    // With before 3 and the token at 20, a sentence starting at 16 is shown from its first word;
    // one starting at 15 is shown from 17.
    const std::ptrdiff_t start = t - first > back + 1 ? t - back : first;

    std::ptrdiff_t end = t + 1;
    while (end <= n && !sentence_end_before(end)) ++end;
    const bool near = end - (t + 1) <= SNIPPET_WIDENING;
    // The stop is exclusive. With the token at 10, an end at 16 writes through record 15; an end
    // at 17 writes through record 14 and then CR LF.
    const std::ptrdiff_t stop = near ? end : t + SNIPPET_WIDENING;

    write_records(out, start, stop, t, false);
    if (near) {
        const std::string_view sep = sen_read(sen_right, stop).sep;
        if (!sep.empty() && is_blank(sep[0]))
            out.append(sep.substr(0, 2));
        else
            out.append(
                sep.substr(0, std::min(SENTENCE_SNIPPET_CLOSE_CUT, sep.find_first_of("\r\n "))));
    } else {
        out += "\r\n";
    }
    normalise_snippet(out, false);
    fit(out);
    return 1;
}

// ---- counters ----

int count_comma_plus_word(const sen_array& tokens, std::string_view word) {
    return count_puncchar_plus_word(tokens, word, ',');
}

int count_mdash_plus_word(const sen_array& tokens, std::string_view word) {
    return count_puncchar_plus_word(tokens, word, EM_DASH);
}

int count_puncchar_plus_word(const sen_array& tokens, std::string_view word, char c) {
    return count_preceded(tokens, word, [c](const sen_rec& r) { return preceded_by(r, c); });
}

int count_punct_plus_word(const sen_array& tokens, std::string_view word) {
    return count_preceded(tokens, word, [](const sen_rec& r) {
        return std::any_of(std::begin(".!?;:"), std::end(".!?;:") - 1,
                           [&](char c) { return preceded_by(r, c); });
    });
}

int get_previous_word_ct(const sen_array& tokens, std::string_view word,
                         std::string_view previous) {
    return count_after(tokens, word, previous, same_nocase);
}

int get_previous_word_ct_CASE(const sen_array& tokens, std::string_view word,
                              std::string_view previous) {
    return count_after(tokens, word, previous, same_exactly);
}

int get_next_word_ct_CASE(const sen_array& tokens, std::string_view word, std::string_view next) {
    return count_records(tokens, [&](const sen_array& a, std::ptrdiff_t i, std::ptrdiff_t n) {
        // The gap belongs to the following record, so its separator is tested, and i + 1 < n keeps
        // that record before the end pointer.
        return i + 1 < n && word == a.floor[i].word && next == a.floor[i + 1].word &&
               spaces_and_crs(a.floor[i + 1].sep);
    });
}

void normalise_snippet(std::string& s, bool with_line_ends) {
    // The string is compacted in place: n counts the characters kept and never passes the reading
    // position, so nothing unread is overwritten.
    std::size_t n = 0;
    for (char c : s) {
        if (with_line_ends && is_line_end(c))
            c = PILCROW;
        else if (with_line_ends && c == '\f')
            c = MIDDLE_DOT;
        else if (c == '\t')
            c = SINGLE_RIGHT_ANGLE;
        else if (c == NO_BREAK_SPACE)
            c = ' ';
        // Runs are judged on converted output, so CR LF CR LF leaves one pilcrow, and a mix of
        // blanks and no-break spaces counts as one run.
        if (c == PILCROW && n > 0 && s[n - 1] == PILCROW) continue;
        if (c == ' ' && n > 1 && s[n - 1] == ' ' && s[n - 2] == ' ') continue;
        s[n++] = c;
    }
    s.resize(n);
}
