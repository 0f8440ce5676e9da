// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/reduction_rules.h: the paradigm groups and the verb pair rules by which the
// pronunciation spelling decides a stressed final, written by type name.
#pragma once
#include <span>
#include <string_view>

// A run of paradigm rows: the type name of its first row and the number of rows. A verb family N
// is the run of its four rows from N+"az".
struct row_run {
    const char* first;
    int rows;
};

// The groups the rules test a paradigm row against.
enum class verb_group {
    particle_keeps,  // a one-reading verb after a particle keeps its final
    reduce_ja,       // a one-reading final я is always reduced
    undecided,       // a one-reading stressed final is undecided
    reduce_a,        // a first person final а is always reduced
    greb_griz_vez,   // the греба, гриза, веза families
};
enum class noun_group {
    article_ta,  // one reading: the final а, or т`а after ст, рт, щ, is reduced
    ta_first,    // two readings of these two groups: т`а is reduced
    ta_second,
    glide,        // a stressed final я or ят is reduced
    known_lemma,  // homographs whose first lemma belongs here are not logged
};

// The runs of a group.
std::span<const row_run> group_runs(verb_group g);
std::span<const row_run> group_runs(noun_group g);
// Whether row `type` lies in one of the group's runs (each run's first row is found by name).
bool in_group(verb_group g, int type);
bool in_group(noun_group g, int type);

// A verb with two readings whose rows are (u, v).
enum class pair_action {
    reduce,          // rewrite, decision reduced
    reduce_ja,       // a word ending in я: rewrite, decision reduced; else nothing
    after_particle,  // after a particle: rewrite; otherwise undecided
    keep,            // nothing
};
enum class pair_rewrite { j, a };
struct verb_pair_rule {
    row_run u;
    row_run v;
    pair_action action;
    pair_rewrite rewrite;
};

// The pair rules in the order they are tried.
std::span<const verb_pair_rule> verb_pair_rules();
// The first rule whose runs hold u and v; nullptr for none.
const verb_pair_rule* find_verb_pair_rule(int u, int v);
