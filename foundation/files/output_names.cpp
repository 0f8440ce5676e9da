// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/output_names.h"

#include "foundation/base/messages.h"

#include "foundation/text/char_tables.h"
#include "foundation/base/encoding.h"
#include "foundation/text/sort_keys.h"
#include "platform/program_windows.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

void show_error(std::u16string_view text) { oops_box(platform::main_window(), text); }

// A folder that cannot be entered is reported and the output goes to the folder that is current.
void enter_folder(const fs::path& folder, std::u16string_view shown) {
    std::error_code error;
    fs::current_path(folder, error);
    if (!error) return;
    show_error(u"Cannot change to folder " + std::u16string(shown) + u", reason: " +
               utf8_to_utf16(error.message()) + u", (errno = " + decimal_utf16(error.value()) +
               u")\n");
}

// The dropped path split at its last separator. The folder keeps its separator only when it is
// a root ("C:\" or "/"), where it would mean something else without it.
struct DroppedParts {
    std::string folder;
    std::string folder_with_separator;
    std::string name;
};

DroppedParts split_dropped() {
    if (!gl_dropped.empty() && gl_dropped.back() == '\\') gl_dropped.pop_back();
    const std::size_t cut = gl_dropped.find_last_of("\\/");
    if (cut == std::string::npos) return {"", "", gl_dropped};
    DroppedParts parts{gl_dropped.substr(0, cut), gl_dropped.substr(0, cut + 1),
                       gl_dropped.substr(cut + 1)};
    if (parts.folder.empty() || parts.folder.back() == ':')
        parts.folder = parts.folder_with_separator;
    return parts;
}

void report_cannot_create(const std::string& name, int error) {
    std::error_code ignored;
    const std::u16string shown = fs::absolute(fs_path(name), ignored).u16string();
    show_error(u"\r\nCannot open " + shown + u", reason: " + utf8_to_utf16(std::strerror(error)) +
               u", (errno = " + decimal_utf16(error) + u").\r\n");
}

// Begins the save of the name in the current folder; a name that cannot be created is reported
// and gives a save that is not open, and the caller writes nothing.
SavedFile open_output(const std::string& name, std::string* name_out) {
    if (name.size() > OUTPUT_NAME_MAX) {
        if (name_out != nullptr) name_out->clear();
        report_cannot_create(name, ENAMETOOLONG);
        return {};
    }
    if (name_out != nullptr) *name_out = name;
    return SavedFile(name, platform::main_window());
}

// Enters the folder the rule names and creates the output there: beside the dropped file under
// the name dropped_name(N), or in the start folder under start_name.
template <class DroppedName>
SavedFile create_by_rule(DroppedName dropped_name, const std::string& start_name,
                         std::string* name_out) {
    // The rest of the program opens its data files by bare name: the folder that was current
    // when the output was asked for is current again afterwards.
    const RememberedFolder remembered;
    if (file_dropped()) {
        const DroppedParts parts = split_dropped();
        const std::string name = dropped_name(parts.name);
        if (!parts.folder.empty()) enter_folder(fs_path(parts.folder), cp1251_to_utf16(gl_dropped));
        return open_output(name, name_out);
    }
    if (!start_dir.empty()) enter_folder(fs_pathw(start_dir), start_dir);
    return open_output(start_name, name_out);
}

std::string prefixed(std::string_view P, std::string_view N) {
    std::string name(P);
    name += '_';
    name += N;
    return name;
}

// k + 1 of a decimal number of any length, without leading zeros.
std::string plus_one(std::string_view digits) {
    std::string next(digits);
    for (std::size_t i = next.size(); i-- > 0;) {
        if (next[i] != '9') {
            ++next[i];
            return next;
        }
        next[i] = '0';
    }
    return "1" + next;
}

// The next name of a numbered series: "P_x" → "P2_x", "P7_x" → "P8_x"; others start the series.
std::string numbered_name(std::string_view P, std::string_view N) {
    if (N.size() > P.size() && compare_nocase(N.substr(0, P.size()), P) == 0) {
        const std::string_view rest = N.substr(P.size());
        if (rest.front() == '_') return std::string(P) + "2" + std::string(rest);
        std::size_t digits = 0;
        while (digits < rest.size() && is_digit(rest[digits])) ++digits;
        std::string_view number = rest.substr(0, digits);
        while (!number.empty() && number.front() == '0') number.remove_prefix(1);
        if (!number.empty())
            return std::string(P) + plus_one(number) + std::string(rest.substr(digits));
    }
    return prefixed(P, N);
}

