// SPDX-License-Identifier: GPL-2.0-or-later
// The first-match cascade of the homograph rules.
#include "engine/stress/homograph_dictionary.h"
#include "engine/stress/stress_pass.h"

void homograph_cascade(stress_window& w, const stress_frame& frame) {
    count_and_agreement(w, frame);
    if (!w.stress_slot.empty()) return;
    // The homograph dictionary: an entry of W0's spelling decides, with or without a form.
    if (homograph_entries(w, frame)) return;
}
