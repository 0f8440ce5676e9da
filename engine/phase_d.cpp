// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/phase_d.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/check_hooks.h"
#include "engine/list_lookup.h"
#include "engine/neighbourhood.h"
#include "engine/report.h"
#include "stress/context/conc_lookup.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/token_patterns.h"
#include "foundation/text/sort_keys.h"
#include "stress/word/paradigm_print.h"
#include "tools/exports.h"

namespace {

// Finishes a check: it colours stress decisions in the source pane, gathers word and separator
// statistics, recognises the kind of file, and for a text of one Cyrillic word shows its
// translation and its neighbourhood in the main list. phase_D runs these steps in a fixed order
// over the tokens between tok_floor and tok_end. Statistics and file kind are taken when the
// source is a live text pane. The single-word display works on a rich_chunk, whose byte position
// is turned into a pane position before the word is coloured. The logs are released and the
// closing message is shown last.
constexpr std::uint32_t COLOUR_CONTEXT_RISKY = 0x007FFF;
constexpr std::uint32_t COLOUR_CONTEXT_FOUND = 0x499EAD;
constexpr std::uint32_t COLOUR_LOOKED_UP = 0x0000FF;
constexpr std::uint32_t COLOUR_NO_CONTEXT = 0x2A00FF;
// The two file tests read records 0 to 2, so a minimum of four also keeps those reads within the
// array.
constexpr std::size_t FILE_KIND_MIN_RECORDS = 4;
// The dictionary neighbourhood of a word spans this many lines; the report pane shows the word
// this many lines below its top.
constexpr int NEIGHBOURHOOD_LINES = 110;
constexpr int LOOKED_UP_FROM_TOP = 15;

// The words whose stress the context tables decide, coloured in the source pane.
void context_stress_colouring(const engine_run& run) {
    if (gl_from_audio_button != 0 || gl_STRESS_MODE == 0 || gl_TEXT_COLORING == 0) return;
    std::string form;
    for (const sen_rec* r = tok_floor; r != tok_end; ++r) {
        char flag = 0;
        // The lookup takes the token as an index from the array's floor and fills form and flag; a
        // null result and an empty form both mean that there is no stress to colour here.
        if (get_stress_from_conc(sen_pos{run.array, r - run.array->floor}, form, &flag, 0) ==
                nullptr ||
            form.empty())
            continue;
        const auto n = static_cast<std::int32_t>(sen_word(*r).size());
        if (flag == '@') {
            // A form of one character, or of two beginning with "`", colours the whole word;
            // otherwise the range stops one character short. A five-letter word at offset 10 gets
            // 10 to 15 or 10 to 14.
            const bool whole = form.size() < 2 || (form.size() == 2 && form[0] == '`');
            colour_report_range(run.src, r->offset, r->offset + (whole ? n : n - 1),
                                COLOUR_CONTEXT_RISKY, Effect::bold);
        } else if (gl_STRESS_COLORING_CONCAT != 0) {
            colour_report_range(run.src, r->offset, r->offset + n, COLOUR_CONTEXT_FOUND,
                                Effect::bold);
        }
    }
}

// "над" and "под" before a numeral: the stress of the preposition is marked unless a noun phrase
// begins there.
void over_under_numerals(const engine_run& run) {
    if (gl_from_audio_button != 0 || gl_STRESS_MODE == 0 || gl_TEXT_COLORING == 0) return;
    // Built on the first call and kept, so the conversion to the text's encoding runs once.
    static const std::array<std::string, 5> noun_phrases = [] {
        std::array<std::string, 5> out;
        const std::array<const char*, 5> utf8 = {
            "един от|или|ил'и|покрив|храст|навес|дъб|камък|мост|чадър|знаменател|свод|стол|"
            "прозорец|бор|бряст|фенер|кестен|хълм|чинар|надлез|ъгъл|балкон|бук|балдахин|чаршаф|"
            "кипарис|водопад|клен|сенник|брезент|шкаф|смърч|камион",
            "един голям|стар|огромен|висок|общ|уличен|грамаден|скален|гигантски|вековен|гъст",
            "един и същ",
            "една от|или|ил'и|улична|скала|арка|маса|палма|лампа|мишница|върба|пейка|стряха|"
            "възглавница|купчина|завивка|акация|сянка|ябълка|врата|смокиня|круша|греда|ела|липа|"
            "шапка|седалка|издатина|саксия|плоча|снимка|тента|бреза|каруца|шатра|маслина|скамейка",
            "една голяма|стара|огромна|висока|надвиснала|скална|дебела|издадена|разхлабена|плачеща|"
            "дива|каменна|ниска"};
        for (std::size_t i = 0; i < utf8.size(); ++i) out[i] = utf8_to_cp1251(utf8[i]);
        return out;
    }();
    // The literals are UTF-8 and the tokens Windows-1251, so a literal is converted before the
    // comparison, which ignores case.
    const auto any_of_words = [](std::string_view w, std::initializer_list<const char*> utf8) {
        return std::any_of(utf8.begin(), utf8.end(), [w](const char* x) {
            return compare_nocase(w, utf8_to_cp1251(x)) == 0;
        });
    };
    std::string form;
    // Two tokens must follow the preposition: in a text of five tokens the last one tested is the
    // third.
    for (const sen_rec* r = tok_floor; r + 2 < tok_end; ++r) {
        if (!any_of_words(r->word, {"над", "под", "п'од", "п'от", "п`од", "п`от"})) continue;
        const std::string_view next(sen_word(r[1]));
        // A digit in first place is enough, so "20-те" counts as a numeral like the listed words.
        const bool numeral = in_fixed(gl_fx_num0_chlen, next) || in_fixed(gl_fx_num1, next) ||
                             in_fixed(gl_fx_num_sina, next) ||
                             (!next.empty() && is_member(ascii_digit, next[0])) ||
                             any_of_words(next, {"нула", "една", "две", "двете", "няколко",
                                                 "няколкото", "средния", "средната", "средното"});
        if (!numeral) continue;
        // The patterns are tried from the numeral and not from the preposition.
        const sen_pos at{run.array, (r + 1) - run.array->floor};
        if (std::any_of(noun_phrases.begin(), noun_phrases.end(),
                        [at](const std::string& p) { return iz1(at, p.c_str()) != 0; }))
            continue;
        char flag = 0;
        const bool found = get_stress_from_conc(sen_pos{run.array, r - run.array->floor}, form,
                                                &flag, 0) != nullptr &&
                           !form.empty();
        const auto n = static_cast<std::int32_t>(sen_word(*r).size());
        // The preposition is coloured in both cases, and the colour tells whether the lookup gave
        // a stress. phase_D calls this after context_stress_colouring, so this colour is laid last
        // where both reach the same word.
        colour_report_range(run.src, r->offset, r->offset + n - 1,
                            found ? COLOUR_CONTEXT_FOUND : COLOUR_NO_CONTEXT, Effect::bold);
    }
}

void separator_statistics(const engine_run& run) {
    // Zeroed first, so that the counts belong to this text alone.
    gl_the_ct = gl_a_ct = gl_an_ct = gl_of_ct = 0;
    for (const sen_rec* r = tok_floor; r != tok_end; ++r) {
        const std::string_view w(sen_word(*r));
        gl_the_ct += (compare_nocase(w, "the") == 0) ? 1 : 0;
        gl_a_ct += (compare_nocase(w, "a") == 0) ? 1 : 0;
        gl_an_ct += (compare_nocase(w, "an") == 0) ? 1 : 0;
        gl_of_ct += (compare_nocase(w, "of") == 0) ? 1 : 0;
    }
    if (gl_STRESS_MODE == 0) export_sorted_tokens_and_spaces(tok_floor, tok_end, "UP");
    // The three steps belong together: the slot is reset, is given the separator of each token,
    // and is then closed by the finishing call.
    ResetGmake4(G4_SEPARATORS);
    for (const sen_rec* r = tok_floor; r != tok_end; ++r) PutInG4_digits(G4_SEPARATORS, r->sep);
    FinishGmakeCase4(G4_SEPARATORS);
    if (gl_REPEATED_PARTS != 0)
        export_duplicate_strings(
            tok_floor, tok_end,
            platform::is_window(run.windows.bottom) ? run.windows.bottom : nullptr);
}

void file_kind() {
    // Both flags are set on each call, so neither keeps its value from an earlier text.
    gl_fg_subtitle = is_subtitle_text(tok_floor, tok_end) ? 1 : 0;
    gl_fg_sfb = is_sfb_text(tok_floor, tok_end) ? 1 : 0;
    if (gl_fg_subtitle != 0) {
        smakeS();
        sen_rewind(sen_subtitle);
    }
}

// The English translation of the word: the information window's top pane shows its entries.
void refill_information_window(platform::Pane* top, std::string_view english) {
    if (!platform::is_window(top)) return;
    // Redrawing stays off while the pane is refilled and comes back on at the end; a return added
    // in between would leave it off.
    top->set_redraw(false);
    top->set_text(u"");
    top->set_wrap(true);
    check_hook.print_multiline_english_definition_to_re(top, english);
    if (gl_PRINT_ENGLISH_ENGLISH_UP != 0) check_hook.print_English_definition(top, english);
    check_hook.print_EN_detailed_SHORTER(top, english);
    top->set_selection(0, 0);
    top->set_redraw(true);
}

// The pane position of a byte of the chunk: each byte is one character, each line end one.
std::int32_t pane_position(std::string_view chunk, int byte) {
    const auto end = static_cast<std::size_t>(std::clamp(byte, 0, static_cast<int>(chunk.size())));
    // The prefix goes through the same two conversions as the full text, so its length is the
    // position even where a line end changes its size.
    return static_cast<std::int32_t>(
        platform::to_pane_line_ends(cp1251_to_utf16(chunk.substr(0, end))).size());
}

// Shows the neighbourhood in the report pane with the word's line marked: the word itself with
// its transcriptions when the list holds it, else the place where it would stand, selected.
void show_neighbourhood(platform::Pane* out, const rich_chunk& chunk, std::string_view word) {
    const std::u16string shown = platform::to_pane_line_ends(cp1251_to_utf16(chunk.chunk));
    out->set_text(shown);
    out->scroll_lines(std::min(chunk.line, NEIGHBOURHOOD_LINES) - LOOKED_UP_FROM_TOP);
    const std::int32_t at = pane_position(chunk.chunk, chunk.position);
    if (!chunk.found) {
        out->hide_selection(false);
        // The word itself does not stand here, so two characters at its place are marked and its
        // own length is not used.
        ColorRangeOnNoHide(out, at, at + 2, platform::FORMAT_COLOUR | platform::FORMAT_BOLD,
                           COLOUR_LOOKED_UP, EFFECT_BOLD);
        return;
    }
    colour_report_range(out, at, at + static_cast<std::int32_t>(word.size()), COLOUR_LOOKED_UP,
                        Effect::bold);
    // The chunk's last line has no line end, so the search can fail, and then the end of the text
    // is taken.
    const std::size_t line_end =
        std::min(shown.find(platform::LINE_END, static_cast<std::size_t>(at)), shown.size());
    ColorTranscription(out,
                       std::u16string_view(shown).substr(static_cast<std::size_t>(at),
                                                         line_end - static_cast<std::size_t>(at)),
                       at, false);
    out->hide_selection(true);
}

// A text of one Cyrillic word: its translation in the label and the information window, its
// neighbourhood in the main list in the report pane (none for a word that no entry begins as).
void one_word_entry(const engine_run& run) {
    // The first byte of the text itself must be Cyrillic, so a word that follows a quote or a
    // blank does not qualify.
    if (token_no != 1 || run.text.empty() || !is_member(ascii_cyrillic_rus, run.text[0])) return;
    const std::string_view word(sen_word(*tok_floor));
    if (b_glob[LIST_B_BULGARIAN_ENGLISH].count > 0) {
        const arl_rec* e = find_in_list(b_glob[LIST_B_BULGARIAN_ENGLISH], word);
        const std::string_view english =
            e != nullptr && e->value != nullptr ? std::string_view(e->value) : std::string_view();
        // The caption is set without an entry too, which empties the label; the information window
        // is refilled just for a found entry.
        if (platform::is_window(run.label)) run.label->set_caption(cp1251_to_utf16(english));
        if (e != nullptr) refill_information_window(run.windows.information, english);
    }
    if (b_glob[LIST_B_BULGARIAN].count == 0) return;
    rich_chunk chunk;
    if (!main_list_chunk(word, chunk)) return;
    if (OP[OPT_LOAD_BG].value != 0) {
        // These two panes keep their contents when the word is not in the list, while the
        // hyphenation pane below is cleared either way.
        if (chunk.found) {
            ACPtoREdefKill(run.windows.paradigms, "");
            ACPtoREdefKill(run.windows.long_text, "");
        }
        ACPtoREdefKill(run.windows.hyphenation, "");
        if (chunk.found && OP[OPT_SPELL_CHECKER].value == 0)
            PrintBgTypeAuto(run.windows.paradigms, word,
                            {run.windows.long_text, run.windows.hyphenation});
    }
    // A word that no entry of the list begins as has no neighbourhood to show: the report pane
    // stays as the check writes it.
    if (platform::is_window(run.out) && !chunk_found_nothing(chunk, word))
        show_neighbourhood(run.out, chunk, word);
}

}  // namespace

