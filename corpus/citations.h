// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/citations.h: the citations of a word: every sentence pair of the aligned-sentence tables
// (cs_glob_bulk) whose English or Bulgarian side holds it, listed in a pane, the Bulgarian words
// that translate an English word marked, each table closed by a summary line.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/store/word_store.h"
#include "platform/pane.h"

// The headings and the label colour the word lookups pass.
inline constexpr std::string_view EN_CITATIONS_TITLE = "-------- citations --------\n";
inline constexpr std::string_view EN_CITATIONS_TITLE_MORE = "-------- citations+ --------\n";
inline constexpr std::uint32_t CITATION_LABEL_COLOUR = 0xBD7ABD;

// The text printf makes of the format and values, cut to at most `limit` bytes; empty for a
// format printf refuses.
template <class... T>
std::string citation_printf(std::size_t limit, const char* format, T... values) {
    const int n = std::snprintf(nullptr, 0, format, values...);
    if (n < 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, format, values...);
    if (out.size() > limit) out.resize(limit);
    return out;
}
// The same, uncut.
template <class... T>
std::string citation_printf(const char* format, T... values) {
    return citation_printf(std::numeric_limits<std::size_t>::max(), format, values...);
}

// Where one search writes. The caller chooses: the statistics pane is the output pane itself
// unless the output pane lies in a window with a pane of its own for them; the missing-translation
// pane (grey citations and the orphan lemmas are added at its end) may be absent.
struct citation_panes {
    platform::Pane* output = nullptr;
    platform::Pane* statistics = nullptr;
    platform::Window* status_label = nullptr;
    platform::Pane* missing = nullptr;
    // the window of the missing-translation pane, shown without activation before a grey copy
    platform::Window* missing_window = nullptr;
};

// The summary of one table with pairs, as its summary line gives it.
struct citation_table_summary {
    int table = 0;     // index in cs_glob_bulk
    std::string line;  // without line breaks
    bool cut = false;  // a cap or a cancellation ended it ("+")
    int citations = 0;
    int files_with_citations = 0;
    int files_read = 0;  // the file number of the last pair read, less one when cut
    int files_at_cap = 0;
};

// What the corpus-dictionary export records while a walk goes on; the interactive search has none.
class citation_listener {
public:
    virtual ~citation_listener() = default;
    // A corpus file with citations is finished: its file number less one, its citations and the
    // table's citations so far.
    virtual void file_finished(int file_number_less_one, int file_citations,
                               int table_citations) = 0;
    // A table with pairs ended, after its summary line went to the status label and the statistics
    // pane; grey and two_candidate are the counts of the walk so far.
    virtual void table_finished(const citation_table_summary& summary, int grey,
                                int two_candidate) = 0;
};

// How a walk runs.
struct citation_walk_setup {
    std::string_view heading;  // written grey once, before the first citation
    std::uint32_t label_colour = CITATION_LABEL_COLOUR;
    int file_cap = 10;  // citations per corpus file while the caps apply
    // The interactive search pumps events at file changes, stops on gl_cancel_rtf, clears
    // fg_rtf_running when it notices that, and copies grey citations to the missing pane; the
    // export does none of these.
    bool interactive = true;
    citation_listener* listener = nullptr;
};

// The counts of one English walk. The candidate slots keep what the walk counted (5, 16, 17 and
// their shared slots 18, 23, 22; the context words 7-12; the orphan lemmas 14 and 15, pending).
struct citation_walk_result {
    bool found = false;
    bool cancelled = false;
    int grey = 0;           // citations without a known translation
    int two_candidate = 0;  // citations in which a second candidate was counted
    std::array<int, gl_cs_bulk_ct> table_citations{};
    std::vector<citation_table_summary> tables;  // one per table with pairs, in order
    // the last table with pairs was read to its end (not ended by the per-table cap)
    bool last_table_complete = true;
};

// Fills the candidate slots of the English word before a walk: 5, 21, 18, 16, 23, 17, 22 and 20,
// the counts of 5, 16, 17, 18, 22 and 23 set to 0; the other slots of the walk emptied.
void prepare_citation_slots(std::string_view word);

// Walks the tables for the English word: citations listed, analysed and marked in panes.output,
// table summaries to the status label and the statistics pane. Does not touch the event masks and
// does not empty the panes. The first table must hold pairs.
citation_walk_result walk_citations_EN(std::string_view word, const citation_panes& panes,
                                       const citation_walk_setup& setup);

// Sets fg_rtf_running as a search starts; false, the flag cleared again, when the first table
// holds no pairs or the output pane does not exist: the search then ends at once.
bool citation_search_starts(const citation_panes& panes);

// A pane a search writes into: its notifications switched off and its text emptied while the
// search runs, its event mask given back at the end. Nothing for a pane that does not exist.
class silenced_pane {
public:
    explicit silenced_pane(platform::Pane* pane);
    ~silenced_pane();
    silenced_pane(const silenced_pane&) = delete;
    silenced_pane& operator=(const silenced_pane&) = delete;

private:
    platform::Pane* pane_;
    std::uint32_t mask_ = 0;
};

// The Bulgarian citation search: 1 when the word line was written.
int search_BG_in_bulk(std::string_view word, const citation_panes& panes, std::string_view heading,
                      std::uint32_t label_colour);
