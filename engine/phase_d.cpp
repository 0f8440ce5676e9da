// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/phase_d.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/check_hooks.h"
#include "engine/report.h"
#include "engine/state.h"
#include "engine/stress_standins.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/window_handles.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"

namespace {

constexpr std::uint32_t COLOUR_CONTEXT_RISKY = 0x007FFF;
constexpr std::uint32_t COLOUR_CONTEXT_FOUND = 0x499EAD;
constexpr std::uint32_t COLOUR_LOOKED_UP = 0x0000FF;
constexpr std::size_t FILE_KIND_MIN_RECORDS = 4;

// The words whose stress the context tables decide, coloured in the source pane.
void context_stress_colouring(const engine_run& run) {
    if (gl_from_audio_button != 0 || gl_STRESS_MODE == 0 || gl_TEXT_COLORING == 0) return;
    std::string form;
    for (const sen_rec* r = tok_floor; r != tok_end; ++r) {
        char flag = 0;
        if (get_stress_from_conc(r, form, flag, 0) == nullptr || form.empty()) continue;
        const auto n = static_cast<std::int32_t>(std::string_view(r->word).size());
        if (flag == '@') {
            const bool whole = form.size() < 2 || (form.size() == 2 && form[0] == '`');
            colour_report_range(run.src, r->offset, r->offset + (whole ? n : n - 1),
                                COLOUR_CONTEXT_RISKY, Effect::bold);
        } else if (gl_STRESS_COLORING_CONCAT != 0) {
            colour_report_range(run.src, r->offset, r->offset + n, COLOUR_CONTEXT_FOUND,
                                Effect::bold);
        }
    }
}

void separator_statistics() {
    gl_the_ct = gl_a_ct = gl_an_ct = gl_of_ct = 0;
    for (const sen_rec* r = tok_floor; r != tok_end; ++r) {
        const std::string_view w(r->word);
        gl_the_ct += (compare_nocase(w, "the") == 0) ? 1 : 0;
        gl_a_ct += (compare_nocase(w, "a") == 0) ? 1 : 0;
        gl_an_ct += (compare_nocase(w, "an") == 0) ? 1 : 0;
        gl_of_ct += (compare_nocase(w, "of") == 0) ? 1 : 0;
    }
    if (gl_STRESS_MODE == 0) check_hook.export_sorted_tokens_and_spaces(tok_floor, tok_end, "UP");
    ResetGmake4(G4_SEPARATORS);
    for (const sen_rec* r = tok_floor; r != tok_end; ++r) PutInG4_digits(G4_SEPARATORS, r->sep);
    FinishGmakeCase4(G4_SEPARATORS);
    if (gl_REPEATED_PARTS != 0) check_hook.export_duplicate_strings(tok_floor, tok_end, "UP");
}

void file_kind() {
    gl_fg_subtitle = is_subtitle_text(tok_floor, tok_end) ? 1 : 0;
    gl_fg_sfb = is_sfb_text(tok_floor, tok_end) ? 1 : 0;
    if (gl_fg_subtitle != 0) {
        smakeS();
        sen_rewind(sen_subtitle);
    }
}

// A text of one Cyrillic word: its translation in the label, its neighbourhood in the main list
// in the report pane.
void one_word_entry(const engine_run& run) {
    if (token_no != 1 || run.text.empty() || !is_member(ascii_cyrillic_rus, run.text[0])) return;
    const std::string_view word(tok_floor->word);
    if (b_glob[LIST_B_BULGARIAN_ENGLISH].count > 0) {
        const arl_rec* e = find_in_list(b_glob[LIST_B_BULGARIAN_ENGLISH], word);
        if (platform::is_window(run.label))
            run.label->set_caption(e != nullptr && e->value != nullptr ? cp1251_to_utf16(e->value)
                                                                       : std::u16string());
    }
    if (b_glob[LIST_B_BULGARIAN].count == 0) return;
    rich_chunk chunk;
    if (!check_hook.GetRichChunkBg(word, chunk)) return;
    int position = chunk.position;
    for (int i = 0; i < chunk.position && i < static_cast<int>(chunk.chunk.size()); ++i)
        position += chunk.chunk[static_cast<std::size_t>(i)] == '`' ? 1 : 0;
    if (!platform::is_window(run.out)) return;
    run.out->set_text(cp1251_to_utf16(chunk.chunk));
    if (chunk.found) {
        colour_report_range(run.out, position, position + static_cast<std::int32_t>(word.size()),
                            COLOUR_LOOKED_UP, Effect::bold);
    } else {
        run.out->set_selection(position, position + 2);
        colour_report_range(run.out, position, position + 2, COLOUR_LOOKED_UP, Effect::bold);
    }
}

}  // namespace

bool is_subtitle_text(const sen_rec* first, const sen_rec* end) {
    return end - first >= static_cast<std::ptrdiff_t>(FILE_KIND_MIN_RECORDS) &&
           std::string_view(first[2].sep) == " --> ";
}

bool is_sfb_text(const sen_rec* first, const sen_rec* end) {
    if (end - first < static_cast<std::ptrdiff_t>(FILE_KIND_MIN_RECORDS)) return false;
    if (std::string_view(first[0].sep) == "|\t") return true;
    return std::string_view(first[0].sep) == "\t[" &&
           std::string_view(first[0].word) == "Kodirane" && std::string_view(first[1].sep) == " " &&
           std::string_view(first[1].word) == "UTF-8" &&
           std::string_view(first[2].sep) == "]\r\r|\t";
}

void phase_D(const engine_run& run) {
    context_stress_colouring(run);
    const bool right = platform::is_window(run.src) && run.src == hBigReRight;
    if (right) {
        separator_statistics();
        file_kind();
    }
    one_word_entry(run);
    for (FilePtr& log : cyr_logs) log.reset();
    char line[96];
    std::snprintf(line, sizeof line, "\nDONE! %llu words found (%i characters)",
                  static_cast<unsigned long long>(token_no), static_cast<int>(pane_length));
    if (platform::is_window(hAddReSaved)) KivShowMessage(hAddReSaved, line, 1);
}
