// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/state.h: puts every global the morphology owns back to its start value.
#pragma once

// For tests: every global of the folder returns to the value it has before start-up (the paradigm
// table back to its compiled data, the type-name index empty, bgtypesct 0, the full-form table
// and its stores empty, a3hex empty).
void reset_morphology_state();
