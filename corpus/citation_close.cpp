// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/citation_close.cpp: the closing block of the English citation search.
#include "corpus/citation_close.h"

void close_citations_EN(std::string_view, const citation_panes&, const citation_walk_result&) {}
