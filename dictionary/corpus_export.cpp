// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/corpus_export.cpp: one corpus-dictionary entry per call, for a batch of words.
#include "dictionary/corpus_export.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>

#include "corpus/citation_close.h"
#include "corpus/sets/membership.h"
#include "corpus/sets/summaries.h"
#include "dictionary/display.h"
#include "dictionary/entry_writers.h"
#include "dictionary/rtf_articles.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/files/editions.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/panes/transcription.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/collectors.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"

namespace {

namespace fs = std::filesystem;

// The sizes the texts of one entry are cut to.
constexpr std::size_t EXPORT_HEADER_BYTES = 1023;
constexpr std::size_t EXPORT_SHORT_LINE_BYTES = 1023;
constexpr std::size_t EXPORT_FIGURES_BYTES = 254;
// This limit counts the closing CR LF: context_line cuts its text to 2045 bytes and then adds the
// two.
constexpr std::size_t EXPORT_CONTEXT_LINE_BYTES = 2047;
constexpr std::size_t EXPORT_LONG_LIST_BYTES = 4095;
// The longest file name the file system takes, in its own bytes.
constexpr std::size_t EXPORT_FILE_NAME_BYTES = 255;
// The long context lines of the named entry take this many record positions per slot.
constexpr int EXPORT_LONG_POSITIONS = 101;
// A gap line needs this many citations.
constexpr int EXPORT_GAP_MIN = 10;
constexpr std::uint32_t EXPORT_HEADER_WORD = 0x2A00FF;
constexpr std::uint32_t EXPORT_HEADER_REST = 0xFF3800;
constexpr std::uint32_t EXPORT_HEADER_FIRST = 0x878787;
// The text opens with CR LF, so the line it begins starts on a row of its own at the end of the
// entry.
constexpr auto EXPORT_GENERATED = cp1251("\r\nГенерирано с ");
// closefile gets this one name for each orphan list, whatever the list's own file is called.
constexpr std::string_view EXPORT_MISSING_FILE_NAME = "XXX_(BG_MISSING).txt";

// Writes by length, so a view without a terminating zero will do. Callers hand over batch files
// and buckets without testing them, because a null file returns here.
void export_put(std::FILE* file, std::string_view text) {
    if (file == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
}

// Counts bytes. The entry texts are Windows-1251, one byte to a character, so a cut cannot split a
// letter.
void export_cut(std::string& text, std::size_t limit) {
    if (text.size() > limit) text.resize(limit);
}

// A trailing blank becomes a CR, or a CR is added.
void export_end_line(std::string& text) {
    // In export_statistics the header ends in a blank after a line with a zero count and in a CR
    // after a counted one. Turning the blank keeps the length, and empty text or text ending
    // otherwise is left as it is.
    if (!text.empty() && text.back() == ' ') text.back() = '\r';
}

std::span<const g_rec> export_slot(int slot) { return slot_records(slot); }

// A writable view of the same slot, from its floor record up to but not including its nd record,
// so that export_gap_line can sort in place. A null pointer or an nd not above the floor gives an
// empty span, which the sort and the searches accept.
std::span<g_rec> export_slot_mutable(int slot) {
    g_rec* floor = g_floor4[static_cast<std::size_t>(slot)];
    g_rec* nd = g_nd4[static_cast<std::size_t>(slot)];
    if (floor == nullptr || nd == nullptr || nd <= floor) return {};
    return {floor, static_cast<std::size_t>(nd - floor)};
}

// A linear search without regard to case. Records with a null string are passed over before the
// comparison.
bool export_in_slot(int slot, std::string_view s) {
    return std::ranges::any_of(export_slot(slot), [s](const g_rec& r) {
        return r.str != nullptr && equal_nocase(s, r.str);
    });
}

// The data folder as an absolute path, so that entering one export folder after another does not
// go deeper.
fs::path export_data_folder() {
    std::error_code error;
    fs::path data = fs_path(dir_altA);
    // An empty dir_altA means the folder that is current now, so this has to run before an export
    // folder is entered.
    if (data.empty()) data = fs::current_path(error);
    return fs::absolute(data, error);
}

// Makes the folder of the data folder current, made when missing; when it can be neither made
// nor entered, the data folder itself.
void enter_export_folder(const fs::path& data, std::string_view name) {
    std::error_code error;
    const fs::path target = data / fs_path(name);
    fs::create_directories(target, error);
    // A failure to make the folder does not decide anything by itself. What counts is whether the
    // folder can be entered, and the result of that call picks the fallback.
    error.clear();
    fs::current_path(target, error);
    if (error) fs::current_path(data, error);
}

std::string export_safe(std::string_view name) {
    std::string s(name);
    fix_file_name(s);
    return s;
}

// What the walk reports while it goes on: the per-file lines, and at the end of each table the
// running totals, the summaries and the table's figures.
class export_listener : public citation_listener {
public:
    // The word is copied, but the files and totals are held by reference and must outlive the
    // listener.
    export_listener(std::string_view word, const corpus_export_files& files,
                    corpus_export_totals& totals)
        : word_(word), files_(files), totals_(totals) {}

    void file_finished(int file_number_less_one, int file_citations, int table_citations) override {
        export_put(files_.log_files,
                   citation_printf(EXPORT_LONG_LIST_BYTES, "%s %d %d, tot:%d\r\n", word_.c_str(),
                                   file_number_less_one, file_citations, table_citations));
    }

    // The batch totals are raised before the "all" line is written, so that line already includes
    // this table. The header and figures grow from table to table, and search_EN_in_bulk2 takes
    // them over once the walk is done.
    void table_finished(const citation_table_summary& s, int grey, int two_candidate) override {
        totals_.hits += s.citations;
        totals_.grey += grey;
        totals_.table_runs += 1;
        const std::string line = word_ + " " + s.line + "\r\n";
        export_put(files_.log_summary, line);
        export_put(files_.log_summary,
                   citation_printf(EXPORT_LONG_LIST_BYTES, "all %d, missing %d, ct %d, %.3f%%\r\n",
                                   totals_.hits, totals_.grey, totals_.table_runs,
                                   share_of(totals_.grey, totals_.hits)));
        export_put(files_.log_files, line);
        header += s.line + "  ||  ";
        // Cutting after each table keeps the earliest summaries; once the header is full, later
        // ones fall away.
        export_cut(header, EXPORT_HEADER_BYTES);
        // With 40 citations, 5 of them grey, 3 with two candidates, and a cut walk that read 30
        // files, 12 with citations and 2 at the cap, this adds "35/40:3 +12/30:2". The plus sign
        // marks the cut.
        figures += citation_printf(EXPORT_LONG_LIST_BYTES, "%d/%d:%d %s%d/%d:%d",
                                   s.citations - grey, s.citations, two_candidate, s.cut ? "+" : "",
                                   s.files_with_citations, s.files_read, s.files_at_cap);
        export_cut(figures, EXPORT_FIGURES_BYTES);
    }

    std::string header;
    std::string figures;

private:
    std::string word_;
    const corpus_export_files& files_;
    corpus_export_totals& totals_;
};

// ---- step 4: the orphan lemmas ----

void write_orphan_file(const orphan_list& list, bool all, std::string_view word,
                       const corpus_export_files& files) {
    // The file is named after the list's measure and is created in the current folder, so the
    // caller must have entered the folder for missing words first.
    std::string name = list.measure;
    fix_file_name(name);
    // A Cyrillic byte takes two in a file name here: cut the name to what the file system holds.
    while (!name.empty() && fs_path(name + ".txt").native().size() > EXPORT_FILE_NAME_BYTES)
        name.pop_back();
    name += ".txt";
    // Binary mode keeps the CR LF written in the formats from being translated again.
    FilePtr file(std::fopen(fs_path(name).c_str(), "wb"));
    if (file == nullptr) {
        // A file that cannot be created is logged and the loop still runs, since the buckets below
        // do not depend on it.
        export_put(files.log_summary,
                   citation_printf(EXPORT_LONG_LIST_BYTES, "%.*s: cannot create %s/%s\r\n",
                                   static_cast<int>(word.size()), word.data(),
                                   EXPORT_MISSING_FOLDER.data(), name.c_str()));
    }
    int listed = 0;
    for (const orphan_record& r : list.records) {
        const char* mark = r.notnot ? "-" : "";
        // The file takes every record, with the unlisted ones marked as skipped; the buckets take
        // listed ones alone.
        if (file != nullptr)
            export_put(file.get(),
                       citation_printf(EXPORT_LONG_LIST_BYTES,
                                       r.listed ? "%s%s %d\r\n" : "---(skip) %s%s %d\r\n", mark,
                                       r.lemma.c_str(), r.count));
        if (!all || !r.listed) continue;
        // The word is written when the first listed lemma turns up, so a word without one leaves
        // no trace in the three buckets.
        if (++listed == 1)
            for (int b : {90, 91, 92}) export_put(files.buckets[b], word);
        const std::string entry =
            citation_printf(EXPORT_LONG_LIST_BYTES, " %s%s%d", mark, r.lemma.c_str(), r.count);
        // The buckets hold the first 3, 6 and 10 listed lemmas. With 7 listed, bucket 90 gets
        // three, 91 gets six and 92 gets all seven.
        if (listed <= 3) export_put(files.buckets[90], entry);
        if (listed <= 6) export_put(files.buckets[91], entry);
        if (listed <= 10) export_put(files.buckets[92], entry);
    }
    // Ends the bucket lines that the first listed lemma opened, under the same condition, so no
    // stray empty line appears.
    if (listed > 0)
        for (int b : {90, 91, 92}) export_put(files.buckets[b], "\r\n");
    if (file != nullptr) closefile(std::move(file), EXPORT_MISSING_FILE_NAME);
}

// ---- step 5: the context pairs ----

void write_context_pairs(std::string_view word_view, const corpus_export_files& f) {
    const std::string word(word_view);
    struct row {
        int slot;
        std::FILE* context;
        std::FILE* pairs;
        bool left;
    };
    // The flag at the end says on which side of the word the neighbour stands. The two rows with a
    // null pairs file get context lines but no pairs.
    const row rows[] = {
        {CITATION_SLOT_LEFT1, f.ctx_left1, f.pairs_left1, true},
        {CITATION_SLOT_RIGHT1, f.ctx_right1, f.pairs_right1, false},
        {CITATION_SLOT_LEFT23, f.ctx_left23, nullptr, true},
        {CITATION_SLOT_RIGHT23, f.ctx_right23, nullptr, false},
        {CITATION_SLOT_LEFT2, f.ctx_left2, f.pairs_left2, true},
        {CITATION_SLOT_RIGHT2, f.ctx_right2, f.pairs_right2, false},
    };
    for (const row& r : rows) {
        for (const g_rec& g : export_slot(r.slot)) {
            if (g.str == nullptr) continue;
            const int count = static_cast<int>(g.count);
            export_put(r.context, citation_printf(EXPORT_LONG_LIST_BYTES, "%s |%s| %d\r\n",
                                                  word.c_str(), g.str, count));
            if (r.pairs == nullptr) continue;
            // The pair keeps the order of the running text: for the word "tea", a left neighbour
            // "strong" counted 12 times gives "strong_tea 12", and a right neighbour "cup" counted
            // 5 times gives "tea_cup 5".
            export_put(r.pairs, r.left ? citation_printf(EXPORT_LONG_LIST_BYTES, "%s_%s %d\r\n",
                                                         g.str, word.c_str(), count)
                                       : citation_printf(EXPORT_LONG_LIST_BYTES, "%s_%s %d\r\n",
                                                         word.c_str(), g.str, count));
        }
    }
}

// ---- step 6: the context lines ----

std::string context_line(std::string_view word, int n13, int n2, int& sum_all) {
    // Each slot adds its count sum, its number of records and then its first records, with a bar
    // between slots. For "tea" with "strong" 12 and "hot" 5 in the first slot the line starts "tea
    // 17/2 strong12 hot5 |". The loop relies on the six slot numbers being consecutive.
    std::string line = std::string(word) + " ";
    sum_all = 0;
    for (int slot = CITATION_SLOT_LEFT1; slot <= CITATION_SLOT_RIGHT2; ++slot) {
        const std::span<const g_rec> records = export_slot(slot);
        int sum = 0;
        // The sum runs over all records of the slot, also those beyond the n that are printed, so
        // sum_all does not depend on n13 or n2.
        for (const g_rec& r : records) sum += static_cast<int>(r.count);
        sum_all += sum;
        line += citation_printf(EXPORT_LONG_LIST_BYTES,
                                slot == CITATION_SLOT_LEFT1 ? "%d/%d " : "|%d/%d ", sum,
                                static_cast<int>(records.size()));
        // The last two slots, the two-word contexts, take n2 records and the four before them n13.
        // A record with a null string uses up one of these places without printing.
        const int n = slot >= CITATION_SLOT_LEFT2 ? n2 : n13;
        for (std::size_t i = 0; i < records.size() && i < static_cast<std::size_t>(n); ++i)
            if (records[i].str != nullptr)
                line += citation_printf(EXPORT_LONG_LIST_BYTES, "%.50s%u ", records[i].str,
                                        records[i].count);
    }
    if (!line.empty() && line.back() == ' ') line.pop_back();
    // The cut comes before the line end is added, so that even an overlong line still ends in CR
    // LF.
    export_cut(line, EXPORT_CONTEXT_LINE_BYTES - 2);
    return line + "\r\n";
}

// ---- step 7: the statistics and the texts built from them ----

struct entry_texts {
    // Starts as a copy of what the listener gathered. export_statistics extends the header, while
    // the figures are just read.
    std::string header;
    std::string figures;
};

void export_statistics(std::string_view word_view, platform::Pane* stats, const citation_totals& t,
                       bool last_complete, entry_texts& texts, const corpus_export_files& f) {
    const std::string word(word_view);
    std::string& header = texts.header;
    const std::string totals = totals_text(t);
    write_totals_line(stats, totals);
    export_put(f.log_summary, word + " " + totals + "\r\n");
    const double recognised_share = share_of(t.recognised(), t.total);
    for (int b : recognised_buckets(t.total, recognised_share))
        export_put(f.buckets[static_cast<std::size_t>(b)], word + " " + totals + "\r\n");
    // Whether the last table was read to its end picks one of the two logs, so a word's totals
    // line lands in one or the other.
    export_put(last_complete ? f.log_complete : f.log_capped, word + " " + totals + "\r\n");

    std::string summary;
    concatenate_c_words(word, summary, false, true, true);
    // The first CR must stand directly before the word: colour_header finds the first line by that
    // CR and expects the word right behind it.
    header += totals + "\r" + word + " " + summary + "\r";
    std::string short_line = word + " ";

    export_put(f.log_summary, word);
    for (const statistics_line& l : candidate_lines(t)) {
        write_statistics_line(stats, l, 1);
        export_put(f.log_summary, " " + l.text);
        // A translation with a count gets a line of its own, while those with a zero count follow
        // one another on the same line.
        header += l.text + (l.count != 0 ? "\r" : " ");
        // A translation counted 12 times with a share of 30 percent adds its marked text and
        // "12/30"; without a count it adds the text and "0".
        short_line += l.count != 0 ? citation_printf(EXPORT_LONG_LIST_BYTES, "%s%d/%.0f ",
                                                     l.marked.c_str(), l.count, l.share)
                                   : citation_printf(EXPORT_LONG_LIST_BYTES, "%s%d ",
                                                     l.marked.c_str(), l.count);
    }
    export_put(f.log_summary, "\r\n");
    export_end_line(header);

    const statistics_line other = other_line(t);
    write_other_line(stats, other, 1);
    header += other.text + "\r\r";
    const std::size_t cut_back = short_line.size();
    const std::string grey_part =
        citation_printf(EXPORT_LONG_LIST_BYTES, ":%d/%.0f|", t.grey, other.share);
    // The list is cut before the grey part and the table figures are joined on, so a long list
    // cannot push them out of the written line.
    export_cut(short_line, EXPORT_SHORT_LINE_BYTES);
    export_put(f.line_translations, short_line + grey_part + texts.figures + "\r\n");
    short_line.resize(std::min(cut_back, short_line.size()));

    bool any = false;
    // The glosses join the same short line that already holds the translations, and that line is
    // cut again below. When the translations fill it, the glosses are what gets lost.
    for (int slot : {CITATION_SLOT_NOT_REAL, CITATION_SLOT_NOTNOT}) {
        const std::vector<statistics_line> lines = gloss_lines(slot);
        if (!lines.empty()) export_put(f.log_summary, word);
        for (const statistics_line& l : lines) {
            write_statistics_line(stats, l, 1);
            export_put(f.log_summary, " " + l.text);
            header += l.text + (l.count != 0 ? "\r" : " ");
            short_line +=
                citation_printf(EXPORT_LONG_LIST_BYTES, "%s%d ", l.marked.c_str(), l.count);
        }
        // A slot without glosses wrote no word to the log, so it must not end a line there either.
        if (lines.empty()) continue;
        any = true;
        export_put(f.log_summary, "\r\n");
        export_end_line(header);
    }
    if (any) header += "\r";
    export_cut(short_line, EXPORT_SHORT_LINE_BYTES);
    export_put(f.line_extra, short_line + grey_part + texts.figures + "\r\n");
    export_put(f.log_summary, "\r\n");
    // The final cut fixes the header's length, which search_EN_in_bulk2 later uses as a position
    // in the pane.
    export_cut(header, EXPORT_HEADER_BYTES);
}

// ---- steps 8 and 9: the gap line and the top-share buckets ----

void export_gap_line(std::string_view word, const citation_totals& t,
                     const corpus_export_files& f) {
    std::span<g_rec> candidates = export_slot_mutable(CITATION_SLOT_CANDIDATES);
    // Sorts the slot itself, and does so before the early returns below. export_top_share takes
    // the k-th record for the k-th candidate, so it has to run after this function even for words
    // that get no gap line.
    std::stable_sort(candidates.begin(), candidates.end(), sort_less<cmp_g_strcasecmp_ct_nm>{});
    const auto top = std::ranges::find_if(candidates, [](const g_rec& r) { return r.str; });
    const std::span<const g_rec> orphans = export_slot(CITATION_SLOT_ORPHANS_ALL);
    if (top == candidates.end() || orphans.empty() || t.total < EXPORT_GAP_MIN) return;
    // Takes the first orphan in slot order that is in neither fixed table and not among the
    // records of the NOTNOT slot.
    const auto lemma = std::ranges::find_if(orphans, [](const g_rec& r) {
        return r.str != nullptr && !in_fixed(gl_fixed08, r.str) && !in_fixed(gl_fixed06a, r.str) &&
               !export_in_slot(CITATION_SLOT_NOTNOT, r.str);
    });
    // The line is written when an orphan is at least as frequent as the best candidate. With a top
    // count of 4, a lemma count of 7 or 4 passes and 3 does not. A top count of 2 or less goes to
    // bucket 81 as well.
    if (lemma == orphans.end() || lemma->count < top->count) return;
    const std::string line = citation_printf(EXPORT_LONG_LIST_BYTES, "%.*s %s %u %s %u\r\n",
                                             static_cast<int>(word.size()), word.data(), top->str,
                                             top->count, lemma->str, lemma->count);
    export_put(f.buckets[80], line);
    if (top->count <= 2) export_put(f.buckets[81], line);
}

void export_top_share(std::string_view word, const citation_totals& t,
                      const corpus_export_files& f) {
    const std::span<const g_rec> ranked = export_slot(CITATION_SLOT_CANDIDATES);
    const auto top = std::ranges::find_if(ranked, [](const g_rec& r) { return r.str; });
    // Without a named candidate or a citation there is no share to work out, so no bucket gets a
    // line.
    if (top == ranked.end() || t.total < 1) return;
    const double share = share_of(static_cast<int>(top->count), t.total);
    std::string list;
    for (const g_rec& r : ranked)
        if (r.str != nullptr)
            list += citation_printf(EXPORT_LONG_LIST_BYTES, "%s%u ", r.str, r.count);
    if (!list.empty()) list.pop_back();
    const std::string line =
        citation_printf(EXPORT_LONG_LIST_BYTES, "%.*s  %.0f%% of %d  (%d bg)  %s\r\n",
                        static_cast<int>(word.size()), word.data(), share, t.total,
                        static_cast<int>(ranked.size()), list.c_str());
    for (int b : top_share_buckets(t.total, share, ranked))
        export_put(f.buckets[static_cast<std::size_t>(b)], line);
}

// ---- step 10: the entry in the pane ----

void colour_header(platform::Pane* pane, std::string_view header, std::string_view word) {
    // Offsets in the header serve directly as pane positions. This holds because the header is
    // inserted at position 0 and has one byte to a character. A header without a CR stays
    // uncoloured.
    const std::size_t first_end = header.find('\r');
    if (first_end == std::string_view::npos) return;
    const auto at = [](std::size_t n) { return static_cast<std::int32_t>(n); };
    ColorRangeOn(pane, 0, at(first_end), platform::FORMAT_COLOUR, EXPORT_HEADER_FIRST, 0);
    const std::size_t second = first_end + 1;
    std::size_t second_end = header.find('\r', second);
    if (second_end == std::string_view::npos) second_end = header.size();
    // The header may have been cut inside its second line, so the word's range is held within that
    // line.
    const std::size_t word_end = std::min(second + word.size(), second_end);
    ColorRangeOn(pane, at(second), at(word_end), platform::FORMAT_COLOUR, EXPORT_HEADER_WORD, 0);
    if (second_end > word_end)
        ColorRangeOn(pane, at(word_end), at(second_end), platform::FORMAT_COLOUR,
                     EXPORT_HEADER_REST, 0);
}

std::string generated_line() {
    std::string title = utf16_to_cp1251(edition_texts(Edition::dictionary).title);
    const std::size_t first = title.find_first_not_of(' ');
    title = first == std::string::npos ? std::string() : title.substr(first);
    while (!title.empty() && title.back() == ' ') title.pop_back();
    const std::time_t now = std::time(nullptr);
    std::string when;
    // asctime ends its text with a newline, which is taken off below so that the version stays on
    // the same line. If the local time cannot be had, the stamp is left empty.
    if (const std::tm* local = std::localtime(&now)) when = std::asctime(local);
    if (!when.empty() && when.back() == '\n') when.pop_back();
    return std::string(EXPORT_GENERATED.view()) + title + ", " + when + ", v" +
           std::string(kiv_version);
}

std::string entry_name_of(std::string_view word, const citation_totals& t, bool in_dictionary,
                          bool hard) {
    std::string named(word);
    std::string transcription;
    if (GetTranscription(word, transcription) > 0 && !transcription.empty())
        named += " " + transcription;
    std::string summary;
    concatenate_c_words_SHORT_RANK(word, summary, false, true);
    // The plus or minus tells whether the word is in the dictionary list. The rank and the hard
    // mark show up in the name just when the summary is empty.
    return corpus_entry_name(named, summary, in_dictionary ? '+' : '-', t.recognised(), t.total,
                             GetRankInt(word), hard);
}

// The folder stays current after the save, so save_rtf can be given a bare file name. The data
// folder must be absolute, or a second save would look for its folder inside the first.
void save_entry(const fs::path& data, std::string_view folder, const std::string& name,
                platform::Pane* pane) {
    enter_export_folder(data, folder);
    save_rtf(name, pane);
}

}  // namespace

std::vector<int> top_share_buckets(int total, double top_share, std::span<const g_rec> ranked) {
    std::vector<int> out;
    // A total from 1 to 20 is too small for shares to sort by: such a word goes to 8 and 23 and to
    // none of the others. A total below 1 gives an empty list.
    if (total >= 1 && total < EXPORT_MANY_CITATIONS) return {8, 23};
    if (total < EXPORT_MANY_CITATIONS) return out;
    // The limits are nested, so a word goes to each bucket whose limit it is under: a share of 12
    // gives 3, 4, 5, 6 and 7.
    const double below[] = {5, 7.5, 10, 15, 20, 25, 30, 35};
    for (int i = 0; i < 8; ++i)
        if (top_share < below[i]) out.push_back(i);
    // These work the other way round, from bucket 10 up to 22: a share of 42 gives 10 to 15. A
    // share from 15 to below 35 gets buckets from both groups.
    const double at_least[] = {15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 95};
    for (int i = 0; i < 13; ++i)
        if (top_share >= at_least[i]) out.push_back(10 + i);
    // Here k counts from 1 and must not be 0. A rank beyond the list counts as 0, so short lists
    // fail the thresholds without a separate test.
    const auto count_of = [ranked](std::size_t k) {
        return k <= ranked.size() ? static_cast<int>(ranked[k - 1].count) : 0;
    };
    struct rung {
        std::size_t k;
        int first_bucket;
        std::initializer_list<int> thresholds;
    };
    // Each rung tests the count of the k-th candidate against rising thresholds, with one bucket
    // per threshold. A second candidate with a count of 45 passes 20, 30 and 40 and gives 30, 31
    // and 32.
    for (const rung& r :
         {rung{2, 30, {20, 30, 40, 50, 60, 70}}, rung{3, 36, {10, 20, 30, 40}},
          rung{4, 40, {10, 20, 30}}, rung{5, 43, {5, 10, 15, 20}}, rung{8, 47, {5}}}) {
        int b = r.first_bucket;
        for (int th : r.thresholds) {
            if (count_of(r.k) >= th) out.push_back(b);
            // Advances whether or not the threshold was met, which ties each bucket number to its
            // threshold.
            ++b;
        }
    }
    // Buckets 48 and 50 ask how many records there are, 49 and 51 whether the 10th or 15th has a
    // count. Ten candidates of which the last was not counted give 48 without 49.
    if (ranked.size() >= 10) out.push_back(48);
    if (count_of(10) != 0) out.push_back(49);
    if (ranked.size() >= 15) out.push_back(50);
    if (count_of(15) != 0) out.push_back(51);
    return out;
}

std::vector<int> recognised_buckets(int total, double recognised_share) {
    std::vector<int> out;
    if (total < EXPORT_RECOGNISED_MIN) return out;
    // A share of 23 is below 30, 40 and 50 and gives 63, 64 and 65; from 50 up the list is empty.
    for (int i = 0; i < 5; ++i)
        if (recognised_share < 10.0 * (i + 1)) out.push_back(61 + i);
    return out;
}

std::string corpus_entry_name(std::string_view word_and_transcription,
                              std::string_view short_summary, char mark, int recognised, int total,
                              int rank, bool hard) {
    const std::string word(word_and_transcription);
    if (short_summary.empty()) {
        // For "tea" with rank 3456, hard, in the dictionary and 18 of 25 recognised this gives
        // "__tea 3! + 18-25". The division drops the remainder.
        std::string name =
            citation_printf(EXPORT_LONG_LIST_BYTES, "__%s %d%s %c %d-%d", word.c_str(), rank / 1000,
                            hard ? "!" : "", mark, recognised, total);
        export_cut(name, EXPORT_NAME_MAX);
        return name;
    }
    const std::string head = word + "  ";
    const std::string tail =
        citation_printf(EXPORT_LONG_LIST_BYTES, " %c %d-%d", mark, recognised, total);
    std::string summary(short_summary);
    if (head.size() + summary.size() + tail.size() > EXPORT_NAME_MAX) {
        const std::size_t fixed = head.size() + tail.size();
        // Not even the ellipsis would fit between head and tail. Leaving here also keeps the
        // unsigned subtraction below from wrapping round.
        if (fixed + 1 > EXPORT_NAME_MAX) {
            std::string name = head + summary + tail;
            export_cut(name, EXPORT_NAME_MAX);
            return name;
        }
        // The summary alone gives way, while the word and the counts stay whole. With a head of 5
        // bytes and a tail of 8 it is cut to 108, and the ellipsis brings the name to exactly 122.
        summary.resize(EXPORT_NAME_MAX - fixed - 1);
        summary += EXPORT_ELLIPSIS;
    }
    return head + summary + tail;
}

int search_EN_in_bulk2(std::string_view word_view, const corpus_export_setup& setup,
                       const corpus_export_files& files, corpus_export_totals& totals) {
    if (cs_glob_bulk[0].count == 0 || !platform::is_window(setup.output)) return 0;
    const std::string word(word_view);
    platform::Pane* out = setup.output;
    platform::Pane* stats = platform::is_window(setup.statistics) ? setup.statistics : out;
    const silenced_pane out_silenced(out);
    // When both roles fall to one pane this gets null, so that the pane is not silenced twice.
    const silenced_pane stats_silenced(stats != out ? stats : nullptr);

    prepare_citation_slots(word);
    const bool usable = std::ranges::any_of(
        export_slot(CITATION_SLOT_CANDIDATES),
        [](const g_rec& r) { return r.str != nullptr && !in_fixed(gl_sum_buda_fixed06, r.str); });
    // A word without a usable candidate is logged but not dropped: the walk and all later steps
    // still run for it.
    if (!usable) export_put(files.log_summary, word + " BAD\r\n\r\n");

    export_listener listener(word, files, totals);
    citation_walk_setup walk;
    walk.heading = setup.heading;
    walk.label_colour = setup.label_colour;
    walk.file_cap = gl_RTF_FILE_LIMIT_MANY;
    walk.interactive = false;
    walk.listener = &listener;
    citation_panes panes;
    panes.output = out;
    panes.statistics = stats;
    panes.status_label = setup.status_label;
    const citation_walk_result result = walk_citations_EN(word, panes, walk);

    const citation_totals t = totals_of(result);
    const fs::path data = export_data_folder();
    // Stands before the first change of folder, because the steps below move the current folder
    // several times.
    RememberedFolder back;
    const orphan_list all = orphan_list_of(CITATION_SLOT_ORPHANS_ALL, false, word, t);
    const orphan_list grey = orphan_list_of(CITATION_SLOT_ORPHANS_GREY, true, word, t);
    enter_export_folder(data, EXPORT_MISSING_FOLDER);
    write_orphan_file(all, true, word, files);
    write_orphan_file(grey, false, word, files);

    // write_context_pairs and context_line read these six slots record by record, so this pass has
    // to come before both.
    for (int slot = CITATION_SLOT_LEFT1; slot <= CITATION_SLOT_RIGHT2; ++slot)
        FinishGmakeCase4(slot);
    write_context_pairs(word, files);

    int context_sum = 0;
    export_put(files.context_long,
               context_line(word, CONTEXT_ONE_THREE_POSITIONS, CONTEXT_TWO_POSITIONS, context_sum));
    // The same line with fewer records per slot. The sum covers all records and so comes out as in
    // the long line; a word without context is left out of the short file.
    const std::string short_context = context_line(word, 10, 8, context_sum);
    if (context_sum > 0) export_put(files.context_short, short_context);

    entry_texts texts{listener.header, listener.figures};
    export_statistics(word, stats, t, result.last_table_complete, texts, files);
    export_gap_line(word, t, files);
    export_top_share(word, t, files);

    const std::string& header = texts.header;
    // The walk has already filled the pane with citations. Selecting the very start puts the
    // header in front of them, which makes header offsets valid as pane positions.
    out->set_selection(0, 0);
    ACPtoREKillNoFocus(out, header);
    colour_header(out, header, word);
    const auto header_end = static_cast<std::int32_t>(header.size());
    insert_top_context_lines(out, header_end);
    KivShowMessage(out, "", 1);
    if (t.first_table > 0) append_context_title(out);
    // The range is kept because these short lines belong to the first saved file alone; they are
    // removed again before the long ones go in.
    const platform::Range short_lines =
        put_context_lines(out, -1, CONTEXT_ONE_THREE_POSITIONS, CONTEXT_TWO_POSITIONS);
    append_orphan_block(out, all, grey);
    // Saved at this point, the copy named after the word holds the short context lines and the
    // orphan block, but not the generated line or the dictionary line added below.
    save_entry(data, EXPORT_RTF_FOLDER, export_safe(word), out);

    if (short_lines.end > short_lines.start) {
        out->set_selection(short_lines.start, short_lines.end);
        ACPtoREKillNoFocus(out, "");
    }
    // The long lines go in where the short ones began, a position that their removal does not
    // move.
    put_context_lines(out, short_lines.start, EXPORT_LONG_POSITIONS, EXPORT_LONG_POSITIONS,
                      EXPORT_LONG_LIST_BYTES);
    if (t.total >= 1) {
        // Taken before the text is appended, so that the colouring starts exactly at the new line.
        const std::int32_t p = GetReEndOffset(out);
        KivShowMessage(out, generated_line(), 2);
        ColorRangeOn(out, p, GetReEndOffset(out), COLOUR_AND_BOLD, EXPORT_GENERATED_COLOUR, 0);
    }
    const arl_rec* entry = find_in_list(b_glob[LIST_B_EN_BG], word);
    // The line needs an entry with a value, whereas the plus in the file name just needs the entry
    // to be found.
    if (has_value(entry)) WriteOneLineKeyPlusStem(out, word, *entry, header_end, nullptr);
    const bool hard = is_in_hard(word) != nullptr;
    const std::string name = export_safe(entry_name_of(word, t, entry != nullptr, hard));
    save_entry(data, EXPORT_NAMED_FOLDER, name, out);
    if (hard) save_entry(data, EXPORT_HARD_FOLDER, name, out);

    export_put(files.header_dump, word + "  " + header + "\r");
    return result.found ? 1 : 0;
}
