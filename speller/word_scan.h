// SPDX-License-Identifier: GPL-2.0-or-later
// speller/word_scan.h: the per-word check's pass over a word that no list accepts: what kinds of
// characters it holds, its glued punctuation, and the shape that decides how it is judged.
#pragma once
#include <string>
#include <string_view>

// The counts of one scan. The scan walks from the first character while it meets word
// characters (ascii_valid) or sentence punctuation (ascii_punct); a character that stops it is
// not counted.
struct word_scan {
    int total = 0;
    int bg_lower = 0;
    int bg_upper = 0;
    int latin_lower = 0;
    int latin_upper = 0;
    int digits = 0;
    int apostrophes = 0;
    int hyphens = 0;
    int decimal_commas = 0;  // a comma between two digits
    int glued_commas = 0;    // a comma with a word character after it
    int glued_questions = 0;
    int glued_exclamations = 0;
    int glued_semicolons = 0;
    int glued_colons = 0;
    int dots = 0;  // glued dots and the final dots of known abbreviations
    int russian = 0;
    int slav = 0;
    int del = 0;  // 0x7F: a character the text had no Windows-1251 form for
    // The last glued "?", "!", ";", ":" or "."; 0 when none (abbreviation dots are not glued).
    char last_mark = 0;

    int bulgarian() const { return bg_lower + bg_upper; }
    int latin() const { return latin_lower + latin_upper; }
    int glued_marks() const {
        return glued_questions + glued_exclamations + glued_semicolons + glued_colons;
    }
};

// How a word no list accepts is judged, by the kinds of characters its scan counted.
enum class word_shape {
    bulgarian,         // letters, hyphens, apostrophes, glued punctuation
    latin_lookalikes,  // Bulgarian and Latin letters, hyphens
    number,            // Bulgarian letters, digits, hyphens, dots, decimal commas
    other_mix,
};

// Scans the word. A dot without a word character after it continues the word only as the end of
// an abbreviation: of b_en_bg or wl_english2 when the word so far holds Latin letters, digits and
// dots only, of the main list when it holds Bulgarian letters, digits and dots only.
word_scan scan_word(std::string_view word);

// " (mixed Cyrillic n Latin n digits n Russian n Slav n Unicode n)" with the counts above 0 only;
// " (mixed)" when all are 0.
std::string mixed_note(const word_scan& s);

word_shape shape_of(const word_scan& s);
