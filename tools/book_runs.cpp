// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/book_runs.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"
#include "platform/window.h"
#include "tools/book_files.h"
#include "tools/folder_listing.h"
#include "tools/folder_tools.h"
#include "tools/text_study.h"

namespace {

namespace fs = std::filesystem;

// List "a" of the data folder in the order of its file.
constexpr int WORK_LIST_A_IN_ORDER = FIRST_WORK_LIST + 1;

// Plain substring search over bytes, so the letters may stand anywhere and in any order.
bool holds_all(std::string_view text, std::initializer_list<std::string_view> letters) {
    return std::all_of(letters.begin(), letters.end(), [text](std::string_view l) {
        return text.find(l) != std::string_view::npos;
    });
}

// Whether best fit places every character.
bool best_fit_places_all(std::u16string_view wide) {
    // Characters are converted one at a time, and a MISSING_CHAR coming back means that no place
    // was found. One that stands in the book itself is let through first, since its own conversion
    // would look like a failure.
    return std::all_of(wide.begin(), wide.end(), [](char16_t u) {
        return u == static_cast<char16_t>(MISSING_CHAR) ||
               utf16_to_cp1251_default(std::u16string_view(&u, 1), MISSING_CHAR)[0] != MISSING_CHAR;
    });
}

void box(const std::string& text) { oops_box(nullptr, cp1251_to_utf16(text)); }

// Takes the error number as a value because building the message or showing a box may change
// errno; callers read errno before anything else can run.
std::string error_part(int error) {
    return std::string(", reason: ") + std::strerror(error) +
           ", (errno = " + std::to_string(error) + ")\r\n";
}

void cannot_change(std::string_view folder, int error) {
    box("\r\nCannot change to folder " + std::string(folder) + error_part(error));
}

// The run report is optional, so without it lines are dropped. The flush after each line keeps the
// report complete up to the book in hand if the run is cut short.
void report(const std::string& line) {
    if (gl_fl_stat == nullptr) return;
    std::fwrite(line.data(), 1, line.size(), gl_fl_stat);
    std::fflush(gl_fl_stat);
}

void report_book(const std::string& folder, const folder_entry& e) {
    report(folder + "   " + e.name + "   " + std::to_string(e.st.st_size) + "\r\n");
}

// Reads from the current position and leaves the stream at its end, so whoever reads the stream
// again has to rewind it first.
std::string read_whole(std::FILE* file) {
    std::string bytes;
    char buffer[65'536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, n);
    return bytes;
}

void set_title(const book_window& view, const std::string& title) {
    if (platform::is_window(view.window)) view.window->set_caption(cp1251_to_utf16(title));
}

// The result folder made current; reported and false when it cannot be.
bool enter_results() {
    // On success the working folder stays changed; walk_books goes back to the book's folder after
    // each book.
    if (::chdir(fs_path(gl_dir_res).c_str()) == 0) return true;
    cannot_change(gl_dir_res, errno);
    return false;
}

// A disk name of the prefix and the book's own name, cut at a character to what the disk takes.
fs::path prefixed(const std::string& prefix, const fs::path& own) {
    // The length is measured in UTF-8 bytes, but the cut is made on the UTF-16 form, so a two-byte
    // Cyrillic letter is not split. Cutting from the end keeps the prefix with its number and
    // gives up the tail of the name, extension included.
    std::u16string name = utf8_to_utf16(prefix + own.string());
    while (utf16_to_utf8(name).size() > DISK_NAME_MAX) name.pop_back();
    return fs::path(utf16_to_utf8(name));
}

// head goes in front of the bytes and serves for a byte order mark. When open_book_output gives no
// file the output is left out and the run goes on.
void write_output(const fs::path& path, std::string_view bytes, std::string_view head = {}) {
    const std::u16string shown = utf8_to_utf16(path.string());
    FilePtr out = open_book_output(path, shown, "wb+");
    if (out == nullptr) return;
    std::fwrite(head.data(), 1, head.size(), out.get());
    std::fwrite(bytes.data(), 1, bytes.size(), out.get());
    closefile(std::move(out), utf16_to_cp1251_default(shown, MISSING_CHAR));
}

// form must hold a single conversion for an unsigned number. With gl_file_index at 12, "_%06u_"
// gives "_000012_". The index moves on only when a UTF-8 book is finished, so the files made from
// one book share their number.
std::string numbered(const char* form) {
    char n[32];
    std::snprintf(n, sizeof n, form, gl_file_index);
    return n;
}

// The classification copy of mode 7: the book as read under the name translate4 gave.
void classified_copy(std::string& text, const std::u16string* wide, std::string_view bytes,
                     const book_window& view) {
    // An empty name after translate4 means that there is nothing to file the book under, so no
    // copy is made. What is written is the unconverted bytes, not the Windows-1251 text that was
    // studied.
    std::u16string name;
    translate4(text, wide, STUDY_CLASSIFY, view, nullptr, &name);
    if (name.empty()) return;
    std::string safe = utf16_to_cp1251_default(name, MISSING_CHAR);
    fix_file_name(safe);
    write_output(book_disk_name(safe), bytes);
}

// The first words of the book's word slot, each cut, joined by "_" but for one blank.
std::string word_line(int words, int blank_after) {
    // Takes the words in the slot's present order, so the caller sorts first. word_line(5, 3)
    // gives "a_b_c d_e": the blank stands before the word with index 3. With -1 the blank never
    // comes, and a book with fewer words gives a shorter line.
    std::string line;
    int i = 0;
    for (const g_rec* r = g_floor4[STUDY_SLOT_BOOK_WORDS];
         r < g_nd4[STUDY_SLOT_BOOK_WORDS] && i < words; ++r, ++i) {
        if (i > 0) line += i == blank_after ? ' ' : '_';
        line.append(std::string_view(r->str).substr(0, BOOK_LINE_WORD_MAX));
    }
    return line;
}

// cmp is a three-way comparison, negative when a comes first. The records are reordered in place,
// so the slot has one order at a time and each user sorts it to its own need before reading.
template <class Cmp>
void sort_book_words(Cmp cmp) {
    std::sort(g_floor4[STUDY_SLOT_BOOK_WORDS], g_nd4[STUDY_SLOT_BOOK_WORDS],
              [cmp](const g_rec& a, const g_rec& b) { return cmp(a, b) < 0; });
}

// The words of list "a" that the book lacks, with a bar for the more frequent ones.
void missing_from_list_a(std::string_view size_and_name) {
    // The binary search below depends on this order, which must agree with cmpcase_in_g. The
    // caller has made sure that gl_fl_stat2 is open.
    sort_book_words(cmp_g_strcasecmp_nm_ct);
    const g_rec* first = g_floor4[STUDY_SLOT_BOOK_WORDS];
    const g_rec* last = g_nd4[STUDY_SLOT_BOOK_WORDS];
    int missing = 0;
    for (const arl_rec& e : list_records(m_glob[WORK_LIST_A_IN_ORDER])) {
        const std::string_view key = e.key;
        // cmpcase_in_g above 0 means that the key comes after the record, which is "record less
        // than key" for lower_bound. The position found is the first record not before the key, so
        // one comparison then settles whether the word is there.
        const g_rec* at = std::lower_bound(
            first, last, key,
            [](const g_rec& r, std::string_view k) { return cmpcase_in_g(k, r) > 0; });
        if (at != last && cmpcase_in_g(key, *at) == 0) continue;
        std::string line;
        if (e.value != nullptr) {
            // One dash for each full hundred by which the value lies under BOOK_BAR_BASE: 1,500
            // under gives 15 dashes, 99 under or anything above gives none.
            const long bar = (BOOK_BAR_BASE - std::atol(e.value)) / 100;
            if (bar > 0) line.assign(static_cast<std::size_t>(bar), '-');
            line.append(key).append(" ").append(e.value);
        } else {
            line.append(key);
        }
        // Only the first missing word carries the size and name, which marks where the book's
        // block begins.
        if (missing == 0) line.append("   ").append(size_and_name);
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), gl_fl_stat2);
        ++missing;
    }
    std::string tail;
    // The sign in front grades the book by how much it lacks: 0 gives "*** ", 3 gives "(<5) 3 ", 7
    // gives "(<10) 7 ", 300 still gives "= 300 ", 1000 still gives ">1000 " and 1001 gives ">>1001
    // ".
    if (missing == 0)
        tail = "*** ";
    else if (missing <= 4)
        tail = "(<5) " + std::to_string(missing) + " ";
    else if (missing <= 9)
        tail = "(<10) " + std::to_string(missing) + " ";
    else if (missing <= 300)
        tail = "= " + std::to_string(missing) + " ";
    else if (missing <= 1000)
        tail = ">" + std::to_string(missing) + " ";
    else
        tail = ">>" + std::to_string(missing) + " ";
    tail.append(size_and_name).append("\r\n\r\n");
    std::fwrite(tail.data(), 1, tail.size(), gl_fl_stat2);
    std::fflush(gl_fl_stat2);
}

