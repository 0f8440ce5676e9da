// SPDX-License-Identifier: GPL-2.0-or-later
// Compiled as a file of the speech output would be, with its include folders only: it must fail,
// since the dictionary displays stand beside the speech output, which cannot see their headers.
#include "speech/state.h"
#include "dictionary/lookup_hooks.h"
