// SPDX-License-Identifier: GPL-2.0-or-later
// Compiled as a file of the exports and batch tools would be, with their include folders only: it
// must fail, since the tools stand below the engine, which calls them, and so cannot see its
// headers.
#include "tools/exports.h"
#include "engine/check_hooks.h"
