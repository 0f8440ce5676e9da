// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/hooks.h"

#include "engine/check_hooks.h"

void install_dictionary_hooks() {}
