// SPDX-License-Identifier: GPL-2.0-or-later
// speller/word_verdict.h: what the per-word check says of a word beside its annotation (the colour
// of the verdict and its flags), and the lookups its verdicts share.
#pragma once
#include "foundation/base/records.h"

#include <cstdint>
#include <string>
#include <string_view>

// The verdict colours (COLORREF, 0x00BBGGRR). The report pane and the click handler of the result
// pane compare them by value.
inline constexpr std::uint32_t gl_col_nosug = 0x080808;  // accepted, user list, skipped, none
inline constexpr std::uint32_t COL_TREATED_AS_UNKNOWN = 0xCDCDCD;
inline constexpr std::uint32_t COL_MISSPELLING = 0xFF552A;
inline constexpr std::uint32_t COL_DIALECT = 0xFF5555;
inline constexpr std::uint32_t COL_BETTER_SYNONYM = 0xFF2A55;
inline constexpr std::uint32_t COL_RISKY = 0xFA2A55;
// Suggestions from the generator, a split of glued punctuation, comparison-prefix alternatives.
inline constexpr std::uint32_t COL_SUGGESTIONS = 0x007F00;
// Latin look-alikes, digits or other scripts inside a Bulgarian word.
inline constexpr std::uint32_t COL_MIXED_SCRIPT = 0x20C000;

// A value of a list is recased into at most this many characters.
inline constexpr std::size_t RECASED_VALUE_CUT = 511;
// A working copy of the word holds at most this many characters.
inline constexpr std::size_t WORD_COPY_CUT = 1023;

// What a call of the check returns beside its annotation. Every member but `value` is reset at
// the start of a call; `value` is only set by the verdicts that accept a word of the main list,
// so the caller presets it.
struct lensug_result {
    std::uint32_t colour = gl_col_nosug;
    std::uint8_t has_latin = 0;  // the scan met a Latin letter
    // The word is accepted: a user list, the main list or the full-form table, a known word
    // behind a comparison prefix, or a number with an accepted second part.
    std::uint8_t known = 0;
    // The main-list value of the word (or of the word behind a comparison prefix), null for an
    // entry without one; it points into the list's pool and lives for the whole run.
    const char* value = nullptr;
    std::uint8_t upper_skipped = 0;  // a capitalised Bulgarian word was left unchecked
    std::uint8_t user_list = 0;      // the word is in b_bulgarian_custom or b_bulgarian_new
};

// The entry of w in list `list` of b_glob, without regard to case; nullptr when absent.
const arl_rec* list_entry(int list, std::string_view w);
bool in_list(int list, std::string_view w);
// Whether the full-form table holds w. The table is consulted only while its count differs from
// the main list's: otherwise the main list already holds every form it has.
bool in_full_form_table(std::string_view w);
// The value in the case of the word (capitalize_suggestion), cut to RECASED_VALUE_CUT.
std::string recased_value(std::string_view word, std::string_view value);
// Runs spellcheck_bg against the main list; true when it has suggestions (in spelling_sh).
bool bg_suggestions(std::string_view w);
