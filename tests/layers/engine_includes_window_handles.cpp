// SPDX-License-Identifier: GPL-2.0-or-later
// Compiled as a file of the engine would be: it must fail, since the windows' handles are the
// windows' own and their header is not among the engine's.
#include "engine/translate_text.h"
#include "ui/window_handles.h"
