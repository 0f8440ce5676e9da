// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/sets/summaries.h: the one-line translation summaries of an English key: every Bulgarian
// translation the corpus sets hold for it, family by family in set-number order, each family's
// block closed by its part-of-speech tag, optionally with the key's English rank. Only the first
// set of a family decides whether the family speaks: a family whose first set lacks the key adds
// nothing, even when later slots hold it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The callers hold a summary in 1,024 bytes: a longer one is cut after the last whole translation
// (or tag) that fits, so it never ends inside a word.
inline constexpr std::size_t SUMMARY_ROOM = 1024;
inline constexpr std::size_t SUMMARY_MAX = SUMMARY_ROOM - 1;

// The standard summary into out (emptied first; empty when no family holds the key). Slots of one
// synset are joined by ", ", synsets by "; "; a slot that lacks the key before a slot of the same
// synset that holds it shows ", ()". The not-real family's translations are marked "`", with
// with_not the not family's "+" and the notnot family's "-". no_tags closes every block with "; "
// instead of its tag; otherwise the English rank (GetRank) follows the first tag. rank_at_end
// appends " " and the rank to a non-empty summary that has none yet. The gender and plural lists,
// both error families and the hard-word sets never speak.
void concatenate_c_words(std::string_view key, std::string& out, bool no_tags, bool rank_at_end,
                         bool with_not);
// The summary of the Bulgarian corpus search: the not and notnot families always speak, their
// blocks and the not-real one tagged " (NO); ", " (NONO); ", " (NOREAL); "; with stress_names each
// translation is shown by its stressed form and source (stress_plus_setname) when it has one, and
// every translation is followed by its Bulgarian rank (rank5000) when it has one; no rank after
// the first block, the English rank at the end with rank_at_end. Returns 1 plus the number of
// families whose first set holds the key.
int concatenate_c_words_stress(std::string_view key, std::string& out, bool no_tags,
                               bool stress_names, bool rank_at_end);
// The " | " layout: every further slot that holds the key adds " | " and its translation, " () "
// for a lacking slot before a holding one of the same synset; blocks end with the vertical tags
// (" (n) | " ...) or " | " with no_tags; no markers, no not families, no rank.
void concatenate_c_words_vert(std::string_view key, std::string& out, bool no_tags);
// The standard summary without the not families and with the not-real mark only, " v+; " for the
// da-verbs, and after the first tag the English rank in thousands ("-en" for a word without rank),
// "!" for a key of the set "hard", and a blank; rank_at_end adds that rank (" " first) to a summary
// that has none yet.
void concatenate_c_words_SHORT_RANK(std::string_view key, std::string& out, bool no_tags,
                                    bool rank_at_end);
// Every family, with tags of its own and no markers: the gender and plural lists, the not, notnot
// and error families only with all_families, the hard-word sets only with with_hard; an entry
// without translation shows "-" in hard2 and hard3 and "(null)" elsewhere; with rank_after_first
// the SHORT_RANK rank follows the first tag.
void concatenate_c_words_ALL_SETS(std::string_view key, std::string& out, bool no_tags,
                                  bool rank_after_first, bool all_families, bool with_hard);
