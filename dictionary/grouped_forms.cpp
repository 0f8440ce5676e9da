// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/grouped_forms.h"

#include "corpus/sets/membership.h"
#include "corpus/sets/summaries.h"
#include "dictionary/corpus_set_lines.h"
#include "foundation/base/options.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"

#include <cstdint>

namespace {

// Turns an English word into the text of its group, splits that into forms, and appends one
// coloured line per form to a pane. The three print functions differ in the setting or list that
// switches them on and in the function that builds a line. They share write_forms, which owns the
// group text while the forms, which are views into it, are in use. Colouring ends in
// colour_form_line, where a form without a rank loses its own colour.
constexpr std::uint32_t COLOUR_FORM_MARKED = 0xFFAA00;
constexpr std::uint32_t COLOUR_FORM = 0xFF3800;
constexpr std::uint32_t COLOUR_MISSING_MARKED = 0xFF2AD4;
constexpr std::uint32_t COLOUR_MISSING = 0xFF2A7F;
constexpr std::uint32_t COLOUR_FIRST_STATS = 0xFF3800;

// A form counts as ranked when its rank lies below RANK_NO_VALUE; that value and larger ones mean
// no rank.
bool ranked(std::string_view form) { return GetRankInt(form) <= RANK_NO_VALUE - 1; }

// The form [1, 1 + length) in its colour, bold when it has a rank; the rest of the line after it.
void colour_form_line(ColouredLine& line, std::string_view form, std::uint32_t form_colour,
                      std::uint32_t rest_colour) {
    const bool has_rank = ranked(form);
    // The lines start with one blank, so the form begins at position 1: "goes" takes [1, 5) and
    // the rest starts at 5.
    line.ranges.push_back({1, line_pos(1 + form.size()), has_rank ? form_colour : COLOUR_NO_RANK,
                           has_rank ? Paint::bold : Paint::plain});
    line.ranges.push_back({line_pos(1 + form.size()), line_pos(line.text.size()),
                           has_rank ? rest_colour : COLOUR_NO_RANK});
}

template <class LineOf>
void write_forms(platform::Pane* pane, std::string_view word, LineOf line_of) {
    // The forms point into this string, so it has to stay alive until the loop ends.
    const std::string text = group_text(word);
    append_empty_line(pane);
    bool first = true;
    for (const GroupedForm& form : grouped_forms(text)) {
        append_coloured_line(pane, line_of(form, first));
        // The flag drops after the first form even when that form's line came back empty, so no
        // later form takes its colour.
        first = false;
    }
}

}  // namespace

std::string group_text(std::string_view word) {
    std::string text(word);
    if (const arl_rec* r = find_listed(LIST_B_ENGLISH_GROUPED, word);
        !word.empty() && r != nullptr && r->value != nullptr)
        text.append(" ").append(r->value);
    // The cut counts bytes, not forms, so the last form of a long group may be kept in part.
    if (text.size() > GROUP_TEXT_MAX) text.resize(GROUP_TEXT_MAX);
    return text;
}

std::vector<GroupedForm> grouped_forms(std::string_view text) {
    std::vector<GroupedForm> forms;
    std::size_t start = 0;
    // With start equal to the size there is one more round with an empty item, which is skipped;
    // start then passes the size and the loop ends. Empty text thus gives no forms.
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view item = text.substr(start, end - start);
        const std::string_view rest = text.substr(start);
        start = end + 1;
        bool marked = false;
        // The "+" goes before the test for "~", so "+~x" is left out just as "~x" is.
        if (!item.empty() && item.front() == '+') {
            item.remove_prefix(1);
            marked = true;
        }
        // Two blanks in a row leave no form to show.
        if (item.empty() || item.front() == '~') continue;
        // In "go goes went" no "+" follows, so "go" is marked; in "go goes +went" only "went" is.
        // Skipped items do not count as the first form, since forms is still empty after them.
        if (forms.empty() && rest.find('+') == std::string_view::npos) marked = true;
        forms.push_back({item, marked});
    }
    return forms;
}

