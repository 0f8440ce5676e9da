// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/anchor_window.h: the aligner's English context window around an anchor, and its candidate
// set: every Bulgarian word that a word or phrase of the window may be translated by according to
// the corpus sets, kept in collector slot SLOT_CANDIDATES. Phrases found are marked in the pane.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/sets/phrase_keys.h"
#include "foundation/text/tokens.h"
#include "platform/pane.h"

// The match ring of the window search holds this many positions: a window never grows past it.
inline constexpr int MATCH_RING = 256;
// The candidate set of the current anchor.
inline constexpr int SLOT_CANDIDATES = 0;
// The longest phrase looked up, and the longest with CORPUS_MAXTWO.
inline constexpr int PHRASE_LONGEST = 6;
inline constexpr int PHRASE_LONGEST_MAXTWO = 2;
// Of a lemma list, so many become candidates: under one part of speech, and of all analyses.
inline constexpr std::size_t LEMMAS_SAME_POS = 3;
inline constexpr std::size_t LEMMAS_ALL = 6;
// Marks of a matched phrase of 3, 4, and 5 or 6 words.
inline constexpr std::uint32_t COLOUR_PHRASE_3 = 0x319F71;
inline constexpr std::uint32_t COLOUR_PHRASE_4 = 0xFF9800;
inline constexpr std::uint32_t COLOUR_PHRASE_LONG = 0xFF2AAA;

// The word without a leading "най-" (6 characters or more) or "по-" (5 or more), either case of
// the first letter.
std::string_view without_degree(std::string_view w);

// The window: tokens first..last (both included) and its length W.
struct context_window {
    std::ptrdiff_t first = 0;
    std::ptrdiff_t last = 0;
    int length = 0;
};

// The window around tokens[anchor]: backwards and forwards from the anchor while fewer than
// `wide` tokens have been counted on that side, "the", "a", "an" and "of" not counted; W is the
// number of tokens less the "of" tokens met. The window stops growing when W reaches MATCH_RING.
context_window anchor_window(std::span<const sen_rec> tokens, std::ptrdiff_t anchor, int wide);

// The English word without a final "'s" (any apostrophe, unless it is a contraction of
// gl_fixed05) or without the apostrophe of a final "s'", for words of 5 to 125 characters; any
// other word as it is.
std::string possessive_key(std::string_view word);
// The one-word key of an English word: its possessive_key; empty for "the", "a", "an" and "of".
std::string single_word_key(std::string_view word);

// The candidates of one set's value for the English key, appended to out: by the set's family
// (noun, adjective, verb, reflexive, adverb, every word, generic). Returns false when the value
// gives nothing and does not count as a match (a verb of an excluded paradigm). With `debug`, the
// maintainer's lines are appended to it: "- AD ", "- ", "- N " or "- SE ", the key, two blanks and
// the value for a value that the adjective or adverb, verb, noun or reflexive treatment left to the
// generic one, and "N1 SWITCH key  value paradigm" when b_english_types forces the paradigm.
bool value_candidates(int set, std::string_view key, std::string_view value,
                      std::vector<std::string>& out, std::vector<std::string>* debug = nullptr);

// The paradigm of the Bulgarian noun translations of the English key: the one b_english_types
// gives it (-1 for an entry without a value), else the first noun paradigm of the translation
// (-1 for none).
int noun_paradigm_of(std::string_view key, std::string_view value);

// The form of a Bulgarian noun chosen by its gender and form slot, paradigm `paradigm` preferred
// (-1: any): masculine slots 1 and 2 and feminine and neuter slot 1 give the lemma, masculine
// slot 4 the lemma's slot 3, feminine and neuter slot 3 the lemma's slot 2. Returns 1 with the
// form in out, 0 when the noun information cannot be had, 2 when gender and slot give none.
int strict_noun_form(std::string_view w, int paradigm, std::string& out);

// Fills slot SLOT_CANDIDATES (made or emptied first) with the candidates of every word and phrase
// of the window, the window's Latin and digit tokens as they stand, then merges it without regard
// to case and sorts it. Reads CORPUS_MAXTWO, CORPUS_STRICT_NOUN, CORPUS_UNDERLINE and
// gl_CORPUS_COLOR; marks the phrases found in the pane, whose redraw is off meanwhile and whose
// selection and first visible line are kept. With `debug`, the maintainer's lines of
// value_candidates are appended to it.
void build_candidates(std::span<const sen_rec> tokens, const context_window& window,
                      platform::Pane* pane, std::vector<std::string>* debug = nullptr);

// Whether the candidate set holds the word (without regard to case).
bool is_candidate(std::string_view word);
