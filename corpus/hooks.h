// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/hooks.h: what the corpus gives the full check in place of its stand-ins, and what the
// corpus editors take from parts of the program still to come.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pane.h"

// Puts the membership queries and the translation summaries of the corpus sets into check_hook
// (engine/check_hooks.h): is_in_c_set, is_in_c_set_no_rare, is_in_hard, is_in_hard3,
// concatenate_c_words, concatenate_c_words_vert and the collocation colourers
// color_consecutive_words and color_consecutive_words_stress. Start-up calls it once the store is
// loaded.
void install_corpus_hooks();

// Removes the subtitle time-code lines of a text in place, so that a sentence selected across
// subtitle blocks is filed as one line; the text only gets shorter. The sentence editor calls it.
// Start-up puts the subtitle tools' routine here; until then it removes nothing.
using time_code_remover = void (*)(std::string& text);
void remove_time_code_standin(std::string& text);

// The aligner's use of the translation-candidate sets of the Bulgarian-text window's part:
// make_G4_X fills a collector slot with the Bulgarian candidates of one English word (the slot
// made or emptied first unless keep; broad also takes the articles and "of" and the sets of the
// family 62; with_negated searches the sets of the family 60); check_in_G4_X says whether a
// Bulgarian word matches the slot, by common prefix too when prefix is set. Until that part is
// there the slot is only emptied and nothing matches.
struct aligner_hooks {
    void (*make_G4_X)(std::string_view word, int slot, bool keep, bool broad, bool with_negated);
    bool (*check_in_G4_X)(std::string_view word, bool prefix, int slot);
};
aligner_hooks aligner_standins();
// What the Bulgarian word search shows of an English key it found, from the dictionary above.
// Until the dictionary fills the table each slot answers as if its data were absent.
struct corpus_hooks {
    // The full English lookup block of the key into the pane. Stand-in: nothing.
    void (*print_EN_detailed)(platform::Pane* pane, std::string_view key, int flag);
    // The dictionary article of an English key: non-zero when one was shown. Stand-in: 0.
    int (*rtf_word)(platform::Pane* pane, std::string_view key);
    // The corpus citations of a word under the headings in the colour. Stand-in: nothing, 0.
    int (*search_EN_in_bulk)(std::string_view word, platform::Pane* pane, std::string_view heading,
                             std::string_view heading_more, std::uint32_t colour);
};
corpus_hooks corpus_standins();

// ---- state (defined in corpus/state.cpp) ----

extern time_code_remover remove_time_code_hook;
extern aligner_hooks aligner_hook;
extern corpus_hooks corpus_hook;
