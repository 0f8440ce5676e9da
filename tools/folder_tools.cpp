// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/folder_tools.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/strings.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "tools/folder_listing.h"

namespace {

namespace fs = std::filesystem;

// The sorted English work lists "a" and "b" of the data folder.
constexpr int WORK_LIST_A = FIRST_WORK_LIST;
constexpr int WORK_LIST_B = FIRST_WORK_LIST + 2;
constexpr auto MARK = cp1251("оук");
// Serves as a printf format; its one %d takes the int count of missing numbers.
constexpr auto TOTAL_LINE = cp1251("\r\nOбщо %d");
// The name the copied and read files are closed under in the boxes of a failed close.
constexpr std::string_view CLOSED_NAME = "ZZZZ";

using entry = folder_entry;

// Limits the paths that are shown, listed or measured. The walk itself moves by disk paths, so a
// cut name never changes which file or folder is reached.
std::string cut_full_name(std::string name) {
    if (name.size() > FULL_NAME_MAX) name.resize(FULL_NAME_MAX);
    return name;
}

std::string errno_text(int error) { return std::strerror(error); }

void cannot_change_box(platform::Window* owner, std::string_view folder, int error) {
    oops_box(owner, cp1251_to_utf16("Cannot change to folder " + std::string(folder) +
                                    ", reason: " + errno_text(error) +
                                    ", (errno = " + std::to_string(error) + ")\n"));
}

void plain_oops_box(std::u16string_view text) { oops_box(nullptr, text); }

// Shows nothing unless both the text window and the status line exist.
void progress(const book_window& view, std::string_view text) {
    if (platform::is_window(view.window) && platform::is_window(view.status))
        view.status->set_caption(cp1251_to_utf16(text));
}

// The absolute form of a program path (relative ones below the working folder).
fs::path absolute_path(std::string_view folder) {
    std::error_code ec;
    // Resolved before the walk first changes the working folder; a relative path would mean
    // another place afterwards. If it cannot be resolved, the path is used as given.
    fs::path p = fs::absolute(fs_path(folder), ec);
    return ec ? fs_path(folder) : p.lexically_normal();
}

// What a member of the family does at each step of its walk.
struct walk_member {
    // Each regular file, with the folder's path (ending in "/") and the file's folder.
    std::function<void(const std::string&, const fs::path&, const entry&)> file;
    // Each entry that is neither a regular file nor a folder.
    std::function<void(const entry&)> other;
    // Before the file pass, with the folder's entries; after it.
    std::function<void(const std::string&, const std::vector<entry>&)> folder_start;
    std::function<void(const std::string&)> files_done;
    // A sub-folder that must not be walked.
    std::function<bool(const entry&)> pass_over;
    // After the folder pass.
    std::function<void(const std::string&, const fs::path&)> folder_done;
    // The text window's parts the walk shows its progress and boxes with.
    book_window view;
};

// Carries two paths side by side: folder is the program name for boxes and lists, where the disk
// path used to move about. Returns -1 only when this folder cannot be entered; trouble in a
// sub-folder is reported in a box and does not change the result.
int walk(std::string folder, const fs::path& where, const walk_member& m) {
    if (::chdir(where.c_str()) != 0) return -1;
    if (!folder.ends_with('/') && !folder.ends_with('\\')) folder += '/';
    // The list is complete before any step of the member runs, so files that the member makes or
    // renames in this folder are not visited in the same pass.
    const std::vector<entry> entries = list_working_folder();
    if (m.folder_start) m.folder_start(folder, entries);
    for (const entry& e : entries) {
        if (is_file(e)) {
            if (m.file) m.file(folder, where, e);
        } else if (!is_folder(e) && m.other) {
            m.other(e);
        }
    }
    if (m.files_done) m.files_done(folder);
    // The folder is entered and listed afresh because the file pass may have moved the working
    // folder and changed the entries, for example by making the destination of the copies inside
    // the tree.
    if (::chdir(where.c_str()) == 0) {
        for (const entry& e : list_working_folder()) {
            // The walk of the sub-folder before left the working folder elsewhere. If this folder
            // can no longer be entered, its remaining sub-folders are given up.
            if (::chdir(where.c_str()) != 0) break;
            if (!is_folder(e) || (m.pass_over && m.pass_over(e))) continue;
            const std::string full = cut_full_name(folder + e.name);
            const fs::path sub = where / e.own;
            // Entered here first so that errno is at hand for the box; the recursive call enters
            // it again and adds the "/" that full lacks.
            if (::chdir(sub.c_str()) != 0) {
                cannot_change_box(m.view.owner, full, errno);
                continue;
            }
            walk(full, sub, m);
        }
    }
    // Runs after all sub-folders are done, so the deepest folders finish first; delete_folder
    // depends on this to find a folder already emptied.
    if (m.folder_done) m.folder_done(folder, where);
    return 0;
}

int walk_top(std::string_view folder, const walk_member& m) {
    return walk(std::string(folder), absolute_path(folder), m);
}

// The destination of the copies, which the walk never enters.
struct destination {
    // Made absolute when the object is built, which has to happen before the walk starts to change
    // folders.
    fs::path path;
    std::string shown;

