// SPDX-License-Identifier: GPL-2.0-or-later
// engine/end/translation_memory.h: the last step of a full check on an English text: the text cut
// into sentences, each looked up whole in the sentence tables of the parallel corpus chosen by its
// final mark, then as a phrase in the corpus sets, and the Bulgarian written into the
// machine-translation pane; a sentence found nowhere goes to the phrase cover.
#pragma once
#include <string_view>

#include "engine/translate_text.h"
#include "foundation/base/records.h"

// The hit of the final mark's tables for a sentence key: the mark's first character, or its
// second when the first is a blank, picks the families; nullptr without a hit.
const arl3_rec* machine_sentence_hit(std::string_view end_mark, std::string_view key);

// Whether the memory runs at the end of this check: gl_MACHINE_TRANSLATION on, the
// machine-translation pane given to the run, the source not the lookup box's copy.
bool translation_memory_runs(const engine_run& run);

// Runs the memory over the records tok_floor to tok_end into the machine-translation pane: its
// text emptied first,
// the sentences written as they are found or covered (only those holding the filter pane's word
// when it holds one), the subtitle statistics after a subtitle text, then the pane's selection
// and first visible line as they were. Progress "machine: %d / %d" on the status line.
void translation_memory(const engine_run& run);
