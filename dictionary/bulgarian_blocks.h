// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/bulgarian_blocks.h: the Bulgarian road of the word lookup: the dictionary article of
// a Cyrillic key, then, in a fixed order, the stress-list names and notes, the suggestions or the
// entry line with paradigms and similar words, word parts, the corpus-word block, pronunciation,
// the corpus-set hits of the word and its forms, citations, bulk lines, and the English entry of
// the word's English equivalent in the info window.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/lookup_key.h"
#include "platform/pane.h"

// The colours of the bulk lines.
inline constexpr std::uint32_t COLOUR_BULK_BLUE = 0xFF3800;
inline constexpr std::uint32_t COLOUR_BULK_DARK_RED = 0x00007F;
inline constexpr std::uint32_t COLOUR_BULK_KEY = 0x010101;
inline constexpr std::uint32_t COLOUR_BULK_GREY = 0x878787;
// The colour of the Bulgarian citations, and their headings.
inline constexpr std::uint32_t COLOUR_BG_CITATIONS = 0xBD7ABD;
inline constexpr std::string_view BG_CITATIONS_HEADING = "--------google citations --------\n";
inline constexpr std::string_view BG_CITATIONS_FORM_HEADING =
    "-------google citations (form) ------\n";
inline constexpr std::string_view BG_CITATIONS_INDEFINITE_HEADING =
    "------google citations (2) -----\n";
inline constexpr std::string_view BG_CITATIONS_LEMMA_HEADING =
    "------google citations (lemma) -----\n";
// A verb (a type of more than this many slots) keeps, while SEARCH_ALL_BG_VERB_FORMS is off, the
// slots up to the first number and the four after.
inline constexpr int VERB_TYPE_SLOTS_ABOVE = 10;
inline constexpr int VERB_PLAIN_SLOTS_LAST = 11;
inline constexpr int VERB_EXTRA_SLOTS[] = {20, 38, 47, 56};
// The progress label pads a form to this many characters by its ending's length.
inline constexpr std::size_t FORM_PROGRESS_PAD = 8;
inline constexpr char BULLET = '\x95';

// One form the form loops search: the form and the length of its slot's ending.
struct filtered_form {
    std::string form;
    std::size_t ending_length;
};

// The forms of the key's lemma the form loops search (its first analysis): every slot but those
// ending "-" alone, variants and never-generated ones, and for a verb while
// SEARCH_ALL_BG_VERB_FORMS is off the slots above 11 other than 20, 38, 47 and 56; a form equal
// to the key is left out. has_lemma is false for a key without analysis.
std::vector<filtered_form> filtered_forms(std::string_view key, bool& has_lemma);

// The dictionary article of a Cyrillic key into the info window's top pane or else the
// machine-translation pane, neither when the selection was made in that pane; nothing for a
// selection in the text window's left pane unless PRINT_BG_RTF_FROM_LEFT or STRESS_MODE is on.
void print_bg_rtf_article(std::string_view key, LookupSource from, const lookup_windows& w);

// The blocks of the Bulgarian road of a key selected in the pane `from` names into the primary pane
// (citations into the citation pane) and the windows of `w`; stressed when the raw selection held
// a stress mark.
void print_bulgarian_blocks(std::string_view key, LookupSource from, const lookup_windows& w,
                            const lookup_panes& panes, bool stressed);
