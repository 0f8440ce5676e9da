// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/end/subtitles.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/check_hooks.h"
#include "engine/report.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/output_names.h"
#include "foundation/text/sentence_ends.h"

namespace {

// Turns the token records of a checked subtitle text into spoken text and writes the statistics
// block on it. compact_subtitle_records is the core: it walks the records block by block, drops
// numbers and time lines, and returns copies that share the text storage of the originals, which
// therefore has to outlive them. prepare_subtitles runs it from tok_floor to tok_end, stores the
// result in sen_subtitle and writes the spoken-text file from there. write_subtitle_statistics
// stands apart and works from the counters alone, so it belongs after the last sentence has been
// counted.
constexpr std::uint32_t COLOUR_SUBTITLE_STATISTICS = 0xFF3800;
// The file's first spoken word: the number, the start time and the end time come before it.
constexpr std::ptrdiff_t FIRST_SPOKEN_RECORD = 3;
constexpr int BLOCK_BREAK_CRS = 2;

bool subtitle_block_break(const sen_rec& r) {
    empty_info info;
    GetEmptyInfo(info, sen_sep(r));
    return info.cr_count >= BLOCK_BREAK_CRS;
}

void subtitle_put(std::FILE* f, std::string_view text) {
    if (f != nullptr && !text.empty()) std::fwrite(text.data(), 1, text.size(), f);
}

// Separator and word of every record, as they stand.
void subtitle_write_records(std::string_view prefix, const sen_rec* first, const sen_rec* end) {
    SavedFile out = generate_file_from_dropped_or_predifined(prefix);
    if (!out) return;
    for (const sen_rec* r = first; r != end; ++r) {
        subtitle_put(out.get(), sen_sep(*r));
        subtitle_put(out.get(), sen_word(*r));
    }
    out.commit();
}

}  // namespace

std::vector<sen_rec> compact_subtitle_records(const sen_rec* array_first, const sen_rec* first,
                                              const sen_rec* end) {
    std::vector<sen_rec> out;
    // Holds the separator of the latest block break until the next spoken word takes it. It starts
    // empty in each call, so a range that opens on a later block's number leaves its first spoken
    // word with its own separator.
    const char* pending = nullptr;
    const sen_rec* r = first;
    while (r < end) {
        // A range may start in the middle of a block, as a sentence does; then neither test holds
        // and copying starts at once. With the records 1, start time, end time, Hello the scan
        // stops at the end time, whose separator is the arrow, and the step after it lands on
        // Hello.
        if (r == array_first || subtitle_block_break(*r)) {
            while (r < end && sen_sep(*r) != SUBTITLE_TIME_ARROW) ++r;
            if (r == end) break;  // a block without a time line: nothing more is spoken text
            ++r;
        }
        for (; r < end && !subtitle_block_break(*r); ++r) {
            sen_rec copy = *r;
            if (pending != nullptr) {
                copy.sep = pending;
                // Only the pointer was kept, so the size of the word's own separator must not stay
                // beside it.
                copy.sep_size = SEN_SIZE_UNKNOWN;
                pending = nullptr;
            } else if (r - array_first == FIRST_SPOKEN_RECORD) {
                copy.sep = glZero;
                copy.sep_size = 0;
            }
            out.push_back(copy);
        }
        // A block without spoken words adds no copy, and the break after it replaces the one still
        // pending.
        if (r < end) pending = r->sep;
    }
    return out;
}

void write_subtitle_statistics(platform::Pane* out, const subtitle_counters& c) {
    if (!platform::is_window(out)) return;
    const long double words = c.words;
    // 200 words with 120 in known sentences, 10 in known openings and 20 after commas give 60.00
    // here and 75.00 for the figure below; without words both stay 0 and nothing is divided by
    // zero.
    const long double known_share =
        c.words != 0 ? static_cast<long double>(c.words_in_known) * 100 / words : 0;
    const long double success =
        c.words != 0 ? static_cast<long double>(c.words_in_known + c.known_initial_clause +
                                                c.known_after_comma) *
                           100 / words
                     : 0;
    std::int32_t counted = 0;
    for (const std::int32_t n : c.known_of_length) counted += n;
    const auto cp = [](const char* utf8) { return utf8_to_cp1251(utf8); };
    std::string block;
    const auto line = [&block, &cp](const char* label, std::int32_t value) {
        char text[160];
        std::snprintf(text, sizeof text, "%s %d\r", cp(label).c_str(), static_cast<int>(value));
        block += text;
    };
    line("Брой изречения:", c.sentences);
    line("Познати изречения:", c.known_sentences);
    static constexpr std::array<const char*, SUBTITLE_COUNTED_LENGTHS> LENGTH_LABELS = {
        "от 1 дума:", "от 2 думи:", "от 3 думи:", "от 4 думи:",
        "от 5 думи:", "от 6 думи:", "от 7 думи:", "от 8 думи:"};
    for (std::size_t i = 0; i < SUBTITLE_COUNTED_LENGTHS; ++i)
        line(LENGTH_LABELS[i], c.known_of_length[i]);
    // Sentences longer than the counted lengths have no counter of their own: 12 known with 9 in
    // the array leaves 3.
    line("от над 8 думи:", c.known_sentences - counted);
    block += "----------------\r";
    line("Брой думи общо:", c.words);
    line("Брой думи в познати изречения:", c.words_in_known);
    line("Брой познати думи от начало на изреч. до запетая:", c.known_initial_clause);
    line("Брой познати думи от запетая до пунктуация:", c.known_after_comma);
    block += "----------------\r";
    char shares[256];
    std::snprintf(shares, sizeof shares, "%s %.2Lf%%\r%s %.2Lf%%)\r",
                  cp("Брой думи в познати изречения към всички думи:").c_str(), known_share,
                  cp("Успеваемост:").c_str(), success);
    block += shares;

    const std::int32_t end = out->length();
    colour_report_range(out, end, end, COLOUR_BLACK, Effect::plain);
    write_report_line_w(out, u"\r\nСтатистика за субтитрите:", COLOUR_SUBTITLE_STATISTICS,
                        Effect::bold);
    const std::int32_t start =
        write_report_line_w(out, cp1251_to_utf16(block), COLOUR_SUBTITLE_STATISTICS, Effect::plain);
    out->set_selection(start, start);
}

void prepare_subtitles(const engine_run& run) {
    if (gl_fg_subtitle == 0) return;
    if (run.outcome != nullptr) run.outcome->subtitle_text = true;
    smakeS();
    sen_rewind(sen_subtitle);
    const std::vector<sen_rec> spoken = compact_subtitle_records(tok_floor, tok_floor, tok_end);
    // The array has room for every token of the right-pane array, whose records these are.
    const std::ptrdiff_t room = sen_subtitle.block + sen_subtitle.records - sen_subtitle.nd;
    // Records beyond the room are dropped without a message, and the file written below then lacks
    // them too.
    for (std::size_t i = 0; i < spoken.size() && static_cast<std::ptrdiff_t>(i) < room; ++i)
        *sen_subtitle.nd++ = spoken[i];
    if (gl_STRIP_TIMECODE == 0) return;
    subtitle_write_records("NO_TIME_CODE", sen_subtitle.floor, sen_subtitle.nd);
    if (maintainer_mode()) subtitle_write_records("TIME_CODE", tok_floor, tok_end);
}
