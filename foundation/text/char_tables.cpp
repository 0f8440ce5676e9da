// SPDX-License-Identifier: GPL-2.0-or-later
// Character classes by Windows-1251 byte, word classes by paradigm number.
#include "foundation/text/char_tables.h"

#include "foundation/base/options.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/paradigm_rows.h"

#include <initializer_list>

namespace {

// Fills the lookup tables that classify single bytes and paradigm numbers, so that a class test
// elsewhere is one array read. Small builders turn byte ranges, strings of characters or runs of
// rows into a fresh zeroed table, and further helpers unite, invert or extend such tables. The
// init functions assign the results to the global tables, so a repeated call replaces the old
// members. Order matters inside them: combined tables read globals that were assigned earlier in
// the same function. The overload without arguments copies the options out of OP and passes them
// on.
struct byte_range {
    byte_range(unsigned char only) : first(only), last(only) {}
    byte_range(unsigned char from, unsigned char to) : first(from), last(to) {}
    unsigned char first;
    unsigned char last;
};

ascii_letters_array bytes_in(std::initializer_list<byte_range> ranges) {
    ascii_letters_array t{};
    // Both ends of a range belong to it. The counter is wider than a byte because a range ending
    // at 0xFF needs it to reach 256; an unsigned char would wrap to 0 and the loop would not end.
    for (const byte_range& r : ranges)
        for (unsigned b = r.first; b <= r.last; ++b) t[b] = 1;
    return t;
}

ascii_letters_array chars_in(std::string_view chars) {
    ascii_letters_array t{};
    for (const char c : chars) t[static_cast<unsigned char>(c)] = 1;
    return t;
}

ascii_letters_array all_but(std::initializer_list<byte_range> ranges) {
    ascii_letters_array t = bytes_in(ranges);
    // bytes_in leaves 0 or 1 in each entry, so this swaps members and non-members over the full
    // 256 bytes.
    for (unsigned char& b : t) b = b ? 0 : 1;
    return t;
}

ascii_letters_array either(std::initializer_list<ascii_letters_array> tables) {
    ascii_letters_array t{};
    // Bitwise or keeps the entries at 0 or 1, and a byte listed in several tables is still marked
    // once. The result is a new table, so a global may be both an operand and the target, as
    // ascii_valid is below.
    for (const ascii_letters_array& one : tables)
        for (std::size_t b = 0; b < t.size(); ++b) t[b] |= one[b];
    return t;
}

// The capitals given and their small letters.
ascii_letters_array in_both_cases(std::initializer_list<byte_range> capitals) {
    ascii_letters_array t = bytes_in(capitals);
    // The loop meets marks it has just made, as 0xC0 sets 0xE0 further on. A small letter lowers
    // to itself, so that second visit adds nothing.
    for (unsigned b = 0; b < t.size(); ++b)
        if (t[b]) t[to_lower_cp1251(static_cast<unsigned char>(b))] = 1;
    return t;
}

// Every run of decimal digits read as a number; the numbers 1 to 255 are the members. Anything
// else only separates numbers, so "39,45;300x96" gives 39, 45 and 96.
ascii_letters_array byte_values_in(std::string_view text) {
    ascii_letters_array t{};
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        unsigned n = 0;
        // Digits are still consumed once n has passed 256, but no longer added, so a long number
        // cannot overflow and stays out of range. "2560" goes 2, 25, 256, 2560 and is then
        // rejected below.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            if (n <= ASCII_LETTERS_SIZE) n = n * 10 + static_cast<unsigned>(text[i] - '0');
        if (n >= 1 && n < ASCII_LETTERS_SIZE) t[n] = 1;
    }
    return t;
}

ascii_pos_array rows_in(std::span<const paradigm_row_run> runs) {
    ascii_pos_array t{};
    // The last row is included. Rows are not checked here, so each run must lie within 0 to 511.
    for (const paradigm_row_run& r : runs)
        for (int row = r.first; row <= r.last; ++row) t[static_cast<std::size_t>(row)] = 1;
    return t;
}

