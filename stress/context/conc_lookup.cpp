// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/conc_lookup.cpp: the context-stress lookup of a token.
#include "stress/context/conc_lookup.h"

#include "foundation/store/builtin_tables.h"
#include "foundation/store/clause_breaks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/token_context.h"
#include "stress/context/conc_review.h"
#include "stress/context/preferred_stress.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_marks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace {

constexpr int REGION_MAX = 2 * CONC_REGION_RECORDS + 1;
// Byte 0 for the position digit, each record's piece, and the closing separator.
constexpr std::size_t KEY_BUFFER = 1 + (REGION_MAX + 1) * CONC_PIECE;
constexpr int SLOTS_MAX = 2 * REGION_MAX + 1;

constexpr std::array<int, 3> CONC_TABLES = {LIST_B_STR_CONCAT, LIST_B_STR_CONCAT_ERR,
                                            LIST_B_S_LOG_CONC};

struct dash_rule {
    std::string_view pattern;
    std::string_view by;
};

// What a separator that holds no clause marker still gets written as: dashes between blanks as
// the em dash, the closing double quote as the opening one, the no-break space as a blank.
constexpr std::array<dash_rule, 6> SEPARATOR_RULES = {{
    {" -", " \x97"},
    {"- ", "\x97 "},
    {" \x96", " \x97"},
    {"\x96 ", "\x97 "},
    {"\x94", "\x93"},
    {"\xA0", " "},
}};
// Each of them holds one of these: a separator without any is not searched for each.
constexpr std::string_view SEPARATOR_RULE_BYTES = "-\x96\x94\xA0";
static_assert(std::all_of(SEPARATOR_RULES.begin(), SEPARATOR_RULES.end(), [](const dash_rule& r) {
    return r.pattern.find_first_of(SEPARATOR_RULE_BYTES) != std::string_view::npos;
}));

// Unmarked forms of these clitics and short words get the half stress.
constexpr std::array HALF_STRESSED = {
    cp1251<8>("ти"), cp1251<8>("те"), cp1251<8>("край"), cp1251<8>("не"), cp1251<8>("да"),
    cp1251<8>("ще"), cp1251<8>("де"), cp1251<8>("дез"),  cp1251<8>("ди"), cp1251<8>("дел")};
constexpr std::array ALWAYS_PLAIN = {cp1251<4>("в"), cp1251<4>("с")};

bool quote(char c) { return c == '\x84' || c == '\x93' || c == '\x94'; }

// A byte at which the shortening of a trial text stops.
bool stops_shortening(char c) { return is_member(ascii_valid, c) && !quote(c); }

struct slot {
    std::uint16_t start = 0;
    std::uint16_t end = 0;
    bool unusable = false;
};

// The key text of a token's region and where each slot stands in it.
struct region_text {
    std::array<char, KEY_BUFFER> buf{};
    std::size_t len = 1;
    std::array<slot, SLOTS_MAX + 1> slots{};  // 1-based
    int count = 0;

    std::size_t append(std::string_view piece) {
        const std::size_t n = std::min(piece.size(), buf.size() - len);
        piece.copy(buf.data() + len, n);
        len += n;
        return n;
    }
};

// The separator as a key writes it, into out (CONC_SEPARATOR_MAX bytes); returns its length.
std::size_t normalise_separator(std::string_view sep, std::span<char, CONC_SEPARATOR_MAX> out) {
    sep = sep.substr(0, CONC_SEPARATOR_MAX);
    std::ptrdiff_t n = -1;
    if (sep.size() >= 2) {
        n = replace_clause_markers(sep, out);
        if (n == 0) {
            n = -1;  // a marker standing alone between two words stays as it was
        } else if (n < 0 && sep.find_first_of(SEPARATOR_RULE_BYTES) != std::string_view::npos) {
            for (const dash_rule& r : SEPARATOR_RULES)
                if ((n = replace_every(sep, r.pattern, r.by, out)) >= 0) break;
        }
    }
    if (n < 0) {
        sep.copy(out.data(), sep.size());
        n = static_cast<std::ptrdiff_t>(sep.size());
    }
    std::size_t w = 0;
    bool in_break = false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        const char c = out[i];
        const bool line_end = c == '\r' || c == '\n';
        if (!line_end)
            out[w++] = c == '\t' ? SINGLE_RIGHT_ANGLE : c;
        else if (!in_break)
            out[w++] = PILCROW;
        in_break = line_end;
    }
    return w;
}

