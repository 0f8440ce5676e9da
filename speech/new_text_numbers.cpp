// SPDX-License-Identifier: GPL-2.0-or-later
// The numbers and dates of the speech-ready copy: a day before a month, groups of three digits,
// years, centuries and eras, ranges, clock times and fractions, ordinals with a hyphen, and words
// that mix digits with letters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "speech/abbreviation_dot.h"
#include "speech/new_text_run.h"
#include "speech/numbers.h"
#include "stress/word/hyphen_tokens.h"
#include "stress/word/latin_spelling.h"
#include "stress/word/stress_lists.h"

namespace {

// A number written in groups is joined up to this many digits (its buffer holds 128 bytes).
constexpr std::size_t NUMBER_GROUP_MAX = 124;
// A digit run read digit by digit stops growing past this many characters.
constexpr std::size_t DIGIT_READING_STOP = 1'004;
// A day number before a month: at most this many digits, below this value.
constexpr std::size_t DAY_DIGITS_MAX = 3;
constexpr long DAY_LIMIT = 32;
// The context rules read a number of at most this many digits.
constexpr std::size_t CONTEXT_DIGITS_MAX = 9;

constexpr char RANGE_DASH = '\x96';

// The lists whose words are written as they stand (a word the user has already spelled out).
bool listed_as_written(std::string_view w) {
    for (const int list :
         {LIST_B_AUDIO_REPLACE_ENG, LIST_B_AUDIO_REPLACE, LIST_B_AUDIO_REPLACE_LATIN,
          LIST_B_S_MISS_FAST, LIST_B_S_LOG, LIST_B_S_LOG3})
        if (list_holds(list, w)) return true;
    return false;
}

// The letter name of a single letter that a word may end with ("5а", "2-в"); nullptr for others.
const char* single_letter_name(std::string_view x) {
    static const struct {
        cp_literal<2> letter;
        cp_literal<6> name;
    } names[] = {
        {cp1251<2>("в"), cp1251<6>("В`ъ")}, {cp1251<2>("с"), cp1251<6>("С`ъ")},
        {cp1251<2>("а"), cp1251<6>("`А")},  {cp1251<2>("е"), cp1251<6>("`Е")},
        {cp1251<2>("и"), cp1251<6>("`И")},  {cp1251<2>("о"), cp1251<6>("`О")},
        {cp1251<2>("у"), cp1251<6>("`У")},  {cp1251<2>("я"), cp1251<6>("`Я")},
    };
    if (x.size() != 1) return nullptr;
    for (const auto& n : names)
        if (equal_nocase(x, n.letter.view())) return n.name.c_str();
    return nullptr;
}

// A word the speech engine can say as written: a letter that can carry stress and Cyrillic
// letters only, or a Latin vowel and English letters only.
bool sayable(std::string_view x) {
    return (HasCyrrilicVowelStress(x) != 0 && IsCyrrilicOnlyStrict(x) != 0) ||
           (HasLatinVowel(x) != 0 && HasEnglishCharsOnly(x) != 0);
}

// The digits of a long run, each by its name, parted by blanks.
std::string digit_by_digit(std::string_view digits) {
    std::string out;
    for (const char c : digits) {
        if (out.size() > DIGIT_READING_STOP) break;
        if (!out.empty()) out += ' ';
        out += gl_digit_names[static_cast<std::size_t>(c - '0')];
    }
    return out;
}

// ---- the date ----

// The month word of a month abbreviation at W+1, or nullptr. Every row is an abbreviation closed
// by a full stop, in the word or in the separator after it; a row written without its stop also
// needs a word after it.
const char* month_abbreviation(const new_text_run& r) {
    for (const arl_rec& row : gl_month_abbreviations) {
        const std::string_view key = row.key;
        const bool stop_follows = !key.ends_with('.');
        std::string dotted(key);
        if (stop_follows) dotted += '.';
        if (r.named_exactly(1, dotted) && (!stop_follows || r.has(2))) return row.value;
    }
    return nullptr;
}

// ---- groups, parts and mixed words ----

// A hyphenated word that begins with a digit: its parts as numbers and words.
void write_hyphenated(new_text_run& r, std::string_view w0, std::size_t hyphen) {
    const std::string_view a = w0.substr(0, hyphen);
    if (is_chislo_redno_suffix(w0.substr(hyphen)) != 0) {
        if (nt_all_digits(a)) {
            r.write(cardinal(w0));
        } else {
            r.fix_by_hand("(1) %s %s", w0);
            r.write(nt_spelled(w0));
            r.write(" ");
        }
        return;
    }
    std::string_view rest;
    bool has_rest = false;
    if (nt_all_digits(a)) {
        r.write(cardinal(a));
        r.write(" ");
        std::string_view tail = w0.substr(hyphen);
        for (;;) {
            while (nt_begins_with(tail, '-')) tail.remove_prefix(1);
            if (tail.empty()) break;
            const std::size_t end = std::min(tail.find('-'), tail.size());
            const std::string_view part = tail.substr(0, end);
            if (!nt_all_digits(part)) {
                rest = tail;
                has_rest = true;
                break;
            }
            r.write(cardinal(part));
            tail.remove_prefix(end);
            std::string_view more = tail;
            while (nt_begins_with(more, '-')) more.remove_prefix(1);
            if (!more.empty()) r.write(" ");
        }
    } else {
        r.write(nt_spelled(a));
        r.write(" ");
        if (can_find_stress(a) == 0) r.fix_by_hand("(3) %s %s", a);
        rest = w0.substr(hyphen + 1);
        has_rest = true;
    }
    if (!has_rest) return;
    static const cp_literal<8> rest_words[] = {
        cp1251<8>("ица"),  cp1251<8>("ицата"),  cp1251<8>("ици"),  cp1251<8>("иците"),
        cp1251<8>("мина"), cp1251<8>("мината"), cp1251<8>("орка"),
    };
    bool suffix = false;
    for (const auto& s : rest_words) suffix = suffix || equal_nocase(rest, s.view());
    if (can_find_stress(rest) != 0 && !suffix) {
        const char* name = single_letter_name(rest);
        r.write(name != nullptr ? std::string_view(name) : rest);
    } else if (nt_all_digits(rest)) {
        r.write(cardinal(rest));
        r.write(" ");
    } else {
        r.fix_by_hand("(2) %s %s", w0);
        r.write(sayable(rest) ? rest : std::string_view(nt_spelled(rest)));
    }
}

// A word of digits split at its first ".", "," or ":": a clock time, a fraction or a ratio.
void write_split(new_text_run& r, std::string_view w0, std::size_t mark_at) {
    const char mark = w0[mark_at];
    const std::string_view a = w0.substr(0, mark_at);
    const std::string_view b = w0.substr(mark_at + 1);
    if (!(nt_all_digits(a) || nt_all_digits(b))) {
        r.write(" ");
        r.write(nt_spelled(a));
        if (!b.empty()) {
            r.write(" ");
            r.write(nt_all_digits(b) ? cardinal(b) : sayable(b) ? std::string(b) : nt_spelled(b));
        }
        return;
    }
    r.write(cardinal(a));
    r.write(" ");
    // A decimal comma never makes a clock time: "3,14" is a fraction.
    const bool clock = mark != ',' && nt_all_digits(a) && nt_all_digits(b) && a.size() <= 2 &&
                       nt_value_of(a) <= 24 && b.size() == 2 && nt_value_of(b) <= 59;
    if (!clock) {
        r.write(mark == ':' ? cp1251("двоеточие ").view() : cp1251("цяло и ").view());
        r.write(cardinal(b));
        return;
    }
    const bool hour_word = r.word_is(1, cp1251("часа").view()) ||
                           r.word_is(1, cp1251("час`а").view()) ||
                           abbreviation_is_exactly(r.W(1), cp1251("ч.").view()) ||
                           (r.has(2) && abbreviation_is_exactly(r.W(1), cp1251("ч").view()) &&
                            nt_begins_with(r.S(2), '.'));
    if (hour_word && r.has(1)) {
        r.write(cp1251("час`а и").view());
        r.write(" ");
        r.write(cardinal(b));
        r.write(cp1251(" минути").view());
        r.take(1);
    } else {
        r.write(cp1251("и ").view());
        r.write(cardinal(b));
    }
}

// A word of leading digits and letters ("5а"): the number, then the letters.
void write_digits_then_letters(new_text_run& r, std::string_view w0) {
    const std::size_t end = FirstNonDigit(w0);
    const std::string_view digits = w0.substr(0, end);
    if (digits.find_first_not_of('0') == std::string_view::npos) {
        // Nothing can be said of the leading zeros: the word stays as written.
        r.write(w0);
        return;
    }
    const std::string_view x = w0.substr(end);
    r.write(" ");
    r.write(cardinal(digits));
    if (x.empty()) return;
    r.write(" ");
    if (HasCyrrilicVowelStress(x) != 0 && IsCyrrilicOnlyStrict(x) != 0) {
        const char* name = single_letter_name(x);
        r.write(name != nullptr ? std::string_view(name) : x);
    } else if (HasLatinVowel(x) != 0 && HasEnglishCharsOnly(x) != 0) {
        r.write(x);
    } else {
        r.write(nt_spelled(x));
    }
}

// ---- the context of a number ----

bool year_word(const new_text_run& r, std::ptrdiff_t k) {
    if (!r.has(k)) return false;
    return r.word_is(k, cp1251("година").view()) ||
           abbreviation_is_exactly(r.W(k), cp1251("г.").view()) ||
           (abbreviation_is_exactly(r.W(k), cp1251("г").view()) && nt_begins_with(r.S(k + 1), '.'));
}

bool century_word(const new_text_run& r, std::ptrdiff_t k) {
    if (!r.has(k)) return false;
    return r.word_is(k, cp1251("век").view()) || century_abbreviation(r, k);
}

// The rules of a number by the words around it; `b` is the last record of the number (W0, or
// the last group joined to it), from which the words after the number are counted.
void write_in_context(new_text_run& r, std::string_view n, std::ptrdiff_t b) {
    const long v = nt_value_of(n);
    const std::string_view next = r.W(b + 1);
    if (r.has(b + 1) && r.S(b + 1) == std::string_view(&RANGE_DASH, 1) && nt_all_digits(next)) {
        if (n.size() > 4 || next.size() > 4 || n.front() == '0' || next.front() == '0') {
            r.write(cardinal(n));
            r.write(" ");
            r.write(cardinal(next));
        } else {
            r.write(feminine_ordinal(n));
            r.write(" ");
            r.write(feminine_ordinal(next));
        }
        r.take(b + 1);
        return;
    }
    constexpr auto year = cp1251(" година");
    if (r.word_is(b + 1, cp1251("година").view()) ||
        (r.has(b + 2) && abbreviation_is_exactly(next, cp1251("г").view()) &&
         nt_begins_with(r.S(b + 2), '.'))) {
        r.write(feminine_ordinal(n));
        r.write(year.view());
        r.take(b + 1);
        return;
    }
    if (r.has(b + 1) && abbreviation_is_exactly(next, cp1251("г.").view())) {
        r.write(feminine_ordinal(n));
        r.write(year.view());
        r.close_abbreviation(b + 1, false);
        return;
    }
    if (year_word(r, b + 2) || year_word(r, b + 3)) {
        r.write(feminine_ordinal(n));
        return;
    }
    if (r.word_is(-1, cp1251("през").view()) && v >= 401 && v <= 2499) {
        r.write(feminine_ordinal(n));
        return;
    }
    if ((r.word_is(-1, cp1251("преди").view()) || r.word_is(-1, cp1251("след").view()) ||
         r.word_is(-1, cp1251("до").view())) &&
        v >= 1701 && v <= 2100) {
        r.write(feminine_ordinal(n));
        return;
    }
    if (r.word_is(-1, cp1251("господне").view())) {
        r.write(neuter_ordinal(n));
        return;
    }
    if (b == 0 && write_era(r, masculine_ordinal(n))) return;
    if (century_abbreviation(r, b + 1)) {
        r.write(masculine_ordinal(n));
        r.write(cp1251(" век").view());
        r.close_abbreviation(b + 1, false);
        return;
    }
    if (century_word(r, b + 2) || century_word(r, b + 3)) {
        r.write(masculine_ordinal(n));
        return;
    }
    if (r.has(-1) && find_sorted<cmp_simple>(r.W(-1), gl_fixed_months) != nullptr &&
        n.size() <= 4) {
        r.write(feminine_ordinal(n));
        return;
    }
    r.write(cardinal(n));
}

// A word that holds a digit after something else ("ab5", "Т-34"): read part by part.
void write_inner_digits(new_text_run& r, std::string_view w0) {
    if (listed_as_written(w0)) {
        r.write(w0);
        return;
    }
    r.fix_by_hand("%s %s (%s)", w0,
                  cp1251("или го вкарайте в audio_replace, audio_replace_eng, "
                         "bg_stress_miss_fast или stress_log")
                      .view());
    const std::size_t first_digit = w0.find_first_of("0123456789");
    std::string_view p = w0.substr(0, first_digit);
    while (!p.empty() && is_member(ascii_hyp, p.back())) p.remove_suffix(1);
    const char* name = single_letter_name(p);
    r.write(name != nullptr ? std::string_view(name) : p);
    r.write(" ");
    std::string_view tail = w0.substr(first_digit);
    std::string said;
    const auto say_run = [&](std::string_view run) {
        if (nt_all_digits(run))
            said += run.size() > 3 ? digit_by_digit(run) : cardinal(run);
        else if (const char* letter = single_letter_name(run))
            said += letter;
        else
            said += run;
    };
    while (!tail.empty() && said.size() <= DIGIT_READING_STOP) {
        const std::size_t end = std::min(tail.find('-'), tail.size());
        std::string_view part = tail.substr(0, end);
        tail.remove_prefix(end);
        while (nt_begins_with(tail, '-')) tail.remove_prefix(1);
        while (!part.empty()) {
            const bool digits = is_member(ascii_digit, part.front());
            std::size_t n = 0;
            while (n < part.size() && is_member(ascii_digit, part[n]) == digits) ++n;
            say_run(part.substr(0, n));
            part.remove_prefix(n);
            if (!part.empty() || !tail.empty()) said += ' ';
        }
    }
    r.write(said);
}

}  // namespace

