// SPDX-License-Identifier: GPL-2.0-or-later
// speech/new_text.h: the speech-ready copy of the text pane's tokens: numbers, dates and Roman
// numerals (mode 0), marks in separators and abbreviations (mode 1), or both (mode 2) written out
// as Bulgarian words, every other byte copied; the NEW file it goes into, the maintainer's ORIG
// copy and the closing box.
#pragma once
#include <cstdio>
#include <string>

#include "foundation/text/tokens.h"

// The modes of new_text.
inline constexpr int NEW_TEXT_NUMBERS = 0;
inline constexpr int NEW_TEXT_ABBREVIATIONS = 1;
inline constexpr int NEW_TEXT_BOTH = 2;

// The bytes of the speech-ready copy of the tokens in the mode (Windows-1251, separators byte for
// byte). Reads the word lists, the context stress tables and the morphology as loaded; shows the
// "Оправете ръчно:" boxes of the words no rule can spell (not while gl_STRESS_SILENT or
// gl_from_audio_button is set) and writes their fallback spelling. The array is only read.
std::string speech_ready_text(int mode, const sen_array& tokens);

// The job of the text window's menu: writes speech_ready_text of the right-pane array (sen_right)
// into `out` when given, else into the file "NEW" named by the dropped-file rule (beside the
// dropped file, or "NEW.txt" in the start folder), with the data folder current meanwhile. In
// maintainer mode with `show` 1 it also writes the ORIG copy (separator, then word, of every
// record; CR in separators as the loaded document's line ends, gl_0D0A / gl_0A). Unless
// gl_from_audio_button or gl_cancel is set, ends with the box "Готово! Генерираният файл е:"
// naming the file. Returns whether the copy was written: a NEW file that cannot be created or
// saved has its box from the saving routine, no "Готово!" box and the result false. The folder
// that was current is current again afterwards.
bool new_text(int mode, std::FILE* out, int show);
