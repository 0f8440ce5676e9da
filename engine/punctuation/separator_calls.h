// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/separator_calls.h: the separator-pattern categories of the punctuation phase
// in their order, with the places of the small-letter and glued-dash reporters among them, and the
// suggestions of their patterns (generated from data/builtin/tables/punctuation).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

enum class separator_step_kind : std::uint8_t {
    call,                    // one category: count the separators that hold the pattern
    small_letter_reporters,  // the small-letter reporters run here
    glued_dash_reporters,    // the glued-dash reporters run here
};

// When a call is left out.
enum class separator_condition : std::uint8_t {
    none,
    no_fg_subtitle,       // when gl_fg_subtitle is on
    not_frame_numbered,   // in the frame-numbered subtitle layout ("{", then "}{")
    not_subtitle_layout,  // in the time-coded ("-->" in the third separator) or frame-numbered one
    no_novel_mode,        // when gl_NOVEL_MODE is on
};

// One step of the sequence; name and pattern are empty for the places of the reporters.
struct separator_step {
    separator_step_kind kind;
    std::u16string_view name;  // the heading of the category's block
    std::string_view pattern;  // Windows-1251, 1 to 15 bytes, found byte for byte
    separator_condition condition;
};

// The text printed after a pattern: " -> " and the alternatives, separated by " | ".
struct separator_suggestion {
    std::string_view pattern;
    std::string_view text;
};

// gl_separator_call_ct (125, the steps of kind call), gl_separator_steps in their order,
// gl_separator_suggestions.
#include "separator_calls.inc"

inline constexpr std::string_view NO_SEPARATOR_SUGGESTIONS = " -> no suggestions";

// The suggestion text of a pattern, compared whole.
constexpr std::string_view separator_suggestion_of(std::string_view pattern) {
    for (const separator_suggestion& s : gl_separator_suggestions)
        if (s.pattern == pattern) return s.text;
    return NO_SEPARATOR_SUGGESTIONS;
}
