// SPDX-License-Identifier: GPL-2.0-or-later
// tools/folder_tools.h: the maintainer's walks over a folder tree, each doing one thing with every
// regular file: delete, count, list, copy, rename, trim, collect words, find gaps in numbered
// names.
//
// Folders are program paths (Windows-1251, "/" or "\" between names; fs_path makes them file
// system paths). A walk makes each folder current in turn, appends "/" to its path, does its file
// action for every regular file of the folder and then walks its sub-folders; it leaves the
// working folder inside the tree, and its caller restores it. Entries are read without following
// links: links, FIFOs, sockets and devices are never walked, and only delete_folder touches them
// (it unlinks them). Each folder is listed in the order of its names without regard to case.
// A sub-folder that cannot be entered is reported in the box "Cannot change to folder %s, reason:
// %s, (errno = %d)\n" and passed over; a file that cannot be read, copied or created is reported
// in the box "Cannot open ..." and passed over. Names reach lists in Windows-1251, MISSING_CHAR
// standing for a character the code page lacks. Each walk is given the text window's parts (view):
// its progress shows on the status line while the window exists, and its boxes belong to the
// owner.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/book_window.h"

// A full name (folder and entry name) is cut to this many characters.
inline constexpr std::size_t FULL_NAME_MAX = 259;
// The collector slot of the words audio8_first_pass collects; the longest word it keeps whole.
inline constexpr int FOLDER_WORDS_SLOT = 94;
inline constexpr std::size_t FOLDER_WORD_MAX = 1'023;
// folder_files_copy_by_size copies files of at most this many bytes.
inline constexpr std::int64_t COPY_BY_SIZE_MAX = 499'998;
// The numbered names have this many characters before their first hyphen (or full stop).
inline constexpr std::size_t NUMBERED_NAME_DIGITS = 5;
// The progress steps of the label, in files, and of the message pump.
inline constexpr int MAKE_ARRAY_PROGRESS_EVERY = 100;
inline constexpr int TRIM_PROGRESS_EVERY = 100;
inline constexpr int FILE_LIST_PROGRESS_EVERY = 200;
inline constexpr int DELETE_PROGRESS_EVERY = 200;
inline constexpr int PUMP_EVERY = 5'000;
// The host of the online library whose book files the download list names: the line is
// "https://" LIBRARY_HOST "/book/<number>.sfb" and CR LF.
inline constexpr std::string_view LIBRARY_HOST = "library.example.org";

// Removes the folder with everything in it, provided one of the English audio index lists of
// sets 0, 1, 2, 4, 5 and 8 has entries; else does nothing. Every entry that is not a folder is
// unlinked (a link itself, never what it points to), every sub-folder removed the same way; the
// working folder ends in the folder's parent. A folder that cannot be entered at the top is
// passed over silently; one that cannot be removed is reported ("Cannot remove %s, reason: %s,
// (errno = %d)\r\n").
void delete_folder(std::string_view folder, const book_window& view);

// Adds 1 to count and the length of its full name plus 1 to size for every file of the tree;
// both 0 when the folder cannot be entered.
void folder_size_of_names(std::string_view folder, std::int64_t& size, std::int32_t& count,
                          const book_window& view);

// Appends every file's full name to names (the label shows it whenever the count before it is a
// multiple of MAKE_ARRAY_PROGRESS_EVERY). -1 when the folder cannot be entered, else 0.
int folder_make_array(std::string_view folder, std::vector<std::string>& names,
                      const book_window& view);

// Trims the silence of every recording of the tree (audio_trim_zeros) into the destination
// folder, noting it in the list file (which may be missing). -1 or 0.
int folder_audio_trim_zeros(std::string_view folder, std::string_view destination, std::FILE* list,
                            const book_window& view);

// Collects the words of every file of the tree (audio8_first_pass) into FOLDER_WORDS_SLOT, which
// the caller makes before and finishes after. -1 or 0.
int folder_audio8_first_pass(std::string_view folder, const book_window& view);

