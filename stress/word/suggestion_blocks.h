// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/suggestion_blocks.h: the spelling block and the corpus block of the word display: the
// verdict of a word with its suggestions, and what the corpus frequency list knows around it.
#pragma once
#include "platform/pane.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The annotation copy and the stress guess hold at most this many bytes.
inline constexpr std::size_t BLOCK_ANNOTATION_CUT = 1023;
inline constexpr std::size_t BLOCK_GUESS_CUT = 127;
// The maintainer line pairing a word with its first suggestion needs the suggestion's first
// blank within this many bytes of its line.
inline constexpr std::size_t BLOCK_PAIR_BLANK_LIMIT = 62;
// Alphabetical neighbours shown on each side of a word in the corpus list (the second in
// maintainer mode).
inline constexpr int CORPUS_NEIGHBOURS = 14;
inline constexpr int CORPUS_NEIGHBOURS_MAINTAINER = 39;

// The colours of the blocks (0x00BBGGRR).
inline constexpr std::uint32_t COL_HEAD_LOWER = 0x2A00FF;
inline constexpr std::uint32_t COL_HEAD_UPPER = 0xFF55FF;
inline constexpr std::uint32_t COL_HEAD_ACCEPTED = 0xFF3800;
inline constexpr std::uint32_t COL_HEAD_LATIN = 0x00FF00;
inline constexpr std::uint32_t COL_BLOCK_USER = 0xFF2A55;
inline constexpr std::uint32_t COL_BLOCK_NOTES = 0x878787;
inline constexpr std::uint32_t COL_BLOCK_PAIR = 0x010101;
inline constexpr std::uint32_t COL_BLOCK_LIST_WORD = 0x271FCA;
inline constexpr std::uint32_t COL_CORPUS_FORM = 0x020202;
inline constexpr std::uint32_t COL_CORPUS_ARTICLE = 0x797979;
inline constexpr std::uint32_t COL_CORPUS_REST = 0x404040;

// Where a spelling or corpus block goes: the information window's lower pane shows it whole, any
// other pane only its verdict line, unless in maintainer mode.
enum class BlockPane { info_bottom, other };

// Appends the spelling block of a Bulgarian word: the headword and the check's annotation with
// its corpus count (and, in maintainer mode, a stress guess), then, in the information window's
// lower pane or in maintainer mode, one display line per one-word suggestion, and the word's
// b_bulgarian_n and b_bulgarian_olvek lines. The check runs with gl_TREAT_AS_UNKNOWN off
// (restored). Returns 0 and writes nothing for an empty word and, unless gl_ALLWAYS_SUGGEST is on,
// for a word the check accepts or finds risky, a synonym or a dialect word; else 1. Overwrites
// glSug.
int print_suggestions_for_one_word(platform::Pane* pane, std::string_view word, BlockPane where);

// Appends, in the information window's lower pane or maintainer mode only, the corpus block of a
// word: "(липсва в корпуса)" for a word of neither the corpus nor the main list, the same-paradigm
// and other-paradigm forms in the corpus, its close spellings and its alphabetical neighbours in
// the corpus list, each by its stress-list line or its corpus line (count and, in stress mode, its
// stresses). Returns 0 for an empty corpus list or word, else 1. Overwrites the suggestion
// buffers and collector slots 90 and 91.
int print_suggestions_for_corpus_word(platform::Pane* pane, std::string_view word, BlockPane where);
