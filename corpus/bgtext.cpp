// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/bgtext.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "corpus/aligner.h"
#include "engine/token_count.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/panes/pane_text.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"
#include "platform/message_box.h"
#include "platform/program_windows.h"
#include "speller/text_scanner.h"
#include "tools/book_runs.h"
#include "tools/exports.h"
#include "tools/folder_listing.h"

namespace {

namespace fs = std::filesystem;

// What a pane's character without a Windows-1251 form reads as: not a word character, so it
// joins a separator.
constexpr char BG_UNSHOWN_CHAR = '\x06';
constexpr unsigned char BG_BULLET = 0x95;
// The curly quotes „ “ ” separate words while a Bulgarian text is tokenised.
constexpr std::array<unsigned char, 3> BG_RUN_QUOTES = {0x84, 0x93, 0x94};
// gl_dropped keeps at most this many characters.
constexpr std::size_t DROPPED_MAX = 259;

// ---- tokens ----

// The quotes made separators for the run and given back their class on every way out.
class QuotesSeparate {
public:
    QuotesSeparate() {
        for (std::size_t i = 0; i < BG_RUN_QUOTES.size(); ++i) {
            saved_[i] = ascii_valid[BG_RUN_QUOTES[i]];
            ascii_valid[BG_RUN_QUOTES[i]] = 0;
        }
    }
    ~QuotesSeparate() {
        for (std::size_t i = 0; i < BG_RUN_QUOTES.size(); ++i)
            ascii_valid[BG_RUN_QUOTES[i]] = saved_[i];
    }
    QuotesSeparate(const QuotesSeparate&) = delete;
    QuotesSeparate& operator=(const QuotesSeparate&) = delete;

private:
    std::array<unsigned char, BG_RUN_QUOTES.size()> saved_{};
};

// The box of a full array; the program goes on with the records that fit.
void bg_array_full() {
    char text[200];
    std::snprintf(text, sizeof text,
                  "The option \"MAX_WORDS_IN_FILE\" (%i) is not big enough. Put a bigger value in "
                  "settings.txt and try again.\r\n",
                  static_cast<int>(OP[OPT_MAX_WORDS_IN_FILE].value));
    oops_box(platform::main_window(), cp1251_to_utf16(text));
}

// The tokens the array takes without ending the program: sen_put ends it on the token that
// reaches records - SEN_BULGARIAN_RESERVED, and the end record with its followers must fit after
// the last token.
std::size_t bg_token_room(const sen_array& a) {
    return a.records > SEN_BULGARIAN_RESERVED + 1 ? a.records - SEN_BULGARIAN_RESERVED - 1 : 0;
}

bool bg_heap_room(const char* start, const char* next, std::size_t size, std::string_view text) {
    if (text.empty()) return true;
    const auto used = static_cast<std::size_t>(next - start);
    return used + std::min(text.size(), SEN_CUT) + 1 <= size;
}

// The array can take one more token of this word and separator.
bool bg_fits(const sen_array& a, std::string_view sep, std::string_view word) {
    return static_cast<std::size_t>(a.nd - a.floor) < bg_token_room(a) &&
           bg_heap_room(a.words, a.words_next, a.words_size, word) &&
           bg_heap_room(a.seps, a.seps_next, a.seps_size, sep);
}

void bg_label(platform::Window* label, const char* text) {
    if (platform::is_window(label)) label->set_caption(cp1251_to_utf16(text));
}

void bg_progress(platform::Window* label, std::uint64_t done, std::uint64_t estimate) {
    if (done % BG_PROGRESS_EVERY != 0 || estimate <= BG_PROGRESS_ABOVE) return;
    const long double percent =
        static_cast<long double>(done) * 100.0L / static_cast<long double>(estimate);
    const std::string bar(
        static_cast<std::size_t>(static_cast<int>(percent * BG_PROGRESS_BULLETS_PER_PERCENT) %
                                 BG_PROGRESS_BAR),
        static_cast<char>(BG_BULLET));
    char text[160];
    std::snprintf(text, sizeof text, "%.2Lf%%  %llu / ~ %llu  %s", percent,
                  static_cast<unsigned long long>(done), static_cast<unsigned long long>(estimate),
                  bar.c_str());
    bg_label(label, text);
}

// The bytes the words and the separators take with their terminators, as a record stores them
// whole (separators cut to BG_SEPARATOR_MAX).
struct bg_sizes {
    std::uint64_t records = 0;
    std::uint64_t word_bytes = 0;
    std::uint64_t sep_bytes = 0;
    bool first_sep_empty = false;
};

void bg_statistics(platform::Window* label, const bg_sizes& s, std::uint64_t estimate) {
    const auto t = static_cast<long double>(s.records);
    const long double words = (static_cast<long double>(s.word_bytes) - t) / t;
    const long double spaces = s.first_sep_empty
                                   ? (static_cast<long double>(s.sep_bytes) - t + 1.0L) / (t - 1.0L)
                                   : (static_cast<long double>(s.sep_bytes) - t) / t;
    char text[200];
    std::snprintf(text, sizeof text,
                  "100.00%%  %llu / ~ %llu, average word length: %.3Lf; aver. space length: %.3Lf",
                  static_cast<unsigned long long>(s.records),
                  static_cast<unsigned long long>(estimate), words, spaces);
    bg_label(label, text);
}

// Black, neither bold nor underlined, the selection kept and no change notice sent.
void bg_plain_colouring(platform::Pane& pane) {
    const platform::Range selection = pane.selection();
    const std::uint32_t mask = pane.set_event_mask(0);
    pane.set_format(0, pane.length(),
                    platform::FORMAT_COLOUR | platform::FORMAT_BOLD | platform::FORMAT_UNDERLINE,
                    platform::CharFormat{});
    pane.set_selection(selection.start, selection.end);
    pane.set_event_mask(mask);
}

// Cuts the text into sen_bulgarian up to its end or to the last token that fits.
bg_sizes bg_tokens(std::string& text, std::int32_t lead, std::uint64_t estimate,
                   platform::Window* label) {
    bg_sizes s;
    QuotesSeparate quotes;
    TextScanner scan(text, false, false);
    for (;;) {
        const text_token tok = scan.next();
        const std::string_view sep = tok.sep.substr(0, BG_SEPARATOR_MAX);
        if (tok.word.empty() && sep.empty()) break;
        if (!bg_fits(sen_bulgarian, sep, tok.word)) {
            bg_array_full();
            break;
        }
        const auto offset = static_cast<std::int32_t>(tok.at) + lead;
        sen_put(sen_bulgarian, sep, tok.word, offset);
        if (s.records == 0) s.first_sep_empty = sep.empty();
        if (!tok.word.empty()) s.word_bytes += tok.word.size() + 1;
        if (!sep.empty()) s.sep_bytes += sep.size() + 1;
        bg_progress(label, s.records, estimate);
        ++s.records;
        if (respond_token > 0 && s.records % static_cast<std::uint64_t>(respond_token) == 0)
            unfreeze2();
    }
    const std::int32_t end = static_cast<std::int32_t>(text.size()) + lead;
    sen_put(sen_bulgarian, {}, {}, end);
    sen_end_text(sen_bulgarian, end);
    return s;
}

// ---- pairs ----

void pair_report(const std::string& line) {
    if (gl_fl_stat == nullptr) return;
    std::fwrite(line.data(), 1, line.size(), gl_fl_stat);
    std::fflush(gl_fl_stat);
}

// Where a walk's messages go: the open report of a tree run, else a box.
void pair_tell(bool to_report, const std::string& text) {
    if (to_report && gl_fl_stat != nullptr)
        pair_report(text);
    else
        oops_box(nullptr, cp1251_to_utf16(text));
}

std::string pair_reason(int error) {
    return std::string(", reason: ") + std::strerror(error) +
           ", (errno = " + std::to_string(error) + ")\r\n";
}

std::string cannot_change_text(std::string_view folder, int error) {
    return "\r\nCannot change to folder " + std::string(folder) + pair_reason(error);
}

void end_with_separator(std::string& path) {
    if (!path.ends_with('/') && !path.ends_with('\\')) path += '/';
}

fs::path pair_disk_folder(std::string_view folder) {
    std::error_code ec;
    fs::path p = fs::absolute(fs_path(folder), ec);
    return ec ? fs_path(folder) : p.lexically_normal();
}

// The working folder's entries in the byte order of their names.
std::vector<folder_entry> pair_listing() {
    std::vector<folder_entry> entries = list_working_folder(true);
    std::sort(entries.begin(), entries.end(), [](const folder_entry& a, const folder_entry& b) {
        return a.own.native() < b.own.native();
    });
    return entries;
}

// The free place of the folder's pair an entry takes: none for anything but a regular non-empty
// file; an entry whose status cannot be read is told.
pair_place entry_place(const folder_entry& e, bool to_report, bool english, bool bulgarian) {
    if (e.error != 0) {
        pair_tell(to_report, "\r\nCannot process " + e.name + pair_reason(e.error));
        return pair_place::none;
    }
    if (!is_file(e) || e.st.st_size == 0) return pair_place::none;
    return pair_place_of(e.name, english, bulgarian);
}

// The panes a walk fills, the one-folder load or a tree run.
struct pair_walk {
    platform::Pane* english = nullptr;
    platform::Pane* bulgarian = nullptr;
    platform::Window* label = nullptr;
    bool tree = false;
    int test_only = 0;

