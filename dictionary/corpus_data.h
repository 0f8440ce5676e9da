// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/corpus_data.h: what the English corpus statistics and the maintenance lists say of one
// word: its corpus line (and its split's), and its "+del" and "+hard" lines. The lines of the
// lookup of a single word also go to corpusaccrue and harddelaccrue, from which it makes the
// balloon.
#pragma once
#include <cstddef>
#include <string_view>

#include "platform/pane.h"

// The colour of a corpus line.
inline constexpr std::uint32_t COLOUR_CORPUS_DATA = 0xB34517;
// corpusaccrue and harddelaccrue hold this many bytes, the terminating NUL's included.
inline constexpr std::size_t ACCRUE_SIZE = 1024;
// A marker line holds at most this many bytes, less one.
inline constexpr std::size_t MARKER_LINE_SIZE = 1024;

// Whether the lines also go to the balloon's notes (corpusaccrue, harddelaccrue).
enum class balloon_notes : bool { skip, collect };

// With LOAD_B_CORPUS on: "word value" of the word's b_corpus entry, or "word (not in the corpus)"
// when b_corpus does not hold it, as one coloured line; nothing for an entry without a value.
void print_corpus_data(platform::Pane* pane, std::string_view word,
                       balloon_notes notes = balloon_notes::skip);
// The corpus line of the word, then, when it has a split form (get_hyphen_info), the split's line
// and a line of 36 hyphens.
void print_corpus_data_Double(platform::Pane* pane, std::string_view word,
                              balloon_notes notes = balloon_notes::skip);
// In the English edition only: "word +del" with the b_english_deleted definition (or ", no del.
// definition"), then "word +hard" with the hard set's translation (or ", no definition").
void print_DEL_HARD_data(platform::Pane* pane, std::string_view word,
                         balloon_notes notes = balloon_notes::skip);
