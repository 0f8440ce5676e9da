// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/stress_lists.cpp: the lookups over the stress lists.
#include "stress/word/stress_lists.h"

#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/encoding.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/sort_keys.h"
#include "platform/pane.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_marks.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

// One row of a lookup's order: the list, its label (Windows-1251), the colour it gives and whether
// only maintainer mode consults it.
struct list_row {
    int list;
    const char* label;
    std::uint32_t colour;
    bool maintainer_only;
};

constexpr std::array SETS{
    list_row{LIST_B_S_SINGLE, "", 0, false},    list_row{LIST_B_S_RISK, "", 0, false},
    list_row{LIST_B_S_SF, "", 0, false},        list_row{LIST_B_S_MISSPELLING, "", 0, false},
    list_row{LIST_B_S_MISS_FAST, "", 0, false}, list_row{LIST_B_S_UNSORTED, "", 0, false},
    list_row{LIST_B_S_ALT, "", 0, false},       list_row{LIST_B_S_BROKEN, "", 0, false},
    list_row{LIST_B_S_DIAL, "", 0, false},      list_row{LIST_B_S_LOG, "", 0, false},
    list_row{LIST_B_S_LOG2, "", 0, false},      list_row{LIST_B_S_LOG3, "", 0, false},
    list_row{LIST_B_S_NOT_FOUND, "", 0, false},
};

constexpr std::array SETS_NO_LOG{
    list_row{LIST_B_S_SINGLE, "", 0, false},    list_row{LIST_B_S_RISK, "", 0, false},
    list_row{LIST_B_S_SF, "", 0, false},        list_row{LIST_B_S_MISSPELLING, "", 0, false},
    list_row{LIST_B_S_MISS_FAST, "", 0, false}, list_row{LIST_B_S_UNSORTED, "", 0, false},
    list_row{LIST_B_S_ALT, "", 0, false},       list_row{LIST_B_S_BROKEN, "", 0, false},
    list_row{LIST_B_S_DIAL, "", 0, false},      list_row{LIST_B_S_NOT_FOUND, "", 0, false},
};

// stress_plus_setname: "%s (label)".
constexpr std::array SETNAME{
    list_row{LIST_B_S_SINGLE, "single", 0, false},
    list_row{LIST_B_S_RISK, "risk", 0, false},
    list_row{LIST_B_S_SF, "sf", 0, false},
    list_row{LIST_B_S_LOG, "log", 0, false},
    list_row{LIST_B_S_LOG2, "log2", 0, false},
    list_row{LIST_B_S_LOG3, "log3", 0, false},
    list_row{LIST_B_S_ALT, "\xE0\xEB\xF2\xE5\xF0\xED\xE0\xF2. \xF4\xEE\xF0\xEC\xE0", 0, false},
    list_row{LIST_B_S_BROKEN, "broken", 0, false},
    list_row{LIST_B_S_DIAL, "\xE4\xE8\xE0\xEB\xE5\xEA\xF2", 0, false},
    list_row{LIST_B_S_NOT_FOUND, "\xED\xE5\xEE\xF2\xEA\xF0\xE8\xF2\xEE \xF3-\xE5", 0, false},
    list_row{LIST_B_S_MISSPELLING, "\xE3\xF0\xE5\xF8\xEA\xE0", 0, false},
    list_row{LIST_B_S_MISS_FAST, "\xE3\xF0\xE5\xF8\xEA\xE0 fast", 0, false},
    list_row{LIST_B_S_UNSORTED, "unsorted", 0, false},
};
// The label of b_S_alt in maintainer mode.
constexpr std::string_view ALT_MAINTAINER = "alt";

