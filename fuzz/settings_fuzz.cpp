// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/settings_fuzz.cpp: the files of the start folder as start-up reads them. The input is
// "settings.txt", then SETTINGS_COMMON_MARK and "settings_common.txt", then RUN_COUNT_MARK and
// "set.txt", then RECENT_FILE_MARK and "recent_fileW.txt". The settings pool holds at most its
// lines; an option the files give no value keeps its default; a text option's value is a piece of
// its file, followed by a NUL; a second reading of the same files settles every option the same
// way. The run count is counted or left alone: a counted file holds the masked count alone and
// the next run counts one more, an uncounted one is as it was; no temporary file is left. The
// recent-file record is never changed, and names a path only when its UTF-16 text up to the first
// NUL names an existing file.
#include "foundation/base/encoding.h"
#include "foundation/files/run_counter.h"
#include "foundation/files/safe_save.h"
#include "foundation/files/settings.h"
#include "foundation/files/state.h"
#include "fuzz/fuzz_support.h"
#include "ui/menus.h"
#include "ui/state.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view SETTINGS_COMMON_MARK = "\n#settings_common.txt\n";
constexpr std::string_view RUN_COUNT_MARK = "\n#set.txt\n";
constexpr std::string_view RECENT_FILE_MARK = "\n#recent_fileW.txt\n";

std::string file_bytes(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string masked_count(int count) {
    return std::to_string(std::int64_t{count} * RUN_MASK_FACTOR + RUN_MASK_OFFSET);
}

// The run count of start-up, twice: the data folder is the current one.
void check_run_count(std::string_view given) {
    dir_alt = std::filesystem::current_path().u16string();
    update_counter_file();
    FUZZ_CHECK(run_counter >= 0);
    FUZZ_CHECK(
        !std::filesystem::exists(std::string("set.txt") + std::string(SAVE_TEMPORARY_SUFFIX)));
    if (run_counter == 0) {
        FUZZ_CHECK(file_bytes("set.txt") == given);
        return;
    }
    FUZZ_CHECK(file_bytes("set.txt") == masked_count(run_counter));
    const int first = run_counter;
    update_counter_file();
    FUZZ_CHECK(run_counter == first + 1);
    FUZZ_CHECK(file_bytes("set.txt") == masked_count(first + 1));
}

// The recent-file record as the text window's menu reads it.
void check_recent_file(std::string_view given) {
    dir_alt = std::filesystem::current_path().u16string();
    const std::optional<std::u16string> path = current_menu_context().recent_path;
    FUZZ_CHECK(file_bytes("recent_fileW.txt") == given);
    if (!path) return;
    std::u16string units;
    for (std::size_t i = 0; i + 1 < given.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(given[i]) |
                                                (static_cast<unsigned char>(given[i + 1]) << 8));
        if (unit == 0) break;
        units += unit;
    }
    FUZZ_CHECK(!path->empty() && *path == units);
    std::error_code ignored;
    FUZZ_CHECK(std::filesystem::exists(fs_pathw(*path), ignored));
}

struct Settled {
    char present;
    std::int32_t value;
    std::string str;
    bool operator==(const Settled&) const = default;
};

std::vector<Settled> read_settings() {
    init_settings();
    FUZZ_CHECK(arls_nd >= 0 && arls_nd <= SETTINGS_POOL_SIZE);
    std::vector<Settled> settled;
    for (const std::span<opt_rec> table : {OP, OPCOMMON})
        for (const opt_rec& o : table) settled.push_back({o.present, o.value, std::string(o.str)});
    return settled;
}

void check_table(std::span<const opt_rec> table, std::string_view file) {
    for (const opt_rec& o : table) {
        FUZZ_CHECK(o.present == 0 || o.present == 1);
        if (o.present == 0) {
            if (o.is_string)
                FUZZ_CHECK(o.str == o.default_text);
            else
                FUZZ_CHECK(o.value == decimal_value(o.default_text));
        } else if (o.is_string) {
            FUZZ_CHECK(file.find(o.str) != std::string_view::npos);
            FUZZ_CHECK(o.str.data()[o.str.size()] == '\0');
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [settings, rest] = fuzz::split_at(fuzz::bytes_of(data, size), SETTINGS_COMMON_MARK);
    const auto [common, start_files] = fuzz::split_at(rest, RUN_COUNT_MARK);
    const auto [run_count, recent_file] = fuzz::split_at(start_files, RECENT_FILE_MARK);
    const fuzz::InFolder in_folder(fuzz::private_folder());
    fuzz::write_bytes("settings.txt", settings);
    fuzz::write_bytes("settings_common.txt", common);
    std::filesystem::remove("set.txt");
    if (!start_files.empty()) fuzz::write_bytes("set.txt", run_count);
    fuzz::write_bytes("recent_fileW.txt", recent_file);

    reset_ui_state();
    fuzz::forget_boxes();
    const std::vector<Settled> first = read_settings();
    check_table(OP, settings);
    check_table(OPCOMMON, common);

    reset_files_state();
    FUZZ_CHECK(read_settings() == first);
    if (start_files.empty()) {
        check_run_count("");
    } else {
        check_run_count(run_count);
    }
    check_recent_file(recent_file);
    reset_ui_state();
    fuzz::forget_boxes();
    return 0;
}
