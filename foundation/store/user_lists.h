// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/user_lists.h: the lists the user extends while the program runs: room for a new
// entry, the strings of added entries, writing a list's file anew with its backup, and the counted
// list the aligner fills.
#pragma once
#include "foundation/base/records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

// A list's file in the data folder is its name and this; its backup is its name and the second.
inline constexpr std::string_view USER_LIST_FILE_SUFFIX = ".txt";
inline constexpr std::string_view USER_LIST_BACKUP_SUFFIX = "_old.txt";

// A copy of the text that lasts the whole run, for the key or value of an added entry.
const char* keep_list_string(std::string_view text);

// True while list `list` of b_glob holds fewer entries than its room. A full list shows the box
// "\"word\" не може да се добави: списъкът <name> е пълен." captioned "Oops!" and gives false.
bool list_has_room(int list, std::string_view word);

// Sorts list `list` of b_glob again by key, then value (cmp_alpha2), keeping equal entries in
// their order.
void sort_user_list(int list);

// Puts a new entry into list `list` of b_glob, which must have room for it, at the place
// sort_user_list would give it: after the entries that sort before it or equal to it.
void insert_user_entry(int list, arl_rec entry);

// Makes the data folder dir_alt current: true; false after the box "Cannot open <folder> ...".
bool enter_data_folder();

// Saves the file file_name of the current folder, as it is, whole under backup_name (SavedFile,
// which puts it in place of a file of that name): true, also when there is no file to copy; false
// after the box of the failure ("Cannot open ...", "Cannot save ..."), no backup made.
bool copy_to_backup(const std::string& file_name, const std::string& backup_name);

// Writes list `list` of b_glob to its file in the data folder dir_alt, one line per entry in list
// order: "key value\r\n", or "key\r\n" for an entry without a value. With `backup`, the old file,
// when there is one, is first saved under the backup name (in place of the older backup). Both
// are saved whole or not at all (SavedFile), so the old file stays as it was when anything fails.
// Returns 1; 0 after a box ("Cannot open ...", "Cannot save ...") when the data folder cannot be
// entered or a file cannot be read, created, written, synced, closed or renamed. The current
// folder is the same afterwards.
int write_user_list(int list, bool backup);

// ---- the counted list b_bulgarian_custom2 ----

// The keys and count texts of the counted list's entries live in the pool gl_custom2. A new entry
// takes its key with the NUL, then a count slot of GL_CUSTOM2_COUNT_SLOT bytes (six digits and the
// NUL).
inline constexpr std::size_t GL_CUSTOM2_SIZE = 200'000;
inline constexpr std::size_t GL_CUSTOM2_MARGIN = 1'000;
inline constexpr std::size_t GL_CUSTOM2_COUNT_SLOT = 7;
inline constexpr long GL_CUSTOM2_COUNT_MAX = 999'999;

// Counts one occurrence of key (Windows-1251) in b_bulgarian_custom2; an empty key does nothing.
// A key already listed (without regard to case) has its count raised by one, unless its entry
// has no count text; a new key becomes an entry counted "1" at its place in list order. Nothing
// changes after a box captioned "Oops!" when the count would pass GL_CUSTOM2_COUNT_MAX ("Token
// count in gl_custom2 is too big, ..."), when the pool would keep fewer than GL_CUSTOM2_MARGIN
// bytes free ("gl_custom2 is too small, ...") or when the list has no room (list_has_room).
void add_custom_word2(std::string_view key);

// Empties b_bulgarian_custom2 and gives the whole pool gl_custom2 back.
void erase_custom2();

// ---- state (defined in foundation/store/state.cpp) ----

// The keys and values of entries added while the program runs.
extern std::deque<std::string> user_list_strings;
// The counted list's pool and its next free byte.
extern std::array<char, GL_CUSTOM2_SIZE> gl_custom2;
extern std::size_t gl_custom2_off;
