// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/type_classes.cpp: whether every reading of a word form is of one kind: one paradigm,
// one word class, a proper name, a personal name, a verb.
#include "morphology/type_classes.h"

#include "foundation/text/char_tables.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"

#include <cstdint>

namespace {

// 1 when w is in the table and the row of every analysis passes.
template <class Passes>
int every_row(std::string_view w, Passes passes) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return 0;
    const bool failed = walk_analyses(*rec, [&](const bg_analysis& a) { return !passes(a.type); });
    return failed ? 0 : 1;
}

}  // namespace

int IsOnlyType(std::string_view w, int type) {
    return every_row(w, [type](int row) { return row == type; });
}

int IsOnlyAsciiType(std::string_view w, const ascii_pos_array& cls) {
    return every_row(w, [&cls](int row) { return in_class(cls, row); });
}

int IsTypeProperOnly(std::string_view w) { return IsOnlyAsciiType(w, ascii_proper); }

int IsTypeNameOnly(std::string_view w) { return IsOnlyAsciiType(w, ascii_name); }

int IsTypeVerbOnly(std::string_view w) { return IsOnlyAsciiType(w, ascii_verb); }

int IsLemmaProperOnly(std::string_view w) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return 0;
    if (rec->count <= 1) return in_class(ascii_proper, rec->type) ? 1 : 0;
    const bool common_lemma = walk_analyses(*rec, [](const bg_analysis& a) {
        return a.slot == get_first_valid_idsuff(static_cast<std::uint16_t>(a.type)) &&
               !in_class(ascii_proper, a.type);
    });
    return common_lemma ? 0 : 1;
}
