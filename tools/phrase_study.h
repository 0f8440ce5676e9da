// SPDX-License-Identifier: GPL-2.0-or-later
// tools/phrase_study.h: the maintainer's phrase study of the stress of words in context: the
// occurrences of a study word in a checked text's token array, the words and separators around
// each, the classes of the two words before it, the stress rules that apply and the class of the
// word after it; contexts filed in the result folder.
#pragma once
#include <string>
#include <string_view>

#include "foundation/text/tokens.h"
#include "tools/phrase_state.h"

// The study word of a bulk file's name: a final ".txt" (any case) dropped from a name longer than
// four characters, the rest cut at its last "." unless that is the first character or the last,
// then before its first digit from the second character on. At most PHRASE_STUDY_WORD_MAX.
std::string phrase_study_word(std::string_view bulk_name);
// The study folder's name: "_SKIP_" for a word of b_S3_skip, the type code, "_", the preferred
// stress, "_" and the word (that piece at most PHRASE_FOLDER_WORD_MAX), the extra codes; the whole
// at most PHRASE_FOLDER_MAX.
std::string phrase_study_folder(std::string_view study_word);

// Fills the occurrence context of the token `tok` of the run's array (everything else of the
// occurrence emptied): neighbours within the run's bounds, separators, their tests and file-name
// forms, and the context snippet (shared buffer gl_get_context_string) closed with "|" unless it
// ends a sentence.
void take_phrase_context(const phrase_run& run, sen_pos tok, phrase_occurrence& o);

// The class labels of prev_word (second false) into prev_class and the prev_* flags, or of
// prev2_word into prev2_class and the prev2_* flags.
void classify_before_word(phrase_occurrence& o, bool second);

// The phrase study over the token array of a checked text (the right-pane array of the text pane's
// check, the small array of another pane's). Occurrences: the target word when given (not empty),
// else in one-word mode the study word of gl_fn_bulk3, else the words of the word list "a"; without
// regard to case. Plain mode appends each context and an empty line to "<word>.txt" (made safe as a
// file name) in the result folder gl_dir_res. One-word mode makes the study folder under
// gl_dir_res, classes the words before each occurrence, applies the stress rules and hands the
// occurrence to the filing (phrase_file_occurrence). Progress "%d/%d" on the status line every
// PHRASE_PROGRESS_EVERY records. Returns 0; 0 at once when LOAD_BG is off; -1 with one box naming
// the folder, and nothing written, when gl_dir_res is empty or the folder cannot be made. Sets
// gl_log_fn.
int PUNC_phrase_from_a(const sen_array& tokens, std::string_view target_word_arg,
                       bool one_word_mode);

// ---- state (defined in tools/state.cpp) ----

// " " and the bulk file's name, at most PHRASE_LOG_FN_MAX; set by every study.
extern std::string gl_log_fn;
