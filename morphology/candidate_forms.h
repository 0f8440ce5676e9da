// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/candidate_forms.h: other forms of a word guessed from its ending alone, without the
// full-form table, for words the dictionary does not hold and for the relatives of a word.
#pragma once
#include <cstddef>
#include <string_view>

// The collector slots the generators fill and finish; the caller reads the sorted, distinct
// candidates from g_floor4[slot] to g_nd4[slot] until the slot is made again.
inline constexpr int SAMETYPE_SLOT = 90;  // also the noun and adjective alternatives
inline constexpr int MULTITYPES_SLOT = 91;
// The average candidate length the slots are made with.
inline constexpr int CANDIDATE_AVER_LEN = 60;
// Longer words get no candidates from the paradigms.
inline constexpr std::size_t SAMETYPE_MAX_WORD = 39;
// Candidates are cut to these lengths: forms of a paradigm, and ending swaps.
inline constexpr std::size_t SAMETYPE_MAX_CANDIDATE = 127;
inline constexpr std::size_t SWAP_MAX_CANDIDATE = 63;
// The lemma ending a word is compared with, as Windows-1251, is cut to this.
inline constexpr std::size_t LEMMA_ENDING_CUT = 63;

// Takes the word (Windows-1251) as a form of every paradigm whose endings fit it, or as the lemma
// of a paradigm whose lemma ending fits and whose stem it leaves at least three characters long,
// and puts every ordinary form (flag 0) of those paradigms into slot SAMETYPE_SLOT; with
// skip_verbs not 0 the verb paradigms are left out, and a fixed set of paradigms is never used.
// A word longer than SAMETYPE_MAX_WORD gets none. Returns the number of distinct candidates
// (without regard to case); an empty word gives 0 and leaves the slot alone.
int get_all_possible_forms_SAMETYPE(std::string_view word, char skip_verbs);
// Swaps every ending of gl_suf_all that the word ends with (without regard to case, leaving at
// least two characters) for every other ending of the list, into slot MULTITYPES_SLOT. Returns the
// number of distinct candidates; an empty word gives 0 and leaves the slot alone, a word of one
// character 0.
int get_all_possible_forms_MULTITYPES(std::string_view word);
// The same swap within each noun ending group gl_suf_noun1 ... gl_suf_noun5 in turn, into slot
// SAMETYPE_SLOT; the first group that gives candidates ends the search. Returns their number.
int get_noun_alternatives(std::string_view word);
// The same over the adjective ending groups gl_suf_adj1 ... gl_suf_adj9.
int get_adj_alternatives(std::string_view word);
// The slot of paradigm `row` whose ending the word (Windows-1251) carries, case counting and "?"
// matching any letter in a row with a placeholder letter: the longest such ending, of equal ones
// the lowest slot. Variant and never-generated slots, slots without a form and an empty lemma
// ending are not looked at. -1 for none and for a row outside the table.
int is_wordform_of_type(std::string_view word, int row);