// The device names Windows reserves, with or without an extension ("nul.txt" is the device
// too, and so is "nul .txt": blanks before the dot do not count); a file the program writes must
// open on Windows and Linux alike.
constexpr std::array<std::string_view, 26> RESERVED_NAMES = {
    "con",  "prn",  "aux",  "nul",  "com0", "com1", "com2",   "com3",   "com4",
    "com5", "com6", "com7", "com8", "com9", "lpt0", "lpt1",   "lpt2",   "lpt3",
    "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9", "conin$", "conout$"};

// What a byte that may not stand in a file name becomes.
using Replacement = unsigned char (*)(unsigned char);

bool is_reserved(std::string_view base) {
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    for (const std::string_view r : RESERVED_NAMES)
        if (compare_nocase(base, r) == 0) return true;
    return false;
}

// Control bytes (below 32) are refused by Windows and make names no one can type on Linux, so
// they go whether or not ascii_filename lets them through.
bool may_stand_in_name(char c) {
    return static_cast<unsigned char>(c) >= 0x20 && is_member(ascii_filename, c);
}

void make_safe(std::string& name, char mark, Replacement replacement) {
    const std::size_t dot = name.find('.');
    if (is_reserved(std::string_view(name).substr(0, dot))) {
        if (dot == std::string::npos)
            name += mark;
        else
            name[dot] = mark;
    }
    // Windows drops the blanks and dots a name ends with: the file would get another name, or
    // none ("." and ".."), than the one asked for.
    for (std::size_t i = name.size(); i > 0 && (name[i - 1] == ' ' || name[i - 1] == '.'); --i)
        name[i - 1] = mark;
    for (char& c : name) {
        if (!may_stand_in_name(c))
            c = static_cast<char>(replacement(static_cast<unsigned char>(c)));
    }
}

unsigned char underscore(unsigned char) { return '_'; }

unsigned char look_alike2(unsigned char c) {
    switch (c) {
        case '?':
            return 129;
        case ':':
            return 166;
        case '|':
            return 175;
        default:
            return 127;
    }
}

unsigned char look_alike3(unsigned char c) {
    switch (c) {
        case '?':
            return 129;
        case ':':
            return 157;
        case '|':
            return 175;
        case '*':
            return 143;
        case '"':
            return 161;
        case '/':
            return 165;
        default:
            return 127;
    }
}

}  // namespace

SavedFile generate_file_from_dropped_or_predifined(std::string_view P, std::string* name_out) {
    return create_by_rule([P](std::string_view N) { return prefixed(P, N); },
                          std::string(P) + ".txt", name_out);
}

SavedFile generate_file_from_dropped_or_predifined_extension(std::string_view P, std::string_view E,
                                                             std::string* name_out) {
    const std::string dot_E = "." + std::string(E);
    return create_by_rule([P, &dot_E](std::string_view N) { return prefixed(P, N) + dot_E; },
                          std::string(P) + dot_E, name_out);
}

SavedFile generate_file_from_dropped_or_predifined2(std::string_view P, std::string* name_out) {
    return create_by_rule([P](std::string_view N) { return numbered_name(P, N); },
                          std::string(P) + ".txt", name_out);
}

std::string get_file_name_from_dropped_or_predifined(std::string_view P) {
    std::string name;
    if (file_dropped()) {
        const DroppedParts parts = split_dropped();
        name = parts.folder_with_separator + prefixed(P, parts.name);
    } else {
        name = std::string(P) + ".txt";
    }
    if (name.size() > OUTPUT_NAME_MAX) name.clear();
    return name;
}

std::string file_name_without_folder_from_gl_dropped(std::optional<std::string_view> P) {
    if (!file_dropped()) return std::string(NO_DROPPED_NAME);
    const std::string N = split_dropped().name;
    std::string name = P ? prefixed(*P, N) : N;
    if (name.size() > OUTPUT_NAME_MAX) name.clear();
    return name;
}

bool file_dropped() { return !gl_droppedW.empty(); }

void fix_file_name(std::string& name) { make_safe(name, '_', underscore); }

void fix_file_name2(std::string& name) { make_safe(name, '^', look_alike2); }

void fix_file_name3(std::string& name) { make_safe(name, '^', look_alike3); }
