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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace {

// Every entry as a line, flushed line by line; false at the first line that cannot be written.
bool write_entries(std::FILE* file, const b_glob_rec& d) {
    for (const arl_rec& r : list_records(d)) {
        std::string line(r.key);
        if (r.value != nullptr) line.append(" ").append(r.value);
        line.append("\r\n");
        // A short write or a failed flush stops at once, while errno still tells the caller's box
        // the cause.
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) return false;
        if (std::fflush(file) != 0) return false;
    }
    return true;
}

// The box of a word the counted list refuses: "<why>, "<key>" is not counted".
void not_counted(std::u16string_view why, std::string_view key) {
    oops_box(nullptr, std::u16string(why) + u", \"" + cp1251_to_utf16(key) + u"\" is not counted");
}

// Whether gl_custom2 can take `bytes` more and still keep its margin free; the box when not.
bool custom2_takes(std::size_t bytes, std::string_view key) {
    // With 198,990 bytes used, 10 more are taken (exactly 1,000 stay free) and 11 are refused.
    if (gl_custom2_off + bytes + GL_CUSTOM2_MARGIN <= GL_CUSTOM2_SIZE) return true;
    not_counted(u"gl_custom2 is too small", key);
    return false;
}

// Only moves the offset on, without a check: callers ask custom2_takes first. The pool is a fixed
// array, so pointers handed out stay valid until erase_custom2 starts it again.
char* take_from_custom2(std::size_t bytes) {
    char* at = gl_custom2.data() + gl_custom2_off;
    gl_custom2_off += bytes;
    return at;
}

// The entry's count slot in gl_custom2. A count text that lies elsewhere (an entry read from a
// file, whose text may be shorter than a slot) is never written over: the entry gets a slot of
// its own, when the pool has room.
char* count_slot(arl_rec& entry, std::string_view key) {
    const char* pool = gl_custom2.data();
    // std::less orders pointers into different objects consistently, which the plain < operator
    // does not promise; entry.value may point outside the pool.
    const std::less<const char*> before;
    if (!before(entry.value, pool) && before(entry.value, pool + gl_custom2_off))
        return gl_custom2.data() + (entry.value - pool);
    if (!custom2_takes(GL_CUSTOM2_COUNT_SLOT, key)) return nullptr;
    char* slot = take_from_custom2(GL_CUSTOM2_COUNT_SLOT);
    entry.value = slot;
    return slot;
}

// The old count is read from its text, and text that is no number counts as 0: "41" becomes "42",
// "abc" becomes "1". At "999999" the next count would need a seventh digit, so the box is shown
// and the text stays as it was.
void count_again(arl_rec& entry, std::string_view key) {
    if (entry.value == nullptr) return;
    const long was = std::clamp(std::strtol(entry.value, nullptr, 10), 0L, GL_CUSTOM2_COUNT_MAX);
    const long now = was + 1;
    if (now > GL_CUSTOM2_COUNT_MAX) {
        not_counted(u"Token count in gl_custom2 is too big", key);
        return;
    }
    if (char* slot = count_slot(entry, key)) std::snprintf(slot, GL_CUSTOM2_COUNT_SLOT, "%ld", now);
}

}  // namespace

bool copy_to_backup(const std::string& file_name, const std::string& backup_name) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(fs_path(file_name), ignored)) return true;
    // Cleared first, so that the box does not show a value left by some earlier call.
    errno = 0;
    FilePtr source(std::fopen(fs_path(file_name).c_str(), "rb"));
    if (!source) {
        cannot_open_box(file_name, errno);
        return false;
    }
    SavedFile target(backup_name);
    if (!target) return false;
    copyfile(source.get(), target.get());
    // The read error and errno are taken before closefile, which gives up the stream and may
    // change errno. A copy cut short by a read error returns without commit.
    const bool read_whole = std::ferror(source.get()) == 0;
    const int error = errno;
    closefile(std::move(source), file_name);
    if (!read_whole) {
        cannot_open_box(file_name, error);
        return false;
    }
    return target.commit();
}