// Each log is optional, and a null one is skipped, so book_records can call this for all three
// without checking.
void write_word_line(std::FILE* log, const std::string& words, std::uint64_t size) {
    if (log == nullptr) return;
    const std::string line = words + " " + gl_fn_bulk3 + " " + std::to_string(size) + "\r\n";
    std::fwrite(line.data(), 1, line.size(), log);
    std::fflush(log);
}

// What mode 0 keeps of a UTF-8 book: its distinct words in the records and the open logs.
void book_records(const std::string& folder, std::uint64_t size) {
    // translate4 has to have run for this book, since the count is simply the number of records
    // now in the word slot.
    const auto distinct =
        static_cast<int>(g_nd4[STUDY_SLOT_BOOK_WORDS] - g_floor4[STUDY_SLOT_BOOK_WORDS]);
    if (gl_fl_stat_unique != nullptr) {
        const std::string line = std::to_string(distinct) + "  " + folder + "   " + gl_fn_bulk3 +
                                 "   " + std::to_string(size) + "\r\n";
        std::fwrite(line.data(), 1, line.size(), gl_fl_stat_unique);
        std::fflush(gl_fl_stat_unique);
    }
    std::string name = gl_fn_bulk3;
    std::replace(name.begin(), name.end(), ' ', '_');
    PutInG4_ct(BOOK_SLOT_WORDS, name, static_cast<std::uint32_t>(distinct));
    if (gl_fl_stat2 != nullptr) missing_from_list_a(std::to_string(size) + " " + gl_fn_bulk3);
    // Needed even if the slot was in this order before, because missing_from_list_a leaves it
    // sorted by name. The three lines below take their first words from the new order.
    sort_book_words(cmp_g_strcasecmp_ct_nm);
    write_word_line(gl_fl_stat3, word_line(BOOK_LINE3_WORDS, BOOK_LINE3_BLANK), size);
    write_word_line(gl_fl_stat4, word_line(BOOK_LINE4_WORDS, BOOK_LINE4_BLANK), size);
    write_word_line(gl_fl_stat5, word_line(BOOK_LINE5_WORDS, -1), size);
}

