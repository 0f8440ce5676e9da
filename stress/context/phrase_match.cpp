// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/phrase_match.cpp: the morphology and list queries of the phrase-stress rules.
#include "stress/context/phrase_match.h"

#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/paradigm_rows.h"
#include "morphology/analysis.h"
#include "morphology/type_classes.h"

namespace {

// Answers yes-or-no questions about one word, mostly from the analyses in its morphology record.
// The class and slot tests share the analyses helper, which asks either that one reading passes or
// that none fails; only_verb and the two list lookups at the end go their own way. An empty word
// gets false from every test.
bool is_verb_row(int type) { return ascii_verb[static_cast<std::size_t>(type)] != 0; }

// Whether some (any) or every (all) analysis of w passes; false for a word the table lacks.
template <class F>
bool analyses(std::string_view w, bool all, F&& pass) {
    if (w.empty()) return false;
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return false;
    // Every is tested as none fails: a word with an adverb and a noun reading makes the negated
    // test true at the noun, so only_adverb answers false.
    if (all) return !walk_analyses(*rec, [&](const bg_analysis& a) { return !pass(a); });
    return walk_analyses(*rec, [&](const bg_analysis& a) { return pass(a); });
}

}  // namespace

bool only_adverb(std::string_view w) {
    return analyses(w, true, [](const bg_analysis& a) { return a.type == ROW_ADVERB; });
}

bool can_be_preposition(std::string_view w) {
    return analyses(w, false, [](const bg_analysis& a) { return a.type == ROW_192; });
}

bool only_verb(std::string_view w) { return !w.empty() && IsTypeVerbOnly(w) != 0; }

bool has_verb_reading(std::string_view w) { return has_class(w, ascii_verb); }

bool verb_in_slot(std::string_view w, int slot) { return verb_in_slots(w, slot, slot); }

bool verb_in_slots(std::string_view w, int first, int last) {
    // Row and slot must fit in the same analysis; both ends count, so slots 2 to 4 accept 2, 3 and
    // 4.
    return analyses(w, false, [&](const bg_analysis& a) {
        return is_verb_row(a.type) && a.slot >= first && a.slot <= last;
    });
}

bool only_verb_in_slots(std::string_view w, int first, int last) {
    return analyses(w, true, [&](const bg_analysis& a) {
        return is_verb_row(a.type) && a.slot >= first && a.slot <= last;
    });
}

bool has_class(std::string_view w, const ascii_pos_array& word_class) {
    return analyses(w, false, [&](const bg_analysis& a) {
        return word_class[static_cast<std::size_t>(a.type)] != 0;
    });
}

bool only_class(std::string_view w, const ascii_pos_array& word_class) {
    // A nonzero entry at the row's index means membership; one reading outside the class is enough
    // to fail.
    return analyses(w, true, [&](const bg_analysis& a) {
        return word_class[static_cast<std::size_t>(a.type)] != 0;
    });
}

bool in_store_list(int list, std::string_view w) {
    return !w.empty() && find_in_list(b_glob[static_cast<std::size_t>(list)], w) != nullptr;
}

bool clitic_after_ne(std::string_view w) {
    return !w.empty() && find_sorted<cmp_simple>(w, gl_fixed_without_stress_ne) != nullptr;
}
