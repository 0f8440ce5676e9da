// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/grouped_forms.h: the forms of an English word's group (its b_english_grouped entry),
// one line each, with their translation summaries, statistics lines or "missing" statistics
// lines.
#pragma once
#include "corpus/coloured_lines.h"
#include "platform/pane.h"

#include <string>
#include <string_view>
#include <vector>

// A group's text is held in 1,024 bytes.
inline constexpr std::size_t GROUP_TEXT_MAX = 1023;

// One form of a group as it is written: the form without its "+", and whether it is marked.
struct GroupedForm {
    std::string_view form;
    bool marked = false;
};

// The group text: "W V" of the word and its b_english_grouped value, else W alone, cut to
// GROUP_TEXT_MAX.
std::string group_text(std::string_view word);
// The forms of a group text, split at single blanks: a leading "+" marks a form and is dropped,
// a form then beginning with "~" is left out, and the first form written is also marked when the
// text from it to its end holds no "+". The views point into the text.
std::vector<GroupedForm> grouped_forms(std::string_view text);

// The "Z", "H", "h" marks of a form: a key of the first English audio index, in the set "hard",
// in the set "hard3".
std::string form_marks(std::string_view form);

// The line of a form with its translation summary (or its rank and bulk translation).
ColouredLine form_summary_line(const GroupedForm& form);
// The line of a form with its value in a statistics list (LIST_B_STATSBG or LIST_B_STATSMISS);
// first is the group's first form.
ColouredLine form_stats_line(const GroupedForm& form, int list, bool first);

// The three writers: an empty line, then one line per form. Nothing when PRINT_ALL_EN_FORMS is
// off, when b_statsbg is empty, when b_statsmiss is empty, respectively.
void print_all_eng_forms(platform::Pane* pane, std::string_view word);
void print_all_eng_forms_statsbg(platform::Pane* pane, std::string_view word);
void print_all_eng_forms_missing(platform::Pane* pane, std::string_view word);
