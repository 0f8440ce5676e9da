// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/stress_standin.cpp: the unstressed stand-in for the stressed form of a lemma in a
// slot.
#include "morphology/stress_standin.h"

#include "foundation/base/encoding.h"
#include "morphology/analysis.h"
#include "morphology/inflection.h"
#include "morphology/paradigms.h"

signed char unstressed_form_of_slot(std::u16string_view lemma, std::string& out, int row,
                                    int slot) {
    out.clear();
    const std::string lemma_cp1251 = utf16_to_cp1251(lemma);
    // Tested before row and slot, so a lemma the table lacks gives 1 even with row -1.
    if (find_bgmul(lemma_cp1251) == nullptr) {
        // Windows-1251 has one byte per character, so the cut never splits a letter: 130 letters
        // give the first 127.
        out = lemma_cp1251.substr(0, MAX_STRESSED_FORM_CHARS);
        return 1;
    }
    if (row < 0 || row >= bgtypesct) return -1;
    const bgtype_rec& r = bgtype_ar[static_cast<std::size_t>(row)];
    if (slot < 0 || slot >= r.suff_ct) return -1;
    // The bound on slot above ensures a non-null ending, which this comparison needs.
    if (NO_FORM_ENDING == r.suffs[slot].ending || r.suffs[slot].flag == 2) return -1;
    GetBgForm(lemma_cp1251, row, slot, out);
    return 1;
}