// bytes is the book as it is on disk and body the same without its byte order mark: conversions
// use body, while unchanged copies are written from bytes.
void study_utf8_book(const std::string& folder, const folder_entry& e, std::int8_t mode,
                     std::string_view bytes, std::string_view body, const book_window& view) {
    const std::u16string wide = utf8_to_utf16(body);
    bool replaced = false;
    // Only the copies mode asks for the exact conversion, which reports through replaced that some
    // character had no place in the code page. In the other modes replaced stays false.
    std::string text = mode == BOOK_RUN_ANSI_COPIES ? cp1251_exact(wide, replaced)
                                                    : utf16_to_cp1251_default(wide, MISSING_CHAR);
    switch (mode) {
        case STUDY_WORD_LISTS:
            // With gl_BigActive set, the converted text and a second file filled by translate4 are
            // kept as well. If the result folder cannot be entered, the book is still studied by
            // the plain call below, and its records are made either way.
            if (gl_BigActive != 0 && enter_results()) {
                write_output(prefixed(numbered("%06u_"), e.own), text);
                FilePtr copy =
                    open_book_output(prefixed(numbered("_%06u_"), e.own), gl_fn_bulk3_W, "wb+");
                translate4(text, &wide, mode, view, copy.get());
                if (copy != nullptr) closefile(std::move(copy), gl_fn_bulk3);
            } else {
                translate4(text, &wide, mode, view);
            }
            book_records(folder, static_cast<std::uint64_t>(e.st.st_size));
            break;
        case BOOK_RUN_ANSI_COPIES:
            // A book that converts without loss needs no copies. For the others the exact form,
            // the best-fit form if it leaves no gaps, and the original are written with the same
            // number, such as "(ANSI)000012_", "(ANSI2)000012_" and "000012_".
            if (replaced && enter_results()) {
                write_output(prefixed(numbered("(ANSI)%06u_"), e.own), text);
                if (best_fit_places_all(wide))
                    write_output(prefixed(numbered("(ANSI2)%06u_"), e.own),
                                 utf16_to_cp1251_default(wide, MISSING_CHAR));
                write_output(prefixed(numbered("%06u_"), e.own), bytes);
            }
            break;
        // These modes run with the result folder current, and the book is passed over when it
        // cannot be entered.
        case STUDY_COPY:
        case STUDY_COPY_START:
        case STUDY_NOUN_CONTEXTS:
        case STUDY_STRESS_LOGS:
            if (enter_results()) translate4(text, &wide, mode, view);
            break;
        case STUDY_CLASSIFY:
            if (enter_results()) classified_copy(text, &wide, bytes, view);
            break;
        case BOOK_RUN_ANSI_TEXT:
            if (enter_results()) write_output(e.own, text);
            break;
        default:
            translate4(text, &wide, mode, view);
    }
    // Counts each UTF-8 book that gets here, whatever the mode and whether or not a file was
    // written.
    ++gl_file_index;
}

