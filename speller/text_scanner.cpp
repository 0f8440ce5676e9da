// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/text_scanner.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/ui_texts.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "speller/main_list_index.h"
#include "speller/word_edges.h"

namespace {

constexpr unsigned char SOFT_HYPHEN = 0xAD;
constexpr unsigned char UNIT_SEPARATOR = 0x1F;

// A word character that is neither apostrophe-like nor a hyphen: what an inner mark needs after it.
bool plain_word_char(std::string_view t, std::size_t i) {
    return is_member_at(ascii_valid, t, i) && !is_member(ascii_aposhyp, t[i]);
}

}  // namespace

std::size_t TextScanner::read_separator(std::size_t p) {
    std::string_view t = t_;
    while (p < t.size() && (!is_member(ascii_valid, t[p]) || is_member(ascii_aposhyp, t[p]))) {
        const char c = t[p];
        // One-letter markup tags "<b>" and "</b>" never become words.
        if (c == '<' && p + 2 < t.size() && t[p + 2] == '>') {
            sep_.append(t.substr(p, 3));
            p += 3;
            continue;
        }
        if (c == '<' && p + 3 < t.size() && t[p + 1] == '/' && t[p + 3] == '>') {
            sep_.append(t.substr(p, 4));
            p += 4;
            continue;
        }
        const auto b = static_cast<unsigned char>(c);
        if ((b == SOFT_HYPHEN || b == UNIT_SEPARATOR) && !warned_soft_hyphen_) {
            warned_soft_hyphen_ = true;
            oops_box(nullptr, gl_lang[LANG_SOFT_HYPHENS]);
        }
        if (is_member(ascii_aposhyp, c)) {
            std::size_t q = p;
            while (is_member_at(ascii_aposhyp, t, q)) ++q;
            if (is_member_at(ascii_valid, t, q)) return p;  // the run starts the word
            sep_.append(t.substr(p, q - p));
            p = q;
            continue;
        }
        sep_ += c;
        ++p;
    }
    return p;
}

bool TextScanner::keeps_final_stop(std::string_view word) {
    bool latin = true, cyrillic = true, letters = false;
    for (const char c : word) {
        if (is_member(ascii_latin, c)) {
            cyrillic = false;
            letters = true;
        } else if (is_member(ascii_cyrillic, c)) {
            latin = false;
            letters = true;
        } else if (!is_member(ascii_digit, c) && c != '.') {
            return false;
        }
    }
    if (!letters || (!latin && !cyrillic)) return false;  // nor does a number
    key_.assign(word);
    key_ += '.';
    if (latin) return in_english_lists(key_);
    // a year: "1990г."
    const std::string g = utf8_to_cp1251("г");
    if (word.size() > g.size() && word.ends_with(g) &&
        IsDigitsOnlyStrict(word.substr(0, word.size() - g.size())) != 0)
        return true;
    return find_in_main_list(key_) != nullptr;
}

