// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/lookup_blocks.h"

#include "corpus/coloured_lines.h"
#include "corpus/searches.h"
#include "dictionary/corpus_set_lines.h"
#include "dictionary/english_definitions.h"
#include "dictionary/grouped_forms.h"
#include "corpus/stems.h"
#include "engine/check_hooks.h"
#include "engine/translate_text.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"

#include <array>
#include <span>
#include <string>

namespace {

constexpr std::uint32_t COLOUR_STATS = 0xFF3800;
constexpr std::uint32_t COLOUR_HEADING = 0x878787;
constexpr std::uint32_t COLOUR_STATSLR_MISSING = 0x006800;
constexpr std::uint32_t COLOUR_REVERSE_NUMBER = 0xFF3800;
constexpr std::uint32_t COLOUR_REVERSE_VALUE = 0x878787;
// The lines of a context-word statistics value, first to sixth.
constexpr std::array<std::uint32_t, 6> STATSLR_COLOURS{0xB34517, 0xFFAA00, 0x006800,
                                                       0x00C000, 0xFF2A7F, 0xFF2AD4};
// Starts with its own line break because it is appended after the results of the first search.
constexpr std::string_view STEM_SEPARATOR = "\n------------ stem ------------";

// The printers below stay silent for an empty list, instead of reporting each word as missing from
// it.
bool list_empty(int list) { return descriptor(list).count == 0; }

// "W (not in name)" in the colour, for a word the statistics list lacks.
void not_in_line(platform::Pane* pane, std::string_view word, std::string_view name,
                 std::uint32_t colour) {
    std::string text;
    append_cut(text, word);
    append_cut(text, " (not in ");
    append_cut(text, name);
    append_cut(text, ")");
    append_line_in(pane, text, colour);
}

void heading_line(platform::Pane* pane, std::string_view text) {
    ColouredLine line{std::string(text), 1, {}};
    line.ranges.push_back({0, line_pos(text.size()), COLOUR_HEADING, Paint::colour_only});
    append_coloured_line(pane, line);
}

// The base word the dictionary entry of the word names ("pl. of", "pt/pp of", ...); empty when
// its entry names none.
std::string base_word_of(std::string_view word) {
    // Stays empty when the word is empty, has no entry or has an entry without a value, so the
    // caller needs only one test.
    std::string stem;
    const arl_rec* r = word.empty() ? nullptr : find_listed(LIST_B_EN_BG, word);
    if (r != nullptr && r->value != nullptr) GetStem(r->value, stem, STEM_MAX + 1);
    return stem;
}

// Checks the pane again, because the callers last tested it before all the printing.
void redraw_on(platform::Pane* pane) {
    if (platform::is_window(pane)) pane->set_redraw(true);
}

}  // namespace

// Unlike the statistics printers, this one says nothing about a word its list lacks.
void print_bulk(platform::Pane* pane, std::string_view word) {
    if (list_empty(LIST_B_ENGLISH_BULGARIAN) || word.empty()) return;
    const arl_rec* r = find_listed(LIST_B_ENGLISH_BULGARIAN, word);
    if (r == nullptr || r->value == nullptr) return;
    std::string text;
    append_cut(text, "bulk: ");
    // The key is printed as the list stores it, which may differ from the spelling that was looked
    // up.
    append_cut(text, r->key);
    append_cut(text, " ");
    append_cut(text, r->value);
    append_line_in(pane, text, COLOUR_STATS);
}

// There are three quiet or short ways out: an empty list prints nothing, a word that is not found
// prints the "not in" line, and an entry without a value prints nothing. The heading is written
// only once there is a value to follow it.
void print_statsmiss(platform::Pane* pane, std::string_view word) {
    if (list_empty(LIST_B_STATSMISS)) return;
    // An empty word is not searched for and is handled as one the list lacks.
    const arl_rec* r = word.empty() ? nullptr : find_listed(LIST_B_STATSMISS, word);
    if (r == nullptr) return not_in_line(pane, word, "statsmiss", COLOUR_STATS);
    if (r->value == nullptr) return;
    heading_line(pane, "missing:");
    std::string value;
    append_cut(value, r->value);
    append_line_in(pane, value, COLOUR_STATS);
}