// A book already in Windows-1251 has nothing to gain from the copies mode. The modes that need the
// result folder are the same as for UTF-8 books, but no word records are kept and gl_file_index
// stays as it is.
void study_ansi_book(std::int8_t mode, std::string_view bytes, const book_window& view) {
    if (mode == BOOK_RUN_ANSI_COPIES) return;
    const bool in_results = mode == STUDY_COPY || mode == STUDY_CLASSIFY ||
                            mode == STUDY_COPY_START || mode == STUDY_NOUN_CONTEXTS ||
                            mode == STUDY_STRESS_LOGS;
    if (in_results && !enter_results()) return;
    // translate4 works on a string that it may change, so it gets a copy and bytes stays as read
    // for the classification copy.
    std::string text(bytes);
    if (mode == STUDY_CLASSIFY)
        classified_copy(text, nullptr, bytes, view);
    else
        translate4(text, nullptr, mode, view);
}

// The book of the entry opened for reading, gl_fl_bulk3 set while it lives.
class OpenBook {
public:
    // The entry's own name is opened relative to the working folder, so the book's folder must be
    // current. The name globals are set even if opening fails; gl_fl_bulk3 is set only after the
    // whole file has been read, which leaves the stream at its end.
    OpenBook(const std::string& folder, const folder_entry& e) {
        gl_fn_bulk3 = e.name.substr(0, STUDY_NAME_MAX + 1);
        gl_fn_bulk3_W = utf8_to_utf16(e.own.string());
        file_.reset(std::fopen(e.own.c_str(), "rb"));
        if (file_ == nullptr) {
            cannot_open_box(folder + e.name, errno);
            return;
        }
        bytes_ = read_whole(file_.get());
        gl_fl_bulk3 = file_.get();
    }
    // Runs before file_ is destroyed, so the global is cleared before a stream still held here is
    // closed. Copying is ruled out because two objects would compete for the same globals.
    ~OpenBook() { gl_fl_bulk3 = nullptr; }
    OpenBook(const OpenBook&) = delete;
    OpenBook& operator=(const OpenBook&) = delete;

