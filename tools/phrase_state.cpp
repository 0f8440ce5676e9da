// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/phrase_state.h"

#include "foundation/files/output_names.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "tools/phrase_data.h"
#include "tools/stress_legend.h"

namespace {

// The rows of the single-reading labels, in their order.
constexpr std::array<int, 9> SINGLE_LABEL_ROWS = {ROW_ALLTOWNS, ROW_ABBR,  ROW_PLACE,
                                                  ROW_CULT,     ROW_NAME,  ROW_NAME_PLACE,
                                                  ROW_PROPR,    ROW_TRANS, ROW_UNCLASSIFIED};

}  // namespace

bool phrase_is(std::string_view w, const char* text) {
    // An empty word never matches, even if the table text is empty too, so a missing neighbour
    // cannot pass for a listed word.
    return !w.empty() && compare_nocase(w, text) == 0;
}

bool phrase_blank_sep(std::string_view sep) {
    for (const char c : sep)
        if (c != ' ' && c != '\r') return false;
    return true;
}

bool phrase_has_reading(std::string_view w, const ascii_pos_array& cls) {
    return TypeHasAscii(w, cls) != -1;
}

std::string phrase_legend_label(std::string_view word, std::string& legend_buf) {
    legend_buf.clear();
    make_stress_legend(word, legend_buf);
    phrase_cut(legend_buf, PHRASE_LEGEND_MAX);
    // This test has to come before substr(1), which throws on an empty string.
    if (legend_buf.empty()) return {};
    std::string shown = "(" + legend_buf.substr(1) + ")";
    // The cut counts both brackets. A legend of 18 characters gives 1 + 17 + 1 = 19 and fits
    // whole, while one of 30 gives 31 and loses its tail with the closing bracket.
    phrase_cut(shown, PHRASE_LEGEND_SHOWN);
    return shown;
}

std::string phrase_single_label(int row, const std::array<const char*, 9>& labels) {
    for (std::size_t i = 0; i < SINGLE_LABEL_ROWS.size(); ++i)
        if (SINGLE_LABEL_ROWS[i] == row) return labels[i];
    const char* pos = bgtype_ar[static_cast<std::size_t>(row)].pos_label;
    // A null label becomes an empty name, since a std::string must not be built from a null
    // pointer.
    std::string name = pos == nullptr ? std::string() : std::string(pos);
    fix_file_name(name);
    return "(" + name + ")";
}