bool enter_data_folder() {
    std::error_code error;
    // The current folder belongs to the whole process, so a caller that must return to its old one
    // remembers it before this call, as write_user_list does.
    std::filesystem::current_path(fs_pathw(dir_alt), error);
    if (!error) return true;
    cannot_open_box(utf16_to_cp1251(dir_alt), error.value());
    return false;
}

const char* keep_list_string(std::string_view text) {
    // A deque does not move its elements when it grows at the end, so pointers given out earlier
    // stay valid; in a vector, short strings stored inside the string object would move.
    return user_list_strings.emplace_back(text).c_str();
}

bool list_has_room(int list, std::string_view word) {
    const b_glob_rec& d = descriptor(list);
    // A list whose items pointer is null has no room at all and is reported as full.
    if (d.items != nullptr && d.count < d.room) return true;
    oops_box(nullptr, u"\"" + cp1251_to_utf16(word) + u"\" не може да се добави: списъкът " +
                          cp1251_to_utf16(d.name) + u" е пълен.");
    return false;
}

void sort_user_list(int list) {
    const auto records = list_records(descriptor(list));
    std::stable_sort(records.begin(), records.end(), sort_less<cmp_alpha2>{});
}

// The list must already be in cmp_alpha2 order, since the place is found by binary search. The
// entry is put at the end and rotated into place: for a, c and a new b the place is 1, the array
// becomes a, c, b and then a, b, c.
void insert_user_entry(int list, arl_rec entry) {
    b_glob_rec& d = descriptor(list);
    const auto records = list_records(d);
    const auto place =
        std::upper_bound(records.begin(), records.end(), entry, sort_less<cmp_alpha2>{});
    arl_rec* at = d.items + (place - records.begin());
    d.items[d.count] = entry;
    ++d.count;
    std::rotate(at, d.items + d.count - 1, d.items + d.count);
}

int write_user_list(int list, bool backup) {
    const b_glob_rec& d = descriptor(list);
    // Declared before the SavedFile, so it is destroyed after it: the save is finished or dropped
    // while the data folder is still current, which matters because the file names are relative.
    const RememberedFolder back_afterwards;
    if (!enter_data_folder()) return 0;
    const std::string name(d.name);
    const std::string file_name = name + std::string(USER_LIST_FILE_SUFFIX);
    // The backup is made before the new file is begun; if it fails, the list's own file has not
    // been touched.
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

void add_custom_word2(std::string_view key) {
    if (key.empty()) return;
    b_glob_rec& d = descriptor(LIST_B_BULGARIAN_CUSTOM2);
    // A known word is looked up before any room is asked for, so counting it again works even when
    // the list is full.
    if (arl_rec* entry = find_in_list(d, key)) {
        count_again(*entry, key);
        return;
    }
    // Both checks come before the first byte is taken, so a refused word leaves list and pool
    // unchanged. A full list ends the test early, and only one box appears.
    if (!list_has_room(LIST_B_BULGARIAN_CUSTOM2, key) || !custom2_takes(key.size() + 1, key))
        return;
    char* copy = take_from_custom2(key.size() + 1);
    key.copy(copy, key.size());
    // string_view::copy writes no NUL, and the entry's key is read as a C string.
    copy[key.size()] = '\0';
    char* count = take_from_custom2(GL_CUSTOM2_COUNT_SLOT);
    // Copies the digit and its NUL; the rest of the seven-byte slot is left for the count to grow
    // in place up to six digits.
    std::memcpy(count, "1", 2);
    insert_user_entry(LIST_B_BULGARIAN_CUSTOM2, {copy, count});
}

void erase_custom2() {
    // Count and offset go back together: the entries point into the pool, and new words overwrite
    // it from the start. Key or count pointers taken from this list earlier must not be used
    // afterwards.
    descriptor(LIST_B_BULGARIAN_CUSTOM2).count = 0;
    gl_custom2_off = 0;
}
