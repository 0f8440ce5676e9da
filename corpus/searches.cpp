// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/searches.h"

#include "corpus/sets/catalogue.h"
#include "foundation/base/options.h"
#include "foundation/base/program_windows.h"
#include "platform/pane.h"
#include "foundation/base/encoding.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"

#include <array>
#include <span>
#include <string>

namespace {

// Looks an English word up in the c_glob sets and the sentence tables, and appends each hit to a
// pane as a coloured line. The search functions choose the sets, skip entries without a
// translation and find the match; the line builders join the text and work out the colour ranges
// from the lengths of its parts. A blank line is put before a search's first hit, so a search that
// finds nothing appends nothing. The functions that return an int give 1 when something was
// printed and 0 otherwise, not a number of hits. The whole-word and partial searches each depend
// on an option of their own.
constexpr std::uint32_t COLOUR_KEY = 0x010101;
constexpr std::uint32_t COLOUR_REST = 0xFF3800;
constexpr std::uint32_t COLOUR_PARTIAL_REST = 0xFF00AB;
constexpr std::uint32_t COLOUR_HEADING = 0x878787;
// The translations of a key with their stress sources are cut to this many characters.
constexpr std::size_t PAIR_LINE_MAX = 255;

// Relies on the numbers from SET_ALL_FEM to SET_ALL_PL being an unbroken run of these lists; a set
// numbered in between would be left out of the searches as well.
bool gender_or_plural_list(int set) { return set >= SET_ALL_FEM && set <= SET_ALL_PL; }
bool hard_word_set(int set) { return set >= SET_HARD && set <= SET_HARD3; }

bool outside_every_key_search(int family) {
    return family == FAMILY_NOTNOT || family == FAMILY_ERROR_BG || family == FAMILY_ERROR_EN;
}

// Leaves out more than the partial search does: the gender and plural lists and FAMILY_NOT are
// skipped here but still searched there.
bool left_out_of_whole_word_search(int set) {
    const int family = family_of(set);
    return gender_or_plural_list(set) || hard_word_set(set) || family == FAMILY_NOT ||
           outside_every_key_search(family);
}

bool left_out_of_partial_search(int set) {
    return hard_word_set(set) || outside_every_key_search(family_of(set));
}

// The lists that say where the stressed form of a translation comes from, in the order the
// maintainer reads them.
constexpr std::array<int, 12> PAIR_SOURCES{LIST_B_BULGARIAN,  LIST_B_S_SINGLE, LIST_B_S_RISK,
                                           LIST_B_S_UNSORTED, LIST_B_S_ALT,    LIST_B_S_BROKEN,
                                           LIST_B_S_DIAL,     LIST_B_S_SF,     LIST_B_S_LOG,
                                           LIST_B_S_LOG2,     LIST_B_S_LOG3,   LIST_B_S_NOT_FOUND};

// "T form note" by the first list that holds T; an empty line for a stress-list entry without a
// value; "T T" when no list holds it.
std::string pair_text(std::string_view t) {
    std::string line;
    // The first list that holds the word settles the line, so the order of PAIR_SOURCES is also a
    // precedence. A word in LIST_B_BULGARIAN gives "T T, bg" even if a stress list has it too; one
    // found first in LIST_B_S_RISK with the value V gives "T V, risk".
    for (const int list : PAIR_SOURCES) {
        const arl_rec* r = find_listed(list, t);
        if (r == nullptr) continue;
        if (list == LIST_B_BULGARIAN)
            line.append(t).append(" ").append(t).append(", bg");
        else if (r->value != nullptr)
            line.append(t).append(" ").append(r->value).append(stress_source_note(list));
        return line.substr(0, PAIR_LINE_MAX);
    }
    line.append(t).append(" ").append(t);
    return line.substr(0, PAIR_LINE_MAX);
}

// These notes are joined to cp1251 text, so they are held in the same encoding. Being constants of
// the whole program, they can be handed out as views by stress_source_note.
constexpr auto NOTE_ALT = cp1251(", алтернат. форма");
constexpr auto NOTE_BROKEN = cp1251(", развалено");
constexpr auto NOTE_DIAL = cp1251(", диалект");
constexpr auto NOTE_NOT_FOUND = cp1251(", неоткрито у-е");

}  // namespace

