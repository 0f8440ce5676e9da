// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/hooks.h"

#include "corpus/citation_search.h"
#include "dictionary/corpus_data.h"
#include "dictionary/display.h"
#include "dictionary/english_definitions.h"
#include "dictionary/entry_writers.h"
#include "dictionary/lookup_hooks.h"
#include "dictionary/status_lines.h"
#include "engine/check_hooks.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "morphology/analysis.h"

// Connects the dictionary displays to the function tables that other code calls through, and warms
// up the lookups. The installed lambdas fit each display to the signature its hook expects,
// passing empty echoes where a display takes them. The one-line entry is reached through
// key_plus_stem_echoed, so its checks on the entry and the pane also cover calls made through the
// hook.
void key_plus_stem_echoed(platform::Pane* pane, std::string_view word, const entry_echoes& echoes) {
    const arl_rec* entry = find_in_list(b_glob[LIST_B_EN_BG], word);
    if (!has_value(entry) || !platform::is_window(pane)) return;
    WriteOneLineKeyPlusStem(pane, word, *entry, SelectReEnd(pane).end, echoes.live);
}

void install_dictionary_hooks() {
    check_hook.PrintH_Triple = PrintH_Triple;
    // The hook's plain bool becomes a balloon_notes value: true collects the notes, false skips
    // them.
    check_hook.print_DEL_HARD_data = [](platform::Pane* pane, std::string_view word, bool balloon) {
        print_DEL_HARD_data(pane, word, balloon ? balloon_notes::collect : balloon_notes::skip);
    };
    check_hook.print_corpus_data_Double = [](platform::Pane* pane, std::string_view word,
                                             bool balloon) {
        print_corpus_data_Double(pane, word,
                                 balloon ? balloon_notes::collect : balloon_notes::skip);
    };
    check_hook.print_multiline_english_definition_to_re = [](platform::Pane* pane,
                                                             std::string_view word) {
        print_multiline_english_definition_to_re(pane, word, {});
    };
    check_hook.print_English_definition = [](platform::Pane* pane, std::string_view word) {
        print_English_definition_echoed(pane, word, {});
    };
    check_hook.WriteOneLineKeyPlusStem = [](platform::Pane* pane, std::string_view word) {
        key_plus_stem_echoed(pane, word, {});
    };
    lookup_hook.search_BG_in_bulk = search_BG_in_bulk;
    // The hook passes five arguments but the search takes four, so the unnamed fourth is dropped
    // here.
    lookup_hook.search_EN_in_bulk = [](std::string_view word, const citation_panes& panes,
                                       std::string_view heading, std::string_view,
                                       std::uint32_t colour) {
        return search_EN_in_bulk(word, panes, heading, colour);
    };
}

void warm_word_lookup() {
    // The results are ignored: the lookups are made for what they prepare on the way, so an empty
    // key will do.
    find_bgmul("");
    for (const int list : {LIST_B_EN_BG, LIST_B_ENGLISH_GROUPED, LIST_B_STRESS_FILE32,
                           LIST_B_S_SINGLE, LIST_B_ENGLISH_AO0, LIST_B_ENGLISH_AO1})
        find_listed(list, "");
}
