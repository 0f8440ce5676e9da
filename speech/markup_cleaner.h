// SPDX-License-Identifier: GPL-2.0-or-later
// speech/markup_cleaner.h: the e-book markup of pictures, notes, sub- and superscripts and soft
// hyphens taken out of a text before it is stressed or read aloud.
#pragma once
#include <string>

// Cleans the Windows-1251 text in place (it only shrinks), in this order:
// 1. with remove_footnotes 1, a note line: a line that begins with a tab and "[*" and whose text
//    ends with "]" right before its line end (or the end of the text) goes, together with the line
//    break in front of it (both characters of a CR LF or LF CR pair); the break after it stays;
// 2. a picture line, the same way: a tab and "{img:" up to a "}" that ends the line;
// 3. a picture inside a line: "{img:" up to the next "}" of the same line, and one blank right
//    before it; without a "}" on the line it stays;
// 4. "{sub}" and "{sup}" become one blank, "{/sub}" and "{/sup}" go;
// 5. every soft hyphen (byte 0xAD) goes.
// A line rule needs a line break before the tab, and the bracket at the fourth character of the
// text or later. True when the text changed.
bool remove_sfb_img_suX(std::string& text, int remove_footnotes);
