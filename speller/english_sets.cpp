// SPDX-License-Identifier: GPL-2.0-or-later
// speller/english_sets.cpp: the English word sets of a token, whether it must be capitalised, and
// the form a contraction, a possessive or a dropped "g" stands for.
#include "speller/english_sets.h"

#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "speller/english_tables.h"

namespace {

bool begins_lower(std::string_view word) {
    return !word.empty() && ascii_lower[static_cast<unsigned char>(word[0])] != 0;
}

// The apostrophe, the grave accent and the single quotation marks of Windows-1251.
constexpr std::string_view APOSTROPHES = "'`\x91\x92";

}  // namespace

int isinset(std::string_view word, std::string& labels) {
    labels.clear();
    const bool capitalised_listed = find_in_list(b_glob[LIST_B_CAPIT], word) != nullptr;
    const bool lower = begins_lower(word);
    int must_capitalise = 0;
    for (const en_word_set& set : gl_en_sets) {
        if (!list_holds_key(m_glob[static_cast<std::size_t>(set.list)], word)) continue;
        if (!labels.empty()) labels += ", ";
        if (set.capitalised_only && lower) labels += '!';
        labels += set.label;
        // A name written small must be capitalised, unless it is an English word as well.
        const bool english =
            !set.capitalised_only || find_in_list(m_glob[LIST_WL_ENGLISH], word) != nullptr;
        if (lower && (capitalised_listed || !english)) must_capitalise = 1;
    }
    return must_capitalise;
}

int isinset_out(std::string_view word, std::string& note) {
    std::string labels;
    const int capital = isinset(word, labels);
    note.clear();
    if (capital != 0)
        note = " (CAP " + labels + ")";
    else if (!labels.empty())
        note = " (" + labels + ")";
    return capital;
}

int isapostrophe(std::string_view word, std::string& out) {
    const std::size_t n = word.size();
    out.assign(word);
    if (n > 4 && ends_with_nocase(word, "in'")) {
        out.back() = 'g';
        return find_in_list(m_glob[LIST_WL_ENGLISH], out) != nullptr ? APOS_DROPPED_G : APOS_NONE;
    }
    if (n <= 2) return APOS_NONE;
    std::size_t cut = 0;
    if (contains(APOSTROPHES, word[n - 2]) && contains("sSdD", word[n - 1]))
        cut = 2;  // a possessive, or a short "had" or "would"
    else if (word[n - 1] == '\'' && contains("sSzZxX", word[n - 2]))
        cut = 1;  // a plural possessive
    else if (n > 3 && (ends_with_nocase(word, "'ll") || ends_with_nocase(word, "'ve") ||
                       ends_with_nocase(word, "'re")))
        cut = 3;
    out.resize(n - cut);
    return cut != 0 ? APOS_CUT : APOS_NONE;
}
