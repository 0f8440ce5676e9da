// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/consecutive_nouns.h: two nouns next to each other with only white space
// between them, which usually want a comma, a hyphen or a preposition between them.
#pragma once
#include "engine/punctuation/findings.h"

// "последователни съществителни (обикновено не е грешка!)": "W-1 W0 -> W-1, W0 | W-1-W0" for
// two words that are nothing but nouns, the second in small letters, unless the pair is one of
// the measures, titles, set phrases, cards and fixed pairs that are written so. After a word of
// b_bulgarian_comma1 or a present active participle one or two places back the pair is shown pale
// with " -> no suggestions (correct)". The last letter of the first word is marked when a line
// break follows it. Empty unless gl_FIND_TWO_NOUNS and LOAD_BG are on.
punctuation_category consecutive_nouns(const reporter_context& ctx);
