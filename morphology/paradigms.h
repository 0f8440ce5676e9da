// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/paradigms.h: the paradigm (inflection-type) table, its completion at start-up and the
// type-name index.
#pragma once
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Rows of the table; the row number is the type number.
inline constexpr int BGTYPE_ROWS = PARADIGM_TABLE_ROWS;
// The row a lemma gets when its type name is unknown.
inline constexpr int BGTYPE_UNCLASSIFIED = ROW_UNCLASSIFIED;
// Ending text that marks a slot with no form (an ending that only begins with "-" is real).
inline constexpr std::u16string_view NO_FORM_ENDING = u"-";

// One form slot: the ending added to the stem (UTF-16) and how the slot is used.
struct bgtype_suff_rec {
    const char16_t* ending;  // never null below the row's suff_ct; null ends the slot table
    char flag;               // 0 ordinary form, 1 variant form, 2 never put into the word table
};

// One paradigm. name and suffs point into the compiled table and live for the whole run.
struct bgtype_rec {
    const char* name;              // type name: digits, Latin letters and "_"
    const bgtype_suff_rec* suffs;  // slot table, slot 0 first
    std::int16_t cut;              // final lemma characters removed to give the stem
    std::int16_t letterpos;        // 0, or: lemma[length - letterpos] replaces the "?" of an ending
    std::int32_t suff_ct;          // 0 until calculate_suff_ct runs
    const char* pos_label;         // null until init_bgtype_pos runs; Windows-1251
};

// One entry of the type-name index.
struct slab_id_rec {
    const char* name;
    std::uint16_t type;
};
// Lets the shared name comparisons (cmp_alpha_tn, cmp_nt) read an index entry.
inline std::string_view first_string(const slab_id_rec& r) { return r.name; }

// Writes suff_ct of every row: the number of slots before the null record that ends its table.
void calculate_suff_ct();
// Sets pos_label of every row: first pos_unknown ("??") for all, then the label of each part of
// speech by runs of rows; the row "new" keeps "??", rows "abbr" to "unclassified" get empty labels.
void init_bgtype_pos();
// Builds slab_id_bot from the completed table (one entry per row of bgtypesct), sorted by name
// without regard to case (cmp_alpha_tn).
void build_slab_id_bot();
// Completes the table as start-up does before the full-form table is built: sets bgtypesct to
// the table's row count, then calculate_suff_ct, init_bgtype_pos and build_slab_id_bot.
void complete_paradigm_table();
// The lemma slot of row `type`: the lowest slot below suff_ct whose ending is not "-" and whose
// flag is not 2; suff_ct when there is none. A row number outside the table gives 0.
int get_first_valid_idsuff(std::uint16_t type);
// The row of a type name by binary search of slab_id_bot without regard to case (cmp_nt); -1 when
// no row has that name.
int find_bgtype(std::string_view name);

// Part-of-speech labels (Windows-1251) that init_bgtype_pos puts into pos_label.
extern const std::string pos_nm, pos_nf, pos_nn, pos_adj, pos_toponym, pos_toponym2, pos_v;
extern const std::string pos_vuzlichmest_v, pos_vuzlichmest_vd, pos_licmest_i, pos_licmest_vd;
extern const std::string pos_pokazmest, pos_pritezhmest, pos_vuzpritezhmest, pos_vuprmest;
extern const std::string pos_otnosmest, pos_neoprmest, pos_otritsmest, pos_obobstmest;
extern const std::string pos_chislitbroino, pos_chislitredno, pos_narechie, pos_saiuz;
extern const std::string pos_mezdumetie, pos_chastitsa, pos_predlog, pos_familia_m, pos_familia_f;
extern const std::string pos_ime_m, pos_ime_f, pos_neopnarech, pos_obrushtenie, pos_abbr, pos_place;
extern const std::string pos_cult, pos_name, pos_name_place, pos_propr, pos_trans;
extern const std::string pos_all_towns_and_village, pos_unclassified, pos_unknown;

// UTF-16 copies of the labels the paradigm printer matches to choose its slot labels.
inline constexpr std::u16string_view pos_nmW = u"същ. м.р.";
inline constexpr std::u16string_view pos_nfW = u"същ. ж.р.";
inline constexpr std::u16string_view pos_nnW = u"същ. ср.р.";
inline constexpr std::u16string_view pos_vW = u"глагол";
inline constexpr std::u16string_view pos_adjW = u"прил.";
inline constexpr std::u16string_view pos_toponymW = u"прил., топоним";
inline constexpr std::u16string_view pos_toponymW2 = u"прил., епоним";

// Slot labels of the paradigm printers, indexed by slot; "?" labels extra slots, and a null
// entry ends the tables that have one.
extern const std::array<const char16_t*, 20> formlabel_nm;
extern const std::array<const char16_t*, 17> formlabel_nf;
extern const std::array<const char16_t*, 5> formlabel_nn;
extern const std::array<const char16_t*, 21> formlabel_adj;
extern const std::array<const char16_t*, 70> formlabel_v;
// Headings of the verb paradigm, printed at the slots of VREME_SLOTS (verb_slots.h).
extern const std::array<const char16_t*, 9> vremeW;

// ---- state (defined in morphology/state.cpp) ----

// Number of rows; 0 before start-up, BGTYPE_ROWS afterwards.
extern int bgtypesct;
// The paradigm table: compiled data whose suff_ct and pos_label start-up fills in.
extern std::array<bgtype_rec, BGTYPE_ROWS> bgtype_ar;
// The type-name index; empty before start-up.
extern std::vector<slab_id_rec> slab_id_bot;
