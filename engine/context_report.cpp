// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/context_report.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/finding_colour.h"
#include "engine/list_lookup.h"
#include "engine/report.h"
#include "engine/state.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/text/char_tables.h"
#include "stress/context/conc_lookup.h"
#include "stress/context/concat_no.h"
#include "stress/context/preferred_stress.h"

namespace {

// Walks the token array from tok_floor to tok_end, asks the context stress tables about each
// token, and writes a numbered and coloured line for each entry that yields a form. The same walk
// writes the periodic excerpt lines and counts the single-word keys for the closing total. Tokens
// come from the shared array bounds, while the lookup takes its position from the run's own array,
// so both must describe the same text.
constexpr std::uint32_t COLOUR_CONTEXT_LINE = 0x888888;
constexpr std::uint32_t COLOUR_FOUR_WORDS = 0x414141;
constexpr std::uint32_t COLOUR_PREFERRED = 0xFF552A;
// The words before and after a token that its context line shows.
constexpr int CONTEXT_WORDS = 3;

// The token and the words around it, each after its separator, line breaks shown as blanks.
std::string surrounding_words(const sen_rec* r) {
    // Clamped at the start of the array: for the token at index 1 the excerpt begins one word
    // back, not three.
    const sen_rec* from = r - std::min<std::ptrdiff_t>(CONTEXT_WORDS, r - tok_floor);
    // The end is exclusive, so the extra 1 takes in the token itself before the three words that
    // follow it.
    const sen_rec* to = r + std::min<std::ptrdiff_t>(CONTEXT_WORDS + 1, tok_end - r);
    std::string out;
    for (const sen_rec* p = from; p != to; ++p) {
        // The first word's separator belongs to the gap before the excerpt and is dropped.
        if (p != from) out += p->sep;
        out += p->word;
    }
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

}  // namespace

std::uint32_t context_report_colour(std::string_view key, int words, bool preferred) {
    // Tested before the word count, so a four-word key with a Latin letter gets the heading
    // colour.
    if (std::any_of(key.begin(), key.end(), [](char c) { return is_member(ascii_latin, c); }))
        return COLOUR_HEADING;
    if (words == 4) return COLOUR_FOUR_WORDS;
    return preferred ? COLOUR_PREFERRED : COLOUR_LIST_NUMBER;
}

void write_context_stress_report(const engine_run& run) {
    if (!maintainer_mode() || gl_from_audio_button != 0 || gl_TEXT_COLORING == 0) return;
    if (run.array == nullptr || !platform::is_window(run.out)) return;
    platform::Pane* out = run.out;
    int running = CONTEXT_REPORT_RUNNING_FROM;
    int single = 0;
    std::string form;
    std::string word;
    for (const sen_rec* r = tok_floor; r != tok_end; ++r) {
        const auto i = static_cast<int>(r - tok_floor);
        // Index 0 is skipped, so the first excerpt comes just before the line of token 500.
        if (i > 0 && i % CONTEXT_REPORT_CONTEXT_EVERY == 0) {
            const std::string around = surrounding_words(r);
            const std::array<ReportPart, 1> parts = {
                {{around, COLOUR_CONTEXT_LINE, Effect::plain}}};
            write_report_line(out, parts);
        }
        const arl_rec* e =
            get_stress_from_conc(sen_pos{run.array, r - run.array->floor}, form, nullptr, 0);
        // An entry that yields no form did not stress the token and gets no line.
        if (e == nullptr || form.empty()) continue;
        const int words = get_indexed_word(e->key, word);
        if (words == 1) ++single;
        // Keys of one to four words show that count. The first longer key shows 5, the next 6 and
        // so on, whatever their real lengths.
        const int number = words < CONTEXT_REPORT_RUNNING_FROM ? words : running++;
        // The value may be null, and appending a null pointer to a std::string is undefined, hence
        // the empty string.
        const std::string line = std::to_string(number) + ". " + r->word + " -> " + e->key + " " +
                                 (e->value != nullptr ? e->value : "") + " (" +
                                 std::to_string(r->offset) + ")";
        const std::array<ReportPart, 1> parts = {
            {{line, context_report_colour(e->key, words, is_preferred_stress(form) != 0),
              Effect::plain}}};
        write_report_line(out, parts);
    }
    // The literal is UTF-8 in the source and the report is Windows-1251, so it is converted first.
    // The total is written even when it is 0.
    const std::string total = utf8_to_cp1251("ЕДИНИЧНИ -> (") + std::to_string(single) + ")";
    write_heading(out, total, Effect::plain, 1);
}
