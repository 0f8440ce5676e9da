// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/citation_search.h"

#include "corpus/citation_close.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"

// Runs one interactive search from start to finish: the panes are emptied and silenced, the slots
// prepared, the tables walked and the closing block written, in that order.
int search_EN_in_bulk(std::string_view word, const citation_panes& panes, std::string_view heading,
                      std::uint32_t label_colour) {
    if (!citation_search_starts(panes)) return 0;
    citation_walk_result result;
    {
        const silenced_pane output(panes.output);
        const silenced_pane statistics(panes.statistics != panes.output ? panes.statistics
                                                                        : nullptr);
        prepare_citation_slots(word);
        citation_walk_setup setup;
        setup.heading = heading;
        setup.label_colour = label_colour;
        setup.file_cap = gl_RTF_FILE_LIMIT_ONE;
        result = walk_citations_EN(word, panes, setup);
        close_citations_EN(word, panes, result);
    }
    // Cleared only after the block, so the panes have their event masks back before the search
    // counts as ended.
    fg_rtf_running = 0;
    return result.found ? 1 : 0;
}
