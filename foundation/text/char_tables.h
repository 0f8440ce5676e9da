// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/char_tables.h: character classes by byte, word classes by paradigm number.
#pragma once
#include "foundation/text/paradigm_rows.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Every test of a character's class is a lookup in a 256-entry table indexed by the unsigned byte,
// every test of a paradigm's word class a lookup in a 512-entry table indexed by the paradigm
// number; 1 marks a member, 0 a non-member. The start-up builds them once, right after the
// settings are read and before any list is loaded, and afterwards they are only read, except that
// the text check engine switches a few bytes of ascii_valid while it tokenises.

inline constexpr std::size_t ASCII_LETTERS_SIZE = 256;
inline constexpr std::size_t ASCII_POS_SIZE = 512;
// Paradigm numbers in use run from 0 to PARADIGM_ROWS - 1.
inline constexpr std::size_t PARADIGM_ROWS = PARADIGM_TABLE_ROWS;
static_assert(PARADIGM_ROWS <= ASCII_POS_SIZE, "the word-class tables must hold every paradigm");

// Bytes of Windows-1251 that the code names.
inline constexpr char HYPHEN = '-';
inline constexpr char OPENING_LOW_QUOTE = '\x84';   // „, opens a Bulgarian quotation
inline constexpr char ELLIPSIS = '\x85';            // …
inline constexpr char RIGHT_SINGLE_QUOTE = '\x92';  // ’
inline constexpr char CLOSING_HIGH_QUOTE = '\x93';  // “, closes a Bulgarian quotation
inline constexpr char EN_DASH = '\x96';             // –
inline constexpr char EM_DASH = '\x97';             // —
inline constexpr char SINGLE_RIGHT_ANGLE = '\x9B';  // ›, a tabulator of a text shown on one line
inline constexpr char NO_BREAK_SPACE = '\xA0';
inline constexpr char PILCROW = '\xB6';  // ¶, a line end of a text shown on one line

using ascii_letters_array = std::array<unsigned char, ASCII_LETTERS_SIZE>;
using ascii_pos_array = std::array<unsigned char, ASCII_POS_SIZE>;

// The settings that shape ascii_valid, with their built-in defaults: the number options
// CHARSET_ENG (A-Z, a-z), CHARSET_UTF8 (80-BF), CHARSET_EXTRA (C0-FF, Ё, ё), CHARSET_NUMBER
// (0-9), each taking part when not 0, and the text option CHARSET_ASCII, a list of byte values.
struct charset_settings {
    std::int32_t charset_eng = 1;
    std::int32_t charset_utf8 = 0;
    std::int32_t charset_extra = 1;
    std::int32_t charset_number = 1;
    std::string charset_ascii = "39 45 96 145 146";
};

// Whether the byte c is a member of a character class; the byte is read unsigned, so letters
// above 127 held in a plain char look up their own entry.
inline bool is_member(const ascii_letters_array& table, char c) {
    return table[static_cast<unsigned char>(c)] != 0;
}
// A digit 0 to 9, whatever the tables hold.
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
// A space or a tabulator.
inline bool is_space_or_tab(char c) { return c == ' ' || c == '\t'; }

// Builds every character table, ascii_valid from the given settings (ascii_settings holds the
// byte values read from CHARSET_ASCII); each table is cleared first, so a second call starts anew.
void init_ascii_LETTERS_arrays(const charset_settings& settings);
// The same with the CHARSET options of the settings table (OP), as start-up calls it once the
// settings are read.
void init_ascii_LETTERS_arrays();

// Builds the nine word-class tables. ascii_verb_az and ascii_verb_da take the verb rows (250-479)
// whose type name contains "az" or "da"; type_names holds the names of the paradigm table by row
// number, and rows it does not reach get no such membership. Each table is cleared first.
void init_ascii_POS_arrays(std::span<const std::string_view> type_names);

// ---- character classes (byte values in hexadecimal) ----

