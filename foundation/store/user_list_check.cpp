// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/user_list_check.h"

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Tab, line ends and the form feed stand in word lists the program writes or reads; the form
// feed is even a key character.
bool is_list_control(unsigned char c) {
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f';
}

}  // namespace

std::string first_free_numbered_name(std::string_view stem) {
    for (unsigned n = 1;; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "%06u", n);
        std::string candidate = std::string(stem) + number + ".txt";
        std::error_code ignored;
        if (!fs::exists(fs::symlink_status(fs_path(candidate), ignored))) return candidate;
    }
}

std::optional<std::string> user_list_fault(std::string_view bytes) {
    std::size_t line = 1;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\n') ++line;
        if (!is_list_control(b)) continue;
        char text[48];
        std::snprintf(text, sizeof text, "byte 0x%02X on line %zu", b, line);
        return std::string(text);
    }
    return std::nullopt;
}

bool set_aside_damaged_user_list(std::string_view name) {
    const std::string file_name = std::string(name) + ".txt";
    std::ifstream in(fs_path(file_name), std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::optional<std::string> fault = user_list_fault(bytes);
    if (!fault) return false;
    const std::string kept =
        first_free_numbered_name(std::string(name) + std::string(DAMAGED_LIST_INFIX));
    std::error_code error;
    fs::rename(fs_path(file_name), fs_path(kept), error);
    std::u16string text = u"The word list " + cp1251_to_utf16(file_name) + u" is damaged (" +
                          cp1251_to_utf16(*fault) + u") and is not used.";
    if (error)
        text +=
            u" It could not be kept under another name (" + utf8_to_utf16(error.message()) + u").";
    else
        text += u" It is kept as " + cp1251_to_utf16(kept) + u".";
    oops_box(nullptr, text);
    return true;
}
