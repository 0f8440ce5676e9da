// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/common_settings.h: a start folder's "settings_common.txt" read as a run reads it.
#pragma once
#include "foundation/files/settings.h"
#include "tests/support/files.h"

#include <filesystem>
#include <string_view>

namespace test {

// Writes the folder's "settings_common.txt" with these lines, makes the folder current and reads
// the settings files from it as a run starts: every option the lines leave out takes its default.
inline void read_common_settings(const std::filesystem::path& folder, std::string_view lines) {
    write_file(folder / "settings_common.txt", lines);
    std::filesystem::current_path(folder);
    init_settings();
}

}  // namespace test
