// SPDX-License-Identifier: GPL-2.0-or-later
// speech/new_text_run.h: one run of the speech-ready copy as its rule files see it: the token
// window around the current record, the run state (sep_written, sep_override), the output, and
// the steps the rules share (closing an absorbed abbreviation, the new-sentence test, the number
// forms, the diagnostic box). Only the walk (speech/new_text.cpp) and its rule files use it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/text/sort_keys.h"
#include "foundation/text/tokens.h"

// The full stop of an abbreviation may stand in the word or at the head of the separator after it
// (speech/abbreviation_dot.h). A rule that names an abbreviation sees both cuts as one: the word
// matches the name in either cut, the separators after it are read as the name has them, and a
// dot the name leaves out that the word kept is written with the next separator.
struct new_text_run {
    new_text_run(const sen_array& a, int m, std::string& o) : tokens(a), mode(m), out(o) {}

    const sen_array& tokens;
    int mode;
    std::string& out;

    std::ptrdiff_t at = 0;     // the current record
    std::string s0;            // its separator as the walk took it (sep_override or the record's)
    std::ptrdiff_t taken = 0;  // records after the current one that its rule has taken

    // The run state.
    bool sep_written = false;
    bool has_override = false;
    std::string sep_override;

    // The token window: W+k exists, its word and the separator before it (S0 is s0).
    bool has(std::ptrdiff_t k) const { return at + k >= 0 && at + k < sen_count(tokens); }
    std::string_view W(std::ptrdiff_t k) const;
    std::string_view S(std::ptrdiff_t k) const;

    // W+k is the name, without regard to case (named) or byte for byte (named_exactly), in either
    // cut of its full stop; false when W+k does not exist.
    bool named(std::ptrdiff_t k, std::string_view name) const;
    bool named_exactly(std::ptrdiff_t k, std::string_view name) const;
    // W+k is the text as cut, without regard to case; false when W+k does not exist.
    bool word_is(std::ptrdiff_t k, std::string_view text) const;
    // The separator after W+k as a rule that names W+k `name` reads it.
    std::string after(std::ptrdiff_t k, std::string_view name) const;
    // The separator after W+k with the full stop W+k kept at its head.
    std::string after(std::ptrdiff_t k) const;

    void write(std::string_view text) { out.append(text); }
    // S0, unless sep_written, which is then cleared.
    void write_s0();
    // The rule has written W0 (named `name`) and takes the k records after it; the separator of
    // the record after them gets the full stop of W+k the name leaves out, or loses the one the
    // name holds.
    void take(std::ptrdiff_t k, std::string_view name);
    // The same without a name: W+k is taken as cut (an override set before for the record after
    // W0 goes).
    void take(std::ptrdiff_t k);
    // Closing an absorbed abbreviation: W+1 … W+k are taken; the separator after W+k less one
    // leading full stop is written at once, after ",," when the word after it begins a new
    // sentence (new_sentence_test with the force flag), when it begins with a blank; otherwise
    // the next record writes its separator whole.
    void close_abbreviation(std::ptrdiff_t k, bool force);
    // The diagnostic box "Oops!" with the text of the format (two or three %s: "Оправете ръчно:",
    // the token, the note), unless gl_STRESS_SILENT or gl_from_audio_button is set.
    void fix_by_hand(const char* format, std::string_view token, std::string_view note = {}) const;
    // The sep_override for the record after W+k: S+(k+1) without its first character.
    void override_next(std::ptrdiff_t k);
};

// False when the word begins with a small Cyrillic letter, alone or after a stress mark; else
// true with force; else true when the word (or the word less a leading stress mark) begins with a
// Cyrillic capital, is a key of the main list, has no proper-name reading and no reading of the
// name-like paradigms (76n, 78t, 78n, trans, cult, abbr).
bool new_sentence_test(std::string_view word, bool force);
// The dictionary part of the test: the word or the word less a leading stress mark is a
// capitalised common word of the main list.
bool capitalised_common_word(std::string_view word);

// W+k is the century abbreviation "в", its full stop in the word or at the head of the
// separator after it.
bool century_abbreviation(const new_text_run& r, std::ptrdiff_t k);

// Small tests the rule files share.
inline bool nt_begins_with(std::string_view s, char c) { return !s.empty() && s.front() == c; }
// Digits only, and at least one.
bool nt_all_digits(std::string_view s);
// The value of the first ten digits.
long nt_value_of(std::string_view digits);
// mixed_to_bg of the text: every letter and digit by its name.
std::string nt_spelled(std::string_view text);

// The number forms: make_number_string of the digits (cardinal), or of the digits followed by
// "-а" (feminine ordinal, a year), "-и" (masculine ordinal, a century), "-о" (neuter ordinal).
std::string cardinal(std::string_view digits);
std::string feminine_ordinal(std::string_view digits);
std::string masculine_ordinal(std::string_view digits);
std::string neuter_ordinal(std::string_view digits);

// Whether the word is in the built-in word table (without regard to case, any order: the tables
// are a few words long).
template <class Table>
bool in_table(std::string_view word, const Table& table) {
    for (const char* entry : table)
        if (equal_nocase(word, entry)) return true;
    return false;
}

// The rule steps of the walk. Each returns true when it has finished the token.
// Step 4, modes 0 and 2: a day number before a month.
bool new_text_date(new_text_run& r);
// Step 5, modes 1 and 2, with S0 to write: the marks in it.
bool new_text_marks(new_text_run& r);
// Step 6, modes 0 and 2: a Roman numeral of list 98.
bool new_text_roman(new_text_run& r);
// Step 6: a word that begins with a digit or holds one (always finished).
bool new_text_number(new_text_run& r);
// Step 6: a word that begins with a Latin letter and holds no digit (always finished).
bool new_text_latin(new_text_run& r);
// Step 7, modes 1 and 2: abbreviations, units, initials and the replacement list (always
// finished).
void new_text_abbreviation(new_text_run& r);
// The era word W+1 after a century number: writes its text after `ordinal`, takes or closes
// W+1, and returns true; false, with nothing written, when W+1 is no era word.
bool write_era(new_text_run& r, std::string_view ordinal);
