// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/file_handles.h: program paths as file-system paths, and creating, checking and
// closing the files the program writes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <system_error>

// Closes a stream without a report. The routines below close files themselves and report a
// failure; this only closes a file that a fatal exit or an exception left open.
struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A file opened for reading without a stream: the data files read whole at start-up, where each
// system call counts. Closed when it goes; a negative descriptor is no file.
class OpenFile {
public:
    explicit OpenFile(int fd) noexcept : fd_(fd) {}
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }

private:
    int fd_;
};

// A place to read bytes into.
struct ReadPart {
    char* data;
    std::size_t size;
};
// Fills the parts one after the other from the file's byte `offset` on, in one system call where
// the system allows; false when the file ends or a read fails before every part is full.
bool read_at(int fd, std::initializer_list<ReadPart> parts, std::uint64_t offset);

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

// "Cannot open <path>, reason: <errno's text>, (errno = <n>)." for a file that could not be
// opened, error being the errno of the failed call.
std::u16string cannot_open_line(std::u16string_view path, int error);

// The box "Cannot open ..." with errno's text and number, as open_check shows it, for a file the
// program can do without: the program goes on. error is the errno of the failed call.
void cannot_open_box(std::string_view path, int error);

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
