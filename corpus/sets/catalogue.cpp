// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/sets/catalogue.h"

#include "foundation/store/word_store.h"

#include <algorithm>
#include <cstddef>

namespace {

// Answers questions about corpus sets by reading their records in c_glob through this accessor,
// which does no range check, so callers must pass a number the table holds.
const c_glob_rec& set_at(int set) { return c_glob[static_cast<std::size_t>(set)]; }

struct family_colours {
    int family;
    std::uint32_t odd;
    std::uint32_t even;
    bool in_search;  // false: only the word lookup colours the family so
};

constexpr family_colours FAMILY_COLOURS[] = {
    {0, 0xFF3800, 0xFFAA00, true},   {1, 0xFF3800, 0xFFAA00, true},
    {2, 0xFF3800, 0xFFAA00, true},   {3, 0xFF3800, 0xFFAA00, true},
    {4, 0xFF3800, 0xFFAA00, true},   {43, 0xFF3800, 0xFFAA00, false},
    {7, 0x00A800, 0x00E000, true},   {8, 0x00A800, 0x00E000, false},
    {9, 0x00A800, 0x00E000, false},  {13, 0x0000FF, 0x6565FF, true},
    {14, 0x007FFF, 0x00AAFF, true},  {15, 0x007CB0, 0x008CC0, true},
    {24, 0x557FFF, 0x557FFF, true},  {46, 0x557FFF, 0x557FFF, false},
    {48, 0x2A55FF, 0x2A55FF, false}, {5, 0xFF00AB, 0xFF00AB, true},
    {6, 0xFF00AB, 0xFF00AB, true},   {44, 0xFF00AB, 0xFF00AB, false},
};

}  // namespace

std::uint32_t family_label_colour(int family, int synset, label_use use) {
    // A linear scan is enough for so short a table; a family without a row, or with a lookup-only
    // row during a search, gets the plain colour. Family 43 is thus plain in a search but 0xFF3800
    // for an odd synset in the lookup.
    const auto* row =
        std::find_if(std::begin(FAMILY_COLOURS), std::end(FAMILY_COLOURS),
                     [family](const family_colours& c) { return c.family == family; });
    if (row == std::end(FAMILY_COLOURS) || (use == label_use::search && !row->in_search))
        return COLOUR_LABEL_PLAIN;
    return synset % 2 != 0 ? row->odd : row->even;
}

int family_of(int set) { return set_at(set).family; }

// Set 0 is tested first because it has no predecessor to read.
bool opens_family(int set) { return set == 0 || set_at(set - 1).family != set_at(set).family; }

// Synset numbers are compared together with the family, since a synset number alone does not tell
// families apart.
bool same_synset(int a, int b) {
    return set_at(a).family == set_at(b).family && set_at(a).synset == set_at(b).synset;
}

const arl_rec* find_in_set(int set, std::string_view key) { return find_in_list(set_at(set), key); }