void print_statsbg(platform::Pane* pane, std::string_view word) {
    if (list_empty(LIST_B_STATSBG)) return;
    const arl_rec* r = word.empty() ? nullptr : find_listed(LIST_B_STATSBG, word);
    if (r == nullptr) return not_in_line(pane, word, "statsbg", COLOUR_STATS);
    if (r->value == nullptr) return;
    std::string value;
    append_cut(value, r->value);
    append_line_in(pane, value, COLOUR_STATS);
}

void print_statslr(platform::Pane* pane, std::string_view word) {
    if (list_empty(LIST_B_STATSLR)) return;
    const arl_rec* r = word.empty() ? nullptr : find_listed(LIST_B_STATSLR, word);
    if (r == nullptr) return not_in_line(pane, word, "statslr", COLOUR_STATSLR_MISSING);
    if (r->value == nullptr) return;
    heading_line(pane, STATSLR_HEADING);
    // The stored value is shared by every lookup: its sections become lines in a copy.
    ColouredLine line;
    append_cut(line.text, r->value);
    std::size_t from = 0;
    std::size_t section = 0;
    // Each bar ends a section and becomes a line break. With "a|b" the bar at 1 closes the range 0
    // to 1 in the first colour, and the rest, 2 to 3, gets the second. At most five bars are
    // turned, one fewer than the colours, so section stays a valid index and further bars remain
    // as text in the sixth line. A bar at position 0 is left alone.
    for (std::size_t i = 1; i < line.text.size() && section + 1 < STATSLR_COLOURS.size(); ++i) {
        if (line.text[i] != '|') continue;
        line.text[i] = '\n';
        // The range stops before the line break, and the next one starts after it.
        line.ranges.push_back({line_pos(from), line_pos(i), STATSLR_COLOURS[section]});
        from = i + 1;
        ++section;
    }
    // The last section has no bar to close it; a value without bars is coloured here as a whole.
    line.ranges.push_back({line_pos(from), line_pos(line.text.size()), STATSLR_COLOURS[section]});
    append_coloured_line(pane, line);
}

void print_all_eng_from_bulgarian_english_unsorted(platform::Pane* pane, std::string_view word) {
    if (gl_SEARCH_ENG_IN_UNSORTED == 0 || word.empty() || list_empty(LIST_B_BULGARIAN_ENGLISH))
        return;
    // The word is compared with the values and not the keys, so the whole list is walked.
    const std::span<arl_rec> entries = list_records(descriptor(LIST_B_BULGARIAN_ENGLISH_UNSORTED));
    int n = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const arl_rec& e = entries[i];
        if (e.value == nullptr || !equal_nocase(e.value, word)) continue;
        // n counts the matches, while i is the record's place in the list and the number shown.
        // The blank line waits for the first match, so a word without any leaves the pane
        // untouched.
        if (++n == 1) append_empty_line(pane);
        const std::string number = std::to_string(i) + ".";
        const std::string_view key = e.key;
        ColouredLine line;
        // The first three matches get a line each, with number, key and value. After that four
        // matches share a row: the 4th opens it with its number, the 5th and 6th add only their
        // keys, and the 7th ends the line; the 8th opens the next row.
        if (n <= 3) {
            append_cut(line.text, number);
            append_cut(line.text, " ");
            append_cut(line.text, key);
            append_cut(line.text, " ");
            append_cut(line.text, e.value);
            line.ranges = {{0, line_pos(number.size()), COLOUR_REVERSE_NUMBER},
                           {line_pos(number.size()), line_pos(number.size() + 1 + key.size()),
                            COLOUR_LINE_TEXT},
                           {line_pos(number.size() + 1 + key.size()), line_pos(line.text.size()),
                            COLOUR_REVERSE_VALUE}};
        } else if (n % 4 == 0) {
            append_cut(line.text, number);
            append_cut(line.text, " ");
            append_cut(line.text, key);
            append_cut(line.text, " ");
            line.line_ends = 0;
            line.ranges = {
                {0, line_pos(number.size() + 1), COLOUR_REVERSE_NUMBER},
                {line_pos(number.size() + 1), line_pos(line.text.size()), COLOUR_LINE_TEXT}};
        } else {
            append_cut(line.text, key);
            append_cut(line.text, " ");
            line.line_ends = n % 4 == 3 ? 1 : 0;
            line.ranges = {{0, line_pos(line.text.size()), COLOUR_LINE_TEXT}};
        }
        append_coloured_line(pane, line);
    }
    // Closes a row left open: with 5 matches the row has two keys and no line end yet, while with
    // 7 the last key has ended it.
    if (n > 3 && n % 4 != 3) KivShowMessage(pane, "", 1);
}

