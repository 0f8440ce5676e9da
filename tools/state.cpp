// SPDX-License-Identifier: GPL-2.0-or-later
// tools/state.cpp: the hooks and counters of the exports and batch tools, each defined with its
// start value, and their reset.
#include "tools/state.h"

#include "foundation/base/state.h"
#include "foundation/state.h"
#include "tools/book_results.h"
#include "tools/exports.h"
#include "tools/folder_tools.h"
#include "tools/text_study.h"

namespace {

double no_corpus_weight(std::string_view) { return 1.0; }
void no_trimming(std::string_view, std::string_view, std::FILE*) {}

}  // namespace

double (*increase_match_hook)(std::string_view word) = no_corpus_weight;
void (*audio_trim_zeros)(std::string_view file, std::string_view destination,
                         std::FILE* list) = no_trimming;
std::uint64_t sz_global = 0;
std::int32_t fl_ct_global_zero = 0;
std::int32_t gl_folder_lower_limit = 0;
std::string gl_fn_bulk3;
std::u16string gl_fn_bulk3_W;
std::FILE* gl_fl_bulk3 = nullptr;
std::FILE* gl_fl_stat_misc = nullptr;
std::uint64_t gl_flsz_bulk3 = 0;

void reset_tools_state() {
    increase_match_hook = no_corpus_weight;
    audio_trim_zeros = no_trimming;
    restart(sz_global, fl_ct_global_zero, gl_folder_lower_limit, gl_fn_bulk3, gl_fn_bulk3_W,
            gl_fl_bulk3, gl_fl_stat_misc, gl_flsz_bulk3);
    reset_foundation_state();
}
