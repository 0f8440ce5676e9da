// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/user_list_check.h"

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/files/safe_save.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Tab, line ends and the form feed stand in word lists the program writes or reads; the form
// feed is even a key character.
bool is_list_control(unsigned char c) {
    // The parameter is unsigned so that Windows-1251 letters from 0x80 up don't turn negative and
    // pass for control bytes.
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f';
}

}  // namespace

std::string first_free_numbered_name(std::string_view stem) {
    // The number is padded to at least six digits, so counting can go on past 999999 with longer
    // names; the 16-byte buffer holds any 32-bit value.
    for (unsigned n = 1;; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "%06u", n);
        std::string candidate = std::string(stem) + number + ".txt";
        std::error_code ignored;
        // symlink_status looks at the entry itself and does not follow a link, so a link to
        // nowhere still counts as a taken name.
        if (!fs::exists(fs::symlink_status(fs_path(candidate), ignored))) return candidate;
    }
}

std::optional<std::string> user_list_fault(std::string_view bytes) {
    SortedListLines sorted = sort_list_lines(bytes);
    if (sorted.faults.empty()) return std::nullopt;
    return std::move(sorted.faults.front());
}

SortedListLines sort_list_lines(std::string_view bytes) {
    SortedListLines sorted;
    // The good lines together are never longer than the input, so this one reservation covers
    // every append below.
    sorted.good.reserve(bytes.size());
    std::size_t number = 1;
    for (std::size_t start = 0; start < bytes.size(); ++number) {
        const std::size_t lf = bytes.find('\n', start);
        // A last line without LF ends at the end of the text; npos needs its own case because npos
        // + 1 wraps to 0 and the loop would start over forever.
        const std::size_t end = lf == std::string_view::npos ? bytes.size() : lf + 1;
        const std::string_view line = bytes.substr(start, end - start);
        start = end;
        // The search stops at the first bad byte, so a line with several still gives one fault,
        // naming the leftmost.
        const auto bad = std::find_if(line.begin(), line.end(), [](char c) {
            return is_list_control(static_cast<unsigned char>(c));
        });
        if (bad == line.end()) {
            sorted.good += line;
            continue;
        }
        char text[48];
        std::snprintf(text, sizeof text, "byte 0x%02X on line %zu",
                      static_cast<unsigned char>(*bad), number);
        sorted.faults.emplace_back(text);
    }
    return sorted;
}

bool set_aside_damaged_user_list(std::string_view name) {
    const std::string file_name = std::string(name) + ".txt";
    std::ifstream in(fs_path(file_name), std::ios::binary);
    if (!in) return false;
    // Read in binary mode, so the check sees the bytes on disk and the good lines keep their own
    // line ends. The stream is closed before the rename, which Windows can refuse for an open
    // file.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const SortedListLines sorted = sort_list_lines(bytes);
    if (sorted.faults.empty()) return false;
    const std::string kept =
        first_free_numbered_name(std::string(name) + std::string(DAMAGED_LIST_INFIX));
    std::error_code error;
    // The rename comes before the save, so the damaged original already lies under its new name
    // when the good lines are written to the old one.
    fs::rename(fs_path(file_name), fs_path(kept), error);
    std::string faults;
    for (std::size_t i = 0; i < sorted.faults.size() && i < FAULTS_NAMED_MOST; ++i)
        faults += (i == 0 ? "" : ", ") + sorted.faults[i];
    // With 12 bad lines the box names the first ten and ends in " and 2 more lines".
    if (sorted.faults.size() > FAULTS_NAMED_MOST)
        faults +=
            " and " + std::to_string(sorted.faults.size() - FAULTS_NAMED_MOST) + " more lines";
    std::u16string text =
        u"The word list " + cp1251_to_utf16(file_name) + u" is damaged (" + cp1251_to_utf16(faults);
    if (error) {
        text += u") and could not be kept under another name (" + utf8_to_utf16(error.message()) +
                u"): it is read as it stands.";
    } else {
        // The good lines take the list's place; the save's own box tells when they cannot, and the
        // list is then empty, its words all in the kept file.
        save_file(file_name, sorted.good);
        text +=
            u"): those lines are not used, the other lines are. The file as it was is kept as " +
            cp1251_to_utf16(kept) + u".";
    }
    oops_box(nullptr, text);
    return true;
}
