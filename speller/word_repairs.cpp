// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/word_repairs.h"

#include "speller/state.h"

std::string repair_mixed_word(std::string_view word, const word_scan& scan, word_shape,
                              lensug_result& result) {
    const std::string note = mixed_note(scan);
    result.colour = COL_MIXED_SCRIPT;
    if (!bg_suggestions(word)) {
        result.colour = gl_col_nosug;
        return " -> no suggestions" + note;
    }
    return " -> " + spelling_sh + note;
}
