// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/state.cpp: the globals of the morphology, each defined with its start value, and their
// reset.
#include "morphology/state.h"

#include "foundation/base/state.h"

#include "morphology/full_form_file.h"
#include "morphology/full_forms.h"
#include "morphology/imperatives.h"
#include "morphology/paradigms.h"
#include "morphology/stress_standin.h"

#include <algorithm>
#include <cstdint>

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
full_form_records bgmul_bottom;
int bgmul_ct = 0;
std::uint64_t bgmul_generation = 0;
std::uint64_t bgmul_rows_generation = UINT64_MAX;
int gl_a2_ct = 0;
std::uint8_t gl_fg_bulg_cut = 0;
std::string_view a3hex;
std::vector<char> bgmul_text;
std::size_t bgmul_lemma_bytes = 0;
const char* bgmul_strings = nullptr;
const char* bgmul_shared = nullptr;
std::uint32_t bgmul_shared_at = NO_SHARED_FORMS;
full_form_bytes bgmul_file;
full_form_index_place bgmul_form_index;
full_form_group_texts bgmul_groups;

// -- stress stand-in: where the type strings and the verb stress queries take stressed forms
// from: the unstressed stand-in until the word-stress layer installs its routine --
namespace {
constexpr stressed_form_source STRESSED_FORM_SOURCE_AT_START = unstressed_form_of_slot;
}  // namespace
stressed_form_source gl_stressed_form_source = STRESSED_FORM_SOURCE_AT_START;

void reset_morphology_state() {
    // -- paradigms --
    bgtype_ar = compiled_table();
    restart(bgtypesct, slab_id_bot);
    // -- full forms --
    // The records go before the store their strings lie in.
    restart(bgmul_bottom, bgmul_groups, bgmul_ct, gl_a2_ct, gl_fg_bulg_cut, a3hex, bgmul_strings,
            bgmul_text, bgmul_lemma_bytes, bgmul_file, bgmul_form_index, bgmul_shared);
    bgmul_shared_at = NO_SHARED_FORMS;
    ++bgmul_generation;
    // -- stress stand-in --
    gl_stressed_form_source = STRESSED_FORM_SOURCE_AT_START;
}
