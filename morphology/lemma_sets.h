// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/lemma_sets.h: the lemmas a word form can belong to, and the patterns of ambiguity
// among them.
#pragma once
#include "foundation/text/char_tables.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A lemma written into a lemma list is cut to this many bytes (its element once held 64 with the
// NUL), so callers that keep lists side by side see the same text.
inline constexpr std::size_t MAX_LIST_LEMMA = 63;
// A list holds at most this many entries; further lemmas are left out.
inline constexpr std::size_t MAX_LEMMA_LIST = 127;
// Room the pattern tests write into: GetLemmasAdjVerbPairs two entries, the other two pair tests
// three (the entry that spoils the pair is written too), the three-lemma tests four.
inline constexpr std::size_t ADJ_VERB_PAIR_ROOM = 2;
inline constexpr std::size_t PAIR_TEST_ROOM = 3;
inline constexpr std::size_t TRIPLE_TEST_ROOM = 4;

// Every query finds w without regard to case in the full-form table and reads its analyses with
// the analysis walk. A lemma list is written into the caller's `lemmas` from element 0 on, at most
// lemmas.size() entries (and never more than MAX_LEMMA_LIST), each lemma cut to MAX_LIST_LEMMA
// bytes; elements past the last entry are left as they were. The exclusive queries write each
// entry's paradigm row into `rows` at the same position while rows has room for it. Lemmas are
// compared without regard to case.

// The distinct lemmas of all analyses of w, in walk order; returns the number written. A form not
// in the table gives one entry, the form itself.
int GetLemmasAll(std::string_view w, std::span<std::string> lemmas);
// One entry per change of lemma or row along the walk (the same lemma and row may come twice when
// another lemma of that row stands between). A form not in the table gives one entry, the form
// itself, and no row.
int GetLemmasAllExclusive(std::string_view w, std::span<std::string> lemmas,
                          std::span<std::int32_t> rows);
// As GetLemmasAll, but only analyses whose row is in the class cls count; 0 entries for a form
// not in the table.
int GetLemmasSamePos(std::string_view w, const ascii_pos_array& cls, std::span<std::string> lemmas);
// As GetLemmasAllExclusive, but only analyses whose row is in cls add entries (a change is still
// judged against the analysis just before, of whatever class); 0 entries for a form not in the
// table.
int GetLemmasSamePosExclusive(std::string_view w, const ascii_pos_array& cls,
                              std::span<std::string> lemmas, std::span<std::int32_t> rows);

// The number of analyses in which w is the dictionary form of its paradigm (its lemma and the
// lemma slot of its row); 0 for a form not in the table or with one analysis.
int LemmaInHowManyTypes(std::string_view w);
// 1 when all analyses of w share one lemma and belong to more than one paradigm; 0 otherwise, and
// for a form not in the table or with one analysis.
int AreAllLemmasTheSame(std::string_view w);

// The pattern tests answer 1 or 0, and 0 for a form not in the table or with one analysis. While
// they walk they write their list into `lemmas` (the room constants above say how much they use;
// with less room they write less and answer the same). On 1 the list holds the lemmas of the
// pattern in walk order.

// An adjective form that is also an adverb (row "188"): exactly two entries, one per change of
// lemma or row, the second added by an adverb analysis right after an adjective one.
int GetLemmasAdjAdvPairs(std::string_view w, std::span<std::string> lemmas);
// An adjective of row "76", "81", "81a" or "84b" (element 0) read together with a later aorist,
// passive or present active participle (element 1). 0 at once for a form with an analysis of row
// "188" or "79" or any noun analysis.
int GetLemmasAdjVerbPairs(std::string_view w, std::span<std::string> lemmas);
// Exactly two distinct lemmas: an adjective of row "79", then a verb.
int GetLemmasAdj79VerbPairs(std::string_view w, std::span<std::string> lemmas);
// Exactly three distinct lemmas: an adjective of row "81", "81a" or "76", then a verb, then an
// adverb (row "188").
int GetLemmas_3_AdjVerbAdvPairs(std::string_view w, std::span<std::string> lemmas);
// Exactly three distinct lemmas: an adjective of row "81", "81a" or "76", then two verbs.
int GetLemmas_3_AdjVerbVerbPairs(std::string_view w, std::span<std::string> lemmas);
// Exactly three distinct lemmas: a noun, then an adjective, then a verb.
int GetLemmas_3_NounAdjVerb(std::string_view w, std::span<std::string> lemmas);
// Exactly three distinct lemmas: two nouns, then a verb.
int GetLemmas_3_NounNounVerb(std::string_view w, std::span<std::string> lemmas);
// Exactly three distinct lemmas: a noun, then two verbs.
int GetLemmas_3_NounVerbVerb(std::string_view w, std::span<std::string> lemmas);
