// SPDX-License-Identifier: GPL-2.0-or-later
// engine/end/phase_g.cpp: the end phase of a full check, in its order.
#include "engine/end/subtitles.h"
#include "engine/end/text_colouring.h"
#include "engine/full_check.h"

void phase_G(const engine_run& run) {
    prepare_subtitles(run);
    colour_checked_text(run);
}
