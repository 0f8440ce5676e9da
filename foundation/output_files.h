// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/output_files.h: creating, closing and writing the files the program writes.
#pragma once
#include "platform/pane.h"
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

// Closes a stream without a report. The routines below close files themselves and report a
// failure; this only closes a file that a fatal exit or an exception left open.
struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The file-system path of a program path: the text goes to UTF-8 and every "\" becomes the
// separator. Program paths are Windows-1251 (fs_path) or UTF-16 (fs_pathw).
std::filesystem::path fs_path(std::string_view path);
std::filesystem::path fs_pathw(std::u16string_view path);

// While it lives, the current folder may change; when it goes, the folder that was current when
// it was made is current again, whatever happened on the way. Nothing is restored when that
// folder could not be read, and a failed restore is not reported.
class RememberedFolder {
public:
    RememberedFolder();
    ~RememberedFolder();
    RememberedFolder(const RememberedFolder&) = delete;
    RememberedFolder& operator=(const RememberedFolder&) = delete;

private:
    std::error_code error_;
    std::filesystem::path folder_;
};

// Creates or truncates folder + name (joined as they are; the folder ends with "\" or is empty)
// for writing without line-end translation. A file that cannot be created ends the program
// through open_check.
FilePtr make_fl(std::string_view folder, std::string_view name);
FilePtr make_flw(std::u16string_view folder, std::u16string_view name);

// Returns when the file is open; otherwise shows "Cannot open ..." with errno's text and number
// and ends the program with exit code -1. Reads errno, so call it right after the open.
void open_check(const FilePtr& file, std::string_view path);
void open_checkw(const FilePtr& file, std::u16string_view path);

// Closes the file. No file: the box "fclose NULL pointer: ..."; a failed close: the box "ERROR:
// Can't close the ... file, ..." and the same line on standard error. The program goes on.
void closefile(FilePtr file, std::string_view name);
// As closefile with a UTF-16 name; the box about a missing file is owned by the main window and a
// failed close is reported on standard error only.
void closefilew(FilePtr file, std::u16string_view name);
// As closefile, but no file is not an error.
void closefile_NULL(FilePtr file, std::string_view name);
// Closes the file held in the place, if any, and empties the place, so a second call does
// nothing; a failed close is reported as by closefile.
void closefile2_NULL(FilePtr& place, std::string_view name);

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
// Shows the folder dialog owned by the window; a chosen folder's path becomes the whole text of the
// pane and the answer is 1; 0 when the user cancels.
int BrowseForFolderWToRE(platform::Window* owner, platform::Pane* pane);

// The main window's two output files for batch translation results, English and Bulgarian.
extern FilePtr fl_output;
extern FilePtr fl_output_bg;