std::string form_marks(std::string_view form) {
    std::string marks;
    if (list_holds(LIST_B_ENGLISH_AO0, form)) marks += 'Z';
    if (is_in_hard(form) != nullptr) marks += 'H';
    if (is_in_hard3(form) != nullptr) marks += 'h';
    return marks;
}

ColouredLine form_summary_line(const GroupedForm& form) {
    ColouredLine line;
    append_cut(line.text, " ");
    append_cut(line.text, form.form);
    append_cut(line.text, " ");
    std::string summary;
    concatenate_c_words(form.form, summary, gl_AUDIO_OGG_CLEAN != 0, true, true);
    const std::string marks = form_marks(form.form);
    // npos stands for no bulk part: it is never below the line's size, so the last range is then
    // not added.
    std::size_t bulk_from = std::string::npos;
    if (!summary.empty()) {
        append_cut(line.text, " ");
        append_cut(line.text, summary);
        append_cut(line.text, " ");
        append_cut(line.text, marks);
    } else {
        std::string rank;
        GetRank(form.form, rank);
        append_cut(line.text, " ");
        append_cut(line.text, rank);
        append_cut(line.text, " -- ");
        // Taken before the translation is appended. Without a translation it equals the line's
        // size, and no extra range follows.
        bulk_from = line.text.size();
        if (const arl_rec* r = find_listed(LIST_B_ENGLISH_BULGARIAN, form.form);
            r != nullptr && r->value != nullptr) {
            append_cut(line.text, r->value);
            append_cut(line.text, " ");
            append_cut(line.text, marks);
        }
    }
    colour_form_line(line, form.form, form.marked ? COLOUR_FORM_MARKED : COLOUR_FORM,
                     COLOUR_LINE_TEXT);
    if (bulk_from < line.text.size())
        line.ranges.push_back({line_pos(bulk_from), line_pos(line.text.size()), COLOUR_NO_RANK});
    return line;
}

ColouredLine form_stats_line(const GroupedForm& form, int list, bool first) {
    ColouredLine line;
    const arl_rec* r = find_listed(list, form.form);
    // A key without a value gives an entirely empty line, while a form missing from the list gives
    // " form --".
    if (r != nullptr && r->value == nullptr) return line;
    append_cut(line.text, " ");
    append_cut(line.text, form.form);
    if (r != nullptr) {
        append_cut(line.text, " ");
        append_cut(line.text, r->value);
    } else {
        append_cut(line.text, " --");
    }
    const bool missing = list == LIST_B_STATSMISS;
    const std::uint32_t form_colour = missing
                                          ? (form.marked ? COLOUR_MISSING_MARKED : COLOUR_MISSING)
                                          : (form.marked ? COLOUR_FORM_MARKED : COLOUR_FORM);
    // The first form's own colour for the rest holds outside LIST_B_STATSMISS, and
    // colour_form_line still replaces it when the form has no rank.
    const std::uint32_t rest = !missing && first ? COLOUR_FIRST_STATS : COLOUR_LINE_TEXT;
    colour_form_line(line, form.form, form_colour, rest);
    return line;
}

void print_all_eng_forms(platform::Pane* pane, std::string_view word) {
    if (gl_PRINT_ALL_EN_FORMS == 0) return;
    write_forms(pane, word, [](const GroupedForm& f, bool) { return form_summary_line(f); });
}

void print_all_eng_forms_statsbg(platform::Pane* pane, std::string_view word) {
    // Tested before write_forms, so an empty list leaves the pane without even the blank line.
    if (descriptor(LIST_B_STATSBG).count == 0) return;
    write_forms(pane, word, [](const GroupedForm& f, bool first) {
        return form_stats_line(f, LIST_B_STATSBG, first);
    });
}

void print_all_eng_forms_missing(platform::Pane* pane, std::string_view word) {
    if (descriptor(LIST_B_STATSMISS).count == 0) return;
    write_forms(pane, word, [](const GroupedForm& f, bool first) {
        return form_stats_line(f, LIST_B_STATSMISS, first);
    });
}
