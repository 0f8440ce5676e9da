// SPDX-License-Identifier: GPL-2.0-or-later
// session/state.cpp: the globals of start-up, each defined with its start value, and the reset of
// everything below the windows.
#include "session/state.h"

#include "dictionary/state.h"

#include "engine/state.h"
#include "foundation/base/state.h"
#include "session/startup.h"
#include "session/work_buffer.h"

// -- option copies: no work buffer yet --
std::string bf_GL;

// -- startup: nothing taken, no title, not counted; every hook answering that nothing is loaded --
long double gl_start_time_prog = 0;
std::clock_t gl_start_time_prog3 = 0;
std::u16string KIVtitle, KIVtitleAl, KIVtitleS, KIVtitleM, KIVtitleM2, KIVtitleCorpus, KIVtitleT,
    KIVtitleCurrentBig;
std::int8_t fg_run_first = 0;

namespace {
void nothing_loaded() {}
void no_folder(std::u16string_view) {}
void neutral_hooks() {
    for (startup_routine* hook :
         {&load_rechnik_BAN_to_arrays, &empty_rtf_folder, &open_rtf, &open_bg_rtf,
          &open_audio_files, &fill_gl_BIG8, &c_files_menus, &context_menus, &bgtypes_popup_menus,
          &maintainer_data_checks, &show_splash})
        *hook = nothing_loaded;
    delete_folder = no_folder;
}
}  // namespace

startup_routine load_rechnik_BAN_to_arrays = nothing_loaded;
startup_routine empty_rtf_folder = nothing_loaded;
startup_routine open_rtf = nothing_loaded;
startup_routine open_bg_rtf = nothing_loaded;
folder_routine delete_folder = no_folder;
startup_routine open_audio_files = nothing_loaded;
startup_routine fill_gl_BIG8 = nothing_loaded;
startup_routine c_files_menus = nothing_loaded;
startup_routine context_menus = nothing_loaded;
startup_routine bgtypes_popup_menus = nothing_loaded;
startup_routine maintainer_data_checks = nothing_loaded;
startup_routine show_splash = nothing_loaded;

void reset_session_state() {
    // -- option copies --
    restart(bf_GL);
    // -- startup --
    restart(gl_start_time_prog, gl_start_time_prog3, KIVtitle, KIVtitleAl, KIVtitleS, KIVtitleM,
            KIVtitleM2, KIVtitleCorpus, KIVtitleT, KIVtitleCurrentBig, fg_run_first);
    neutral_hooks();

    reset_dictionary_state();
}
