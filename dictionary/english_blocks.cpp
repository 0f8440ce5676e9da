// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/english_blocks.h"

#include <string>

#include "dictionary/lookup_hooks.h"
#include "dictionary/lookup_key.h"
#include "dictionary/stems.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/window_handles.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "engine/translate_text.h"
#include "foundation/text/sort_keys.h"

namespace {

void entry(std::string_view key, platform::Pane* source, platform::Pane* primary) {
    if (primary == hInfoReBot && platform::is_window(hInfoReBot)) {
        lookup_hook.print_EN_detailed(hInfoReBot, key, 0);
        return;
    }
    if (output_mode_on()) lookup_hook.print_EN_detailed(primary, key, 1);
    if (platform::is_window(hInfo) && platform::is_window(hInfoReBot) && source != hInfoReBot)
        lookup_hook.print_EN_detailed(hInfoReBot, key, 1);
}

void info_window(std::string_view key, platform::Pane* source) {
    if (gl_info_printed != 0) return;
    lookup_hook.print_in_info(key);
    if (!platform::is_window(hInfo) || !platform::is_window(hInfoReBot) || source == hInfoReBot)
        return;
    if (gl_PRINT_ENGLISH_ENGLISH_DOWN != 0) {
        hInfoReBot->set_redraw(false);
        lookup_hook.print_English_definition(hInfoReBot, key, 0);
        move_carret_to_the_start(hInfoReBot);
        hInfoReBot->set_redraw(true);
    } else {
        move_carret_to_the_start(hInfoReBot);
    }
}

void citations_of(std::string_view word, platform::Pane* citation) {
    lookup_hook.search_EN_in_bulk(word, citation, CITATIONS_HEADING, CITATIONS_MORE_HEADING,
                                  COLOUR_CITATIONS);
}

bool forced(bool from_test) {
    return (gl_TEST_SEARCH_IN_BULK_FORCED != 0 && from_test) ||
           (gl_SEARCH_IN_BULK_FORCED != 0 && !from_test) || gl_cancel != 0;
}

void key_citations(std::string_view key, platform::Pane* primary, platform::Pane* citation,
                   bool from_test) {
    if (citation == hTestReBot && platform::is_window(primary)) move_carret_to_the_start(primary);
    if (citation == hTestReBot && gl_TEST_SHOW_TRANS == 0) return;
    if (forced(from_test)) {
        if (gl_cancel == 1) {
            gl_cancel = 0;
            if (platform::is_window(hBig) && fg_rtf_running == 0 && fg_audio_running == 0 &&
                platform::is_window(hBigLabelUp))
                hBigLabelUp->set_caption(u"");
        }
        citations_of(key, citation);
    } else if (lookup_hook.rtf_word(citation, key) == 0) {
        citations_of(key, citation);
    }
}

void stem_citations(std::string_view key, platform::Pane* primary, platform::Pane* citation) {
    const std::optional<std::string_view> value = list_entry_value(LIST_B_EN_BG, key);
    if (!value || value->empty()) return;
    std::string stem;
    GetStem(*value, stem);
    if (stem.empty() || compare_nocase(stem, key) == 0) return;
    if (platform::is_window(primary)) {
        const std::int32_t p = SelectReEnd(primary).end;
        KivShowMessage(primary, STEM_HEADING, 0);
        ColorRangeOn(primary, p, p + static_cast<std::int32_t>(STEM_HEADING.size()),
                     COLOUR_AND_BOLD, COLOUR_STEM_HEADING, 0);
    }
    citations_of(stem, citation);
}

}  // namespace

bool output_mode_on() {
    return gl_MACHINE_TRANSLATION != 0 || gl_SHOW_CONTEXT != 0 || gl_CORPUS_TRANSLATION != 0 ||
           gl_PRINT_DOWN != 0;
}

void english_blocks(std::string_view key, platform::Pane* source, platform::Pane* primary,
                    platform::Pane* citation) {
    entry(key, source, primary);
    info_window(key, source);
    if (platform::is_window(hInfo) && gl_info_printed == 0 && platform::is_window(hInfoReTop) &&
        hInfoReTop->length() == 0) {
        const std::uint32_t mask = hInfoReTop->set_event_mask(0);
        hInfoReTop->set_text(cp1251_to_utf16(balloon));
        hInfoReTop->set_event_mask(mask);
    }
    const bool from_test = in_test_window(source);
    if (!((gl_SEARCH_IN_BULK_EN != 0 || from_test) &&
          (gl_SEARCH_IN_C_FROM_LEFT != 0 || source != hBigReLeft)))
        return;
    if (key.size() >= 2) key_citations(key, primary, citation, from_test);
    if (gl_TEST_SEARCH_IN_BULK_LEMMA != 0) stem_citations(key, primary, citation);
    if (platform::is_window(primary)) KivShowMessage(primary, "", 1);
}
