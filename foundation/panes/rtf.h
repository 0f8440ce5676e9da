// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/panes/rtf.h: RTF into the panes' rich text and back out.
#pragma once
#include "platform/pane.h"

#include <cstdint>
#include <string>
#include <string_view>

// A numeric parameter beyond this, of either sign, is cut to it: half points times ten must still
// fit a 32-bit twips value.
inline constexpr std::int32_t RTF_PARAM_LIMIT = 214'748'364;

// Groups nest at most this deep; the braces of deeper groups are counted but make no group of
// their own, so what stands inside them reads as text of the deepest group. A damaged or hostile
// file of millions of "{" then reads in bounded memory.
inline constexpr std::size_t RTF_MAX_DEPTH = 4096;

// Reads RTF into text and formats. Never fails: truncated or malformed input gives the text read
// so far (unbalanced groups, a cut control word, a cut \'h escape, missing closing braces, junk).
// The bytes are Windows-1251, both raw ones and \'hh escapes; \ansicpg is not consulted. Reading
// ends where the outermost group closes; a "}" with no group open is passed over, so plain text
// without any RTF reads as itself. A control word or escape that the end of the input cuts off
// is dropped, even when it happens to be whole (end of input is not a delimiter). \fs without a
// parameter means 24 half points and \up or \dn without one means 6, as RTF has it; a \u
// beyond 16 bits gives U+FFFD.
platform::RichText rtf_to_rich_text(std::string_view rtf);

// Writes text and formats as RTF that rtf_to_rich_text reads back to the same text and formats.
// The output is plain ASCII: characters of code page 1251 go out as \'hh, others as \uN? (N
// negative above 32767). Sizes and offsets that are not multiples of 10 twips are rounded to the
// nearest half point, halves away from zero, so they read back rounded. A colour is written
// without its top byte. Characters without a format (formats shorter than text) take the default.
std::string rich_text_to_rtf(const platform::RichText& content);
