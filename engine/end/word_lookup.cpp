// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/end/word_lookup.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "engine/check_hooks.h"
#include "engine/full_check.h"
#include "engine/neighbourhood.h"
#include "engine/report.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/output_files.h"
#include "foundation/panes/display_map.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "platform/backend.h"

namespace {

// Closes a check of a short text with what the dictionary knows of it. english_lookup turns
// run.text into a key in place, and that one key drives each later step: the hyphenation pane, the
// neighbourhood from the first table that holds entries, the definition panes, the spoken word and
// the balloon. The printers reached through check_hook also collect notes in shared strings, so
// the balloon is put together last. An exact hit goes to the search log as well, which runs one
// hit behind, through previous_exact.
constexpr std::uint32_t COLOUR_LOOKUP_HIT = 0x2900FF;
// The neighbourhood spans this many lines; the hit line is shown this many lines below the top.
constexpr int LOOKUP_CHUNK_LINES = 110;
constexpr int LOOKUP_FROM_TOP = 15;
constexpr int LOOKUP_LAST_SCROLL = 95;
constexpr std::size_t PHRASE_MIN_TOKENS = 2;
constexpr std::size_t PHRASE_MAX_TOKENS = 8;

// Surplus blanks have to go while they are still blanks; once replaced, they would stay in the key
// as underscores.
void lookup_blanks_to_underscores(std::string& text) {
    remove_extra_spaces(text);
    std::replace(text.begin(), text.end(), ' ', '_');
}

// Whether the bracket at `at` opens a transcription rather than a "[B..." or "[A..." label
// ("[AD" is a transcription).
bool lookup_transcription_bracket(std::string_view text, std::size_t at) {
    // A bracket that is the last character leaves an empty view here, which counts as a
    // transcription.
    const std::string_view after = text.substr(at + 1);
    if (after.starts_with('B')) return false;
    // "[Am" is a label and gives false, while "[AD" and "[e" give true.
    return !(after.starts_with('A') && !after.starts_with("AD"));
}

// The key to look up, or false when the run ends here.
bool lookup_key(const engine_run& run, std::string& text) {
    // A phrase is squeezed before the length test below, so surplus blanks do not count towards
    // LOOKUP_TEXT_CUT.
    if (token_no >= static_cast<std::uint64_t>(PHRASE_MIN_TOKENS) &&
        token_no <= static_cast<std::uint64_t>(PHRASE_MAX_TOKENS))
        lookup_blanks_to_underscores(text);
    const std::size_t bracket = text.find('[');
    if (bracket != std::string::npos) {
        if (lookup_transcription_bracket(text, bracket)) {
            // A caret inside or after the transcription asks for no lookup.
            const auto at = static_cast<std::int32_t>(bracket) + run.lead_blanks;
            // lead_blanks turns the index in the text into a pane position: with the bracket at 6
            // and two leading blanks, at is 8. A selection ending at 8 still allows the lookup,
            // one ending at 9 stops it.
            if (fg_from_add == 0 && platform::is_window(run.src) && run.src->selection().end > at)
                return false;
            if (bracket == 0) return false;
        }
        text.erase(bracket);
        while (!text.empty() && text.back() == ' ') text.pop_back();
    } else if (text.size() >= LOOKUP_TEXT_CUT) {
        return false;
    }
    // For a text outside the 2 to 8 token range this is the only pass that makes the underscores.
    lookup_blanks_to_underscores(text);
    return true;
}

// The printers also collect the notes of the balloon, so they run without the pane too.
void lookup_fill_hyphen_pane(platform::Pane* hyphenation, std::string_view text) {
    if (platform::is_window(hyphenation)) hyphenation->set_text(u"");
    check_hook.PrintH_Triple(hyphenation, text);
    check_hook.print_DEL_HARD_data(hyphenation, text, true);
    check_hook.print_corpus_data_Double(hyphenation, text, true);
}

// The first dictionary table that holds anything; empty when none does.
std::span<const arl_rec> lookup_table() {
    // The choice rests on which table has entries, not on the key: a key missing from the first
    // filled table is not sought in the next one.
    for (const std::span<const arl_rec> t :
         {std::span<const arl_rec>(list_records(b_glob[LIST_B_EN_BG])),
          std::span<const arl_rec>(list_records(m_glob[LIST_WL_ENGLISH2])),
          std::span<const arl_rec>(list_records(m_glob[LIST_WL_ENGLISH]))})
        if (!t.empty()) return t;
    return {};
}

// The pane text of the chunk (up to `bytes`): the substitutes shown as their display forms, some
// of which take two characters, and every line end one character.
std::u16string lookup_shown_text(std::string_view chunk,
                                 std::size_t bytes = std::string_view::npos) {
    // The cut is made in Windows-1251 bytes, before substitutes grow and line ends shrink. The
    // length of the result for a prefix is therefore the pane offset of the byte that follows it.
    std::u16string text = cp1251_to_utf16(chunk.substr(0, bytes));
    ReplaceAChars(text);
    return platform::to_pane_line_ends(text);
}

void show_lookup_neighbourhood(platform::Pane* out, const rich_chunk& chunk,
                               std::string_view text) {
    const std::u16string shown = lookup_shown_text(chunk.chunk);
    WideToREdef(out, shown);
    out->scroll_lines(chunk.line >= LOOKUP_CHUNK_LINES ? LOOKUP_LAST_SCROLL
                                                       : chunk.line - LOOKUP_FROM_TOP);
    // The byte position becomes a pane offset by measuring the shown prefix. A negative position
    // is taken as 0, because the cast would otherwise turn it into a huge length.
    const auto at = static_cast<std::int32_t>(
        lookup_shown_text(chunk.chunk, static_cast<std::size_t>(std::max(chunk.position, 0)))
            .size());
    if (chunk.found) {
        colour_report_range(out, at, at + static_cast<std::int32_t>(text.size()), COLOUR_LOOKUP_HIT,
                            Effect::bold);
        // Both limits matter: substr throws for a start beyond the end, and find returns npos when
        // the hit is on a last line without a line end.
        const auto from = std::min(static_cast<std::size_t>(at), shown.size());
        const std::size_t line_end = std::min(shown.find(platform::LINE_END, from), shown.size());
        ColorTranscription(out, std::u16string_view(shown).substr(from, line_end - from), at,
                           false);
        out->hide_selection(true);
        write_search_log(text);
        return;
    }
    // Without an exact entry, two characters at the nearest position are marked, and the selection
    // is left visible.
    out->set_selection(at, at + 2);
    out->hide_selection(false);
    ColorRangeOnNoHide(out, at, at + 2, COLOUR_AND_BOLD, COLOUR_LOOKUP_HIT, EFFECT_BOLD);
}

// Definitions go to the information pane if there is one, otherwise to the saved pane. The
// printers write into the same target one after another, so their order is the order on the
// screen.
void lookup_fill_definition_panes(const engine_run& run, std::string_view text) {
    const check_windows& w = run.windows;
    if (w.source == check_source::lookup_copy) return;
    if (platform::is_window(w.short3)) w.short3->set_text(u"");
    const bool info = w.information != nullptr;
    platform::Pane* target = info ? w.information : w.saved;
    if (platform::is_window(target)) {
        // Drawing is off until the matching call below; a return added in between would leave the
        // pane without redraw.
        target->set_redraw(false);
        // With fg_from_add set, the target is not emptied as in the other branch: the saved pane
        // loses its text only while the update_after_add box is checked, and is otherwise scrolled
        // to its end.
        if (fg_from_add != 0) {
            target->set_wrap(false);
            if (platform::is_window(w.saved)) {
                if (platform::is_window(w.update_after_add) && w.update_after_add->checked())
                    w.saved->set_text(u"");
                else
                    w.saved->scroll_to_end();
            }
        } else {
            target->set_text(u"");
            target->set_wrap(true);
        }
        check_hook.print_multiline_english_definition_to_re(target, text);
        if (gl_PRINT_ENGLISH_ENGLISH_UP != 0) check_hook.print_English_definition(target, text);
        check_hook.print_EN_detailed_SHORTER(target, text);
        move_carret_to_the_start(target);
        target->set_redraw(true);
    }
    if (info && platform::is_window(w.information_bottom)) {
        // Emptied even when the option is off, so that the definition of an earlier word does not
        // stay beside the new one.
        w.information_bottom->set_text(u"");
        if (gl_PRINT_ENGLISH_ENGLISH_DOWN != 0) {
            check_hook.print_English_definition(w.information_bottom, text);
            move_carret_to_the_start(w.information_bottom);
        }
    }
}

void lookup_append_to_balloon(std::string_view note) {
    append_to_balloon("\r\n");
    append_to_balloon(note);
}

void lookup_show_balloon() {
    if (!harddelaccrue.empty()) lookup_append_to_balloon(harddelaccrue);
    if (OP[OPT_LOAD_B_CORPUS].value != 0) lookup_append_to_balloon(corpusaccrue);
    // The message is shown before the trimming below, which affects only the text kept in balloon.
    if (gl_icon_exists != 0 && gl_TRANSLATE_IN_TRAY_BALLOON != 0)
        platform::show_tray_message(
            cp1251_to_utf16(std::string_view(balloon).substr(0, BALLOON_SIZE)));
    // An empty corpus note leaves a bare "\r\n" at the end, and both characters are taken off
    // here.
    if (balloon.size() >= 2 && balloon[balloon.size() - 2] == '\r')
        balloon.resize(balloon.size() - 2);
    if (balloon.size() > BALLOON_SIZE) balloon.resize(BALLOON_SIZE);
}

}  // namespace

