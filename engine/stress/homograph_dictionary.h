// SPDX-License-Identifier: GPL-2.0-or-later
// engine/stress/homograph_dictionary.h: the homograph dictionary of the stressed-text pass. Each
// entry names a spelling whose stress depends on its reading and decides T0's form from the
// token window by the first of its rows whose condition holds. The entries, rows and conditions
// are data (data/homographs/), turned into tables at build time.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/stress/homograph_tables.h"
#include "engine/stress/stress_pass.h"

// Looks W0 up among the entries (one lookup by its spelling; an exact entry must match byte for
// byte, an entry of any case without regard to case, and an entry with a key condition only when
// it holds; of the entries of one spelling the first that matches counts). The matching entry
// sets its deferred reading, then writes the result of its first row that holds: a form into the
// slot, nothing, a deferred reading, or what a named rule function decides (one that does not
// decide lets the next rows be tried). True when an entry matched, whether or not it wrote: the
// cascade ends for T0. False, and nothing changed, when no entry matches.
bool homograph_entries(stress_window& w, const stress_frame& frame);

// Whether the word has an analysis of the paradigm row with that type name ("188" the adverbs).
bool word_has_type_row(std::string_view word, const char* type_name);

// Whether condition node `node` of the tables holds for the window.
bool homograph_condition(const homograph_tables& tables, std::int32_t node, const stress_window& w,
                         const stress_frame& frame);

// Tries the rows of a rule table of the built-in tables in order and applies the result of the
// first whose condition holds; true when one held.
bool homograph_rows(std::span<const hd_row> rows, stress_window& w, const stress_frame& frame);

// The tables homograph_entries reads: the built-in ones, or (for tests) others until this is
// called again with nullptr.
void use_homograph_tables(const homograph_tables* tables);
