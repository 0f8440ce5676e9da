// SPDX-License-Identifier: GPL-2.0-or-later
// The globals of the text room, each defined here with its start value, and their reset.
#include "foundation/text/state.h"

#include "foundation/base/memory.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/token_context.h"
#include "foundation/text/tokens.h"

// -- char_tables: character classes and word classes, zero until start-up builds them --
ascii_letters_array ascii_cyrillic{}, ascii_cyrillic_upper{}, ascii_cyrillic_lower{},
    ascii_cyrillic_rus{}, ascii_cyrillic_vowel{}, ascii_cyrillic_vowel10{},
    ascii_cyrillic_vowel_stress{}, ascii_cyrillic_conson{}, ascii_cyrillic_slav{}, ascii_latin{},
    ascii_latin_upper{}, ascii_latin_lower{}, ascii_latin_vowel{}, ascii_latin_cyrillic{},
    ascii_latin_cyrillic_rus_digit{}, ascii_upper{}, ascii_lower{}, ascii_digit{}, ascii_word{},
    ascii_valid{}, ascii_apos{}, ascii_aposhyp{}, ascii_hyp{}, ascii_punct{}, ascii_punctnocomma{},
    ascii_punctmain{}, ascii_left_quote{}, ascii_right_quote{}, ascii_space{}, ascii_nl{},
    ascii_sxz{}, ascii_sfb{}, ascii_grave{}, ascii_filename{}, ascii_list_t{}, ascii_settings{};
ascii_pos_array ascii_noun{}, ascii_adj{}, ascii_numeral{}, ascii_verb{}, ascii_verb_az{},
    ascii_verb_da{}, ascii_proper{}, ascii_name{}, ascii_188{};

// -- tokens: no token array made until start-up (or its first user) makes it --
const char glZero[GL_ZERO_SIZE] = {};
// Start-up or a first user fills these four. The names below reach into them by reference, so they
// must stay at namespace scope for the whole run.
sen_array sen_small{};
sen_array sen_right{};
sen_array sen_subtitle{};
sen_array sen_bulgarian{};
// These are references to the array's own fields, not copies. Writing sen_floor changes
// sen_small.floor and the other way round, and resetting sen_small resets every name bound to it.
sen_rec*& sen_floor = sen_small.floor;
sen_rec*& sen_nd = sen_small.nd;
char*& malsen1 = sen_small.words;
char*& malsen1_offset = sen_small.words_next;
char*& malsen1c = sen_small.seps;
char*& malsen1c_offset = sen_small.seps_next;
sen_rec*& sen_floorR = sen_right.floor;
sen_rec*& sen_ndR = sen_right.nd;
char*& malsenR = sen_right.words;
char*& malsenR_offset = sen_right.words_next;
char*& malsenRc = sen_right.seps;
char*& malsenRc_offset = sen_right.seps_next;
// For sen_subtitle only floor and nd have a separate name; its words and seps are reached through
// the array itself, and the reset frees them like the others.
sen_rec*& sen_floorS = sen_subtitle.floor;
sen_rec*& sen_ndS = sen_subtitle.nd;
// The ending 2 goes with sen_bulgarian and the ending R with sen_right, so code that moves from
// one array to another has to change all six names together.
sen_rec*& sen_floor2 = sen_bulgarian.floor;
sen_rec*& sen_nd2 = sen_bulgarian.nd;
char*& malsen2 = sen_bulgarian.words;
char*& malsen2_offset = sen_bulgarian.words_next;
char*& malsen2c = sen_bulgarian.seps;
char*& malsen2c_offset = sen_bulgarian.seps_next;

// -- token_context: no snippet yet --
std::string gl_get_context_string;
std::vector<std::uint8_t> pocket2;

