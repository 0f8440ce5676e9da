// SPDX-License-Identifier: GPL-2.0-or-later
// Compiled as a file of the engine would be: it must fail, since no header the engine sees declares
// the text window's panes; the engine is given the panes it writes to.
#include "engine/end/check_text.h"
#include "engine/translate_text.h"

void probe() { hBigReRight = nullptr; }
