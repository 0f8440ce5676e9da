// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/concat_no.h: the two- and three-word stress table b_str_concat_NO, searched by a
// word and its plain neighbours, its conflicts with the context stress tables, and the target word
// of a key.
#pragma once
#include "foundation/base/records.h"
#include "foundation/text/tokens.h"

#include <cstddef>
#include <string>
#include <string_view>

// A key (conc_no_key) is the target's position digit "1" to "3", then two or three words joined by
// "_": "3" w-2_w-1_T, "2" w-1_T_w+1, "1" T_w+1_w+2, "2" w-1_T, "1" T_w+1. The target is cut to
// CONC_NO_TARGET_CUT bytes, every other word to CONC_NO_WORD_CUT. A value is the target's
// stressed form, after "@", "@@", "#" or "##" for the readers that weigh it.
inline constexpr std::size_t CONC_NO_TARGET_CUT = 22;
inline constexpr std::size_t CONC_NO_WORD_CUT = 38;
// The neighbours is_tsen_in_concat_NO2 takes from the token array are cut to this many bytes.
inline constexpr std::size_t CONC_NO_NEIGHBOUR_MAX = 63;
// get_indexed_word writes at most this many bytes.
inline constexpr std::size_t INDEXED_WORD_MAX = 63;

// The first entry of the keys of the target and its neighbours, before (the number of usable
// words before it: 0, 1, 2 or more) and after likewise, in this order, each looked up in
// b_str_concat_NO, b_str_concat, then b_str_concat_ERR: "3" w_2_w_1_T (before >= 2), "2"
// w_1_T_w1 (before and after >= 1), "1" T_w1_w2 (after >= 2), "2" w_1_T (before >= 1), "1" T_w1
// (after >= 1); a key with a word before the target is tried again with those words through
// po_nai ("по-" and "най-" dropped). Words beyond the usable ones are not read. nullptr when none.
const arl_rec* is_tsen_in_concat_NO(int before, int after, std::string_view w_2,
                                    std::string_view w_1, std::string_view target,
                                    std::string_view w1, std::string_view w2);

// The same keys from a token of a token array, looked up in b_str_concat_NO alone and without
// the po_nai keys: a neighbour counts when every separator between it and the token is empty, only
// blanks and CRs, or holds the weak break ",- ", ",/" or ",+"; neighbours lose their backquotes
// (and are cut to CONC_NO_NEIGHBOUR_MAX bytes), the token's word is taken as it stands. nullptr
// for a token outside its array or with an empty word.
const arl_rec* is_tsen_in_concat_NO2(sen_pos token);

// The key of the first entry of b_str_concat, b_str_concat_ERR and b_S_log_conc (in that order,
// each scanned whole) that holds the n-gram of the conc_no_key with the same target, the words
// joined by single "_", and whose form differs from `form` without regard to case (its condition
// digit dropped, its risk mark kept; "п`од" never contradicts "п`от"); nullptr when none does.
const char* is_NO_in_stress_concat(std::string_view key, std::string_view form);

// The word of the key (a conc_key or conc_no_key) at the position its digit gives, counting
// maximal runs of ascii_word bytes, into out (at most INDEXED_WORD_MAX bytes; empty when there is
// no such word), and the number of words. A null key shows "get_indexed_word: key is NULL", a key
// that does not begin with a digit "Token not starting with number in stress_concat <key>\r\n"
// (both "Oops!" boxes); both give 0 and an empty out.
int get_indexed_word(const char* key, std::string& out);
