// SPDX-License-Identifier: GPL-2.0-or-later
// The globals of the panes room, each defined here with its start value, and their reset.
#include "foundation/panes/state.h"

#include "foundation/panes/pane_text.h"

// -- pane_text: nothing streaming --
platform::Pane* gl_stream_RE = nullptr;
bool gl_stream_bottom = false;
// -- pane_text: no text loaded, saved or checked yet --
text_fingerprint gl_text_pane_checked;

void reset_panes_state() {
    restart(gl_stream_RE, gl_stream_bottom, gl_text_pane_checked);

    reset_store_state();
}
