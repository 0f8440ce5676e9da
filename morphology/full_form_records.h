// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/full_form_records.h: the records of the full-form table, the limits they are made
// under, and the table itself, which both the lemma list (full_forms.h) and the table file
// (full_form_file.h) fill.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// A lemma is widened to at most this many characters before its forms are made.
inline constexpr std::size_t MAX_LEMMA_CHARS = 1023;
// One form's group text holds at most this many characters: analyses that would pass it are left
// out whole, so the text never ends inside an analysis.
inline constexpr std::size_t MAX_GROUP_TEXT = 1023;
// The analysis count of a record stops here.
inline constexpr int MAX_ANALYSES = 255;

// A record holds a paradigm row below MAX_RECORD_ROWS and a form slot below MAX_RECORD_SLOTS: the
// compiled rows stay far below both.
inline constexpr int RECORD_ROW_BITS = 12;
inline constexpr int RECORD_SLOT_BITS = 12;
inline constexpr int MAX_RECORD_ROWS = 1 << (RECORD_ROW_BITS - 1);
inline constexpr int MAX_RECORD_SLOTS = 1 << (RECORD_SLOT_BITS - 1);
// The group offset of a record without a group text.
inline constexpr std::uint32_t NO_GROUP_TEXT = UINT32_MAX;
// The table's strings stay below this many bytes, so that every offset fits a record and none is
// NO_GROUP_TEXT.
inline constexpr std::uint64_t MAX_TABLE_STRINGS = UINT32_MAX;

// One form of the full-form table. Its strings are offsets into the table's one string store
// (bgmul_strings), which lives as long as the table; read them with bgmul_form, bgmul_lemma and
// bgmul_group. Offsets instead of pointers keep a record at 16 bytes.
struct bgmul_rec {
    std::uint32_t form_at;        // Windows-1251; the search key
    std::uint32_t lemma_at;       // the lemma of this record's analysis
    std::uint32_t group_at;       // all analyses of the form when count is 2 or more, else
                                  // NO_GROUP_TEXT
    std::uint32_t count : 8;      // number of analyses
    int type : RECORD_ROW_BITS;   // paradigm row of this record's analysis
    int slot : RECORD_SLOT_BITS;  // form slot of this record's analysis
};
static_assert(sizeof(bgmul_rec) == 16);
static_assert(MAX_ANALYSES < 1 << 8);

// ---- state (defined in morphology/state.cpp) ----

// The string store of the full-form table (bgmul_bottom): the lemma text, the forms and the group
// texts its records hold offsets into; null while there is no table.
extern const char* bgmul_strings;

// The strings of a record of the current table.
inline const char* bgmul_form(const bgmul_rec& r) { return bgmul_strings + r.form_at; }
inline const char* bgmul_lemma(const bgmul_rec& r) { return bgmul_strings + r.lemma_at; }
// nullptr when the record has no group text.
inline const char* bgmul_group(const bgmul_rec& r) {
    return r.group_at == NO_GROUP_TEXT ? nullptr : bgmul_strings + r.group_at;
}
// Lets the shared comparisons (cmp_g_bg) read a record's form.
inline std::string_view first_string(const bgmul_rec& r) { return bgmul_form(r); }

// The full-form table, sorted by form without regard to case; empty before start-up, and when
// LOAD_BG is 0 or the lemma list is too short.
extern std::vector<bgmul_rec> bgmul_bottom;
// Records of bgmul_bottom.
extern int bgmul_ct;
// Counts the times bgmul_bottom was replaced or emptied: what is built from the table (the index
// of its forms) is built again when it moves on. Never goes back.
extern std::uint64_t bgmul_generation;
// The bgmul_generation of the last table made from the lemma list by the paradigm rows, or read
// from the table file made so: while it is the current one, every form ends as its row's ending
// for its slot does (a maintainer's dump may hold any form).
extern std::uint64_t bgmul_rows_generation;
// Lemma lines turned into forms (or, from the dump, records in their paradigm's lemma slot).
extern int gl_a2_ct;
