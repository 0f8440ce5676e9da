// SPDX-License-Identifier: GPL-2.0-or-later
// engine/end/phase_g.cpp: the end phase of a full check, in its order, and the closing steps of
// the check.
#include <cstdio>

#include "engine/check_hooks.h"
#include "engine/end/subtitles.h"
#include "engine/end/text_colouring.h"
#include "engine/end/translation_memory.h"
#include "engine/full_check.h"
#include "engine/word_lists.h"
#include "foundation/base/program_windows.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/panes/pane_text.h"
#include "platform/clock.h"

namespace {

// Runs the closing sequence of a check: subtitles are prepared, the text is coloured, the
// translation memory runs if it applies, and end_of_check comes last. That order lets the reported
// time include the other steps and leaves the caret moves until the panes have been written.
constexpr double PG_US_PER_SECOND = 1'000'000.0;

}  // namespace

void end_of_check(const engine_run& run) {
    for (platform::Pane* pane : {run.src, run.out})
        if (platform::is_window(pane)) pane->hide_selection(false);
    // A negative anchor leaves the report where it is; otherwise the caret goes to the anchor, or
    // to the top when gl_PRINT_ALL_LATIN is set.
    if (gl_report_anchor >= 0 && platform::is_window(run.out)) {
        const std::int32_t at = gl_PRINT_ALL_LATIN != 0 ? 0 : gl_report_anchor;
        run.out->set_selection(at, at);
        scroll_to_caret(run.out);
    }
    if ((fg_from_dropped != 0 || fg_from_clipboard != 0) && platform::is_window(run.src))
        run.src->set_selection(0, 0);
    char line[128];
    // 2,345,678 microseconds give "Done! (2.346 s)".
    std::snprintf(
        line, sizeof line, "Done! (%.3lf s)",
        static_cast<double>(platform::monotonic_us() - gl_start_time_us) / PG_US_PER_SECOND);
    clock_buffer128 = line;
    // A text of fewer than two tokens still fills clock_buffer128 but leaves the status line
    // alone.
    if (tok_end - tok_floor >= 2) show_status_line(run.windows.status, clock_buffer128);
    if (fg_from_dropped != 0 && run.outcome != nullptr) run.outcome->loaded_file = true;
}

void phase_G(const engine_run& run) {
    prepare_subtitles(run);
    colour_checked_text(run);
    if (translation_memory_runs(run)) translation_memory(run);
    end_of_check(run);
}
