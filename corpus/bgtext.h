// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/bgtext.h: the Bulgarian translation beside the English text: its tokens and statistics in
// the Bulgarian-text array, and the pairs of files (an English text and its Bulgarian translation)
// that folders hold, loaded into the two panes and, over a folder tree, aligned pair by pair.
//
// The routines take the panes they fill: the English pane (the text window's right pane), the
// Bulgarian pane (the Bulgarian-text window's) and that window's status line. Each pane's window
// is its parent: its caption names the file loaded into the pane.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pane.h"
#include "platform/window.h"

// The separator before one word is gathered up to this many characters; the rest of it is left
// out of the record.
inline constexpr std::size_t BG_SEPARATOR_MAX = 16'443;
// The records a text of more than BG_PROGRESS_ABOVE estimated tokens shows its progress after,
// and the bullets (0x95) of its bar: four a percent, starting again every ten percent.
inline constexpr std::uint64_t BG_PROGRESS_EVERY = 100;
inline constexpr std::uint64_t BG_PROGRESS_ABOVE = 500;
inline constexpr int BG_PROGRESS_BULLETS_PER_PERCENT = 4;
inline constexpr int BG_PROGRESS_BAR = 40;

// The names of a pair's files begin with these (compared byte for byte); the report of a folder
// command and the ending of a tree run's result folder.
inline constexpr std::string_view PAIR_ENGLISH_PREFIX = "EN_";
inline constexpr std::string_view PAIR_BULGARIAN_PREFIX = "BG_";
inline constexpr std::string_view PAIR_REPORT_FILE = "__report.txt";
inline constexpr std::string_view PAIR_RESULT_SUFFIX = "_res";

// Tokenises the Bulgarian pane's text (read as Windows-1251, 0x06 for a character the code page
// lacks) into sen_bulgarian, made by smake2 when missing. Blanks at the start do not move the
// offsets off the pane's positions. Unless fg_from_add, the pane's text is first made black, not
// bold, not underlined. A text of at most one estimated token that does not begin with a Cyrillic
// letter is not tokenised: the array is left empty. The curly quotes „ “ ” separate words while it
// runs; afterwards their class is what it was. With more than BG_PROGRESS_ABOVE estimated tokens
// the label shows the progress every BG_PROGRESS_EVERY records; events are pumped every
// respond_token records. With two records or more the pane's undo history is emptied and the label
// reads "100.00%  <records> / ~ <estimate>, average word length: <W>; aver. space length: <S>". The
// words go to the exports' collector slots; with gl_REPEATED_PARTS the repeats go to "_REPEATED",
// the long ones echoed into echo. The pane's selection is shown at the end. When a record would
// leave the array fewer than its closing records, or a word or separator has no room left in its
// heap, the box "The option "MAX_WORDS_IN_FILE" (<value>) is not big enough. Put a bigger value in
// settings.txt and try again." (owner the main window) is shown, the array ends after the records
// that fit and the program goes on; a MAX_WORDS_IN_FILE too small for any array gives the same box
// and no tokens.
void translate_bgtext(platform::Pane& pane, platform::Window* status_label,
                      platform::Pane* echo = nullptr);

// Which free place of a pair a file of the folder takes: the English text while none is taken
// and the name begins with PAIR_ENGLISH_PREFIX, the Bulgarian one likewise, or none.
enum class pair_place : std::uint8_t { none, english, bulgarian };
pair_place pair_place_of(std::string_view name, bool english_taken, bool bulgarian_taken);

// Loads the pair of one folder: path is a program path (Windows-1251), to which "/" is added when
// it ends in neither "/" nor "\". The folder's regular non-empty files are taken in the byte order
// of their names, the first of each place loaded into its pane (the Bulgarian file's name and size
// in the Bulgarian pane's window caption, the English file's in the English pane's, which also
// sets the load flags of a text from a file); gl_dropped names the file last loaded. A folder that
// cannot be entered, an entry whose status cannot be read and a file that cannot be read are told
// in a box; a file that cannot be read ends the folder. The folder loaded becomes current. The
// panes' windows see the new texts through the panes' change notices, an RTF file's too (its
// stream sends none, so its content is put once more while the pane's notices are on).
void dir_to_list_bulk2(std::string& path, platform::Pane& english, platform::Pane& bulgarian);

// Walks the folder tree under path (the same path rule), depth-first: a folder's own pair is
// loaded and aligned (find_bg_part as a folder test run, followed by the analysis unless
// test_only), then gl_CORPUS_FILE_INDEX grows by one; then its sub-folders in byte order (links
// are never followed). The open report gl_fl_stat gets "<folder>   <name>   <size>\r\n" for each
// file taken, "\r\nFolder Size <total>  File count: <n>  <folder>\r\n\r\n" after a folder's files
// and "(<gl_CORPUS_FILE_INDEX>) Entering dir: <sub-folder>\r\n" before each sub-folder; a folder
// that cannot be entered, an entry whose status cannot be read and a pair file that cannot be read
// are lines of it too (a box while no report is open), and the walk goes on without them. Events
// are pumped before every entry; with gl_cancel set, or either pane gone, the walk stops there.
void dir_to_list_bulk(std::string& path, int test_only, platform::Pane& english,
                      platform::Pane& bulgarian, platform::Window* status_label);

// The command that loads one chosen folder's pair: "__report.txt" made anew in the current folder
// (the data folder), both panes' change notices on while dir_to_list_bulk2 loads (so the English
// text is checked and the Bulgarian text tokenised by their windows), then the English pane's
// event mask as it was and the Bulgarian pane's change notice off; the report closed and the
// current folder as it was.
void open_folder_pair(std::string folder, platform::Pane& english, platform::Pane& bulgarian);

// The command that aligns every pair of a chosen folder tree (a test run only with test_only):
// the result folder gl_dir_res is the folder's path less one trailing "/" or "\" with "_res"
// after it, made when missing and made current, "__report.txt" made anew there, the box "The
// result will be written in "<folder>"." (caption "In a few moments..", owner the Bulgarian
// pane's window); then, with both panes' change notices on and the colouring switches
// gl_COLOR_COLLOCATIONS, gl_COLOR_MISSING and gl_COLOR_HARD off, dir_to_list_bulk. Afterwards the
// switches and the event masks are as before, gl_cancel is 0, the report is closed and the
// current folder is the one it was.
void walk_folder_pairs(std::string folder, int test_only, platform::Pane& english,
                       platform::Pane& bulgarian, platform::Window* status_label);

// The result folder of a test run on the loaded texts, made current: one trailing "/" or "\" is
// removed from gl_dropped itself; the folder of the file it names, with "_res" after it, or the
// root folder itself for a file in it; made when missing; gl_dir_res names it once it is current.
// A gl_dropped without a folder changes nothing. A folder that cannot be made current gives the
// box "Cannot change to folder <folder>, reason: <text>, (errno = <n>)\n" (caption "Oops!",
// owner) and the current folder stays. Returns whether the result folder is current.
bool enter_loaded_pair_results(platform::Window* owner);
