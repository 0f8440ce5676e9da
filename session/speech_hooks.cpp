// SPDX-License-Identifier: GPL-2.0-or-later
#include "session/speech_hooks.h"

#include "session/startup.h"
#include "speech/audio.h"

void install_speech_hooks() { open_audio_files = open_audio_files_now; }
