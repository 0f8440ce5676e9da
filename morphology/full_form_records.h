// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/full_form_records.h: the records of the full-form table, the limits they are made
// under, and the table itself, which both the lemma list (full_forms.h) and the table file
// (full_form_file.h) fill.
#pragma once
#include "foundation/base/machine_bytes.h"
#include "foundation/base/memory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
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
// The table's strings stay below this many bytes, so that every offset fits a record.
inline constexpr std::uint64_t MAX_TABLE_STRINGS = UINT32_MAX;

// One form of the full-form table. Its strings are offsets into the table's one string store
// (bgmul_strings), which lives as long as the table; read them with bgmul_form, bgmul_lemma and
// bgmul_group. Offsets instead of pointers keep a record at 12 bytes, and the table file holds
// the records as they lie in memory.
struct bgmul_rec {
    std::uint32_t form_at;        // Windows-1251; the search key
    std::uint32_t lemma_at;       // the lemma of this record's analysis
    std::uint32_t count : 8;      // number of analyses
    int type : RECORD_ROW_BITS;   // paradigm row of this record's analysis
    int slot : RECORD_SLOT_BITS;  // form slot of this record's analysis
};
static_assert(sizeof(bgmul_rec) == 12);
static_assert(std::is_trivially_copyable_v<bgmul_rec>);
static_assert(MAX_ANALYSES < 1 << 8);

// The records of a full-form table: sized, then written over at once (resize leaves them unset).
using full_form_records = std::vector<bgmul_rec, large_block_allocator<bgmul_rec>>;

// A form with two or more analyses stands in the string store after the others of its analyses:
// count - 1 of them, OTHER_ANALYSIS_BYTES each (the lemma offset, then the row and the slot as
// 16-bit numbers, at no particular boundary), in the order of its group text. The record's own
// analysis is the last one of the form.
inline constexpr std::size_t OTHER_ANALYSIS_BYTES = 8;
struct bgmul_other {
    std::uint32_t lemma_at = 0;
    std::uint16_t type = 0;
    std::uint16_t slot = 0;
};
// The analyses the store holds before the form of r.
inline std::size_t bgmul_other_count(const bgmul_rec& r) { return r.count >= 2 ? r.count - 1 : 0; }
// The k-th of them (k below bgmul_other_count(r)), in the store at base.
inline bgmul_other bgmul_other_at(const char* base, const bgmul_rec& r, std::size_t k) {
    const char* at = base + r.form_at - OTHER_ANALYSIS_BYTES * (bgmul_other_count(r) - k);
    return {number_at<std::uint32_t>(at), number_at<std::uint16_t>(at + 4),
            number_at<std::uint16_t>(at + 6)};
}
// Appends o to a store in the layout bgmul_other_at reads.
inline void append_other_analysis(std::string& out, const bgmul_other& o) {
    append_number(out, o.lemma_at);
    append_number(out, o.type);
    append_number(out, o.slot);
}

// An item of a group text takes at least this many bytes with the ", " that joins it: "(", the
// lemma, " ", the row's name, " ", its label, " suf:", a digit, ")". So the items of the first
// MAX_ANALYSES - 1 analyses of a form already pass MAX_GROUP_TEXT, and the analyses a record
// keeps (the first count - 1 of its form and its own) make the whole group text.
inline constexpr std::size_t LEAST_GROUP_ITEM = 12;
static_assert((MAX_ANALYSES - 1) * LEAST_GROUP_ITEM > MAX_GROUP_TEXT + 2);

// ---- state (defined in morphology/state.cpp) ----

// The string store of the full-form table (bgmul_bottom): the lemma text, the forms and the group
// texts its records hold offsets into; null while there is no table.
extern const char* bgmul_strings;

// Where the table's last forms lie when they are not in bgmul_strings: a form offset of
// bgmul_shared_at or more is at that offset less bgmul_shared_at in bgmul_shared. A table file
// read at start-up shares them with the main list, whose ready file holds the same bytes as its
// keys (full_form_file.h); NO_SHARED_FORMS for a table that keeps every form itself.
inline constexpr std::uint32_t NO_SHARED_FORMS = UINT32_MAX;
extern const char* bgmul_shared;
extern std::uint32_t bgmul_shared_at;

// The strings of a record of the current table.
inline const char* bgmul_form(const bgmul_rec& r) {
    return r.form_at < bgmul_shared_at ? bgmul_strings + r.form_at
                                       : bgmul_shared + (r.form_at - bgmul_shared_at);
}
inline const char* bgmul_lemma(const bgmul_rec& r) { return bgmul_strings + r.lemma_at; }
// The group text of a record of the current table: "(lemma row-name label suf:slot)" for each
// analysis of its form, joined by ", ", as many whole ones as MAX_GROUP_TEXT holds; nullptr when
// the record has one analysis. Made at the first call and kept in bgmul_groups, so the text stays
// where it is for as long as the table does.
const char* bgmul_group(const bgmul_rec& r);
// Lets the shared comparisons (cmp_g_bg) read a record's form.
inline std::string_view first_string(const bgmul_rec& r) { return bgmul_form(r); }

// The full-form table, sorted by form without regard to case; empty before start-up, and when
// LOAD_BG is 0 or the lemma list is too short.
extern full_form_records bgmul_bottom;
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

// The group texts made so far (bgmul_group), for the table of one generation and string store:
// each stays where it was made until the table moves on or is emptied.
struct full_form_group_texts {
    std::uint64_t generation = 0;
    const char* strings = nullptr;
    // By the form offset of the record.
    std::unordered_map<std::uint32_t, const char*> made;
    // The texts, back to back in blocks that never move.
    std::vector<std::unique_ptr<char[]>> blocks;
    std::size_t left = 0;  // bytes free at the end of the last block
};
extern full_form_group_texts bgmul_groups;