// The word as a key writes it: a marked word without its marks (at most CONC_PIECE bytes of it),
// in its written spelling when it is one spelled as spoken.
std::string_view key_word(std::string_view word, std::span<char, CONC_PIECE> out) {
    if (word.find_first_of("`'") == std::string_view::npos) return word;
    std::size_t n = 0;
    for (const char c : word.substr(0, CONC_PIECE))
        if (c != '`' && c != '\'') out[n++] = c;
    const std::string_view plain(out.data(), n);
    if (is_for_unreduction(plain) == 0) return plain;
    std::string written(plain);
    unreduction2(written);
    n = std::min(written.size(), CONC_PIECE);
    written.copy(out.data(), n);
    return {out.data(), n};
}

// Appends a record's separator and word (cut together to `cut` bytes), and sets their slots; the
// separator's white edge toward the target is left out of its slot.
void append_record(region_text& t, const sen_rec& r, bool closing, bool after_target,
                   std::size_t cut) {
    std::array<char, CONC_SEPARATOR_MAX> sep_buf;
    std::array<char, CONC_PIECE> word_buf;
    const std::string_view sep(sep_buf.data(), normalise_separator(r.sep, sep_buf));
    const std::string_view word = closing ? std::string_view() : key_word(r.word, word_buf);

    const std::size_t sep_part = std::min(sep.size(), cut);
    slot s{static_cast<std::uint16_t>(t.len), 0, false};
    t.append(sep.substr(0, sep_part));
    s.end = static_cast<std::uint16_t>(t.len);
    if (after_target)
        while (s.end > s.start && conc_white(t.buf[s.end - 1u])) --s.end;
    else
        while (s.start < s.end && conc_white(t.buf[s.start])) ++s.start;
    s.unusable = s.start == s.end;
    t.slots[static_cast<std::size_t>(++t.count)] = s;
    if (closing) return;
    slot w{static_cast<std::uint16_t>(t.len), 0, false};
    t.append(word.substr(0, cut - sep_part));
    w.end = static_cast<std::uint16_t>(t.len);
    t.slots[static_cast<std::size_t>(++t.count)] = w;
}

bool is_break(const sen_array& a, std::ptrdiff_t index, int previous_class) {
    return is_clause_end({&a, index}, previous_class) > 0;
}

// A break before the token, classed with the class of the break before the token before it.
bool break_before(const sen_array& a, std::ptrdiff_t index) {
    return is_break(a, index, is_clause_end({&a, index - 1}, 0));
}

// Whether the condition digit holds for the window of tokens first to last.
bool condition_holds(const sen_array& a, char digit, std::ptrdiff_t first, std::ptrdiff_t last) {
    switch (digit) {
        case '0':
            return break_before(a, first);
        case '1':
            return is_break(a, last + 1, 0);
        case '2':
            return break_before(a, first) && break_before(a, last + 1);
        case '3':
            return break_before(a, first) &&
                   (break_before(a, last + 1) || break_before(a, last + 2));
        case '4':
            return break_before(a, first) &&
                   (break_before(a, last + 1) || break_before(a, last + 2) ||
                    break_before(a, last + 3));
        default:
            return false;
    }
}

const arl_rec* find_key(std::string_view key, const conc_key_shapes* shapes) {
    if (shapes != nullptr && !shapes->may_hold(key)) return nullptr;
    for (const int list : CONC_TABLES)
        if (const arl_rec* r = find_in_list(b_glob[static_cast<std::size_t>(list)], key)) return r;
    return nullptr;
}

