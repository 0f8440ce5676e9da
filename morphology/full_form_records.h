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

// One form of the full-form table. Every string lives for the whole run.
struct bgmul_rec {
    const char* form;    // Windows-1251; the search key
    const char* lemma;   // the lemma of this record's analysis
    const char* group;   // all analyses of the form when count is 2 or more, else nullptr
    std::uint8_t count;  // number of analyses
    std::uint16_t type;  // paradigm row of this record's analysis
    std::uint16_t slot;  // form slot of this record's analysis
};
// Lets the shared comparisons (cmp_g_bg) read a record's form.
inline std::string_view first_string(const bgmul_rec& r) { return r.form; }

// ---- state (defined in morphology/state.cpp) ----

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
