// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/user_lists.h: the lists the user extends while the program runs: room for a new
// entry, the strings of added entries, and writing a list's file anew with its backup.
#pragma once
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

// Writes list `list` of b_glob to its file in the data folder dir_alt, one line per entry in list
// order: "key value\r\n", or "key\r\n" for an entry without a value. With `backup`, the old file,
// when there is one, is first saved under the backup name (in place of the older backup). Both
// are saved whole or not at all (SavedFile), so the old file stays as it was when anything fails.
// Returns 1; 0 after a box ("Cannot open ...", "Cannot save ...") when the data folder cannot be
// entered or a file cannot be read, created, written, synced, closed or renamed. The current
// folder is the same afterwards.
int write_user_list(int list, bool backup);

// ---- state (defined in foundation/store/state.cpp) ----

// The keys and values of entries added while the program runs.
extern std::deque<std::string> user_list_strings;