// stress_plus_setname2: "label %s".
constexpr std::array SETNAME2{
    list_row{LIST_B_S_SINGLE, "single", 0, false},
    list_row{LIST_B_S_RISK, "risk", 0, false},
    list_row{LIST_B_S_SF, "sf", 0, false},
    list_row{LIST_B_S_LOG, "log", 0, false},
    list_row{LIST_B_S_LOG2, "log2", 0, false},
    list_row{LIST_B_S_LOG3, "log3", 0, false},
    list_row{LIST_B_S_ALT, "alt", 0, false},
    list_row{LIST_B_S_BROKEN, "broken", 0, false},
    list_row{LIST_B_S_DIAL, "dialect", 0, false},
    list_row{LIST_B_S_NOT_FOUND, "not_found", 0, false},
    list_row{LIST_B_S_MISSPELLING, "missp", 0, false},
    list_row{LIST_B_S_MISS_FAST, "missp_fast", 0, false},
    list_row{LIST_B_S_UNSORTED, "unsorted", 0, false},
};
// The speech replacements after the stress lists: "label %s", "label без у-е %s" for an unmarked
// value.
constexpr std::array SETNAME2_AUDIO{
    list_row{LIST_B_AUDIO_REPLACE, "audio_replace", 0, false},
    list_row{LIST_B_AUDIO_REDUCTION, "audio_reduction", 0, false},
};

constexpr std::uint32_t PLAIN_COLOUR = 0x020202;

// get_char_color_and_offset.
constexpr std::array COLOURED{
    list_row{LIST_B_S_SINGLE, "", 0x2AAAFF, false},
    list_row{LIST_B_S_RISK, "", 0x2AAAFF, false},
    list_row{LIST_B_S_SF, "", 0x2AAAFF, false},
    list_row{LIST_B_S_ALT, "", 0x020202, false},
    list_row{LIST_B_S_BROKEN, "", 0x888888, false},
    list_row{LIST_B_S_DIAL, "", 0x888888, false},
    list_row{LIST_B_S_UNSORTED, "", 0x888888, false},
    list_row{LIST_B_S_MISSPELLING, "", 0xFF0099, true},
    list_row{LIST_B_S_MISS_FAST, "", 0xFF0099, true},
    list_row{LIST_B_S_NOT_FOUND, "", 0x020202, true},
    list_row{LIST_B_S_LOG, "", 0x020202, true},
    list_row{LIST_B_S_LOG2, "", 0x020202, true},
    list_row{LIST_B_S_LOG3, "", 0x020202, true},
};

// print_stress_setname: a row whose word is also in also_list takes also_label.
struct printed_row {
    list_row row;
    int also_list;
    const char* also_label;
};
constexpr std::array PRINTED{
    printed_row{{LIST_B_S_SINGLE, "single", 0xFF3800, false}, -1, nullptr},
    printed_row{{LIST_B_S_RISK, "risk", 0xFF3800, false}, -1, nullptr},
    printed_row{{LIST_B_S_SF, "sf", 0xFF3800, false}, -1, nullptr},
    printed_row{{LIST_B_S_LOG, "log", 0x878787, false}, -1, nullptr},
    printed_row{{LIST_B_S_LOG3, "log3", 0x878787, false}, -1, nullptr},
    printed_row{{LIST_B_S_LOG2, "log2", 0x797979, false}, -1, nullptr},
    printed_row{{LIST_B_S_ALT, "alt", 0x020202, false}, -1, nullptr},
    printed_row{{LIST_B_S_BROKEN, "broken", 0xFF3800, false}, -1, nullptr},
    printed_row{{LIST_B_S_DIAL, "dial", 0xFF3800, false}, LIST_B_BULGARIAN_DIALECT, "dial+"},
    printed_row{{LIST_B_S_MISSPELLING, "misspelling", 0xFF0099, false}, -1, nullptr},
    printed_row{{LIST_B_S_MISS_FAST, "miss_fast", 0xFF0099, false}, -1, nullptr},
    printed_row{{LIST_B_S_UNSORTED, "unsorted", 0x020202, false},
                LIST_B_BULGARIAN_SYNONYM,
                "unsorted + synonym"},
    printed_row{{LIST_B_AUDIO_REDUCTION, "reduct", 0x878787, false}, -1, nullptr},
    printed_row{{LIST_B_S_NOT_FOUND, "not_found", 0x020202, true}, -1, nullptr},
};
constexpr std::uint32_t LABEL_COLOUR = 0x2A00FF;
constexpr std::uint32_t TAIL_COLOUR = 0x878787;
// A pane line is cut to this many bytes.
constexpr std::size_t MAX_PANE_LINE = 127;

// The lists of can_find_stress after the stress sets.
constexpr std::array FINDABLE{LIST_B_AUDIO_REPLACE, LIST_B_AUDIO_REDUCTION, LIST_B_S3_PREFER,
                              LIST_B_BULGARIAN_NEW};

