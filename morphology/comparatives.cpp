// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/comparatives.cpp: the comparative prefix "по-" and the superlative prefix "най-":
// counting, stripping and checking them.
#include "morphology/comparatives.h"

#include "foundation/text/char_tables.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "morphology/verb_slots.h"

#include <array>
#include <optional>
#include <string>

namespace {

// The prefix letters in Windows-1251, each as {small, capital}.
struct letter {
    char small;
    char capital;
};
constexpr std::array<letter, 3> NAI_LETTERS = {{{'\xED', '\xCD'},    // н Н
                                                {'\xE0', '\xC0'},    // а А
                                                {'\xE9', '\xC9'}}};  // й Й
constexpr std::array<letter, 2> PO_LETTERS = {{{'\xEF', '\xCF'},     // п П
                                               {'\xEE', '\xCE'}}};   // о О
constexpr std::string_view NAI_JOINED = "\xED\xE0\xE9";              // най
constexpr std::string_view PO_JOINED = "\xEF\xEE";                   // по

// Whether w begins with the letters and a hyphen; letters from `capitals_up_to` on must be small.
template <std::size_t N>
bool begins_with(std::string_view w, const std::array<letter, N>& letters,
                 std::size_t capitals_up_to = N) {
    if (w.size() < N + 1 || w[N] != '-') return false;
    for (std::size_t i = 0; i < N; ++i) {
        const bool small = w[i] == letters[i].small;
        const bool capital = i < capitals_up_to && w[i] == letters[i].capital;
        if (!small && !capital) return false;
    }
    return true;
}

bool counts_nai(std::string_view rest) {
    return rest.size() > NAI_COUNTS_ABOVE && begins_with(rest, NAI_LETTERS);
}
bool counts_po(std::string_view rest) {
    return rest.size() > PO_COUNTS_ABOVE && begins_with(rest, PO_LETTERS);
}

// The number of leading "най-" prefixes; rest is left past them.
int skip_nai(std::string_view& rest) {
    int n = 0;
    while (counts_nai(rest)) {
        rest.remove_prefix(NAI_PREFIX_BYTES);
        ++n;
    }
    return n;
}

}  // namespace

int passes_comparison_test(std::string_view w) {
    return TypeHasAscii(w, ascii_adj) != -1 || TypeHas(w, ROW_ADVERB) != 0 ||
                   TypeHas(w, ROW_105) != 0 || TypeVerbANAT(w) != 0
               ? 1
               : 0;
}

std::string_view po_nai(std::string_view w) {
    // Only the first letter of "най-" may be a capital here: a word in capitals keeps its prefix.
    if (w.size() > NAI_COUNTS_ABOVE && begins_with(w, NAI_LETTERS, 1))
        return w.substr(NAI_PREFIX_BYTES);
    if (counts_po(w)) return w.substr(PO_PREFIX_BYTES);
    return w;
}

int nai_ct(std::string_view w) { return NAI_PREFIX_BYTES * skip_nai(w); }

int po_ct(std::string_view w) {
    int n = 0;
    while (counts_po(w)) {
        w.remove_prefix(PO_PREFIX_BYTES);
        ++n;
    }
    return PO_PREFIX_BYTES * n;
}

int po_once_ct(std::string_view w) { return counts_po(w) ? PO_PREFIX_BYTES : 0; }

int nai_many_po_once(std::string_view w) {
    const int nai = nai_ct(w);
    return nai > 0 ? nai : po_once_ct(w);
}

bool po_makes_no_comparative(std::string_view w) {
    const std::optional<std::string_view> value = list_entry_value(LIST_B_BULGARIAN_PO_NAI, w);
    return value.has_value() && *value != PO_APART_ONLY;
}

int nai_many_po_once_WITH_CHECKS(std::string_view w) {
    std::string_view rest = w;
    const int n = skip_nai(rest);
    if (n > 0) return passes_comparison_test(rest) != 0 ? NAI_PREFIX_BYTES * n : 0;
    if (!counts_po(w)) return PREFIX_NONE;
    rest = w.substr(PO_PREFIX_BYTES);
    return !po_makes_no_comparative(rest) && passes_comparison_test(rest) != 0 ? PO_PREFIX_BYTES
                                                                               : 0;
}

int nai_many_po_once_CONCAT(std::string_view w) {
    std::string_view rest = w;
    std::string joined;
    if (skip_nai(rest) > 0) {
        joined.assign(NAI_JOINED).append(rest);
        if (!list_holds(LIST_B_BULGARIAN, joined)) return CONCAT_FAILED;
    } else {
        if (!counts_po(w)) return CONCAT_NO_PREFIX;
        rest = w.substr(PO_PREFIX_BYTES);
        joined.assign(PO_JOINED).append(rest);
        if (joined.size() > MAX_JOINED_FORM) joined.resize(MAX_JOINED_FORM);
        if (!list_holds(LIST_B_BULGARIAN, joined) || po_makes_no_comparative(rest) ||
            list_holds(LIST_B_BULGARIAN_RISK, w))
            return CONCAT_FAILED;
    }
    return passes_comparison_test(rest) != 0 ? rank5000Int(joined) : CONCAT_FAILED;
}
