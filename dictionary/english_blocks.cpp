// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/english_blocks.h"

#include <string>

#include "dictionary/lookup_hooks.h"
#include "dictionary/english_definitions.h"
#include "dictionary/lookup_blocks.h"
#include "dictionary/lookup_key.h"
#include "dictionary/rtf_articles.h"
#include "corpus/stems.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "engine/translate_text.h"
#include "foundation/text/sort_keys.h"

namespace {

// Prints what the lookup shows for an English key, in a fixed order that starts at english_blocks.
// The entry goes to the panes first, then the info window is filled, and the bulk search options
// decide whether anything follows. If they allow it, the key gets a dictionary article or corpus
// citations, and its stem gets citations of its own. The blocks share the panes in lookup_panes
// and the globals gl_info_printed and gl_cancel, so the calls are not interchangeable: info_window
// moves the caret in a pane that entry has just written to.
void entry(std::string_view key, LookupSource from, const lookup_windows& w,
           const lookup_panes& panes) {
    if (panes.primary_is == LookupPane::info_bottom && platform::is_window(w.info_bottom)) {
        print_EN_detailed(w.info_bottom, key, false);
        return;
    }
    if (output_mode_on()) print_EN_detailed(panes.primary, key, true);
    if (platform::is_window(w.info) && platform::is_window(w.info_bottom) &&
        from != LookupSource::info_bottom)
        print_EN_detailed(w.info_bottom, key, true);
}

void info_window(std::string_view key, LookupSource from, const lookup_windows& w) {
    if (gl_info_printed != 0) return;
    print_in_info(w.info, w.info_top, key, w.echoes);
    if (!platform::is_window(w.info) || !platform::is_window(w.info_bottom) ||
        from == LookupSource::info_bottom)
        return;
    if (gl_PRINT_ENGLISH_ENGLISH_DOWN != 0) {
        w.info_bottom->set_redraw(false);
        print_English_definition(w.info_bottom, key, false, w.echoes);
        move_carret_to_the_start(w.info_bottom);
        w.info_bottom->set_redraw(true);
    } else {
        move_carret_to_the_start(w.info_bottom);
    }
}

void citations_of(std::string_view word, platform::Pane* citation, const lookup_windows& w) {
    lookup_hook.search_EN_in_bulk(word, citation_panes_of(citation, w), CITATIONS_HEADING,
                                  CITATIONS_MORE_HEADING, COLOUR_CITATIONS);
}

// A lookup from the test window obeys its own option and other lookups obey the general one. A
// nonzero gl_cancel forces the search for both.
bool forced(bool from_test) {
    return (gl_TEST_SEARCH_IN_BULK_FORCED != 0 && from_test) ||
           (gl_SEARCH_IN_BULK_FORCED != 0 && !from_test) || gl_cancel != 0;
}

void key_citations(std::string_view key, const lookup_windows& w, const lookup_panes& panes,
                   bool from_test) {
    const bool into_test = panes.citation_is == LookupPane::test_bottom;
    if (into_test && platform::is_window(panes.primary)) move_carret_to_the_start(panes.primary);
    if (into_test && gl_TEST_SHOW_TRANS == 0) return;
    // A forced search goes straight to the citations. Otherwise rtf_word is tried first, and the
    // citations are searched only when it returns 0.
    if (forced(from_test)) {
        // Only the value 1 is used up here; another nonzero value stays set and keeps forcing
        // later searches.
        if (gl_cancel == 1) {
            gl_cancel = 0;
            if (platform::is_window(w.text) && fg_rtf_running == 0 && fg_audio_running == 0 &&
                platform::is_window(w.text_label_up))
                w.text_label_up->set_caption(u"");
        }
        citations_of(key, panes.citation, w);
    } else if (rtf_word(panes.citation, key) == 0) {
        citations_of(key, panes.citation, w);
    }
}

void stem_citations(std::string_view key, platform::Pane* primary, platform::Pane* citation,
                    const lookup_windows& w) {
    const std::optional<std::string_view> value = list_entry_value(LIST_B_EN_BG, key);
    if (!value || value->empty()) return;
    std::string stem;
    GetStem(*value, stem);
    // A stem equal to the key but for case would repeat the citations already searched for the
    // key.
    if (stem.empty() || compare_nocase(stem, key) == 0) return;
    if (platform::is_window(primary)) {
        // The end is read before the heading is appended, so p is the heading's first position
        // when it is coloured.
        const std::int32_t p = SelectReEnd(primary).end;
        KivShowMessage(primary, STEM_HEADING, 0);
        ColorRangeOn(primary, p, p + static_cast<std::int32_t>(STEM_HEADING.size()),
                     COLOUR_AND_BOLD, COLOUR_STEM_HEADING, 0);
    }
    citations_of(stem, citation, w);
}

}  // namespace

bool output_mode_on() {
    return gl_MACHINE_TRANSLATION != 0 || gl_SHOW_CONTEXT != 0 || gl_CORPUS_TRANSLATION != 0 ||
           gl_PRINT_DOWN != 0;
}

void english_blocks(std::string_view key, LookupSource from, const lookup_windows& w,
                    const lookup_panes& panes) {
    entry(key, from, w, panes);
    info_window(key, from, w);
    // The balloon text is only a fallback for a top pane that print_in_info left empty.
    if (platform::is_window(w.info) && gl_info_printed == 0 && platform::is_window(w.info_top) &&
        w.info_top->length() == 0) {
        const std::uint32_t mask = w.info_top->set_event_mask(0);
        w.info_top->set_text(cp1251_to_utf16(balloon));
        w.info_top->set_event_mask(mask);
    }
    const bool from_test = in_test_window(from);
    // A lookup from text_left also needs gl_SEARCH_IN_C_FROM_LEFT, whatever the bulk option says.
    if (!((gl_SEARCH_IN_BULK_EN != 0 || from_test) &&
          (gl_SEARCH_IN_C_FROM_LEFT != 0 || from != LookupSource::text_left)))
        return;
    // The length test covers the key's own search only; stem_citations still runs for a
    // one-character key.
    if (key.size() >= 2) key_citations(key, w, panes, from_test);
    if (gl_TEST_SEARCH_IN_BULK_LEMMA != 0) stem_citations(key, panes.primary, panes.citation, w);
    if (platform::is_window(panes.primary)) KivShowMessage(panes.primary, "", 1);
}