bool write_era(new_text_run& r, std::string_view ordinal) {
    if (!r.has(1)) return false;
    const arl_rec* era = find_sorted<cmp_g<arl_rec>>(r.W(1), gl_era_words);
    if (era == nullptr) return false;
    r.write(ordinal);
    r.write(era->value);
    // The word "век" and the rows written with their final full stop are whole words; the other
    // rows are abbreviations whose stop follows in the separator. A full stop after "век" ends
    // the sentence and is written with the next record.
    const std::string_view key = era->key;
    if (key.ends_with('.') || key == cp1251("век").view())
        r.take(1);
    else
        r.close_abbreviation(1, false);
    return true;
}

bool new_text_date(new_text_run& r) {
    if (!r.has(1)) return false;
    const std::string_view w0 = r.W(0);
    const bool hyphenated = find_sorted<cmp_simple>(w0, gl_thirty_one_hyp) != nullptr;
    // A day 0 is no day: the number rules read it.
    const bool day = nt_all_digits(w0) && w0.size() <= DAY_DIGITS_MAX && nt_value_of(w0) > 0 &&
                     nt_value_of(w0) < DAY_LIMIT;
    if (!hyphenated && !day) return false;
    const bool month = find_sorted<cmp_simple>(r.W(1), gl_fixed_months) != nullptr;
    const char* abbreviated = month ? nullptr : month_abbreviation(r);
    if (!month && abbreviated == nullptr) return false;
    r.write_s0();
    r.write(hyphenated ? cardinal(w0) : std::string(gl_dates31x[nt_value_of(w0) - 1]));
    if (month) return true;
    r.write(" ");
    r.write(abbreviated);
    r.close_abbreviation(1, false);
    return true;
}

