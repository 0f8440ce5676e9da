// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/inflection.cpp: a lemma turned into the form of any slot of its paradigm.
#include "morphology/inflection.h"

#include "foundation/base/encoding.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"

// Puts the cut lemma into out before any check, so each early return leaves it as the answer;
// otherwise make_bg_form builds the form from the row and its ending.
void GetBgForm(std::string_view lemma, int type, int slot, std::string& out) {
    out.assign(lemma.substr(0, MAX_FORM_CHARS));
    if (type < 0 || type >= bgtypesct) return;
    const bgtype_rec& row = bgtype_ar[static_cast<std::size_t>(type)];
    if (slot < 0 || slot >= row.suff_ct) return;
    const char16_t* ending = row.suffs[slot].ending;
    if (NO_FORM_ENDING == ending) return;
    const std::string ending_cp1251 = utf16_to_cp1251(ending).substr(0, MAX_FORM_CHARS);
    make_bg_form(lemma, row, ending_cp1251, out);
    // The ending was cut by itself; joined to the stem it can pass the limit again.
    if (out.size() > MAX_FORM_CHARS) out.resize(MAX_FORM_CHARS);
}
