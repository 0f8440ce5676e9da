// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/output_files.h"

#include "foundation/encoding.h"
#include "foundation/pane_text.h"
#include "foundation/window_handles.h"
#include "platform/backend.h"
#include "platform/fatal.h"
#include "platform/message_box.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Opens, writes, measures, copies and closes the program's output files, and reports failures in
// message boxes or on standard error. make_fl and make_flw build a path, open it and pass the
// result to the open checks, which end the program if there is no stream. The Output functions
// share two writers, one for bytes and one for UTF-16 units, and do nothing without a file. The
// closing functions share close_quietly and differ in how they treat a missing file and where they
// report a failed close.
constexpr std::u16string_view OOPS = u"Oops!";

std::u16string errno_text(int error) { return utf8_to_utf16(std::strerror(error)); }

std::u16string decimal(int number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

void show_error(platform::Window* owner, std::u16string_view text) {
    platform::message_box(owner, text, OOPS, platform::MB_OK | platform::MB_ICONERROR);
}

[[noreturn]] void cannot_open(std::u16string_view path, int error) {
    const std::u16string text = u"\r\nCannot open " + std::u16string(path) + u", reason: " +
                                errno_text(error) + u", (errno = " + decimal(error) +
                                u"). Exiting..\r\n";
    // The box has to come first, since fatal_exit does not return.
    show_error(nullptr, text);
    platform::fatal_exit(-1, utf16_to_utf8(text));
}

std::u16string close_failure_text(std::u16string_view name, int error) {
    return u"ERROR: Can't close the " + std::u16string(name) + u" file, reason: " +
           errno_text(error) + u", (errno = " + decimal(error) + u")\r\n";
}

// fclose gives the stream up whether or not it succeeds, so the caller's handle is gone either
// way; only the report differs.
bool close_quietly(std::FILE* file, int& error) {
    // Cleared so that an error left by an earlier call is not reported as the reason for this
    // close.
    errno = 0;
    if (std::fclose(file) == 0) return true;
    error = errno;
    return false;
}

void report_close_failure(std::u16string_view name, int error, bool box) {
    const std::u16string text = close_failure_text(name, error);
    std::fputs(utf16_to_utf8(text).c_str(), stderr);
    if (box) show_error(nullptr, text);
}

void write_lines(std::string_view text, int n, std::FILE* file) {
    if (file == nullptr) return;
    if (!text.empty()) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fflush(file);
    }
    // The cast keeps only the low byte of n: 257 writes one line end and -1 writes 255.
    for (unsigned count = static_cast<unsigned char>(n); count > 0; --count) {
        std::fputs("\r\n", file);
        std::fflush(file);
    }
}

void write_lines_w(std::u16string_view text, int n, std::FILE* file) {
    if (file == nullptr) return;
    std::string bytes;
    bytes.reserve(text.size() * 2);
    // Splitting each unit by hand fixes the byte order whatever the machine: "A" is written as 41
    // 00.
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    if (!bytes.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fflush(file);
    }
    // A char array rather than a string literal, so sizeof is exactly the four bytes 0D 00 0A 00
    // with no terminator added.
    static constexpr char line_end[] = {'\r', 0, '\n', 0};
    for (unsigned count = static_cast<unsigned char>(n); count > 0; --count) {
        std::fwrite(line_end, 1, sizeof line_end, file);
        std::fflush(file);
    }
}

}  // namespace