// The first of the window's trial texts that a table holds: the text from s to e of the key
// buffer, with its edges shortened while they are not word characters where the window begins
// or ends with a separator.
const arl_rec* try_window(region_text& t, char digit, std::size_t s, std::size_t e, bool sep_first,
                          bool sep_last, const conc_key_shapes* shapes) {
    auto trial = [&](std::size_t from, std::size_t to) {
        const char saved = t.buf[from - 1];
        t.buf[from - 1] = digit;
        const arl_rec* r = find_key({t.buf.data() + from - 1, to - from + 1}, shapes);
        t.buf[from - 1] = saved;
        return r;
    };
    auto starts = [&](std::size_t to) -> const arl_rec* {
        std::size_t from = s;
        if (const arl_rec* r = trial(from, to)) return r;
        while (sep_first && from + 1 < to && !stops_shortening(t.buf[from + 1]))
            if (const arl_rec* r = trial(++from, to)) return r;
        return nullptr;
    };
    std::size_t to = e;
    if (const arl_rec* r = starts(to)) return r;
    while (sep_last && to - 1 > s && !stops_shortening(t.buf[to - 1]))
        if (const arl_rec* r = starts(--to)) return r;
    return nullptr;
}

// The form of a found entry made ready: the half stress of an unmarked clitic, the apostrophes
// of an unmarked word that may drop its stress.
void finish_form(std::string& form) {
    if (form.find_first_of("`'") != std::string::npos) return;
    for (const auto& w : HALF_STRESSED)
        if (equal_nocase(form, w.view())) {
            add_stress_half(form, 1);
            return;
        }
    for (const auto& w : ALWAYS_PLAIN)
        if (equal_nocase(form, w.view())) return;
    if (form.find(' ') != std::string::npos) return;
    std::array<char, CONC_FORM_MAX + 1> plain;
    for (const char* entry : gl_fixed_drop_stress) {
        const std::string_view e(entry);
        std::size_t n = 0;
        for (const char c : e.substr(0, plain.size()))
            if (c != '\'') plain[n++] = c;
        if (equal_nocase({plain.data(), n}, form)) {
            form.assign(e.substr(0, CONC_FORM_MAX));
            return;
        }
    }
}

bool in_lookup_array(sen_pos token) {
    return token.array == &sen_small || token.array == &sen_subtitle || token.array == &sen_right;
}

}  // namespace

bool conc_white(char c) {
    return c == ' ' || c == NO_BREAK_SPACE || c == '\r' || c == '\n' || c == '\t' || c == PILCROW ||
           c == SINGLE_RIGHT_ANGLE;
}

// Keys are told apart by their length up to this (a longer one counts as this long) and by their
// first letter after the digit, lowered.
constexpr std::size_t SHAPE_LENGTHS = 1024;

std::size_t conc_key_shapes::shape_of(std::string_view key) {
    const std::size_t length = std::min(key.size(), SHAPE_LENGTHS - 1);
    const unsigned letter =
        key.size() > 1 ? to_lower_cp1251(static_cast<unsigned char>(key[1])) : 0;
    return length * 256 + letter;
}

conc_key_shapes::conc_key_shapes() : bits_(SHAPE_LENGTHS * 256 / 64) {
    for (const int list : CONC_TABLES)
        for (const arl_rec& r : list_records(b_glob[static_cast<std::size_t>(list)])) {
            const std::size_t shape = shape_of(r.key);
            bits_[shape / 64] |= std::uint64_t{1} << (shape % 64);
        }
}

bool conc_key_shapes::may_hold(std::string_view key) const {
    const std::size_t shape = shape_of(key);
    return ((bits_[shape / 64] >> (shape % 64)) & 1) != 0;
}

