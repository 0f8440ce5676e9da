// SPDX-License-Identifier: GPL-2.0-or-later
// speller/state.cpp: the globals of the spell checker, each defined with its start value, and their
// reset.
#include "speller/state.h"

#include "foundation/base/state.h"
#include "speller/main_list_index.h"
#include "speller/text_words.h"
#include "speller/token_suggest.h"
#include "speller/user_lists.h"
#include "speller/word_check.h"

// ---- globals (each module's section, in the order of its header) ----

// -- suggestion buffers and candidate table --
std::string spelling_sh;
std::string spelling_long;
std::int32_t gl_suggest_ct = 0;
std::uint8_t false_positive = 0;
std::array<lar_rec, LAR_MAX> lar_ar{};
std::size_t lar_ct = 0;
std::array<char, LAR_TEXT_SIZE> lar_text{};
std::size_t lar_text_nd = 0;
std::array<char, GLSUG_SIZE> glSug{};

// -- token suggestions: nothing derived or defined yet --
std::string bf_deriv;
std::string bF;
std::u16string bW;

// -- main list index: none built yet --
main_list_index gl_main_list_index;

// -- the text's own words: no index up --
text_word_index gl_text_word_index;

// -- word check: no word checked yet --
std::uint8_t gl_found_dialect = 0;
std::uint8_t gl_found_synonym = 0;
std::uint8_t gl_found_risk = 0;

// -- the entry of a word found outside the main list: set by start-up --
arl_rec gl_enrank_one{};

void reset_speller_state() {
    // -- suggestion buffers and candidate table --
    restart(spelling_sh, spelling_long, gl_suggest_ct, false_positive, lar_ar, lar_ct, lar_text,
            lar_text_nd, glSug);
    // -- token suggestions --
    restart(bf_deriv, bF, bW);
    // -- main list index --
    restart(gl_main_list_index);
    // -- the text's own words --
    gl_text_word_index.clear();
    // -- word check --
    restart(gl_found_dialect, gl_found_synonym, gl_found_risk);
    // -- the entry of a word found outside the main list --
    restart(gl_enrank_one);
}
