// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/citation_search.h: the interactive English citation search: the candidate slots of the
// word prepared, the tables walked, the closing block written.
#pragma once
#include <cstdint>
#include <string_view>

#include "corpus/citations.h"

// Lists the citations of the English word in panes.output (emptied first, as the statistics pane
// is when it is another one), with fg_rtf_running set meanwhile: 1 when a citation was found
// (shown or hidden). An empty first table ends it at once with 0, the panes untouched.
int search_EN_in_bulk(std::string_view word, const citation_panes& panes, std::string_view heading,
                      std::uint32_t label_colour);
