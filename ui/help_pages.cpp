// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/help_pages.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/files/output_names.h"
#include "ui/web_search.h"
#include "ui/window_state.h"

namespace {

// 0 when the page can be read, else the errno that says why not.
int page_error(std::u16string_view path) {
    // Checked before the disk is touched: 260 characters pass, 261 are refused.
    if (path.size() > HELP_PAGE_PATH_MAX) return ENAMETOOLONG;
    const std::filesystem::path file = fs_pathw(path);
    std::error_code ec;
    // Asked first because opening a directory for reading can succeed on POSIX systems. A failure
    // of the query itself is left for the opening below to report.
    if (std::filesystem::is_directory(file, ec)) return EISDIR;
    // Cleared so that an error left by an earlier call is not taken for this one's; ENOENT stands
    // in when the opening fails without setting it.
    errno = 0;
    // Opened only as a test; FilePtr closes it on return.
    const FilePtr f(std::fopen(file.c_str(), "rb"));
    if (!f) return errno != 0 ? errno : ENOENT;
    return 0;
}

void open_help_page(int id) {
    const std::u16string path = help_page_path(id);
    if (const int error = page_error(path); error != 0) {
        oops_box(nullptr, cannot_open_line(path, error));
        return;
    }
    open_or_tell(path);
}

}  // namespace

std::u16string help_page_path(int id) {
    switch (id) {
        // Both windows' commands lead to the same page.
        case ID_VERB_TYPES:
        case ID_DICTIONARY_VERB_TYPES:
            return start_dir + std::u16string(VERB_TYPES_PAGE);
        case ID_NOUN_TYPES:
        case ID_DICTIONARY_NOUN_TYPES:
            return start_dir + std::u16string(NOUN_TYPES_PAGE);
        case ID_DICTIONARY_HELP:
            return start_dir + std::u16string(HELP_PAGE);
        case ID_DICTIONARY_COLOR_FILTER:
            return start_dir + std::u16string(COLOR_FILTER_PAGE);
        default:
            return {};
    }
}

void add_help_page_commands(CommandRouter& router) {
    router.add(ID_VERB_TYPES, [] { open_help_page(ID_VERB_TYPES); });
    router.add(ID_NOUN_TYPES, [] { open_help_page(ID_NOUN_TYPES); });
}

void add_dictionary_help_commands(CommandRouter& router) {
    for (const int id : {ID_DICTIONARY_HELP, ID_DICTIONARY_VERB_TYPES, ID_DICTIONARY_NOUN_TYPES,
                         ID_DICTIONARY_COLOR_FILTER})
        router.add(id, [id] { open_help_page(id); });
}
