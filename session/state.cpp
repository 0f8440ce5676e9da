// SPDX-License-Identifier: GPL-2.0-or-later
// session/state.cpp: the globals of start-up, each defined with its start value, and the reset of
// everything below the windows.
#include "session/state.h"

#include "corpus/state.h"
#include "dictionary/rtf_articles.h"
#include "dictionary/state.h"

#include "engine/state.h"
#include "foundation/base/state.h"
#include "session/startup.h"
#include "session/tool_hooks.h"
#include "speech/state.h"
#include "tools/state.h"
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
int no_archive_loaded(platform::Window*) { return 0; }
void neutral_hooks() {
    fill_gl_BIG8 = no_archive_loaded;
    for (startup_routine* hook :
         {&load_rechnik_BAN_to_arrays, &open_audio_files, &c_files_menus, &context_menus,
          &bgtypes_popup_menus, &maintainer_data_checks, &show_splash})
        *hook = nothing_loaded;
    empty_rtf_folder = empty_rtf_folder_now;
    open_rtf = open_rtf_now;
    open_bg_rtf = open_bg_rtf_now;
    delete_folder = delete_data_folder_tree;
}
}  // namespace

startup_routine load_rechnik_BAN_to_arrays = nothing_loaded;
startup_routine empty_rtf_folder = empty_rtf_folder_now;
startup_routine open_rtf = open_rtf_now;
startup_routine open_bg_rtf = open_bg_rtf_now;
folder_routine delete_folder = delete_data_folder_tree;
startup_routine open_audio_files = nothing_loaded;
archive_routine fill_gl_BIG8 = no_archive_loaded;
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

    reset_tools_state();
    reset_corpus_state();
    reset_dictionary_state();
    reset_speech_state();
}
