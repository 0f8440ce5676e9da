// SPDX-License-Identifier: GPL-2.0-or-later
// tools/book_runs.h: the maintainer's runs over a tree of books: every book's encoding found and,
// by mode, the book tokenized and studied (translate4), converted or copied; or every book loaded
// in turn into the text window's right pane.
//
// Both walks take a program path (Windows-1251, "/" or "\" between names) and make each folder
// current in turn; they leave the working folder inside the tree, and their caller restores it.
// A folder's regular files are taken first, in name order without regard to case, then its
// sub-folders, entered by their names on the disk (so a name the code page lacks is walked too);
// links are never followed and the result folder gl_dir_res is never walked. An empty file only
// counts (fl_ct_global, fl_ct_global_zero); every other file is a book (fl_ct_global,
// fl_ct_global_nonzero, sz_global). A folder that cannot be entered and a book that cannot be
// read are reported in a box and passed over. With gl_cancel set, every level returns at its next
// entry. The run report gl_fl_stat, when open, gets "\r\nFolder Size <sum>  File count: <n>
// <folder>\r\n\r\n" after a folder's files and "(<gl_CORPUS_FILE_INDEX>) Entering dir: <path>\r\n"
// before each sub-folder.
//
// A book's encoding: a UTF-8 byte-order mark, else UTF-8 when it holds all four of а е о и (or of
// А Е О И) in UTF-8, else RTF when it begins with "{\rtf" or "{rtf", else Windows-1251. For each
// book the load flags are set as for a text opened from a file (gl_isFromFile, one of gl_0D0A,
// gl_0A and gl_0D, gl_fg_utf8header, gl_fg_ansi) and the text window's title names it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/pane.h"
#include "tools/book_files.h"
#include "tools/book_window.h"

// The UTF-8 byte-order mark.
inline constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The classes of a book's bytes, which decide how it is loaded.
enum class book_form : std::uint8_t { utf8, rtf, ansi };
// The class of a book's bytes, by the rule above (a byte-order mark alone makes it UTF-8).
book_form find_book_form(std::string_view bytes);
// The load flags of a text opened from a file: gl_isFromFile; one of gl_0D0A, gl_0A, gl_0D by the
// line ends the bytes hold first (CR LF anywhere, else LF, else CR); gl_fg_utf8header;
// gl_fg_ansi.
void set_book_load_flags(std::string_view bytes, bool utf8_header, bool ansi);
// Puts a book's bytes into the pane as its whole text: RTF streamed in as RTF, UTF-8 converted
// (its byte-order mark skipped), Windows-1251 streamed from the open file after rewinding it.
void put_book_into_pane(std::string_view bytes, book_form form, std::FILE* file,
                        platform::Pane* pane);

// The modes of the tokenizing run that are its own file jobs (the others are translate4's).
enum BookRunMode : std::int8_t {
    BOOK_RUN_ANSI_COPIES = 5,
    BOOK_RUN_TO_UTF8 = 9,
    BOOK_RUN_ANSI_TEXT = 10,
};
// The loading walk with gl_low_limit_100000_bulk passes over books of at most this many bytes.
inline constexpr std::uint64_t BOOK_SMALL_MAX = 99'999;
// The words of a book that the word lines of gl_fl_stat3, gl_fl_stat4 and gl_fl_stat5 name, where
// their blank stands, and how many bytes of each word they keep.
inline constexpr int BOOK_LINE3_WORDS = 22;
inline constexpr int BOOK_LINE3_BLANK = 13;
inline constexpr int BOOK_LINE4_WORDS = 22;
inline constexpr int BOOK_LINE4_BLANK = 15;
inline constexpr int BOOK_LINE5_WORDS = 25;
inline constexpr std::size_t BOOK_LINE_WORD_MAX = 32;
// The bar of a missing word of list "a" is (BOOK_BAR_BASE - its value) / 100 hyphens.
inline constexpr long BOOK_BAR_BASE = 10'647;

// The tokenizing run. Per book, with "warnings" the boxes "RTF file, make sure it's UTF8: <name>"
// and (but in modes 7, 9 and 11) "ANSI file, make sure it's UTF8: <name>":
// - mode 9: a Windows-1251 book is written in UTF-8 with a byte-order mark under its own name in
//   the result folder; any other gives the box "NOT ANSI file: <name>";
// - an RTF book is loaded into the right pane (hBigReRight);
// - a UTF-8 book goes to Windows-1251 (MISSING_CHAR for what the code page lacks, best fit but in
//   mode 5) and then: mode 0 translate4 with its UTF-16 form and the book's records (its number
//   of distinct words in BOOK_SLOT_WORDS under its name, blanks as "_"; the lines of the per-book
//   logs that are open); mode 5, only when a character had to be replaced, the copies
//   "(ANSI)<n>_<name>", "(ANSI2)<n>_<name>" (when best fit places every character) and
//   "<n>_<name>" (the book as read) in the result folder; modes 6, 8, 11 and 12 translate4 in the
//   result folder; mode 7 the book as read under its classification name (made safe by
//   fix_file_name) in the result folder; mode 10 the Windows-1251 text under the book's name in
//   the result folder; any other mode translate4 in the book's folder; then gl_file_index + 1;
// - a Windows-1251 book: translate4 without a UTF-16 form (modes 6, 7, 8, 11 and 12 in the result
//   folder; mode 7 copies as above; mode 5 nothing).
// gl_fl_bulk3 is the book's open stream while it is read. An output that would be the book being
// read is refused with a box. The text window's parts come from view. Returns the byte sum of the
// folder's own books.
std::uint64_t dir_to_list_bulk_context234(std::string_view folder, std::int8_t mode,
                                          const book_window& view);

// The loading walk: each book loaded into the text pane of view (RTF as RTF, UTF-8 as its text,
// anything else as Windows-1251 text), its name, size and open stream in gl_fn_bulk3,
// gl_fn_bulk3_W, gl_flsz_bulk3 and gl_fl_bulk3 while it is loaded; the title shows sz_global,
// folder, name and size, and pending messages are handled once, while the text window exists; the
// run report gets
// "<folder>   <name>   <size>\r\n" for each book in both walks. A stream that fails
// to close gives "Can't close <name>!". Returns the byte sum of the folder's own books.
std::uint64_t dir_to_list_bulk3(std::string_view folder, const book_window& view);

// ---- state (defined in tools/state.cpp) ----

// The run counters, which only the starter resets: non-empty files (fl_ct_global, book_files.h,
// counts all), sub-folders entered; the number of the numbered copies.
extern std::int32_t fl_ct_global_nonzero;
extern std::int32_t dir_ct_global;
extern std::uint32_t gl_file_index;
// Switches nothing sets: the loading walk passes over books of at most BOOK_SMALL_MAX bytes; mode 0
// also writes numbered copies of each book and its tokens into the result folder.
extern std::int8_t gl_low_limit_100000_bulk;
extern std::int8_t gl_BigActive;
// The per-book logs of mode 0, written only when the starter opens them.
extern std::FILE* gl_fl_stat_unique;
extern std::FILE* gl_fl_stat2;
extern std::FILE* gl_fl_stat3;
extern std::FILE* gl_fl_stat4;
extern std::FILE* gl_fl_stat5;
