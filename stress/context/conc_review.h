// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/conc_review.h: the review logs of the context-stress lookup: the lines of the
// text window's four review files and the per-word files of the result folder.
#pragma once
#include "foundation/base/file_handles.h"

#include <filesystem>
#include <string>
#include <string_view>

// Folder and file names of the per-word files are cut to this many bytes.
inline constexpr std::size_t CONC_FILE_NAME_MAX = 199;
// The plain spelling that names the per-word folders is cut to this many bytes.
inline constexpr std::size_t CONC_PLAIN_MAX = 63;

// One applied entry: its position digit, the window text it matched, its raw value, the form
// it gave (the value without condition digit and risk mark) and the target's snippet.
struct conc_hit {
    int digit = 0;
    std::string_view window;
    std::string_view value;
    std::string_view form;
    std::string_view snippet;
};

// A name made safe to stand as one folder or file name under the result folder: fix_file_name3
// ("/" and "\" among the bytes it replaces), "^" for an empty name, "." or "..", cut to
// CONC_FILE_NAME_MAX bytes.
std::string conc_safe_name(std::string_view name);

// Where the per-word folders go: gl_dir_res, or the current folder (the data folder) while it is
// empty.
std::filesystem::path conc_review_root();

// Writes "%d%s %s 9%s\r\n" (digit, window, value, snippet) to the open review files: with more
// than three "_" in the window to gl_fl_new_conc5, else to gl_fl_new_conc, and to the _CHANGE
// file beside it as well when the form is not the preferred stress. Closed files are skipped.
void log_conc_review_files(const conc_hit& hit, bool preferred);

// Appends "%d%s %s %s\r\n" (digit, window, value, snippet) to each per-word file of the hit
// under root, making the folders that are missing (with P the form without marks, U its written
// spelling when P is one spelled as spoken, "+" marking a form that is not the preferred stress):
//   s/U/F[+]/"<digit><window> <value>.txt"     s2/"U_F[+]"/"<digit><window> <value>.txt"
//   s3/U/"P_<value>[+].txt"                     s+ or s-/U/"P_<value>.txt"     s1/"U.txt"
// Every folder and file name goes through conc_safe_name, so no word or value places a file
// outside root. A folder that cannot be made, or a file that cannot be opened, is skipped without
// a message.
void write_conc_word_files(const std::filesystem::path& root, const conc_hit& hit, bool preferred);

// The files of the batch study of the two- and three-word table for one entry with key and raw
// value, whose form F (its value without flags, or the key's target word) has the plain spelling
// P and the written spelling U: "%s %s.txt" (key, value) in N, in N2/"U_F[+]" and in N3/U/"F[+]",
// each given the snippet and "\r\n\r\n"; "+" marks a form that is not the preferred stress. Names
// are made safe and missing folders made as write_conc_word_files does.
void write_conc_no_files(const std::filesystem::path& root, std::string_view key,
                         std::string_view value, std::string_view form, std::string_view snippet,
                         bool preferred);

// Writes "+ FAIL9 %d%s %s 9%s\r\n" to gl_fl_new_conc when it is open: an entry whose condition
// failed.
void log_conc_failed_condition(const conc_hit& hit);

// ---- state (defined in stress/context/state.cpp) ----

// The review files of the text window's first stress pass: every hit, and the hits whose form is
// not the preferred stress, for windows of up to three blanks and of more. Closed (null) until
// the text window opens them.
extern FilePtr gl_fl_new_conc;
extern FilePtr gl_fl_new_conc_CHANGE;
extern FilePtr gl_fl_new_conc5;
extern FilePtr gl_fl_new_conc5_CHANGE;
