// SPDX-License-Identifier: GPL-2.0-or-later
// Compiled on its own: the folder tools' delete_folder and start-up's hook of that name must not
// meet in one unit.
#include "session/tool_hooks.h"

#include <string>

#include "foundation/base/encoding.h"
#include "foundation/files/run_counter.h"
#include "tools/folder_tools.h"

void delete_data_folder_tree(std::u16string_view folder) {
    const bool full = folder.starts_with(u'/') || folder.starts_with(u'\\') ||
                      (folder.size() > 1 && folder[1] == u':');
    std::u16string path = full ? std::u16string(folder) : dir_alt;
    if (!full) {
        if (!path.empty() && !path.ends_with(u'/') && !path.ends_with(u'\\')) path += u'/';
        path += folder;
    }
    if (!path.ends_with(u'/') && !path.ends_with(u'\\')) path += u'/';
    // Start-up clears the folder before any window is made: its boxes have no owner.
    delete_folder(utf16_to_cp1251(path), {});
}