std::filesystem::path fs_pathw(std::u16string_view path) {
    std::u16string native(path);
    for (char16_t& unit : native) {
        if (unit == u'\\') unit = u'/';
    }
    const std::string utf8 = utf16_to_utf8(native);
    // The u8string tells the path constructor that the bytes are UTF-8; a plain string would be
    // taken in the platform's native narrow encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::filesystem::path fs_path(std::string_view path) { return fs_pathw(cp1251_to_utf16(path)); }

// Relies on error_ being declared before folder_ in the class: members are built in that order,
// and current_path writes into error_ while folder_ is being made.
RememberedFolder::RememberedFolder() : folder_(std::filesystem::current_path(error_)) {}

RememberedFolder::~RememberedFolder() {
    if (error_) return;
    std::error_code ignored;
    // The overload with an error code does not throw on a failed change of folder, which matters
    // in a destructor, where an escaping exception would end the program.
    std::filesystem::current_path(folder_, ignored);
}

FilePtr make_fl(std::string_view folder, std::string_view name) {
    const std::string path = std::string(folder) + std::string(name);
    // open_check reads errno after the open, so it is cleared here and nothing that could change
    // it should come between fopen and the check.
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
    // Copied before the path is converted, because the conversion may itself change errno.
    const int error = errno;
    cannot_open(cp1251_to_utf16(path), error);
}

void open_checkw(const FilePtr& file, std::u16string_view path) {
    if (file) return;
    const int error = errno;
    cannot_open(path, error);
}

void closefile(FilePtr file, std::string_view name) {
    if (!file) {
        show_error(nullptr, u"fclose NULL pointer: " + cp1251_to_utf16(name));
        return;
    }
    int error = 0;
    // release() takes the stream away from the FilePtr, so FileCloser does not close it a second
    // time when the parameter goes.
    if (!close_quietly(file.release(), error))
        report_close_failure(cp1251_to_utf16(name), error, true);
}

void closefilew(FilePtr file, std::u16string_view name) {
    if (!file) {
        show_error(hMain, u"fclose NULL pointer: " + std::u16string(name) + u"\r\n");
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
    // release() empties the caller's place before fclose runs, so the place never holds a closed
    // stream, even when the close fails.
    if (!close_quietly(place.release(), error))
        report_close_failure(cp1251_to_utf16(name), error, true);
}

void OutputTxt(std::string_view text, int n) { write_lines(text, n, fl_output.get()); }
void OutputTxtW(std::u16string_view text, int n) { write_lines_w(text, n, fl_output.get()); }
void OutputTxtBg(std::string_view text, int n) { write_lines(text, n, fl_output_bg.get()); }
void OutputTxtBgW(std::u16string_view text, int n) { write_lines_w(text, n, fl_output_bg.get()); }
void OutputCyr(std::string_view text, int n, std::FILE* file) { write_lines(text, n, file); }

int copyfile(std::FILE* source, std::FILE* target) {
    if (source == nullptr || target == nullptr) return 0;
    // The position is saved before the rewind and restored after the copy, so a caller halfway
    // through the source can read on.
    const off_t position = ftello(source);
    std::rewind(source);
    char chunk[64 * 1024];
    std::size_t got;
    // A count of 0 ends the loop at the end of the file and on a read error alike, and the answer
    // is 0 in both cases.
    while ((got = std::fread(chunk, 1, sizeof chunk, source)) > 0)
        std::fwrite(chunk, 1, got, target);
    fseeko(source, position, SEEK_SET);
    return 0;
}

std::int64_t flsz(std::FILE* file) {
    if (file == nullptr) return -1;
    const off_t position = ftello(file);
    // The size is the position reached by seeking to the end, hence the saved position and the
    // second seek.
    fseeko(file, 0, SEEK_END);
    const off_t size = ftello(file);
    fseeko(file, position, SEEK_SET);
    return size;
}

int IsValidPathW(std::u16string_view path, std::u16string_view kind) {
    const auto is_separator = [](char16_t unit) { return unit == u'\\' || unit == u'/'; };
    std::u16string_view rest = path;
    // Dropping one trailing separator makes "C:\" fail, as no other is left, while "C:\out"
    // passes. Only the text is examined: "a/b" passes too, and the disk is not consulted.
    if (!rest.empty() && is_separator(rest.back())) rest.remove_suffix(1);
    for (const char16_t unit : rest) {
        if (is_separator(unit)) return 1;
    }
    show_error(nullptr, u"\r\n" + std::u16string(path) + u" is not a valid " +
                            std::u16string(kind) + u". Specify a full path and try again.\r\n");
    return 0;
}

int BrowseForFolderWToRE(platform::Window* owner, platform::Pane* pane) {
    const std::optional<std::u16string> folder = platform::choose_folder(owner);
    // A cancelled dialog returns before the pane is touched, so its old text stays.
    if (!folder) return 0;
    WideToREdef(pane, *folder);
    return 1;
}
