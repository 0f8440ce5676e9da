// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/type_classes.cpp: whether every reading of a word form is of one kind: one paradigm,
// one word class, a proper name, a personal name, a verb.
#include "morphology/type_classes.h"

#include "foundation/text/char_tables.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"

#include <cstdint>

// Answers whether the readings of a word form all fall in one class, by one table lookup and a
// walk over the record's analyses. The class queries that take a word find its record and hand it
// to the query that takes a record, so a caller already holding one skips the lookup. The lemma
// query works the other way round: it searches for a counterexample and inverts the result.
int IsOnlyType(std::string_view w, int type) {
    return every_analysis(w, [type](const bg_analysis& a) { return a.type == type; });
}

int IsOnlyAsciiType(std::string_view w, const ascii_pos_array& cls) {
    return IsOnlyAsciiTypeOf(find_bgmul(w), cls);
}

int IsTypeProperOnly(std::string_view w) { return IsOnlyAsciiType(w, ascii_proper); }

int IsTypeNameOnly(std::string_view w) { return IsOnlyAsciiType(w, ascii_name); }

int IsTypeVerbOnly(std::string_view w) { return IsOnlyAsciiType(w, ascii_verb); }

int IsOnlyAsciiTypeOf(const bgmul_rec* rec, const ascii_pos_array& cls) {
    return every_analysis_of(rec, [&cls](const bg_analysis& a) { return in_class(cls, a.type); });
}

int IsTypeProperOnlyOf(const bgmul_rec* rec) { return IsOnlyAsciiTypeOf(rec, ascii_proper); }

int IsTypeVerbOnlyOf(const bgmul_rec* rec) { return IsOnlyAsciiTypeOf(rec, ascii_verb); }

int IsLemmaProperOnly(std::string_view w) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return 0;
    if (rec->count <= 1) return in_class(ascii_proper, rec->type) ? 1 : 0;
    // The walk stops at the first analysis that is both in its row's lemma slot and not a proper
    // name. A common reading in another slot does not count against the word.
    const bool common_lemma = walk_analyses(*rec, [](const bg_analysis& a) {
        return a.slot == get_first_valid_idsuff(static_cast<std::uint16_t>(a.type)) &&
               !in_class(ascii_proper, a.type);
    });
    return common_lemma ? 0 : 1;
}
