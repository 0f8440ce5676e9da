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

// How one lookup reads a list: the list's place in the lookup's order (1 first; 0 for a list the
// lookup passes by), the label (Windows-1251) and colour it gives, whether only maintainer mode
// consults it, the label maintainer mode shows instead (nullptr: the same), and a second list
// whose words take also_label.
struct list_use {
    // Left at 0 by default, so a table entry that does not mention a lookup is absent from that
    // lookup's rows.
    std::int8_t place = 0;
    const char* label = "";
    std::uint32_t colour = 0;
    bool maintainer_only = false;
    // Read by stress_plus_setname alone; the other lookups show label in either mode.
    const char* maintainer_label = nullptr;
    // Stays at -1 when there is no second list; print_stress_setname tests for that before it uses
    // the number as an index into b_glob.
    int also_list = -1;
    const char* also_label = nullptr;
};

// One list and how each lookup reads it.
struct stress_list {
    // An index into b_glob.
    int list;
    // One of the three logs, which is_in_stress_sets_NO_LOG passes by.
    bool log = false;
    // Carries just a place: the callers of this order take the record and ignore label and colour.
    list_use sets = {};      // is_in_stress_sets
    list_use setname = {};   // stress_plus_setname: "value (label)"
    list_use setname2 = {};  // stress_plus_setname2: "label value"
    // Places start again at 1 here because these rows form an order of their own, searched after
    // the setname2 rows have found nothing.
    list_use spoken = {};    // stress_plus_setname2 after the stress lists: "label value"
    list_use coloured = {};  // get_char_color_and_offset
    list_use printed = {};   // print_stress_setname
    list_use findable = {};  // can_find_stress after the stress sets, the main list and clitics
};