void print_EN_detailed_SHORTER(platform::Pane* pane, std::string_view word, bool force_corpus,
                               bool freeze, bool thaw) {
    if (!platform::is_window(pane)) return;
    // freeze and thaw are separate so that a caller can keep the pane frozen past this block, as
    // print_EN_detailed does.
    if (freeze) pane->set_redraw(false);
    // The English edition leaves out the statsmiss, statsbg and statslr lines and the statsbg
    // forms; the bulk line and the other grouped forms are still printed.
    const bool english_edition = gl_ENGLISH_VERSION != 0;
    print_c_colored_lines(pane, word);
    if (maintainer_mode()) search_EN_BG_pairs(word, pane);
    append_empty_line(pane);
    check_hook.PrintH_Triple(pane, word);
    if (force_corpus || list_holds(LIST_B_EN_BG, word))
        check_hook.print_corpus_data_Double(pane, word, false);
    print_bulk(pane, word);
    // The list is tested here as well as in the printer, because the blank line would otherwise
    // appear with nothing below it.
    if (!english_edition && !list_empty(LIST_B_STATSMISS)) {
        append_empty_line(pane);
        print_statsmiss(pane, word);
    }
    print_all_eng_forms(pane, word);
    if (!english_edition && !list_empty(LIST_B_STATSBG)) {
        append_empty_line(pane);
        print_statsbg(pane, word);
    }
    if (!english_edition) print_all_eng_forms_statsbg(pane, word);
    if (list_holds(LIST_B_ENGLISH_GROUPED, word)) print_all_eng_forms_missing(pane, word);
    if (!english_edition && !list_empty(LIST_B_STATSLR)) {
        append_empty_line(pane);
        print_statslr(pane, word);
    }
    if (thaw) redraw_on(pane);
}

void print_EN_detailed(platform::Pane* pane, std::string_view word, bool force_corpus) {
    if (!platform::is_window(pane)) return;
    // Freezes but does not thaw: the searches below still add to the pane, and redraw_on at the
    // end turns drawing on again.
    print_EN_detailed_SHORTER(pane, word, force_corpus, true, false);
    append_empty_line(pane);
    const int printed = search_EN_in_c_word(word, pane);
    if (gl_SEARCH_IN_C_LEMMA != 0) {
        const std::string stem = base_word_of(word);
        // A base that differs from the word only in case would repeat the search just made.
        if (!stem.empty() && !equal_nocase(stem, word)) {
            // The separator only makes sense between two sets of results, so it is left out when
            // the first search printed nothing.
            if (printed != 0) {
                ColouredLine line{std::string(STEM_SEPARATOR), 0, {}};
                line.ranges.push_back({0, line_pos(STEM_SEPARATOR.size()), COLOUR_HEADING});
                append_coloured_line(pane, line);
            }
            search_EN_in_c_word(stem, pane);
        }
    }
    print_all_eng_from_bulgarian_english_unsorted(pane, word);
    print_EN_in_c_partial(pane, word);
    redraw_on(pane);
}

void print_in_info(platform::Window* info, platform::Pane* top, std::string_view word,
                   const entry_echoes& echoes) {
    if (!platform::is_window(info) || !platform::is_window(top)) return;
    // Drawing is off from before the old text is cleared until the caret is back at the start, so
    // the half-filled pane is not drawn.
    top->set_redraw(false);
    info->set_visible(true);
    top->set_text(u"");
    top->set_wrap(true);
    // These three are shared state from outside this function, emptied before the printing so that
    // nothing left from an earlier word is carried into this one.
    balloon.clear();
    corpusaccrue.clear();
    harddelaccrue.clear();
    print_multiline_english_definition_to_re(top, word, echoes);
    if (gl_PRINT_ENGLISH_ENGLISH_UP != 0) print_English_definition_echoed(top, word, echoes);
    // Printing appends at the end; going back to the start makes the entry show from its first
    // line.
    move_carret_to_the_start(top);
    top->set_redraw(true);
}

void install_lookup_block_hooks() {
    // All three flags are off: corpus data appears only for a word b_en_bg holds, and the pane's
    // redrawing is left as the hook's caller set it.
    check_hook.print_EN_detailed_SHORTER = [](platform::Pane* pane, std::string_view word) {
        print_EN_detailed_SHORTER(pane, word, false, false, false);
    };
}
