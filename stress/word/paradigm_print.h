// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/paradigm_print.h: the inflection tables of a Bulgarian lemma: plain listings for the
// dictionary editor and the numbered, labelled, coloured and stressed tables of the word display.
#pragma once
#include "platform/pane.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The plain listings hold at most this many UTF-16 characters; a longer one is cut after its
// last whole line. Lemmas and type names are read into buffers of the second and third size.
inline constexpr std::size_t PARADIGM_LISTING_CUT = 8191;
inline constexpr std::size_t PARADIGM_LEMMA_CUT = 127;
inline constexpr std::size_t PARADIGM_TYPE_NAME_CUT = 63;

// The colours of the tables (0x00BBGGRR).
inline constexpr std::uint32_t COL_TABLE_TEXT = 0x010101;
inline constexpr std::uint32_t COL_TABLE_GREY = 0x878787;
inline constexpr std::uint32_t COL_TABLE_ENDING = 0xFF00AB;
inline constexpr std::uint32_t COL_TABLE_LABEL = 0xFF0000;
inline constexpr std::uint32_t COL_TABLE_RANK = 0x00007F;
inline constexpr std::uint32_t COL_TABLE_RARE = 0x0000FF;
inline constexpr std::uint32_t COL_TABLE_ENGLISH = 0x008000;
inline constexpr std::uint32_t COL_TABLE_ENGLISH_RARE = 0xC0C0C0;

// Appends the table of the lemma's (UTF-16) forms in paradigm row `row` (whose name is
// type_name) to the pane, one slot per line: the tense headings of a verb, the slot number, the
// stem and the stressed ending, the slot's label, the type on slot 0, the form's rank or "рядка"
// and its markers from the word lists, the unchecked-stress note and, with machine translation on,
// its English equivalent. The stress comes from b_stress_file3 / b_stress_file32 for the lemma
// slot and from the stress services for the others; none at all while b_stress_file3 is empty.
// Leaves the caret at the start. A missing pane or a row outside the table prints nothing.
void PrintTypeFormsToRe(std::u16string_view lemma, int row, std::string_view type_name,
                        platform::Pane* pane);

// The panes that also get the second and the third table of a form with several analyses (the
// main window's long and hyphen panes); a null pane, or the pane printed into, gets nothing.
struct type_table_echoes {
    platform::Pane* second = nullptr;
    platform::Pane* third = nullptr;
};

// Appends to the pane the table of every lemma and paradigm the form belongs to, in the order of
// its analyses; only neighbouring analyses of the same lemma and row share a table. With several
// pairs a heading ("\"%s\" се среща в %i типа") comes first and the second and third tables are
// also appended to the echo panes. A form the full-form table lacks prints nothing. The pane
// repaints once, at the end.
void PrintBgTypeAuto(platform::Pane* pane, std::string_view form, const type_table_echoes& echoes);

// The windows the dictionary editor's listings read and write: the main window's short pane and,
// while the Input dialog exists (`input`), its first and second lemma panes, its preview pane and
// its two type boxes.
struct paradigm_windows {
    platform::Pane* short_pane = nullptr;
    platform::Window* input = nullptr;
    platform::Pane* input_first = nullptr;
    platform::Pane* input_second = nullptr;
    platform::Pane* input_down = nullptr;
    platform::Window* type_first = nullptr;
    platform::Window* type_second = nullptr;
};

// The plain listing of paradigm row `row` for the dictionary editor: the lemma is the first token
// of the Input dialog's first lemma pane (while the dialog exists) or of the short pane; one form
// per line, slots without a form and variants left out; without the check the type name follows
// the first form, with it each form the check rejects is followed by its suggestions (splits into
// two words removed unless keep_splits). The type boxes of the Input dialog get the type name;
// the text goes into the short pane and, with the Input dialog, into its preview pane and the
// clipboard (check) or its first lemma pane. An empty lemma changes no pane.
void PrintBgType(const paradigm_windows& w, char check, char keep_splits, int row);

// The same listing into out for the given lemma, which is left cut to its stem; out is empty for
// an empty lemma or a row outside the table.
void PrintBgTypeToBuffer(std::u16string& lemma, char check, char keep_splits, int row,
                         std::u16string& out);

// The forms of two lemmas (the Input dialog's first and second lemma panes) of two paradigms (the
// type names in its two type boxes) side by side, the stress of the second lemma carried to its
// forms; with mode not 0 each rejected form of the first lemma is followed by its suggestions
// without the second form (mode 3 also without splits). A type name no paradigm has shows "Wrong
// type 1" or "Wrong type 2" and prints nothing; rows of different slot counts are listed up to the
// smaller. The text goes into the short pane and the Input dialog's first or preview pane, and the
// clipboard.
void PrintBgType2(const paradigm_windows& w, char mode);
