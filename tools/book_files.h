// SPDX-License-Identifier: GPL-2.0-or-later
// tools/book_files.h: the files the book runs write: names cut to what the disk takes, and no
// output ever written over the book being read.
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/base/file_handles.h"

// The collector slot of the per-book records: a book's name with its count of words (distinct
// words in the tokenizing run).
inline constexpr int BOOK_SLOT_WORDS = 12;
// The longest file name the disk takes, in bytes of its UTF-8 form.
inline constexpr std::size_t DISK_NAME_MAX = 255;

// The disk path of a Windows-1251 name of the working folder, cut at a character so that its
// UTF-8 form fits DISK_NAME_MAX.
std::filesystem::path book_disk_name(std::string name);

// Whether the path names the book being read (gl_fl_bulk3, when open).
bool is_the_book(const std::filesystem::path& path);

// Opens the file of the working folder in the mode (fopen's). A path that is the book being read
// is refused with the box "Cannot open <shown>: it is the book being read"; a file that cannot be
// opened gives no file and no box.
FilePtr open_book_output(const std::filesystem::path& path, std::u16string_view shown,
                         const char* mode);

// Windows-1251 without best fit: MISSING_CHAR for every character the code page lacks, and
// replaced set when there was one.
std::string cp1251_exact(std::u16string_view wide, bool& replaced);

// ---- state of the book runs (defined in tools/state.cpp) ----

// The book being read: its name (Windows-1251, MISSING_CHAR for a character the code page lacks;
// and UTF-16) and its open source stream (none outside a book).
extern std::string gl_fn_bulk3;
extern std::u16string gl_fn_bulk3_W;
extern std::FILE* gl_fl_bulk3;
// The size of the book in hand, in bytes.
extern std::uint64_t gl_flsz_bulk3;
// The files the runs have seen, empty ones included; only their starter resets it.
extern std::int32_t fl_ct_global;
// The run report of the batch runs is gl_fl_stat (foundation/files/folders.h); nothing opens it
// but their starter.
