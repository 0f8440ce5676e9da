// SPDX-License-Identifier: GPL-2.0-or-later
// Compiled as a file of the engine would be, with the engine's include folders only: it must fail,
// since the engine does not link the windows and so cannot see their headers.
#include "engine/translate_text.h"
#include "ui/windows.h"
