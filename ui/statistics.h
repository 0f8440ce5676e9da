// SPDX-License-Identifier: GPL-2.0-or-later
// ui/statistics.h: the text window's Help command "Статистика": the counts of the loaded data,
// copied to the clipboard and shown in a box.
#pragma once
#include <string>

namespace platform {
class Window;
}

inline constexpr int ID_STATISTICS = 9805;

// The counts of the loaded data in 25 lines, each ended by CR LF, with a blank line between the
// groups: the full-form table and the main lists; the lists of known misspellings, dialect forms
// and recommendations; the stress lists and their sum; the English lists (with the sum over those
// other than wl_english, wl_english2 and the work lists); wl_english and wl_english2; the corpus
// sets less the families 37 to 41, 60, 61 and 63 to 68; the four kinds of sentence tables; and
// each pool's entries in use plus one beside its setting. Every count is an entry count of the
// store as it stands; a line's pairs are "label: count" joined by ", ".
std::u16string statistics_text();

// Puts statistics_text() on the clipboard (which clears isCopyTranslate_gl, so the clipboard
// watcher does not take the text for the user's) and shows it in the box "Stats" owned by owner.
void show_statistics(platform::Window* owner);
