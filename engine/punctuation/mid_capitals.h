// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/mid_capitals.h: Bulgarian words written with a capital letter in the middle
// of a sentence, and the letter-pair check of a scanned text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/punctuation/findings.h"
#include "engine/reporters.h"

// A capitalised word in mid-sentence is one of MID_CAPITAL_MAX_LENGTH bytes or fewer whose first
// letter is a Cyrillic capital and whose second is not (words in capitals are left alone), after
// blanks, commas and line breaks only, not in a subtitle's time line, not after a word that ends
// in a full stop, known to the main list (or the full-form table when the main list is cut), and
// neither a name nor a word of the name-like paradigms (76n, 78t, 78n, trans, cult, abbr), nor a
// word or a pair "W_W+1" of b_bulgarian_capit.
inline constexpr std::size_t MID_CAPITAL_MAX_LENGTH = 63;
// A word capitalised this often in mid-sentence is listed as a likely name, not reported singly.
inline constexpr std::uint32_t MID_CAPITAL_NAME_COUNT = 4;

// Collects the capitalised words in mid-sentence (from the second record) in slot 25 of G4,
// leaving out those before or after another capitalised word (but for "Ще", "Но", "Така", "Ако",
// "Пък" after one), those a paragraph break precedes, and the pairs of b_bulgarian_capit. When
// the most frequent recurs MID_CAPITAL_NAME_COUNT times or more, writes the list of those that
// do: an empty line, the heading "думи с главни букви в средата на изречение\r\nс над 3
// повторения, вероятно не са грешки" and two line ends, then a numbered line per word with its
// count and the word in small letters. Writes an empty line when it collected anything. Returns
// the words listed.
std::vector<std::string> write_frequent_mid_capitals(const reporter_context& ctx);

// "думи с главни букви в средата на изречение\r\nс под 4 повторения, възможно е да са грешки"
// (two line ends after it): every other capitalised word in mid-sentence, but for the first
// record, «Нотр Дам» (and «Нотър», «Нотер»), a word after a paragraph break, and a word spelled
// as one of `listed` in any case. A pair "W_W+1" of b_bulgarian_capit over a white separator
// silences both words. After a line break the word before is offered with a full stop; else the
// suggestion is the word in small letters, after a preposition of b_bulgarian_comma1 the only
// one, with the words apart by a full stop (and an exclamation mark after one blank) as
// alternatives.
punctuation_category single_mid_capitals(const reporter_context& ctx,
                                         const std::vector<std::string>& listed);

// Both, when FIND_NO_STOP and LOAD_BG are on.
void write_mid_capitals(reporter_context& ctx);

// With FIND_TWO_LETTERS on: the letter-pair check of a scanned text (check_ocr_char) into the
// report pane for every entry of b_bulgarian_two_letters that has a value, in the list's order,
// with the first letter of the key and of the value.
void check_letter_pairs(const reporter_context& ctx);
