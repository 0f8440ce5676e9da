// SPDX-License-Identifier: GPL-2.0-or-later
// speech/phrase_export.h: the stressed text of the text window turned into an audio-book job for
// an outside speech synthesiser: the text cut into numbered speech phrases, texts of phrase
// numbers and pause clips, the pronunciation dictionaries of the numbers, and the shell scripts
// that render and encode the book.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/records.h"
#include "foundation/text/tokens.h"

namespace platform {
class Pane;
class Window;
}  // namespace platform

// A phrase holds at most this many characters.
inline constexpr std::size_t PHRASE_CUT = 234;
// A phrase longer than this goes to the list of long phrases.
inline constexpr std::size_t PHRASE_LONG = 145;
// The first phrase number.
inline constexpr int PHRASE_FIRST_NUMBER = 10000;
// The collector slot of the phrases and its limits.
inline constexpr int PHRASE_SLOT = 98;
inline constexpr std::int32_t PHRASE_SLOT_RECORDS = 220'000;
inline constexpr std::int32_t PHRASE_SLOT_AVERAGE = 70;
// A title takes words while it has room: 35 characters on its first line, 75 with the second,
// 80 after that; its dashes stop at 107 characters, a file title's word at 38.
inline constexpr std::size_t TITLE_CUT = 127;
inline constexpr std::size_t TITLE_DASH_CUT = 107;
inline constexpr std::size_t TITLE_WORD_CUT = 38;
// A pane export of more token records than this, whose last CREDIT_TAIL records do not name the
// voice, ends with the closing phrases.
inline constexpr std::ptrdiff_t CREDIT_RECORDS = 2500;
inline constexpr std::ptrdiff_t CREDIT_TAIL = 200;

// One speech phrase: its words joined by "_" (a number outside the replacement lists as "число"),
// safe for file names, at most PHRASE_CUT characters.
struct built_phrase {
    std::string text;
    std::ptrdiff_t first = 0;  // its first token
    std::ptrdiff_t last = 0;   // its last token
    bool forced = false;       // ended by the length limit
    std::size_t length_before_cut = 0;
};
// The phrases of the tokens in text order, cut at the marks that end a phrase and at the length
// limit. With `report`, each character not allowed in file names (made "Е") shows a box.
std::vector<built_phrase> build_phrases(const sen_array& tokens,
                                        const std::vector<std::uint8_t>& marks, bool report);

// The two titles of an export, from the text's first line (and its tab-indented continuation
// lines): the file title (words without stress marks, safe for file names, each capitalised,
// joined without blanks) and the display title (the words as they stand, single blanks).
struct phrase_titles {
    std::string file;
    std::string display;
};
phrase_titles titles_of(const sen_array& tokens);

// The findings of the check of a context-stress table (list 69, or with `error_list` list 71),
// entry by entry in stored order, each the text of its own box.
std::vector<std::string> context_table_findings(std::span<const arl_rec> entries, bool error_list);

// The separator text S after a phrase (its separator s, cut and cleaned as the TTS text shows it),
// in UTF-8.
std::string phrase_separator_text(std::string_view s);

// The pause after a phrase: the clip code of the main text, the text of the punctuated variant
// (UTF-8, clip tags already filled in with the second pause folder) and the clip of the join list.
struct phrase_pause {
    std::string code;
    std::string text;
    std::string clip;
};
// s: the separator after the phrase; forced: the phrase was ended by its length; next_upper: the
// next word begins with a capital; next_silent: the next token's mark is a break without
// punctuation; wav78: the second pause folder as the tags name it.
phrase_pause pause_after(std::string_view s, bool forced, bool next_upper, bool next_silent,
                         std::string_view wav78);

// The number of phrases of one part file of the newer voices' route, from the number of phrases
// in text order: the first split makes two to five parts by the length of the text, the second
// always two.
std::size_t phrase_part_size(std::size_t phrases, bool second);

// The share of tabs in the text from its annotation on, "%02.1f%%".
std::string tab_share(const sen_array& tokens);

// Where the export works and what it asks of the windows.
struct phrase_export_windows {
    platform::Pane* right = nullptr;    // the text pane: its text, when no text is given
    platform::Pane* left = nullptr;     // the report pane of the tokenising run
    platform::Window* label = nullptr;  // the status label
    // The text window's label "lab2", emptied when the selection is spoken after an Esc.
    platform::Window* cancel_label = nullptr;
    int rate = 6;  // the speech rate of the bottom field (-10 to 10)
};

// The phrase export: `text` (Windows-1251) is a selection to export, or null for the right pane.
// Checks the context tables, tokenises, refuses an empty token array or stress mode off, makes
// the folders (the TTS folder "tts" beside the last dropped file, in it the per-text folder, or
// "_SELECTED"), marks the phrase breaks, writes the phrase lists, TTS texts, dictionaries,
// rendering files and scripts, and ends with the "Info!" summary (pane export) or starts the
// selection's script. A file it cannot create shows one "Cannot open" box and ends the export.
// Returns 1 when the export ran to its end, 0 otherwise.
int export_phrases(const char* text, const phrase_export_windows& windows);

// ---- state (defined in speech/state.cpp) ----
// The TTS folder (Windows-1251): empty until an export sets it; the export then uses it for the
// rest of the run.
extern std::string gl_dir_tts;
// The rendering machine's folder that holds the chunk folders "_BAL01" ... of rendered phrases
// (UTF-8; default "render", beside the join list).
extern std::string gl_phrase_render_folder;
// The folder under which each pane export gets its delivery folder (UTF-8; default: the folder
// "tts_books" of the user's home folder).
extern std::string gl_phrase_delivery_root;
// The folder into which the chunk lists of the rendered route are copied for the rendering
// machine: the last one after every pane export, each earlier one in maintainer mode (UTF-8;
// default empty: the render folder; a relative folder lies in the per-text folder).
extern std::string gl_phrase_chunk_copy_folder;
// The synthesiser's settings folder in the user's profile, which gets a copy of "dictionary.tsv"
// in maintainer mode when it exists (UTF-8; default empty: "espeak-ng" in $XDG_CONFIG_HOME, else
// in ~/.config).
extern std::string gl_phrase_settings_folder;