    bool panes_live() const {
        return platform::is_window(english) && platform::is_window(bulgarian);
    }
};

void pair_title(platform::Pane* pane, const std::string& folder, const folder_entry& e) {
    platform::Window* window = pane->parent();
    if (!platform::is_window(window)) return;
    char size[16];
    std::snprintf(size, sizeof size, "%u", static_cast<unsigned>(e.st.st_size));
    window->set_caption(cp1251_to_utf16(" " + folder + e.name + "  " + size));
}

// Loads one file of a pair into its pane; false, and told, when it cannot be read.
bool load_pair_file(const pair_walk& w, const std::string& folder, const folder_entry& e,
                    pair_place place) {
    const auto cannot_read = [&](int error) {
        const std::u16string line = cannot_open_line(cp1251_to_utf16(folder + e.name), error);
        pair_tell(w.tree, "\r\n" + utf16_to_cp1251(line) + "\r\n");
        return false;
    };
    FilePtr file(std::fopen(e.own.c_str(), "rb"));
    if (file == nullptr) return cannot_read(errno);
    std::string bytes;
    char buffer[65'536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
        bytes.append(buffer, n);
    if (std::ferror(file.get()) != 0) return cannot_read(EIO);
    const book_form form = find_book_form(bytes);
    platform::Pane* pane = place == pair_place::english ? w.english : w.bulgarian;
    pair_title(pane, folder, e);
    if (place == pair_place::english)
        set_book_load_flags(bytes, bytes.starts_with(BYTE_ORDER_MARK), form == book_form::ansi);
    const bool progress = gl_stream_bottom;
    if (w.tree && form == book_form::rtf) gl_stream_bottom = true;
    put_book_into_pane(bytes, form, file.get(), pane);
    gl_stream_bottom = progress;
    // An RTF stream sends no change notice: the content is put once more while the command has
    // the notices on, so that the pane's window checks or tokenises the new text and the aligner
    // never reads the tokens of the last one.
    if (form == book_form::rtf && (pane->event_mask() & platform::EVENT_CHANGE) != 0)
        pane->set_rich_text(pane->rich_text());
    closefile(std::move(file), "ZZZZ");
    return true;
}

// The walk of one folder of a tree run, its sub-folders after its own pair.
void walk_pair_folder(std::string path, const fs::path& where, const pair_walk& w) {
    if (::chdir(where.c_str()) != 0) {
        pair_tell(true, cannot_change_text(path, errno));
        return;
    }
    end_with_separator(path);
    const std::vector<folder_entry> entries = pair_listing();
    std::uint64_t total = 0;
    std::uint32_t count = 0;
    bool english = false;
    bool bulgarian = false;
    for (const folder_entry& e : entries) {
        unfreeze2();
        if (gl_cancel == 1 || !w.panes_live()) return;
        const pair_place place = entry_place(e, true, english, bulgarian);
        if (place == pair_place::none) continue;
        pair_report(path + "   " + e.name + "   " +
                    std::to_string(static_cast<std::uint32_t>(e.st.st_size)) + "\r\n");
        total += static_cast<std::uint64_t>(e.st.st_size);
        ++count;
        const bool loaded = load_pair_file(w, path, e, place);
        ::chdir(where.c_str());
        if (!loaded || !w.panes_live()) break;
        (place == pair_place::english ? english : bulgarian) = true;
        if (english && bulgarian) {
            const aligner_windows aw{w.english->parent(),
                                     w.english,
                                     w.bulgarian->parent(),
                                     w.bulgarian,
                                     w.label,
                                     nullptr,
                                     nullptr};
            find_bg_part(0, 1, 1, w.test_only, 0, aw);
            ::chdir(where.c_str());
            ++gl_CORPUS_FILE_INDEX;
            break;
        }
    }
    pair_report("\r\nFolder Size " + std::to_string(total) +
                "  File count: " + std::to_string(count) + "  " + path + "\r\n\r\n");
    for (const folder_entry& e : entries) {
        if (::chdir(where.c_str()) != 0) {
            pair_tell(true, cannot_change_text(path, errno));
            return;
        }
        unfreeze2();
        if (gl_cancel == 1 || !w.panes_live()) return;
        if (!is_folder(e)) continue;
        const std::string sub = path + e.name;
        const fs::path sub_where = where / e.own;
        if (::chdir(sub_where.c_str()) != 0) {
            pair_tell(true, cannot_change_text(sub, errno));
            continue;
        }
        pair_report("(" + std::to_string(gl_CORPUS_FILE_INDEX) + ") Entering dir: " + sub + "\r\n");
        walk_pair_folder(sub, sub_where, w);
    }
}

// Switches the change notices of both panes on; gives the masks back as the commands leave them.
class PairNotices {
public:
    PairNotices(platform::Pane& english, platform::Pane& bulgarian)
        : english_(&english), bulgarian_(&bulgarian), english_mask_(english.event_mask()) {
        bulgarian.set_event_mask(bulgarian.event_mask() | platform::EVENT_CHANGE);
        english.set_event_mask(english_mask_ | platform::EVENT_CHANGE);
    }
    ~PairNotices() {
        if (platform::is_window(bulgarian_))
            bulgarian_->set_event_mask(bulgarian_->event_mask() & ~platform::EVENT_CHANGE);
        if (platform::is_window(english_)) english_->set_event_mask(english_mask_);
    }
    PairNotices(const PairNotices&) = delete;
    PairNotices& operator=(const PairNotices&) = delete;

private:
    platform::Pane* english_;
    platform::Pane* bulgarian_;
    std::uint32_t english_mask_;
};

// The report file of a command, made anew in the current folder, open in gl_fl_stat while it
// lives.
class PairReport {
public:
    PairReport() : file_(make_fl("", PAIR_REPORT_FILE)) { gl_fl_stat = file_.get(); }
    ~PairReport() {
        gl_fl_stat = nullptr;
        closefile(std::move(file_), PAIR_REPORT_FILE);
    }
    PairReport(const PairReport&) = delete;
    PairReport& operator=(const PairReport&) = delete;

private:
    FilePtr file_;
};

// Makes the folder when missing (one that exists is kept) and makes it current; errno tells why
// it could not be.
bool make_and_enter(const std::string& folder) {
    std::error_code ec;
    fs::create_directory(fs_path(folder), ec);
    return ::chdir(fs_path(folder).c_str()) == 0;
}

}  // namespace

void translate_bgtext(platform::Pane& pane, platform::Window* status_label, platform::Pane* echo) {
    if (sen_bulgarian.block == nullptr) {
        if (OP[OPT_MAX_WORDS_IN_FILE].value <= static_cast<std::int32_t>(SEN_BULGARIAN_RESERVED)) {
            bg_array_full();
            return;
        }
        smake2();
    }
    std::string text = utf16_to_cp1251_default(pane.text(), BG_UNSHOWN_CHAR);
    const std::size_t lead = std::min(text.find_first_not_of(' '), text.size());
    text.erase(0, lead);
    if (fg_from_add == 0) bg_plain_colouring(pane);
    const std::uint64_t estimate = get_token_count_in_string(text);
    sen_rewind(sen_bulgarian);
    const auto lead_blanks = static_cast<std::int32_t>(lead);
    if (estimate <= 1 && (text.empty() || !is_member(ascii_cyrillic, text[0]))) {
        // Readers walk up to the first empty record: the last text's records must not show.
        sen_end_text(sen_bulgarian, static_cast<std::int32_t>(text.size()) + lead_blanks);
        return;
    }
    const bg_sizes sizes = bg_tokens(text, lead_blanks, estimate, status_label);
    if (sizes.records > 1) pane.clear_undo();
    export_sorted_tokens_and_spaces(sen_bulgarian.floor, sen_bulgarian.nd, "");
    if (gl_REPEATED_PARTS != 0)
        export_duplicate_strings(sen_bulgarian.floor, sen_bulgarian.nd,
                                 platform::is_window(echo) ? echo : nullptr);
    if (sizes.records > 1) bg_statistics(status_label, sizes, estimate);
    pane.hide_selection(false);
}

pair_place pair_place_of(std::string_view name, bool english_taken, bool bulgarian_taken) {
    if (!english_taken && name.starts_with(PAIR_ENGLISH_PREFIX)) return pair_place::english;
    if (!bulgarian_taken && name.starts_with(PAIR_BULGARIAN_PREFIX)) return pair_place::bulgarian;
    return pair_place::none;
}

void dir_to_list_bulk2(std::string& path, platform::Pane& english, platform::Pane& bulgarian) {
    const fs::path where = pair_disk_folder(path);
    if (::chdir(where.c_str()) != 0) {
        pair_tell(false, cannot_change_text(path, errno));
        return;
    }
    end_with_separator(path);
    const pair_walk w{&english, &bulgarian, nullptr, false, 0};
    bool english_taken = false;
    bool bulgarian_taken = false;
    for (const folder_entry& e : pair_listing()) {
        const pair_place place = entry_place(e, false, english_taken, bulgarian_taken);
        if (place == pair_place::none) continue;
        gl_dropped = (path + e.name).substr(0, DROPPED_MAX);
        const bool loaded = load_pair_file(w, path, e, place);
        ::chdir(where.c_str());
        if (!loaded || !w.panes_live()) return;
        (place == pair_place::english ? english_taken : bulgarian_taken) = true;
        if (english_taken && bulgarian_taken) return;
    }
}

void dir_to_list_bulk(std::string& path, int test_only, platform::Pane& english,
                      platform::Pane& bulgarian, platform::Window* status_label) {
    const pair_walk w{&english, &bulgarian, status_label, true, test_only};
    walk_pair_folder(path, pair_disk_folder(path), w);
    end_with_separator(path);
}

void open_folder_pair(std::string folder, platform::Pane& english, platform::Pane& bulgarian) {
    RememberedFolder back;
    PairReport report;
    PairNotices notices(english, bulgarian);
    dir_to_list_bulk2(folder, english, bulgarian);
}

void walk_folder_pairs(std::string folder, int test_only, platform::Pane& english,
                       platform::Pane& bulgarian, platform::Window* status_label) {
    RememberedFolder back;
    std::string result = folder;
    if (result.size() > 1 && (result.ends_with('/') || result.ends_with('\\'))) result.pop_back();
    result += PAIR_RESULT_SUFFIX;
    gl_dir_res = result;
    // Not told when it fails: the report and the aligner's files then go where they can.
    make_and_enter(result);
    {
        PairReport report;
        platform::message_box(
            bulgarian.parent(),
            cp1251_to_utf16("The result will be written in \"" + result + "\".\n"),
            u"In a few moments..", platform::MB_OK | platform::MB_ICONINFORMATION);
        PairNotices notices(english, bulgarian);
        const std::int8_t collocations = gl_COLOR_COLLOCATIONS;
        const std::int8_t missing = gl_COLOR_MISSING;
        const std::int8_t hard = gl_COLOR_HARD;
        gl_COLOR_COLLOCATIONS = gl_COLOR_MISSING = gl_COLOR_HARD = 0;
        dir_to_list_bulk(folder, test_only, english, bulgarian, status_label);
        gl_COLOR_COLLOCATIONS = collocations;
        gl_COLOR_MISSING = missing;
        gl_COLOR_HARD = hard;
    }
    if (gl_cancel == 1) gl_cancel = 0;
}

bool enter_loaded_pair_results(platform::Window* owner) {
    if (gl_dropped.ends_with('/') || gl_dropped.ends_with('\\')) gl_dropped.pop_back();
    const std::size_t slash = gl_dropped.find_last_of("/\\");
    if (slash == std::string::npos) return false;
    const std::string result = slash == 0
                                   ? gl_dropped.substr(0, 1)
                                   : gl_dropped.substr(0, slash) + std::string(PAIR_RESULT_SUFFIX);
    if (make_and_enter(result)) {
        gl_dir_res = result;
        return true;
    }
    const int error = errno;
    const std::string text = "Cannot change to folder " + result +
                             ", reason: " + std::strerror(error) +
                             ", (errno = " + std::to_string(error) + ")\n";
    oops_box(owner, cp1251_to_utf16(text));
    return false;
}
