// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/paradigm_table.h: the paradigm table completed as start-up completes it, for the
// morphology tests and benchmarks.
#pragma once
#include "foundation/text/char_tables.h"
#include "morphology/paradigms.h"

#include <string_view>
#include <vector>

namespace test {

// The paradigm table completed and the word-class tables built, as start-up leaves them before
// the full-form table is built.
inline void complete_paradigm_table() {
    ::complete_paradigm_table();
    std::vector<std::string_view> names;
    for (const bgtype_rec& row : bgtype_ar) names.emplace_back(row.name);
    init_ascii_POS_arrays(names);
}

}  // namespace test
