// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/rtf_articles.h: the formatted articles of a big external dictionary, one set of
// English and one of Bulgarian articles: each set is a big RTF file of articles one after the
// other, an index list of where each headword's article lies, and a folder of ready-made single
// articles that come first. An article cut out of a big file is also left as a file of its own in
// "audio_rtf", and every English one is logged there by its label.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/base/file_handles.h"
#include "platform/pane.h"

// The folders of the data folder the articles live in and go to.
inline constexpr std::string_view RTF_BIG_FOLDER = "RTF_BIG";
inline constexpr std::string_view RTF_BG_BIG_FOLDER = "RTF_BG_BIG";
inline constexpr std::string_view RTF_NEW_FOLDER = "audio_rtf_new";
inline constexpr std::string_view RTF_BG_NEW_FOLDER = "rtf_bg_new";
inline constexpr std::string_view RTF_COPY_FOLDER = "audio_rtf";
inline constexpr std::string_view RTF_TXT_FOLDER = "rtf_txt";
// The big file of either set, and the log of the English copies in RTF_COPY_FOLDER.
inline constexpr std::string_view RTF_BIG_FILE = "rtf";
inline constexpr std::string_view RTF_LOG_FILE = "___date_rtf.txt";
// A word or label names its file with at most this many characters; a label's text is cut to the
// second number first; a missing word's log line to the third.
inline constexpr std::size_t RTF_NAME_MAX = 196;
inline constexpr std::size_t RTF_LABEL_TEXT_MAX = 1023;
inline constexpr std::size_t RTF_MISSING_LINE_MAX = 191;
// With AUDIO_OGG_INDEX on, messages are pumped whenever the counter plus one is a multiple of this.
inline constexpr std::uint32_t RTF_PUMP_EVERY = 250;

// The start-up routines (session/startup.h holds them as open_rtf, open_bg_rtf and
// empty_rtf_folder). Opens RTF_BIG\rtf when LOAD_ENGLISH_RTF is on, b_english_rtf holds entries and
// it is not open yet; sets gl_rtf_opened on success. A missing folder: the box "Папката "RTF_BIG"
// липсва!".
void open_rtf_now();
// The same for the Bulgarian set (LOAD_BULGARIAN_RTF, b_bulgarian_rtf, RTF_BG_BIG\rtf).
void open_bg_rtf_now();
// Deletes every regular file of "audio_rtf" when either index list holds entries.
void empty_rtf_folder_now();

// The English article of the word shown in the pane (its content replaced): 1 when one was
// streamed, else 0. Only a word beginning with a Latin letter, with LOAD_ENGLISH_RTF on. With the
// lemma search of the vocabulary test on, a word without an index entry is tried through one
// variant (a contraction, "-ly", "-ness") or the base word its b_en_bg definition names. Every
// lookup that reaches the label advances gl_rtf_index and logs a line.
int rtf_word(platform::Pane* pane, std::string_view word);
// Where a Bulgarian article goes: into the pane, or into the machine-translation window's pane,
// whose window is shown and raised and whose caret goes to the start.
enum class article_target : bool { pane, machine_window };
// The Bulgarian article of the word (only a word not beginning with a Latin letter, with
// LOAD_BULGARIAN_RTF on) into the pane, placed as `place` says. 1 when one was streamed, else 0.
int rtf_bg_word(platform::Pane* pane, std::string_view word,
                article_target place = article_target::pane);

// The pane's content as RTF into "<name>.rtf" of the current folder, and the text into
// "rtf_txt\<name>.txt"; a reserved device name gets "_" after it, and every character a file name
// may not hold becomes "_". Offered for bulk searches.
void save_rtf(std::string_view name, platform::Pane* pane);
void save_txt(std::string_view name, std::string_view text);

// Closes both article files and clears their flags.
void close_rtf_files();

// ---- state (defined in dictionary/state.cpp) ----

// The open big files of the English and the Bulgarian set.
extern FilePtr gl_rtf_fl;
extern FilePtr gl_bg_rtf_fl;