// The thirteen stress lists and the lists some lookups read after them. Each lookup keeps its own
// order: a word in two lists takes the label, colour and record of the earlier one there.
constexpr std::array STRESS_LISTS{
    stress_list{.list = LIST_B_S_SINGLE,
                .sets = {1},
                .setname = {1, "single"},
                .setname2 = {1, "single"},
                .coloured = {.place = 1, .colour = 0x2AAAFF},
                .printed = {1, "single", 0xFF3800}},
    stress_list{.list = LIST_B_S_RISK,
                .sets = {2},
                .setname = {2, "risk"},
                .setname2 = {2, "risk"},
                .coloured = {.place = 2, .colour = 0x2AAAFF},
                .printed = {2, "risk", 0xFF3800}},
    stress_list{.list = LIST_B_S_SF,
                .sets = {3},
                .setname = {3, "sf"},
                .setname2 = {3, "sf"},
                .coloured = {.place = 3, .colour = 0x2AAAFF},
                .printed = {3, "sf", 0xFF3800}},
    stress_list{.list = LIST_B_S_MISSPELLING,
                .sets = {4},
                .setname = {11, "\xE3\xF0\xE5\xF8\xEA\xE0"},  // грешка
                .setname2 = {11, "missp"},
                .coloured = {.place = 8, .colour = 0xFF0099, .maintainer_only = true},
                .printed = {10, "misspelling", 0xFF0099}},
    stress_list{.list = LIST_B_S_MISS_FAST,
                .sets = {5},
                .setname = {12, "\xE3\xF0\xE5\xF8\xEA\xE0 fast"},  // грешка fast
                .setname2 = {12, "missp_fast"},
                .coloured = {.place = 9, .colour = 0xFF0099, .maintainer_only = true},
                .printed = {11, "miss_fast", 0xFF0099}},
    stress_list{.list = LIST_B_S_UNSORTED,
                .sets = {6},
                .setname = {13, "unsorted"},
                .setname2 = {13, "unsorted"},
                .coloured = {.place = 7, .colour = 0x888888},
                .printed = {.place = 12,
                            .label = "unsorted",
                            .colour = 0x020202,
                            .also_list = LIST_B_BULGARIAN_SYNONYM,
                            .also_label = "unsorted + synonym"}},
    stress_list{.list = LIST_B_S_ALT,
                .sets = {7},
                .setname = {.place = 7,
                            // алтернат. форма
                            .label = "\xE0\xEB\xF2\xE5\xF0\xED\xE0\xF2. \xF4\xEE\xF0\xEC\xE0",
                            .maintainer_label = "alt"},
                .setname2 = {7, "alt"},
                .coloured = {.place = 4, .colour = 0x020202},
                .printed = {7, "alt", 0x020202}},
    stress_list{.list = LIST_B_S_BROKEN,
                .sets = {8},
                .setname = {8, "broken"},
                .setname2 = {8, "broken"},
                .coloured = {.place = 5, .colour = 0x888888},
                .printed = {8, "broken", 0xFF3800}},
    stress_list{.list = LIST_B_S_DIAL,
                .sets = {9},
                .setname = {9, "\xE4\xE8\xE0\xEB\xE5\xEA\xF2"},  // диалект
                .setname2 = {9, "dialect"},
                .coloured = {.place = 6, .colour = 0x888888},
                .printed = {.place = 9,
                            .label = "dial",
                            .colour = 0xFF3800,
                            .also_list = LIST_B_BULGARIAN_DIALECT,
                            .also_label = "dial+"}},
    stress_list{.list = LIST_B_S_LOG,
                .log = true,
                .sets = {10},
                .setname = {4, "log"},
                .setname2 = {4, "log"},
                .coloured = {.place = 11, .colour = 0x020202, .maintainer_only = true},
                .printed = {4, "log", 0x878787}},
    stress_list{.list = LIST_B_S_LOG2,
                .log = true,
                .sets = {11},
                .setname = {5, "log2"},
                .setname2 = {5, "log2"},
                .coloured = {.place = 12, .colour = 0x020202, .maintainer_only = true},
                .printed = {6, "log2", 0x797979}},
    stress_list{.list = LIST_B_S_LOG3,
                .log = true,
                .sets = {12},
                .setname = {6, "log3"},
                .setname2 = {6, "log3"},
                .coloured = {.place = 13, .colour = 0x020202, .maintainer_only = true},
                .printed = {5, "log3", 0x878787}},
    stress_list{.list = LIST_B_S_NOT_FOUND,
                .sets = {13},
                .setname = {10, "\xED\xE5\xEE\xF2\xEA\xF0\xE8\xF2\xEE \xF3-\xE5"},  // неоткрито у-е
                .setname2 = {10, "not_found"},
                .coloured = {.place = 10, .colour = 0x020202, .maintainer_only = true},
                .printed = {14, "not_found", 0x020202, true}},
    stress_list{.list = LIST_B_AUDIO_REPLACE, .spoken = {1, "audio_replace"}, .findable = {1}},
    stress_list{.list = LIST_B_AUDIO_REDUCTION,
                .spoken = {2, "audio_reduction"},
                .printed = {13, "reduct", 0x878787},
                .findable = {2}},
    stress_list{.list = LIST_B_S3_PREFER, .findable = {3}},
    stress_list{.list = LIST_B_BULGARIAN_NEW, .findable = {4}},
};

// One row of a lookup's order: the list and how the lookup reads it.
struct list_row {
    int list;
    list_use use;
};

