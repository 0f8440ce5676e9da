// SPDX-License-Identifier: GPL-2.0-or-later
// ui/text_files.h: texts loaded from files into the panes, and the text pane saved back in the
// encoding and line ends its file had. The loader is the one every pane's drop and the Open
// dialog use; it makes the file the current file (gl_droppedW and its folder).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/text_forms.h"
#include "foundation/panes/pane_text.h"
#include "platform/pane.h"

// A file to load may have at most this many bytes.
inline constexpr std::uint64_t MAX_TEXT_FILE_BYTES = 52'428'800;

// The form flags of the current file and of the text pane's text that a save follows.
save_flags current_save_flags();

// The text as UTF-16 little-endian bytes without a mark, up to its first zero unit.
std::string utf16le_bytes(std::u16string_view text);

// The question before a save as Windows-1251 names at most this many of the changed characters.
inline constexpr std::size_t LOST_CHARACTERS_NAMED = 5;
// The characters of the text that Windows-1251 does not keep as they are, in order, each
// occurrence once: a best fit ("ü" as "u") changes a character as "?" does. A surrogate pair is
// one character; a lone surrogate is one too.
std::vector<char32_t> characters_lost_in_cp1251(std::u16string_view text);
// The question before such a text is saved as Windows-1251: how many characters change, the
// first LOST_CHARACTERS_NAMED different ones, and, for a text loaded from a UTF-8 file, that the
// file's form changes. Its buttons are SAVE_LOSS_BUTTONS.
std::u16string cp1251_loss_question(const std::vector<char32_t>& lost, bool loaded_as_utf8);
// Yes: save as UTF-8 instead; No: save as Windows-1251 with the changes; Cancel: no save.
inline constexpr std::u16string_view SAVE_LOSS_BUTTONS[] = {u"Запиши като UTF-8 файл",
                                                            u"Запиши в Windows-1251", u"Отказ"};

// The box after a load whose file has bytes not of its form: how many, that they stand as U+FFFD
// in the text, and that a save over the file asks first.
std::u16string undecoded_bytes_note(std::u16string_view file, const decoded_text& loaded);
// The question before a save over a file that would not come back as it was (kept_text's
// unkept_file): what besides the text the save changes. Its buttons are UNKEPT_FILE_BUTTONS.
std::u16string unkept_file_question(std::u16string_view file, std::size_t undecoded, bool utf16,
                                    bool mixed_line_ends);
// Yes: save over the file; No: no save.
inline constexpr std::u16string_view UNKEPT_FILE_BUTTONS[] = {u"Запиши", u"Отказ"};

// The name of the correction log beside a saved file of that bare name: "LOG_" and the name when
// it is longer than four characters and ends in ".txt" (any case), else "LOG_", the name, ".txt".
std::string correction_log_name(std::string_view bare_name);
// The correction log: the loaded file's bare name and an empty line (when a file is loaded), the
// log's lines, CR LF, then the count of corrections and of the different words corrected.
std::string correction_log_text(std::string_view loaded_bare_name, std::string_view log,
                                std::int32_t different, std::int32_t replacements);

// The number after "off-" in a path: nothing when there is no "off-", 0 when no number greater
// than 0 follows it.
std::optional<int> corpus_range_in_path(std::string_view path);

// The last part of a path, after its last "/" or "\".
std::u16string bare_file_name(std::u16string_view path);

// Loads the file into the pane (every pane's drop, the Open dialog and the recent file): the
// file becomes the current file, the form flags and the check state are reset for the text pane
// and the main window's lookup box, and the text replaces the pane's (RTF as rich text, only RTF
// on the result pane). A file too large (MAX_TEXT_FILE_BYTES), refused or unreadable is not
// loaded and does not become the current file; a box says why. True when the text was loaded.
bool dropped_file(platform::Pane* pane, std::u16string_view path);

// What a file's text taken into the text pane does to the text window's boxes: checking on, real
// time and the clipboard off.
void boxes_for_a_loaded_text();

// The box that confirms a saved file: user-interface text 140 and the path, captioned "Done!".
void saved_file_box(platform::Window* owner, std::u16string_view path);

// The text window's File and Help commands: Open (9787), Save (9788 Windows-1251, 9789 UTF-8,
// 9790 UTF-16) and About (9804). Save of a text from a marked UTF-16 file writes UTF-16 with its
// mark. A save as Windows-1251 of a text with characters the code page lacks asks first
// (cp1251_loss_question): UTF-8 instead, the changed text, or no save. A save over the text
// pane's file that would not give it back as it was asks too (unkept_file_question). True when
// the text was written.
void open_text_file();
bool save_text_file(SaveForm form);
void show_about_box();

// ---- the text pane's unsaved text ----

// Records the text pane's text as it is now as the text last loaded or saved, and how it was
// loaded from the file (its form, whether it comes back whole). Nothing without a text pane.
void keep_text_pane(const decoded_text& loaded, std::u16string_view file);
// Records it as saved; how it was loaded stays.
void text_pane_saved();
// Whether the text pane holds a text that differs from the one last loaded or saved (an empty
// pane has nothing to lose).
bool text_pane_unsaved();
// The buttons of the question before an unsaved text goes: Yes, No, Cancel.
inline constexpr std::u16string_view UNSAVED_TEXT_BUTTONS[] = {u"Запиши", u"Не записвай", u"Отказ"};
// Before the text window goes (its close, the program's end): a text pane with an unsaved text
// asks "Запиши" / "Не записвай" / "Отказ", the text window shown. True when the window may go:
// nothing unsaved, "Не записвай", or "Запиши" and the save wrote the text (in UTF-8 when the
// text came from a UTF-8 file, else in Windows-1251). False for "Отказ" or a save not made.
bool unsaved_text_may_go();

// ---- state (defined in ui/state.cpp) ----

// The text pane's text as last loaded or saved: its length and its digest, and how it was
// loaded: from a UTF-8 file, from a UTF-16 file with its mark, and whether a save over that file
// can give its bytes back as they were.
struct kept_text {
    text_fingerprint text;
    bool utf8 = false;
    Utf16Mark utf16 = Utf16Mark::none;
    // The file when a save over it changes more than the text: bytes that were not of its form,
    // mixed line ends. Empty otherwise, and once the user has let a save write over it.
    std::u16string unkept_file;
    std::size_t undecoded = 0;
    bool mixed_line_ends = false;
};
extern kept_text text_pane_kept;
