// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/reduction_rules.cpp: the paradigm groups and the verb pair rules of the
// pronunciation spelling.
#include "stress/word/reduction_rules.h"

#include "foundation/text/sort_keys.h"
#include "morphology/paradigms.h"

#include <algorithm>
#include <array>

namespace {

// One family of four verb rows, by its number.
#define FAMILY(n) \
    row_run { n "az", 4 }

// FAMILY pastes "az" onto the number, so FAMILY("181") starts at row "181az" and takes four rows.
// The second run names its row in full and takes that single row, not a whole family.
constexpr std::array PARTICLE_KEEPS{FAMILY("181"), row_run{"1811da", 1}};
constexpr std::array REDUCE_JA{FAMILY("174"), FAMILY("175"), FAMILY("182")};
// The families 177, 178, 1781, 1782, 1783, 179 and 180 stand one after another.
constexpr std::array UNDECIDED{row_run{"177az", 28}};
// Row "144" stands alone under its bare name, so it is written as a run of one row; FAMILY would
// look for "144az".
constexpr std::array REDUCE_A{row_run{"144", 1}, FAMILY("145"),  FAMILY("1451"), FAMILY("1452"),
                              FAMILY("148"),     FAMILY("149"),  FAMILY("150"),  FAMILY("170"),
                              FAMILY("172"),     FAMILY("1761"), FAMILY("1762"), FAMILY("1763")};
constexpr std::array GREB_GRIZ_VEZ{FAMILY("151")};

// The run of eleven starts at row "49", which is also the one row of TA_FIRST, so that row belongs
// to both groups.
constexpr std::array ARTICLE_TA{row_run{"42", 1}, row_run{"42b", 2}, row_run{"49", 11}};
constexpr std::array TA_FIRST{row_run{"49", 1}};
constexpr std::array TA_SECOND{row_run{"52", 2}};
constexpr std::array GLIDE{row_run{"33", 1}, row_run{"37", 1}};
constexpr std::array KNOWN_LEMMA{row_run{"54", 1}};

using enum pair_action;
constexpr pair_rewrite J = pair_rewrite::j;
constexpr pair_rewrite A = pair_rewrite::a;

// Each pair is ordered: a verb with rows from 174 and 187 matches the first rule only with 174 as
// u and 187 as v. A run {"186az", 5} reaches one row past the usual four. The keep rules carry J
// only to fill the field, as that action rewrites nothing.
constexpr std::array PAIR_RULES{
    verb_pair_rule{FAMILY("174"), FAMILY("187"), reduce, J},
    verb_pair_rule{FAMILY("160"), FAMILY("174"), after_particle, J},
    verb_pair_rule{FAMILY("175"), FAMILY("1752"), reduce_ja, J},
    verb_pair_rule{FAMILY("160"), FAMILY("164"), keep, J},
    verb_pair_rule{FAMILY("160"), FAMILY("173"), keep, J},
    verb_pair_rule{FAMILY("164"), FAMILY("173"), keep, J},
    verb_pair_rule{{"1601da", 1}, {"161da", 1}, keep, J},
    verb_pair_rule{FAMILY("173"), FAMILY("174"), reduce, J},
    verb_pair_rule{FAMILY("1451"), FAMILY("159"), reduce, A},
    verb_pair_rule{FAMILY("1761"), {"186az", 5}, reduce, A},
    verb_pair_rule{FAMILY("156"), FAMILY("1761"), reduce, A},
    verb_pair_rule{FAMILY("1591"), FAMILY("1761"), reduce, A},
    verb_pair_rule{FAMILY("178"), {"186az", 5}, after_particle, A},
    verb_pair_rule{FAMILY("179"), {"186az", 5}, after_particle, A},
    verb_pair_rule{FAMILY("1761"), FAMILY("1783"), after_particle, A},
    verb_pair_rule{FAMILY("152"), FAMILY("172"), after_particle, A},
    verb_pair_rule{FAMILY("176"), FAMILY("1781"), after_particle, A},
    verb_pair_rule{FAMILY("150"), FAMILY("170"), after_particle, A},
    verb_pair_rule{FAMILY("1601"), FAMILY("1761"), after_particle, A},
    verb_pair_rule{{"178da", 1}, {"178da_", 1}, after_particle, A},
};

#undef FAMILY

// The range is half open: if the first row is found at 100 and the run has 4 rows, types 100 to
// 103 are in it and 104 is not. A name that is not found gives a negative index, and the run then
// holds no row.
bool in_run(const row_run& run, int type) {
    const int first = find_bgtype(run.first);
    return first >= 0 && type >= first && type < first + run.rows;
}

// A negative type is turned away before any name is looked up. An empty span gives false.
bool in_runs(std::span<const row_run> runs, int type) {
    return type >= 0 &&
           std::any_of(runs.begin(), runs.end(), [&](const row_run& r) { return in_run(r, type); });
}

}  // namespace

// The spans view constant tables that last as long as the program, so a caller may keep them.
std::span<const row_run> group_runs(verb_group g) {
    switch (g) {
        case verb_group::particle_keeps:
            return PARTICLE_KEEPS;
        case verb_group::reduce_ja:
            return REDUCE_JA;
        case verb_group::undecided:
            return UNDECIDED;
        case verb_group::reduce_a:
            return REDUCE_A;
        case verb_group::greb_griz_vez:
            return GREB_GRIZ_VEZ;
    }
    // Reached only by a value outside the enumeration; the empty span makes in_group answer false
    // for it.
    return {};
}

std::span<const row_run> group_runs(noun_group g) {
    switch (g) {
        case noun_group::article_ta:
            return ARTICLE_TA;
        case noun_group::ta_first:
            return TA_FIRST;
        case noun_group::ta_second:
            return TA_SECOND;
        case noun_group::glide:
            return GLIDE;
        case noun_group::known_lemma:
            return KNOWN_LEMMA;
    }
    return {};
}

bool in_group(verb_group g, int type) { return in_runs(group_runs(g), type); }
bool in_group(noun_group g, int type) { return in_runs(group_runs(g), type); }

std::span<const verb_pair_rule> verb_pair_rules() { return PAIR_RULES; }

// Scans the table from the top and returns a pointer into it, which the caller must not free.
// Where two rules hold the same pair, the earlier one wins, so moving a rule can change the
// result.
const verb_pair_rule* find_verb_pair_rule(int u, int v) {
    // A reading without a known row, given as a negative number, matches no rule.
    if (u < 0 || v < 0) return nullptr;
    for (const verb_pair_rule& r : PAIR_RULES)
        if (in_run(r.u, u) && in_run(r.v, v)) return &r;
    return nullptr;
}