// The rows of STRESS_LISTS a lookup reads (the logs only with_logs), sorted by their places there.
// Two lists at one place would leave the order to chance: that stops the build.
template <list_use stress_list::*lookup, bool with_logs = true>
consteval auto lookup_order() {
    // Has to be constexpr because the row count below becomes an array size, which the compiler
    // must know before it can build the array.
    constexpr auto reads = [](const stress_list& s) {
        return (s.*lookup).place > 0 && (with_logs || !s.log);
    };
    constexpr std::size_t n = std::count_if(STRESS_LISTS.begin(), STRESS_LISTS.end(), reads);
    std::array<list_row, n> rows{};
    std::size_t k = 0;
    for (const stress_list& s : STRESS_LISTS)
        if (reads(s)) rows[k++] = {s.list, s.*lookup};
    // The table's own sequence does not matter after this sort. For coloured, the unsorted list
    // (place 7) comes ahead of the misspelling list (place 8) although it stands later in the
    // table. Gaps between places do no harm.
    std::sort(rows.begin(), rows.end(),
              [](const list_row& x, const list_row& y) { return x.use.place < y.use.place; });
    // After sorting, equal places are neighbours, so comparing each row with the previous one is
    // enough. The function is consteval, so reaching the throw is a compile error and not a
    // runtime exception.
    for (k = 1; k < n; ++k)
        if (rows[k - 1].use.place == rows[k].use.place) throw "two lists at one place";
    return rows;
}

constexpr auto SETS = lookup_order<&stress_list::sets>();
// Without the logs, places 10 to 12 drop out and the not-found list (13) directly follows the
// dialect list (9).
constexpr auto SETS_NO_LOG = lookup_order<&stress_list::sets, false>();
// The orders differ on purpose of the table: a word in both LIST_B_S_LOG and LIST_B_S_ALT gives
// the alt record through SETS (7 before 10), but the log label here (4 before 7).
constexpr auto SETNAME = lookup_order<&stress_list::setname>();
constexpr auto SETNAME2 = lookup_order<&stress_list::setname2>();
constexpr auto SETNAME2_AUDIO = lookup_order<&stress_list::spoken>();
constexpr auto COLOURED = lookup_order<&stress_list::coloured>();
constexpr auto PRINTED = lookup_order<&stress_list::printed>();
constexpr auto FINDABLE = lookup_order<&stress_list::findable>();

// Used both for a word that no list colours and for the word itself at the start of a printed pane
// line.
constexpr std::uint32_t PLAIN_COLOUR = 0x020202;
constexpr std::uint32_t LABEL_COLOUR = 0x2A00FF;
constexpr std::uint32_t TAIL_COLOUR = 0x878787;
// A pane line is cut to this many bytes.
constexpr std::size_t MAX_PANE_LINE = 127;

// Returns nullptr for a list with no entries, without searching it. The number must be a real
// index of b_glob, since it is cast to an unsigned type unchecked.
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
        if (r.use.maintainer_only) {
            // The mode is asked for at most once per search, and not at all when an ordinary row
            // matches before the first maintainer row is reached.
            if (!asked) maintainer = maintainer_mode(), asked = true;
            if (!maintainer) continue;
        }
        // The row pointer stays valid after the return because the rows passed in are the
        // constexpr arrays above, which live as long as the program.
        if (const arl_rec* rec = in_list(r.list, word)) return {&r, rec};
    }
    // Row and record are null together, so callers need to test just one of them. A record that
    // was found may still have a null value.
    return {nullptr, nullptr};
}

bool is_clitic(std::string_view word) {
    return find_sorted<cmp_simple>(word, gl_fixed_without_stress) != nullptr;
}

// Turns a null value into an empty text and cuts long ones. The result is a view into the record,
// not a copy, so it must not outlive the record's text; rec itself must not be null.
std::string_view value_of(const arl_rec* rec) {
    const std::string_view v = rec->value == nullptr ? std::string_view() : rec->value;
    return v.substr(0, MAX_STRESS_VALUE);
}

int length(std::string_view s) { return static_cast<int>(s.size()); }

// Skips empty ranges, which arise when a cut pane line leaves a part with no characters of its
// own.
void colour_range(platform::Pane* pane, std::int32_t start, std::int32_t end,
                  std::uint32_t colour) {
    if (end > start)
        ColorRangeOn(pane, start, end, platform::FORMAT_COLOUR | platform::FORMAT_BOLD, colour, 0);
}

}  // namespace

// The result may be a record whose value is null; a caller that wants the text has to check for
// that.
const arl_rec* is_in_stress_sets(std::string_view word) { return first_hit(SETS, word).second; }

