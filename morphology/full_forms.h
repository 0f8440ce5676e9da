// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/full_forms.h: the lemma list and the full-form table that start-up builds from it.
#pragma once
#include "foundation/text/sort_keys.h"
#include "morphology/full_form_records.h"
#include "morphology/paradigms.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Lemma-list data (a file or the built-in copy) shorter than this holds no lemma list; so does a
// dump shorter than this.
inline constexpr std::size_t LEMMA_DATA_MIN_SIZE = 100;
// A lemma-list file longer than this is damaged and is not read: the whole Bulgarian lemma list
// takes a few megabytes.
inline constexpr std::uintmax_t LEMMA_DATA_MAX_SIZE = 256 * 1024 * 1024;
// Where the lemma list lives, under the data folder, and its files.
inline constexpr std::string_view BGTYPES_FOLDER = "bgtypes2";
inline constexpr std::string_view LEMMA_PACKED_FILE = "_a3.d";
inline constexpr std::string_view LEMMA_PLAIN_FILE = "_a2.txt";
inline constexpr std::string_view FULL_FORM_DUMP_FILE = "_D2_ungrouped_sorted.txt";

// The four numbers that follow a lemma list, in file order.
struct lemma_list_trailer {
    std::int64_t record_count = 0;      // records the lines generate
    std::int64_t string_bytes = 0;      // sum of (form length + 1) over those records
    std::uint64_t unpacked_length = 0;  // length of the unpacked lemma text (packed sources)
    std::int64_t group_bytes = 0;  // sum of (group text length + 1) over forms with 2+ analyses
};

// Form without regard to case, then paradigm row, then slot: the order of the generated records
// and of the analyses in a group text.
int cmp_alpha_bg(const bgmul_rec& a, const bgmul_rec& b);

// Sorts records by cmp_alpha_bg; records it calls equal keep their order, so the same lemma list
// always gives the same table.
void sort_full_forms(full_form_records& records);

// The form of a lemma in one slot: the lemma without its last `cut` bytes, then the slot's ending
// (Windows-1251) whose first "?" becomes the lemma byte at (length - letterpos), taken before the
// cut. A lemma shorter than `cut` or `letterpos` gives itself unchanged. The generator, GetBgForm
// and the build's list generator share this rule (paradigm_form).
void make_bg_form(std::string_view lemma, const bgtype_rec& row, std::string_view ending,
                  std::string& out);

// Builds bgmul_bottom and bgmul_ct from the sub-folder "bgtypes2" of data_folder (start-up passes
// the data folder, which is current then). Does nothing when LOAD_BG is 0. In maintainer mode
// reads the table dump "_D2_ungrouped_sorted.txt" instead, falling back to the lemma list when it
// is missing or damaged. Otherwise reads the table file the build wrote beside the packed lemma
// list when it was made from that file with this program's paradigm table (see full_form_file.h);
// any other table file is noted on standard error, a damaged one also in a box that names it and
// what is wrong, and the table is made from the lemma list, as when there is none. A damaged
// lemma-list file (shorter than LEMMA_DATA_MIN_SIZE, no four numbers at its end, numbers that
// announce more than its lines make or fewer group bytes than its group texts take, larger than
// LEMMA_DATA_MAX_SIZE) is reported by name and the next source is read, as if it were missing.
// When no source is left (the built-in copy is damaged too) the program ends (-1) outside
// maintainer mode; in maintainer mode the table stays empty and LOAD_BG becomes 0. The program
// also ends after a box when the group texts of a dump do not fit its group bytes, and when a
// dump record names a row outside the table. Needs the completed paradigm table and slab_id_bot.
// Last sets gl_fg_bulg_cut from the count of b_bulgarian, which the store loads first.
void load_bgmul(const std::filesystem::path& data_folder = ".");
// As load_bgmul, but never from the table file the build writes ("_a3_table.d"): the table as
// the lemma list makes it.
void load_bgmul_from_lemma_list(const std::filesystem::path& data_folder);

// Reads the lemma list from the first of "_a3.d", "_a2.txt" (in folder) and a3hex that exists and
// is not damaged, generates every record into table in the order of cmp_alpha_bg, stores the
// trailer's group bytes in group_bytes and returns the number of records. Keeps the unpacked text
// and the forms in bgmul_text, which bgmul_strings then points at, so the full-form table that was
// there is emptied first; sets gl_a2_ct to the number of lemma lines. Returns 0 with the table
// empty when every source is damaged, in maintainer mode (LOAD_BG then 0). The trailer's numbers
// only size the stores, never beyond what the lines make.
std::size_t make_bgmul_from_a3_or_a2(full_form_records& table, std::int64_t& group_bytes,
                                     const std::filesystem::path& folder);

// The lemma text at the head of bgmul_text, which the table file holds as it stands.
std::span<const char> bgmul_lemma_text();

// The first two trailer numbers of a lemma text: returns the number of records the generator
// makes from it and stores the sum of (form length + 1) in string_bytes. A line whose type name
// slab_id_bot does not hold shows "Broken database" and counts as row "unclassified".
std::int64_t make_bgmul_from_wordlist_FIRST_PASS(std::string_view text, std::int64_t& string_bytes);

// Sets the count of the last record of each run of forms equal without regard to case, in a sorted
// array, and returns the sum of (group text length + 1) over the runs of 2 or more: the fourth
// trailer number.
std::int64_t calculate_bgmul_malloc(std::span<bgmul_rec> records);

// The whole trailer of a lemma text, as the program's own first pass and grouping count it: what
// the lemma-list files and the built-in copy carry.
lemma_list_trailer make_lemma_list_trailer(std::string_view text);

// ---- state (defined in morphology/state.cpp) ----

// 1 when the main list b_bulgarian holds a different number of entries than the full-form table;
// set by load_bgmul once the table is built.
extern std::uint8_t gl_fg_bulg_cut;
// The packed lemma list built into the program; empty until start-up points it at the copy.
extern std::string_view a3hex;
// The string store of a table made from the lemma list or the dump (bgmul_strings points at it
// then): the unpacked lemma text (or the dump) ended by two NULs, then the forms, then the forms of
// two or more analyses again, each after the others of its analyses.
extern std::vector<char> bgmul_text;
// The bytes of bgmul_text before its forms: the lemma text and its two NULs.
extern std::size_t bgmul_lemma_bytes;
