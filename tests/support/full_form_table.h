// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/full_form_table.h: the full-form table as plain values, to compare two tables
// whose strings lie in different places.
#pragma once
#include "morphology/full_form_records.h"

#include <string>
#include <tuple>
#include <vector>

namespace test {

// Form, lemma, group text ("(none)" for none), count, row and slot of a record.
using full_form_record_text = std::tuple<std::string, std::string, std::string, int, int, int>;

// Everything every record of bgmul_bottom says, its strings copied.
inline std::vector<full_form_record_text> full_form_table_text() {
    std::vector<full_form_record_text> out;
    out.reserve(bgmul_bottom.size());
    for (const bgmul_rec& r : bgmul_bottom)
        out.emplace_back(
            bgmul_form(r), bgmul_lemma(r), bgmul_group(r) == nullptr ? "(none)" : bgmul_group(r),
            static_cast<int>(r.count), static_cast<int>(r.type), static_cast<int>(r.slot));
    return out;
}

}  // namespace test