    explicit destination(std::string_view folder) : path(absolute_path(folder)), shown(folder) {}

    // Compares device and inode, not spelling, so a destination given through a link or by another
    // path is still recognised. It is looked up at each call because the first copy may create it;
    // while it does not exist the answer is false.
    bool is(const entry& e) const {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && st.st_dev == e.st.st_dev &&
               st.st_ino == e.st.st_ino;
    }
};

// Makes the folder current, creating it when it cannot be entered.
bool enter_or_make(const fs::path& folder, std::string_view shown, platform::Window* owner) {
    if (::chdir(folder.c_str()) == 0) return true;
    ::mkdir(folder.c_str(), 0777);
    // The second attempt decides, whatever mkdir returned. mkdir makes one level only, so a
    // missing parent ends in the box with the errno of chdir.
    if (::chdir(folder.c_str()) == 0) return true;
    cannot_change_box(owner, shown, errno);
    return false;
}

// Copies the file of the folder `from` into the folder reached by entering each of `levels` in
// turn (each made when missing), under its own name. A file that is the source itself is refused.
// The working folder is `from` again afterwards.
void copy_into(const std::string& folder, const fs::path& from, const entry& e,
               const std::vector<fs::path>& levels, const std::string& shown_destination,
               platform::Window* owner) {
    const std::string full = cut_full_name(folder + e.name);
    // Opened before the working folder changes: e.own is a bare name, and after the levels are
    // entered the same name means the target.
    FilePtr source(std::fopen(e.own.c_str(), "rb"));
    if (source == nullptr) {
        cannot_open_box(full, errno);
        return;
    }
    std::string shown = shown_destination;
    bool entered = true;
    for (const fs::path& level : levels) {
        // The first level is already covered by shown_destination. The later ones are bare names,
        // each entered below the one before, and are added so that a box names the level that
        // failed.
        if (level != levels.front()) shown += "/" + program_name(level);
        if (!enter_or_make(level, shown, owner)) {
            entered = false;
            break;
        }
    }
    if (entered) {
        const std::string target = cut_full_name(shown + "/" + e.name);
        struct stat st {};
        // Must come before the "wb" open, which would empty the source when both names lead to one
        // file. Comparing device and inode also catches a link to the source in the destination. A
        // different file of that name is overwritten.
        if (::stat(e.own.c_str(), &st) == 0 && st.st_dev == e.st.st_dev &&
            st.st_ino == e.st.st_ino) {
            plain_oops_box(cp1251_to_utf16("Cannot open " + target +
                                           ", reason: it is the file being copied\n"));
        } else if (FilePtr out(std::fopen(e.own.c_str(), "wb")); out == nullptr) {
            cannot_open_box(target, errno);
        } else {
            char buffer[65'536];
            std::size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, source.get())) > 0)
                std::fwrite(buffer, 1, n, out.get());
            closefile(std::move(out), CLOSED_NAME);
        }
    }
    closefile(std::move(source), CLOSED_NAME);
    ::chdir(from.c_str());
}

