// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/citation_marks.h: how one English citation translates its word: the Bulgarian words that
// match the word's candidate slots counted and marked by kind, the English words around the word
// tried as context, and the Bulgarian lemmas no English word of the sentence explains.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pane.h"

// The collector slots of the English citation search.
inline constexpr int CITATION_SLOT_CANDIDATES = 5;      // the word's candidates, not sets included
inline constexpr int CITATION_SLOT_NEIGHBOUR = 6;       // the candidates of one English neighbour
inline constexpr int CITATION_SLOT_LEFT1 = 7;           // the first word left of the found word
inline constexpr int CITATION_SLOT_RIGHT1 = 8;          // the first word right of it
inline constexpr int CITATION_SLOT_LEFT23 = 9;          // the second and third word left
inline constexpr int CITATION_SLOT_RIGHT23 = 10;        // the second and third word right
inline constexpr int CITATION_SLOT_LEFT2 = 11;          // the two left words joined by '_'
inline constexpr int CITATION_SLOT_RIGHT2 = 12;         // the two right words joined by '_'
inline constexpr int CITATION_SLOT_ORPHANS_ALL = 14;    // unexplained lemmas of every citation
inline constexpr int CITATION_SLOT_ORPHANS_GREY = 15;   // unexplained lemmas of the grey citations
inline constexpr int CITATION_SLOT_NOT_REAL = 16;       // glosses of the not-real sets
inline constexpr int CITATION_SLOT_NOTNOT = 17;         // glosses of the notnot sets
inline constexpr int CITATION_SLOT_SHARED = 18;         // slot 5's strings, counted when shared
inline constexpr int CITATION_SLOT_NOT = 20;            // glosses of the not sets
inline constexpr int CITATION_SLOT_PLAIN = 21;          // the candidates without the not sets
inline constexpr int CITATION_SLOT_NOTNOT_SHARED = 22;  // slot 17's strings, counted when shared
inline constexpr int CITATION_SLOT_NOT_REAL_SHARED = 23;  // slot 16's strings, counted when shared
inline constexpr int CITATION_SLOT_SENTENCE = 31;  // candidates of every word of the sentence
inline constexpr int CITATION_SLOT_SENTENCE_OTHERS = 32;  // ... of every word but the searched one

// Capacities the slots get before they are first made: the two candidate slots hold many more.
inline constexpr std::int32_t CITATION_SLOT_CAPACITY_LARGE = 200'000;
inline constexpr std::int32_t CITATION_SLOT_CAPACITY = 50'000;

// A neighbour word is cut to this many bytes, a pair of them joined by '_' to twice as many.
inline constexpr std::size_t NEIGHBOUR_WORD_BYTES = 63;
inline constexpr std::size_t NEIGHBOUR_PAIR_BYTES = 127;

// The colours of the marks (0x00BBGGRR).
inline constexpr std::uint32_t COLOUR_MARK_SHARED_FIRST = 0x007FFF;   // dark orange
inline constexpr std::uint32_t COLOUR_MARK_SHARED_SECOND = 0x00AAFF;  // orange
inline constexpr std::uint32_t COLOUR_MARK_NOT = 0x000090;            // dark red
inline constexpr std::uint32_t COLOUR_MARK_CANDIDATE = 0x2A00FF;      // red
inline constexpr std::uint32_t COLOUR_MARK_GLOSS = 0xFF2AD4;          // violet
inline constexpr std::uint32_t COLOUR_MARK_GLOSS_SHARED = 0xFF7FD4;   // light violet
inline constexpr std::uint32_t COLOUR_NEIGHBOUR_RIGHT = 0x00C000;     // green
inline constexpr std::uint32_t COLOUR_NEIGHBOUR_LEFT = 0x006800;      // dark green

// A Bulgarian word of a citation that matched a candidate slot: where it stands in the citation
// text, and its kind. shared: 0 no other English word of the sentence has the candidate, 1 one
// has and it is the first shared record of the citation, 2 from the second on. negative (slot 5
// only): 0 an ordinary candidate, 1 only from a not set, 2 from a not set and an ordinary one.
struct citation_mark {
    std::int32_t offset = 0;
    std::int32_t length = 0;
    std::uint8_t shared = 0;
    std::uint8_t negative = 0;
};

// What the analysis of one citation found. Every matched word is kept, however many.
struct citation_analysis {
    bool known = false;          // a slot-5 candidate was counted: the citation is not grey
    bool two_candidate = false;  // a second distinct slot-5 candidate was counted
    std::vector<citation_mark> candidates;  // slot 5
    std::vector<citation_mark> notnot;      // slot 17
    std::vector<citation_mark> not_real;    // slot 16
};

// Sets the count of every finished record of the slot to 0.
void zero_slot_counts(int slot);

// Fills slot 31 with the candidates of every English word of the sentence and slot 32 with those
// of every word but the searched one (without regard to case).
void fill_sentence_slots(std::string_view sentence, std::string_view word);

// Matches every Bulgarian word of text[bg_at..] (runs of Bulgarian letters and '-') against slots
// 5, 16 and 17, counts the first and second distinct record of each slot and of its shared slot
// (18, 23, 22) in this citation, and records the marks. Adds the lemmas slot 31 does not explain
// to slot 14, and to slot 15 when no known translation was found.
citation_analysis analyse_citation(std::string_view text, std::size_t bg_at);

// Colours the marks of a citation whose text starts at pane position p (colour only): the
// slot-5 marks, then the slot-17 ones on the first part of a word, then the slot-16 ones on its
// last part.
void colour_citation_marks(platform::Pane* pane, std::int32_t p, const citation_analysis& a);

// The context words of a citation shown at pane position p, its English side starting at p + q:
// the English words right and left of the found word (at found_at in en, word_length long) go to
// slots 7-12, and while RTF_NEIGHBOR is not 0 the neighbours are tried against the Bulgarian part
// text[bg_at..] through slot 6 and coloured by whether their candidates occur there.
void mark_neighbours(platform::Pane* pane, std::int32_t p, std::int32_t q, std::string_view en,
                     std::size_t found_at, std::size_t word_length, std::string_view text,
                     std::size_t bg_at);