bool new_text_number(new_text_run& r) {
    const std::string_view w0 = r.W(0);
    if (!is_member(ascii_digit, w0.front())) {
        write_inner_digits(r, w0);
        return true;
    }
    if (listed_as_written(w0)) {
        r.write(w0);
        return true;
    }
    const std::size_t star = r.s0.find('*');
    if (star != std::string::npos && star + 1 == r.s0.size()) {
        r.write(w0);
        return true;
    }
    // Groups of three digits parted by one blank are one number.
    std::string group;
    std::ptrdiff_t last = 0;
    if (nt_all_digits(w0) && w0.size() <= 3 && w0.front() != '0') {
        group.assign(w0);
        while (group.size() <= NUMBER_GROUP_MAX && r.has(last + 1)) {
            const std::string_view sep = r.S(last + 1);
            const std::string_view word = r.W(last + 1);
            if (!(sep.size() == 1 && is_blank(sep.front())) || word.size() != 3 ||
                !nt_all_digits(word))
                break;
            group += word;
            ++last;
        }
        r.take(last);
    }
    if (group.empty() && !nt_all_digits(w0)) {
        if (const auto value = list_entry_value(LIST_B_AUDIO_REPLACE_NUM, w0);
            value && !value->empty()) {
            r.write(*value);
        } else if (const std::size_t hyphen = w0.find('-'); hyphen != std::string_view::npos) {
            write_hyphenated(r, w0, hyphen);
        } else if (const std::size_t mark = w0.find('.') != std::string_view::npos   ? w0.find('.')
                                            : w0.find(',') != std::string_view::npos ? w0.find(',')
                                                                                     : w0.find(':');
                   mark != std::string_view::npos) {
            write_split(r, w0, mark);
        } else {
            write_digits_then_letters(r, w0);
        }
        return true;
    }
    const std::string_view v = group.empty() ? w0 : std::string_view(group);
    if (v.size() > NUMBER_DIGITS_MAX || v.front() == '0')
        r.write(cardinal(v));
    else if (v.size() <= CONTEXT_DIGITS_MAX)
        write_in_context(r, v, last);
    else
        r.write(cardinal(v));
    return true;
}
