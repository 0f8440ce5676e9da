// SPDX-License-Identifier: GPL-2.0-or-later
// bench/start_store.h: the store of a start folder loaded as start-up loads it, for the programs
// of bench/ that measure the program on its real lists.
#pragma once
#include "foundation/base/options.h"
#include "foundation/files/settings.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"

#include <filesystem>

namespace bench {

// The whole store loaded from the start folder, and the full-form table from its data folder,
// which stays the current folder.
inline void load_start_store(const std::filesystem::path& start) {
    init_ascii_LETTERS_arrays(charset_settings{});
    sort_fixed_lists();
    std::filesystem::current_path(start);
    init_settings();
    arl.assign(static_cast<std::size_t>(OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value), {});
    arl3.assign(static_cast<std::size_t>(OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value), {});
    arl_nd = 0;
    arl3_nd = 0;
    std::filesystem::current_path(start / "alt");
    fill_arl_arrays(1);
    complete_paradigm_table();
    load_bgmul(start / "alt");
}

}  // namespace bench
