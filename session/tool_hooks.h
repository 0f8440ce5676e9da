// SPDX-License-Identifier: GPL-2.0-or-later
// session/tool_hooks.h: the exports, subtitle routines and folder tools put where the full check
// and start-up call them.
#pragma once
#include <string_view>

// Fills the engine's hooks of the word-list and repetition exports and of the subtitle merge
// with the routines of tools/.
void install_tool_hooks();

// Removes a folder of the data folder (dir_alt) with everything in it, when audio index lists are
// loaded (delete_folder of tools/); a full path is taken as it stands.
void delete_data_folder_tree(std::u16string_view folder);
