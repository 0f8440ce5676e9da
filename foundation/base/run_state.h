// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/run_state.h: the run-state flags and counters that start-up sets beside the
// option copies and that the windows and long jobs change as they run.
#pragma once
#include <cstdint>
#include <string>

// ---- state (defined in foundation/base/state.cpp; 0 or none until start-up sets them) ----

// Modes and switches of the checks, the corpus and the speech output that no setting gives.
extern std::int8_t gl_SPELLING_MODE;  // 1 while the text window is the active checker
extern std::int8_t gl_SHOW_ONCE;
extern std::int8_t gl_SEN_ONLY;
extern std::int8_t gl_REMOVE_STRESS_AND_PHRASES;
extern std::int8_t gl_MACH_FAST;
extern std::int8_t gl_MACHINE_ON;
extern std::int8_t gl_SEARCH_IN_C_NO_BG;
extern std::int8_t gl_SEARCH_IN_C_FROM_LEFT;
extern std::int8_t gl_SEARCH_IN_C_LIMITED;
extern std::int8_t gl_CORPUS_COLOR;
extern std::int8_t gl_CORPUS_ACTIVE;
extern std::int8_t gl_AUDIO_TEXT_ONLY;
extern std::int8_t gl_AUDIO_GER;
extern std::int8_t gl_AUDIO_SKIP;
extern std::int8_t gl_AUDIO_REPEAT;
extern std::int8_t gl_AUDIO_NOLATIN;
extern std::int8_t gl_AUDIO_OGG_WITHOUT_H;
extern std::int32_t gl_CORPUS_FILE_INDEX;
extern std::int8_t gl_CORPUS_DEBUG_FILES;
extern std::int8_t gl_SHOW_CONTROLS;  // the maintainer's controls of the text window are shown
extern std::int32_t gl_ct_added_to_last_set;
// The last elapsed-time text of a full check or a long job.
extern std::string clock_buffer128;

// Where the text of the next check comes from, and which long job runs.
extern std::int8_t fg_from_dropped;
extern std::int8_t fg_from_clipboard;
extern std::int8_t fg_from_add;
extern std::int8_t fg_rtf_running;
extern std::int8_t fg_audio_running;
extern std::int8_t fg_BG_in_c_running;
extern std::int8_t gl_fg_wav7;
// The CRC-32 of the text pane's text when the check last stressed it.
extern std::uint32_t gl_fg_stress_crc;
extern std::int32_t gl_ct_open_files;

// Lookups, speech and dictionary articles: on while start-up has not said otherwise.
// The running number of the names of pronounced English clips, from 1.
extern std::uint32_t gl_audio_index;
extern std::uint32_t gl_rtf_index;  // the English article lookups that reached their label, from 1
extern std::int8_t gl_say_word;     // the word lookup pronounces the word
// Cancel requests of the article search and of the corpus word search.
extern std::int8_t gl_cancel_rtf;
extern std::int8_t gl_cancel_BG_in_c;
extern std::int32_t gl_inc_method;
// Set once the question about a first new stress entry has been asked in this run.
extern std::int8_t gl_first_log2;
extern std::int8_t gl_icon_exists;  // the tray icon is shown
extern std::int8_t gl_from_audio_button;
extern std::int8_t gl_from_audio_button_read;
extern std::int8_t gl_fg_Poveche_ot_edna_tabulacia;
// The cancel request that Esc toggles; long jobs of their own read it, the check engine only keeps
// the code-page label unchanged while it is set.
extern std::int8_t gl_cancel;
// Re-entry guards of the word lookup and of the check engine.
extern std::int8_t gl_GetCleanTokenRunning;
extern std::int8_t gl_translate_text_running;
// A pane's selection at left-button-down.
extern std::int32_t gl_onbuttondown_min;
extern std::int32_t gl_onbuttondown_max;
// The text is in the e-book markup; the text is a subtitle file.
extern std::int8_t gl_fg_sfb;
extern std::int8_t gl_fg_subtitle;
// The English and the Bulgarian dictionary-article files are open.
extern std::int8_t gl_rtf_opened;
extern std::int8_t gl_bg_rtf_opened;
// The text came from the clipboard or a file; the word lookup wrote into the info window.
extern std::int8_t gl_isFromClipboard;
extern std::int8_t gl_isFromFile;
// How the text last loaded from a file ends its lines (CR LF, LF alone, CR alone; at most one is
// set) and its form: a UTF-8 byte-order mark, plain Windows-1251. The text window and the book
// runs set them; saving keeps the line ends.
extern std::int8_t gl_0A, gl_0D, gl_0D0A;
extern std::int8_t gl_fg_utf8header, gl_fg_ansi;
extern std::int8_t gl_info_printed;
// The text window's "On" box (1208): off, a selection is only spoken, never looked up.
extern std::int8_t gl_BIG_ACTIVE;
// The vocabulary test's citation switches: its searches are forced past the dictionary article,
// and the citations of a word's base word follow its own.
extern std::int8_t gl_TEST_SEARCH_IN_BULK_FORCED;
extern std::int8_t gl_TEST_SEARCH_IN_BULK_LEMMA;