    bool open() const { return file_ != nullptr; }
    const std::string& bytes() const { return bytes_; }
    // Gives access to the owner itself, so that a caller can take the stream out and close it with
    // a report of its own.
    FilePtr& file() { return file_; }

private:
    FilePtr file_;
    std::string bytes_;
};

// The warnings about the form do not stop the run: an RTF book still goes to the text pane and an
// ANSI book is still studied. The form decides the route, and the mode decides what is done along
// it.
void study_book(const std::string& folder, const folder_entry& e, std::int8_t mode,
                const book_window& view) {
    OpenBook book(folder, e);
    if (!book.open()) return;
    const std::string& bytes = book.bytes();
    const auto size = static_cast<std::uint64_t>(e.st.st_size);
    report_book(folder, e);
    const bool header = bytes.starts_with(BYTE_ORDER_MARK);
    book_form form = find_book_form(bytes);
    if (form == book_form::rtf)
        box("RTF file, make sure it's UTF8: " + e.name);
    else if (form == book_form::ansi && mode != STUDY_CLASSIFY && mode != BOOK_RUN_TO_UTF8 &&
             mode != STUDY_NOUN_CONTEXTS)
        box("ANSI file, make sure it's UTF8: " + e.name);
    // This mode does all its work here: an ANSI book is written as UTF-8 with a byte order mark
    // under its own name, and others are only reported. Setting form to ansi makes the load flags
    // below say ANSI for such a book too.
    if (mode == BOOK_RUN_TO_UTF8) {
        if (form == book_form::ansi) {
            if (enter_results()) write_output(e.own, cp1251_to_utf8(bytes), BYTE_ORDER_MARK);
        } else {
            box("NOT ANSI file: " + e.name);
            form = book_form::ansi;
        }
    }
    set_title(view, " " + folder + e.name + "  " + std::to_string(size));
    set_book_load_flags(bytes, header, form == book_form::ansi);
    // Left empty so that a book handled by the conversion above does not also go down one of the
    // study routes.
    if (mode == BOOK_RUN_TO_UTF8) {
    } else if (form == book_form::rtf) {
        StreamRtfStringIntoRichEdit(bytes, view.text);
    } else if (form == book_form::utf8) {
        const std::string_view body =
            std::string_view(bytes).substr(header ? BYTE_ORDER_MARK.size() : 0);
        study_utf8_book(folder, e, mode, bytes, body, view);
    } else {
        study_ansi_book(mode, bytes, view);
    }
    closefile(std::move(book.file()), e.name);
}

// The loading counterpart of study_book: the book goes into the text pane as it is and no study is
// run. It also sets gl_flsz_bulk3, which the result records later show as the book's size.
void load_book(const std::string& folder, const folder_entry& e, const book_window& view) {
    OpenBook book(folder, e);
    if (!book.open()) return;
    const std::string& bytes = book.bytes();
    const auto size = static_cast<std::uint64_t>(e.st.st_size);
    gl_flsz_bulk3 = size;
    report_book(folder, e);
    const bool header = bytes.starts_with(BYTE_ORDER_MARK);
    const book_form form = find_book_form(bytes);
    if (platform::is_window(view.window)) {
        // sz_global already includes this book, because walk_books adds the size before calling.
        set_title(view,
                  std::to_string(sz_global) + " " + folder + e.name + "  " + std::to_string(size));
        unfreeze3();
    }
    set_book_load_flags(bytes, header, form == book_form::ansi);
    put_book_into_pane(bytes, form, book.file().get(), view.text);
    // release gives up ownership first, so the stream is not closed a second time when the
    // OpenBook goes away.
    if (std::fclose(book.file().release()) != 0)
        oops_box(nullptr, cp1251_to_utf16("Can't close " + e.name + "!"));
}

