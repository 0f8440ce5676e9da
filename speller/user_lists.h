// SPDX-License-Identifier: GPL-2.0-or-later
// speller/user_lists.h: the checker's lists that the user extends while working: new words, stress
// entries and context-stress entries, each saved to its file at once.
#pragma once
#include "platform/window.h"

#include <cstdint>
#include <string_view>

// Past this many entries a stress list warns on every addition (its room is 50,000).
inline constexpr std::int32_t STRESS_LOG_WARNING = 49'900;
// The control of the text window's status line, and the most it shows.
inline constexpr int STATUS_LINE_CONTROL = 1179;
inline constexpr std::size_t STATUS_LINE_CUT = 127;

// In every adder the word of a line is the text from its first character that is not a blank or
// tab up to the next blank, CR, LF or end. A list at its room refuses a new entry with a box
// naming the word and the list, and the adder gives 0. A list file that cannot be written gives
// the box "Cannot open ..." and 0; the change stays in memory and the old file whole.

// Adds the word of every line of the text to b_bulgarian_new, without a value: a word already
// there is refused with a box (the result becomes 0), a word of the main list with another box
// unless the text holds a stress mark anywhere; empty lines are passed over. When a word was
// added, the list is sorted and its file written with the backup. 1, or 0 for an empty text, a
// refused duplicate, a full list or a failed write.
int add_multi_new(std::string_view text);

// The word of the text's first line, as every adder takes it.
std::string_view stress_log_word(std::string_view text);

// Whether adding the word to b_S_log2 must first ask the other stress sources: unless
// gl_ALLWAYS_SUGGEST is on, for a word not yet in the list.
bool stress_log_asks_other_sources(std::string_view word);

// Adds or changes the entry of the text's word in b_S_log2 with the value (a stressed form; an
// empty value makes an entry without value). A word that another stress source knows (known_as:
// its stressed form and source, as stress_plus_setname gives them; empty when none) is refused
// with a box. Changing an entry always asks the user, adding asks only the first time in a run
// (gl_first_log2); any answer but Yes gives 0. The same value (without regard to case) gives 0
// and changes nothing. Past STRESS_LOG_WARNING entries a new entry warns and stays. The status
// line given (the text window's; none: not shown) shows "word value count"; the list is sorted
// again and its file written, with the backup when `backup` is 1. 1 when the list was changed and
// written.
int add_to_log2_unless_known(std::string_view text, std::string_view value, std::uint8_t backup,
                             std::string_view known_as, platform::Window* status_line);

// The same for b_S_log_conc, without any other source and without asking; an
// entry with the same value is refused with a box.
int add_to_log_conc(std::string_view text, std::string_view value, std::uint8_t backup,
                    platform::Window* status_line);