// -- collectors: none made; G4 limits 0 until start-up sets them (set_gmake4_limits) --
g_list collector_g{};
std::array<g_list, G3_COUNT> collectors_g3{};
std::array<g_list, G4_COUNT> collectors_g4{};
// As with the token arrays, these two are the fields of collector_g under another name.
g_rec*& g_floor = collector_g.g_floor;
g_rec*& g_nd = collector_g.g_nd;
// Tied to the address of the collectors_g3 array and to one member of g_list. They are const and
// the reset does not list them: restarting the collectors is enough to change what is read through
// them.
const g_list_field<g_rec*, &g_list::g_floor, G3_COUNT> g_floor3{&collectors_g3};
const g_list_field<g_rec*, &g_list::g_nd, G3_COUNT> g_nd3{&collectors_g3};
const g_list_field<g_rec*, &g_list::g_floor, G4_COUNT> g_floor4{&collectors_g4};
const g_list_field<g_rec*, &g_list::g_nd, G4_COUNT> g_nd4{&collectors_g4};
// The token bounds are offered for the G4 collectors only; no such pair is defined for G3.
const g_list_field<const char**, &g_list::tok_floor, G4_COUNT> tok_floor4{&collectors_g4};
const g_list_field<const char**, &g_list::tok_nd, G4_COUNT> tok_nd4{&collectors_g4};
// These three arrays have the length of collectors_g4, one element per G4 collector, so a change
// of G4_COUNT resizes them all together.
std::array<std::int32_t, G4_COUNT> MAX4{};
std::array<std::int32_t, G4_COUNT> AVER4{};
std::array<std::uint8_t, G4_COUNT> gl_fg_gmake4_created{};
platform::Pane* g4_merge_report_pane = nullptr;

// Works through the sections in the order of the definitions above. A global added to this room
// needs a line here as well, or its value leaks from one test into the next.
void reset_text_state() {
    // -- char_tables --
    restart(ascii_cyrillic, ascii_cyrillic_upper, ascii_cyrillic_lower, ascii_cyrillic_rus,
            ascii_cyrillic_vowel, ascii_cyrillic_vowel10, ascii_cyrillic_vowel_stress,
            ascii_cyrillic_conson, ascii_cyrillic_slav, ascii_latin, ascii_latin_upper,
            ascii_latin_lower, ascii_latin_vowel, ascii_latin_cyrillic,
            ascii_latin_cyrillic_rus_digit, ascii_upper, ascii_lower, ascii_digit, ascii_word,
            ascii_valid, ascii_apos, ascii_aposhyp, ascii_hyp, ascii_punct, ascii_punctnocomma,
            ascii_punctmain, ascii_left_quote, ascii_right_quote, ascii_space, ascii_nl, ascii_sxz,
            ascii_sfb, ascii_grave, ascii_filename, ascii_list_t, ascii_settings);
    restart(ascii_noun, ascii_adj, ascii_numeral, ascii_verb, ascii_verb_az, ascii_verb_da,
            ascii_proper, ascii_name, ascii_188);
    // -- tokens: the arrays' memory goes back, so the next test makes them anew --
    for (sen_array* a : {&sen_small, &sen_right, &sen_subtitle, &sen_bulgarian}) {
        // Only the three blocks are freed. floor, nd and the _next fields are not passed to
        // kiv_free, so they must not come to own memory without a change here.
        kiv_free(a->block);
        kiv_free(a->words);
        kiv_free(a->seps);
        // Has to follow the frees, since it wipes the pointers they need. It also resets
        // sen_floor, malsen1 and the other references into the array.
        restart(*a);
    }
    // -- token_context --
    restart(gl_get_context_string, pocket2);
    // -- collectors --
    auto release = [](g_list& c) {
        // Frees the four blocks of one collector, then restarts it, in that order for the same
        // reason as above. Every collector passes through here, whether or not it was ever made.
        kiv_free(c.tok_floor);
        kiv_free(c.maltok);
        kiv_free(c.g_floor);
        kiv_free(c.malg);
        restart(c);
    };
    release(collector_g);
    for (g_list& c : collectors_g3) release(c);
    for (g_list& c : collectors_g4) release(c);
    // The limits are 0 again after this, so set_gmake4_limits has to run before the G4 collectors
    // are used anew. The pane pointer is only set back; the pane itself is not closed or freed
    // here.
    restart(MAX4, AVER4, gl_fg_gmake4_created, g4_merge_report_pane);

    // The base room goes last, after every kiv_free above has run.
    reset_base_state();
}