const arl_rec* in_list(int list, std::string_view word) {
    const b_glob_rec& d = b_glob[static_cast<std::size_t>(list)];
    if (d.count <= 0) return nullptr;
    return find_in_list(d, word);
}

// The first row whose list holds the word, and the record; rows of maintainer mode only count in
// that mode.
std::pair<const list_row*, const arl_rec*> first_hit(std::span<const list_row> rows,
                                                     std::string_view word) {
    bool maintainer = false;
    bool asked = false;
    for (const list_row& r : rows) {
        if (r.maintainer_only) {
            if (!asked) maintainer = maintainer_mode(), asked = true;
            if (!maintainer) continue;
        }
        if (const arl_rec* rec = in_list(r.list, word)) return {&r, rec};
    }
    return {nullptr, nullptr};
}

bool is_clitic(std::string_view word) {
    return find_sorted<cmp_simple>(word, gl_fixed_without_stress) != nullptr;
}

std::string_view value_of(const arl_rec* rec) {
    const std::string_view v = rec->value == nullptr ? std::string_view() : rec->value;
    return v.substr(0, MAX_STRESS_VALUE);
}

bool has_mark(std::string_view s) { return s.find(STRESS_MARK) != std::string_view::npos; }

int length(std::string_view s) { return static_cast<int>(s.size()); }

void colour_range(platform::Pane* pane, std::int32_t start, std::int32_t end,
                  std::uint32_t colour) {
    if (end > start)
        ColorRangeOn(pane, start, end, platform::FORMAT_COLOUR | platform::FORMAT_BOLD, colour, 0);
}

}  // namespace

const arl_rec* is_in_stress_sets(std::string_view word) { return first_hit(SETS, word).second; }

const arl_rec* is_in_stress_sets_NO_LOG(std::string_view word) {
    return first_hit(SETS_NO_LOG, word).second;
}

int can_find_stress(std::string_view word) {
    if (get_ct_stress(word) == 1 && HasDigit(word) == 0) return 1;
    if (in_list(LIST_B_BULGARIAN, word) != nullptr || is_in_stress_sets(word) != nullptr ||
        is_clitic(word))
        return 1;
    return std::any_of(FINDABLE.begin(), FINDABLE.end(),
                       [&](int list) { return in_list(list, word) != nullptr; })
               ? 1
               : 0;
}

int stress_plus_setname(std::string_view word, std::string& out) {
    out.clear();
    if (word.empty()) return 0;
    if (in_list(LIST_B_BULGARIAN, word) != nullptr) {
        std::string stressed;
        if (get_stress_from_nonlemma(word, stressed) != 1) {
            oops_box(nullptr, u"DDD 8");
            return length(word);
        }
        if (has_mark(stressed)) {
            out = stressed + " (\xE1\xE3)";  // (бг)
            return length(stressed);
        }
        out = std::string(word) + " (\xE1\xE3 \xE1\xE5\xE7 \xF3-\xE5)";  // (бг без у-е)
        return length(word);
    }
    const auto [row, rec] = first_hit(SETNAME, word);
    if (row == nullptr) return length(word);
    const std::string_view value = value_of(rec);
    const std::string_view label =
        row->list == LIST_B_S_ALT && maintainer_mode() ? ALT_MAINTAINER : row->label;
    out.append(value).append(" (").append(label).append(")");
    if (is_clitic(word)) out += " \xEA\xEB\xE8\xF2\xE8\xEA\xE0";  // клитика
    return length(value);
}

int stress_plus_setname2(std::string_view word, std::string& out) {
    out.clear();
    if (word.empty()) return 0;
    if (in_list(LIST_B_BULGARIAN, word) != nullptr) {
        std::string stressed;
        if (get_stress_from_nonlemma(word, stressed) != 1) return length(word);
        if (has_mark(stressed)) {
            out = "\xC1\xC3 " + stressed;  // БГ
            return length(stressed);
        }
        out = "\xC1\xC3 \xE1\xE5\xE7 \xF3-\xE5";  // БГ без у-е
        return length(word);
    }
    if (const auto [row, rec] = first_hit(SETNAME2, word); row != nullptr) {
        const std::string_view value = value_of(rec);
        out.append(row->label).append(" ").append(value);
        return length(value);
    }
    if (const auto [row, rec] = first_hit(SETNAME2_AUDIO, word); row != nullptr) {
        if (rec->value == nullptr) return length(word);
        const std::string_view value = value_of(rec);
        out.append(row->label);
        if (!has_mark(value)) out += " \xE1\xE5\xE7 \xF3-\xE5";  // без у-е
        out.append(" ").append(value);
        return length(value);
    }
    if (in_list(LIST_B_BULGARIAN_NEW, word) != nullptr) out = "new";
    return length(word);
}

