// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/word_store.h: every word list, corpus set and sentence table in the two shared
// pools; loading at start-up, lookup by list number.
#pragma once
#include "foundation/base/records.h"
#include "foundation/store/list_flags.h"
#include "foundation/store/list_items.h"
#include "foundation/text/sort_keys.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Lists of the descriptor tables; the index in a table is the list's number.
inline constexpr int B_GLOB_CT = 112;
inline constexpr int M_GLOB_CT = 29;
// The English work lists of m_glob ("a", "b", ...) begin at this number: they have no built-in
// data, and the English edition does not load them.
inline constexpr int FIRST_WORK_LIST = 25;
inline constexpr int C_GLOB_CT = 635;
inline constexpr std::int32_t gl_csct = 22;
inline constexpr std::int32_t gl_cs_bulk_ct = 9;

// Spare room after the corpus sets, sentence tables and English lists: normal runs, and the
// English lists in maintainer mode; every set and table when the corpus folder cannot be entered.
inline constexpr std::int32_t CORPUS_SPARE = 20;
inline constexpr std::int32_t ENGLISH_SPARE = 20;
inline constexpr std::int32_t ENGLISH_SPARE_MAINTAINER = 500;
inline constexpr std::int32_t CORPUS_SPARE_NO_FOLDER = 1;

// The corpus folder under the data folder: packed sets in normal runs, plain ones in maintainer
// mode.
inline constexpr std::string_view CORPUS_FOLDER = "__c";
inline constexpr std::string_view CORPUS_FOLDER_MAINTAINER = "c";

// Every descriptor: `count` records of the list begin at `items` (nullptr when the list was not
// loaded); `room` is the length of its slice, count plus the spare room left at load, so an adder
// may raise count up to room and never into the next list. The records of a list start-up left in
// its file are read when `items` is first read (list_items.h).
struct b_glob_rec {
    std::string_view name;
    char sorted = 1;
    std::int32_t count = 0;
    list_items<arl_rec> items{};
    std::int32_t room = 0;
};

struct m_glob_rec {
    std::string_view name;
    char sorted = 1;
    std::string_view mark;
    std::string_view label;
    std::int32_t count = 0;
    list_items<arl_rec> items{};
    std::int32_t room = 0;
};

// Consecutive sets of one family and synset are the slots of one sense group.
struct c_glob_rec {
    std::string_view name;
    char sorted = 1;
    std::string_view label;
    std::int32_t family = 0;
    std::int32_t synset = 0;
    std::int32_t count = 0;
    list_items<arl_rec> items{};
    std::int32_t room = 0;
};

struct cs_glob_rec {
    std::string_view name;
    char sorted = 1;
    std::string_view label;
    std::int32_t count = 0;
    list_items<arl3_rec> items{};
    std::int32_t room = 0;
};

using cs_array = std::array<cs_glob_rec, gl_csct>;

// LIST_B_BULGARIAN = 11, LIST_WL_ENGLISH = 0, ...: every list of b_glob and m_glob by its name.
#include "store_list_numbers.inc"

// The descriptor tables as they stand before loading: names, flags, labels, nothing loaded.
std::array<b_glob_rec, B_GLOB_CT> make_b_glob();
std::array<m_glob_rec, M_GLOB_CT> make_m_glob();
std::array<c_glob_rec, C_GLOB_CT> make_c_glob();
// Sentence-table array k of the twelve in loading order (0 cs_glob, 1 csq_glob, ..., 11
// csc_cust_glob), and the aligned-corpus tables.
cs_array make_cs_array(int k);
std::array<cs_glob_rec, gl_cs_bulk_ct> make_cs_glob_bulk();
// The twelve array globals below, in loading order.
std::array<cs_array*, 12> cs_arrays_in_order();

// The records of a list that were loaded; empty when it was not.
template <class Desc>
auto list_records(const Desc& d) {
    using Rec = typename decltype(d.items)::record;
    Rec* const items = d.items;
    return items == nullptr ? std::span<Rec>()
                            : std::span<Rec>(items, static_cast<std::size_t>(d.count));
}

// Binary search of a list without regard to case (cmp_g): the first record of the key, or nullptr
// (always for a list that was not loaded).
template <class Desc>
auto find_in_list(const Desc& d, std::string_view key) {
    using Rec = typename decltype(d.items)::record;
    return find_sorted<cmp_g<Rec>>(key, list_records(d));
}

// The descriptor of list `list` of b_glob.
b_glob_rec& descriptor(int list);
// The record of the key in list `list` of b_glob: the one find_in_list gives, through a hash of
// the list's keys for a sorted list of middling size.
const arl_rec* find_listed(int list, std::string_view key);
// Whether list `list` of b_glob holds the key (find_in_list).
bool list_holds(int list, std::string_view key);
// The value of the key in list `list` of b_glob: nullopt when the key is empty or absent, an empty
// view when its record has no value.
std::optional<std::string_view> list_entry_value(int list, std::string_view key);
// The same, with an empty view for an empty or absent key.
std::string_view list_value(int list, std::string_view key);

