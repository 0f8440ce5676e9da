// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/panes/pane_text.h: the one place where text crosses into and out of a pane.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/pane.h"
#include "platform/window.h"

// Streams run in chunks of this size; the progress display counts them.
inline constexpr std::size_t STREAM_CHUNK = 4096;

// Setters. Windows-1251 (ACP), UTF-16 (Wide) or UTF-8 text. "Selection" setters replace the
// selection or insert at the caret; "def" setters replace the whole text and discard the undo
// history. Only WideToREUndo is undoable. "Kill" setters silence the pane's notifications for the
// change and restore its event mask; the others let the pane notify its owner (so setting the text
// window's right pane starts a check run). Setters without "NoFocus"/"def" give the pane the focus
// through SetFocusKIV. A pane that does not exist is left alone.
void ACPtoRE(platform::Pane* pane, std::string_view text);
void ACPtoREKill(platform::Pane* pane, std::string_view text);
void ACPtoREKillNoFocus(platform::Pane* pane, std::string_view text);
void ACPtoREdef(platform::Pane* pane, std::string_view text);
void ACPtoREdefKill(platform::Pane* pane, std::string_view text);
void WideToRE(platform::Pane* pane, std::u16string_view text);
void WideToREUndo(platform::Pane* pane, std::u16string_view text);
void WideToRENoFocus(platform::Pane* pane, std::u16string_view text);
void WideToREdef(platform::Pane* pane, std::u16string_view text);
void WideToREKillNoFocusDef(platform::Pane* pane, std::u16string_view text);
void UTF8toRE(platform::Pane* pane, std::string_view text);

// Readers: the text cut to a buffer of n units (n - 1 characters and the NUL the buffer ends with).
// REtoWide keeps the pane's lone CR line ends, REtoWideCRLF writes CR LF.
std::u16string REtoWide(const platform::Pane* pane, std::size_t n);
std::u16string REtoWideCRLF(const platform::Pane* pane, std::size_t n);
std::u16string REtoWide_SELECTION(const platform::Pane* pane, std::size_t n);
std::string REtoACP_SELECTION(const platform::Pane* pane, std::size_t bytes);
// The length of the pane's text, each line end one character.
std::int32_t GetReEndOffset(const platform::Pane* pane);

// The first and second words of a one-line lookup or input box: the text with extra blanks
// removed, up to the first blank before the first line end, or up to the first line end.
std::u16string GetREFirstToken(const platform::Pane* pane);
std::u16string GetRESecondToken(const platform::Pane* pane);

// Caret and selection. SelectReStart and SelectReEnd return the resulting selection.
void move_carret_to_the_start(platform::Pane* pane);
platform::Range SelectReStart(platform::Pane* pane);
platform::Range SelectReEnd(platform::Pane* pane);
// Moves both ends of the selection by n characters (never before the start of the text).
void MoveCarret(platform::Pane* pane, std::int32_t n);
// Scrolls the pane so that the line of its caret (the end of the selection) shows.
void scroll_to_caret(platform::Pane* pane);

// A pane's text told apart from another by its length and digest, without keeping a copy of it.
struct text_fingerprint {
    std::size_t length = 0;
    std::size_t digest = 0;
    bool operator==(const text_fingerprint&) const = default;
};
// The fingerprint of the pane's text now; the empty text's when the pane does not exist.
text_fingerprint fingerprint_of(const platform::Pane* pane);
// Replaces the pane's whole text with `text` as one undo step, its change notice sent: the check
// that notice starts, and the colouring it gives the new text, undo with it, so that a single
// Undo brings back the text that was there. The focus stays where it is. Nothing without a pane.
void replace_all_undoably(platform::Pane* pane, std::u16string_view text);

// The pane being streamed and whether its caller wants the progress display: while both are set,
// each chunk writes the number of bytes done into the caption of the pane's parent window.
extern platform::Pane* gl_stream_RE;
extern bool gl_stream_bottom;

// Replaces the pane's whole content with the plain Windows-1251 text of an open file, from its
// current position to its end. A read error shows "EditStreamCallbackIn fread failed" and ends
// the stream with what was read.
void StreamFileIntoRichEdit(std::FILE* file, platform::Pane* pane);
// Replaces the pane's whole content with the RTF string, its notifications silenced meanwhile.
void StreamRtfStringIntoRichEdit(std::string_view rtf, platform::Pane* pane);
// Writes the pane's content as RTF to an open file, flushing each chunk; a write error shows
// "EditStreamCallbackSaveRtf fwrite failed" (owned by the main window) and ends the stream.
void StreamSaveRtf(std::FILE* file, platform::Pane* pane);
// The size in bytes of the pane's content as RTF, as a 32-bit count.
std::uint32_t StreamCheckSize(platform::Pane* pane);
// The pane's content as RTF.
std::string StreamRichEditInfoString(platform::Pane* pane);

// Loads a Windows-1251 file, shown through the display mapping, as the pane's whole text; a
// missing file is created empty. Returns 1, or 0 after the box "Cannot open ..." (owned by the
// main window) when the file cannot be opened; the pane then keeps its text.
int LoadFileToRe(std::u16string_view path, platform::Pane* pane);
// Sets the rest of an open Windows-1251 file as the pane's whole text; returns 1.
int LoadOpenedFileToRe(std::FILE* file, platform::Pane* pane);
// The block is a run of NUL-terminated Windows-1251 lines ended by an empty one. Unless the pane
// already holds at least as much text, the lines are joined (a CR where the next line begins with
// LF, else a blank), mapped for display and set as the pane's whole text.
void FileInMemoryToRichEdit(std::string_view block, platform::Pane* pane);

// Shows the folder dialog owned by the window; a chosen folder's path becomes the whole text of the
// pane and the answer is 1; 0 when the user cancels.
int BrowseForFolderWToRE(platform::Window* owner, platform::Pane* pane);
// The text window's text pane as it was last loaded, saved or checked: a text that differs from it
// holds typing the user has not kept yet, which a program change must not replace unasked.
extern text_fingerprint gl_text_pane_checked;