// The arrow must stand right before the third word; the count is tested first, so first[2] exists
// when it is read.
bool is_subtitle_text(const sen_rec* first, const sen_rec* end) {
    return end - first >= static_cast<std::ptrdiff_t>(FILE_KIND_MIN_RECORDS) &&
           sen_sep(first[2]) == " --> ";
}

bool is_sfb_text(const sen_rec* first, const sen_rec* end) {
    if (end - first < static_cast<std::ptrdiff_t>(FILE_KIND_MIN_RECORDS)) return false;
    if (sen_sep(first[0]) == "|\t") return true;
    // Together these pieces spell a heading: a tab, "[Kodirane UTF-8]", two CRs, a bar and a tab.
    return sen_sep(first[0]) == "\t[" && sen_word(first[0]) == "Kodirane" &&
           sen_sep(first[1]) == " " && sen_word(first[1]) == "UTF-8" &&
           sen_sep(first[2]) == "]\r\r|\t";
}

void phase_D(const engine_run& run) {
    context_stress_colouring(run);
    if (run.array != nullptr) over_under_numerals(run);
    const bool right =
        platform::is_window(run.src) && run.windows.source == check_source::text_pane;
    if (right) {
        separator_statistics(run);
        file_kind();
    }
    // A text of one token keeps its undo history here; that is the case one_word_entry handles
    // below.
    if (token_no >= 2)
        for (platform::Pane* pane : {run.src, run.out})
            if (platform::is_window(pane)) pane->clear_undo();
    one_word_entry(run);
    for (FilePtr& log : cyr_logs) log.reset();
    // With a 20-digit word count and an 11-character length the line takes 64 characters and a
    // NUL, so 96 bytes hold it.
    char line[96];
    std::snprintf(line, sizeof line, "\nDONE! %llu words found (%i characters)",
                  static_cast<unsigned long long>(token_no), static_cast<int>(pane_length));
    if (platform::is_window(run.windows.saved)) KivShowMessage(run.windows.saved, line, 1);
}
