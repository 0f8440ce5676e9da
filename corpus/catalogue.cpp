// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/catalogue.h"

#include "foundation/store/word_store.h"

#include <cstddef>

namespace {

// Answers questions about a corpus set by indexing c_glob directly, so the number must be a valid
// index.
const c_glob_rec& set_at(int set) { return c_glob[static_cast<std::size_t>(set)]; }

}  // namespace

int family_of(int set) { return set_at(set).family; }

// Testing for set 0 first keeps set - 1 from going negative.
bool opens_family(int set) { return set == 0 || set_at(set - 1).family != set_at(set).family; }

bool same_synset(int a, int b) {
    return set_at(a).family == set_at(b).family && set_at(a).synset == set_at(b).synset;
}

const arl_rec* find_in_set(int set, std::string_view key) { return find_in_list(set_at(set), key); }
