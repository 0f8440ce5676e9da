// SPDX-License-Identifier: GPL-2.0-or-later
// session/speech_hooks.h: the speech output put where start-up and the tools call it.
#pragma once

// Fills the hooks the speech output serves: start-up's open_audio_files. The windows' start calls
// it before start-up, so a start without windows keeps the stand-ins a test put there.
void install_speech_hooks();
