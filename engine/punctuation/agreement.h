// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/agreement.h: an adjective followed by a noun whose gender or number does not
// match it.
#pragma once
#include "engine/punctuation/findings.h"

// "потенциално несъгласувани прилагателно и съществително": each pair of an adjective reading of
// W-1 and a noun reading of W0 whose gender or number differ, unless the words around it make it
// correct or no pair at all (counted forms after a numeral, adverbs in -о, verb forms that look
// like adjectives, forms of address, fixed phrases). "W-1 W0 -> no suggestions", the last letter
// of W-1 marked when a line break stands between them; the checked text is not coloured. Empty
// when gl_FIND_CONCORD or LOAD_BG is off.
punctuation_category adjective_noun_agreement(const reporter_context& ctx);
