// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/analysis.h: what the full-form table says about one word: its analyses, lemmas,
// types, slots and type strings, and the hook the type strings take stressed forms from.
#pragma once
#include "foundation/text/lowered_index.h"
#include "foundation/text/char_tables.h"
#include "morphology/full_forms.h"

#include <span>
#include <string>
#include <string_view>

// Lemmas and type names read from a group text are cut to this many characters.
inline constexpr std::size_t MAX_ANALYSIS_FIELD = 127;
// Stressed lemmas in the type string of a word with several analyses are cut to this.
inline constexpr std::size_t MAX_STRESSED_LEMMA = 63;

// The routine that gives the stressed form of an analysis: out = the form of `lemma` (UTF-16) in
// `slot` of paradigm `row` with its stress mark, and 1; -1 and out empty for a slot without a form.
using stressed_form_source = signed char (*)(std::u16string_view lemma, std::string& out, int row,
                                             int slot);

// One analysis of a word form.
struct bg_analysis {
    std::string_view lemma;      // at most MAX_ANALYSIS_FIELD characters
    std::string_view type_name;  // at most MAX_ANALYSIS_FIELD characters
    int type;                    // paradigm row
    int slot;                    // form slot
};

// The record of w in the full-form table (binary search with cmp_g_bg, without regard to case);
// nullptr when w is absent. The answer comes from an index of the table's forms, built at the
// first call after the table changed (8 to 16 bytes a form); a table out of order is
// searched as it stands.
const bgmul_rec* find_bgmul(std::string_view w);
// Makes the index find_bgmul searches (reading its slots from the table's file, when the build
// wrote them) now instead of at the first lookup: start-up calls it, so that a user's first check
// does not pay for it.
void prepare_full_form_index();
// The index find_bgmul searches, when it is made for the current table and usable; nullptr
// otherwise (nothing is made here). Its record n is the table's record n.
const lowered_index* full_form_index();
// The same answer from the binary search alone.
const bgmul_rec* search_bgmul(std::string_view w);

// Reads the next analysis of a group text from rest (which then holds what follows it): the
// lemma after the next "(" up to the first blank, the type name up to the next blank, the slot at
// the first digit after it. False when no "(" is left. An item whose type name slab_id_bot does
// not hold shows "Broken database" and is passed over.
bool next_group_analysis(std::string_view& rest, bg_analysis& out);

// The analyses of a group text as next_group_analysis reads them, read once for as long as the
// full-form table stays the same: true and out = them for a record of the table whose every item
// names a known type; false for any other record (read it with next_group_analysis, which shows
// the message of a broken item each time).
bool known_group_analyses(const bgmul_rec& rec, std::span<const bg_analysis>& out);

// The analysis walk: calls f(const bg_analysis&) for each analysis of rec in order (the record's
// own for count 1, else the items of its group text by rising type and slot) until f returns
// true; returns whether it did.
template <class F>
bool walk_analyses(const bgmul_rec& rec, F&& f) {
    if (rec.count <= 1) {
        const std::string_view lemma(bgmul_lemma(rec));
        return f(bg_analysis{lemma.substr(0, MAX_ANALYSIS_FIELD), bgtype_ar[rec.type].name,
                             rec.type, rec.slot});
    }
    if (std::span<const bg_analysis> known; known_group_analyses(rec, known)) {
        for (const bg_analysis& a : known)
            if (f(a)) return true;
        return false;
    }
    std::string_view rest(bgmul_group(rec));
    bg_analysis a{};
    while (next_group_analysis(rest, a))
        if (f(a)) return true;
    return false;
}

// 1 when rec is a record and passes(const bg_analysis&) holds for every analysis of it; else 0.
template <class Passes>
int every_analysis_of(const bgmul_rec* rec, Passes passes) {
    if (rec == nullptr) return 0;
    const bool failed = walk_analyses(*rec, [&](const bg_analysis& a) { return !passes(a); });
    return failed ? 0 : 1;
}
// The same for the record of w.
template <class Passes>
int every_analysis(std::string_view w, Passes passes) {
    return every_analysis_of(find_bgmul(w), passes);
}

// The row of the first analysis of w whose lemma equals w without regard to case; -1 when none
// or w is absent.
int IsLemma(std::string_view w);
// 1 when some analysis of w has row `type`; 0 otherwise and for an absent word.
int TypeHas(std::string_view w, int type);
// The row of the first analysis of w that is a member of the word class; -1 when none or absent.
int TypeHasAscii(std::string_view w, const ascii_pos_array& word_class);
// 1 when no analysis of w is a member of the word class, also for an absent word; else 0.
int TypeDoesNotHaveAscii(std::string_view w, const ascii_pos_array& word_class);
// The row of the first analysis of w; -1 for an absent word.
int GetType(std::string_view w);
// out = the type name of the first analysis (empty for an absent word); 1 when w has several
// analyses, -1 when it has one or is absent.
int GetFirstTypeSlab(std::string_view w, std::string& out);
// The slot of the first analysis of w; -1 for an absent word.
int GetFirstTypeSuf(std::string_view w);
// The number of runs of equal lemma (without regard to case) and row among the analyses of w:
// 0 for an absent word, 1 for one analysis.
int PrintBgTypeAuto_CtOnly(std::string_view w);
// out = the lemma of the first analysis whose row is `wanted` (the first analysis for -1, and for
// a word with one analysis whatever wanted is) and returns its row; when no analysis has the
// wanted row, the first analysis's lemma and row. -1 and out empty for an absent word.
int GetBgLemma(std::string_view w, int wanted, std::string& out);
// out = the type string of w: the group text for several analyses, "(lemma type-name label
// suf:slot)" for one, with the lemma's stressed form from the stress lists when they hold it.
// Returns the length of out; 0 and out empty for an absent word.
int GetBgType(std::string_view w, std::string& out);
// out = the type string that the checker's notes and the word displays show: stressed lemmas,
// the " O" / " X" markers of the lemma lists, the number of paradigms for several, the stressed
// forms of the analyses for a word of the stress lists b_S3_bulk and b_S3_manual, and " риск" for
// a word of b_bulgarian_risk. Empty for an absent word.
void GetBgType_WithStress(std::string_view w, std::string& out);

// ---- state (defined in morphology/state.cpp) ----

// Where the type strings and the verb stress queries take stressed forms from: the stand-in until
// the word-stress layer installs its routine (install_word_stress_hooks); tests put stressed forms
// of their own here.
extern stressed_form_source gl_stressed_form_source;
