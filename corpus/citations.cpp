// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/citations.cpp: the citation walks over the aligned-sentence tables.
#include "corpus/citations.h"

void prepare_citation_slots(std::string_view) {}

citation_walk_result walk_citations_EN(std::string_view, const citation_panes&,
                                       const citation_walk_setup&) {
    return {};
}

int search_EN_in_bulk(std::string_view, const citation_panes&, std::string_view, std::uint32_t) {
    return 0;
}

int search_BG_in_bulk(std::string_view, const citation_panes&, std::string_view, std::uint32_t) {
    return 0;
}
