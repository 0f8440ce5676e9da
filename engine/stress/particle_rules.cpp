// SPDX-License-Identifier: GPL-2.0-or-later
// The rule functions of the short particles and conjunctions of the homograph dictionary: the
// steps of their entries that rows cannot say. Their patterns are data
// (data/homographs/particles.txt).
#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/stress/homograph_tables.h"
#include "engine/stress/stress_pass.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/token_patterns.h"
#include "morphology/verb_slots.h"
#include "stress/word/reduction.h"

#include "homograph_tables.inc"

namespace {

// "да" reads at most this many characters of the word after it back from its stressed spelling.
constexpr std::size_t PR_DA_COPY_LIMIT = 63;

constexpr const char* PR_DA_STRESSED = "\xe4`\xe0";  // д`а
constexpr const char* PR_DA_WEAK = "\xe4'\xe0";      // д'а

constexpr char PR_ELLIPSIS = '\x85';

// One of the group's patterns matches at the record.
bool pr_any3(sen_pos at, std::span<const char* const> group) {
    return std::any_of(group.begin(), group.end(), [&](const char* p) { return iz3(at, p) != 0; });
}

// The word after "да" as the first run stressed it ("дойд`Ъ"): read back into its spelling, it is
// a present verb form.
bool pr_da_before_stressed_verb(std::string_view next) {
    if (next.find('`') == std::string_view::npos) return false;
    std::string copy(next.substr(0, PR_DA_COPY_LIMIT));
    if (unreduction(copy) == 0) return false;
    std::erase(copy, '`');
    return !copy.empty() && TypeVerbDA(copy) != 0;
}

}  // namespace

// "да" the answer, alone or quoted, or the conjunction before a verb the first run stressed.
bool hd_fn_da(stress_window& w, const stress_frame&) {
    if (pr_da_before_stressed_verb(w.w_plus[1])) {
        w.stress_slot = PR_DA_WEAK;
        return true;
    }
    // "Да." and "Да, ..." are the answer; "Да..." may go on with a verb.
    const std::string_view after = w.s_plus[1];
    const bool trails_off = after.find(PR_ELLIPSIS) != std::string_view::npos ||
                            after.find("...") != std::string_view::npos;
    if (!trails_off && (w.at_sentence_end || w.clause_len == 1 ||
                        (w.clause_len == 2 && pr_any3(w.t0 - 1, hd_data::group_DA_ANSWER_AFTER)))) {
        w.stress_slot = PR_DA_STRESSED;
        return true;
    }
    const std::string_view before = w.s0;
    if (before.size() >= 2 && is_member(ascii_left_quote, before.back()) && after.size() >= 2 &&
        is_member(ascii_right_quote, after.front())) {
        w.stress_slot = PR_DA_STRESSED;
        return true;
    }
    return false;
}

// "да" after a word of concession earlier in its clause («макар ... да дошъл»): the first match
// from the clause's start up to the word two back decides.
bool hd_fn_da_clause(stress_window& w, const stress_frame& frame) {
    for (std::ptrdiff_t i = frame.clause_start; i <= w.t0.index - 2; ++i) {
        if (pr_any3({w.t0.array, i}, hd_data::group_DA_CONCESSION)) {
            w.stress_slot = PR_DA_WEAK;
            return true;
        }
    }
    return false;
}
