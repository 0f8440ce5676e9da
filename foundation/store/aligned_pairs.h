// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/aligned_pairs.h: the parts of a sentence pair in the aligner's layout, as the
// aligned-sentence tables hold them: the English side "ccc.sss_" (corpus file and sentence
// number, hexadecimal) and the sentence with '_' for its blanks; the Bulgarian side a score field
// "s/n/m", a blank, the Bulgarian sentence, a blank and a position tag "a'b-c'd". A pair filed
// in the plain layout has none of these parts and reads as its two sentences.
#pragma once
#include "foundation/base/records.h"

#include <string>
#include <string_view>

struct aligned_pair {
    std::string_view id;         // "ccc.sss_", empty in the plain layout
    std::string_view english;    // the English side after the id, without its final mark
    std::string_view score;      // "10.0/3/3", empty when the Bulgarian side has none
    std::string_view bulgarian;  // the Bulgarian sentence between the score and the tag
    std::string_view tag;        // "0'0-0'0", empty when the Bulgarian side has none
};

// The id at the head of an English side, "ccc.sss_" with three hexadecimal digits, '.', three to
// five hexadecimal digits and '_', with a sentence after it; empty when the side does not start
// with one.
std::string_view aligned_id(std::string_view english);

// The parts of a pair. The Bulgarian sentence is taken from between the score and the tag only
// when the side has both; otherwise it is the whole side (empty when the pair has none).
aligned_pair aligned_parts(const arl3_rec& pair);

// The id of sentence `number` of corpus file `file`: "%03x.%03x_", the sentence number in four or
// five digits beyond 0xfff and 0xffff.
std::string aligned_id_of(unsigned file, unsigned number);

// The words of a sentence as a score field counts them: the runs between blanks that hold a
// letter or a digit.
int aligned_word_count(std::string_view sentence);

// The Bulgarian side of a pair taken whole rather than aligned: the score field "10.0/n/n" (n its
// words), the sentence as it stands and the tag "0'0-0'0", blanks between.
std::string whole_pair_bulgarian_side(std::string_view sentence);

// A side as plain text: its sentence with blanks for '_' and then its final mark (none when 0).
std::string aligned_side_text(std::string_view sentence, char mark);
