// SPDX-License-Identifier: GPL-2.0-or-later
// tools/subtitles.h: a translation laid over the blocks of a subtitle, and subtitle blocks joined
// into running text. Texts are Windows-1251 with lone CR line ends, as panes give them; two CRs
// in a row are a block break.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The time line of a block holds this between its two times.
inline constexpr std::string_view TIME_CODE_ARROW = " --> ";
// The longest "Wrong tag!" message, in bytes with its terminating zero.
inline constexpr std::size_t WRONG_TAG_MESSAGE_MAX = 32'768;

// The number of block breaks of a text: every CR directly followed by another CR, so a run of k
// CRs counts k - 1.
int count_block_breaks(std::string_view text);

// The translation cut into one part per block when the subtitle has more blocks than it has
// parts: line ends joined (a CR after a hyphen removed, any other CR, or CR pair, a blank), then
// its words split into `blocks` parts of equal size, the last one taking the remainder. With
// fewer words than blocks each part holds one word. The whole translation is kept.
std::string resplit_translation(std::string_view translation, int blocks);

// Writes into out (emptied first) each subtitle block's head (number line, time line and the
// opening tags of its text), followed by that block's part of the translation and the break that
// ended the part; the last part ends the output. When the subtitle has more blocks than the
// translation has parts, the translation is re-split first (resplit_translation). A block left
// without a part is still written with an empty text, so no time code is lost. A long tag (two
// or more characters between its brackets) drops the part's own first tag. A tag that its line
// does not close shows the box "Wrong tag! No matching '>'" (caption "Done!") and ends the head
// before it. Returns the position in out where the first block's translated text begins: 0 when
// the subtitle has text before its first block, or no time line at all (the translation is then
// copied as it stands).
std::size_t mix_many_time_codes(std::string_view translation, std::string_view subtitle,
                                std::string& out);

// Joins subtitle blocks into running text in place: each block break with the number line and
// time line after it becomes one blank. Text before the first break and line ends inside a
// block's text stay.
void remove_time_code(std::string& text);
