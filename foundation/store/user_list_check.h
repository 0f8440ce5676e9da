// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/user_list_check.h: whether the file of a list the user edits is still a word
// list, and setting a damaged one aside so that no save writes over it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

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

// Checks the plain file of the list `name` ("<name>.txt" in the current folder). A damaged file
// is renamed to the first free name "<name>_damaged_NNNNNN.txt" and named in the box "The word
// list <name>.txt is damaged (<fault>) and is not used. It is kept as <new name>." captioned
// "Oops!" (a file that cannot be renamed says so instead of where it is kept); the result is then
// true and the list is read as having no file. A missing or sound file gives false and no box.
bool set_aside_damaged_user_list(std::string_view name);