// Cuts at the last dot only: "a.b.txt" gives "a.b", a name without a dot stays whole, and ".txt"
// gives an empty stem.
std::string stem_of(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

bool work_list_holds(int list, std::string_view key) {
    return find_in_list(m_glob[static_cast<std::size_t>(list)], key) != nullptr;
}

bool list_a_holds_any(std::string_view name) {
    const std::string stem = stem_of(name);
    // Three forms of a name count as listed. For "ab.mp3" they are "оук_ab_оук." with its final
    // dot, "ab.mp3" and "ab".
    const std::string marked =
        std::string(MARK.view()) + "_" + stem + "_" + std::string(MARK.view()) + ".";
    return work_list_holds(WORK_LIST_A, marked) || work_list_holds(WORK_LIST_A, name) ||
           work_list_holds(WORK_LIST_A, stem);
}

// Copies the wanted files of the whole tree into one flat folder, so a later file replaces an
// earlier one of the same name. The result is that of the walk alone; a copy that failed shows
// only in its box.
int list_copy(std::string_view folder, std::string_view destination_folder,
              bool (*wanted)(std::string_view name), const book_window& view) {
    const destination dest(destination_folder);
    walk_member m;
    m.view = view;
    m.pass_over = [&dest](const entry& e) { return dest.is(e); };
    m.file = [&](const std::string& f, const fs::path& where, const entry& e) {
        if (wanted(e.name)) copy_into(f, where, e, {dest.path}, dest.shown, view.owner);
    };
    return walk_top(folder, m);
}

// A renamed file's new name on the disk; false when another entry has it already.
bool rename_with_prefix(const entry& e, std::string_view zeros) {
    // The zeros go before the disk name, not the Windows-1251 one, so characters that the code
    // page lacks survive the renaming.
    const fs::path target = fs::path(std::string(zeros) + e.own.string());
    struct stat st {};
    // rename would silently replace an existing file. lstat makes even a link that points nowhere
    // count as taken.
    if (::lstat(target.c_str(), &st) == 0) return false;
    return ::rename(e.own.c_str(), target.c_str()) == 0;
}

void ddd_box(std::u16string_view text) { plain_oops_box(text); }

}  // namespace

void delete_folder(std::string_view folder, const book_window& view) {
    constexpr int audio_lists[] = {LIST_B_ENGLISH_AO0, LIST_B_ENGLISH_AO1, LIST_B_ENGLISH_AO2,
                                   LIST_B_ENGLISH_AO4, LIST_B_ENGLISH_AO5, LIST_B_ENGLISH_AO8};
    // Nothing is touched unless at least one of the six lists has entries.
    if (std::none_of(std::begin(audio_lists), std::end(audio_lists),
                     [](int list) { return descriptor(list).count > 0; }))
        return;
    walk_member m;
    m.view = view;
    // A failed unlink is not reported here; the file left behind makes the rmdir of its folder
    // fail, and that has a box.
    m.file = [](const std::string&, const fs::path&, const entry& e) { ::unlink(e.own.c_str()); };
    // A link goes, never what it points to.
    m.other = [](const entry& e) { ::unlink(e.own.c_str()); };
    m.folder_done = [&view](const std::string& f, const fs::path& where) {
        ::chdir(where.c_str());
        // Steps out to the parent before the folder is removed; the removal itself goes by the
        // disk path and does not depend on the step.
        if (::chdir("..") != 0) {
            const int error = errno;
            oops_box(view.owner, cp1251_to_utf16("Cannot change to folder \"..\", reason: " +
                                                 errno_text(error) +
                                                 ", (errno = " + std::to_string(error) + ")\r\n"));
        }
        if (::rmdir(where.c_str()) != 0) {
            // Kept at once, since building the message could change errno.
            const int error = errno;
            oops_box(view.owner,
                     cp1251_to_utf16("Cannot remove " + f + ", reason: " + errno_text(error) +
                                     ", (errno = " + std::to_string(error) + ")\r\n"));
        }
    };
    walk_top(folder, m);
}

void folder_size_of_names(std::string_view folder, std::int64_t& size, std::int32_t& count,
                          const book_window& view) {
    walk_member m;
    m.view = view;
    m.file = [&](const std::string& f, const fs::path&, const entry& e) {
        ++count;
        // Adds the length of the cut path plus one for each file: "d/a.txt" adds 8. Both totals
        // are added to what the caller passed in.
        size += static_cast<std::int64_t>(cut_full_name(f + e.name).size()) + 1;
    };
    // Only a top folder that cannot be entered clears the totals; sub-folders that were passed
    // over are merely not counted.
    if (walk_top(folder, m) != 0) {
        size = 0;
        count = 0;
    }
}

