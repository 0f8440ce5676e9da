// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/files/folders.h: the folders start-up finds (the start folder start_dir and the data
// folder dir_alt are declared with the routines that use them first: output_names.h and
// run_counter.h).
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// dir_PlayerExeA holds at most this many bytes.
inline constexpr std::size_t PLAYER_PATH_MAX = 191;
// gl_dir_res holds at most this many bytes.
inline constexpr std::size_t RESULT_FOLDER_MAX = 259;

// ---- state (defined in foundation/files/state.cpp; empty before start-up) ----

// The start folder in Windows-1251, ending with "/" as start_dir does.
extern std::string start_dirA;
// The data folder in Windows-1251: the folder start-up made current as "alt", or the start folder
// when there is none.
extern std::string dir_altA;
// The INPUT_FILE setting in UTF-16, the main window's batch input file.
extern std::u16string dir_fl;
// The folder of the speech engine's custom dictionary: the data folder.
extern std::u16string gl_dir_customdic;
// The two recording folders: "wav77" and "wav78" of the data folder where they exist, else the
// data folder.
extern std::u16string gl_dir_wav77;
extern std::u16string gl_dir_wav78;
// The outside audio player, Windows-1251; empty unless the audio index lists are loaded.
extern std::string dir_PlayerExeA;
// The result folder of the Bulgarian-text window, Windows-1251, at most RESULT_FOLDER_MAX bytes;
// empty until that window sets it. The review folders of the context-stress lookup and of the
// stress statistics go under it, or under the data folder while it is empty.
extern std::string gl_dir_res;
// The open run report of the batch runs and of the Bulgarian-text window's folder runs; none
// outside such a run. Only their starters open and close it.
extern std::FILE* gl_fl_stat;
