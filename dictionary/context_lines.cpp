// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/context_lines.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/program_windows.h"
#include "platform/pane.h"
#include "foundation/base/run_state.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/text_search.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/inflection.h"
#include "morphology/paradigms.h"
#include "platform/message_box.h"

namespace {

// Searches a copy of the source pane's text for a word, the other words of its group and, for a
// Cyrillic word, its lemma's other forms, and prints each hit as one line with the match coloured.
// print_context splits the word into terms, and print_occurrences does the searching for terms and
// forms alike, with context_run carrying the text and the panes. One colour number runs on from
// the terms into the forms, and both feed the same two lists, which become the label's caption at
// the end. Events and redrawing of both panes are off during the search, and the source's view is
// restored afterwards.
constexpr std::array<std::uint32_t, 7> TERM_COLOURS = {0x0000FF, 0xB34517, 0xFF9800, 0xFF0099,
                                                       0x6699CC, 0x319F71, 0x0099CC};
// Numbers 1 to 7 give the same colours as in the term table, but 8 wraps to entry 0 here, while a
// term numbered 8 stays at the seventh colour.
constexpr std::array<std::uint32_t, 8> FORM_COLOURS = {0x389822, 0x0000FF, 0xB34517, 0xFF9800,
                                                       0xFF0099, 0x6699CC, 0x319F71, 0x0099CC};
constexpr char16_t MIDDLE_DOT = u'\u00B7';
// How far back the word before a full stop is read when it may be an abbreviation.
constexpr int ABBREVIATION_READ_BACK = 12;

// Characters that do not join a match to a word, though the word tables count them.
constexpr std::string_view NOT_GLUE = "-'`\x84\x93\x94\x91\x92";

// The word table is indexed by Windows-1251 bytes, hence the conversion. A match next to a hyphen,
// apostrophe or quotation mark is not glued.
bool glue(char16_t c) {
    const char b = static_cast<char>(utf16_to_cp1251(c));
    return is_member(ascii_valid, b) && NOT_GLUE.find(b) == std::string_view::npos;
}

// dot is the position of the full stop, which stays in the word looked up: from "(etc." the list
// is asked for "etc.". A stop right after a blank leaves one character and is refused.
bool abbreviation_before(const platform::Pane* pane, std::int32_t dot) {
    const std::int32_t from = std::max(0, dot - ABBREVIATION_READ_BACK);
    const std::u16string back = pane->text_range(from, dot + 1);
    std::size_t start = back.find_last_of(u" \t\r\n([");
    start = start == std::u16string::npos ? 0 : start + 1;
    const std::string word = utf16_to_cp1251(std::u16string_view(back).substr(start));
    return word.size() > 1 && list_holds(LIST_B_BULGARIAN, word);
}

// Where the search of one term or form gets to.
struct context_run {
    platform::Pane* source;
    platform::Pane* output;
    std::u16string text;
    platform::Window* label;
    platform::Window* machine;
    const platform::Pane* text_pane;
};

void show_count(const context_run& run, int count) {
    if (run.label != nullptr)
        run.label->set_caption(u"count: " + utf8_to_utf16(std::to_string(count)));
}

// Yes ends the term.
bool enough(platform::Window* machine, int printed) {
    const std::u16string q =
        u"Context: printed " + utf8_to_utf16(std::to_string(printed)) + u", enough?";
    return platform::message_box(machine, q, u"", platform::MB_YESNO | platform::MB_ICONQUESTION) ==
           platform::IDYES;
}

// A match of 5 characters at 200 shows the text from 125 up to 265, with the match 75 characters
// in; one at 20 shows the text from 0, with the match 20 in.
void print_line(const context_run& run, int at, int length, std::uint32_t colour) {
    const int from = std::max(0, at - CONTEXT_BEFORE);
    const int to = std::min(static_cast<int>(run.text.size()), at + length + CONTEXT_AFTER);
    std::u16string line =
        run.text.substr(static_cast<std::size_t>(from),
                        std::min(static_cast<std::size_t>(to - from), CONTEXT_LINE_MAX));
    // Line breaks are replaced one for one, so the match keeps its place for the colouring.
    std::replace(line.begin(), line.end(), u'\r', MIDDLE_DOT);
    std::replace(line.begin(), line.end(), u'\n', MIDDLE_DOT);
    // Taken before the line is added, as this is where it will begin.
    const std::int32_t p = run.output->length();
    KivShowMessageW(run.output, line, 1);
    const std::int32_t in = p + std::min(at, CONTEXT_BEFORE);
    // A long term can run past the cut at 511 characters, so the colour stops at the line's end.
    const std::int32_t end = std::min(in + length, p + static_cast<std::int32_t>(line.size()));
    ColorRangeOn(run.output, in, end, COLOUR_AND_BOLD, colour, EFFECT_BOLD);
}

// Prints every counting occurrence of the term; returns how many lines were printed.
int print_occurrences(const context_run& run, std::u16string_view term, int flags, bool boundary,
                      std::uint32_t colour) {
    int printed = 0;
    const auto length = static_cast<int>(term.size());
    const auto text_length = static_cast<std::int32_t>(run.text.size());
    // Each search resumes behind the last match, so "aa" is found twice in "aaaa". An empty term
    // would not advance and must not be passed.
    for (int at = find_text(run.text, term, 0, flags); at >= 0;
         at = find_text(run.text, term, at + length, flags)) {
        // Offsets found in the source's text are used on text_pane, so the test needs both to hold
        // the same text. A refused match is not counted.
        if (boundary && !is_surrounded_by_vaild(run.text_pane, at, at + length, text_length))
            continue;
        const int count = printed + 1;
        if (count % CONTEXT_COUNT_EVERY == 0) show_count(run, count);
        if (count % CONTEXT_PUMP_EVERY == 0) unfreeze2();
        if ((count == CONTEXT_ASK_FIRST + 1 || count == CONTEXT_ASK_SECOND + 1) &&
            enough(run.machine, count - 1))
            break;
        print_line(run, at, length, colour);
        printed = count;
    }
    return printed;
}

// Appends to a list of at most CONTEXT_LIST_MAX characters; false once it is full.
bool add_to_list(std::string& list, const std::string& item) {
    // Reaching exactly 1,023 characters already counts as full. Callers stop on false, so the
    // terms or forms still to come in that loop are neither searched nor printed.
    list += item;
    if (list.size() < CONTEXT_LIST_MAX) return true;
    list.resize(CONTEXT_LIST_MAX);
    return false;
}

std::string counted(std::string_view term, int count) {
    return std::string(term) + " " + std::to_string(count) + " ";
}

std::string search_terms(std::string_view word) {
    const std::optional<std::string_view> group = list_entry_value(LIST_B_ENGLISH_GROUPED, word);
    std::string terms(word);
    if (group && !group->empty()) terms += " " + std::string(*group);
    if (terms.size() > CONTEXT_LIST_MAX) terms.resize(CONTEXT_LIST_MAX);
    return terms;
}

struct summary_lists {
    std::string found;
    std::string not_found;
};

// The forms of a Bulgarian word's lemma; n is the number of the last colour used.
void print_forms(const context_run& run, std::string_view word, int flags, int& n,
                 summary_lists& lists) {
    // Steps past the last term's colour. From here n moves only after a form with hits, so a form
    // without any leaves its colour to the next.
    ++n;
    std::string lemma;
    const int type = GetBgLemma(word, -1, lemma);
    // The type indexes bgtype_ar, so both ends are checked first; without a usable type no form is
    // searched.
    if (type < 0 || type >= bgtypesct) return;
    const bgtype_rec& row = bgtype_ar[static_cast<std::size_t>(type)];
    const bool by_ending = row.suff_ct > CONTEXT_ENDINGS_ABOVE;
    for (int slot = 0; slot < row.suff_ct; ++slot) {
        const bgtype_suff_rec& s = row.suffs[slot];
        if (s.ending == nullptr || s.flag != 0 || s.ending == NO_FORM_ENDING) continue;
        std::string form;
        GetBgForm(lemma, type, slot, form);
        // The word itself was already searched as a term, and its lines would appear twice.
        if (compare_nocase(form, word) == 0) continue;
        const int found =
            print_occurrences(run, cp1251_to_utf16(form), flags, false, context_form_colour(n));
        if (found > 0) ++n;
        // An empty ending would leave the count without a name, so the whole form stands in for
        // it.
        const std::string name = by_ending && s.ending[0] != u'\0'
                                     ? utf16_to_cp1251(std::u16string_view(s.ending))
                                     : form;
        const bool room = found > 0 ? add_to_list(lists.found, counted(name, found))
                                    : add_to_list(lists.not_found, name + " ");
        if (!room) return;
    }
}

std::u16string summary_text(summary_lists& lists) {
    // Found "go 12 " and not found "gone 0 " end up as one line, with the second part in brackets.
    if (!lists.not_found.empty()) {
        remove_extra_spaces(lists.not_found);
        lists.found += "  (" + lists.not_found + ")";
    }
    std::string& s = lists.found;
    remove_extra_spaces(s);
    for (char& c : s) {
        // The replacements are Windows-1251 bytes, so they must be made before the conversion
        // below.
        if (c == '\r' || c == '\n' || c == '\f') c = '\xB7';
        if (c == '\t') c = '\x9B';
    }
    return cp1251_to_utf16(s);
}

}  // namespace

