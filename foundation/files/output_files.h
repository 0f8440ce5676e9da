// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/files/output_files.h: writing the program's output files, sizes and copies of open
// files, and checking a folder path.
#pragma once
#include "foundation/base/file_handles.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Writes the text, then n line ends "\r\n" (n taken as a byte: 256 writes none) to fl_output,
// flushing as it goes. Nothing happens while fl_output is not open.
void OutputTxt(std::string_view text, int n);
// As OutputTxt with UTF-16 text and line ends, each unit as two bytes, low byte first.
void OutputTxtW(std::u16string_view text, int n);
// The same two for fl_output_bg.
void OutputTxtBg(std::string_view text, int n);
void OutputTxtBgW(std::u16string_view text, int n);
// The same as OutputTxt for the given file (nullptr: nothing happens).
void OutputCyr(std::string_view text, int n, std::FILE* file);

// Copies the whole source, from its start, to the target's current position and leaves the
// source where it was; returns 0.
int copyfile(std::FILE* source, std::FILE* target);

// The size in bytes of an open stream, whose position is left as it was; -1 for no stream.
std::int64_t flsz(std::FILE* file);

// 1 when the path, less one trailing separator, still holds a separator ("\" or "/"); otherwise
// the box "... is not a valid <kind>. Specify a full path and try again." and 0.
int IsValidPathW(std::u16string_view path, std::u16string_view kind);

// previous_exact holds at most this many bytes (with room for a NUL in the original layout).
inline constexpr std::size_t PREVIOUS_EXACT_SIZE = 1'024;

// The search log "search_log.txt" of the data folder, which the dictionary window opens: the file
// while it is open; nologfile_fg 1 while there is none (nothing is then written to it); and the
// text of the English lookup's last exact hit, which goes into the log once the next lookup shows
// it was not a stage of a word being typed.
extern FilePtr fl_searchlog;
extern std::int8_t nologfile_fg;
extern std::string previous_exact;

// The main window's two output files for batch translation results, English and Bulgarian.
extern FilePtr fl_output;
extern FilePtr fl_output_bg;