// The order is part of the contract: search_EN_in_c_word pairs these groups by index with its own
// table of headings. The groups hold pointers to the global tables, not copies.
std::array<sentence_group, 3> sentence_groups() {
    return {{
        {&cs_cust_glob, &cse_cust_glob, &csq_cust_glob, &csc_cust_glob, 0x0000FF},
        {&cs_glob, &cse_glob, &csq_glob, &csc_glob, 0x277ABD},
        {&cs_globC, &cse_globC, &csq_globC, &csc_globC, 0x0000FF},
    }};
}

// A list without a note gives an empty view, which adds nothing when appended. LIST_B_BULGARIAN
// falls there too, since pair_text writes its note itself.
std::string_view stress_source_note(int list) {
    switch (list) {
        case LIST_B_S_SINGLE:
            return ", single";
        case LIST_B_S_RISK:
            return ", risk";
        case LIST_B_S_UNSORTED:
            return ", unsorted";
        case LIST_B_S_ALT:
            return NOTE_ALT.view();
        case LIST_B_S_BROKEN:
            return NOTE_BROKEN.view();
        case LIST_B_S_DIAL:
            return NOTE_DIAL.view();
        case LIST_B_S_NOT_FOUND:
            return NOTE_NOT_FOUND.view();
        case LIST_B_S_SF:
            return ", sf";
        case LIST_B_S_LOG:
            return ", log";
        case LIST_B_S_LOG2:
            return ", log2";
        case LIST_B_S_LOG3:
            return ", log3";
        default:
            return {};
    }
}

// The text goes to the stage control of the pane's parent window; when the pane, the window or the
// control is missing, it goes to the status line instead.
void show_search_stage(const platform::Pane* pane, std::string_view text) {
    platform::Window* window = pane != nullptr ? pane->parent() : nullptr;
    if (platform::is_window(window)) {
        if (platform::Window* stage = window->child(TEST_STAGE_CONTROL); stage != nullptr) {
            stage->set_caption(cp1251_to_utf16(text));
            return;
        }
    }
    show_status_line(text);
}

// Here o is where the match starts within the key and w its length; both are shifted by the label
// and the ": " after it to give places in the whole line.
ColouredLine whole_word_line(std::string_view label, std::uint32_t label_colour,
                             std::string_view key, std::string_view translation, std::size_t o,
                             std::size_t w) {
    ColouredLine line;
    append_cut(line.text, label);
    append_cut(line.text, ": ");
    append_cut(line.text, key);
    append_cut(line.text, " ");
    append_cut(line.text, translation);
    // The ranges below are counted from the lengths of the separate parts, so this step must not
    // change the length of the text.
    blanks_for_underscores(line.text);
    const std::size_t l = label.size();
    const std::size_t k = key.size();
    // With a label of 3 characters, the key "red wine" and the match "wine" (o = 4, w = 4), the
    // label and its colon take 0 to 4, the key 4 to 13, the bold part 9 to 13 and the translation
    // starts at 13. The bold range lies inside the key's range.
    line.ranges = {{0, line_pos(l + 1), label_colour},
                   {line_pos(l + 1), line_pos(l + k + 2), COLOUR_KEY},
                   {line_pos(l + 2 + o), line_pos(l + 2 + o + w), 0, Paint::bold_only},
                   {line_pos(l + k + 2), line_pos(line.text.size()), COLOUR_REST}};
    return line;
}

// Has no label and no bold part, and unlike the other builders leaves underscores as they are.
ColouredLine partial_line(std::string_view key, std::string_view translation) {
    ColouredLine line;
    append_cut(line.text, key);
    append_cut(line.text, " ");
    append_cut(line.text, translation);
    line.ranges = {{0, line_pos(key.size()), COLOUR_KEY},
                   {line_pos(key.size()), line_pos(line.text.size()), COLOUR_PARTIAL_REST}};
    return line;
}

