// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/strings.h: cleaning and searching Windows-1251 and UTF-16 strings.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Callers rely on the exact edge results below: an empty result meaning that nothing was
// replaced, a count that takes a run of blanks as one separator. "Blank" is the class
// ascii_space (space, no-break space), "line break" ascii_nl (CR, LF); "space" alone is 0x20.

// The case-insensitive searches look at no more than this many characters of the text and of the
// pattern.
inline constexpr std::size_t STRCASESTR_SPAN = 1023;

// ---- cleaning, in place ----

// Drops leading spaces, makes every run of spaces one space and drops a final space; a string of
// spaces only becomes empty.
void remove_extra_spaces(std::string& s);
void remove_extra_spacesW(std::u16string& s);
// Removes every occurrence of the byte, or of the UTF-16 unit.
void remove_char(std::string& s, char c);
void remove_charW(std::u16string& s, char16_t c);
// Removes the last occurrence of the unit; nothing when it is absent.
void remove_charW_last(std::u16string& s, char16_t c);
// Drops leading and trailing spaces, keeps inner runs as they are.
void remove_extra_spaces_ends(std::string& s);
// Drops leading spaces.
void remove_leading_spaces(std::string& s);
// Every CR becomes a space, except a CR right after "-", which is removed so that a word
// hyphenated over a line break joins up again; then remove_extra_spaces.
void replace_EOLs_with_spaces(std::string& s);

// ---- copies ----

// The text with every letter lowered (our Windows-1251 tables).
std::string lowered(std::string_view s);
// The text without its leading and trailing spaces; inner ones stay.
std::string_view trim_spaces(std::string_view s);
// A copy of the first `most` bytes of the text (all of a shorter one).
std::string cut_copy(std::string_view s, std::size_t most);
// Appends the number in decimal digits, a minus sign in front of a negative one.
void append_number(std::string& out, int n);

// ---- words of a definition (words separated by single spaces; n counts from 1) ----

// Word n of the text: n - 1 spaces are skipped, each ending one word, and the word runs to the
// next space, comma or end; out gets it cut to cap - 1 units and the result is 1. When the text
// has fewer than n - 1 spaces: the box "Няма толкова думи в дефиницията. Опитайте пак." (no
// owner, "Oops!", error icon), out is left alone and the result is 0.
int Get_Nth_Token(int n, std::u16string_view text, std::u16string& out, std::size_t cap);
// The same on Windows-1251, where straight double quotes and „ at the start of the word are
// skipped and the word also ends at a straight double quote or “.
int Get_Nth_TokenA(int n, std::string_view text, std::string& out, std::size_t cap);
// As Get_Nth_TokenA, but returns the word's byte offset in the text (after the skipped quotes),
// or -1 after the box.
int Get_Nth_TokenA2(int n, std::string_view text, std::string& out, std::size_t cap);
// 1 plus the number of runs of spaces and underscores: "a__b c" gives 3, "" gives 1, and a
// leading or trailing run counts too.
int GetWordCountA(std::string_view s);

// ---- searching (results are positions in the text, npos for none) ----

// Whether the byte occurs in the text.
inline bool contains(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

// The first occurrence of the pattern without regard to case (our Windows-1251 tables). Only the
// first STRCASESTR_SPAN characters of the text and of the pattern take part.
std::size_t my_strcasestr(std::string_view text, std::string_view pattern);
// As my_strcasestr, but only a whole word counts: neither the character before the occurrence (if
// any) nor the one after it may be a letter (ascii_latin_cyrillic). After a rejected occurrence
// the search goes on from its end.
std::size_t my_strcasestr_word(std::string_view text, std::string_view pattern);
// As my_strcasestr_word, and a "-" right before or right after also rejects the occurrence.
std::size_t my_strcasestr_word_no_hyphen(std::string_view text, std::string_view pattern);

// ---- white-space tests on a separator (1 or 0) ----

// Not empty, and only blanks and line breaks.
int white_only(std::string_view s);
// white_only, or exactly a blank then an opening quote, "_", "'", ’ or "|", or exactly a closing
// quote, "_", "'", ’ or "|" then a blank.
int white_only_plus(std::string_view s);
// Only blanks, line breaks and commas; the empty string gives 1.
int white_comma_only(std::string_view s);
// Exactly a blank then an opening quote, or a closing quote then a blank.
int strict_quote(std::string_view s);
// Holds a line break.
int has_nl(std::string_view s);
// Only spaces and CRs; the empty string gives true.
bool spaces_and_crs(std::string_view s);

// ---- bits in a byte string (bit n, from 1, is bit (n - 1) % 8 of byte (n - 1) / 8) ----

// Sets bit n and returns the byte changed; a bit outside the bytes changes nothing (nullptr).
std::uint8_t* set_bit_in_string(std::span<std::uint8_t> bytes, int n);
// 1 when bit n is set; 0 also for a bit outside the bytes.
int read_bit_in_string(std::span<const std::uint8_t> bytes, int n);

// ---- replacing substrings (non-overlapping occurrences, left to right) ----
// An empty pattern occurs nowhere.

// Every occurrence replaced; a copy of the source when there is none.
std::string replace_substring(std::string_view source, std::string_view pattern,
                              std::string_view replacement);
// Every occurrence replaced; EMPTY when there is none: callers test the first unit to learn
// whether anything was replaced.
std::u16string replace_substringW(std::u16string_view source, std::u16string_view pattern,
                                  std::u16string_view replacement);
// Every occurrence replaced; a copy of the source when there is none.
std::u16string replace_substringW2(std::u16string_view source, std::u16string_view pattern,
                                   std::u16string_view replacement);
// The first occurrence replaced; empty when there is none.
std::string replace_substring_once(std::string_view source, std::string_view pattern,
                                   std::string_view replacement);
// The first occurrence replaced into dest, and its position in the source; npos and an empty dest
// when there is none.
std::size_t replace_substring_onceW(std::u16string_view source, std::u16string& dest,
                                    std::u16string_view pattern, std::u16string_view replacement);
// In place, every occurrence replaced; returns the new length (where a caller's fixed buffer
// puts its terminating NUL). Callers pass a replacement no longer than the pattern.
std::size_t replace_substring_inside(std::string& buffer, std::string_view pattern,
                                     std::string_view replacement);
