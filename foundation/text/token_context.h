// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/token_context.h: what stands around a token: tests on separator text, the
// one-line context snippet of log and report lines, and the counters of a few report lines.
#pragma once
#include "foundation/text/tokens.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Character classes as in char_tables: blank = space or no-break space, line end = CR or LF; the
// em dash is 0x97, the opening quotes „ and «, the closing ones “ and », and the straight quote "
// is both.

// ---- separator tests (1 or 0) ----

// More than two characters, and the first em dash is not the first one and stands between two
// blanks.
int has_space_m_space(std::string_view sep);
// The same, but the character before the dash may also be a tabulator or a line end.
int has_m_space_space(std::string_view sep);
// The dash that opens direct speech at the start of a line: more than two characters, and the
// first em dash is not the first one, follows a tabulator or a line end and is followed by a blank.
int has_priaka_rech(std::string_view sep);
// A line end, and not has_priaka_rech.
int has_nl_no_priaka_rech(std::string_view sep);
// Holding „ or «: neither “ nor » as well; holding neither: a straight quote.
int kavichki_start(std::string_view sep);
// Holding “ or »: neither „ nor « as well; holding neither: a straight quote.
int kavichki_end(std::string_view sep);
// More than one character, and the last full stop (with none: the last "?", then "!", ":", ";",
// the first kind present deciding) is followed by a line end, or by one blank that ends the text.
int has_sent_end(std::string_view sep);
// The same for the last question mark alone.
int has_sent_end_quest(std::string_view sep);

// ---- context snippets (right-pane array only) ----

// The snippet buffer callers reserve holds this many bytes with its terminator: every snippet is
// cut to CONTEXT_STRING_SIZE - 1 bytes.
inline constexpr std::size_t CONTEXT_STRING_SIZE = 1'024;
// The caps of a snippet's pieces: a separator, a word, and the beginning of the separator that
// closes the snippet.
inline constexpr std::size_t SNIPPET_SEPARATOR_CUT = 15;
inline constexpr std::size_t SNIPPET_WORD_CUT = 39;
inline constexpr std::size_t SNIPPET_CLOSE_CUT = 23;
// The shared snippet: each snippet call that is given it overwrites it; its callers use it before
// the next call.
extern std::string gl_get_context_string;
// One flag per record of the right-pane array, counted from its floor, for the corpus studies that
// note which tokens a snippet showed: empty until a snippet asked to flag grows it to the array's
// record count, so every record has its flag.
extern std::vector<std::uint8_t> pocket2;

// Line ends to ¶ and form feeds to · (with_line_ends only), tabulators to ›, no-break spaces to
// blanks; then each run of ¶ one ¶ and each run of blanks at most two.
void normalise_snippet(std::string& s, bool with_line_ends);
// Writes into out, a line about `before` tokens before and `after` tokens after the token, widened
// back to its sentence's first word (at most five records further; beyond that the snippet starts
// before + 2 tokens back) and forward to the next sentence end (at most five records after the
// stop, which is after + 1 past the token; beyond that it stops after + 3 past the token; the
// record that stands at the stop is written even when it begins the next sentence). Separators
// are cut to 15 characters (none before the first word), words to 39; `mark` writes the token as
// "|word|" within those 39; a widening that found a sentence end adds the beginning of the next
// separator (its first two characters when it begins with a blank, else up to its first blank, at
// most 23). `normalise` turns each run of line ends into one ¶, a form feed into ·, a tabulator
// into ›, a no-break space into a blank and a run of blanks into two; without it, the first tab
// followed by "$id = " becomes "\t$Id = ". Returns 1, or -1 with an empty out when the token is
// not one of the right-pane array (its end pointer accepted).
int get_context_string(int before, int after, sen_pos token, int mark, int normalise,
                       std::string& out);
// The snippet of the token's sentence: from its first word (or `before` tokens back when the
// sentence began more than before + 1 tokens back) to the next sentence end (or five tokens past
// the token when that is further, then CR LF), never marked, always normalised, but with line ends
// kept; a sentence end found adds the next separator's first two characters when it begins with a
// blank, else up to three before its first CR, LF or blank. The walks have no step limit. Returns 1
// or -1 as get_context_string.
int get_context_string_sent(int before, sen_pos token, std::string& out);

// ---- counters of the report lines ----
// Each scans the given token array (the small array for the lookup box and its copy, the right-pane
// array for any other text) from its first record up to its end pointer; an array not made counts
// 0. "Preceded by c": the word's separator has at least two characters and c is the last but one,
// so ", " and ",\r" count before a word, a lone "," does not.

// The word (without regard to case) preceded by a comma.
int count_comma_plus_word(const sen_array& tokens, std::string_view word);
// The word (without regard to case) preceded by an em dash.
int count_mdash_plus_word(const sen_array& tokens, std::string_view word);
// The word (without regard to case) preceded by the byte c.
int count_puncchar_plus_word(const sen_array& tokens, std::string_view word, char c);
// The word (without regard to case) preceded by one of . ! ? ; :
int count_punct_plus_word(const sen_array& tokens, std::string_view word);
// The word right after `previous`, both without regard to case, with only spaces and CRs (or
// nothing) between them.
int get_previous_word_ct(const sen_array& tokens, std::string_view word, std::string_view previous);
// The same, both compared exactly.
int get_previous_word_ct_CASE(const sen_array& tokens, std::string_view word,
                              std::string_view previous);
// The word right before `next`, both compared exactly, with only spaces and CRs (or nothing)
// between them; the last record before the end pointer has no next word.
int get_next_word_ct_CASE(const sen_array& tokens, std::string_view word, std::string_view next);