int folder_make_array(std::string_view folder, std::vector<std::string>& names,
                      const book_window& view) {
    walk_member m;
    m.view = view;
    m.file = [&](const std::string& f, const fs::path&, const entry& e) {
        std::string full = cut_full_name(f + e.name);
        // Tested before the name is added, so an empty list shows its first file at once. Names
        // are appended to whatever the caller's list holds.
        if (names.size() % MAKE_ARRAY_PROGRESS_EVERY == 0) progress(view, full);
        names.push_back(std::move(full));
    };
    return walk_top(folder, m);
}

int folder_audio_trim_zeros(std::string_view folder, std::string_view destination, std::FILE* list,
                            const book_window& view) {
    int in_folder = 0;
    walk_member m;
    m.view = view;
    // Starting again in each folder makes its first file show at once. One counter is enough
    // because a folder's files are all done before its sub-folders.
    m.folder_start = [&in_folder](const std::string&, const std::vector<entry>&) { in_folder = 0; };
    m.file = [&](const std::string& f, const fs::path&, const entry& e) {
        if (in_folder++ % TRIM_PROGRESS_EVERY == 0) progress(view, cut_full_name(f + e.name));
        audio_trim_zeros(e.name, destination, list);
    };
    return walk_top(folder, m);
}

int folder_audio8_first_pass(std::string_view folder, const book_window& view) {
    walk_member m;
    m.view = view;
    m.file = [&view](const std::string& f, const fs::path&, const entry& e) {
        const std::string full = cut_full_name(f + e.name);
        progress(view, full);
        FilePtr file(std::fopen(e.own.c_str(), "rb"));
        if (file == nullptr) {
            cannot_open_box(full, errno);
            return;
        }
        audio8_first_pass(file.get());
        closefile(std::move(file), CLOSED_NAME);
    };
    return walk_top(folder, m);
}

// Reads byte by byte and collects words into FOLDER_WORDS_SLOT, leaving out the first word of a
// line that has more after it: with letters in ascii_valid, "alpha beta gamma" and a line end put
// "beta" and "gamma".
void audio8_first_pass(std::FILE* file) {
    bool first_of_line = true;
    bool in_word = false;
    std::string word;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        const char ch = static_cast<char>(c);
        if (in_word) {
            // "_" continues a word but cannot begin one. A word over FOLDER_WORD_MAX loses its
            // tail, yet the tail is still read as part of it and does not start a new word.
            if (is_member(ascii_valid, ch) || ch == '_') {
                if (word.size() < FOLDER_WORD_MAX) word += ch;
                continue;
            }
            in_word = false;
            // The byte that ended the word goes on to the tests below, so a line end directly
            // after a word still starts a new line.
            if (!first_of_line) PutInG4_digits(FOLDER_WORDS_SLOT, word);
            first_of_line = false;
        }
        if (ch == '\r' || ch == '\n') {
            first_of_line = true;
        } else if (is_member(ascii_valid, ch)) {
            in_word = true;
            word.assign(1, ch);
        }
    }
    if (in_word) PutInG4_digits(FOLDER_WORDS_SLOT, word);
}

int folder_files_missing_in_a_txt(std::string_view folder, std::string_view destination,
                                  const book_window& view) {
    return list_copy(
        folder, destination,
        [](std::string_view name) {
            const std::string stem = stem_of(name);
            const bool in_b =
                work_list_holds(WORK_LIST_B, name) || work_list_holds(WORK_LIST_B, stem);
            // Leaves out only the files that list "a" holds and list "b" does not; a file found in
            // both is copied. List "b" is asked for the name and the stem, not for the marked
            // form.
            return !(list_a_holds_any(name) && !in_b);
        },
        view);
}

int folder_files_in_a_txt(std::string_view folder, std::string_view destination,
                          const book_window& view) {
    return list_copy(folder, destination, list_a_holds_any, view);
}

