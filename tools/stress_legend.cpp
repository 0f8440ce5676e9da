// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/stress_legend.h"

#include "foundation/store/word_store.h"
#include "stress/word/stress_marks.h"
#include "tools/phrase_data.h"

namespace {

// Appends to out without emptying it; the tags follow the order of LEGEND_ROWS, and the result
// counts the matching rows.
int append_tags(std::string_view word, std::string& out, const char* after) {
    int count = 0;
    for (const phrase_data::legend_row& row : phrase_data::LEGEND_ROWS) {
        if (!list_holds(row.list, word)) continue;
        out += row.tag;
        out += after;
        ++count;
    }
    return count;
}

}  // namespace

int make_stress_legend(std::string_view word, std::string& out) {
    out.clear();
    if (word.empty()) return 0;
    int count = append_tags(word, out, "");
    std::string apostrophes;
    // Tried only when the word itself is on no list, so out is still empty and plain tags never
    // mix with marked ones.
    if (count == 0 && replace_apos92(word, &apostrophes) == 1)
        count = append_tags(apostrophes, out, phrase_data::LEGEND_APOSTROPHE);
    return count;
}
