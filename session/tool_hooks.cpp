// SPDX-License-Identifier: GPL-2.0-or-later
// Compiled on its own: the folder tools' delete_folder and start-up's hook of that name must not
// meet in one unit.
#include "session/tool_hooks.h"

#include <string>

#include "corpus/match_weights.h"
#include "engine/check_hooks.h"
#include "foundation/base/encoding.h"
#include "foundation/files/run_counter.h"
#include "tools/exports.h"
#include "tools/folder_tools.h"
#include "tools/phrase_filing.h"
#include "tools/phrase_study.h"
#include "tools/subtitles.h"

void install_tool_hooks() {
    check_hook.export_sorted_tokens_and_spaces = export_sorted_tokens_and_spaces;
    check_hook.export_duplicate_strings = export_duplicate_strings;
    check_hook.mix_many_time_codes = mix_many_time_codes;
    check_hook.PUNC_phrase_from_a = PUNC_phrase_from_a;
    increase_match_hook = increase_match;
    phrase_filing_hook = phrase_file_occurrence;
}

void delete_data_folder_tree(std::u16string_view folder) {
    const bool full = folder.starts_with(u'/') || folder.starts_with(u'\\') ||
                      (folder.size() > 1 && folder[1] == u':');
    std::u16string path = full ? std::u16string(folder) : dir_alt;
    if (!full) {
        if (!path.empty() && !path.ends_with(u'/') && !path.ends_with(u'\\')) path += u'/';
        path += folder;
    }
    if (!path.ends_with(u'/') && !path.ends_with(u'\\')) path += u'/';
    delete_folder(utf16_to_cp1251(path));
}