ColouredLine sentence_line(std::string_view label, std::uint32_t label_colour, const arl3_rec& pair,
                           std::size_t o, std::size_t w) {
    // The text of a sentence is stored without its final mark, which is kept apart in en_end and
    // bg_end.
    const std::string_view en = pair.en;
    ColouredLine line;
    append_cut(line.text, label);
    append_cut(line.text, ": ");
    append_cut(line.text, en);
    // A sentence without its final mark shows none, rather than ending the line there.
    if (pair.en_end != 0) append_cut(line.text, std::string_view(&pair.en_end, 1));
    append_cut(line.text, " ");
    append_cut(line.text, pair.bg);
    if (pair.bg_end != 0) append_cut(line.text, std::string_view(&pair.bg_end, 1));
    blanks_for_underscores(line.text);
    const std::size_t l = label.size();
    // The mark is counted only when it was appended, or the ranges would be off by one. With a
    // label of 2 and "Go home" plus a full stop, e is 8 and the last range starts at 2 + 8 + 2 =
    // 12, the blank before the translation.
    const std::size_t e = en.size() + (pair.en_end != 0 ? 1 : 0);
    line.ranges = {{0, line_pos(l + 1), label_colour},
                   {line_pos(l + 1), line_pos(l + e + 2), COLOUR_KEY},
                   {line_pos(l + 2 + o), line_pos(l + 2 + o + w), 0, Paint::bold_only},
                   {line_pos(l + e + 2), line_pos(line.text.size()), COLOUR_REST}};
    return line;
}

int search_EN_in_c_sentence(std::string_view word, std::size_t word_length, platform::Pane* pane,
                            const cs_array& statements, const cs_array& exclamations,
                            const cs_array& questions, const cs_array& commas,
                            std::string_view heading_equal, std::string_view heading_contains,
                            std::uint32_t label_colour) {
    // An empty word has nothing to match, so it ends the search before the pane is touched.
    if (word.empty()) return 0;
    const std::array<const cs_array*, 4> arrays{&statements, &exclamations, &questions, &commas};
    int printed = 0;
    // Goes through all four arrays twice, first for sentences equal to the word and then for those
    // that contain it, so that each kind stands together under a single heading.
    for (const bool equal_pass : {true, false}) {
        bool headed = false;
        for (const cs_array* tables : arrays)
            for (const cs_glob_rec& table : *tables)
                for (const arl3_rec& pair : list_records(table)) {
                    if (pair.bg == nullptr || pair.bg[0] == '\0') continue;
                    const std::string_view en = pair.en;
                    // Stays 0 in the equal pass, where the match begins at the start of the
                    // sentence.
                    std::size_t o = 0;
                    if (equal_pass) {
                        if (!equal_nocase(en, word)) continue;
                    } else {
                        o = my_strcasestr_word(en, word);
                        // Sentences equal to the word were printed in the first pass and must not
                        // come up again under the second heading.
                        if (o == std::string_view::npos || equal_nocase(en, word)) continue;
                    }
                    // printed covers both passes while headed starts afresh in each, so a call
                    // gives one blank line at most but can give two headings.
                    if (printed == 0) append_empty_line(pane);
                    if (!headed) {
                        const std::string_view heading =
                            equal_pass ? heading_equal : heading_contains;
                        append_line_in(pane, heading, COLOUR_HEADING, 0);
                        headed = true;
                    }
                    append_coloured_line(
                        pane, sentence_line(table.label, label_colour, pair, o, word_length));
                    printed = 1;
                }
    }
    return printed;
}

