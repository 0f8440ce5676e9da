// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/coloured_lines.h: a line of a corpus display as its text and the ranges that colour it,
// built without a pane and then appended at the end of one.
#pragma once
#include "platform/pane.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A display line is formatted into 1,024 bytes: 1,023 characters of text.
inline constexpr std::size_t COLOURED_LINE_ROOM = 1024;
inline constexpr std::size_t COLOURED_LINE_MAX = COLOURED_LINE_ROOM - 1;

// What a range changes: the colour with bold switched off, the colour with bold on, bold alone
// (the colour stays), or the colour alone (bold stays).
enum class Paint : std::uint8_t { plain, bold, bold_only, colour_only };

// Characters [from, to) of the line, counted from its first byte.
struct PaintRange {
    std::int32_t from;
    std::int32_t to;
    std::uint32_t colour;
    Paint paint = Paint::plain;
    bool operator==(const PaintRange&) const = default;
};

struct ColouredLine {
    std::string text;
    int line_ends = 1;
    std::vector<PaintRange> ranges;
};

// A position or length in a line as the pane counts it.
inline std::int32_t line_pos(std::size_t n) { return static_cast<std::int32_t>(n); }

// Appends the text cut to COLOURED_LINE_MAX bytes.
void append_cut(std::string& line, std::string_view text);
// Every "_" of the text becomes a blank.
void blanks_for_underscores(std::string& text);

// The three steps of every display line: the caret to the end of the pane (its end p noted), the
// text and its line ends appended, then each range coloured in order from p; a range is clipped
// to the text, and an empty one is left out. Returns p. A pane that does not exist is left alone.
std::int32_t append_coloured_line(platform::Pane* pane, const ColouredLine& line);
// A line in one colour, plain.
std::int32_t append_line_in(platform::Pane* pane, std::string_view text, std::uint32_t colour,
                            int line_ends = 1);
// An empty line: no text and one line end.
void append_empty_line(platform::Pane* pane);
