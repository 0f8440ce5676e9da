// SPDX-License-Identifier: GPL-2.0-or-later
// Compiled on its own: the hooks here and the speech routines behind them share their names.
#include "session/speech_hooks.h"

#include "speech/pieces.h"

#include "tools/book_results.h"
#include "tools/folder_tools.h"

int load_set8_archive(platform::Window* label) { return fill_gl_BIG8(label); }

void install_speech_hooks() {
    audio_trim_zeros = trim_recording;
    make_alias9 = alias9_text;
}
