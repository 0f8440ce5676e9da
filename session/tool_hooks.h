// SPDX-License-Identifier: GPL-2.0-or-later
// session/tool_hooks.h: the folder tools put where start-up calls them.
#pragma once
#include <string_view>

// Removes a folder of the data folder (dir_alt) with everything in it, when audio index lists are
// loaded (delete_folder of tools/); a full path is taken as it stands.
void delete_data_folder_tree(std::u16string_view folder);
