// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/book_results.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/user_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_context.h"
#include "platform/pane.h"
#include "stress/word/movable_stress.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/files/folders.h"
#include "foundation/text/collectors.h"
#include "foundation/text/tokens.h"
#include "tools/book_files.h"
#include "tools/text_study.h"

namespace {

// The counts that keep their own bucket name.
constexpr std::array<std::uint32_t, 8> OWN_NAMES = {424, 504, 600, 674, 848, 1008, 1200, 1348};

// The product is formed in 64 bits before the division, so it cannot overflow for 32-bit counts. 5
// of 20,000 words give 25; one word in ten would give 10,000 and is capped to 9,999, which keeps
// the %04d fields of the marker names at four digits. No words give 0 instead of a division by
// zero.
std::int64_t per_hundred_thousand(std::int64_t part, std::int32_t words) {
    if (words <= 0) return 0;
    return std::min(part * BOOK_FIXED_PER / words, BOOK_FIXED_MAX);
}

std::string cut(std::string text, std::size_t most) {
    if (text.size() > most) text.resize(most);
    return text;
}

std::string blanks_to_underscores(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

void cannot_open(std::string_view name) {
    oops_box(nullptr, cp1251_to_utf16("Can't open " + std::string(name) + "!"));
}

// Makes the folder below the result folder current, creating it when missing.
bool enter_result_folder(std::string_view sub) {
    // gl_dir_res has to be absolute, since successive calls start from whatever folder the
    // previous one entered. An error from create_directories is dropped on purpose: the chdir
    // decides whether the folder is usable.
    const std::filesystem::path folder = fs_path(gl_dir_res) / fs_path(sub);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return ::chdir(folder.c_str()) == 0;
}

// Creates an empty marker file in the working folder.
void marker(const std::string& name, const char* mode) {
    // Both modes in use create a missing file. "wb" also empties an existing one, while "ab"
    // leaves its contents alone.
    FilePtr f(std::fopen(book_disk_name(name).c_str(), mode));
    if (f == nullptr) {
        cannot_open(name);
        return;
    }
    closefile(std::move(f), name);
}

// A copy of the whole book under the name, its source stream left where it was.
void copy_book(const std::string& name) {
    if (gl_fl_bulk3 == nullptr) {
        cannot_open(gl_fn_bulk3);
        return;
    }
    FilePtr out(std::fopen(book_disk_name(name).c_str(), "wb"));
    if (out == nullptr) {
        cannot_open(name);
        return;
    }
    // The stream may stand anywhere, for instance at its end after a full read, so the place is
    // noted before the rewind and restored below. The closing seek also clears the end-of-file
    // state that the last fread set.
    const long at = std::ftell(gl_fl_bulk3);
    std::rewind(gl_fl_bulk3);
    char buffer[65'536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, gl_fl_bulk3)) > 0;)
        std::fwrite(buffer, 1, n, out.get());
    std::fseek(gl_fl_bulk3, at, SEEK_SET);
    closefile(std::move(out), name);
}

// Writes the pane's text and RTF into stem.txt and stem.rtf of the working folder.
void save_pane(platform::Pane* pane, const std::string& stem) {
    // Works for either pane of the book. Each file is handled on its own, so when one cannot be
    // opened the other is still written.
    const std::string txt_name = stem + ".txt";
    const std::string rtf_name = stem + ".rtf";
    FilePtr txt = open_book_output(book_disk_name(txt_name), cp1251_to_utf16(txt_name), "wb+");
    FilePtr rtf = open_book_output(book_disk_name(rtf_name), cp1251_to_utf16(rtf_name), "wb+");
    if (pane != nullptr && pane->length() > 0) {
        const auto units = static_cast<std::size_t>(pane->length()) * 2 + 2;
        const std::u16string wide =
            gl_0D0A != 0 ? REtoWideCRLF(pane, units) : REtoWide(pane, units);
        bool replaced = false;
        std::string text = cp1251_exact(wide, replaced);
        // Reached with bare CRs when the book did not use CR LF. They become LF unless the book
        // itself used CR (gl_0D), so a book with LF ends, or with no line ends at all, gets LF.
        if (text.find("\r\n") == std::string::npos && gl_0D == 0)
            std::replace(text.begin(), text.end(), '\r', '\n');
        if (txt != nullptr) std::fwrite(text.data(), 1, text.size(), txt.get());
        if (rtf != nullptr) StreamSaveRtf(rtf.get(), pane);
    }
    if (txt != nullptr) closefile(std::move(txt), txt_name);
    if (rtf != nullptr) closefile(std::move(rtf), rtf_name);
}

// The sorted English work lists "a" (the snippet counts of the book) and "b" (the budgets).
constexpr int SNIPPET_LIST_A = FIRST_WORK_LIST;
// Two past the first list because the one between them holds list "a" again in the order of its
// file.
constexpr int SNIPPET_LIST_B = FIRST_WORK_LIST + 2;

// Gives the record inside the list itself, or null when the key is absent; the caller changes
// counts through it.
arl_rec* snippet_entry(int list, std::string_view key) {
    return find_in_list(m_glob[static_cast<std::size_t>(list)], key);
}

// A record without a value counts as 0, and so does a text that does not start with a number.
int count_of(const arl_rec& r) { return r.value == nullptr ? 0 : std::atoi(r.value); }

// The texts of the per-book counts of list "a", made once: the counts start again for every book,
// so new texts for them would pile up over a run.
const char* per_book_count(int n) {
    // Holds the texts "0" to "200" and is never changed after it is built, so the pointers handed
    // out stay valid in the records. n must lie in that range; save_from_bulk_a ensures it by
    // skipping words that already have 200.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (int i = 0; i <= BOOK_SNIPPETS_PER_BOOK; ++i) out.push_back(std::to_string(i));
        return out;
    }();
    return texts[static_cast<std::size_t>(n)].c_str();
}

// The window of a snippet, in records: back, wider back, on, wider on, search steps.
struct snippet_window {
    // back and on count from the word itself. steps limits the search for a sentence end beyond
    // that on each side, and the wide values replace the edge when the search runs out.
    std::ptrdiff_t back, wide_back, on, wide_on, steps;
};

// The test for movable stress comes first, so such a word gets the longest stretch after it even
// when it is also listed. A word in neither Bulgarian list gets the smallest window, one in either
// list the middle one.
snippet_window window_of(std::string_view w) {
    if (is_stress_movable(w) != 0) return {8, 10, 6, 14, 5};
    if (find_listed(LIST_B_BULGARIAN_CORPUS, w) == nullptr &&
        find_listed(LIST_B_BULGARIAN, w) == nullptr)
        return {4, 6, 2, 4, 2};
    return {6, 8, 4, 6, 5};
}

// The separator of a record is the text before its word, so a sentence end in sep(s) means that
// word s opens a sentence. end is exclusive. With the word at 20 and the window {6, 8, 4, 6, 5},
// the first guess is start 14 and end 25, that is words 14 to 24.
std::string snippet_of(std::ptrdiff_t at, const snippet_window& win) {
    const std::ptrdiff_t count = sen_count(sen_right);
    const auto sep = [](std::ptrdiff_t i) { return sen_sep(sen_read(sen_right, i)); };
    std::ptrdiff_t start = std::max<std::ptrdiff_t>(at - win.back, 0);
    std::ptrdiff_t end = std::min(at + win.on + 1, count);
    std::ptrdiff_t s = start;
    std::ptrdiff_t moves = 0;
    while (s >= 0 && IsEndOfSentence(sep(s)) == 0 && moves < win.steps) {
        --s;
        ++moves;
    }
    // In that example records 14 down to 10 are tested. A sentence end at 11 makes 11 the start;
    // five misses fall back to 20 - 8 = 12. Running past the first record leaves s at -1, hence
    // the clamp to 0.
    start = moves == win.steps ? std::max<std::ptrdiff_t>(at - win.wide_back, 0)
                               : std::max<std::ptrdiff_t>(s, 0);
    // Starts one past end, so the snippet gains at least one more word where one remains. In the
    // example 26 to 30 are tested: a sentence end before word 28 keeps words up to 27, and five
    // misses give end 27, the last word being 26.
    std::ptrdiff_t e = end + 1;
    std::ptrdiff_t forward = 0;
    while (e <= count && IsEndOfSentence(sep(e)) == 0 && forward < win.steps) {
        ++e;
        ++forward;
    }
    end = forward == win.steps ? std::min(at + win.wide_on + 1, count) : std::min(e, count);
    std::string out;
    for (std::ptrdiff_t k = start; k < end; ++k) {
        // The separator before the first word belongs to the text left out, so it is dropped.
        if (k != start) out.append(sep(k).substr(0, BOOK_SNIPPET_SEP_MAX));
        const std::string_view word =
            sen_word(sen_read(sen_right, k)).substr(0, BOOK_SNIPPET_WORD_MAX);
        if (k == at)
            out.append("|").append(word).append("|");
        else
            out.append(word);
    }
    // When the search stopped before its limit, the punctuation that closes the last sentence sits
    // in the separator of the next record, so its start is added: "?! " gives "?!", and " (" is
    // taken as both bytes because it begins with a blank. After a search that ran out there is no
    // such closing mark to show.
    if (forward < win.steps) {
        const std::string_view next = sep(e);
        if (!next.empty() && is_blank(next[0])) {
            out.append(next.substr(0, 2));
        } else {
            std::size_t n = 0;
            while (n < next.size() && n < BOOK_SNIPPET_PEEK_MAX && !is_blank(next[n])) ++n;
            out.append(next.substr(0, n));
        }
    }
    normalise_snippet(out, true);
    return out;
}

}  // namespace

// Each test relies on the smaller counts having been dealt with above it, so the order matters: 5
// passes the first two and becomes "6", while 0 and 1 fall into "4".
std::string made_folder_from_part_size(std::uint32_t c) {
    if (c == 2) return "2";
    if (c <= 4) return "4";
    if (c <= 6) return "6";
    if (c <= 10) return "10";
    if (c <= 20) return "20";
    if (c <= 30) return "30";
    if (c <= 50) return "50";
    // Has to come before the rounding: 1348 stays "1348" here, but would otherwise become "1301",
    // as 1347 does.
    if (std::find(OWN_NAMES.begin(), OWN_NAMES.end(), c) != OWN_NAMES.end())
        return std::to_string(c);
    // Integer division finds the step below: 149 gives 2 * 50 + 1 = "101". Below, 4,999 gives
    // "4901", 9,999 gives "9000" and 15,500 gives "14000".
    if (c <= 1'999) return std::to_string(c / 50 * 50 + 1);
    if (c <= 4'999) return std::to_string(c / 100 * 100 + 1);
    if (c <= 9'999) return std::to_string(c / 1'000 * 1'000);
    if (c <= 21'999) return std::to_string(c / 2'000 * 2'000);
    return "22000";
}

void save_from_bulk_LEFT_missing(std::int32_t u, std::int32_t w, std::int32_t sum, std::int32_t max,
                                 std::int32_t all) {
    // Adds up the lengths of the words in the right-pane array, while the average divides by the
    // caller's w; with w at 0 the average is 0.
    std::uint64_t letters = 0;
    for (const sen_rec* r = sen_right.floor; r != nullptr && r < sen_right.nd; ++r)
        letters += sen_word(*r).size();
    const double average = w > 0 ? static_cast<double>(letters) / w : 0.0;
    const auto size = static_cast<unsigned long long>(gl_flsz_bulk3);
    char text[512];
    std::snprintf(text, sizeof text, "(%s%d_sz:%llu_WordLen:%.2f)_%s",
                  utf8_to_cp1251("думи").c_str(), w, size, average, gl_fn_bulk3.c_str());
    // The two records cross over: here the text shows the words and the record's number is the
    // unrecognised count, and in the second it is the other way round.
    PutInG4_ct(BOOK_SLOT_WORDS, cut(blanks_to_underscores(text), BOOK_RECORD_MAX),
               static_cast<std::uint32_t>(u));
    std::snprintf(text, sizeof text, "(%s%d_sz:%llu_WordLen:%.2f)_%s",
                  utf8_to_cp1251("непозн:").c_str(), u, size, average, gl_fn_bulk3.c_str());
    PutInG4_ct(BOOK_SLOT_UNRECOGNISED, cut(blanks_to_underscores(text), BOOK_RECORD_MAX),
               static_cast<std::uint32_t>(w));
    if (gl_fl_stat != nullptr) {
        std::fprintf(gl_fl_stat, "%s%d %s%d average WordLen:%.2f\r\n",
                     utf8_to_cp1251("думи:").c_str(), w, utf8_to_cp1251("непозн:").c_str(), u,
                     average);
        std::fflush(gl_fl_stat);
    }

    // Brings the working folder back on each way out, including the early return for a book over
    // its allowance.
    const RememberedFolder remembered;
    const auto fixed = static_cast<int>(per_hundred_thousand(u, w));
    const char* book = gl_fn_bulk3.c_str();
    char first[512];
    char second[512];
    // A sum of -1 means that there are no sum and max to show. The names lead with different
    // zero-padded numbers, so sorting a listing by name orders the books by share in the one case
    // and by raw count in the other: 12 of 60,000 words give "fixed0020_0012_..." and
    // "0012_fixed0020_...".
    if (sum == -1) {
        std::snprintf(first, sizeof first, "fixed%04d_%04d_%s", fixed, u, book);
        std::snprintf(second, sizeof second, "%04d_fixed%04d_%s", u, fixed, book);
    } else {
        std::snprintf(first, sizeof first, "fixed%04d_%04d(sum%04d_max%03d)_%s", fixed, u, sum, max,
                      book);
        std::snprintf(second, sizeof second, "%04d(sum%04d_max%03d)_fixed%04d_%s", u, sum, max,
                      fixed, book);
    }
    const std::string first_marker = cut(first, BOOK_MARKER_MAX);
    if (enter_result_folder("all")) {
        for (const std::string& name : {first_marker, cut(second, BOOK_MARKER_MAX)}) {
            marker(name, "wb");
            if (gl_fl_bulk3 == nullptr) cannot_open(gl_fn_bulk3);
        }
    }
    if (all != -1 && enter_result_folder("log_all")) {
        std::snprintf(text, sizeof text, "all%05d_(missing%04d_fixed%04d)_%s", all, u, fixed, book);
        marker(text, "ab");
        const auto all_fixed = static_cast<int>(per_hundred_thousand(all, w));
        std::snprintf(text, sizeof text, "all-fixed%04d_all%05d_(missing%04d_fixed%04d)_%s",
                      all_fixed, all, u, fixed, book);
        copy_book(text);
    }
    // 60,000 words allow 25, and even a tiny book is allowed 1. The quarters are taken as doubles
    // so that small allowances are not rounded away: of 25 the limits are 6.25, 12.5 and 18.75, so
    // 12 goes to "few2" and 19 to "few4".
    const std::int32_t allowance = w / BOOK_ALLOWANCE_WORDS + 1;
    if (u > allowance) return;
    const double a = allowance;
    const char* bucket = u < a / 4 ? "few1" : u < a / 2 ? "few2" : u < 3 * a / 4 ? "few3" : "few4";
    if (enter_result_folder(bucket)) marker(first_marker, "ab");
}

// Must run before the next book is loaded, because save_pane chooses the line ends by the flags
// set for the book now in the panes.
void save_from_bulk_LEFT(const book_window& view) {
    if (::chdir(fs_path(gl_dir_res).c_str()) != 0) return;
    save_pane(view.report, gl_fn_bulk3);
    if (gl_STRESS_MODE != 0) save_pane(view.text, gl_fn_bulk3 + "_RIGHT");
}

void save_from_bulk_a() {
    // Only the counts of "a" start again; the budgets in "b" carry over from book to book.
    for (arl_rec& r : list_records(m_glob[SNIPPET_LIST_A])) r.value = per_book_count(0);
    const std::ptrdiff_t count = sen_count(sen_right);
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const std::string word(sen_word(sen_right.floor[i]));
        std::string plain = word;
        for (char& c : plain)
            if (is_member(ascii_apos, c)) c = '\'';
        arl_rec* in_a = snippet_entry(SNIPPET_LIST_A, word);
        // The spelling as it stands in the book has precedence; the one with plain apostrophes is
        // tried only when it differs.
        if (in_a == nullptr && plain != word) in_a = snippet_entry(SNIPPET_LIST_A, plain);
        if (in_a == nullptr) continue;
        const int taken = count_of(*in_a);
        if (taken >= BOOK_SNIPPETS_PER_BOOK) continue;
        // Raised before the budget is looked at, so an occurrence without budget also uses up one
        // of the 200. The max keeps a negative count in the list from indexing before the table.
        in_a->value = per_book_count(std::max(taken, 0) + 1);
        arl_rec* in_b = snippet_entry(SNIPPET_LIST_B, word);
        if (in_b == nullptr) {
            oops_box(nullptr, u"a.txt and b.txt not identical");
            continue;
        }
        const int budget = count_of(*in_b);
        if (budget <= 0) continue;
        // The record holds just a pointer, so the new number needs a text that outlives this
        // temporary string.
        in_b->value = keep_list_string(std::to_string(budget - 1));
        const std::string snippet = snippet_of(i, window_of(word));
        const std::string key = lowered(plain);
        // Hashing the lowered spelling with plain apostrophes sends variants of a word that differ
        // in case or apostrophe to the same bucket file, though the line shows the word as found.
        const std::uint32_t bucket = crc32c(key) % gl_fl_bulk3_XXX_ct;
        std::FILE* out = gl_fl_bulk3_XXX[bucket];
        if (out == nullptr) continue;
        const std::string line = word + "|" + make_alias9(fl_ct_global) + "/" + snippet + "\r\n";
        std::fwrite(line.data(), 1, line.size(), out);
    }
}
