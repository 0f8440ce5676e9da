// SPDX-License-Identifier: GPL-2.0-or-later
// tools/phrase_logs.h: the single-word phrase studies: the contexts of one word, or of the words of
// list "a", sorted into the PHRASE logs by what stands before each occurrence, and the cut corpus.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "foundation/text/tokens.h"

// The marks of the cut corpus: records past this many are neither studied nor marked.
inline constexpr std::size_t PHRASE_CORPUS_MARKS = 1'300'000;
// The corpus log moves to a new numbered file after this many contexts.
inline constexpr std::int64_t PHRASE_CORPUS_PER_LOG = 20'000;
// The context of a line: this many words before the target and after it.
inline constexpr int PHRASE_LOG_BEFORE = 6;
inline constexpr int PHRASE_LOG_AFTER = 4;

// Each study walks the token array it is given (the small array of the lookup box's check, or the
// right-pane array of the text pane's); returns at once (0) when LOAD_BG is off; sets gl_log_fn;
// and writes only while gl_fl_spell_log_PHRASE is open, each log only while it is open itself, each
// line flushed. The first line of a kind has no "- " mark and ends with gl_log_fn;
// gl_fl_spell_log_PHRASE_ALL gets a line for every occurrence and, from 10 occurrences on, the
// closing count.

// The contexts of the target after a comma, a sentence end or other punctuation, or by the word
// before it across a blank (clitics, relative pronouns, prepositions, verbs, names, nouns).
int PUNC_phrase(const sen_array& tokens, std::string_view target);
// The contexts of the target after a blank, by the word before it; every one also into the corpus
// log.
void PUNC_phrase_CHUVALA(const sen_array& tokens, std::string_view target);
// The contexts of the target after "го", "я" or "ги" that follow a word across blanks, unless that
// word is an imperative or a verb of asking, looking or checking.
int PUNC_phrase_DALI(const sen_array& tokens, std::string_view target);
// The contexts of the words of list "a" into the two fixed corpus logs or the running corpus log
// (a new "_SPELL_LOG_PHRASE_COPRUS%04i.txt" in the result folder every PHRASE_CORPUS_PER_LOG
// contexts), and the cut corpus: the stretches of the running log's contexts, each closed with
// "|", written to a file named gl_fn_bulk3 in the result folder. Only the first
// PHRASE_CORPUS_MARKS records are studied. A cut file that would be the book being read is not
// written (one box). Returns 0.
int PUNC_phrase_from_a_CUT_CORPUS(const sen_array& tokens);

// ---- state (defined in tools/state.cpp) ----

// The PHRASE logs, opened and closed by the maintainer's build that calls the studies.
extern std::FILE* gl_fl_spell_log_PHRASE;
extern std::FILE* gl_fl_spell_log_PHRASE_ALL;
extern std::FILE* gl_fl_spell_log_PHRASE_COMMA;
extern std::FILE* gl_fl_spell_log_PHRASE_END;
extern std::FILE* gl_fl_spell_log_PHRASE_END2;
extern std::FILE* gl_fl_spell_log_PHRASE_GO;
extern std::FILE* gl_fl_spell_log_PHRASE_KOITO;
extern std::FILE* gl_fl_spell_log_PHRASE_SESI;
extern std::FILE* gl_fl_spell_log_PHRASE_TOI;
extern std::FILE* gl_fl_spell_log_PHRASE_VERB;
extern std::FILE* gl_fl_spell_log_PHRASE_NAME;
extern std::FILE* gl_fl_spell_log_PHRASE_CHLEN;
extern std::FILE* gl_fl_spell_log_PHRASE_PREP;
extern std::FILE* gl_fl_spell_log_PHRASE_I;
extern std::FILE* gl_fl_spell_log_PHRASE_NOBG;
extern std::FILE* gl_fl_spell_log_PHRASE_CHLEN2;
extern std::FILE* gl_fl_spell_log_PHRASE_BESHE;
extern std::FILE* gl_fl_spell_log_PHRASE_BESHEI;
extern std::FILE* gl_fl_spell_log_PHRASE_KOI;
extern std::FILE* gl_fl_spell_log_PHRASE_KOI_PL;
extern std::FILE* gl_fl_spell_log_PHRASE_KOITO_PL;
extern std::FILE* gl_fl_spell_log_PHRASE_NE;
extern std::FILE* gl_fl_spell_log_PHRASE_E;
extern std::FILE* gl_fl_spell_log_PHRASE_COPRUS;
extern std::FILE* gl_fl_spell_log_PHRASE_COPRUS_GOOD_192;
extern std::FILE* gl_fl_spell_log_PHRASE_COPRUS_GOOD_DA;
// The contexts filed in the running corpus log since the program started.
extern std::int64_t gl_PUNC_phrase_corpus_ct;
