// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/ready_lists.h: a packed word list or sentence table as start-up cuts it into
// records, written by the build beside the packed file ("_name.r" beside "_name.d"), so that
// start-up reads the cut text and the records' places instead of unpacking and cutting the list
// again.
//
// A ready file stands for the packed file whose seal (size, checksum, unpacked length) it names,
// read with the flags it names; any other ready file, a damaged one or none, and the list is read
// from its packed file as before. The packed file itself is not read when its ready file stands
// for it: a packed file of its seal's size damaged inside is found only once its ready file is
// gone, and the list meanwhile is the one the build made. The packed and plain files stay what
// maintainers read and write.
#pragma once
#include "foundation/base/records.h"
#include "foundation/files/list_text.h"
#include "foundation/files/summed_words.h"
#include "foundation/store/packed_check.h"
#include "foundation/store/list_flags.h"
#include "foundation/text/key_prefixes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Raised whenever the layout of a ready file changes: a file of another version is not read.
inline constexpr std::uint64_t READY_LIST_VERSION = 6;

// "_name.r" for the packed file "_name.d"; a name without ".d" gets ".r" added.
std::string ready_name_of(std::string_view packed_name);

// The bytes of the ready file of a list read from the packed file of that seal with those flags:
// its records, each key and value a place in `text` (a value may be null), the text they point
// into, every byte of it, and the slots of a lowered_index of their keys when one is given (the
// main list's, which every check looks its words up in), and the summary of their keys when one
// is given (the main list's too). Nothing when a record points outside the text, a part passes
// the 32-bit places of the file, or the summary is not one of these records.
std::optional<std::string> ready_list_bytes(std::span<const arl_rec> records,
                                            std::span<const char> text, const PackedSeal& seal,
                                            const ListFlags& flags,
                                            std::span<const std::uint32_t> index_slots = {},
                                            const key_summary* summary = nullptr);

// The same for a sentence table, whose ready file holds its pairs ("_name.r" beside "_name.d" in
// the corpus folder): no index, no summary.
std::optional<std::string> ready_table_bytes(std::span<const arl3_rec> records,
                                             std::span<const char> text, const PackedSeal& seal,
                                             const ListFlags& flags);

// A list read from its ready file: the text its records point into, their number, and where the
// file holds the slots of the index of their keys, their key prefixes and their letter triples,
// when it does: read only when they are first used, and checked then by their own sums, which the
// file's checksum covers.
struct ready_list {
    ListText text;
    std::size_t count = 0;
    std::optional<summed_words_place> index;
    std::optional<summed_words_place> prefixes;
    std::optional<summed_words_place> triples;
};

// Where the index slots and the key summary of the lists read from ready files lie, by the
// records they were made for, until the lookups that use them take them (take_ready_index and
// kin); emptied with the store.
struct ready_index {
    const arl_rec* items = nullptr;
    std::size_t count = 0;
    summed_words_place place;     // the slots
    summed_words_place prefixes;  // no words: none kept, or taken
    summed_words_place triples;
};
// The slots kept for exactly these records, read from their file now; empty when none are kept,
// or when the file no longer holds them as it did.
index_slots take_ready_index(const arl_rec* items, std::size_t count);
// Where the slots kept for exactly these records lie, with their number and sum, taken as
// take_ready_index takes them but not read: for a caller that may have the same slots already;
// nothing when none are kept.
std::optional<summed_words_place> take_ready_index_place(const arl_rec* items, std::size_t count);
// The letter triples of the keys kept for exactly these records, read from their file now;
// nothing when none are kept, or when the file no longer holds them as it did.
std::optional<key_letter_triples> take_ready_key_triples(const arl_rec* items, std::size_t count);
// The same for the prefixes of the keys, which may be taken long after the triples and the slots.
std::optional<key_prefix_numbers> take_ready_key_prefixes(const arl_rec* items, std::size_t count);

// Reads the ready file beside the packed file `packed_name` into `items` when it stands for that
// packed file as its seal file `seal` describes it (nothing without a seal), with these flags,
// and holds no more records than `items`; checks its checksum and that every record points into
// its text. Nothing when any of this fails, and the records it had made emptied again.
std::optional<ready_list> read_ready_list(const std::string& packed_name,
                                          const std::optional<PackedSeal>& seal,
                                          const ListFlags& flags, std::span<arl_rec> items);

// The same for a sentence table and its ready file, into its pairs.
std::optional<ready_list> read_ready_list(const std::string& packed_name,
                                          const std::optional<PackedSeal>& seal,
                                          const ListFlags& flags, std::span<arl3_rec> items);

// The number of records read_ready_list would read from the ready file beside `packed_name` into
// `room` records, from its header alone; nothing when it would not read the file (its checksum and
// its records are not checked here).
std::optional<std::size_t> ready_list_count(const std::string& packed_name,
                                            const std::optional<PackedSeal>& seal,
                                            const ListFlags& flags, std::size_t room);

// The same for a sentence table (read_ready_list into its pairs).
std::optional<std::size_t> ready_table_count(const std::string& packed_name,
                                             const std::optional<PackedSeal>& seal,
                                             const ListFlags& flags, std::size_t room);

// Called, when set, for every list fl_to_list read from a sound packed file, with the seal beside
// it, the records it made and the text they point into: the build's ready-file writer sets it.
using ready_list_observer = void (*)(std::string_view packed_name, const PackedSeal& seal,
                                     const ListFlags& flags, std::span<const arl_rec> records,
                                     std::span<const char> text);
// The same for every sentence table fl_to_list3 read from a sound packed file.
using ready_table_observer = void (*)(std::string_view packed_name, const PackedSeal& seal,
                                      const ListFlags& flags, std::span<const arl3_rec> records,
                                      std::span<const char> text);

// ---- state (defined in foundation/store/state.cpp) ----

extern ready_list_observer on_packed_list_read;
extern ready_table_observer on_packed_table_read;
extern std::vector<ready_index> ready_indexes;