// The verb rows whose type name holds the given family mark.
void add_verbs_named(ascii_pos_array& table, std::span<const std::string_view> type_names,
                     std::string_view mark) {
    // Stops at the shorter of the names and the table. It reads ascii_verb, which must be filled
    // before, and it only adds marks, so rows already in the table stay.
    for (std::size_t row = 0; row < type_names.size() && row < table.size(); ++row)
        if (ascii_verb[row] && type_names[row].find(mark) != std::string_view::npos) table[row] = 1;
}

}  // namespace

void init_ascii_LETTERS_arrays(const charset_settings& settings) {
    ascii_cyrillic_upper = bytes_in({{0xC0, 0xDA}, 0xDC, {0xDE, 0xDF}});
    ascii_cyrillic_lower = bytes_in({{0xE0, 0xFA}, 0xFC, {0xFE, 0xFF}});
    ascii_cyrillic = either({ascii_cyrillic_upper, ascii_cyrillic_lower});
    ascii_cyrillic_rus = bytes_in({0xA8, 0xB8, {0xC0, 0xFF}});
    // А Е И О У Ъ Ю Я
    ascii_cyrillic_vowel = in_both_cases({0xC0, 0xC5, 0xC8, 0xCE, 0xD3, 0xDA, 0xDE, 0xDF});
    // Ё, then А Е И Й О У, Ъ to Я
    ascii_cyrillic_vowel10 =
        in_both_cases({0xA8, 0xC0, 0xC5, 0xC8, 0xC9, 0xCE, 0xD3, {0xDA, 0xDF}});
    // Ё, then А Е И О У Ъ Ы Э Ю Я
    ascii_cyrillic_vowel_stress =
        in_both_cases({0xA8, 0xC0, 0xC5, 0xC8, 0xCE, 0xD3, 0xDA, 0xDB, 0xDD, 0xDE, 0xDF});
    // Б-Д, Ж З, К-Н, П-Т, Ф-Щ
    ascii_cyrillic_conson =
        in_both_cases({{0xC1, 0xC4}, 0xC6, 0xC7, {0xCA, 0xCD}, {0xCF, 0xD2}, {0xD4, 0xD9}});
    ascii_cyrillic_slav =
        either({bytes_in({0x80, 0x81, 0x83, 0x8A, 0x9A, 0xA5, 0xAA, 0xAF, 0xBA}),
                bytes_in({{0x8C, 0x90}, {0x9C, 0x9F}, {0xA1, 0xA3}, {0xB2, 0xB4}, {0xBC, 0xBF}})});

    ascii_latin_upper = bytes_in({{'A', 'Z'}});
    ascii_latin_lower = bytes_in({{'a', 'z'}});
    ascii_latin = either({ascii_latin_upper, ascii_latin_lower});
    ascii_latin_vowel = chars_in("AEIOUYaeiouy");
    ascii_digit = bytes_in({{'0', '9'}});
    ascii_latin_cyrillic = either({ascii_latin, ascii_cyrillic});
    // Takes the full Russian set, so Ё, Ы and Э are members here but not in ascii_latin_cyrillic,
    // which is built from the Bulgarian letters.
    ascii_latin_cyrillic_rus_digit = either({ascii_digit, ascii_latin, ascii_cyrillic_rus});
    ascii_upper = either({ascii_latin_upper, ascii_cyrillic_upper});
    ascii_lower = either({ascii_latin_lower, ascii_cyrillic_lower});

    ascii_apos = bytes_in({0x27, 0x60, 0x91, 0x92});
    ascii_aposhyp = either({ascii_apos, bytes_in({'-'})});
    ascii_hyp = bytes_in({'-', 0x96, 0x97});
    ascii_punct = chars_in("!,.:;?");
    ascii_punctnocomma = chars_in("!.:;?");
    ascii_punctmain = chars_in("!.?");
    ascii_left_quote = bytes_in({'"', 0x84, 0xAB});
    ascii_right_quote = bytes_in({'"', 0x93, 0xBB});
    ascii_space = bytes_in({' ', 0xA0});
    ascii_nl = bytes_in({'\n', '\r'});
    ascii_sxz = chars_in("SXZsxz");
    ascii_sfb = chars_in("ACDEFIMPT");
    ascii_grave = bytes_in({0x9A, 0x9C, 0x9F, 0xA2, 0xAE});
    ascii_filename =
        all_but({0x06, '\t', '\n', 0x0C, '\r', '"', '*', '/', ':', '<', '>', '?', '\\', '|', 0x7F});
    ascii_list_t = bytes_in({0x06, {0x21, 0x2F}, {0x3A, 0x7E}, {0x80, 0xFF}});

    ascii_word =
        either({ascii_digit, ascii_latin, ascii_aposhyp, ascii_cyrillic_rus, ascii_cyrillic_slav});

    ascii_settings = byte_values_in(settings.charset_ascii);
    // Starts from nothing, and each option that is not 0 adds its own bytes; no option removes a
    // byte that another one brought in.
    ascii_valid = {};
    if (settings.charset_eng != 0) ascii_valid = either({ascii_valid, ascii_latin});
    if (settings.charset_number != 0) ascii_valid = either({ascii_valid, ascii_digit});
    if (settings.charset_utf8 != 0) ascii_valid = either({ascii_valid, bytes_in({{0x80, 0xBF}})});
    if (settings.charset_extra != 0) ascii_valid = either({ascii_valid, ascii_cyrillic_rus});
    // These come in whatever the number options say. The default CHARSET_ASCII list, 39 45 96 145
    // 146, names the same bytes as ascii_aposhyp, so changing that list can add bytes but cannot
    // take the apostrophes or the hyphen away.
    ascii_valid = either({ascii_valid, ascii_settings, ascii_cyrillic_slav, ascii_aposhyp});
}

