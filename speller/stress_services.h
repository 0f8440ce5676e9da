// SPDX-License-Identifier: GPL-2.0-or-later
// speller/stress_services.h: the operations of the word-stress layer that the speller calls.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {
class Pane;
}

// The word-stress layer stands above the speller, so the speller reaches it through this table:
// start-up installs the stress layer's routines, tests install fakes, and until then every member
// is a stand-in that finds nothing. Words are Windows-1251; a stressed word has a backquote right
// before its stressed vowel.
struct stress_services {
    // out = the stressed form of the word followed by the name of its source in parentheses ("бг"
    // forms for a word of the main list, else the first stress list that holds it); empty when the
    // word is empty or no source holds it. Stand-in: always empty.
    void (*stress_plus_setname)(std::string_view word, std::string& out);
    // Rewrites the stressed word in place into its pronunciation spelling, with the neighbouring
    // words of the phrase (empty when absent); 2 when a stressed final is always reduced, -1 when
    // the context decides how the word is spoken, else 1. Stand-in: the word unchanged, 1.
    int (*reduction)(std::string_view prev, std::string_view next, std::string& word,
                     std::FILE* log);
    // Appends the coloured line of the stress list that holds the word to the pane: 1; 0 when no
    // list holds it. Stand-in: nothing appended, 0.
    int (*print_stress_setname)(platform::Pane* pane, std::string_view word);
    // out = the stressed form of a known form by its first analysis, and 1; -1 with out untouched
    // when the word has no paradigm. Stand-in: -1.
    int (*get_stress_from_nonlemma)(std::string_view word, std::string& out);
    // out = the form of the lemma (UTF-16) in `slot` of paradigm `row` with its stress mark, and
    // 1; -1 with out empty for a slot without a form. Stand-in: the form without a mark.
    signed char (*get_stress_from_lemma_type_and_suff)(std::u16string_view lemma, std::string& out,
                                                       int row, int slot);
    // The word's syllable count (its stressable vowels). Stand-in: 0.
    int (*get_ct_stress)(std::string_view word);
    int (*get_ct_stressW)(std::u16string_view word);
    // The number of the last vowel with a stress mark right before it; 0 when none. Stand-in: 0.
    int (*get_last_stressW)(std::u16string_view word);
    // Inserts a stress mark before vowel n and returns 1; -1, the word unchanged, when it has no
    // vowel n. Stand-in: -1.
    int (*add_stress)(std::string& word, int n);
    int (*add_stressW)(std::u16string& word, int n);
    // out = the stressed form of the word from the stress lists, free stress written as its
    // alternatives joined by " | "; empty when no list holds it. Stand-in: empty.
    void (*expand_stress)(std::string_view word, std::string& out);
    // out = every stress placement of the word joined by " | "; their number, or -1 for a
    // hyphenated word whose parts were not all found. Stand-in: empty, 0.
    int (*make_all_stress)(std::string_view word, std::string& out, int flag);
    // out = every stress placement of a lemma under the type; their number. Stand-in: empty, 0.
    int (*make_all_stress_with_slab)(std::string_view lemma, std::string_view type_name,
                                     std::string& out);
    // out = a hyphenated word with each part stressed, and 1; 0 with out empty when it does not
    // handle the word. Stand-in: 0.
    int (*hyphenated_parts_with_stress)(std::string_view word, std::string& out, int a, int b,
                                        int c);
    // out = the display line of a word: the word (stressed when known), a blank, its main-list
    // value, its analyses from the first "(" on; 1, or 0 with out empty for an empty word.
    // Stand-in: the word unstressed, its value and its type string.
    int (*word_PLUS_rank_PLUS_type_string)(std::string_view word, std::string& out);
    // The stressed syllable guessed from the word's suggestions; 0 when none. Stand-in: 0.
    int (*guess_stress_from_suggestion)(std::string_view word);
    // 1 with suffix = the word's foreign ending; 0 when it has none. Stand-in: 0.
    int (*has_foreign_suffix)(std::string_view word, std::string& suffix);
    // out = the stressed form of a word made of a stem and the foreign ending; empty when it
    // cannot. Stand-in: empty.
    void (*make_word_with_foreign_siffix_with_stress)(std::string_view word,
                                                      std::string_view suffix, std::string& out);
    // out = the stressed form of a compound word; empty when no split works. Stand-in: empty.
    void (*make_complex_word_with_stress)(std::string_view word, std::string& out);
};

// The table of stand-ins.
stress_services stress_standins();

// ---- state (defined in speller/state.cpp) ----

// What the speller calls; the stand-ins until start-up or a test installs others.
extern stress_services stress_layer;
