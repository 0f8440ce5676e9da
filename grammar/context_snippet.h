// SPDX-License-Identifier: GPL-2.0-or-later
// grammar/context_snippet.h: the context snippet of the corpus studies, whose window depends on
// how the token reads.
#pragma once
#include "foundation/text/tokens.h"

#include <string>

// Writes into out a one-line snippet around a token of the right-pane array. After a word of
// b_bulgarian_192_verb a word of b_str_verb_forbidden, or a word that stress_after_da reads as a
// verb, gets a narrow window (4 tokens back and 2 on, widened by at most 1 record to its sentence,
// else 4 back and 4 on); any other token a normal one (7 and 5, widened by at most 3, else 9 and
// 7). The window is then trimmed to three sentence ends each side, counted beyond 7 tokens back and
// 6 on. Separators are cut to 15 characters, words to 39; of the first separator only an opening
// quote, or a blank, dash and blank, stays; the next separator's beginning closes the line. With
// flag_tokens, pocket2 gets a 1 for every record written. Cut to CONTEXT_STRING_SIZE - 1 bytes.
// Returns 1, or -1 with out empty for a token that is not one of the right-pane array (its end
// pointer accepted).
int get_context_string_UNFIXED(sen_pos token, std::string& out, int flag_tokens);
