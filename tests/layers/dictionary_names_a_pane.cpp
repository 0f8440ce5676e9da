// SPDX-License-Identifier: GPL-2.0-or-later
// Compiled as a file of the dictionary would be: it must fail, since no header the dictionary sees
// declares the vocabulary test window's panes; a lookup is given the panes it writes to.
#include "dictionary/lookup_blocks.h"
#include "dictionary/selection_lookup.h"

void probe() { hTestReLeft = nullptr; }
