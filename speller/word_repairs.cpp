// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/word_repairs.h"

#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "speller/suggestion_buffers.h"
#include "speller/suggestion_text.h"

#include <optional>
#include <span>
#include <string>

namespace {

// "1999г" is read as a year only up to this number.
constexpr int LARGEST_YEAR = 9999;
// The letters digits stand for in chat writing: 6 for ш (6т for щ), 4 for ч; in Windows-1251.
constexpr char SIX_SMALL = '\xF8', SIX_CAPITAL = '\xD8';      // ш Ш
constexpr char SIX_T_SMALL = '\xF9', SIX_T_CAPITAL = '\xD9';  // щ Щ
constexpr char FOUR_SMALL = '\xF7', FOUR_CAPITAL = '\xD7';    // ч Ч
constexpr char T_SMALL = '\xF2', T_CAPITAL = '\xD2';          // т Т
constexpr char YEAR_ABBREVIATION[] = "\xE3";                  // г

std::string arrow(std::string_view text, std::string_view note = {}) {
    return std::string(SUG_ARROW).append(text).append(note);
}

std::string no_suggestions(std::string_view note, lensug_result& result) {
    result.colour = gl_col_nosug;
    return std::string(" -> no suggestions").append(note);
}

const arl_rec* misspelling_entry(std::string_view w) {
    const arl_rec* e = list_entry(LIST_B_BULGARIAN_MISSPELLING, w);
    return e != nullptr ? e : list_entry(LIST_B_BULGARIAN_MISS_FAST, w);
}

// A copy of the word, cut to WORD_COPY_CUT, with every Latin letter that looks like a Cyrillic
// one replaced by it.
std::string without_lookalikes(std::string_view word) {
    std::string copy(word.substr(0, WORD_COPY_CUT));
    for (char& c : copy)
        for (const arl_rec& r : gl_fixed_latin_lookalike)
            if (c == r.key[0]) {
                c = r.value[0];
                break;
            }
    return copy;
}

// Whether the digits of a word may stand for letters: it holds digits, its first non-digit is no
// hyphen, it does not begin with 4, and a leading 6 is not followed by a number's ending.
bool digits_may_be_letters(std::string_view w, int digits, std::span<const char*> exempt) {
    if (digits == 0 || w.empty() || w[0] == '4') return false;
    const std::size_t p = FirstNonDigit(w);
    if (p < w.size() && w[p] == '-') return false;
    return w[0] != '6' || find_sorted<cmp_simple>(w.substr(p), exempt) == nullptr;
}

// The word with 6 read as ш (6т as щ) and 4 as ч, each a capital after a capital (the first
// character: before one); `replaced` tells whether any digit was read.
std::string letters_for_digits(std::string_view w, bool& replaced) {
    std::string out;
    replaced = false;
    for (std::size_t i = 0; i < w.size() && out.size() < WORD_COPY_CUT; ++i) {
        const char c = w[i];
        if (c != '6' && c != '4') {
            out += c;
            continue;
        }
        const char neighbour = out.empty() ? (i + 1 < w.size() ? w[i + 1] : '\0') : out.back();
        const bool capital = is_member(ascii_cyrillic_upper, neighbour);
        replaced = true;
        if (c == '4') {
            out += capital ? FOUR_CAPITAL : FOUR_SMALL;
        } else if (i + 1 < w.size() && (w[i + 1] == T_SMALL || w[i + 1] == T_CAPITAL)) {
            out += capital ? SIX_T_CAPITAL : SIX_T_SMALL;
            ++i;
        } else {
            out += capital ? SIX_CAPITAL : SIX_SMALL;
        }
    }
    return out;
}

// The word with its digits read as letters, when it is a known misspelling, a word or has
// suggestions; nothing when the generator finds none.
std::optional<std::string> read_as_letters(std::string_view copy, std::string_view note) {
    if (const arl_rec* e = misspelling_entry(copy); e != nullptr)
        return arrow(e->value != nullptr ? std::string_view(e->value) : copy, note);
    if (in_list(LIST_B_BULGARIAN, copy)) return arrow(copy, note);
    if (bg_suggestions(copy)) return arrow(spelling_sh, note);
    return std::nullopt;
}

std::string generator_text(std::string_view w, std::string_view note, lensug_result& result) {
    if (!bg_suggestions(w)) return no_suggestions(note, result);
    return arrow(spelling_sh, note);
}

bool bulgarian_letters_only(std::string_view w) {
    for (const char c : w)
        if (!is_member(ascii_cyrillic, c)) return false;
    return true;
}

// The leading digits read as a number, held at LARGEST_YEAR + 1 once past it.
int leading_number(std::string_view w) {
    int n = 0;
    for (std::size_t i = 0; i < w.size() && is_member(ascii_digit, w[i]); ++i)
        n = std::min(n * 10 + (w[i] - '0'), LARGEST_YEAR + 1);
    return n;
}

// A number and an ending written without the hyphen: the hyphen or the blank put in, else the
// ending's suggestions after a blank. A word of the number shape also has its year
// abbreviation given its dot, and a suggestion that is an ending its hyphen.
std::string number_and_ending(std::string_view run, std::string_view ending, bool number_shape,
                              lensug_result& result) {
    const std::string number(run);
    if (in_list(LIST_B_BULGARIAN_SECONDPART, ending))
        return arrow(number + "-" + std::string(ending));
    if (in_list(LIST_B_BULGARIAN, ending)) return arrow(number + " " + std::string(ending));
    if (number_shape && leading_number(run) <= LARGEST_YEAR && ending == YEAR_ABBREVIATION)
        return arrow(number + " " + std::string(ending) + ".");
    if (!bg_suggestions(ending)) return no_suggestions(" (incorrect num+Cyrillic)", result);
    const bool ending_suggested = number_shape && in_list(LIST_B_BULGARIAN_SECONDPART, spelling_sh);
    return arrow(number + (ending_suggested ? "-" : " ") + spelling_sh);
}

std::string latin_lookalikes(std::string_view word, const word_scan& scan, lensug_result& result) {
    const std::string note = mixed_note(scan);
    const std::string copy = without_lookalikes(word);
    if (const arl_rec* e = misspelling_entry(copy); e != nullptr) {
        if (e->value == nullptr) return arrow(copy, note);
        const bool capital = !copy.empty() && is_member(ascii_upper, copy[0]);
        return arrow(capital ? capitalize_all_first(e->value) : std::string(e->value), note);
    }
    if (in_list(LIST_B_BULGARIAN, copy) || in_full_form_table(copy)) return arrow(copy, note);
    return generator_text(copy, note, result);
}

std::string number_with_letters(std::string_view word, const word_scan& scan,
                                lensug_result& result) {
    if (digits_may_be_letters(word, scan.digits, gl_fixed_six_endings)) {
        bool replaced = false;
        const std::string copy = letters_for_digits(word, replaced);
        if (replaced)
            if (std::optional<std::string> text = read_as_letters(copy, ""); text) return *text;
    }
    const std::size_t run = word.find_first_not_of("0123456789.,");
    const std::size_t counted = static_cast<std::size_t>(scan.total);
    if (run != 0 && run != std::string_view::npos && word[run] == '-' &&
        bulgarian_letters_only(word.substr(run + 1, counted > run + 1 ? counted - run - 1 : 0))) {
        const std::string_view part = word.substr(run + 1);
        if (in_list(LIST_B_BULGARIAN_SECONDPART, part)) {
            result.known = 1;
            return " (correct second part)";
        }
        if (in_list(LIST_B_BULGARIAN, part))
            return no_suggestions(" (incorrect second part)", result);
        if (!bg_suggestions(part)) return no_suggestions(" (second part not found)", result);
        return arrow(std::string(word.substr(0, run + 1)) + spelling_sh + " (second part fixed)");
    }
    const std::size_t end = std::min(run, word.size());
    if (end != 0 && bulgarian_letters_only(word.substr(end, counted > end ? counted - end : 0)))
        return number_and_ending(word.substr(0, end), word.substr(end), true, result);
    return generator_text(word, mixed_note(scan), result);
}

std::string mixed_counts(const char* verdict, const word_scan& scan) {
    return std::string(" (") + verdict + ", mixed Cyrillic " + std::to_string(scan.bulgarian()) +
           " Latin " + std::to_string(scan.latin()) + " digits " + std::to_string(scan.digits) +
           ")";
}

std::string other_mix(std::string_view word, const word_scan& scan, lensug_result& result) {
    const std::string note = mixed_note(scan);
    std::string copy = without_lookalikes(word);
    if (digits_may_be_letters(copy, scan.digits, gl_fixed_six_endings_mixed)) {
        bool replaced = false;
        copy = letters_for_digits(copy, replaced);
        if (replaced)
            if (std::optional<std::string> text = read_as_letters(copy, note); text) return *text;
    }
    const std::size_t run = std::min(copy.find_first_not_of("0123456789"), copy.size());
    if (run != 0 && run < copy.size() && copy[run] == '-') {
        const std::string_view part = std::string_view(copy).substr(run + 1);
        if (in_list(LIST_B_BULGARIAN_SECONDPART, part))
            return arrow(copy, mixed_counts("correct second part", scan));
        if (in_list(LIST_B_BULGARIAN, part))
            return arrow(copy, mixed_counts("incorrect second part", scan));
        if (!bg_suggestions(part)) return no_suggestions(note, result);
        return arrow(copy.substr(0, run + 1) + spelling_sh, note);
    }
    if (run != 0)
        return number_and_ending(std::string_view(copy).substr(0, run),
                                 std::string_view(copy).substr(run), false, result);
    if (const arl_rec* e = misspelling_entry(copy); e != nullptr)
        return arrow(e->value != nullptr ? std::string_view(e->value) : std::string_view(copy),
                     note);
    if (in_list(LIST_B_BULGARIAN, copy)) return arrow(copy, note);
    return generator_text(copy, note, result);
}

}  // namespace

std::string repair_mixed_word(std::string_view word, const word_scan& scan, word_shape shape,
                              lensug_result& result) {
    result.colour = COL_MIXED_SCRIPT;
    switch (shape) {
        case word_shape::latin_lookalikes:
            return latin_lookalikes(word, scan, result);
        case word_shape::number:
            return number_with_letters(word, scan, result);
        default:
            return other_mix(word, scan, result);
    }
}
