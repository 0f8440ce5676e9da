// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/word_lists.h: reads a word list or a sentence table, plain, packed or built in,
// into a pool.
#pragma once
#include "foundation/base/records.h"
#include "foundation/base/zeroed_pool.h"
#include "foundation/files/list_text.h"
#include "foundation/store/list_flags.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// A built-in array shorter than this holds no data.
inline constexpr std::int64_t BUILTIN_LIST_MIN_SIZE = 10;

// The built-in packed array (packed stream, a blank, the unpacked length) of the list whose plain
// file name (name and ".txt") this is, compared without regard to case; nothing for a name that
// no list has. An array shorter than BUILTIN_LIST_MIN_SIZE holds no data.
using BuiltinListFinder = std::optional<std::string_view> (*)(std::string_view plain_name);

// Reads the list `path` (the plain file name, relative to the current folder) into `items`, the
// free stretch of a pool that starts at the pool's next free record, and returns the number of
// records written. `packed` reads "_" + path with ".txt" replaced by ".d" instead; a missing or
// empty packed file falls back to the plain file when that holds anything. A list with neither
// falls back to find_builtin_list, else gives 0 records; with WRITE_ZERO 1 an empty plain file is
// created first where none exists. `digits`
// allows digits in keys; `sorted` sorts a list that is out of order, with a notice on standard
// error (and a box when equal keys carry values out of order). A packed file is checked before use
// (its container, what it unpacks to, and the seal "_<name>.crc" beside it when there is one); a
// damaged one is named in the box "The word list <path> is damaged (<fault>) and is not used." and
// the plain file is read instead, else the built-in array. A built-in array whose unpacked length
// is other than the stated one is shown in a box in maintainer mode; the unpacked text is used. The
// buffer is kept in mal_gl.
int fl_to_list(std::span<arl_rec> items, std::string_view path, ListFlags flags);

// The number of records fl_to_list would read into `items` from the ready file of the packed list
// `path` (shared pool, packed), found from the file's header without reading them; nothing when it
// would read the list otherwise (no ready file standing for the packed file, or no room for the
// records in `items` or in the pool).
std::optional<int> ready_records(std::span<const arl_rec> items, std::string_view path,
                                 ListFlags flags);

// Reads the list as fl_to_list does, into room kept for it earlier (a list start-up left in its
// file): from its ready file when that still stands, else from its packed, plain or built-in data,
// the lines past the end of `items` left out rather than the program ended.
int fl_to_list_kept(std::span<arl_rec> items, std::string_view path, ListFlags flags);

// The same for a sentence table into the sentence pool (a damaged packed table is named and its
// plain file read instead, as for a missing one): no built-in arrays; a malformed line or
// arl3_nd plus the records reaching MAX_TOKENS_IN_SENTENCE_DICTIONARIES (or the end of `items`)
// ends the program with exit code -1 after a box owned by the main window. The pool limit is
// the sentence pool's (with PoolLimit::settings, lines past the end of `items` are left out
// instead). A packed table is read from the ready file beside it when that stands for it.
int fl_to_list3(std::span<arl3_rec> items, std::string_view path, ListFlags flags);
// ready_records for a sentence table and the ready file beside its packed file, in the sentence
// pool.
std::optional<int> ready_pairs(std::span<const arl3_rec> items, std::string_view path,
                               ListFlags flags);
// fl_to_list_kept for a sentence table: its ready file, else its packed or plain file, the lines
// past the end of `items` left out.
int fl_to_list3_kept(std::span<arl3_rec> items, std::string_view path, ListFlags flags);

// The pools the store fills: start-up sizes them from MAX_TOKENS_IN_ALL_DICTIONARIES and
// MAX_TOKENS_IN_SENTENCE_DICTIONARIES; the _nd counters hold the records in use, spare room
// included, and the reader's capacity check reads them.
extern zeroed_pool<arl_rec> arl;
extern std::int32_t arl_nd;
extern zeroed_pool<arl3_rec> arl3;
extern std::int32_t arl3_nd;

// Where the reader finds built-in lists; nullptr (the start value) means there are none.
extern BuiltinListFinder find_builtin_list;
