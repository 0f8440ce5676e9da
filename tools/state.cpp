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
#include "tools/folder_tools.h"
#include "tools/phrase_logs.h"
#include "tools/phrase_study.h"
#include "tools/text_study.h"

namespace {

// Stands in for the trimming hook until another function is assigned: it ignores its arguments and
// touches no file, so the hook can be called without a null test.
void no_trimming(std::string_view, std::string_view, std::FILE*) {}
// The start value of make_alias9; it gives an empty string for any number.
std::string no_alias(std::int32_t) { return {}; }

}  // namespace

// A replaceable hook. Whoever assigns it must keep the function valid until the next reset, and
// should put back a function rather than null, as the start value is never null.
void (*audio_trim_zeros)(std::string_view file, std::string_view destination,
                         std::FILE* list) = no_trimming;
std::uint64_t sz_global = 0;
std::int32_t fl_ct_global_zero = 0;
std::int32_t gl_folder_lower_limit = 0;
// The phrase study derives both gl_log_fn and, in one-word mode, its study word and folder from
// this name, so it must be set before PUNC_phrase_from_a is called.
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
// The leading blank counts towards the limit of 63, so a bulk name of 70 characters keeps its
// first 62 here.
std::string gl_log_fn;
std::FILE* gl_fl_spell_log_PHRASE = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_ALL = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_COMMA = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_END = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_END2 = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_GO = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_KOITO = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_SESI = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_TOI = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_VERB = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_NAME = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_CHLEN = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_PREP = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_I = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_NOBG = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_CHLEN2 = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_BESHE = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_BESHEI = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_KOI = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_KOI_PL = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_KOITO_PL = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_NE = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_E = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_COPRUS = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_COPRUS_GOOD_192 = nullptr;
std::FILE* gl_fl_spell_log_PHRASE_COPRUS_GOOD_DA = nullptr;
std::int64_t gl_PUNC_phrase_corpus_ct = 0;

// Covers each variable defined above, so a new one needs a definition with its start value and a
// place here too. The foundation's own state is reset last, by its own function.
void reset_tools_state() {
    // The two hooks are assigned by name because their start value is a function, not zero or
    // empty.
    audio_trim_zeros = no_trimming;
    restart(sz_global, fl_ct_global_zero, gl_folder_lower_limit, gl_fn_bulk3, gl_fn_bulk3_W,
            gl_fl_bulk3, gl_fl_stat_misc, gl_flsz_bulk3, gl_log_fn, gl_fl_spell_log_PHRASE,
            gl_fl_spell_log_PHRASE_ALL, gl_fl_spell_log_PHRASE_COMMA, gl_fl_spell_log_PHRASE_END,
            gl_fl_spell_log_PHRASE_END2, gl_fl_spell_log_PHRASE_GO, gl_fl_spell_log_PHRASE_KOITO,
            gl_fl_spell_log_PHRASE_SESI, gl_fl_spell_log_PHRASE_TOI, gl_fl_spell_log_PHRASE_VERB,
            gl_fl_spell_log_PHRASE_NAME, gl_fl_spell_log_PHRASE_CHLEN, gl_fl_spell_log_PHRASE_PREP,
            gl_fl_spell_log_PHRASE_I, gl_fl_spell_log_PHRASE_NOBG, gl_fl_spell_log_PHRASE_CHLEN2,
            gl_fl_spell_log_PHRASE_BESHE, gl_fl_spell_log_PHRASE_BESHEI, gl_fl_spell_log_PHRASE_KOI,
            gl_fl_spell_log_PHRASE_KOI_PL, gl_fl_spell_log_PHRASE_KOITO_PL,
            gl_fl_spell_log_PHRASE_NE, gl_fl_spell_log_PHRASE_E, gl_fl_spell_log_PHRASE_COPRUS,
            gl_fl_spell_log_PHRASE_COPRUS_GOOD_192, gl_fl_spell_log_PHRASE_COPRUS_GOOD_DA,
            gl_PUNC_phrase_corpus_ct);
    make_alias9 = no_alias;
    // The array is cleared element by element over its full length, so a change of
    // gl_fl_bulk3_XXX_ct needs no change here. Overwriting a FILE pointer does not close its file,
    // so a file still open must be closed before the reset.
    std::fill(std::begin(gl_fl_bulk3_XXX), std::end(gl_fl_bulk3_XXX), nullptr);
    restart(fl_ct_global, fl_ct_global_nonzero, dir_ct_global, gl_file_index,
            gl_low_limit_100000_bulk, gl_BigActive, gl_fl_stat_unique, gl_fl_stat2, gl_fl_stat3,
            gl_fl_stat4, gl_fl_stat5);
    reset_foundation_state();
}