int search_EN_in_c_word(std::string_view word, platform::Pane* pane) {
    // With the option off, the sentence search below is skipped as well as the key search.
    if (gl_SEARCH_IN_C_WORD == 0 || word.size() < 2) return 0;
    show_search_stage(pane, "1: whole English word in all c files");
    int printed = 0;
    for (int set = 0; set < C_GLOB_CT; ++set) {
        if (left_out_of_whole_word_search(set)) continue;
        const c_glob_rec& d = c_glob[static_cast<std::size_t>(set)];
        for (const arl_rec& r : list_records(d)) {
            if (r.value == nullptr) continue;
            const std::string_view key = r.key;
            const std::size_t o = my_strcasestr_word(key, word);
            // Only keys longer than the word itself are wanted here: a key that equals it is
            // passed over.
            if (o == std::string_view::npos || equal_nocase(key, word)) continue;
            if (printed == 0) append_empty_line(pane);
            append_coloured_line(
                pane,
                whole_word_line(d.label, family_label_colour(d.family, d.synset, label_use::search),
                                key, r.value, o, word.size()));
            printed = 1;
        }
    }
    // The headings of each group: the sentence equal to W, then those holding it.
    constexpr std::array<std::array<std::string_view, 2>, 3> headings{{
        {"----- whole sentence (custom) -----\n", "-------- sentence (custom) -----\n"},
        {"-------- whole sentence --------\n", "-------- sentence --------\n"},
        {"----- whole sentence (comma) -----\n", "----- sentence (comma) -----\n"},
    }};
    const std::array<sentence_group, 3> groups = sentence_groups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const sentence_group& g = groups[i];
        // The call stands in the condition by itself, so every group is searched even after an
        // earlier one has printed something.
        if (search_EN_in_c_sentence(word, word.size(), pane, *g.statements, *g.exclamations,
                                    *g.questions, *g.commas, headings[i][0], headings[i][1],
                                    g.label_colour) != 0)
            printed = 1;
    }
    return printed;
}

void print_EN_in_c_partial(platform::Pane* pane, std::string_view word) {
    // Words of three characters or fewer are not searched for.
    if (gl_SEARCH_IN_C_PART == 0 || word.size() <= 3) return;
    show_search_stage(pane, "2: partial English word in all c files");
    bool printed = false;
    for (int set = 0; set < C_GLOB_CT; ++set) {
        if (left_out_of_partial_search(set)) continue;
        for (const arl_rec& r : list_records(c_glob[static_cast<std::size_t>(set)])) {
            if (r.value == nullptr) continue;
            const std::string_view key = r.key;
            // The match may begin anywhere in the key, even inside a word, so a key already shown
            // by the whole-word search can appear again here.
            if (my_strcasestr(key, word) == std::string_view::npos || equal_nocase(key, word))
                continue;
            if (!printed) append_empty_line(pane);
            append_coloured_line(pane, partial_line(key, r.value));
            printed = true;
        }
    }
}

// Looks the word up as a key in each set instead of scanning the entries, so a set gives one line
// at most. Sets that share a translation each print their own line, as nothing here removes
// repeats.
int search_EN_BG_pairs(std::string_view word, platform::Pane* pane) {
    if (word.size() < 2) return 0;
    int printed = 0;
    for (int set = 0; set < C_GLOB_CT; ++set) {
        // The families that both key searches leave out are not excluded here; only the gender and
        // plural lists and the hard-word sets are.
        if (gender_or_plural_list(set) || hard_word_set(set)) continue;
        const arl_rec* r = find_in_set(set, word);
        if (r == nullptr || r->value == nullptr) continue;
        const std::string_view t = r->value;
        ColouredLine line{pair_text(t), 1, {}};
        blanks_for_underscores(line.text);
        // The translation takes the key's colour; the second range starts after the blank and
        // covers the stressed form and its note. For a translation of 4 characters that is 0 to 4,
        // then 5 to the end.
        line.ranges = {{0, line_pos(t.size()), COLOUR_KEY},
                       {line_pos(t.size() + 1), line_pos(line.text.size()), COLOUR_REST}};
        if (printed == 0) append_empty_line(pane);
        append_coloured_line(pane, line);
        printed = 1;
    }
    return printed;
}
