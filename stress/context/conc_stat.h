// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/conc_stat.h: how the entries of the context stress tables stand for one word,
// and the batch study that files every context hit of the right pane into review folders.
#pragma once
#include "platform/pane.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The information window and its two panes, where the matching entries are listed.
struct conc_stat_panes {
    platform::Window* info = nullptr;
    platform::Pane* top = nullptr;
    platform::Pane* bottom = nullptr;
};

// The windows the context stress tools read from and show in: the pane clicked last, whose
// selection is recorded; the text window, whose title shows it; the text window's upper label
// and status line; the information window's panes.
struct conc_windows {
    platform::Pane* focused = nullptr;
    platform::Window* text = nullptr;
    platform::Window* label_up = nullptr;
    platform::Window* status = nullptr;
    conc_stat_panes info;
};

// The summary line is cut to this many bytes.
inline constexpr std::size_t CONC_STAT_MAX = 127;

// The key colours of the listing: the form is the preferred stress, or it is not, for an entry
// of b_str_concat with and without the risk mark, and for one of b_str_concat_NO with a flag
// ("@" first or "#" second) and without.
inline constexpr std::uint32_t CONC_STAT_RISK_PREFERRED = 0xFFAA00;
inline constexpr std::uint32_t CONC_STAT_RISK_OTHER = 0x0055FF;
inline constexpr std::uint32_t CONC_STAT_NO_FLAG_OTHER = 0x5C5C5C;
inline constexpr std::uint32_t CONC_STAT_PREFERRED = 0xFF5500;
inline constexpr std::uint32_t CONC_STAT_OTHER = 0x000000;

// Counts the entries of b_str_concat (without a condition digit) and of b_str_concat_NO whose
// key's target word (get_indexed_word) is the word, without regard to case, and sums them up as
// "P c2 d2/e2 @a2 #h1 ##h2 (conc_NO) - - - c1 d1/e1 @a1 (conc)": P the word's preferred stress
// (empty when no entry matched), c the entries, d and e those whose form differs from P and
// equals it, a those with the risk mark ("@" or "@@"), h1 and h2 those flagged "#" and "##";
// "MISSING:m2" follows "##h2" when m2 entries of b_str_concat_NO have no form. The summary, cut
// to CONC_STAT_MAX bytes, goes into *out (emptied first), or with out null into the status line
// (the text window's) when it is there. With `list` given and its information window there, the
// matching entries of b_str_concat replace the text of its top pane and those of b_str_concat_NO
// that of its bottom pane, one "key value" a line, each key coloured by its table, flag and form.
// Returns the number of matching entries; 0, with nothing written, when both tables are empty.
int print_stress_concat_stat(std::string_view word, const conc_stat_panes* list, std::string* out,
                             platform::Window* status);

// For every token of the right-pane array whose stress is movable: the context lookup with its
// logs, then the token's entry of b_str_concat_NO (is_tsen_in_concat_NO2); an entry with a value
// writes the token's snippet (six tokens before, four after, marked, one line) into its batch
// study files under the result folder (write_conc_no_files). Returns the number of such entries.
int get_stress_from_conc_LOG();
