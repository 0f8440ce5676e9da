// SPDX-License-Identifier: GPL-2.0-or-later
// engine/reporters.h: the reporters of the punctuation phase that find dashes glued to a word
// and words that begin with a small letter after a sentence end.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/check_windows.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"
#include "platform/pane.h"

// The part of a run's state the reporters share with the rest of the punctuation phase. The
// cursor and the last three values are scratch the phase reuses between reports.
struct reporter_context {
    const sen_rec* first = nullptr;  // the token array walked, first to end (exclusive)
    const sen_rec* end = nullptr;
    const sen_rec* cursor = nullptr;
    platform::Pane* out = nullptr;              // the report pane
    platform::Pane* src = nullptr;              // the checked text; hits are underlined there
    check_source source = check_source::other;  // where the checked text comes from
    platform::Window* status = nullptr;         // the status line that shows progress
    std::vector<punctuation_category>* kept = nullptr;  // where written categories are kept
    std::int32_t insert_at = 0;                         // where the last line was appended
    std::int32_t hit_length = 0;                        // of the last line printed
    std::int32_t suggestion_length = 0;
};

// Characters, by their Windows-1251 codes.

// Each reporter walks the array, and for every fault appends a line to the report pane: the hit
// text bold in the found colour and the suggestion plain in the suggestion colour, under the
// label (bold, heading colour) printed before its first fault, and closes with an empty line when
// it found any. With TEXT_COLORING on and a source other than the lookup box's copy the hit is
// underlined in the found colour in the source pane. Labels are UTF-16; marks Windows-1251.

// A small letter after the mark (".", "?" or "!") and one blank; not after "..", an initial, a
// Roman numeral and "в" ("XV в. след"), or "в пр.Хр." and its kin.
void print_punct_space_small_letter(reporter_context& ctx, std::u16string_view label, char mark);
// A small letter after a sentence end and a line break.
void print_punct_nl_small_letter(reporter_context& ctx);
// Subtitle texts only (gl_fg_subtitle): a small letter at the start of the block after a block
// that ends with the mark.
void print_subt_punct_space_small_letter(reporter_context& ctx, std::u16string_view label,
                                         char mark);
// A dash glued to the word before it and followed by a blank or tab: "дума— ".
void print_slepen_before(reporter_context& ctx, std::u16string_view label, char dash);
// The same with a quote or bracket between: "дума»— ".
void print_slepen_before2(reporter_context& ctx, std::u16string_view label, char dash);
// A blank or tab, then the mark glued to the next word: " —дума".
void print_slepen_next(reporter_context& ctx, std::u16string_view label, char mark);
// The same with a quote or bracket between: " —«дума".
void print_slepen_next2(reporter_context& ctx, std::u16string_view label, char mark);

enum class reporter_kind : std::uint8_t {
    space_small_letter,
    nl_small_letter,
    subt_space_small_letter,
    slepen_before,
    slepen_before2,
    slepen_next,
    slepen_next2,
};

// One of the calls the punctuation phase makes.
struct reporter_call {
    reporter_kind kind;
    std::u16string_view label;  // empty for nl_small_letter, which has its own
    char mark;
};

// The twenty calls in their order.
std::span<const reporter_call> glued_dash_and_small_letter_calls();
// Makes every call of the table, in order.
void print_glued_dashes_and_small_letters(reporter_context& ctx);
// The two runs the punctuation phase makes at their places: the small-letter calls of the table
// (its first seven), then, later, the glued-dash calls (the other thirteen), each run in order.
void print_small_letters(reporter_context& ctx);
void print_glued_dashes(reporter_context& ctx);
