// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/candidates.h: the translation candidates of an English word in a slot of the 100-slot
// collector, and the Bulgarian words of a text matched against them.
#pragma once
#include <cstdint>
#include <string_view>

#include "foundation/base/records.h"
#include "platform/pane.h"

// A word taken out of a translation is cut to this many bytes, a lemma or a form to LEMMA_BYTES.
inline constexpr std::size_t CANDIDATE_WORD_BYTES = 127;
inline constexpr std::size_t CANDIDATE_LEMMA_BYTES = 63;
// Of a lemma list, so many become candidates: under one word class, and of all analyses.
inline constexpr std::size_t CANDIDATE_LEMMAS_SAME_CLASS = 3;
inline constexpr std::size_t CANDIDATE_LEMMAS_ALL = 6;
// Short matching starts at a typed word of this many bytes; a candidate of exactly this many
// bytes matches a word it begins.
inline constexpr std::size_t SHORT_MATCH_BYTES = 3;
// The marks of color_cyrillic_from_array: the candidates of the English words that follow the
// searched word and of those that precede it.
inline constexpr std::uint32_t COLOUR_FOLLOWING_CANDIDATE = 0x00C000;
inline constexpr std::uint32_t COLOUR_PRECEDING_CANDIDATE = 0x006800;
// The families of make_G4_X_Real_NotNot by `which`.
inline constexpr int WHICH_NOT_REAL = 0;
inline constexpr int WHICH_NOTNOT = 1;
inline constexpr int WHICH_NOT = 2;

// Fills collector slot `slot` with the Bulgarian candidates of the English word (Windows-1251)
// from every corpus set of c_glob, each translation reduced by its set's family through the
// morphology. append 0 empties the slot first and finishes it at the end (merged without regard
// to case, in alphabetical order); append 1 only adds pending strings. "a", "an", "of", and "the"
// unless broad, leave the slot as it was, unfinished. A final "'s" or the apostrophe of "s'" is cut
// off (not for the contractions of gl_fixed05). broad also searches the c_notreal sets and takes
// the translations that are forms of "съм" and "бъда" (the c_r_v sets never take the row of
// "бъда"); with_not searches the c_not sets. Reads gl_CORPUS_STRICT_NOUN, b_bulgarian_lemma and
// b_english_types.
void make_G4_X(std::string_view word, int slot, bool append, bool broad, bool with_not);

// The same over the sets of one negative family only (`which`: WHICH_NOT_REAL, WHICH_NOTNOT or
// WHICH_NOT), each translation as its b_bulgarian_lemma value or word by word. Returns at once for
// "the" too. Any other `which` shows the box "DDD" ("Oops!") and searches nothing.
void make_G4_X_Real_NotNot(std::string_view word, int slot, bool append, int which);

// Empties the slot, adds the candidates of every run of Latin letters and hyphens of the English
// sentence (appending, broad, with the c_not sets), leaving out with skip_except the words equal
// to except_word without regard to case, and finishes the slot.
void make_G4_X_from_array(std::string_view sentence, int slot, std::string_view except_word,
                          bool skip_except);

// The record of the finished slot that the Bulgarian word matches, or nullptr: the word itself,
// its forced lemma, its noun, adjective, adverb and verb lemmas, the lemma of its first analysis,
// all without regard to case. With short_match and a word of 3 bytes or more, first the first
// record that begins with the word, or that is 3 bytes long and begins the word. The record stays
// the slot's (callers may count in it) until the slot is emptied.
g_rec* check_in_G4_X(std::string_view word, bool short_match, int slot);

// Adds to `slot` (pending, not finished) a lemma of every Bulgarian word of the text that the
// finished slot known_slot does not explain: no lemma of "съм", "бъда", "имам", "свой" or a
// function word (gl_sum_buda_fixed06), and no lemma already a candidate; of several lemmas the
// gl_fixed_preferred_lemma choice when it is among them, else the first.
void accrue_missing_bg_lemmas_from_string_to_G4(std::string_view text, int slot, int known_slot);

// Marks in the pane the Bulgarian words of `text` that match the slot and are no function word:
// `text` lies inside `base`, whose first character stands at base_pos of the pane. following 1
// colours a word but its first letter COLOUR_FOLLOWING_CANDIDATE and underlines the first letter;
// following 0 colours all but the last letter COLOUR_PRECEDING_CANDIDATE and underlines the last;
// a one-letter word is coloured whole. True when a word was marked; false, marking nothing, while
// gl_RTF_NEIGHBOR is 0.
bool color_cyrillic_from_array(platform::Pane* pane, std::string_view text, std::string_view base,
                               std::int32_t base_pos, int slot, bool following);
