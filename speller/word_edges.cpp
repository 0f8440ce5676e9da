// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/word_edges.h"

#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"

namespace {

// An English word that dropped its final "g": at least this long before the apostrophe.
constexpr std::size_t DROPPED_G_MIN = 4;

// Case is folded through to_lower_cp1251, so "IN" and "In" pass too; a word shorter than two
// characters is refused before its last two are read.
bool ends_in_in(std::string_view w) {
    const auto lower = [](char c) { return to_lower_cp1251(static_cast<unsigned char>(c)); };
    return w.size() >= 2 && lower(w[w.size() - 2]) == 'i' && lower(w.back()) == 'n';
}

}  // namespace

// A word made of such marks alone gives its full length, and an empty word gives 0.
std::size_t aposhyp_prefix(std::string_view word) {
    std::size_t n = 0;
    while (n < word.size() && is_member(ascii_aposhyp, word[n])) ++n;
    return n;
}

std::size_t trailing_marks_to_cut(std::string_view word) {
    std::size_t run = 0;
    while (run < word.size() && is_member(ascii_aposhyp, word[word.size() - 1 - run])) ++run;
    // A word of marks alone leaves here, because bare would be empty and bare.back() below needs a
    // character.
    if (run == 0 || run == word.size()) return 0;
    const std::string_view bare = word.substr(0, word.size() - run);
    const char first = word[bare.size()];
    const bool dropped_g =
        bare.size() >= DROPPED_G_MIN && is_member(ascii_apos, first) && ends_in_in(bare);
    const bool plural_possessive = bare.back() == 's' || bare.back() == 'S';
    // The mark kept is the one next to the letters: "goin'" has a run of 1 and cuts 0, "boys'-"
    // has a run of 2 and cuts 1.
    return dropped_g || plural_possessive ? run - 1 : run;
}

bool in_english_lists(std::string_view key) {
    return find_in_list(b_glob[LIST_B_EN_BG], key) != nullptr ||
           list_holds_key(m_glob[LIST_WL_ENGLISH2], key);
}
