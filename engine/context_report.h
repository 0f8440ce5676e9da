// SPDX-License-Identifier: GPL-2.0-or-later
// engine/context_report.h: the maintainer's report of the words a stress-mode check stressed from
// the context stress tables, with the entry that decided each.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/translate_text.h"

// Every this many tokens the report shows the words around the token it has reached.
inline constexpr int CONTEXT_REPORT_CONTEXT_EVERY = 500;
// Keys of this many words and more are numbered from this number on instead of by their count.
inline constexpr int CONTEXT_REPORT_RUNNING_FROM = 5;

// The colour of a report line: the entry's key holds a Latin letter, its key has four words, its
// form is the word's preferred stress, or none of these.
std::uint32_t context_report_colour(std::string_view key, int words, bool preferred);

// In maintainer mode, when the check did not come from the audio button and text colouring is
// on: one line per token stressed from the context tables, "%u. %s -> %s %s (%d)" (the key's word
// count, or a running number for keys of CONTEXT_REPORT_RUNNING_FROM words and more; the word; the
// key and value; the token's number in the text), a grey line of the surrounding words every
// CONTEXT_REPORT_CONTEXT_EVERY tokens, and the number of single-word keys at the end.
void write_context_stress_report(const engine_run& run);
