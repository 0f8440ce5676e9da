// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/book_results.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/files/folders.h"
#include "foundation/text/collectors.h"
#include "foundation/text/tokens.h"
#include "tools/text_study.h"

namespace {

// The counts that keep their own bucket name.
constexpr std::array<std::uint32_t, 8> OWN_NAMES = {424, 504, 600, 674, 848, 1008, 1200, 1348};

std::int64_t per_hundred_thousand(std::int64_t part, std::int32_t words) {
    if (words <= 0) return 0;
    return std::min(part * BOOK_FIXED_PER / words, BOOK_FIXED_MAX);
}

std::string cut(std::string text, std::size_t most) {
    if (text.size() > most) text.resize(most);
    return text;
}

std::string blanks_to_underscores(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

void cannot_open(std::string_view name) {
    oops_box(nullptr, cp1251_to_utf16("Can't open " + std::string(name) + "!"));
}

// Makes the folder below the result folder current, creating it when missing.
bool enter_result_folder(std::string_view sub) {
    const std::filesystem::path folder = fs_path(gl_dir_res) / fs_path(sub);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return ::chdir(folder.c_str()) == 0;
}

// The longest name a file system takes, in bytes of its UTF-8 form.
constexpr std::size_t DISK_NAME_MAX = 255;

// The name cut at a character so that its UTF-8 form fits the file system.
std::filesystem::path disk_name(std::string name) {
    while (cp1251_to_utf8(name).size() > DISK_NAME_MAX) name.pop_back();
    return fs_path(name);
}

// Creates an empty marker file in the working folder.
void marker(const std::string& name, const char* mode) {
    FilePtr f(std::fopen(disk_name(name).c_str(), mode));
    if (f == nullptr) {
        cannot_open(name);
        return;
    }
    closefile(std::move(f), name);
}

// A copy of the whole book under the name, its source stream left where it was.
void copy_book(const std::string& name) {
    if (gl_fl_bulk3 == nullptr) {
        cannot_open(gl_fn_bulk3);
        return;
    }
    FilePtr out(std::fopen(disk_name(name).c_str(), "wb"));
    if (out == nullptr) {
        cannot_open(name);
        return;
    }
    const long at = std::ftell(gl_fl_bulk3);
    std::rewind(gl_fl_bulk3);
    char buffer[65'536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, gl_fl_bulk3)) > 0;)
        std::fwrite(buffer, 1, n, out.get());
    std::fseek(gl_fl_bulk3, at, SEEK_SET);
    closefile(std::move(out), name);
}

}  // namespace

std::string made_folder_from_part_size(std::uint32_t c) {
    if (c == 2) return "2";
    if (c <= 4) return "4";
    if (c <= 6) return "6";
    if (c <= 10) return "10";
    if (c <= 20) return "20";
    if (c <= 30) return "30";
    if (c <= 50) return "50";
    if (std::find(OWN_NAMES.begin(), OWN_NAMES.end(), c) != OWN_NAMES.end())
        return std::to_string(c);
    if (c <= 1'999) return std::to_string(c / 50 * 50 + 1);
    if (c <= 4'999) return std::to_string(c / 100 * 100 + 1);
    if (c <= 9'999) return std::to_string(c / 1'000 * 1'000);
    if (c <= 21'999) return std::to_string(c / 2'000 * 2'000);
    return "22000";
}

void save_from_bulk_LEFT_missing(std::int32_t u, std::int32_t w, std::int32_t sum, std::int32_t max,
                                 std::int32_t all) {
    std::uint64_t letters = 0;
    for (const sen_rec* r = sen_right.floor; r != nullptr && r < sen_right.nd; ++r)
        letters += sen_word(*r).size();
    const double average = w > 0 ? static_cast<double>(letters) / w : 0.0;
    const auto size = static_cast<unsigned long long>(gl_flsz_bulk3);
    char text[512];
    std::snprintf(text, sizeof text, "(%s%d_sz:%llu_WordLen:%.2f)_%s",
                  utf8_to_cp1251("думи").c_str(), w, size, average, gl_fn_bulk3.c_str());
    PutInG4_ct(BOOK_SLOT_WORDS, cut(blanks_to_underscores(text), BOOK_RECORD_MAX),
               static_cast<std::uint32_t>(u));
    std::snprintf(text, sizeof text, "(%s%d_sz:%llu_WordLen:%.2f)_%s",
                  utf8_to_cp1251("непозн:").c_str(), u, size, average, gl_fn_bulk3.c_str());
    PutInG4_ct(BOOK_SLOT_UNRECOGNISED, cut(blanks_to_underscores(text), BOOK_RECORD_MAX),
               static_cast<std::uint32_t>(w));
    if (gl_fl_stat != nullptr) {
        std::fprintf(gl_fl_stat, "%s%d %s%d average WordLen:%.2f\r\n",
                     utf8_to_cp1251("думи:").c_str(), w, utf8_to_cp1251("непозн:").c_str(), u,
                     average);
        std::fflush(gl_fl_stat);
    }

    const RememberedFolder remembered;
    const auto fixed = static_cast<int>(per_hundred_thousand(u, w));
    const char* book = gl_fn_bulk3.c_str();
    char first[512];
    char second[512];
    if (sum == -1) {
        std::snprintf(first, sizeof first, "fixed%04d_%04d_%s", fixed, u, book);
        std::snprintf(second, sizeof second, "%04d_fixed%04d_%s", u, fixed, book);
    } else {
        std::snprintf(first, sizeof first, "fixed%04d_%04d(sum%04d_max%03d)_%s", fixed, u, sum, max,
                      book);
        std::snprintf(second, sizeof second, "%04d(sum%04d_max%03d)_fixed%04d_%s", u, sum, max,
                      fixed, book);
    }
    const std::string first_marker = cut(first, BOOK_MARKER_MAX);
    if (enter_result_folder("all")) {
        for (const std::string& name : {first_marker, cut(second, BOOK_MARKER_MAX)}) {
            marker(name, "wb");
            if (gl_fl_bulk3 == nullptr) cannot_open(gl_fn_bulk3);
        }
    }
    if (all != -1 && enter_result_folder("log_all")) {
        std::snprintf(text, sizeof text, "all%05d_(missing%04d_fixed%04d)_%s", all, u, fixed, book);
        marker(text, "ab");
        const auto all_fixed = static_cast<int>(per_hundred_thousand(all, w));
        std::snprintf(text, sizeof text, "all-fixed%04d_all%05d_(missing%04d_fixed%04d)_%s",
                      all_fixed, all, u, fixed, book);
        copy_book(text);
    }
    const std::int32_t allowance = w / BOOK_ALLOWANCE_WORDS + 1;
    if (u > allowance) return;
    const double a = allowance;
    const char* bucket = u < a / 4 ? "few1" : u < a / 2 ? "few2" : u < 3 * a / 4 ? "few3" : "few4";
    if (enter_result_folder(bucket)) marker(first_marker, "ab");
}
