// SPDX-License-Identifier: GPL-2.0-or-later
// The globals of the files room, each defined here with its start value, and their reset.
#include "foundation/files/state.h"

#include "foundation/files/editions.h"
#include "foundation/files/folders.h"
#include "foundation/files/list_text.h"
#include "foundation/files/output_files.h"
#include "foundation/files/output_names.h"
#include "foundation/files/run_counter.h"
#include "foundation/files/safe_save.h"
#include "foundation/files/settings.h"

// -- settings: no settings file read --
std::array<arl_rec, SETTINGS_POOL_SIZE> arls{};
int arls_nd = 0;

// -- list_text: no list read (the room of the texts before their buffers, so that it outlasts
// them) --
large_page_arena list_texts{/*list_strings=*/true};
std::vector<ListBuffer> mal_gl;
int mal_nd = 0;

// -- output_files: no output file open --
FilePtr fl_output;
FilePtr fl_output_bg;
// -- the search log: not open --
FilePtr fl_searchlog;
std::int8_t nologfile_fg = 1;
std::string previous_exact;

// -- output_names, run_counter: nothing dropped, no folders known, nothing counted, the About
// text still scrambled --
std::string gl_dropped;
std::u16string gl_droppedW;
std::string gl_dropped_folder;
std::u16string gl_dropped_folderW;
std::u16string start_dir;
std::u16string dir_alt;
int run_counter = 0;
std::string get_sip = scrambled_about_text();

// -- safe_save: every save goes through --
SaveStep gl_failing_save_step = SaveStep::none;

// -- editions: the spell checker's version text still packed --
std::string kiv_versionS;

// -- folders: none found yet --
std::string start_dirA;
std::string dir_altA;
std::u16string dir_fl;
std::u16string gl_dir_customdic;
std::u16string gl_dir_wav77;
std::u16string gl_dir_wav78;
std::string dir_PlayerExeA;
std::string gl_dir_res;
std::FILE* gl_fl_stat = nullptr;

void reset_files_state() {
    restart(arls, arls_nd, mal_gl, mal_nd, fl_output, fl_output_bg, gl_dropped, gl_droppedW,
            gl_dropped_folder, gl_dropped_folderW, start_dir, dir_alt, run_counter, kiv_versionS);
    restart(start_dirA, dir_altA, dir_fl, gl_dir_customdic, gl_dir_wav77, gl_dir_wav78,
            dir_PlayerExeA, gl_dir_res, gl_fl_stat, gl_failing_save_step, fl_searchlog,
            previous_exact);
    nologfile_fg = 1;
    get_sip = scrambled_about_text();
    list_texts.release();

    reset_text_state();
}
