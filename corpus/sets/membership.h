// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/sets/membership.h: whether an English key is filed in the corpus sets, in the hard-word
// sets, or with a given translation. Every key is in corpus-key form (blanks written "_", see
// normailize_sentence); sets are searched in set-number order without regard to case, and the
// first hit answers. Nothing here changes the store or allocates.
#pragma once
#include "foundation/base/records.h"

#include <string_view>

// 1 when some set holds the key, leaving out the gender and plural lists (481-483), the hard-word
// sets (632-634) and the families not, notnot, both error families and suspicious (60, 61, 63,
// 64, 65); the not-real and candidate families count. Else 0.
int is_in_c_set(std::string_view key);
// Whether is_in_c_set looks in set n.
bool in_c_set_scope(int set);
// As is_in_c_set, also leaving out the verbal nouns (17) and the families 43-59 (the rare ones,
// sentence start and end).
int is_in_c_set_no_rare(std::string_view key);
// 1 when any of the 635 sets holds the key.
int is_in_c_set_ALL(std::string_view key);
// As is_in_c_set_ALL, leaving out the candidate sets 475 and 476 (the hand-filed candidates of
// 477-480 count).
int is_in_c_set_NO_CANDIDATE(std::string_view key);
// 1 when some set other than 475 and 476 holds the key with the translation (compared without
// regard to case); an entry without a translation never matches.
int is_in_c_COMMENT_NO_CANDIDATE(std::string_view key, std::string_view translation);
// The entry of the key in the set "hard" (632), or in "hard3" (634); nullptr when the set does not
// hold it or is empty.
const arl_rec* is_in_hard(std::string_view key);
const arl_rec* is_in_hard3(std::string_view key);
