// SPDX-License-Identifier: GPL-2.0-or-later
// Compiled as a file of the corpus would be, with the corpus's include folders only: it must fail,
// since the dictionary displays stand above the corpus, which cannot see their headers.
#include "corpus/sets/membership.h"
#include "dictionary/lookup_hooks.h"