const arl_rec* get_stress_from_conc(sen_pos token, std::string& form, char* risk, int log,
                                    const conc_key_shapes* shapes) {
    if (token.array == nullptr || !in_lookup_array(token)) return nullptr;
    const sen_array& a = *token.array;
    const std::ptrdiff_t count = sen_count(a);
    if (token.index < 0 || token.index >= count || *a.floor[token.index].word == '\0')
        return nullptr;

    const std::ptrdiff_t nb = std::min<std::ptrdiff_t>(CONC_REGION_RECORDS, token.index);
    const std::ptrdiff_t na =
        std::min<std::ptrdiff_t>(CONC_REGION_RECORDS, count - 1 - token.index);
    std::ptrdiff_t last = token.index + na;
    const bool trailing = *sen_read(a, last).word == '\0';
    if (trailing) --last;
    const std::ptrdiff_t first = token.index - nb;

    region_text t;
    for (std::ptrdiff_t i = first; i <= last; ++i)
        append_record(t, sen_read(a, i), false, i > token.index, CONC_PIECE);
    append_record(t, sen_read(a, last + 1), true, true, trailing ? CONC_CLOSING_PIECE : CONC_PIECE);
    for (std::size_t i = 1; i < t.len; ++i)
        if (t.buf[i] == ' ') t.buf[i] = '_';

    const int slots = t.count;
    const int target = 2 * static_cast<int>(nb + 1);
    auto record_of = [&](int s) { return first + (s + 1) / 2 - 1; };
    auto unusable = [&](int s) {
        return s <= slots && s % 2 == 1 && t.slots[static_cast<std::size_t>(s)].unusable;
    };
    for (int len = std::min(CONC_WINDOW_SLOTS, slots); len >= 2; --len) {
        for (int s = std::max(1, target - len + 1); s <= std::min(target, slots - len + 1); ++s) {
            const int e = s + len - 1;
            if (unusable(s) || unusable(e + 1)) continue;
            const char digit = static_cast<char>('0' + (target - s) / 2 + 1);
            const std::size_t from = t.slots[static_cast<std::size_t>(s)].start;
            const std::size_t to = t.slots[static_cast<std::size_t>(e)].end;
            if (to <= from) continue;
            const arl_rec* r = try_window(t, digit, from, to, s % 2 == 1, e % 2 == 1, shapes);
            if (r == nullptr || r->value == nullptr) continue;

            const std::string_view window(t.buf.data() + from, to - from);
            get_context_string(6, 4, token, 1, 1, gl_get_context_string);
            std::string_view value(r->value);
            const conc_hit hit{(target - s) / 2 + 1, window, r->value, {}, gl_get_context_string};
            if (!value.empty() && is_member(ascii_digit, value[0])) {
                const std::ptrdiff_t first_word = record_of(s % 2 == 1 ? s + 1 : s);
                const std::ptrdiff_t last_word = record_of(e % 2 == 1 ? e - 1 : e);
                if (!condition_holds(a, value[0], first_word, last_word)) {
                    if (log != 0) log_conc_failed_condition(hit);
                    continue;
                }
                value.remove_prefix(1);
            }
            const bool risky = !value.empty() && value[0] == '@';
            if (risky) value.remove_prefix(1);
            form.assign(value.substr(0, CONC_FORM_MAX));
            if (risky && risk != nullptr) *risk = '@';
            if (log != 0) {
                conc_hit applied = hit;
                applied.form = value;
                const bool preferred = is_preferred_stress(value) != 0;
                if (gl_fl_new_conc || gl_fl_new_conc_CHANGE || gl_fl_new_conc5 ||
                    gl_fl_new_conc5_CHANGE)
                    log_conc_review_files(applied, preferred);
                write_conc_word_files(conc_review_root(), applied, preferred);
            }
            finish_form(form);
            if (form.size() > CONC_FORM_MAX) form.resize(CONC_FORM_MAX);
            return r;
        }
    }
    return nullptr;
}
