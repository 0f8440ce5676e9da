// SPDX-License-Identifier: GPL-2.0-or-later
// data/tools/list_files.h: a word list written as the data folder holds it: the plain file, the
// packed file and the seal the program checks the packed file against.
#pragma once
#include "data/tools/tool_files.h"
#include "foundation/store/codec.h"
#include "foundation/store/packed_check.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tool {

// Writes "<name>.txt", "_<name>.d" and its seal "_<name>.crc" into the folder, the seal last, so
// that a packed file is never sealed before it is whole. Returns the file that could not be
// written, or nothing.
inline std::optional<std::filesystem::path> write_list_files(const std::filesystem::path& folder,
                                                             std::string_view name,
                                                             std::string_view text) {
    const std::string base(name);
    const std::string packed_name = "_" + base + ".d";
    const std::string container = pack_container(text);
    const std::pair<std::filesystem::path, std::string> files[] = {
        {folder / (base + ".txt"), std::string(text)},
        {folder / packed_name, container},
        {folder / seal_name_of(packed_name), seal_text(seal_of(container))},
    };
    for (const auto& [path, bytes] : files)
        if (!write_file(path, bytes)) return path;
    return std::nullopt;
}

}  // namespace tool
