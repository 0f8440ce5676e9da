// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/maintainer_tools.h: three tools of the dictionary maintainer that hang off the word
// lookup: the stress log of a stressed word selected in the info window (with the same stress
// offered for the word's corpus forms), the filing of a selected word into the Input dialog as a
// "file3.txt" line, and the notes-list lines of a looked-up Bulgarian word.
#pragma once
#include "dictionary/lookup_key.h"
#include "platform/pane.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The grey colours of the info window's bottom pane that mark a stressed word the stress log takes.
inline constexpr std::uint32_t COLOUR_STRESS_GREY = 0x797979;
inline constexpr std::uint32_t COLOUR_STRESS_DARK_GREY = 0x404040;
// A word just logged, a word just filed, a key in a notes line.
inline constexpr std::uint32_t COLOUR_LOGGED = 0xC3C3C3;
inline constexpr std::uint32_t COLOUR_WORD_FILED = 0xB4B4B4;
inline constexpr std::uint32_t COLOUR_NOTE_KEY = 0xFF00AB;
// The plain word and the note are cut to this many characters, the type box's text to the second,
// the line and each candidate list to the third, a notes line to the fourth.
inline constexpr std::size_t MAINTAINER_WORD_MAX = 127;
inline constexpr std::size_t MAINTAINER_TYPE_MAX = 63;
inline constexpr std::size_t MAINTAINER_LINE_MAX = 1023;
inline constexpr std::size_t NOTES_LINE_MAX = 511;
// More corpus forms than this ask before the bulk step, for a word of at most the second number
// of letters (longer words leave the verb paradigms in and never ask); a word of at most the third
// number of letters, or with a corpus form that short, has no bulk step.
inline constexpr int BULK_FORMS_ASK_ABOVE = 15;
inline constexpr std::size_t BULK_SHORT_WORD = 8;
inline constexpr std::size_t BULK_TOO_SHORT = 5;
// The Input dialog's command that appends its first pane to "file3.txt".
inline constexpr int INPUT_ADD_COMMAND = 1358;

// Whether a selection is one stressed word: a grave accent, no blank, at least two characters.
bool is_stressed_single_word(std::string_view selection);

// The stress log (maintainer mode): a stressed single word selected in the info window's bottom
// pane, shown there in one of the two greys, goes into b_S_log2 through add_to_log2 (after the
// questions about a corrected spelling and about apostrophes), coloured COLOUR_LOGGED bold when it
// was filed; then the same stress is offered for the word's forms in the corpus word list under
// "Add BULK?". `selection` is the lookup's raw selection (trailing line breaks cut, blanks
// collapsed). Does nothing for any other source or selection. When the maintainer goes through the
// candidates one by one, show_article shows each one's Bulgarian article in the info window's top
// pane first. The questions belong to the text window.
using bg_article_printer = void (*)(platform::Pane* pane, std::string_view word);
void rtf_bg_word_standin(platform::Pane* pane, std::string_view word);
void stress_log_selection(platform::Pane* source, LookupSource from, std::string_view selection,
                          const lookup_windows& w,
                          bg_article_printer show_article = rtf_bg_word_standin);

// The word filing (whenever the Input dialog is open): the info window is shown; a selection in
// the text pane that is not a stressed single word goes into the dialog's first pane (its second
// emptied); a stressed single word becomes a "file3.txt" line (word, type, stressed form: the
// note after "^", or the type box, or the type found for it, after the questions) that the first
// pane gets and the dialog's "add" files, and the selection is coloured COLOUR_WORD_FILED bold.
void input_dialog_transfer(platform::Pane* source, LookupSource from, std::string_view selection,
                           const lookup_windows& w);

// The line word_filing builds for a stressed single word, "" when the maintainer declines; the
// type box's text (Windows-1251) is given. Asks its questions through the message boxes of the
// owner.
std::string file3_line(std::string_view stressed_word, std::string_view type_box,
                       platform::Window* owner);

// The notes list (maintainer mode, the Bulgarian road): every line of b_bg_notes that holds the
// key, without regard to case, appended to the primary pane (or to the info window's top pane when
// the primary is its bottom pane, the source is not the top pane and no Bulgarian article occupies
// it) with every occurrence coloured COLOUR_NOTE_KEY; then an empty line and the caret at the
// start. Nothing for the text window's left pane as source or a stressed word selected in the info
// window's bottom pane.
void print_bg_notes(LookupSource from, const lookup_windows& w, const lookup_panes& panes,
                    std::string_view key, bool stressed_in_info_bottom);
