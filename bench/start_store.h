// SPDX-License-Identifier: GPL-2.0-or-later
// bench/start_store.h: the store of a start folder loaded as start-up loads it, for the programs
// of bench/ that measure the program on its real lists.
#pragma once
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"
#include "tests/support/start_lists.h"

#include <filesystem>

namespace bench {

// The whole store loaded from the start folder, and the full-form table from its data folder,
// which stays the current folder.
inline void load_start_store(const std::filesystem::path& start) {
    init_ascii_LETTERS_arrays(charset_settings{});
    sort_fixed_lists();
    test::load_start_lists(start, 1);
    complete_paradigm_table();
    load_bgmul(start / "alt");
}

}  // namespace bench
