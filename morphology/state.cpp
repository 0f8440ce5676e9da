// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/state.cpp: the globals of the morphology, each defined with its start value, and their reset.
#include "morphology/state.h"

#include "morphology/full_forms.h"
#include "morphology/imperatives.h"
#include "morphology/paradigms.h"
#include "morphology/stress_standin.h"

#include <algorithm>

namespace {
#include "bgtype_table.inc"

static_assert(bgtype_data::compiled_ct == BGTYPE_ROWS,
              "data/paradigms/paradigms.txt must hold exactly BGTYPE_ROWS rows");

std::array<bgtype_rec, BGTYPE_ROWS> compiled_table() {
    std::array<bgtype_rec, BGTYPE_ROWS> table{};
    std::copy(std::begin(bgtype_data::compiled), std::end(bgtype_data::compiled), table.begin());
    return table;
}
}  // namespace

// ---- globals (each module's section, in the order of its header) ----

// -- paradigms: the compiled table, completed at start-up --
int bgtypesct = 0;
std::array<bgtype_rec, BGTYPE_ROWS> bgtype_ar = compiled_table();
std::vector<slab_id_rec> slab_id_bot;

// -- full forms: the table built from the lemma list, its stores and counters --
std::vector<bgmul_rec> bgmul_bottom;
int bgmul_ct = 0;
int gl_a2_ct = 0;
std::uint8_t gl_fg_bulg_cut = 0;
std::string_view a3hex;
std::vector<char> bgmul_text;
string_store bgmul_forms;
string_store bgmul_groups;

// -- imperatives: where the verb stress queries take stressed forms from --
stressed_form_source gl_stressed_form_source = get_stress_from_lemma_type_and_suff;

void reset_morphology_state() {
    // -- paradigms --
    bgtypesct = 0;
    bgtype_ar = compiled_table();
    slab_id_bot.clear();
    // -- full forms --
    bgmul_bottom = {};
    bgmul_ct = 0;
    gl_a2_ct = 0;
    gl_fg_bulg_cut = 0;
    a3hex = {};
    bgmul_text = {};
    bgmul_forms.clear();
    bgmul_groups.clear();
    // -- imperatives --
    gl_stressed_form_source = get_stress_from_lemma_type_and_suff;
}
