// SPDX-License-Identifier: GPL-2.0-or-later
// session/tool_hooks.h: the subtitle routines, the corpus weights and folder tools put where the
// corpus editors, the exports and start-up call them.
#pragma once
#include <string_view>

// Fills the corpus's hook of the time-code removal with the routine of tools/, and the exports'
// hook of the corpus match weights.
void install_tool_hooks();

// Removes a folder of the data folder (dir_alt) with everything in it, when audio index lists are
// loaded (delete_folder of tools/); a full path is taken as it stands.
void delete_data_folder_tree(std::u16string_view folder);
