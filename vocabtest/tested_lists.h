// SPDX-License-Identifier: GPL-2.0-or-later
// vocabtest/tested_lists.h: the five lists of tested English words (counted entries mirrored in
// their files of the data folder), the check of a Bulgarian answer against the corpus sets, and
// the From/To range kept in "test_range.txt".
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/window.h"
#include "vocabtest/test_controls.h"

// A count of a tested word may reach this; the addition that would pass it ends the program.
inline constexpr long TESTED_COUNT_MAX = 999'999;
// The range file of the data folder, and what it holds when a box does not hold a number.
inline constexpr std::string_view TEST_RANGE_FILE = "test_range.txt";
inline constexpr std::uint32_t TEST_RANGE_FROM_DEFAULT = 1;
inline constexpr std::uint32_t TEST_RANGE_TO_DEFAULT = 62000;
// A line of the range file is read into this many bytes, its LF included.
inline constexpr std::size_t TEST_RANGE_LINE_BYTES = 9;
// The short-answer minimum: 4 letters, 3 in maintainer mode.
inline constexpr std::int32_t TEST_SHORT_MINIMUM = 4;
inline constexpr std::int32_t TEST_SHORT_MINIMUM_MAINTAINER = 3;

// Adds the first word of the text (after leading blanks and tabs, up to a blank, CR, LF or the end)
// to list `list` (one of LIST_B_ENGLISH_TESTED_*), without regard to case: a listed word's count
// rises by one (an entry without a count stays so), a new word enters counted "1" at its sorted
// place. Then the list's file in the data folder is written anew, whole or not at all. A text
// without a word adds and writes nothing. A count that would pass TESTED_COUNT_MAX shows "Token
// count in set_id is too big, now exiting" ("Oops!", no owner) and ends the program with -1,
// nothing written; a full list shows its "Oops!" box naming the list and nothing changes.
void add_to_tested(std::string_view text, int list);

// Empties the list and truncates its file in the data folder to zero bytes (creating it when
// missing); a file that cannot be opened shows "Cannot write to <file>, reason: ..., (errno = n)"
// ("Oops!", no owner) and the list stays empty in memory.
void erase_english_tested(int list);

// 1 when some corpus set (in set order, leaving out the notnot family, the gender and plural lists
// and the hard-word sets) holds the English word with a translation the answer (Windows-1251)
// equals as a whole, without regard to case; with `short_input` and an answer of at least
// gl_TEST_4 bytes, also one the answer begins. 0 otherwise.
int check_in_c_unchanged(std::string_view english, std::string_view answer, bool short_input);

// The number in an edit box as the windows read it: digits only, blanks around them allowed, at
// most 2^32 - 1; nothing for any other text or a missing box.
std::optional<std::uint32_t> box_number(const platform::Window* box);

// Writes "From\nTo" (decimal, no line end after To) from the test window's From and To boxes into
// "test_range.txt" of the data folder, or "1\n62000" when either box holds no number. Nothing
// while the test window is not a window; a file that cannot be written is passed over in silence.
void save_test_range_to_file(const test_controls& c);

// Fills the From and To boxes from the two lines of "test_range.txt" (each read into
// TEST_RANGE_LINE_BYTES bytes, the first without its LF); a missing file leaves them as they are,
// and so does a file without a second line for the To box. Nothing while the test window is not a
// window.
void load_test_range_from_file(const test_controls& c);

// ---- state (defined in vocabtest/state.cpp) ----

// The short-answer minimum: TEST_SHORT_MINIMUM, toggled to 3 and back by the window's label.
extern std::int32_t gl_TEST_4;
