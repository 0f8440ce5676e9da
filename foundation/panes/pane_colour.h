// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/panes/pane_colour.h: colouring ranges of a pane and the marks of a dictionary article.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/pane.h"

inline constexpr std::uint32_t COLOUR_TRANSCRIPTION = 0xFE5500;
inline constexpr std::uint32_t COLOUR_SENSE_NUMBER = 0xFF5500;
// The effects bit that makes text bold.
inline constexpr std::uint32_t EFFECT_BOLD = 0x1;
// The effects bit that makes text italic.
inline constexpr std::uint32_t EFFECT_ITALIC = 0x2;
// The effects bit that underlines text.
inline constexpr std::uint32_t EFFECT_UNDERLINE = 0x4;
// The mask of ColorRangeOn that sets both the colour and the bold effect.
inline constexpr std::uint32_t COLOUR_AND_BOLD = platform::FORMAT_COLOUR | platform::FORMAT_BOLD;
// Sense numbers 1 to 36 are looked for in an article.
inline constexpr int MAX_SENSE_NUMBER = 36;

// Selects start..end (with the pane's notifications silenced and the selection hidden) and applies
// the masked colour and bold; the selection stays on the range. NoHide leaves the selection shown.
void ColorRangeOn(platform::Pane* pane, std::int32_t start, std::int32_t end, std::uint32_t mask,
                  std::uint32_t colour, std::uint32_t effects);
void ColorRangeOnNoHide(platform::Pane* pane, std::int32_t start, std::int32_t end,
                        std::uint32_t mask, std::uint32_t colour, std::uint32_t effects);
// Selects the range and makes it bold, 10 points, 5 points below the base line, in the colour.
void ColorRangeBig(platform::Pane* pane, std::int32_t start, std::int32_t end,
                   std::uint32_t colour);

// A range of an article's text, end exclusive.
struct TextSpan {
    std::int32_t start;
    std::int32_t end;
    bool operator==(const TextSpan&) const = default;
};

// A run of Latin text to make bold; `plain` is one character inside it to make not bold again
// (an opening parenthesis), or -1.
struct LatinRun {
    std::int32_t start;
    std::int32_t end;
    std::int32_t plain;
    bool operator==(const LatinRun&) const = default;
};

// Whether a bracket group that starts at text[open] is a transcription rather than a label.
bool is_transcription_group(std::u16string_view text, std::size_t open);

// The range finders behind the colourers; positions are relative to the text.
std::vector<TextSpan> find_transcriptions(std::u16string_view text, bool first_line);
std::vector<TextSpan> find_sense_numbers(std::u16string_view text, bool first_line);
std::vector<TextSpan> find_sense_numbers_on_one_line(std::u16string_view text, bool first_line);
std::vector<LatinRun> find_latin_runs(std::u16string_view text, bool skip_first_line);

// The article colourers: `text` is the pane's text from position `base` on.
void ColorTranscription(platform::Pane* pane, std::u16string_view text, std::int32_t base,
                        bool first_line);
// Colours sense numbers I., II., ... at positions[1] .. positions[count] (positions[0] unused).
void ColorRoman(platform::Pane* pane, std::span<const std::int32_t> positions, int count);
void ColorNumeric(platform::Pane* pane, std::u16string_view text, std::int32_t base,
                  bool first_line);
// Puts the caret at 0 when done.
void ColorNumericOnOneLine(platform::Pane* pane, std::u16string_view text, std::int32_t base,
                           bool first_line);
// Puts the caret at 0 when done.
void ColorLatin(platform::Pane* pane, std::u16string_view text, std::int32_t base,
                bool skip_first_line);

// How many leading characters two Windows-1251 strings share, ignoring case.
int start_overlap(std::string_view a, std::string_view b);

// Makes the pane's first character upper case (upper true) or lower case as an undoable change,
// keeps the selection and gives the pane the focus. An empty pane is left alone.
void CapitalizeRE(platform::Pane* pane, bool upper);