const arl_rec* is_in_stress_sets_NO_LOG(std::string_view word) {
    return first_hit(SETS_NO_LOG, word).second;
}

// Answers 1 as soon as one source knows the word. A word containing a digit is not accepted on
// get_ct_stress alone; it has to be in one of the lists. Words shown without stress also count as
// found.
int can_find_stress(std::string_view word) {
    if (get_ct_stress(word) == 1 && HasDigit(word) == 0) return 1;
    if (in_list(LIST_B_BULGARIAN, word) != nullptr || is_in_stress_sets(word) != nullptr ||
        is_clitic(word))
        return 1;
    return std::any_of(FINDABLE.begin(), FINDABLE.end(),
                       [&](const list_row& r) { return in_list(r.list, word) != nullptr; })
               ? 1
               : 0;
}

// Returns the length of the stressed form at the start of out, so a caller can tell it from the
// label after it. When nothing is found, out is empty and the word's own length comes back, so a
// nonzero result does not mean success; test out for that.
int stress_plus_setname(std::string_view word, std::string& out) {
    out.clear();
    if (word.empty()) return 0;
    // The main list wins over all the stress lists: a word found here returns from this block and
    // its stress list entry is not looked at.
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
        // The form came back without a mark, so the word itself is shown with a label saying that
        // it has no stress.
        out = std::string(word) + " (\xE1\xE3 \xE1\xE5\xE7 \xF3-\xE5)";  // (бг без у-е)
        return length(word);
    }
    const auto [row, rec] = first_hit(SETNAME, word);
    if (row == nullptr) return length(word);
    // A null value counts as empty here: out then holds just the blank and the label in
    // parentheses, and the result is 0.
    const std::string_view value = value_of(rec);
    // The pointer is tested first, so the mode is not asked for when the row has no separate
    // maintainer label.
    const std::string_view label = row->use.maintainer_label != nullptr && maintainer_mode()
                                       ? row->use.maintainer_label
                                       : row->use.label;
    out.append(value).append(" (").append(label).append(")");
    // Appended after the closing parenthesis and not counted in the returned length.
    if (is_clitic(word)) out += " \xEA\xEB\xE8\xF2\xE8\xEA\xE0";  // клитика
    return length(value);
}

// Here the label comes first, so the returned length describes the value at the end of out. Where
// out holds no value, as with "new" or the main list's form without a mark, the word's length is
// returned instead.
int stress_plus_setname2(std::string_view word, std::string& out) {
    out.clear();
    if (word.empty()) return 0;
    if (in_list(LIST_B_BULGARIAN, word) != nullptr) {
        std::string stressed;
        // Fails quietly with an empty out, whereas stress_plus_setname shows a message box in the
        // same case.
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
        out.append(row->use.label).append(" ").append(value);
        return length(value);
    }
    if (const auto [row, rec] = first_hit(SETNAME2_AUDIO, word); row != nullptr) {
        // Unlike the stress lists above, a record without a value gives no label at all: out stays
        // empty.
        if (rec->value == nullptr) return length(word);
        const std::string_view value = value_of(rec);
        out.append(row->use.label);
        // The note about the missing stress goes between the label and the value, so the value
        // still ends the text and its length still locates it.
        if (!has_mark(value)) out += " \xE1\xE5\xE7 \xF3-\xE5";  // без у-е
        out.append(" ").append(value);
        return length(value);
    }
    if (in_list(LIST_B_BULGARIAN_NEW, word) != nullptr) out = "new";
    return length(word);
}

