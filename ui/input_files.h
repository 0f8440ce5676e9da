// SPDX-License-Identifier: GPL-2.0-or-later
// ui/input_files.h: what the dictionary maintainer's Input dialog decides without its window: the
// type an ending proposes for an unknown word, the count line of a word's analyses, the checks
// before printing the forms, and the editing files "file2.txt" and "file3.txt" of the data
// folder with their numbered backups.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pane.h"

// The editing files and their backup folders, in the data folder.
inline constexpr std::u16string_view INPUT_FILE2 = u"file2";
inline constexpr std::u16string_view INPUT_FILE3 = u"file3";
// Every this many backups the "add" warns that the folder grows slow.
inline constexpr unsigned INPUT_BACKUP_WARN_EVERY = 250;
// A file3 entry is backed up when b_bulgarian_new holds a multiple of this many entries.
inline constexpr int INPUT_FILE3_BACKUP_EVERY = 20;
// The first box's text of an entry is shorter than this.
inline constexpr std::size_t INPUT_ENTRY_MAX = 1024;

// The type name the ending table proposes for an unknown (Windows-1251) word: the first row whose
// ending the word ends with, without regard to case, and that the word is long enough for; empty
// when no row fits.
std::string_view ending_type_guess(std::string_view word);

// "\"word\" се среща в N типа" ("тип" for exactly one), then " - type" when the first analysis
// has a type name; Windows-1251.
std::string analysis_count_line(std::string_view word, int count, std::string_view first_type);

// The checks of OK before the forms are printed: the paradigm row of the first type box, or the
// box to show (Windows-1251 text) when the type box is empty or names no type, or the first word
// box is empty.
struct ok_check {
    int row = -1;
    std::string refusal;
};
ok_check check_ok(std::string_view type_name, std::u16string_view first_box);

// The full path of the editing file or of its backup folder in the data folder dir_alt.
std::u16string input_file_path(bool file3);
std::u16string input_backup_folder(bool file3);

// Copies the editing file into the first free "<folder>_NNNNNN.txt" of its backup folder (made
// when missing), after the box "|N files! Getting slow, consider cleaning...|" when N is a
// multiple of 250. The number used, or nothing after an error box.
std::optional<unsigned> backup_input_file(bool file3);

// "add": the first box's entry appended to its editing file (CR LF between entries), handed to
// the new-words list, the file backed up and shown in the lower pane. Every refusal and failure
// is a box.
void input_add(platform::Pane* first_box, platform::Pane* lower_pane);

// "load" and "load3": the editing file (made when missing) shown in the lower pane.
void input_load(bool file3, platform::Pane* lower_pane);

// "save": the lower pane's text written over the editing file the second box chooses (file3 when
// it holds a backquote), after the questions; a text without a backquote is never saved into
// file3.txt. The old file stays whole until the new text is.
void input_save(platform::Pane* second_box, platform::Pane* lower_pane);
