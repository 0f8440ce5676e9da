// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/sets/membership.h"

#include "corpus/sets/catalogue.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"

namespace {

// Both is_in_c_set and in_c_set_scope answer from this one rule, so they cannot drift apart. The
// not-real family is not named here, so its sets stay in scope.
bool outside_the_corpus(int set) {
    if ((set >= SET_ALL_FEM && set <= SET_ALL_PL) || set >= SET_HARD) return true;
    const int family = family_of(set);
    return family == FAMILY_NOT || family == FAMILY_NOTNOT || family == FAMILY_ERROR_BG ||
           family == FAMILY_ERROR_EN || family == FAMILY_SUSPICIOUS;
}

// The second test is a range, so a family numbered between FAMILY_RARE_FIRST and
// FAMILY_SENTENCE_END counts as rare without being named.
bool rare(int set) {
    const int family = family_of(set);
    return family == FAMILY_VERBAL_NOUN ||
           (family >= FAMILY_RARE_FIRST && family <= FAMILY_SENTENCE_END);
}

bool candidate(int set) { return set == SET_CANDIDATE1 || set == SET_CANDIDATE2; }

// The skip rule is asked before the search, so a set left out costs no lookup.
template <class Skipped>
int held_by_some_set(std::string_view key, Skipped skipped) {
    for (int set = 0; set < C_GLOB_CT; ++set) {
        if (skipped(set)) continue;
        if (find_in_set(set, key) != nullptr) return 1;
    }
    return 0;
}

}  // namespace

int is_in_c_set(std::string_view key) { return held_by_some_set(key, outside_the_corpus); }

bool in_c_set_scope(int set) { return !outside_the_corpus(set); }

int is_in_c_set_no_rare(std::string_view key) {
    return held_by_some_set(key, [](int set) { return outside_the_corpus(set) || rare(set); });
}

int is_in_c_set_ALL(std::string_view key) {
    return held_by_some_set(key, [](int) { return false; });
}

int is_in_c_set_NO_CANDIDATE(std::string_view key) { return held_by_some_set(key, candidate); }

// A set that holds the key with other translations does not end the search; the later sets are
// still tried.
int is_in_c_COMMENT_NO_CANDIDATE(std::string_view key, std::string_view translation) {
    for (int set = 0; set < C_GLOB_CT; ++set) {
        if (candidate(set)) continue;
        const arl_rec* first = find_in_set(set, key);
        if (first == nullptr) continue;
        // The set is sorted by key, then by translation: the key's entries follow each other.
        const std::span<arl_rec> records = list_records(c_glob[static_cast<std::size_t>(set)]);
        // The walk only goes forward, so it needs find_in_set to give the first of several equal
        // keys. An entry without a translation is stepped over and does not stop the walk.
        for (auto r = records.begin() + (first - records.data());
             r != records.end() && compare_nocase(r->key, key) == 0; ++r)
            if (r->value != nullptr && compare_nocase(r->value, translation) == 0) return 1;
    }
    return 0;
}

const arl_rec* is_in_hard(std::string_view key) { return find_in_set(SET_HARD, key); }

const arl_rec* is_in_hard3(std::string_view key) { return find_in_set(SET_HARD3, key); }
