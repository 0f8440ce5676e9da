// SPDX-License-Identifier: GPL-2.0-or-later
// speller/main_list_index.h: the lookup of a word in the main list that the checker makes for
// every word of a text.
#pragma once
#include "foundation/base/memory.h"
#include "foundation/base/records.h"
#include "foundation/text/key_prefixes.h"
#include "foundation/text/lowered_index.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// A shorter main list is searched as it is: the index pays off only for the hundreds of thousands
// of forms of the real one.
inline constexpr std::int32_t INDEXED_LIST_MIN = 65'536;
// A longer one is searched as it is too: a slot has room for the record numbers below this.
inline constexpr std::int32_t INDEXED_LIST_MAX = lowered_index::MAX_RECORDS;

// A run of the main list's records by number: [first, last).
struct main_list_range {
    std::int32_t first = 0;
    std::int32_t last = 0;
    bool empty() const { return first >= last; }
};
// Runs of records by one lowered byte of their keys.
using main_list_split = std::array<main_list_range, 256>;

// Two indexes beside the main list. A hash table: the lowered bytes of every key lead to the
// first record of that key in list order, which is the record the list's own bisection finds; a
// lookup reads one slot, and the record and its key only when the slot's eight bits of hash
// agree, where the bisection reads some twenty records and their keys. And the first six bytes of
// every key, lowered, in list order (key_prefixes.h): a bisection over these touches one small
// entry a step, and lookups of words that share their beginnings (the candidates of one
// misspelling) touch the same entries, which stay in the cache where the hash table's slots are
// scattered.
struct main_list_index {
    // The records, count and first and last keys it was built for.
    const arl_rec* items = nullptr;
    std::int32_t count = 0;
    const char* first_key = nullptr;
    const char* last_key = nullptr;
    lowered_index keys;
    // Made at the first search among keys that begin alike (find_near_in_main_list,
    // main_list_next_bytes, indexed_main_list), with the heads below, or by start-up
    // (prepare_main_list_index): what each record keeps of its key's prefix after its head.
    key_prefix_numbers prefixes;
    bool prefixes_made = false;
    // The letter triples of the keys: a word with one they lack is not looked up.
    key_letter_triples triples;
    // The first record of each head and of all after it, KEY_HEADS + 1 of them: the records of
    // head h are [heads[h], heads[h + 1]). They give the runs by the first byte and by the first
    // two that a misspelling's candidates which keep none or one of its bytes are searched among.
    std::vector<std::int32_t> heads;
    // Off, indexed_main_list offers no range, so every candidate of a misspelling is looked up on
    // its own: the answers must be the same, which the tests compare.
    bool offers_ranges = true;
};

// The entry of w in the main list b_bulgarian, without regard to case, as find_in_list gives it;
// nullptr when absent. The main list does not change after start-up; start-up builds the index
// (prepare_main_list_index), and a lookup builds it again whenever the list's records, count, or
// first or last key are not those it was built for.
const arl_rec* find_in_main_list(std::string_view w);
// The same answer for a word whose letter triples are all the list's (key_letter_triples): a
// misspelling's candidate that the generator has told by its triples already.
const arl_rec* find_held_in_main_list(std::string_view w);
// Builds the index of the main list now, with the prefixes of its keys, when the list is one that
// is indexed: start-up calls it once the lists are read, so that a user's first check does not
// pay for it.
void prepare_main_list_index();
// The same answer through the bisection of the prefixes: for the many lookups of words that share
// their beginnings.
const arl_rec* find_near_in_main_list(std::string_view w);

// The lowered bytes that follow w, lowered, in the keys of the main list that begin with it and
// are longer: a word made of w and more can be a key only when its next byte is among them. Nothing
// when the list is searched as it is.
std::optional<std::bitset<256>> main_list_next_bytes(std::string_view w);

// The whole main list, when it is searched through the index and the index offers ranges;
// nothing when it is searched as it is (then the two below must not be used).
std::optional<main_list_range> indexed_main_list();
// The records of `within` by their lowered byte at `depth`: within must be all the records whose
// keys begin with one string of `depth` bytes without regard to case (the whole list for depth 0,
// a run of a split at depth - 1 for more). A key of just those bytes is in no run; a byte no key
// has there has an empty run, not always at 0.
void split_main_list(main_list_range within, std::size_t depth, main_list_split& by_byte);
// The records whose keys begin with the lowered bytes `first` and `second` (neither 0) without
// regard to case: the run split_main_list gives for `second` at depth 1. Only after
// indexed_main_list.
main_list_range main_list_run_of_two(unsigned char first, unsigned char second);
// The entry of w as find_in_main_list gives it, searched only in `within`, which must hold every
// record whose key equals w without regard to case (a run of a split for a beginning of w does).
const arl_rec* find_in_main_list_range(main_list_range within, std::string_view w);

// ---- state (defined in speller/state.cpp) ----

extern main_list_index gl_main_list_index;
