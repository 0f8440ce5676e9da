// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/stress/adjective_flags.h"

#include <algorithm>
#include <array>
#include <string>

#include "foundation/base/encoding.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "morphology/noun_facts.h"
#include "morphology/paradigms.h"

namespace {

// Words the adjective analysis reads as masculine that the rules must not take for one: "сам"
// and its full forms, and plural nouns in "-ия" that share the ending of the masculine article.
bool not_masculine(std::string_view w) {
    // Converted once, on the first call, and kept. The size 22 stands in three places and must
    // match the list: with fewer words the spare slots would pass null pointers to the conversion.
    static const std::array<std::string, 22> words = [] {
        const std::array<const char*, 22> utf8 = {
            "сам",       "самия",      "самият",      "задължения", "оплаквания",    "сведения",
            "чест",      "указания",   "приключения", "намерения",  "разочарования", "наказания",
            "изпитания", "настроения", "увлечения",   "тълкувания", "попълнения",    "почитания",
            "предания",  "възвишения", "уверения",    "гонения"};
        std::array<std::string, 22> out;
        std::transform(utf8.begin(), utf8.end(), out.begin(),
                       [](const char* x) { return utf8_to_cp1251(x); });
        return out;
    }();
    // Whole words only, with case ignored.
    return std::any_of(words.begin(), words.end(),
                       [w](const std::string& x) { return compare_nocase(w, x) == 0; });
}

}  // namespace

adjective_flags adjective_flags_of(std::string_view word, int distance) {
    adjective_flags out;
    const std::string_view rest = po_nai(word);
    const int row = TypeHasAscii(rest, ascii_adj);
    // Leaves before any flag is set, so the row "89a" looks the same to the caller as a word that
    // is no adjective.
    if (row < 0 || row == ROW_89A) return out;
    out.adj = true;
    out.special = row == ROW_78 || row == ROW_78T || row == ROW_78N;
    grammar_facts facts{};
    // The row is known but the facts are not: the word keeps `adj`, and `special` where it
    // applies, without number or gender.
    if (GetAdjInfo(facts, row, rest) != 1 || facts.gender == GENDER_UNCOVERED) return out;
    // At distance 1 the result is pl, special0, sg and m together, with pl_indef left false; at
    // distance 2 it is pl and pl_indef only.
    if (out.special && facts.slot == ADJ_MASCULINE) {
        out.pl = true;
        if (distance != 1) {
            out.pl_indef = true;
            return out;
        }
        out.special0 = true;
        out.sg = true;
        out.m = true;
        return out;
    }
    // A plural sets exactly one of pl_def and pl_indef and no gender flag.
    if (facts.plural != 0) {
        out.pl = true;
        out.pl_def = facts.definite != 0;
        out.pl_indef = !out.pl_def;
        return out;
    }
    out.sg = true;
    const bool def = facts.definite != 0;
    switch (facts.gender) {
        case GENDER_MASCULINE:
            // Only `m` is withheld from a listed word: `sg` stays true, and `m_def` still follows
            // the article. The test takes the whole word, while the analysis above took it without
            // its prefix.
            out.m = !not_masculine(word);
            out.m_def = def;
            break;
        case GENDER_FEMININE:
            out.f = true;
            out.f_def = def;
            break;
        case GENDER_NEUTER:
            out.n = true;
            out.n_def = def;
            break;
        default:
            break;
    }
    return out;
}
