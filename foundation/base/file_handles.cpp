// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/file_handles.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "platform/fatal.h"
#include "platform/program_windows.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include <sys/uio.h>
#include <unistd.h>

// Turns program paths into file-system paths, reads byte ranges from descriptors, and creates and
// closes output streams, wording each failure for the user. A new file's joined path goes through
// fs_path or fs_pathw to fopen, and the result through open_check or open_checkw, which do not
// return for a null stream. The closing routines release the stream to close_quietly and call
// report_close_failure only when that fails. What links a failed call to its message is errno, so
// it has to be saved before other work can change it.
OpenFile::~OpenFile() {
    if (fd_ >= 0) close(fd_);
}

bool read_at(int fd, std::initializer_list<ReadPart> parts, std::uint64_t offset) {
    std::array<iovec, 4> places{};
    // More parts than there are places are refused before anything is read.
    if (parts.size() > places.size()) return false;
    std::size_t count = 0;
    // Empty parts are left out, so a request for no bytes at all succeeds without a system call.
    for (const ReadPart& part : parts)
        if (part.size > 0) places[count++] = {part.data, part.size};
    iovec* next = places.data();
    while (count > 0) {
        const ssize_t got = preadv(fd, next, static_cast<int>(count), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ended with parts still unfilled; going on would repeat the same read
        // for ever.
        if (got <= 0) return false;
        offset += static_cast<std::uint64_t>(got);
        // A read cut short (by a signal, or at the system's limit of one call) goes on where it
        // stopped.
        auto left = static_cast<std::size_t>(got);
        // With parts of 16 and 100 bytes and 40 bytes read, the first part is passed with 24 left
        // over; the second then starts 24 bytes further on and still wants 76.
        while (count > 0 && left >= next->iov_len) {
            left -= next->iov_len;
            ++next;
            --count;
        }
        if (count > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + left;
            next->iov_len -= left;
        }
    }
    return true;
}

std::u16string cannot_open_line(std::u16string_view path, int error) {
    return u"Cannot open " + std::u16string(path) + u", reason: " +
           utf8_to_utf16(std::strerror(error)) + u", (errno = " + decimal_utf16(error) + u").";
}

namespace {

std::u16string errno_text(int error) { return utf8_to_utf16(std::strerror(error)); }

std::u16string cannot_open_text(std::u16string_view path, int error) {
    return u"\r\n" + cannot_open_line(path, error);
}

[[noreturn]] void cannot_open(std::u16string_view path, int error) {
    oops_exit(nullptr, cannot_open_text(path, error) + u" Exiting..\r\n");
}

std::u16string close_failure_text(std::u16string_view name, int error) {
    return u"ERROR: Can't close the " + std::u16string(name) + u" file, reason: " +
           errno_text(error) + u", (errno = " + decimal_utf16(error) + u")\r\n";
}

// fclose gives the stream up whether or not it succeeds, so the caller's handle is gone either
// way; only the report differs.
bool close_quietly(std::FILE* file, int& error) {
    // Cleared first, so that an older error is not reported as the reason for this one.
    errno = 0;
    if (std::fclose(file) == 0) return true;
    error = errno;
    return false;
}

void report_close_failure(std::u16string_view name, int error, bool box) {
    const std::u16string text = close_failure_text(name, error);
    std::fputs(utf16_to_utf8(text).c_str(), stderr);
    if (box) oops_box(nullptr, text);
}

}  // namespace

std::filesystem::path fs_pathw(std::u16string_view path) {
    std::u16string native(path);
    for (char16_t& unit : native) {
        if (unit == u'\\') unit = u'/';
    }
    const std::string utf8 = utf16_to_utf8(native);
    // The char8_t string makes the path constructor take the bytes as UTF-8.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::filesystem::path fs_path(std::string_view path) { return fs_pathw(cp1251_to_utf16(path)); }

// error_ is declared before folder_ and so is already constructed when current_path writes to it;
// in the other order its own initialisation would wipe the result.
RememberedFolder::RememberedFolder() : folder_(std::filesystem::current_path(error_)) {}

RememberedFolder::~RememberedFolder() {
    if (error_) return;
    // The overload with an error code does not throw on a failed change of folder, which would end
    // the program from a destructor.
    std::error_code ignored;
    std::filesystem::current_path(folder_, ignored);
}

FilePtr make_fl(std::string_view folder, std::string_view name) {
    const std::string path = std::string(folder) + std::string(name);
    errno = 0;
    FilePtr file(std::fopen(fs_path(path).c_str(), "wb"));
    open_check(file, path);
    return file;
}

FilePtr make_flw(std::u16string_view folder, std::u16string_view name) {
    const std::u16string path = std::u16string(folder) + std::u16string(name);
    errno = 0;
    FilePtr file(std::fopen(fs_pathw(path).c_str(), "wb"));
    open_checkw(file, path);
    return file;
}

void open_check(const FilePtr& file, std::string_view path) {
    if (file) return;
    // Saved before the path is converted, since the allocation there may change errno.
    const int error = errno;
    cannot_open(cp1251_to_utf16(path), error);
}

void open_checkw(const FilePtr& file, std::u16string_view path) {
    if (file) return;
    const int error = errno;
    cannot_open(path, error);
}

void cannot_open_box(std::string_view path, int error) {
    oops_box(nullptr, cannot_open_text(cp1251_to_utf16(path), error) + u"\r\n");
}

void closefile(FilePtr file, std::string_view name) {
    if (!file) {
        oops_box(nullptr, u"fclose NULL pointer: " + cp1251_to_utf16(name));
        return;
    }
    int error = 0;
    // release() gives up ownership before the close, so FilePtr's deleter cannot close the same
    // stream again.
    if (!close_quietly(file.release(), error))
        report_close_failure(cp1251_to_utf16(name), error, true);
}

void closefilew(FilePtr file, std::u16string_view name) {
    if (!file) {
        oops_box(platform::main_window(),
                 u"fclose NULL pointer: " + std::u16string(name) + u"\r\n");
        return;
    }
    int error = 0;
    if (!close_quietly(file.release(), error)) report_close_failure(name, error, false);
}

void closefile_NULL(FilePtr file, std::string_view name) {
    if (!file) return;
    int error = 0;
    if (!close_quietly(file.release(), error))
        report_close_failure(cp1251_to_utf16(name), error, true);
}

void closefile2_NULL(FilePtr& place, std::string_view name) {
    if (!place) return;
    int error = 0;
    // The caller's pointer is already null when fclose runs, so the place is empty even after a
    // failed close.
    if (!close_quietly(place.release(), error))
        report_close_failure(cp1251_to_utf16(name), error, true);
}
