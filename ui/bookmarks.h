// SPDX-License-Identifier: GPL-2.0-or-later
// ui/bookmarks.h: two small memories of the text window kept in the data folder across runs: the
// recent file, the last file loaded and checked, which the File menu offers again; and the
// bookmark, a piece of text found again after the next load.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

// The File menu's commands: the recent file, keep the bookmark, go to it.
inline constexpr int ID_RECENT_FILE = 9791;
inline constexpr int ID_SAVE_BOOKMARK = 9792;
inline constexpr int ID_GO_TO_BOOKMARK = 9793;

// A bookmark of this many characters or more is kept only after the user agrees.
inline constexpr std::size_t BOOKMARK_ASK_FROM = 256;

// The path the recent-file record "recent_fileW.txt" of the data folder holds (empty for an empty
// record); a missing record is made empty; nothing after the box "Cannot open ..." when it
// cannot be opened.
std::optional<std::u16string> read_recent_record();

// Writes "recent_fileW.txt" from gl_droppedW (UTF-16 little-endian, no mark); a failure shows
// its box and keeps the old record.
void save_recent_file();
// Loads the recorded file into the text pane (command 9791); "Файлът не може да се отвори!" when
// it is gone.
void open_recent_file();
// Keeps the selection of the focused pane as the bookmark: "bookmarkW.txt" (UTF-16, CR paragraph
// ends), "bookmarkA.txt" (Windows-1251) and "bookmark8.txt" (UTF-8), the last two with LF line
// ends when the loaded file had them.
void save_bookmark();
// Shows the bookmark in the bottom pane and selects its first occurrence in the text pane, ten
// lines below the top; a bookmark not found says so unless it was looked for after a load
// (after_load, or a dropped text).
void load_bookmark(bool after_load = false);

// The end of a check of a loaded file: to the bookmark, the recent file recorded and named in
// the File menu.
void loaded_file_checked();
