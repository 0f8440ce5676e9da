// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/conc_lookup.h: the stress of a token chosen by the words and punctuation around
// it, from the context stress tables, with the review logs of a stress pass.
#pragma once
#include "foundation/base/records.h"
#include "foundation/text/tokens.h"
#include "stress/context/conc_review.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The context stress tables are word lists of b_glob searched without regard to case: the main
// table b_str_concat (69), then b_str_concat_ERR (71), then the user's entries b_S_log_conc (46).
//
// A key (conc_key) is the position digit "1" to "9" of the target among its words, then a window
// of the text: words without stress marks and the separators between them as the lookup
// normalises them, a blank written "_", a line break (a run of CR and LF) 0xB6, a tab 0x9B. A
// value (conc_value) is an optional clause condition "0" to "4" ("5" to "9" never apply), an
// optional risk mark "@", then the target's stressed form. A key without a value is inert.
//
// Clause conditions, with a break being is_clause_end above 0 (so only tokens of the right-pane
// array meet one): "0" a break before the window's first word, "1" a break after its last word,
// "2" both, "3" a break before it and after its last word or the word after that, "4" the same
// with one word more.

// The form a found entry writes is cut to this many bytes.
inline constexpr std::size_t CONC_FORM_MAX = 127;
// A token's region reaches at most this many records before and after it.
inline constexpr int CONC_REGION_RECORDS = 7;
// Windows span at most this many slots (words and separators).
inline constexpr int CONC_WINDOW_SLOTS = 17;
// Each record's separator and word add at most this many bytes to the key text; a closing
// separator with no word after it at most CONC_CLOSING_PIECE.
inline constexpr std::size_t CONC_PIECE = 33;
inline constexpr std::size_t CONC_CLOSING_PIECE = 17;
// The part of a separator that is normalised.
inline constexpr std::size_t CONC_SEPARATOR_MAX = 127;

// Whether the byte is white space in the text of a key: a blank, a no-break space, CR, LF, a tab,
// or the 0xB6 and 0x9B that stand for a line break and a tab.
bool conc_white(char c);

// Looks up the token, a record of the small, the subtitle or the right-pane array, in the
// context stress tables: from the longest window of up to 17 slots around it to the shortest,
// the first entry whose key matches and whose condition holds applies. Then form receives its
// stressed form (at most CONC_FORM_MAX bytes; an unmarked "не", "да", "те" ... gets its half
// stress, an unmarked form of gl_fixed_drop_stress that entry's apostrophes), *risk (when given)
// receives "@" for a risky entry, and the entry is returned. nullptr, form and risk untouched,
// when none applies, for an empty word and for a token outside the three arrays. Every entry with
// a value that matches writes the token's snippet into gl_get_context_string. With log set an
// applied entry is written to the open review files and to the per-word files under gl_dir_res
// (conc_review.h); a failed condition to gl_fl_new_conc. Without log a call allocates nothing,
// unless it meets a marked word written as spoken.
// The lengths and first letters of the keys of the context stress tables as they stand when it
// is made, for a run over which they stay as they are: a trial text whose length and first letter
// no key has is not looked for.
class conc_key_shapes {
public:
    conc_key_shapes();
    // Whether a key of the tables may be the text (its digit first), without regard to case.
    bool may_hold(std::string_view key) const;

private:
    static std::size_t shape_of(std::string_view key);
    std::vector<std::uint64_t> bits_;
};

// With shapes, made since the tables last changed, the same as without, sooner.
const arl_rec* get_stress_from_conc(sen_pos token, std::string& form, char* risk, int log,
                                    const conc_key_shapes* shapes = nullptr);
