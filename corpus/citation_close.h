// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/citation_close.h: what the English citation search writes after its walk: how the corpus
// translates the word (the totals, a line per candidate and gloss, the grey share), the context
// words around it and the Bulgarian lemmas no English word of the citations explains.
#pragma once
#include <string_view>

#include "corpus/citations.h"

// Writes the closing block of an interactive search from the slots the walk filled.
void close_citations_EN(std::string_view word, const citation_panes& panes,
                        const citation_walk_result& result);
