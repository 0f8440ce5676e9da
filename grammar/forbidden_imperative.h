// SPDX-License-Identifier: GPL-2.0-or-later
// grammar/forbidden_imperative.h: do the words around a token rule out reading it as an
// imperative?
#pragma once
#include "foundation/text/tokens.h"

// 1 when a rule of the table data/grammar/forbidden_imperative.txt holds for the token: "ли"
// after it, or before it a particle, a form of "съм" or "бъда", a conjunction or question word,
// a clitic or "не" in the places the rules give; 0 otherwise, and for a place that holds no token
// of the small, right-pane or subtitle array. A test on a record before the array's first token
// fails.
int forbidden_imperative(sen_pos token);