std::uint32_t context_term_colour(int n) {
    return TERM_COLOURS[static_cast<std::size_t>(std::clamp(n, 1, 7) - 1)];
}

std::uint32_t context_form_colour(int n) {
    // The second modulo keeps the index in 0 to 7 for a negative n too: -1 gives 7.
    return FORM_COLOURS[static_cast<std::size_t>(((n % 8) + 8) % 8)];
}

bool is_surrounded_by_vaild(const platform::Pane* text, std::int32_t start, std::int32_t end,
                            std::int32_t text_length) {
    if (!platform::is_window(text)) return false;
    // The end is compared first, so no character is read past the text.
    const bool after_ok = end >= text_length || glue(text->text_range(end, end + 1)[0]);
    if (!after_ok) return false;
    if (start <= 0) return true;
    const char16_t before = text->text_range(start - 1, start)[0];
    if (glue(before)) return true;
    return before == u'.' && abbreviation_before(text, start - 1);
}

void print_context(std::u16string_view word, platform::Pane* source, platform::Pane* output,
                   int flags, bool boundary, const platform::Pane* text_pane,
                   platform::Window* machine) {
    if (!platform::is_window(output) || !platform::is_window(source) || gl_MACHINE_ON == 0) return;
    platform::Window* const focus = platform::focused_window();
    const std::uint32_t source_mask = source->set_event_mask(0);
    const std::uint32_t output_mask = output->set_event_mask(0);
    const std::int32_t first_line = source->first_visible_line();
    const platform::Range selection = source->selection();
    source->set_redraw(false);
    output->set_redraw(false);
    // The source's text is read only after this, so source and output must be different panes.
    output->set_text(u"");
    platform::Window* label =
        platform::is_window(machine) ? machine->child(ID_CONTEXT_LABEL) : nullptr;
    const context_run run{source, output, source->text(), label, machine, text_pane};

    const std::string word_cp = utf16_to_cp1251(word);
    // A key of the grouped list is not a phrase even with a blank in it: it is split into words
    // along with its group. Other text with a blank or tab is searched as one term.
    const bool grouped = list_entry_value(LIST_B_ENGLISH_GROUPED, word_cp).has_value();
    const bool phrase = !grouped && word_cp.find_first_of(" \t") != std::string::npos;
    std::vector<std::string> terms;
    if (phrase) {
        terms.push_back(word_cp);
    } else {
        const std::string all = search_terms(word_cp);
        for (std::size_t at = 0; at < all.size();) {
            const std::size_t blank = std::min(all.find(' ', at), all.size());
            // Runs of blanks yield no empty terms, which the calls of front() below rely on.
            if (blank > at) terms.push_back(all.substr(at, blank - at));
            at = blank + 1;
        }
    }
    // Without the whole-word flag a phrase may also begin or end inside a longer word.
    const int term_flags = phrase ? flags & ~FIND_WHOLE_WORD : flags;
    summary_lists lists;
    int n = 0;
    for (std::string term : terms) {
        // A skipped term takes no colour number: a group "~a +b c" adds only b and c to the
        // search.
        if (term.front() == '~') continue;
        if (term.front() == '+') term.erase(0, 1);
        if (term.empty()) continue;
        ++n;
        const int found = print_occurrences(run, cp1251_to_utf16(term), term_flags, boundary,
                                            context_term_colour(n));
        const bool room = found > 0 ? add_to_list(lists.found, counted(term, found))
                                    : add_to_list(lists.not_found, counted(term, 0));
        if (!room) break;
    }
    // Forms are searched even when a full list ended the terms early. They are held to the
    // caller's find flags but not to the boundary test.
    if (!phrase && !word_cp.empty() && is_member(ascii_cyrillic, word_cp.front()) &&
        gl_STRESS_MODE == 0)
        print_forms(run, word_cp, flags, n, lists);
    if (label != nullptr) label->set_caption(summary_text(lists));

    output->set_selection(0, 0);
    output->scroll_to_top();
    output->set_redraw(true);
    source->set_redraw(true);
    // The selection is set before the scrolling because selecting can move the view; first_line is
    // then counted from the top. The event masks come back after that, so none of this raises
    // events.
    source->set_selection(selection.start, selection.end);
    source->scroll_to_top();
    source->scroll_lines(first_line);
    source->set_event_mask(source_mask);
    output->set_event_mask(output_mask);
    if (focus != nullptr) {
        SetFocusKIV(output);
        SetFocusKIV(focus);
    }
}
