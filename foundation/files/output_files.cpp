// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/output_files.h"

#include "foundation/base/messages.h"

#include <string>

namespace {

void write_lines(std::string_view text, int n, std::FILE* file) {
    if (file == nullptr) return;
    if (!text.empty()) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fflush(file);
    }
    // Only the low byte of n counts: 257 writes one line end, and -1 writes 255.
    for (unsigned count = static_cast<unsigned char>(n); count > 0; --count) {
        std::fputs("\r\n", file);
        std::fflush(file);
    }
}

void write_lines_w(std::u16string_view text, int n, std::FILE* file) {
    if (file == nullptr) return;
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        // Split by hand so that the order does not depend on the machine: U+0416 becomes the bytes
        // 16 04. No byte order mark is added.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    if (!bytes.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fflush(file);
    }
    // Holds NUL bytes, so it must be written by size; fputs would stop after the first byte.
    static constexpr char line_end[] = {'\r', 0, '\n', 0};
    for (unsigned count = static_cast<unsigned char>(n); count > 0; --count) {
        std::fwrite(line_end, 1, sizeof line_end, file);
        std::fflush(file);
    }
}

}  // namespace

void OutputTxt(std::string_view text, int n) { write_lines(text, n, fl_output.get()); }
void OutputTxtW(std::u16string_view text, int n) { write_lines_w(text, n, fl_output.get()); }
void OutputTxtBg(std::string_view text, int n) { write_lines(text, n, fl_output_bg.get()); }
void OutputTxtBgW(std::u16string_view text, int n) { write_lines_w(text, n, fl_output_bg.get()); }
void OutputCyr(std::string_view text, int n, std::FILE* file) { write_lines(text, n, file); }

int copyfile(std::FILE* source, std::FILE* target) {
    if (source == nullptr || target == nullptr) return 0;
    // Remembered because the copy runs from the start to the end of the source, and the caller may
    // be in the middle of it.
    const off_t position = ftello(source);
    std::rewind(source);
    char chunk[64 * 1024];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, source)) > 0)
        std::fwrite(chunk, 1, got, target);
    fseeko(source, position, SEEK_SET);
    return 0;
}

std::int64_t flsz(std::FILE* file) {
    if (file == nullptr) return -1;
    const off_t position = ftello(file);
    // Seeking also writes out what the stream still buffers, so the size includes text just
    // written.
    fseeko(file, 0, SEEK_END);
    const off_t size = ftello(file);
    fseeko(file, position, SEEK_SET);
    return size;
}

int IsValidPathW(std::u16string_view path, std::u16string_view kind) {
    const auto is_separator = [](char16_t unit) { return unit == u'\\' || unit == u'/'; };
    std::u16string_view rest = path;
    // Without this "data\" would pass as a full path. "C:\data\" gives 1, while "C:\" and "/" are
    // left without a separator and give 0. Only the form is checked, not whether the folder
    // exists.
    if (!rest.empty() && is_separator(rest.back())) rest.remove_suffix(1);
    for (const char16_t unit : rest) {
        if (is_separator(unit)) return 1;
    }
    oops_box(nullptr, u"\r\n" + std::u16string(path) + u" is not a valid " + std::u16string(kind) +
                          u". Specify a full path and try again.\r\n");
    return 0;
}
