// SPDX-License-Identifier: GPL-2.0-or-later
// engine/stress_standins.h: the stress services of the context tables that the full check asks,
// answering "no stress known" until the context-stress layer provides them.
#pragma once
#include <string>

#include "foundation/text/tokens.h"

// The stressed form of the record's word from the two- and three-word stress tables, matched on
// its neighbours; flag gets '@' for a risky entry. Returns the table record that gave the form;
// nullptr with form empty and flag 0 when none matches. Stand-in: never a match.
const void* get_stress_from_conc(const sen_rec* record, std::string& form, char& flag, int mode);
