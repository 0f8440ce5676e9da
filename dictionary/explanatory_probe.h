// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/explanatory_probe.h: the maintainer's look into the explanatory dictionary
// b_bulgarian_M for a looked-up Bulgarian word: its lemmas (or, for a word the main list lacks,
// the forms of the paradigms its ending fits) and the word itself, each tried with the stress mark
// at every place and a series of homonym numbers, particles and punctuation after it.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "dictionary/lookup_key.h"
#include "platform/pane.h"

// Headwords are tried from this many characters of a candidate with its stress mark.
inline constexpr std::size_t PROBE_MAX = 39;
// At most this many lemmas are candidates.
inline constexpr int PROBE_LEMMAS_MAX = 6;
// An entry line is cut to this many characters.
inline constexpr std::size_t PROBE_LINE_MAX = 4095;
inline constexpr std::uint32_t COLOUR_PROBE_HEADING = 0x878787;
inline constexpr std::uint32_t COLOUR_PROBE_WORD = 0xFF00AB;

// The endings tried after every probe, in order ("_" stands for a blank, as in every list).
std::array<std::string_view, 33> probe_endings();

// The entries of the key's candidates in b_bulgarian_M, under "тълковен:" and, for each further
// candidate, "тълковен (друга лема):", into the target pane (the primary one, or the info
// window's top pane for the info window's bottom pane as primary when the key has no Bulgarian
// article and was not selected in that top pane) and also into the text window's bottom pane. Only
// in maintainer mode, with gl_cancel clear, a loaded list and not for a stressed word selected in
// the info window's bottom pane.
void print_explanatory_entries(std::string_view key, LookupSource from, const lookup_windows& w,
                               const lookup_panes& panes, bool stressed_in_info_bottom);