void init_ascii_LETTERS_arrays() {
    charset_settings settings;
    settings.charset_eng = OP[OPT_CHARSET_ENG].value;
    settings.charset_utf8 = OP[OPT_CHARSET_UTF8].value;
    settings.charset_extra = OP[OPT_CHARSET_EXTRA].value;
    settings.charset_number = OP[OPT_CHARSET_NUMBER].value;
    settings.charset_ascii = std::string(OP[OPT_CHARSET_ASCII].str);
    init_ascii_LETTERS_arrays(settings);
}

void init_ascii_POS_arrays(std::span<const std::string_view> type_names) {
    static constexpr paradigm_row_run ADVERB[] = {{ROW_ADVERB, ROW_ADVERB}};
    // Filled in one loop: GCC 12 at -O3 merged the clones it made of a call per table and gave
    // the verb table the numeral rows.
    const struct {
        // A reference, so the assignment in the loop reaches the global table although the array
        // of pairs is const.
        ascii_pos_array& table;
        std::span<const paradigm_row_run> runs;
    } tables[] = {{ascii_noun, ROWS_NOUN},
                  {ascii_adj, ROWS_ADJECTIVE},
                  {ascii_numeral, ROWS_NUMERAL},
                  {ascii_verb, ROWS_VERB},
                  {ascii_verb_az, ROWS_VERB_AZ_UNMARKED},
                  {ascii_verb_da, ROWS_VERB_DA_UNMARKED},
                  {ascii_proper, ROWS_PROPER},
                  {ascii_name, ROWS_PERSON_NAME},
                  {ascii_188, ADVERB}};
    for (const auto& t : tables) t.table = rows_in(t.runs);
    // Has to follow the loop: it needs ascii_verb complete, and the loop's assignment would wipe
    // what is added here. The unmarked rows are in place already, and the rows recognised by name
    // join them. A name holding both marks puts its row in both tables.
    add_verbs_named(ascii_verb_az, type_names, "az");
    add_verbs_named(ascii_verb_da, type_names, "da");
}
