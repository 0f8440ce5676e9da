// SPDX-License-Identifier: GPL-2.0-or-later
// ui/concat_commands.h: the text window's commands that record a context stress entry from the
// selection.
#pragma once

#include "stress/context/conc_stat.h"

class CommandRouter;

// The buttons 1324 "промяна", 1325 "клитика" and 1326 "същото" (modes 1, 2, 3 from a button), the
// commands 8509 to 8511 (the same modes without the button's shortcuts) and the context-menu
// command 8087 (the key form of the selection; with the cancel toggle on, mode 1 followed by the
// command 8201 and the toggle and label 1276 cleared).
void add_concat_commands(CommandRouter& router);
// The context-menu command 8087: the selection's key form on the clipboard; with the cancel toggle
// on, mode 1, the text window's command 8201, and the toggle and label 1276 cleared.
void copy_and_add();

// The windows the context stress entries are recorded from and shown in, as they are now.
conc_windows concat_windows();
