// SPDX-License-Identifier: GPL-2.0-or-later
// The Roman numerals and Latin letters of the speech-ready copy: a numeral read in the form its
// neighbours ask for (a chapter, a volume, a ruler, a century, a range), the letters C, L, V and X
// told from their numerals, the book markers read as headings, "I" and the postscript.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/type_classes.h"
#include "speech/abbreviation_dot.h"
#include "speech/new_text_run.h"

namespace {

bool holds_tab(std::string_view s) { return s.find('\t') != std::string_view::npos; }
bool ends_with_tab(std::string_view s) { return !s.empty() && s.back() == '\t'; }

bool dot_or_line_end(std::string_view s) {
    return !s.empty() && (s.front() == '.' || is_line_end(s.front()));
}

// A book marker follows: ">" or "$" and a line end.
bool marker_follows(std::string_view s) {
    return s.size() >= 2 && (s[0] == '>' || s[0] == '$') && is_line_end(s[1]);
}

bool closing_quote_in(std::string_view s) {
    return s.find_first_of("\x93\x94\xBB\x9B\"") != std::string_view::npos;
}

bool left_quote_ends(std::string_view s) {
    return !s.empty() && is_member(ascii_left_quote, s.back());
}

bool numeral_listed(std::string_view w) {
    const auto v = list_entry_value(LIST_B_AUDIO_REPLACE_ROMAN, w);
    return v && !v->empty();
}

// A ruler's name before a numeral: one of the list, or a word whose readings are all personal
// names or all of paradigm 206.
bool ruler_name(std::string_view w) {
    return in_table(w, gl_ruler_names) || IsOnlyType(w, ROW_NAME) == 1 ||
           IsOnlyType(w, ROW_206) == 1;
}

bool chapter5_or(const new_text_run& r, std::ptrdiff_t k, std::string_view extra) {
    return r.has(k) &&
           (in_table(r.W(k), gl_chapter_words5) || (!extra.empty() && equal_nocase(r.W(k), extra)));
}

// A range of numerals: a dash, alone or with blanks around it.
bool dash_separator(std::string_view s) {
    std::size_t i = 0, lead = 0, trail = 0;
    while (i < s.size() && is_blank(s[i])) ++i, ++lead;
    if (i >= s.size() || (s[i] != '\x96' && s[i] != '\x97')) return false;
    ++i;
    while (i < s.size() && is_blank(s[i])) ++i, ++trail;
    if (i != s.size()) return false;
    return (lead == 0 && trail <= 1) || (lead == 1 && trail <= 2 && trail >= 1) ||
           (lead == 2 && trail == 1);
}

bool single_of(std::string_view w, std::string_view letters) {
    if (w.size() != 1) return false;
    for (const char c : letters)
        if (equal_nocase(w, std::string_view(&c, 1))) return true;
    return false;
}

// The list holds the numerals also in the Cyrillic capitals that look like them (С, М, Х, І), so
// a Cyrillic word is a numeral only in capitals: "с" and "м" are a preposition and a metre. The
// Cyrillic "х" keeps its own table in either case, and a lone capital "С" or "М" before a small
// word is the preposition or the unit at the head of a sentence.
bool cyrillic_numeral_ok(const new_text_run& r, std::string_view numeral) {
    if (HasCyrrilic(numeral) == 0 || equal_nocase(numeral, cp1251("х").view())) return true;
    if (is_all_upper(numeral) == 0) return false;
    const std::string_view next = r.W(1);
    return !(numeral.size() == 1 && !r.S(1).empty() && is_blank(r.S(1).back()) && !next.empty() &&
             is_member(ascii_lower, next.front()));
}

// The word of row `row` of a letter table; the rows are the conditions in the table's order.
std::string_view row_text(const auto& table, std::size_t row) { return table[row]; }

// The Cyrillic "х" as a numeral, a letter, an initial or the "X" of a name.
void write_cyrillic_x(new_text_run& r) {
    const auto& t = gl_roman_x_cyrillic;
    const auto initial = [&](std::size_t row) {
        r.write(row_text(t, row));
        // The dot of the initial goes; the rest of the separator stays.
        std::string next = r.after(0);
        if (nt_begins_with(next, '.')) next.erase(0, 1);
        r.sep_override = std::move(next);
        r.has_override = true;
    };
    if (holds_tab(r.s0) && dot_or_line_end(r.after(0))) return void(r.write(row_text(t, 0)));
    if (chapter5_or(r, 1, {})) return void(r.write(row_text(t, 1)));
    if (chapter5_or(r, -1, {})) return void(r.write(row_text(t, 2)));
    const std::string_view next = r.W(1);
    if (r.has(1) && nt_begins_with(r.after(0), '.') && !next.empty() &&
        is_member(ascii_cyrillic_upper, next.front()) && TypeHasAscii(next, ascii_proper) != -1)
        return initial(3);
    if (single_of(abbreviation_stem(next), cp1251("БГДЖЗКЛМНПРТФХЦЧШЩЮ").view())) return initial(4);
    if (single_of(abbreviation_stem(next), cp1251("АВЕИЙОСУЯ").view()) &&
        nt_begins_with(r.after(1), '.') && r.has(2))
        return initial(5);
    if (r.has(1) && in_table(next, gl_initial_x_surnames)) return initial(6);
    if (nt_begins_with(r.after(0), ' ') && r.word_is(1, cp1251("Фактор").view()))
        return void(r.write(row_text(t, 7)));
    for (const auto letter :
         {cp1251<24>("буквата"), cp1251<24>("буква"), cp1251<24>("букви"), cp1251<24>("буквите")})
        if (r.word_is(-1, letter.view())) return void(r.write(row_text(t, 8)));
    r.write(row_text(t, 9));
}

void write_latin_x(new_text_run& r) {
    const auto& t = gl_roman_x_latin;
    if (holds_tab(r.s0) && dot_or_line_end(r.after(0))) return r.write(row_text(t, 0));
    if (chapter5_or(r, 1, {})) return r.write(row_text(t, 1));
    if (chapter5_or(r, -1, {})) return r.write(row_text(t, 2));
    if (r.word_is(-1, cp1251("том").view())) return r.write(row_text(t, 3));
    r.write(row_text(t, 4));
}

// "v" as cut, or "v." with its full stop kept in the word.
void write_v(new_text_run& r, bool dotted) {
    const std::span<const char* const> t = dotted ? std::span<const char* const>(gl_roman_v_dot)
                                                  : std::span<const char* const>(gl_roman_v);
    // The dotted table has one row more: a TAB before it alone.
    const std::size_t d = dotted ? 1 : 0;
    const std::string_view after = r.S(1);
    if (holds_tab(r.s0) && dot_or_line_end(after)) return r.write(row_text(t, 0));
    if (dotted && holds_tab(r.s0)) return r.write(row_text(t, 1));
    if (chapter5_or(r, 1, cp1251("строфи").view())) return r.write(row_text(t, 1 + d));
    if (chapter5_or(r, -1, cp1251("песен").view())) return r.write(row_text(t, 2 + d));
    if (r.word_is(1, cp1251("клас").view()) || r.word_is(1, cp1251("том").view()))
        return r.write(row_text(t, 3 + d));
    if (r.word_is(-1, cp1251("том").view())) return r.write(row_text(t, 4 + d));
    if (r.word_is(-1, cp1251("крематориум").view())) return r.write(row_text(t, 5 + d));
    if (r.has(-1) && in_table(r.W(-1), gl_names_before_v)) return r.write(row_text(t, 6 + d));
    r.write(row_text(t, 7 + d));
}

bool line_end_after(std::string_view s) {
    return (!s.empty() && is_line_end(s[0])) || (s.size() >= 2 && s[0] == '.' && is_line_end(s[1]));
}

void write_l(new_text_run& r) {
    const auto& t = gl_roman_l;
    const auto chapter = [&](std::ptrdiff_t k) {
        return r.word_is(k, cp1251("глава").view()) || r.word_is(k, cp1251("част").view());
    };
    if (holds_tab(r.s0) && dot_or_line_end(r.after(0))) return r.write(row_text(t, 0));
    if (chapter(-1) && line_end_after(r.after(0))) return r.write(row_text(t, 1));
    if (chapter(1) && line_end_after(r.S(2))) return r.write(row_text(t, 2));
    r.write(row_text(t, 3));
}

// False when no row holds: the numeral is then read as its cardinal.
bool write_xl(new_text_run& r) {
    const auto& t = gl_roman_xl;
    const auto size_word = [&](std::ptrdiff_t k) {
        for (const auto w : {cp1251<24>("размер"), cp1251<24>("размери"), cp1251<24>("размерите"),
                             cp1251<24>("размера"), cp1251<24>("размерът")})
            if (r.word_is(k, w.view())) return true;
        return false;
    };
    if (holds_tab(r.s0)) return r.write(row_text(t, 0)), true;
    if (r.has(1) && in_table(r.W(1), gl_chapter_words4)) return r.write(row_text(t, 1)), true;
    if (r.has(-1) && in_table(r.W(-1), gl_chapter_words4)) return r.write(row_text(t, 2)), true;
    if (size_word(1) || size_word(-1)) return r.write(row_text(t, 3)), true;
    return false;
}

// The words after which "I." and "I" are the feminine "първа".
bool feminine_one_before(const new_text_run& r) {
    for (const auto w :
         {cp1251<24>("глава"), cp1251<24>("част"), cp1251<24>("книга"), cp1251<24>("новела"),
          cp1251<24>("строфа"), cp1251<24>("Елизабет"), cp1251<24>("Исабел")})
        if (r.word_is(-1, w.view())) return true;
    return false;
}

bool capital_ruler_before(const new_text_run& r) {
    const std::string_view before = r.W(-1);
    return !before.empty() && is_member(ascii_upper, before.front()) && ruler_name(before);
}

// A book marker "A>", "D$" … at the head of a line: its spoken heading after a TAB.
bool write_marker(new_text_run& r) {
    const std::string_view w0 = r.W(0);
    if (w0.size() != 1 || !marker_follows(r.S(1))) return false;
    const char key[] = {w0[0], r.S(1)[0], '\0'};
    const arl_rec* marker = find_sorted<cmp_g<arl_rec>>(key, gl_sfb_markers);
    if (marker == nullptr || std::string_view(marker->key) != key) return false;
    r.write("\t");
    r.write(marker->value);
    r.override_next(0);
    return true;
}

}  // namespace