int folder_delete_files_missing_in_a_txt(std::string_view folder, const book_window& view) {
    walk_member m;
    m.view = view;
    m.file = [](const std::string& f, const fs::path&, const entry& e) {
        // Only the stem is looked up here: an entry "ab" keeps "ab.mp3", while an entry "ab.mp3"
        // does not and the question is asked. Any answer but Yes keeps the file.
        if (work_list_holds(WORK_LIST_A, stem_of(e.name))) return;
        const int answer =
            platform::message_box(nullptr, cp1251_to_utf16("Delete: " + f + e.name), u"?",
                                  platform::MB_YESNO | platform::MB_ICONQUESTION);
        if (answer == platform::IDYES) ::unlink(e.own.c_str());
    };
    return walk_top(folder, m);
}

int folder_delete_files_in_a_txt(std::string_view folder, bool delete_all, std::int32_t& deleted,
                                 const book_window& view) {
    int files = 0;
    walk_member m;
    m.view = view;
    // Counts the folder's files beforehand for the "deleted / files" caption. files starts again
    // in each folder, while deleted is the caller's and runs on through the tree.
    m.folder_start = [&files, &view](const std::string&, const std::vector<entry>& entries) {
        files = 0;
        for (const entry& e : entries) {
            if (!is_file(e)) continue;
            if (++files % PUMP_EVERY == 0) {
                progress(view, "counting: " + std::to_string(files));
                unfreeze2();
            }
        }
    };
    m.file = [&](const std::string& f, const fs::path&, const entry& e) {
        if (deleted % DELETE_PROGRESS_EVERY == 0)
            progress(view,
                     std::to_string(deleted) + " / " + std::to_string(files) + "  " + f + e.name);
        if (deleted % PUMP_EVERY == 0) unfreeze2();
        // With delete_all the list is not consulted; otherwise the whole name, extension included,
        // must be in it. Only a successful unlink is counted.
        if ((delete_all || work_list_holds(WORK_LIST_A, e.name)) && ::unlink(e.own.c_str()) == 0)
            ++deleted;
    };
    return walk_top(folder, m);
}

int rename_files_folder05(std::string_view folder, const book_window& view) {
    walk_member m;
    m.view = view;
    m.file = [](const std::string&, const fs::path&, const entry& e) {
        // k is the number of characters before the first hyphen, measured in the Windows-1251
        // name, where each takes one byte. Names without a hyphen, or with it already in place,
        // are left as they are.
        const std::size_t k = e.name.find('-');
        if (k == std::string::npos || k == NUMBERED_NAME_DIGITS) return;
        // Must precede the subtraction below, which is unsigned and would wrap for a larger k.
        if (k == 0 || k > NUMBERED_NAME_DIGITS) {
            ddd_box(u"DDD");
            return;
        }
        // Fills the front up to NUMBERED_NAME_DIGITS: a hyphen two places short of it gets two
        // zeros.
        rename_with_prefix(e, std::string(NUMBERED_NAME_DIGITS - k, '0'));
    };
    return walk_top(folder, m);
}

int rename_files_folder05clean(std::string_view folder, const book_window& view) {
    walk_member m;
    m.view = view;
    m.file = [](const std::string&, const fs::path&, const entry& e) {
        // Reads the number that begins the name and ignores what follows; a name without one gives
        // 0 and is left alone.
        const long long value = std::strtoll(e.name.c_str(), nullptr, 10);
        if (value == 0) return;
        std::size_t zeros = 0;
        // Brings a plain number to five digits: "42.mp3" gets three zeros and becomes "00042.mp3".
        // Values from 10'000 to 99'999 match no branch and keep their name; larger ones give the
        // box.
        if (value <= 9) {
            zeros = 4;
        } else if (value <= 99) {
            zeros = 3;
        } else if (value <= 999) {
            zeros = 2;
        } else if (value <= 9'999) {
            zeros = 1;
        } else if (value >= 100'000) {
            ddd_box(u"DDD");
            return;
        }
        if (zeros > 0) rename_with_prefix(e, std::string(zeros, '0'));
    };
    return walk_top(folder, m);
}