// book is called with the entry's folder current and a folder text that ends in a slash. loading
// selects the wording of the error box and lets small books be skipped.
struct book_walk {
    bool loading = false;
    std::function<void(const std::string&, const folder_entry&)> book;
};

// Compares device and inode rather than path texts, so another spelling of the same folder is
// recognised too. This keeps a run from taking its own output for books when the result folder
// lies inside the folder being read.
bool is_result_folder(const folder_entry& e) {
    if (gl_dir_res.empty()) return false;
    struct stat st {};
    return ::stat(fs_path(gl_dir_res).c_str(), &st) == 0 && st.st_dev == e.st.st_dev &&
           st.st_ino == e.st.st_ino;
}

// Handles the books of a folder first, then goes down into its subfolders. where must be absolute,
// as it is entered again after each book and each subfolder from wherever these ended. folder is
// the text shown in messages.
std::uint64_t walk_books(std::string folder, const fs::path& where, const book_walk& w) {
    if (::chdir(where.c_str()) != 0) {
        cannot_change(folder, errno);
        return 0;
    }
    if (!folder.ends_with('/') && !folder.ends_with('\\')) folder += '/';
    std::uint64_t sum = 0;
    std::uint32_t files = 0;
    for (const folder_entry& e : list_working_folder(true)) {
        if (gl_cancel != 0) return sum;
        if (e.error != 0) {
            const std::string what =
                w.loading ? "\r\nCannot process " + e.name
                          : "Cannot process " + e.name + " (UNICODE CHAR IN NAME?), reason";
            box(what + error_part(e.error));
            continue;
        }
        if (!is_file(e)) continue;
        const auto size = static_cast<std::uint64_t>(e.st.st_size);
        // Empty files raise the total and their own counter but are not opened, and they are left
        // out of the folder's file count.
        if (size == 0) {
            ++fl_ct_global;
            ++fl_ct_global_zero;
            continue;
        }
        // Small books skipped here count nowhere, neither in the sums nor in the file numbers.
        if (w.loading && gl_low_limit_100000_bulk != 0 && size <= BOOK_SMALL_MAX) continue;
        // Sizes and counters rise before the book is handled, so the title and the file number
        // used for the snippet alias already include it.
        sum += size;
        sz_global += size;
        ++files;
        ++fl_ct_global_nonzero;
        ++fl_ct_global;
        // The book may leave the result folder current. The step back after it is needed because
        // the next entry is opened by its bare name.
        w.book(folder, e);
        ::chdir(where.c_str());
    }
    // Covers the books directly in this folder; each subfolder writes a line of its own.
    report("\r\nFolder Size " + std::to_string(sum) + "  File count: " + std::to_string(files) +
           "  " + folder + "\r\n\r\n");
    // The folder is listed afresh once its books are done. The listing is made once, before the
    // loop body first runs, and the chdir in the loop undoes the move made by the previous
    // subfolder's walk.
    for (const folder_entry& e : list_working_folder(true)) {
        if (::chdir(where.c_str()) != 0) {
            cannot_change(folder, errno);
            return sum;
        }
        if (gl_cancel != 0) return sum;
        if (!is_folder(e) || is_result_folder(e)) continue;
        const std::string path = folder + e.name;
        const fs::path sub = where / e.own;
        if (::chdir(sub.c_str()) != 0) {
            cannot_change(path, errno);
            continue;
        }
        report("(" + std::to_string(gl_CORPUS_FILE_INDEX) + ") Entering dir: " + path + "\r\n");
        // The sum of the subfolder is not added to this one, so the result covers the top folder
        // alone, while sz_global gathers the whole tree.
        walk_books(path, sub, w);
        ++dir_ct_global;
    }
    return sum;
}