// Loads the whole store into arl and arl3 from the current folder, which must be the data folder,
// with arl_nd and arl3_nd at 0: the lists of b_glob, then (unless the English edition runs) the
// corpus sets of c_glob and the sentence tables from the corpus folder, then the lists of m_glob.
// packed 1 is a normal run (packed files, the normal spare room, the corpus folder "__c"); packed 0
// is a maintainer run (plain files, the maintainer's spare room, the corpus folder "c"); a list
// whose file is missing falls back to its built-in data, if it has any, in either. The lists the
// user edits and the vocabulary test's tested-word lists are read from their plain files in every
// run; b_bulgarian_new, which the program saves as plain text, from its plain file whenever that is
// at least as new as the packed one.
// Lists that the settings switch off stay empty. Sets gl_fg_c_folder_missing when the corpus folder
// cannot be entered. The lists only some commands read, and the sentence tables, whose ready files
// stand for their packed files, keep their count, room and place and are read there at their first
// use (list_items.h). A pool too small for a list ends the program naming the option to raise; a
// list's spare room past the end of its pool is cut to what is left. The current folder is the data
// folder again afterwards. The memory after the last text read and after the last record of arl
// goes back to the system (it reads as zero, as before, when it is taken).
void fill_arl_arrays(int packed);

// The records the plain files of the lists the user edits can give at most: their lines, in the
// current folder (the data folder), whether or not the run reads them; with the lines of the
// English work lists the folder tools write ("a.txt", "b.txt"), once for each list that loads them.
// Start-up adds them to the room MAX_TOKENS_IN_ALL_DICTIONARIES gives, which is sized for the
// shipped lists, so that a user list of any length the adders can reach fits with its spare room.
std::int64_t user_list_lines();

// Finds a paradigm row by type name; -1 when there is none.
using TypeFinder = int (*)(std::string_view type_name);

// With LOAD_BG set, replaces every value of b_english_types (list 78), "type-name gloss...", by the
// decimal row number of its type, found through find_type. A value with no blank, or a type that
// find_type does not know, ends the program after a box ("english_types is broken for ...").
void fix_english_types(TypeFinder find_type);

// The corpus editor's additions per set and run until the user changes them.
inline constexpr std::int32_t CORPUS_ADDITIONS_AT_START = 100;

// How many of the lists start-up left in their files have been read since (list_items.h).
std::size_t lists_read_late();

// The records of a list of m_glob for lookups by their keys alone. Start-up reads the English
// definitions' list (wl_english2) whole but keeps only its keys: until the first use of its place
// reads it again whole, these are its records with their keys and no values, and reading them reads
// nothing; any other list's records are its records.
std::span<const arl_rec> list_keys(const m_glob_rec& d);
// Whether the list holds the key, by list_keys; never an empty key.
bool list_holds_key(const m_glob_rec& d, std::string_view key);

// ---- state (defined in foundation/store/state.cpp) ----

// Where the records of a list start-up left in its file go: the descriptor that waits for them
// (its place) and the place kept for them.
template <class Rec>
struct waiting_place {
    list_items<Rec>* owner = nullptr;
    Rec* place = nullptr;
};

// A list or sentence table start-up left in its file: the folder and name it was to be read from
// and how, where its records go (a key-value list's in `list`, a sentence table's in `pairs`, the
// other's owner nullptr), the descriptor's count and the room kept for its records; `read` once it
// has been. The list's place waits in slot k + 1 for entry k.
struct waiting_list {
    std::filesystem::path folder;
    std::string path;
    ListFlags flags;
    waiting_place<arl_rec> list;
    waiting_place<arl3_rec> pairs;
    std::int32_t* count = nullptr;
    std::int32_t room = 0;
    bool read = false;
    // The place holds the list's records with their keys meanwhile (list_keys).
    bool keys_kept = false;
};
extern std::vector<waiting_list> waiting_lists;

extern std::array<b_glob_rec, B_GLOB_CT> b_glob;
extern std::array<m_glob_rec, M_GLOB_CT> m_glob;
extern std::array<c_glob_rec, C_GLOB_CT> c_glob;
// Sentence tables by the final mark of the English sentence (full stop or other, question mark,
// exclamation mark, comma), each for the plain, "C" and custom variants.
extern cs_array cs_glob, csq_glob, cse_glob, csc_glob;
extern cs_array cs_globC, csq_globC, cse_globC, csc_globC;
extern cs_array cs_cust_glob, csq_cust_glob, cse_cust_glob, csc_cust_glob;
extern std::array<cs_glob_rec, gl_cs_bulk_ct> cs_glob_bulk;
// Set when the corpus folder could not be entered at load; the corpus editor then refuses to edit.
extern std::uint8_t gl_fg_c_folder_missing;
// The corpus editor's additions per set and run; the spare room of every set and table in
// maintainer mode. CORPUS_ADDITIONS_AT_START from the start.
extern std::int32_t gl_ct_max_added_to_c;