void get_char_color_and_offset(std::string_view word, std::uint32_t& colour, int& first,
                               int& second) {
    colour = PLAIN_COLOUR;
    first = -1;
    second = -1;
    if (gl_COLOR_STRESSED_VOWELS == 0) return;
    const auto [row, rec] = first_hit(COLOURED, word);
    if (row == nullptr) return;
    colour = row->colour;
    if (rec->value == nullptr) {
        std::string text = "Comment missing in b_stress_XXX! " + std::string(word);
        text.resize(std::min<std::size_t>(text.size(), 127));
        oops_box(nullptr, cp1251_to_utf16(text));
        return;
    }
    const std::string_view value(rec->value);
    const int marks = count_stress(value);
    if (marks == 0) return;
    const int last_word_char = length(word) - 1;
    const auto clamp = [&](int offset) { return std::min(offset, last_word_char); };
    first = clamp(static_cast<int>(value.find(STRESS_MARK)));
    if (marks > 1) second = clamp(static_cast<int>(value.rfind(STRESS_MARK)) - marks + 1);
}

int print_stress_setname(platform::Pane* pane, std::string_view word) {
    bool maintainer = false;
    bool asked = false;
    const printed_row* hit = nullptr;
    const arl_rec* rec = nullptr;
    for (const printed_row& p : PRINTED) {
        if (p.row.maintainer_only) {
            if (!asked) maintainer = maintainer_mode(), asked = true;
            if (!maintainer) continue;
        }
        if ((rec = in_list(p.row.list, word)) != nullptr) {
            hit = &p;
            break;
        }
    }
    if (hit == nullptr) return 0;
    const std::string_view label = hit->also_list >= 0 && in_list(hit->also_list, word) != nullptr
                                       ? hit->also_label
                                       : hit->row.label;
    if (rec->value == nullptr) {
        std::string text = "Comment missing in " + std::string(label) + "! " + std::string(word);
        text.resize(std::min(text.size(), MAX_PANE_LINE));
        oops_box(nullptr, cp1251_to_utf16(text));
        return 0;
    }
    const std::string value(rec->value);
    std::string spoken = value;
    reduction("", "", spoken, nullptr);
    std::string notes;
    if (in_list(LIST_B_BULGARIAN_OBRASHT, word) != nullptr)
        notes += " (\xEE\xE1\xF0\xFA\xF9\xE5\xED\xE8\xE5)";           // (обръщение)
    if (is_clitic(word)) notes += " (\xCA\xCB\xC8\xD2\xC8\xCA\xC0)";  // (КЛИТИКА)
    std::string rank;
    const bool ranked = rank5000corpus(word, rank) == 1;
    // The word, then the part in the list's colour (blank, rank and blank, value, blank), the
    // label with its parentheses, and the rest.
    std::string line(word);
    const std::size_t value_part = line.size();
    line += " ";
    if (ranked) line += rank + " ";
    line += value + " ";
    const std::size_t label_part = line.size();
    line += "(" + std::string(label) + ")";
    const std::size_t tail_part = line.size();
    line += " (" + spoken + ")" + notes;
    line.resize(std::min(line.size(), MAX_PANE_LINE));
    const std::int32_t base = SelectReEnd(pane).end;
    KivShowMessage(pane, line, 1);
    const auto at = [&](std::size_t offset) {
        return base + static_cast<std::int32_t>(std::min(offset, line.size()));
    };
    colour_range(pane, at(0), at(value_part), PLAIN_COLOUR);
    colour_range(pane, at(value_part), at(label_part), hit->row.colour);
    colour_range(pane, at(label_part), at(tail_part), LABEL_COLOUR);
    colour_range(pane, at(tail_part), at(line.size()), TAIL_COLOUR);
    return 1;
}
