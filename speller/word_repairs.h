// SPDX-License-Identifier: GPL-2.0-or-later
// speller/word_repairs.h: the per-word check of a word in which something that is not a Bulgarian
// letter stands among Bulgarian letters.
#pragma once
#include "speller/word_scan.h"
#include "speller/word_verdict.h"

#include <string>
#include <string_view>

// The annotation of a word of one of the three mixed shapes; the colour and flags go into result.
std::string repair_mixed_word(std::string_view word, const word_scan& scan, word_shape shape,
                              lensug_result& result);
