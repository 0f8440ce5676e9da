// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/user_lists.h"

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/files/output_files.h"
#include "foundation/files/run_counter.h"
#include "foundation/files/safe_save.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The list's file, as it is, saved under the backup name; true when there is no file to copy.
// The backup is a new file put in place of the old backup, never the list's file itself, so the
// one good copy is never rewritten.
bool copy_to_backup(const std::string& file_name, const std::string& backup_name) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(fs_path(file_name), ignored)) return true;
    errno = 0;
    FilePtr source(std::fopen(fs_path(file_name).c_str(), "rb"));
    if (!source) {
        cannot_open_box(file_name, errno);
        return false;
    }
    SavedFile target(backup_name);
    if (!target) return false;
    copyfile(source.get(), target.get());
    const bool read_whole = std::ferror(source.get()) == 0;
    const int error = errno;
    closefile(std::move(source), file_name);
    if (!read_whole) {
        cannot_open_box(file_name, error);
        return false;
    }
    return target.commit();
}

// Every entry as a line, flushed line by line; false at the first line that cannot be written.
bool write_entries(std::FILE* file, const b_glob_rec& d) {
    for (const arl_rec& r : list_records(d)) {
        std::string line = r.key;
        if (r.value != nullptr) line.append(" ").append(r.value);
        line.append("\r\n");
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) return false;
        if (std::fflush(file) != 0) return false;
    }
    return true;
}

}  // namespace

const char* keep_list_string(std::string_view text) {
    return user_list_strings.emplace_back(text).c_str();
}

bool list_has_room(int list, std::string_view word) {
    const b_glob_rec& d = descriptor(list);
    if (d.items != nullptr && d.count < d.room) return true;
    oops_box(nullptr, u"\"" + cp1251_to_utf16(word) + u"\" не може да се добави: списъкът " +
                          cp1251_to_utf16(d.name) + u" е пълен.");
    return false;
}

void sort_user_list(int list) {
    const auto records = list_records(descriptor(list));
    std::stable_sort(records.begin(), records.end(), sort_less<cmp_alpha2>{});
}

int write_user_list(int list, bool backup) {
    const b_glob_rec& d = descriptor(list);
    const RememberedFolder back_afterwards;
    std::error_code error;
    std::filesystem::current_path(fs_pathw(dir_alt), error);
    if (error) {
        cannot_open_box(utf16_to_cp1251(dir_alt), error.value());
        return 0;
    }
    const std::string name(d.name);
    const std::string file_name = name + std::string(USER_LIST_FILE_SUFFIX);
    if (backup && !copy_to_backup(file_name, name + std::string(USER_LIST_BACKUP_SUFFIX))) return 0;
    SavedFile file(file_name);
    if (!file) return 0;
    if (!write_entries(file.get(), d)) {
        // The save is thrown away below; its commit would report the same failure.
        const int write_error = errno;
        cannot_open_box(file_name, write_error);
        return 0;
    }
    return file.commit() ? 1 : 0;
}
