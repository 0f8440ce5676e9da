// SPDX-License-Identifier: GPL-2.0-or-later
// ui/state.cpp: the globals of start-up and the windows, each defined with its start value, and the
// reset of everything.
#include "ui/state.h"

#include "engine/state.h"
#include "engine/translate_text.h"
#include "foundation/base/state.h"
#include "ui/check_path.h"
#include "ui/messages.h"
#include "ui/result_clicks.h"
#include "ui/startup.h"
#include "ui/windows.h"

// -- option copies: no work buffer yet --
std::string bf_GL;

// -- the check path and the result pane: the real engine, every later service not available --
check_engine_call check_engine = translate_text;
check_path_hooks check_path_hook = check_path_standins();
click_hooks click_hook = click_standins();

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

void reset_ui_state() {
    // -- option copies --
    restart(bf_GL);
    check_engine = translate_text;
    check_path_hook = check_path_standins();
    click_hook = click_standins();
    // -- startup --
    restart(gl_start_time_prog, gl_start_time_prog3, KIVtitle, KIVtitleAl, KIVtitleS, KIVtitleM,
            KIVtitleM2, KIVtitleCorpus, KIVtitleT, KIVtitleCurrentBig, fg_run_first);
    neutral_hooks();
    reset_window_state();

    reset_engine_state();
}
