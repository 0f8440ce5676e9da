// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/user_list_check.h: whether the file of a list the user edits is still a word
// list, and setting a damaged one aside so that no save writes over it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A damaged list is kept under its name followed by this, a six-digit number and ".txt": the first
// such name that is free, counting from 1.
inline constexpr std::string_view DAMAGED_LIST_INFIX = "_damaged_";

// The first name "<stem>NNNNNN.txt", NNNNNN a six-digit number counting from 1, that no entry of
// the current folder carries (of whatever kind: a file, a folder, a link that leads nowhere).
std::string first_free_numbered_name(std::string_view stem);

// What is wrong with the text of a word list, worded for a box ("byte 0x00 on line 3"): a NUL
// or another control byte than TAB, LF, CR and form feed, which no word list of the program
// holds; nothing when the text is sound.
std::optional<std::string> user_list_fault(std::string_view bytes);

// A word list's text parted into the lines that hold no such byte, as they stand with their line
// ends and in their order, and the faults of the others, one per line ("byte 0x00 on line 3").
struct SortedListLines {
    std::string good;
    std::vector<std::string> faults;
};
SortedListLines sort_list_lines(std::string_view bytes);

// A box names this many bad lines at most, and how many more there are.
inline constexpr std::size_t FAULTS_NAMED_MOST = 10;

// Checks the plain file of the list `name` ("<name>.txt" in the current folder). A damaged file
// is renamed to the first free name "<name>_damaged_NNNNNN.txt" and its good lines are saved as
// "<name>.txt", so that the list is read without its bad lines and the next save keeps the good
// ones. The box "The word list <name>.txt is damaged (<faults>): those lines are not used, the
// other lines are. The file as it was is kept as <new name>." captioned "Oops!" names them; a file
// that cannot be renamed is read as it stands, and the box says so instead. The result is then
// true. A missing or sound file gives false and no box.
bool set_aside_damaged_user_list(std::string_view name);