// Of every line of the file, every word but the first goes into FOLDER_WORDS_SLOT (digits-only
// words too); a word that ends the file is always put. A word runs from a word character
// (ascii_valid) while the bytes are word characters or underscores; a longer word than
// FOLDER_WORD_MAX is cut there.
void audio8_first_pass(std::FILE* file);

// Copy each file of the tree into the destination folder (made when missing): the first unless
// list "a" holds its marked stem ("оук_<stem>_оук."), its name or its stem while list "b" holds
// neither its name nor its stem; the second when list "a" holds any of the three. A file of the
// same name there is replaced, never the file being copied itself, and the destination is not
// walked. -1 or 0.
int folder_files_missing_in_a_txt(std::string_view folder, std::string_view destination,
                                  const book_window& view);
int folder_files_in_a_txt(std::string_view folder, std::string_view destination,
                          const book_window& view);

// Asks ("Delete: <folder><name>", Yes/No) for each file whose stem list "a" lacks, and deletes it
// on Yes. -1 or 0.
int folder_delete_files_missing_in_a_txt(std::string_view folder, const book_window& view);

// Deletes every file when delete_all is set, else each whose whole name list "a" holds, adding 1
// to deleted for each; the folders stay. -1 or 0.
int folder_delete_files_in_a_txt(std::string_view folder, bool delete_all, std::int32_t& deleted,
                                 const book_window& view);

// "7-title" becomes "00007-title": the characters before the first hyphen padded with zeros to
// NUMBERED_NAME_DIGITS; five stay; none or more than five give the box "DDD". A name another file
// already has is not taken (the file stays). -1 or 0.
int rename_files_folder05(std::string_view folder, const book_window& view);

// The value of the name's leading number decides the zeros put in front of the whole name: up to
// 9 "0000", to 99 "000", to 999 "00", to 9,999 "0", to 99,999 none; 0 passes the file over,
// 100,000 or more gives the box "DDD". A name another file already has is not taken. -1 or 0.
int rename_files_folder05clean(std::string_view folder, const book_window& view);

// Per folder: the numbers missing from the run of numbered names (the five characters before the
// first hyphen, or full stop) go to the number list, each as "%d ", a CR LF after each gap, and a
// download line each to the download list; after the folder's files "\r\nOбщо %d" (a Latin O)
// with the folder's count of missing numbers. -1 or 0.
int missing_files_folder05(std::string_view folder, std::FILE* numbers, std::FILE* downloads,
                           const book_window& view);

// Writes every file's name ("%s\r\n") to the name list and its full name and size ("%s  %llu\r\n")
// to the size list, adds its size to sz_global and each empty one to fl_ct_global_zero, and 1
// to count. -1 or 0.
int folder_file_list(std::string_view folder, std::FILE* names, std::FILE* sizes,
                     std::int32_t& count, const book_window& view);

// Copies each file larger than gl_folder_lower_limit, of at most COPY_BY_SIZE_MAX bytes, whose
// name begins with a digit, into destination/<parent folder's name>/<folder's name>/ (made when
// missing; for a folder right below the root, destination/<folder's name>/). -1 or 0.
int folder_files_copy_by_size(std::string_view folder, std::string_view destination,
                              const book_window& view);

// ---- hooks and state (defined in tools/state.cpp) ----

// Trims the silence at both ends of a recording of the working folder into the destination
// folder, noting it in the list file: trims nothing until speech output brings it.
extern void (*audio_trim_zeros)(std::string_view file, std::string_view destination,
                                std::FILE* list);

// The byte total and the number of empty files that the folder runs add to; nothing resets them
// but the caller.
extern std::uint64_t sz_global;
extern std::int32_t fl_ct_global_zero;
// The size a file must exceed to be copied by size; nothing sets it.
extern std::int32_t gl_folder_lower_limit;
