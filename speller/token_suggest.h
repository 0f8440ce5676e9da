// SPDX-License-Identifier: GPL-2.0-or-later
// speller/token_suggest.h: the English suggestions of one token as a short report, and the
// definition lines of its suggestions, for the dictionary displays.
#pragma once
#include "foundation/base/records.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

// The note after a contraction line, by what isapostrophe found (APOS_DROPPED_G, APOS_CUT).
inline constexpr std::array<std::string_view, 2> gl_aposlong = {" in' -> ing", "no sets"};
// A definition longer than this is shown cut, followed by the ellipsis (0x85).
inline constexpr std::size_t DEFINITION_SHOWN = 100;
// The UTF-16 form of one definition line is cut to this many characters less one.
inline constexpr std::size_t DEFINITION_LINE_WIDE = 32'768;

// Empties out and the suggestion buffers (spelling_sh, spelling_long, gl_suggest_ct,
// false_positive). A word of wl_english stops there unless gl_ENGLIST_ALLWAYS_SUGGEST is on;
// any other word gets token_suggest2.
void token_suggest(std::string_view word, std::string& out);
// The report of the token in out, a CR LF after each line: for each part between hyphens (a
// leading hyphen, a run of hyphens and a final hyphen make no part of their own) either what
// isapostrophe derived and the sets that hold it, or the suggestions of spellcheck against
// wl_english; "   sub->" before a part followed by a hyphen (and, for the suggestions, before any
// part but the first). A token with a hyphen is then checked whole, so that the suggestion buffers
// hold its own suggestions.
void token_suggest2(std::string_view word, std::string& out);
// One definition line per suggestion of spelling_sh, looked up in list (b_en_bg or wl_english2),
// in bF and, numbered, without origin labels and with the display letters, in bW; both are
// emptied first.
void define_all_suggestions(std::span<const arl_rec> list);

// ---- state (defined in speller/state.cpp) ----

// The form the last contraction test derived.
extern std::string bf_deriv;
// The definition lines of the last define_all_suggestions, 8-bit and UTF-16.
extern std::string bF;
extern std::u16string bW;
