// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/display.h: a display as text and coloured ranges, built apart from any pane, then
// appended to a pane and coloured in one step.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/records.h"
#include "platform/pane.h"

// Whether a list record has a value to show: a key alone, or a key with an empty value, has none.
inline bool has_value(const arl_rec* entry) {
    return entry != nullptr && entry->value != nullptr && entry->value[0] != '\0';
}

// A range of a display's text to colour, end exclusive, counted in the display's own characters.
struct display_range {
    std::int32_t start;
    std::int32_t end;
    std::uint32_t colour;
    bool bold;
    bool operator==(const display_range&) const = default;
};

// What a pane is given: UTF-16 text as the pane shows it (substitute letters in their display
// forms, each line end one "\r"), and the ranges to colour in it.
struct display_block {
    std::u16string text;
    std::vector<display_range> ranges;
};

// The pane form of Windows-1251 text: display letters (ReplaceAChars), CR LF and LF as "\r".
std::u16string shown_text(std::string_view cp1251);
// The same for UTF-16 text.
std::u16string shown_textW(std::u16string_view text);

// Appends the text of a Windows-1251 piece to the block, returning where it starts; with a
// colour, the piece is coloured too.
std::int32_t add_text(display_block& block, std::string_view cp1251);
std::int32_t add_coloured(display_block& block, std::string_view cp1251, std::uint32_t colour,
                          bool bold);

// Appends the block at the end of the pane (the caret goes there first) and colours its ranges
// from where it began, then leaves the caret at the end. Returns that start position; nothing for
// a pane that does not exist (returns -1).
std::int32_t append_block(platform::Pane* pane, const display_block& block);
// Colours one range of the pane: the colour, with bold set or cleared.
void colour_range(platform::Pane* pane, std::int32_t start, std::int32_t end, std::uint32_t colour,
                  bool bold);

// Appends text to a collector of at most `size` bytes (the terminating NUL's byte included).
void append_cut(std::string& collector, std::string_view text, std::size_t size);