// The Bulgarian alphabet in both cases: C0-DA, DC, DE-FA, FC, FE-FF (no Ы, Э, ы, э).
extern ascii_letters_array ascii_cyrillic;
extern ascii_letters_array ascii_cyrillic_upper;
extern ascii_letters_array ascii_cyrillic_lower;
// Every Russian letter: A8, B8, C0-FF.
extern ascii_letters_array ascii_cyrillic_rus;
// А Е И О У Ъ Ю Я in both cases.
extern ascii_letters_array ascii_cyrillic_vowel;
// Ё and А Е И Й О У Ъ Ы Ь Э Ю Я in both cases.
extern ascii_letters_array ascii_cyrillic_vowel10;
// The letters that can carry a stress mark: Ё and А Е И О У Ъ Ы Э Ю Я in both cases.
extern ascii_letters_array ascii_cyrillic_vowel_stress;
extern ascii_letters_array ascii_cyrillic_conson;
// The Cyrillic letters of the other Slavic alphabets that the code page holds.
extern ascii_letters_array ascii_cyrillic_slav;
extern ascii_letters_array ascii_latin;
extern ascii_letters_array ascii_latin_upper;
extern ascii_letters_array ascii_latin_lower;
// A E I O U Y in both cases.
extern ascii_letters_array ascii_latin_vowel;
extern ascii_letters_array ascii_latin_cyrillic;
extern ascii_letters_array ascii_latin_cyrillic_rus_digit;
// Latin and Bulgarian capitals.
extern ascii_letters_array ascii_upper;
// Latin and Bulgarian small letters.
extern ascii_letters_array ascii_lower;
extern ascii_letters_array ascii_digit;
// What may stand in a word whatever the settings: digits, Latin and Russian letters, the other
// Slavic letters, the apostrophes, the hyphen and the grave accent.
extern ascii_letters_array ascii_word;
// What may stand in a word as the CHARSET settings say; with the defaults it equals ascii_word.
extern ascii_letters_array ascii_valid;
// Apostrophe, grave accent, left and right single quotation marks.
extern ascii_letters_array ascii_apos;
extern ascii_letters_array ascii_aposhyp;
// Hyphen, en dash, em dash.
extern ascii_letters_array ascii_hyp;
// ! , . : ; ?
extern ascii_letters_array ascii_punct;
extern ascii_letters_array ascii_punctnocomma;
// ! . ?
extern ascii_letters_array ascii_punctmain;
extern ascii_letters_array ascii_left_quote;
extern ascii_letters_array ascii_right_quote;
// Blank and no-break space.
extern ascii_letters_array ascii_space;
// LF and CR.
extern ascii_letters_array ascii_nl;
extern ascii_letters_array ascii_sxz;
extern ascii_letters_array ascii_sfb;
extern ascii_letters_array ascii_grave;
// The bytes allowed in a file name.
extern ascii_letters_array ascii_filename;
// Every printable byte but the blank and the digits, and the byte 06.
extern ascii_letters_array ascii_list_t;
// The byte values that the last build read from CHARSET_ASCII.
extern ascii_letters_array ascii_settings;

// ---- word classes by paradigm number ----

extern ascii_pos_array ascii_noun;
extern ascii_pos_array ascii_adj;
extern ascii_pos_array ascii_numeral;
extern ascii_pos_array ascii_verb;
extern ascii_pos_array ascii_verb_az;
extern ascii_pos_array ascii_verb_da;
extern ascii_pos_array ascii_proper;
extern ascii_pos_array ascii_name;
// The adverb row.
extern ascii_pos_array ascii_188;

// ---- tests of one byte or row against the tables above ----

// A blank (ascii_space).
inline bool is_blank(char c) { return is_member(ascii_space, c); }
// A line end (ascii_nl).
inline bool is_line_end(char c) { return is_member(ascii_nl, c); }
// Whether byte i of the text is a member of the class; false past the text's end.
inline bool is_member_at(const ascii_letters_array& table, std::string_view text, std::size_t i) {
    return i < text.size() && is_member(table, text[i]);
}
// Whether paradigm row `row` is a member of the word class; false for a row outside the table.
inline bool in_class(const ascii_pos_array& cls, int row) {
    return row >= 0 && static_cast<std::size_t>(row) < cls.size() &&
           cls[static_cast<std::size_t>(row)] != 0;
}
