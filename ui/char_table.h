// SPDX-License-Identifier: GPL-2.0-or-later
// ui/char_table.h: the texts of the character table: the line of each code of the 8-bit code
// page, the table of two-byte UTF-8 sequences, and the codes the user collects; and the dialog
// that shows them.
#pragma once
#include <span>
#include <string>

#include "platform/pane.h"
#include "platform/window.h"

inline constexpr int TEMPLATE_CHAR_TABLE = 104;
inline constexpr int ID_ASCII_LIST = 1037;
inline constexpr int ID_ASCII_ADD = 1040;
inline constexpr int ID_ASCII_CLEAR = 1041;
inline constexpr int ID_ASCII_EDIT = 1039;
inline constexpr int ID_ASCII_OK = 1036;
inline constexpr int ID_ASCII_CANCEL = 1038;
inline constexpr int ID_ASCII_UTF8 = 1065;
inline constexpr int ID_ASCII_COUNT = 1066;
// The main window's command that opens the dialog.
inline constexpr int ID_OPEN_CHAR_TABLE = 9786;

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

// Opens the dialog (hAscii): the list of the 256 codes, the read-only UTF-8 table and its count;
// while it is open, nothing. A double click on a line appends its code to the collected codes,
// "Add ->" appends the selected lines' codes, "Clear" empties them, OK and Cancel close.
void open_char_table();
void close_char_table();

// ---- state ----

extern platform::Window* hAscii;
extern platform::Window* hAsciiList;
extern platform::Pane *hAsciiEdit, *hAsciiReUtf8;
