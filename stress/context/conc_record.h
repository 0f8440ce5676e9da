// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/conc_record.h: a stretch of text selected in the text window turned into an
// entry of the user's context stress table b_S_log_conc.
#pragma once
#include "stress/context/conc_stat.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A selection of more words is refused; so, from a button, is one whose only candidate has more
// words after it than CONC_QUICK_MAX_AFTER.
inline constexpr int CONC_RECORD_MAX_WORDS = 8;
inline constexpr int CONC_QUICK_MAX_AFTER = 7;
// The key text is taken from this many UTF-16 units of the selection (less one); mode 4 copies
// it only up to CONC_COPY_KEY_MAX units; the lookup of existing entries uses at most
// CONC_EXISTING_KEY_MAX bytes of it.
inline constexpr std::size_t CONC_KEY_TEXT_UNITS = 256;
inline constexpr std::size_t CONC_COPY_KEY_MAX = 127;
inline constexpr std::size_t CONC_EXISTING_KEY_MAX = 126;
// The colour of a recorded selection: a change or a clitic, and a confirmed preferred stress.
inline constexpr std::uint32_t CONC_RECORDED_COLOUR = 0x878787;
inline constexpr std::uint32_t CONC_CONFIRMED_COLOUR = 0x232323;

// What a selection becomes before its words are read: runs of blanks made one blank, leading
// blanks and one trailing blank dropped; every clause marker replaced by the punctuation it
// stands for (replace_all_clause_markers), "|" dropped, a hyphen or en dash beside a blank made
// an em dash, the closing double quote 0x94 the opening one 0x93, the no-break space a blank;
// each run of CR and LF the byte 0xB6 and each tab 0x9B; then white bytes (blank, no-break space,
// CR, LF, tab, 0xB6, 0x9B) trimmed from both ends.
std::string normalise_conc_selection(std::string_view selection);

// One word of the key text and the separator after it.
struct conc_word {
    std::string word;
    std::string after;
};
// The words of the key text (maximal runs of ascii_word bytes) with the separators after them; a
// separator before the first word is not kept.
std::vector<conc_word> conc_words(std::string_view key_text);

// Records a context stress entry from the selection of the pane clicked last. mode 1
// (button "промяна": a context stress that differs from the preferred one), 2 ("клитика": a
// clitic or function word that takes a stress here), 3 ("същото": the context confirms the
// preferred stress), 4 (copy the selection in key form only); quick 1 from the buttons, 0 from
// the commands. The selection is read through the clipboard (isCopyTranslate_gl cleared first),
// normalised, shown as the text window's title and written as the key text (blanks as "_"). The
// word whose stress depends on the context is chosen with the user through boxes, its stressed
// forms offered, a clause condition or the risk mark asked for; the entry "<position><key text>"
// "<prefix><form in lower case>" goes to add_to_log_conc, its line to the clipboard, and the
// selection turns bold in CONC_RECORDED_COLOUR (CONC_CONFIRMED_COLOUR in mode 3). A selection of
// one word records nothing: from a button its statistics go to the status line. With the cancel
// toggle gl_cancel on, modes 1 to 3 study the chosen word instead (conc_study.h). Every path that
// gets past the checks of the selection clears gl_cancel and the label 1276 at its end.
void copy_concat(const conc_windows& w, int mode, int quick);
