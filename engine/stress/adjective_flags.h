// SPDX-License-Identifier: GPL-2.0-or-later
// engine/stress/adjective_flags.h: what the adjective analysis says of a word standing before the
// word being stressed: whether it is an adjective, and its number, gender and article.
#pragma once
#include <string_view>

// The flags of one word before the current one; all false for a word that is no adjective.
struct adjective_flags {
    bool adj = false;  // an adjective; the indeclinable row "89a" does not count
    // Of the rows "78", "78t" and "78n", whose singular masculine is also their plural.
    bool special = false;
    // The word just before the current one in the shared form of those rows: it counts as
    // plural and as singular masculine at once.
    bool special0 = false;
    bool pl = false;
    bool pl_indef = false;
    bool pl_def = false;
    bool sg = false;
    bool m = false;  // never for "сам", "самия", "самият" and the nouns in "-ия" the rules name
    bool m_def = false;
    bool f = false;
    bool f_def = false;
    bool n = false;
    bool n_def = false;
    bool operator==(const adjective_flags&) const = default;
};

// The flags of `word` as the word `distance` places before the current one (1 for the word just
// before it): the word without a "по-" or "най-" prefix, its first adjective row and the facts of
// that analysis. The shared form of the rows "78", "78t", "78n" is plural and singular masculine
// at distance 1, only plural indefinite further back. Reads the full-form table; a word it does
// not hold gives no flag.
adjective_flags adjective_flags_of(std::string_view word, int distance);