std::size_t TextScanner::read_word(std::size_t p) {
    std::string_view t = t_;
    const std::size_t start = p;
    counts_ = {};
    const auto only_marks = [&] { return counts_.apostrophes + counts_.hyphens == counts_.total; };
    for (; p < t.size() && (is_member(ascii_valid, t[p]) || is_member(ascii_punct, t[p]));
         ++p, ++counts_.total) {
        const char c = t[p];
        const auto b = static_cast<unsigned char>(c);
        if (is_member(ascii_aposhyp, c)) {
            // Two marks in a row end the word, save a stress mark before or after a hyphen in a
            // Cyrillic word ("-`ала", "`-ала") and a word of marks so far.
            if (is_member_at(ascii_aposhyp, t, p + 1) && !only_marks()) {
                const bool hyphen_stress = c == '-' && (t[p + 1] == '`' || t[p + 1] == '\'') &&
                                           is_member_at(ascii_cyrillic, t, p + 2);
                const bool stress_hyphen =
                    c == '`' && t[p + 1] == '-' && is_member_at(ascii_cyrillic, t, p + 2);
                if (!hyphen_stress && !stress_hyphen) break;
            }
            ++(is_member(ascii_apos, c) ? counts_.apostrophes : counts_.hyphens);
        } else if (c == ',') {
            if (p > start && is_member(ascii_digit, t[p - 1]) &&
                is_member_at(ascii_digit, t, p + 1)) {
                ++counts_.decimal_commas;
            } else if (plain_word_char(t, p + 1)) {
                ++counts_.glued_commas;
            } else {
                break;
            }
        } else if (c == '?' || c == '!' || c == ';' || c == ':') {
            if (!plain_word_char(t, p + 1)) break;
            ++(c == '?'   ? counts_.glued_questions
               : c == '!' ? counts_.glued_exclamations
               : c == ';' ? counts_.glued_semicolons
                          : counts_.glued_colons);
            counts_.last_mark = c;
        } else if (c == '.') {
            if (plain_word_char(t, p + 1)) {
                counts_.last_mark = c;
            } else if (!keeps_final_stop(t.substr(start, p - start))) {
                break;
            }
            ++counts_.dots;
        } else if (is_member(ascii_cyrillic_lower, c)) {
            ++counts_.bg_lower;
        } else if (is_member(ascii_cyrillic_upper, c)) {
            ++counts_.bg_upper;
        } else if (is_member(ascii_latin_lower, c)) {
            ++counts_.latin_lower;
        } else if (is_member(ascii_latin_upper, c)) {
            ++counts_.latin_upper;
        } else if (is_member(ascii_digit, c)) {
            ++counts_.digits;
        } else if (b == 0xFB || b == 0xFD || b == 0xDB || b == 0xDD || b == 0xA8 || b == 0xB8) {
            ++counts_.russian;
        } else if (c == MISSING_CHAR) {
            ++counts_.del;
        } else if (is_member(ascii_cyrillic_slav, c)) {
            ++counts_.slav;
        }
    }
    return p;
}

// Apostrophes and hyphens in front of a word go to its separator, save a stress mark in the
// stress forms and the apostrophe of a drop-stress spelling ("'ал"); an apostrophe-like mark
// that moves is written as a plain apostrophe, and comes back when the English lists know the
// word with it ("'tis"). Returns where the word now starts.
std::size_t TextScanner::move_leading_marks(std::size_t word_at, std::size_t word_end) {
    const std::string_view word = std::string_view(t_).substr(word_at, word_end - word_at);
    const std::size_t run = aposhyp_prefix(word);
    if (run == 0 || run == word.size()) return word_at;
    std::size_t moved = run;
    if (stress_forms_ && word[run - 1] == '`') {
        moved = run - 1;
    } else if (word[run - 1] == '\'' &&
               find_sorted<cmp_simple>(word.substr(run - 1), gl_fixed_drop_stress) != nullptr) {
        moved = run - 1;
    }
    if (moved == 0) return word_at;
    char& last = t_[word_at + moved - 1];
    if (is_member(ascii_apos, last)) {
        last = '\'';
        key_.assign("'");
        key_.append(word.substr(moved));
        if (in_english_lists(key_)) --moved;
    }
    sep_.append(std::string_view(t_).substr(word_at, moved));
    return word_at + moved;
}

text_token TextScanner::next() {
    sep_.clear();
    std::size_t p = p_;
    std::size_t word_end = p;
    for (;;) {
        p = read_separator(p);
        word_end = read_word(p);
        if (word_end > p || p >= t_.size()) break;
        // A full stop or comma that CHARSET_ASCII makes a word character but that cannot start a
        // word stays in the separator.
        sep_ += t_[p++];
    }
    std::size_t word_at = p;
    word_at = move_leading_marks(word_at, word_end);
    std::string_view word = std::string_view(t_).substr(word_at, word_end - word_at);
    if (!(HasCyrrilic(word) != 0 && word.ends_with('`'))) {
        word_end -= trailing_marks_to_cut(word);
        word = word.substr(0, word_end - word_at);
    }
    p_ = word_end;
    return {sep_, word, word_at, &counts_};
}
