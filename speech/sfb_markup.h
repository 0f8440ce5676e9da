// SPDX-License-Identifier: GPL-2.0-or-later
// speech/sfb_markup.h: the line markup of SFB e-books taken out of a text before it is stressed or
// read aloud.
#pragma once
#include <string>

// Removes the SFB line markup from the Windows-1251 text in place (it only shrinks): a line prefix
// of ">", "#" and "@" before a tab (the tab stays); a "|" before a tab at a line start; a line that
// is one of the letters E, F, I, M, T and ">" or "$" (its line ends stay); an M with ">" or "$" and
// a tab, up to its line end. The letters A, C, D and P mark nothing. A rule that looks at the
// character before the letter does not apply at the very start of the text. True when the text
// changed.
bool remove_sfb_tags(std::string& text);
