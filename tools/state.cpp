// SPDX-License-Identifier: GPL-2.0-or-later
// tools/state.cpp: the hooks and counters of the exports and batch tools, each defined with its
// start value, and their reset.
#include "tools/state.h"

#include <algorithm>
#include <iterator>

#include "foundation/base/state.h"
#include "foundation/state.h"
#include "tools/book_files.h"
#include "tools/book_results.h"
#include "tools/book_runs.h"
#include "tools/exports.h"
#include "tools/folder_tools.h"
#include "tools/phrase_study.h"
#include "tools/text_study.h"

namespace {

double no_corpus_weight(std::string_view) { return 1.0; }
void no_trimming(std::string_view, std::string_view, std::FILE*) {}
std::string no_alias(std::int32_t) { return {}; }
void no_filing(const phrase_run&, phrase_occurrence&) {}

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
std::string (*make_alias9)(std::int32_t number) = no_alias;
std::FILE* gl_fl_bulk3_XXX[gl_fl_bulk3_XXX_ct] = {};
std::int32_t fl_ct_global = 0;
std::int32_t fl_ct_global_nonzero = 0;
std::int32_t dir_ct_global = 0;
std::uint32_t gl_file_index = 0;
std::int8_t gl_low_limit_100000_bulk = 0;
std::int8_t gl_BigActive = 0;
std::FILE* gl_fl_stat_unique = nullptr;
std::FILE* gl_fl_stat2 = nullptr;
std::FILE* gl_fl_stat3 = nullptr;
std::FILE* gl_fl_stat4 = nullptr;
std::FILE* gl_fl_stat5 = nullptr;
std::string gl_log_fn;
void (*phrase_filing_hook)(const phrase_run&, phrase_occurrence&) = no_filing;

void reset_tools_state() {
    increase_match_hook = no_corpus_weight;
    audio_trim_zeros = no_trimming;
    phrase_filing_hook = no_filing;
    restart(sz_global, fl_ct_global_zero, gl_folder_lower_limit, gl_fn_bulk3, gl_fn_bulk3_W,
            gl_fl_bulk3, gl_fl_stat_misc, gl_flsz_bulk3, gl_log_fn);
    make_alias9 = no_alias;
    std::fill(std::begin(gl_fl_bulk3_XXX), std::end(gl_fl_bulk3_XXX), nullptr);
    restart(fl_ct_global, fl_ct_global_nonzero, dir_ct_global, gl_file_index,
            gl_low_limit_100000_bulk, gl_BigActive, gl_fl_stat_unique, gl_fl_stat2, gl_fl_stat3,
            gl_fl_stat4, gl_fl_stat5);
    reset_foundation_state();
}
