// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/conc_study.h: the maintainer's study of a word's stress contexts: the review
// files of its study folder that hold the word with its neighbours, gathered into a search folder
// and shown in the file manager.
#pragma once
#include "stress/context/conc_stat.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The study folders are settings of "settings_common.txt": STRESS_STUDY_ROOT holds one study
// folder per word, STRESS_STUDY_SEARCH receives the gathered files, FILE_MANAGER is the program
// that shows a folder (empty: the desktop's opener).

// The name of a word's study folder: its type code, a blank, its preferred stress, a blank, the
// word and its extra codes (type_codes.h), made safe as one file name with fix_file_name3; empty
// when nothing safe is left ("", "." or "..").
std::string conc_study_folder_name(std::string_view word);

// The two- and three-word keys (conc_no_key, words without stress marks) of the word at
// `position` (from 1) among the words, as the batch study names its files: "3" w-2_w-1_T, "2"
// w-1_T_w+1, "1" T_w+1_w+2, "2" w-1_T, "1" T_w+1, those whose words exist.
std::vector<std::string> conc_study_keys(std::span<const std::string> words, int position);

// Studies the word at `position` among the words of a selection: gl_cancel and the label 1276
// cleared, its statistics listed in the information window, then the files of its study folder
// (STRESS_STUDY_ROOT/conc_study_folder_name) whose names begin with one of its keys, without
// regard to case, copied into STRESS_STUDY_SEARCH/<word>, and that folder (the study folder when
// nothing was copied) opened in the file manager, started with the folder as its one argument. A
// word that does not begin with a Cyrillic letter, settings that are not set up, and a folder that
// cannot be read or opened are told in a box; nothing is made outside the two settings' folders.
void study_conc_word(std::span<const std::string> words, int position, const conc_windows& w);
