// SPDX-License-Identifier: GPL-2.0-or-later
// ui/phrase_export_command.h: the text window's phrase export command and the speech rate typed
// in its bottom field.
#pragma once
#include <cstdint>

// The text window's command "Експорт на фразите за външен говорен синтез (TTS)".
inline constexpr int ID_PHRASE_EXPORT = 9923;

// Reads the number typed in the text window's bottom pane into gl_bottom_limit2: -10 to 10 when
// it is a number of at most 4 characters in that range, else 6. With `show` 1 the value (or the
// fallback) is told in a box. Returns the value.
int get_bottom_limit2(int show);

// A selection in the text pane is exported and spoken at once; otherwise the whole pane is.
void phrase_export_command();

// ---- state (defined in ui/window_state.cpp) ----
extern int gl_bottom_limit2;