bool new_text_roman(new_text_run& r) {
    const std::string_view w0 = r.W(0);
    std::string_view numeral = w0;
    auto value = list_entry_value(LIST_B_AUDIO_REPLACE_ROMAN, numeral);
    if ((!value || value->empty()) && abbreviation_stem(w0).size() != w0.size()) {
        numeral = abbreviation_stem(w0);
        value = list_entry_value(LIST_B_AUDIO_REPLACE_ROMAN, numeral);
    }
    if (!value || value->empty() || !cyrillic_numeral_ok(r, numeral)) return false;
    const std::string v(*value);
    // A lone "i" is a letter, not one: it needs another numeral beside it.
    if (equal_nocase(numeral, "i")) {
        const auto other = [&](std::ptrdiff_t k) {
            const std::string_view w = abbreviation_stem(r.W(k));
            return r.has(k) && numeral_listed(w) && !equal_nocase(w, numeral);
        };
        const bool beside = other(-1) || other(1);
        if (!beside) return false;
    }
    if (w0 == "C" && marker_follows(r.S(1))) return false;
    if (w0 == "c") {
        r.write(left_quote_ends(r.s0) && closing_quote_in(r.S(1)) ? cp1251("с`и").view()
                                                                  : cp1251("с").view());
        return true;
    }
    if (w0 == "C") {
        if (r.word_is(-1, cp1251("витамин").view()))
            r.write(cp1251("це").view());
        else if (r.word_is(-1, cp1251("глава").view()))
            r.write(cp1251("сто").view());
        else
            r.write(cp1251("С`И").view());
        return true;
    }
    const bool digits = !v.empty() && is_member(ascii_digit, v.front());
    const std::string ordinal = digits ? masculine_ordinal(v) : v;
    // The numeral without the full stop the word kept: the stop goes with the next separator.
    const auto settle = [&] {
        if (numeral.size() != w0.size() && !r.has_override) r.take(0, numeral);
        return true;
    };
    // A century or a range reads the numeral whichever cut its full stop has: the stop goes with
    // the era word the rule takes, and a stop before a dash is no range.
    if (write_era(r, ordinal)) return true;
    if (century_abbreviation(r, 1)) {
        r.write(ordinal);
        r.write(cp1251(" век").view());
        r.close_abbreviation(1, false);
        return true;
    }
    if (r.has(3) && dash_separator(r.after(0)) && numeral_listed(abbreviation_stem(r.W(1)))) {
        const bool cardinals = r.has(-1) && in_table(r.W(-1), gl_chapter_range_words);
        r.write(cardinals ? (digits ? cardinal(v) : v) : ordinal);
        r.write(" ");
        r.sep_written = true;
        return true;
    }
    if (capital_ruler_before(r) && r.s0 == " ") {
        r.write(ordinal);
        return settle();
    }
    const std::string lower = [&] {
        std::string s(numeral);
        for (char& c : s) c = static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(c)));
        return s;
    }();
    if (lower == cp1251("х").view()) return write_cyrillic_x(r), settle();
    if (lower == "x") return write_latin_x(r), settle();
    if (lower == "v") return write_v(r, numeral.size() != w0.size()), true;
    if (lower == "l") return write_l(r), settle();
    if (lower == "xl" && write_xl(r)) return settle();
    if (!digits) {
        r.write(v);
    } else if (r.has(1) &&
               (in_table(r.W(1), gl_chapter_words5) ||
                equal_nocase(r.W(1), cp1251("строфи").view())) &&
               IsDigitsOnlyStrict(v) != 0) {
        r.write(feminine_ordinal(v));
    } else {
        r.write(cardinal(v));
    }
    return settle();
}

