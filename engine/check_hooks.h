// SPDX-License-Identifier: GPL-2.0-or-later
// engine/check_hooks.h: the services of the dictionary and export folders that a full check
// calls, reached through hooks that start-up fills; until then each answers as if its data were
// absent.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/base/records.h"
#include "foundation/text/tokens.h"
#include "platform/pane.h"

// What the dictionary neighbourhood of a word gives: the chunk of the main list around it, the
// word's character position in the chunk, its line there and whether the word itself was found.
struct rich_chunk {
    std::string chunk;
    int position = 0;
    int line = 0;
    bool found = false;
};

// Whether the word has no place among the entries of the chunk's list: it is not a key, and not
// even the entry it falls on begins as it does, so that no entry of the list does (a dialogue
// line's dash, a quote, a digit, an empty text). Its neighbourhood would be a stretch of the list
// unrelated to it, at the list's start or end.
bool chunk_found_nothing(const rich_chunk& chunk, std::string_view word);

struct check_hooks {
    // The neighbourhood of a word in the main list; false when it is not available (stand-in).
    bool (*GetRichChunkBg)(std::string_view word, rich_chunk& out);
    // The neighbourhood of an English word in the dictionary table (its sorted records): false
    // when it is not available (stand-in).
    bool (*GetRichChunk)(std::span<const arl_rec> table, std::string_view word, rich_chunk& out);
    // The status lines, the deleted and hard markers and the corpus data of an English word,
    // written into the pane (which may be missing); the last two also collect the balloon's notes
    // in harddelaccrue and corpusaccrue. Stand-ins: nothing written.
    void (*PrintH_Triple)(platform::Pane* pane, std::string_view word);
    void (*print_DEL_HARD_data)(platform::Pane* pane, std::string_view word);
    void (*print_corpus_data_Double)(platform::Pane* pane, std::string_view word);
    // Pronounces an English word. Stand-in: nothing.
    void (*say_word_outer)(std::string_view word);
    // Dictionary displays written into a pane. Stand-ins: nothing written.
    void (*print_multiline_english_definition_to_re)(platform::Pane* pane, std::string_view word);
    void (*print_English_definition)(platform::Pane* pane, std::string_view word);
    void (*print_EN_detailed_SHORTER)(platform::Pane* pane, std::string_view word);
    // Appends the one-line dictionary entry of an English word to the pane. Stand-in: nothing.
    void (*WriteOneLineKeyPlusStem)(platform::Pane* pane, std::string_view word);
    // Exports of a checked text's tokens. Stand-ins: nothing.
    void (*export_sorted_tokens_and_spaces)(const sen_rec* first, const sen_rec* end,
                                            std::string_view tag);
    void (*export_duplicate_strings)(const sen_rec* first, const sen_rec* end,
                                     std::string_view tag);
    // Lays a translation over the subtitle blocks of its source into out (emptied first): each
    // block's number and time line, then its part of the translation; without time lines the
    // translation as it stands. Returns where the first translated text begins in out. Stand-in:
    // the translation copied unchanged, returning 0.
    std::size_t (*mix_many_time_codes)(std::string_view translation, std::string_view source,
                                       std::string& out);
    // The maintainer's phrase study over the token array of the source pane: with one_word_mode
    // false every context of the target (none: empty) or of each word of the list "a" filed in
    // the result folder, else the study of the bulk file's word. Returns 0, or -1 when it could
    // not write. Stand-in: 0, nothing written.
    int (*PUNC_phrase_from_a)(platform::Pane* source, int unused, std::string_view target,
                              bool one_word_mode);
};

// The table of stand-ins.
check_hooks check_hook_standins();

// ---- state (defined in engine/state.cpp) ----

// What the full check calls; the stand-ins until start-up or a test installs others.
extern check_hooks check_hook;
