// SPDX-License-Identifier: GPL-2.0-or-later
// ui/char_table.h: the texts of the character table: the line of each code of the 8-bit code
// page, the table of two-byte UTF-8 sequences, and the codes the user collects.
#pragma once
#include <span>
#include <string>

// The UTF-8 table: lead bytes C2 to DF, each with the continuation bytes 80 to BF.
inline constexpr int UTF8_TABLE_LINES = 1920;

// The list line of a code 0 to 255: "(%X)  %i  " and the control character's name (0 to 31 and
// 127) or the character and a blank.
std::u16string ascii_list_line(int code);
// The UTF-8 table, one line a pair: "C2 80", two blanks, a blank and the character, CR LF.
std::u16string utf8_table_text();
// "Add ->": each code in turn appended as "%i " to the collected text; code 0 is refused with an
// error box and code 32 warned about first (both boxes owned by the main window).
std::u16string ascii_add_codes(std::u16string collected, std::span<const int> codes);