// The normal form is worked out on the text alone, so "books/../texts" loses its detour without a
// look at the disk. If the absolute path cannot be made, the folder is used as given.
fs::path absolute_folder(std::string_view folder) {
    std::error_code ec;
    fs::path p = fs::absolute(fs_path(folder), ec);
    return ec ? fs_path(folder) : p.lexically_normal();
}

}  // namespace

// Without a byte order mark, UTF-8 is recognised by four Cyrillic vowels, all in small or all in
// capital letters. This test comes before the RTF one, so an RTF file holding them as raw UTF-8
// counts as utf8. Whatever matches nothing is ansi, including an empty text or a plain English one
// without the mark.
book_form find_book_form(std::string_view bytes) {
    if (bytes.starts_with(BYTE_ORDER_MARK) || holds_all(bytes, {"а", "е", "о", "и"}) ||
        holds_all(bytes, {"А", "Е", "О", "И"}))
        return book_form::utf8;
    if (bytes.starts_with("{\\rtf") || bytes.starts_with("{rtf")) return book_form::rtf;
    return book_form::ansi;
}

// At most one of the three line-end flags is set, and a single CR LF anywhere decides it:
// "a\r\nb\nc" sets gl_0D0A alone. save_pane goes by these flags when it writes the book's text
// back.
void set_book_load_flags(std::string_view bytes, bool utf8_header, bool ansi) {
    gl_isFromFile = 1;
    gl_0D0A = gl_0A = gl_0D = 0;
    if (bytes.find("\r\n") != std::string_view::npos)
        gl_0D0A = 1;
    else if (bytes.find('\n') != std::string_view::npos)
        gl_0A = 1;
    else if (bytes.find('\r') != std::string_view::npos)
        gl_0D = 1;
    gl_fg_utf8header = utf8_header ? 1 : 0;
    gl_fg_ansi = ansi ? 1 : 0;
}

void put_book_into_pane(std::string_view bytes, book_form form, std::FILE* file,
                        platform::Pane* pane) {
    if (form == book_form::rtf) {
        StreamRtfStringIntoRichEdit(bytes, pane);
    } else if (form == book_form::utf8) {
        const bool header = bytes.starts_with(BYTE_ORDER_MARK);
        WideToREdef(pane, utf8_to_utf16(bytes.substr(header ? BYTE_ORDER_MARK.size() : 0)));
    } else {
        // Only this route reads from the stream, which stands at its end after the book was read
        // whole; without the rewind the pane would get nothing.
        std::rewind(file);
        StreamFileIntoRichEdit(file, pane);
    }
}

// Returns the bytes of the books directly in the folder. Holding view by reference is sound
// because the walk is over before this call returns.
std::uint64_t dir_to_list_bulk_context234(std::string_view folder, std::int8_t mode,
                                          const book_window& view) {
    book_walk w;
    w.book = [mode, &view](const std::string& f, const folder_entry& e) {
        study_book(f, e, mode, view);
    };
    return walk_books(std::string(folder), absolute_folder(folder), w);
}

// Differs from the study walk in what it does with each book and in setting loading, which brings
// in the size limit of gl_low_limit_100000_bulk.
std::uint64_t dir_to_list_bulk3(std::string_view folder, const book_window& view) {
    book_walk w;
    w.loading = true;
    w.book = [&view](const std::string& f, const folder_entry& e) { load_book(f, e, view); };
    return walk_books(std::string(folder), absolute_folder(folder), w);
}
