// SPDX-License-Identifier: GPL-2.0-or-later
// engine/stress/homograph_functions.h: the named rule functions of the homograph dictionary. A
// row whose result is "function NAME" (data/homographs/README.md) calls the C++ function
// registered here under NAME; the function decides what the row's notation cannot say (scans,
// spelling changes) and reads its patterns from the groups and word sets of the data files.
//
// A new function is one line X(NAME) below and, in any engine source, its definition
//
//     bool hd_fn_NAME(stress_window& w, const stress_frame& frame);
//
// which returns true when it decided (the entry ends, with or without a form in the slot) and
// false when the entry's next rows are to be tried. The table generator refuses a name this list
// lacks; the engine numbers the functions by their place here.
#pragma once

// clang-format off
#define HD_FUNCTIONS(X) \
    X(da)               \
    X(da_clause)        \
    X(dali_question)    \
    X(ili)              \
    X(kraj)             \
    X(ne)               \
    X(ni)               \
    X(o)                \
    X(te)               \
    X(ti)               \
    X(shtat)            \
    X(shte)             \
    X(ya)
// clang-format on