void append_to_balloon(std::string_view text) {
    // The inner minimum keeps the unsigned subtraction from wrapping if the balloon is already too
    // long. With 250 characters there is room for 5; at 255 the text is dropped without notice.
    const std::size_t room = BALLOON_SIZE - std::min(balloon.size(), BALLOON_SIZE);
    balloon.append(text.substr(0, room));
}

void write_search_log(std::string_view text) {
    if (nologfile_fg != 0 || fl_searchlog == nullptr) return;
    std::FILE* log = fl_searchlog.get();
    std::fseek(log, 0, SEEK_END);
    if (std::ftell(log) == 0)
        std::fwrite(SEARCH_LOG_HEADER.data(), 1, SEARCH_LOG_HEADER.size(), log);
    const std::string_view previous(previous_exact);
    // After "cat", the text "cats" counts as a further stage and nothing is written; "dog" sends
    // "cat" to the log. An empty previous hit also counts as a stage.
    const bool stage_of_text = text.size() >= previous.size() &&
                               compare_nocase(text.substr(0, previous.size()), previous) == 0;
    if (previous.size() >= SEARCH_LOG_MIN && !stage_of_text) {
        std::fwrite(previous.data(), 1, previous.size(), log);
        std::fwrite("\r\n", 1, 2, log);
    }
    std::fflush(log);
    // previous is a view of previous_exact, so this assignment has to stay below the writes. The
    // current text reaches the file only when a later hit pushes it out.
    previous_exact.assign(text.substr(0, PREVIOUS_EXACT_SIZE - 1));
}

void english_lookup(const engine_run& run) {
    std::string& text = run.text;
    if (!lookup_key(run, text)) return;
    // Filled before the tables are tried, so this pane is updated even when no dictionary is
    // loaded.
    lookup_fill_hyphen_pane(run.windows.hyphenation, text);
    const std::span<const arl_rec> table = lookup_table();
    if (table.empty()) return;
    rich_chunk chunk;
    if (!dictionary_chunk(table, text, chunk)) return;
    // A key that no entry of the dictionary begins as (a line of dialogue, a number, an empty
    // pane) has no neighbourhood to show: the report of the check stays.
    if (platform::is_window(run.out) && !chunk_found_nothing(chunk, text)) {
        run.out->set_text(u"");
        if (gl_MACHINE_TRANSLATION == 0) show_lookup_neighbourhood(run.out, chunk, text);
    }
    lookup_fill_definition_panes(run, text);
    if (b_glob[LIST_B_ENGLISH_AO0].count > 0 || b_glob[LIST_B_ENGLISH_AO1].count > 0 ||
        b_glob[LIST_B_ENGLISH_AO2].count > 0)
        check_hook.say_word_outer(text);
    lookup_show_balloon();
}
