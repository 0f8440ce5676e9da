// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/maintainer_tools.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/program_windows.h"
#include "platform/pane.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/candidate_forms.h"
#include "morphology/paradigms.h"
#include "platform/message_box.h"
#include "stress/word/stress_log.h"
#include "stress/word/derived_words.h"
#include "stress/word/stress_lists.h"
#include "stress/word/stress_marks.h"
#include "stress/word/stress_variants.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace {

// Files stressed words for a maintainer and prints the notes that mention a looked-up word.
// stress_log_selection passes a grey word from the lower info pane to add_to_log2, then hands the
// same plain and stressed text to bulk_step, which offers related corpus forms.
// input_dialog_transfer takes a word from the right text pane, has file3_line build its line, with
// questions where needed, and sends the Input dialog its add command. print_bg_notes searches the
// notes list and prints through note_line. An empty line from the builders means that nothing is
// filed.
constexpr char GRAVE = '`';
constexpr char NOTE_MARK = '^';

bool ask(platform::Window* owner, std::u16string_view text) {
    return platform::message_box(owner, text, u"",
                                 platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

std::string without(std::string_view text, char c) {
    std::string out(text);
    std::erase(out, c);
    return out;
}

// ---- the stress log ----

bool in_grey(const platform::Pane* pane) {
    const platform::Range sel = pane->selection();
    const std::uint32_t colour = pane->format_at(sel.start).colour;
    return colour == COLOUR_STRESS_GREY || colour == COLOUR_STRESS_DARK_GREY;
}

// The suffix family a word belongs to: -ски, else -ов, else -овец, else none (every form fits).
enum class suffix_family : std::uint8_t { none, ski, ov, ovets };
suffix_family family_of_word(std::string_view word) {
    if (is_ski(word) != 0) return suffix_family::ski;
    if (is_ov(word) != 0) return suffix_family::ov;
    if (is_ovets(word) != 0) return suffix_family::ovets;
    return suffix_family::none;
}
// A word of no family accepts every form, so bulk_step then has no MORE list.
bool in_family(std::string_view form, suffix_family family) {
    switch (family) {
        case suffix_family::ski:
            return is_ski(form) != 0;
        case suffix_family::ov:
            return is_ov(form) != 0;
        case suffix_family::ovets:
            return is_ovets(form) != 0;
        case suffix_family::none:
            return true;
    }
    return true;
}

// A corpus form and its copy with the stress of the filed word. in_family sends it to the list
// that may be filed or to the one that is only shown. The strings are copies, so they do not
// depend on the slot's records after the scan.
struct candidate {
    std::string form;
    std::string stressed;
    bool in_family;
};

// Appends "<stressed>\r\n" while the list stays within its room.
void list_line(std::string& list, std::string_view stressed) {
    // A line that does not fit is left out whole; a shorter one after it may still go in.
    const std::string line = std::string(stressed) + "\r\n";
    if (list.size() + line.size() <= MAINTAINER_LINE_MAX) list += line;
}

// Files the corpus forms of the word with its stress: the backup of b_S_log2 is made by the first
// filing that succeeds.
void bulk_step(std::string_view plain, std::string_view stressed, const lookup_windows& w,
               bg_article_printer show_article) {
    get_all_possible_forms_SAMETYPE(plain, plain.size() <= BULK_SHORT_WORD ? 1 : 0);
    const suffix_family family = family_of_word(plain);
    int in_corpus = 0;
    bool short_form = false;
    for (const g_rec& r : slot_records(SAMETYPE_SLOT)) {
        const std::string_view form = r.str;
        if (!list_holds(LIST_B_BULGARIAN_CORPUS, form)) continue;
        ++in_corpus;
        if (form.size() <= BULK_TOO_SHORT) short_form = true;
    }
    // Only words of up to BULK_SHORT_WORD bytes are asked about; longer ones go on however many
    // forms they have. The count still includes forms that the filters below drop.
    if (in_corpus > BULK_FORMS_ASK_ABOVE && plain.size() <= BULK_SHORT_WORD &&
        platform::message_box(
            w.text, u"More than 15 (" + utf8_to_utf16(std::to_string(in_corpus)) + u")! Continue?",
            u"?", platform::MB_YESNO) != platform::IDYES)
        return;
    // One corpus form of BULK_TOO_SHORT bytes or fewer ends the step, even when the word itself is
    // longer.
    if (plain.size() <= BULK_TOO_SHORT || short_form) return;

    std::vector<candidate> candidates;
    for (const g_rec& r : slot_records(SAMETYPE_SLOT)) {
        const std::string_view form = r.str;
        if (form.empty() || equal_nocase(form, plain) || get_ct_stress(form) == 1 ||
            !list_holds(LIST_B_BULGARIAN_CORPUS, form) || is_in_stress_sets(form) != nullptr)
            continue;
        std::string copy(form);
        copy_stress(stressed, copy);
        candidates.push_back({std::string(form), std::move(copy), in_family(form, family)});
    }
    std::string bulk;
    std::string more;
    for (const candidate& c : candidates) list_line(c.in_family ? bulk : more, c.stressed);
    // Without a form of the word's own family there is nothing to file, so MORE forms alone raise
    // no question.
    if (bulk.empty()) return;

    std::string text = std::string(stressed) + "\r\n\r\nBULK to log2:\r\n\r\n" + bulk;
    if (!more.empty()) text += "\r\nMORE:\r\n" + more;
    // Yes files the family's forms together, No asks about each one, Cancel files none.
    const int answer =
        platform::message_box(w.text, cp1251_to_utf16(cut_copy(text, MAINTAINER_LINE_MAX)),
                              u"Add BULK?", platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    if (answer == platform::IDCANCEL) return;
    // With one candidate, No has already answered the only question that would follow.
    if (answer == platform::IDNO && candidates.size() == 1) return;
    std::uint8_t backup = 1;
    for (const candidate& c : candidates) {
        // Forms listed under MORE are only shown, never filed here.
        if (!c.in_family) continue;
        if (answer == platform::IDNO) {
            show_article(w.info_top, c.form);
            if (platform::message_box(w.text, cp1251_to_utf16(c.form + " " + c.stressed),
                                      u"Adding to log2?", platform::MB_YESNO) != platform::IDYES)
                continue;
        }
        // A failed filing leaves backup at 1, so the next one asks for the backup again.
        if (add_to_log2(c.form, c.stressed, backup, w.text_label) == 1) backup = 0;
    }
}

// ---- the word filing ----

std::string type_box_text(const platform::Window* type_box) {
    if (!platform::is_window(type_box)) return {};
    return cut_copy(utf16_to_cp1251(type_box->caption()), MAINTAINER_TYPE_MAX);
}

// Plain abc, type 41 and word ab`c give the line abc_41 ab`c.
std::string typed_line(std::string_view plain, std::string_view type, std::string_view word) {
    return std::string(plain) + "_" + std::string(type) + " " + std::string(word);
}

// A word that is no lemma: by its capital, the type box, or its ending.
std::string non_lemma_line(std::string_view plain, std::string_view word, std::string_view box,
                           platform::Window* owner) {
    const std::u16string shown = u"\r\n\r\n" + cp1251_to_utf16(word);
    // front() needs a non-empty plain, which file3_line makes sure of. A capital skips the ending
    // rules: the type comes from the box, or is name when the box is empty.
    if (is_member(ascii_cyrillic_upper, plain.front())) {
        if (!box.empty())
            return ask(owner,
                       u"Думата е без тип! Да я добавя ли във file3.txt с типа, написан в полето?" +
                           shown)
                       ? typed_line(plain, box, word)
                       : std::string();
        return ask(owner,
                   u"Думата е без тип с ГЛАВНА буква и в полето няма тип! Да я добавя ли във "
                   u"file3.txt с тип _name?" +
                       shown)
                   ? typed_line(plain, "name", word)
                   : std::string();
    }
    if (!ask(owner,
             u"Думата не е лема! Да я добавя ли във file3.txt с типа, написан в полето, или с "
             u"автоматично определен тип?" +
                 shown))
        return {};
    // The box wins over the endings. Sizes are in Windows-1251 bytes, one per letter, so the first
    // ending needs a word of at least four letters and the second one of at least three.
    if (!box.empty()) return typed_line(plain, box, word);
    if (plain.size() >= 4 && ends_with_nocase(plain, cp1251("че").view()))
        return typed_line(plain, "65", word);
    if (plain.size() >= 3 && ends_with_nocase(plain, cp1251("а").view()))
        return typed_line(plain, "41", word);
    // No type is known here, so the line has no underscore part: abc ab`c.
    return std::string(plain) + " " + std::string(word);
}

// The stress list that holds the key already, by its name in the questions; "" for none.
std::u16string_view stress_list_of(std::string_view key) {
    if (list_holds(LIST_B_STRESS_FILE32, key)) return u"stress_file32";
    if (list_holds(LIST_B_STRESS_FILE3, key)) return u"stress_file3";
    return u"";
}

// type indexes bgtype_ar and must not be negative; file3_line sends negative results to
// non_lemma_line instead. With an empty box and a key in neither list, the line is made without a
// question.
std::string lemma_line(std::string_view plain, std::string_view word, std::string_view box,
                       int type, platform::Window* owner) {
    const std::string type_name(bgtype_ar[static_cast<std::size_t>(type)].name);
    const std::string key = std::string(plain) + "_" + type_name;
    const std::u16string_view listed = stress_list_of(key);
    if (!box.empty()) {
        const std::u16string shown = u"\r\n\r\n" + cp1251_to_utf16(box);
        const std::u16string question =
            listed.empty()
                ? u"Думата е ЛЕМА! Да я добавя ли във file3.txt с типа, написан в полето? \"НЕ\" "
                  u"ще добави типа от базата, не от полето." +
                      shown
                : u"Думата вече я има във " + std::u16string(listed) +
                      u"! Да я добавя ли във file3.txt с типа, написан в полето?" + shown;
        // No does not end the filing: the type from bgtype_ar is used below, after a second
        // question when the key is listed and without one otherwise.
        if (ask(owner, question)) return typed_line(plain, box, word);
    }
    if (!listed.empty() &&
        !ask(owner, u"Думата вече я има във " + std::u16string(listed) +
                        u", да я добавя ли във file3?\r\n\r\n" + cp1251_to_utf16(key)))
        return {};
    return typed_line(plain, type_name, word);
}

// ---- the notes list ----

void note_line(platform::Pane* target, std::string_view line, std::string_view key, bool& shown) {
    // The line is printed at its first match, then each match is coloured. For the line "xab ab"
    // and the key "ab", from goes 0, 3, 6 and the ranges start at base + 1 and base + 4. The key
    // must not be empty, since its size is what moves from past a match.
    std::size_t from = 0;
    bool first = true;
    std::int32_t base = 0;
    while (from < line.size()) {
        const std::size_t at = my_strcasestr(line.substr(from), key);
        if (at == std::string_view::npos) break;
        if (first) {
            // base is taken before printing, as the place where the line's first character will
            // stand; the match offsets are added to it. The format is set on the empty range there
            // first, so that the new line does not take on the colour of the text before it.
            base = SelectReEnd(target).start;
            platform::CharFormat black;
            target->set_format(base, base, platform::FORMAT_COLOUR | platform::FORMAT_BOLD, black);
            KivShowMessage(target, line, 1);
            first = false;
            // Set but never cleared here, so one flag can run through all the notes.
            shown = true;
        }
        const auto start = base + static_cast<std::int32_t>(from + at);
        ColorRangeOn(target, start, start + static_cast<std::int32_t>(key.size()), COLOUR_AND_BOLD,
                     COLOUR_NOTE_KEY, 0);
        from += at + key.size();
    }
}

}  // namespace

void rtf_bg_word_standin(platform::Pane*, std::string_view) {}

bool is_stressed_single_word(std::string_view selection) {
    return selection.find(GRAVE) != std::string_view::npos &&
           std::none_of(selection.begin(), selection.end(), is_blank) && selection.size() >= 2;
}

void stress_log_selection(platform::Pane* source, LookupSource from, std::string_view selection,
                          const lookup_windows& w, bg_article_printer show_article) {
    // The null test has to stand before in_grey, which calls the pane.
    if (!maintainer_mode() || source == nullptr || from != LookupSource::info_bottom ||
        !platform::is_window(source) || !is_stressed_single_word(selection) || !in_grey(source))
        return;
    std::string plain = cut_copy(without(selection, GRAVE), MAINTAINER_WORD_MAX);
    std::string stressed(selection);
    std::string corrected;
    fix_russian_charecters(selection, corrected);
    if (!equal_nocase(corrected, selection) &&
        ask(w.text, u"Думата подлежи на корекция, коригираната ли да вкарам?\r\n\r\n" +
                        cp1251_to_utf16(corrected)))
        stressed = corrected;
    if (const std::size_t first = selection.find('\''); first != std::string_view::npos) {
        const std::size_t last = selection.rfind('\'');
        // An apostrophe before a stressable vowel can be a weak stress; one at the end of the word
        // cannot. Only the first and last are tested, and with a single apostrophe they are the
        // same place.
        const auto stressable = [&](std::size_t at) {
            return at + 1 < selection.size() &&
                   is_member(ascii_cyrillic_vowel_stress, selection[at + 1]);
        };
        // Weak stresses belong to the stressed form alone, so plain loses them without a question.
        if (stressable(first) && stressable(last)) {
            std::erase(plain, '\'');
        } else if (ask(w.text,
                       u"В думата има апостроф, част от думата ли е (ДА), или е слабо ударение "
                       u"(НЕ)?\r\n\r\n" +
                           cp1251_to_utf16(corrected))) {
            std::erase(stressed, '\'');
        } else {
            std::erase(plain, '\'');
        }
    }
    // A result of 1 means the word was filed, and only then is the selection marked. bulk_step
    // runs either way, with the apostrophes already settled.
    if (add_to_log2(plain, stressed, 1, w.text_label) == 1) {
        const platform::Range sel = source->selection();
        ColorRangeOn(source, sel.start, sel.end, COLOUR_AND_BOLD, COLOUR_LOGGED, EFFECT_BOLD);
    }
    bulk_step(plain, stressed, w, show_article);
}

// A type after the caret beats both the box and the lemma test and raises no question: ab`c^41
// gives abc_41 ab`c. A caret with nothing after it counts as no type.
std::string file3_line(std::string_view stressed_word, std::string_view type_box,
                       platform::Window* owner) {
    std::string word(stressed_word);
    std::string note;
    if (const std::size_t caret = word.find(NOTE_MARK); caret != std::string::npos) {
        note = cut_copy(std::string_view(word).substr(caret + 1), MAINTAINER_WORD_MAX);
        word.resize(caret);
    }
    const std::string plain = cut_copy(without(word, GRAVE), MAINTAINER_WORD_MAX);
    // non_lemma_line reads the first character of plain, so an empty one must end here.
    if (plain.empty()) return {};
    std::string line;
    if (!note.empty()) {
        line = typed_line(plain, note, word);
    } else if (const int type = IsLemma(plain); type < 0) {
        line = non_lemma_line(plain, word, type_box, owner);
    } else {
        line = lemma_line(plain, word, type_box, type, owner);
    }
    return cut_copy(line, MAINTAINER_LINE_MAX);
}

void input_dialog_transfer(platform::Pane* source, LookupSource from, std::string_view selection,
                           const lookup_windows& w) {
    if (!platform::is_window(w.input)) return;
    if (platform::is_window(w.info)) w.info->set_visible(true);
    if (source == nullptr || from != LookupSource::text_right) return;
    // Anything but a single stressed word is only placed in the first pane; no add command is sent
    // for it.
    if (!is_stressed_single_word(selection)) {
        ACPtoREdefKill(w.input_second, "");
        ACPtoREdef(w.input_first, selection);
        if (platform::is_window(w.input_first)) SetFocusKIV(w.input_first);
        return;
    }
    std::string word(selection);
    if (const std::size_t caret = word.find(NOTE_MARK); caret != std::string::npos)
        word.resize(caret);
    // Filled before the questions, so the word stays in the second pane when they are refused,
    // while the first pane keeps what it had.
    ACPtoREdefKill(w.input_second, word);
    // Takes the whole selection, not word, because file3_line reads the type after the caret
    // itself.
    const std::string line = file3_line(selection, type_box_text(w.input_type), w.text);
    if (line.empty()) return;
    ACPtoREdef(w.input_first, line);
    // The line must be in the first pane before the command is sent. The dialog is checked again,
    // as it may have closed while the questions were open.
    if (platform::is_window(w.input)) w.input->command(INPUT_ADD_COMMAND);
    if (platform::is_window(source)) {
        const platform::Range sel = source->selection();
        ColorRangeOn(source, sel.start, sel.end, COLOUR_AND_BOLD, COLOUR_WORD_FILED, EFFECT_BOLD);
    }
}

void print_bg_notes(LookupSource from, const lookup_windows& w, const lookup_panes& panes,
                    std::string_view key, bool stressed_in_info_bottom) {
    if (!maintainer_mode() || from == LookupSource::text_left || stressed_in_info_bottom) return;
    platform::Pane* target = panes.primary;
    // Moves the notes to the upper info pane, unless the lookup came from there or
    // LIST_B_BULGARIAN_RTF holds the key.
    if (from != LookupSource::info_top && panes.primary_is == LookupPane::info_bottom &&
        platform::is_window(w.info_top) && !list_holds(LIST_B_BULGARIAN_RTF, key))
        target = w.info_top;
    if (!platform::is_window(target)) return;
    // A return added between here and set_redraw(true) would leave the pane without redrawing.
    target->set_redraw(false);
    bool shown = false;
    // This also keeps an empty key away from note_line, whose loop needs a key with a length.
    if (key.size() >= 2) {
        for (const arl_rec& r : list_records(descriptor(LIST_B_BG_NOTES))) {
            // Key and comment are joined by a blank, so a match may lie in either.
            std::string line(r.key);
            if (r.value != nullptr && *r.value != '\0')
                line.append(" ").append(r.value);
            else
                line += cp1251(" (липсва коментар)").view();
            note_line(target, cut_copy(line, NOTES_LINE_MAX), key, shown);
        }
    }
    // Without a match the pane's text and caret stay as they were.
    if (shown) {
        KivShowMessage(target, "", 1);
        move_carret_to_the_start(target);
    }
    target->set_redraw(true);
}
