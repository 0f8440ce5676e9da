// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/book_files.h"

#include <sys/stat.h>

#include <cstdio>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"

// Names and opens the files a book run writes, and converts text to Windows-1251. A name loses its
// last byte, one character in that code page, until its UTF-8 form fits the limit.
std::filesystem::path book_disk_name(std::string name) {
    while (cp1251_to_utf8(name).size() > DISK_NAME_MAX) name.pop_back();
    return fs_path(name);
}

bool is_the_book(const std::filesystem::path& path) {
    if (gl_fl_bulk3 == nullptr) return false;
    struct stat book {};
    struct stat out {};
    // Device and inode together identify a file, so another spelling of the path or a link to the
    // book is recognised too.
    return ::fstat(::fileno(gl_fl_bulk3), &book) == 0 && ::stat(path.c_str(), &out) == 0 &&
           book.st_dev == out.st_dev && book.st_ino == out.st_ino;
}

FilePtr open_book_output(const std::filesystem::path& path, std::u16string_view shown,
                         const char* mode) {
    // This must precede fopen, which empties an existing file in a "w" mode.
    if (is_the_book(path)) {
        oops_box(nullptr, u"Cannot open " + std::u16string(shown) + u": it is the book being read");
        return nullptr;
    }
    return FilePtr(std::fopen(path.c_str(), mode));
}

std::string cp1251_exact(std::u16string_view wide, bool& replaced) {
    std::string out;
    out.reserve(wide.size());
    for (const char16_t u : wide) {
        const unsigned char b = utf16_to_cp1251(u);
        // A best-fit substitute converts back to a different character, which exposes it.
        if (cp1251_to_utf16(b) == u) {
            out += static_cast<char>(b);
        } else {
            out += MISSING_CHAR;
            replaced = true;
        }
    }
    return out;
}