bool new_text_latin(new_text_run& r) {
    const std::string_view w0 = r.W(0);
    const std::string_view s1 = r.S(1);
    if (w0 == "A" && !marker_follows(s1)) {
        r.write(nt_begins_with(s1, ' ') ? std::string_view("\xC0") : cp1251("`А").view());
        return true;
    }
    if (write_marker(r)) return true;
    const bool head = IsEndOfSentence(r.s0) != 0 || ends_with_tab(r.s0);
    if (r.named(0, "I.") && head) {
        if (capital_ruler_before(r) || r.word_is(-1, cp1251("том").view()))
            r.write(cp1251("Първи.").view());
        else if (feminine_one_before(r))
            r.write(cp1251("първа.").view());
        else
            r.write(cp1251("едно.").view());
        r.take(0, "I.");
        return true;
    }
    if (r.named(0, "I.") && r.s0 == " ") {
        r.write(cp1251("едно.").view());
        r.take(0, "I.");
        return true;
    }
    if (equal_nocase(w0, "I")) {
        const std::string one = "1";
        if (IsEndOfSentence(r.s0) != 0 && r.has(1) &&
            (IsEndOfSentence(s1) != 0 || dot_or_line_end(s1)))
            r.write(cp1251("едно").view());
        else if (r.word_is(1, cp1251("кръг").view()))
            r.write(masculine_ordinal(one));
        else if (r.word_is(1, cp1251("век").view()) || century_abbreviation(r, 1)) {
            r.write(masculine_ordinal(one));
            r.write(cp1251(" век").view());
            // The full stop "в." kept is written with the next separator, as when it stands there.
            r.take(1, abbreviation_stem(r.W(1)));
        } else if (chapter5_or(r, 1, cp1251("строфи").view()))
            r.write(feminine_ordinal(one));
        else if (ends_with_tab(r.s0))
            r.write(cp1251("Едно.").view());
        else if (capital_ruler_before(r) && r.s0 == " ")
            r.write(cp1251("Първи").view());
        else if (feminine_one_before(r))
            r.write(cp1251("първа").view());
        else if (r.named(-1, cp1251("т").view()))
            r.write(cp1251("едно").view());
        else
            r.write(cp1251("ай").view());
        return true;
    }
    if (r.named(0, "P.") && r.named(1, "S.")) {
        r.write(nt_begins_with(r.S(2), '.') ? cp1251("послепис").view()
                                            : cp1251("послепис.").view());
        r.take(1);
        return true;
    }
    r.write(w0);
    return true;
}
