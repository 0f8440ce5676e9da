// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/start_lists.h: the word lists of a start folder loaded the way start-up loads
// them, for the tests and the benchmarks that read the lists the build writes there.
#pragma once
#include "foundation/files/settings.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"

#include <filesystem>

namespace test {

// The settings from the start folder, the pools sized by them, the lists from its data folder
// "alt", which stays the current folder. The shipped room serves normal runs: a maintainer run
// (packed 0) gets the larger reserves of the corpus editor (after every corpus set) and of the
// English list editor (after every English list) on top, as the maintainer's own settings give
// them.
// The records a maintainer run needs beyond the shipped room: the reserves of the corpus and
// English list editors.
inline int maintainer_extra_records() {
    return C_GLOB_CT * (gl_ct_max_added_to_c - CORPUS_SPARE) +
           M_GLOB_CT * (ENGLISH_SPARE_MAINTAINER - ENGLISH_SPARE);
}

inline void load_start_lists(const std::filesystem::path& start, int packed) {
    std::filesystem::current_path(start);
    init_settings();
    if (packed == 0) OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value += maintainer_extra_records();
    arl.assign(static_cast<std::size_t>(OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value), {});
    arl3.assign(static_cast<std::size_t>(OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value), {});
    arl_nd = 0;
    arl3_nd = 0;
    std::filesystem::current_path(start / "alt");
    fill_arl_arrays(packed);
}

}  // namespace test