// Finds gaps in the numbers that begin the file names. It relies on the walk's name order, which
// is number order only while all numbers have the same width, hence the test of the separator's
// place.
int missing_files_folder05(std::string_view folder, std::FILE* numbers, std::FILE* downloads,
                           const book_window& view) {
    long long last = 0;
    int missing = 0;
    walk_member m;
    m.view = view;
    m.folder_start = [&](const std::string&, const std::vector<entry>&) {
        // Each folder is a sequence of its own that starts at 1, so a folder whose first file is
        // number 3 reports 1 and 2.
        last = 0;
        missing = 0;
    };
    m.file = [&](const std::string&, const fs::path&, const entry& e) {
        // A hyphen anywhere in the name goes before a dot; the dot counts only when there is no
        // hyphen.
        std::size_t sep = e.name.find('-');
        if (sep == std::string::npos) sep = e.name.find('.');
        if (sep == std::string::npos) {
            ddd_box(u"DDD 2");
            return;
        }
        if (sep != NUMBERED_NAME_DIGITS) {
            ddd_box(u"DDD");
            return;
        }
        long long n = 0;
        for (std::size_t i = 0; i < e.name.size() && is_digit(e.name[i]); ++i)
            n = n * 10 + (e.name[i] - '0');
        if (n == last + 1) {
            last = n;
            return;
        }
        // Lists the numbers strictly between: after 3, a file numbered 7 writes 4, 5 and 6 to
        // numbers, a link for each to downloads, and adds 3 to missing. The line end below closes
        // the row of this gap.
        for (long long k = last + 1; k < n; ++k) {
            ++missing;
            std::fprintf(numbers, "%lld ", k);
            std::fflush(numbers);
            std::fprintf(downloads, "https://%.*s/book/%lld.sfb\r\n",
                         static_cast<int>(LIBRARY_HOST.size()), LIBRARY_HOST.data(), k);
            std::fflush(downloads);
        }
        std::fputs("\r\n", numbers);
        last = n;
    };
    // The total is written before the sub-folders are walked, because their folder_start sets
    // missing back to 0.
    m.files_done = [&](const std::string&) {
        std::fprintf(numbers, TOTAL_LINE.c_str(), missing);
        std::fflush(numbers);
    };
    return walk_top(folder, m);
}

int folder_file_list(std::string_view folder, std::FILE* names, std::FILE* sizes,
                     std::int32_t& count, const book_window& view) {
    walk_member m;
    m.view = view;
    m.file = [&](const std::string& f, const fs::path&, const entry& e) {
        const auto size = static_cast<std::uint64_t>(e.st.st_size);
        // Uses the size from the listing, so no file is opened. fl_ct_global_zero and sz_global
        // are shared run totals and are only added to here.
        if (size == 0) ++fl_ct_global_zero;
        sz_global += size;
        const std::string full = cut_full_name(f + e.name);
        if (count % FILE_LIST_PROGRESS_EVERY == 0)
            progress(view, std::to_string(count) + "  " + full);
        if (count % PUMP_EVERY == 0) unfreeze2();
        // names gets the bare name, sizes the full path with the size; both rows are written for
        // the same file, so the two lists stay in step.
        std::fprintf(names, "%s\r\n", e.name.c_str());
        std::fprintf(sizes, "%s  %llu\r\n", full.c_str(), static_cast<unsigned long long>(size));
        ++count;
    };
    return walk_top(folder, m);
}

int folder_files_copy_by_size(std::string_view folder, std::string_view destination_folder,
                              const book_window& view) {
    const destination dest(destination_folder);
    walk_member m;
    m.view = view;
    m.pass_over = [&dest](const entry& e) { return dest.is(e); };
    m.file = [&](const std::string& f, const fs::path& where, const entry& e) {
        const std::int64_t size = e.st.st_size;
        // The lower limit itself is excluded and COPY_BY_SIZE_MAX included. The name must also
        // begin with a digit.
        if (size <= gl_folder_lower_limit || size > COPY_BY_SIZE_MAX || e.name.empty() ||
            !is_digit(e.name[0]))
            return;
        // Rebuilds the last two folder names below the destination: a file in /t/a/b goes to a/b
        // there, one in /a only to a. Folders that share both names are merged, and a later file
        // replaces an earlier one of the same name.
        std::vector<fs::path> levels{dest.path};
        // A folder right below the root has no parent name: its copies go one level higher.
        const fs::path parent = where.parent_path().filename();
        if (!parent.empty() && where.parent_path() != where.root_path()) levels.push_back(parent);
        levels.push_back(where.filename());
        copy_into(f, where, e, levels, dest.shown, view.owner);
    };
    return walk_top(folder, m);
}