// Gives the list colour of a word and the zero-based offsets in the unmarked word of its stressed
// characters, -1 where there is none. The defaults are set before the first return, so the outputs
// are defined on every path.
void get_char_color_and_offset(std::string_view word, std::uint32_t& colour, int& first,
                               int& second) {
    colour = PLAIN_COLOUR;
    first = -1;
    second = -1;
    if (gl_COLOR_STRESSED_VOWELS == 0) return;
    const auto [row, rec] = first_hit(COLOURED, word);
    if (row == nullptr) return;
    colour = row->use.colour;
    // The colour is already set at this point, so a word with an empty record keeps its list's
    // colour but gets no offsets.
    if (rec->value == nullptr) {
        std::string text = "Comment missing in b_stress_XXX! " + std::string(word);
        text.resize(std::min<std::size_t>(text.size(), 127));
        oops_box(nullptr, cp1251_to_utf16(text));
        return;
    }
    const std::string_view value(rec->value);
    const int marks = count_stress(value);
    if (marks == 0) return;
    // The offsets are measured in the listed value, which can be longer than the word; the clamp
    // stops them at the word's last character.
    const int last_word_char = length(word) - 1;
    const auto clamp = [&](int offset) { return std::min(offset, last_word_char); };
    // No mark precedes the first one, so its position in the value equals the position in the word
    // of the character after it. With M as the mark, the value aMbcMd for the word abcd gives 1,
    // the b.
    first = clamp(static_cast<int>(value.find(STRESS_MARK)));
    // Earlier marks shift the last one to the right and are subtracted. In aMbcMd the last mark is
    // at 4, and 4 - 2 + 1 = 3 is the d of abcd. With more than two marks, those in the middle are
    // not reported.
    if (marks > 1) second = clamp(static_cast<int>(value.rfind(STRESS_MARK)) - marks + 1);
}

// Returns 1 when a line was added to the pane, and 0 when no list holds the word or its record has
// no value.
int print_stress_setname(platform::Pane* pane, std::string_view word) {
    const auto [hit, rec] = first_hit(PRINTED, word);
    if (hit == nullptr) return 0;
    const list_use& use = hit->use;
    // The second label needs the word in both lists: a word of the dialect stress list that is
    // also in LIST_B_BULGARIAN_DIALECT shows "dial+" in place of "dial".
    const std::string_view label =
        use.also_list >= 0 && in_list(use.also_list, word) != nullptr ? use.also_label : use.label;
    if (rec->value == nullptr) {
        std::string text = "Comment missing in " + std::string(label) + "! " + std::string(word);
        text.resize(std::min(text.size(), MAX_PANE_LINE));
        oops_box(nullptr, cp1251_to_utf16(text));
        return 0;
    }
    const std::string value(rec->value);
    // reduction works on a copy, because the line shows both the listed value and, in the last
    // parentheses, the spoken form.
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
    // The part boundaries are noted while the line grows. For a 4-byte word without a rank, a
    // 5-byte value and the label "risk", the value part starts at 4, the label at 11 and the tail
    // at 17.
    const std::size_t value_part = line.size();
    line += " ";
    if (ranked) line += rank + " ";
    line += value + " ";
    const std::size_t label_part = line.size();
    line += "(" + std::string(label) + ")";
    const std::size_t tail_part = line.size();
    line += " (" + spoken + ")" + notes;
    // The cut comes after the boundaries were noted, so they may now lie beyond the end of the
    // line.
    line.resize(std::min(line.size(), MAX_PANE_LINE));
    // Must be read before the line is added, since the colour ranges count from where the new text
    // begins.
    const std::int32_t base = SelectReEnd(pane).end;
    KivShowMessage(pane, line, 1);
    const auto at = [&](std::size_t offset) {
        // Limits a boundary to the cut line. If the label would start at 130, both its ends become
        // 127 and colour_range skips it, so nothing past the new text is coloured.
        return base + static_cast<std::int32_t>(std::min(offset, line.size()));
    };
    colour_range(pane, at(0), at(value_part), PLAIN_COLOUR);
    colour_range(pane, at(value_part), at(label_part), use.colour);
    colour_range(pane, at(label_part), at(tail_part), LABEL_COLOUR);
    colour_range(pane, at(tail_part), at(line.size()), TAIL_COLOUR);
    return 1;
}
