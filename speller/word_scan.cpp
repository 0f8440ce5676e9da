// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/word_scan.h"

#include "foundation/base/encoding.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "speller/word_verdict.h"

#include <array>
#include <utility>

namespace {

// The letters of the Russian alphabet that Bulgarian does not have: ы Ы э Э Ё ё.
bool is_russian(char c) {
    // Plain char may be signed, in which case 0xFB would be read as a negative number and match
    // none of these values.
    const auto b = static_cast<unsigned char>(c);
    return b == 0xFB || b == 0xDB || b == 0xFD || b == 0xDD || b == 0xA8 || b == 0xB8;
}

// Whether the word up to and including its final dot is a known abbreviation.
bool known_abbreviation(std::string_view abbreviation, const word_scan& s) {
    // The counts do not yet include the dot being judged, though the text looked up does: at the
    // last dot of "e.g." total is 3, from 2 Latin letters and 1 dot. A text of digits and dots
    // alone also meets this test, so it is sought in the English lists and not in the main one.
    if (s.total == s.latin() + s.digits + s.dots)
        return in_list(LIST_B_EN_BG, abbreviation) ||
               list_holds_key(m_glob[LIST_WL_ENGLISH2], abbreviation);
    if (s.total == s.bulgarian() + s.digits + s.dots)
        return in_list(LIST_B_BULGARIAN, abbreviation);
    return false;
}

// Counts one glued "?", "!", ";" or ":".
int& mark_counter(word_scan& s, char c) {
    // Returns a reference so that the caller can add to the counter; the default stands for ":",
    // as the caller passes just these four marks.
    switch (c) {
        case '?':
            return s.glued_questions;
        case '!':
            return s.glued_exclamations;
        case ';':
            return s.glued_semicolons;
        default:
            return s.glued_colons;
    }
}

}  // namespace

word_scan scan_word(std::string_view word) {
    word_scan s;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (c == '\0' || !(is_member(ascii_valid, c) || is_member(ascii_punct, c))) break;
        const char next = i + 1 < word.size() ? word[i + 1] : '\0';
        // Punctuation glues two words together only when a word character follows it.
        const bool glues = is_member(ascii_valid, next) && !is_member(ascii_aposhyp, next);
        // The first matching branch wins. A character that fits none of them still adds to total,
        // which later keeps the sums in shape_of from matching and makes the word other_mix.
        if (is_member(ascii_cyrillic, c)) {
            ++(is_member(ascii_cyrillic_lower, c) ? s.bg_lower : s.bg_upper);
        } else if (is_member(ascii_latin, c)) {
            ++(is_member(ascii_latin_lower, c) ? s.latin_lower : s.latin_upper);
        } else if (is_member(ascii_digit, c)) {
            ++s.digits;
        } else if (is_member(ascii_apos, c)) {
            ++s.apostrophes;
        } else if (c == '-') {
            ++s.hyphens;
        } else if (c == ',') {
            // Each pass that does not stop adds one to total, so total > 0 means that word[i - 1]
            // exists. "3,5" counts a decimal comma, "да,не" a glued one, and "да," stops with a
            // total of 2.
            if (s.total > 0 && is_member(ascii_digit, word[i - 1]) && is_member(ascii_digit, next))
                ++s.decimal_commas;
            else if (glues)
                ++s.glued_commas;
            else
                break;
        } else if (c == '?' || c == '!' || c == ';' || c == ':') {
            if (!glues) break;
            s.last_mark = c;
            ++mark_counter(s, c);
        } else if (c == '.') {
            if (glues) {
                ++s.dots;
                // Set for a glued dot but not for the final dot of an abbreviation, so last_mark
                // can be 0 while dots is not.
                s.last_mark = c;
            } else if (known_abbreviation(word.substr(0, i + 1), s)) {
                ++s.dots;
            } else {
                break;
            }
        } else if (is_russian(c)) {
            ++s.russian;
        } else if (is_member(ascii_cyrillic_slav, c)) {
            ++s.slav;
        } else if (c == MISSING_CHAR) {
            ++s.del;
        }
        ++s.total;
    }
    return s;
}

std::string mixed_note(const word_scan& s) {
    const std::array<std::pair<const char*, int>, 6> counts = {{{"Cyrillic", s.bulgarian()},
                                                                {"Latin", s.latin()},
                                                                {"digits", s.digits},
                                                                {"Russian", s.russian},
                                                                {"Slav", s.slav},
                                                                {"Unicode", s.del}}};
    std::string note = " (mixed ";
    for (const auto& [label, n] : counts)
        if (n > 0) note.append(label).append(" ").append(std::to_string(n)).append(" ");
    // Every piece ends in a blank, and the last one becomes the bracket: " (mixed Cyrillic 3 Latin
    // 1 " turns into " (mixed Cyrillic 3 Latin 1)".
    note.back() = ')';
    return note;
}

// Each test asks whether the listed kinds add up to total, that is, whether nothing else was
// counted. The order matters, since letters and hyphens alone would satisfy all three. "1-ви" has
// a total of 4 from 2 letters, 1 digit and 1 hyphen, so it is a number; a Russian or Slav letter
// leads to other_mix.
word_shape shape_of(const word_scan& s) {
    const int letters = s.bulgarian();
    if (s.total ==
        letters + s.hyphens + s.apostrophes + s.dots + s.glued_commas + s.glued_marks() + s.del)
        return word_shape::bulgarian;
    if (s.total == letters + s.latin() + s.hyphens + s.del) return word_shape::latin_lookalikes;
    if (s.total == letters + s.digits + s.hyphens + s.dots + s.decimal_commas + s.del)
        return word_shape::number;
    return word_shape::other_mix;
}
