// SPDX-License-Identifier: GPL-2.0-or-later
// data/tools/full_form_table.h: the full-form table a data tool reads, built from the lemma-list
// files as start-up builds it, with the same two faults told the same way.
#pragma once
#include "data/tools/tool_files.h"
#include "foundation/base/encoding.h"
#include "morphology/analysis.h"
#include "morphology/full_forms.h"
#include "morphology/inflection.h"
#include "morphology/paradigms.h"
#include "platform/memory_backend.h"

#include <filesystem>
#include <string>

namespace tool {

// Completes the paradigm table and builds the full-form table from the "bgtypes2" folder of the
// data folder. 0, or after saying why on standard error (the message the lemma list gave, or that
// it made no form) the exit code for bad input.
inline int load_full_form_table(const std::filesystem::path& data_folder) {
    complete_paradigm_table();
    load_bgmul(data_folder);
    const std::string where = (data_folder / BGTYPES_FOLDER).string();
    if (const auto& boxes = platform::memory_backend().boxes(); !boxes.empty())
        return fail(
            where, "the lemma list gave the message \"" + utf16_to_utf8(boxes.front().text) + "\"");
    if (bgmul_ct == 0) return fail(where, "no lemma list, or it made no form");
    return 0;
}

// The spelling of a record's first analysis: the lowest row, where the common words come before
// the names and places. The main list holds each record of the table as this key.
inline std::string first_spelling(const bgmul_rec& rec) {
    if (rec.count < 2) return bgmul_form(rec);
    std::string spelling = bgmul_form(rec);
    walk_analyses(rec, [&](const bg_analysis& a) {
        GetBgForm(a.lemma, a.type, a.slot, spelling);
        return true;
    });
    return spelling;
}

}  // namespace tool
