// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/statistics.h"

#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/system.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "morphology/full_form_records.h"
#include "platform/message_box.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

using Count = std::int64_t;

// The box, each "#" standing for the next of the counts, in order.
constexpr std::u16string_view LAYOUT =
    u"Основни словоформи: # (с ударение: #)\r\n"
    u"Всички словоформи: # (bg: #, в корпуса: #)\r\n"
    u"Корпус: #\r\n"
    u"Рискови словоформи: #\r\n"
    u"\r\n"
    u"Познати правописни грешки (от незнание): #\r\n"
    u"Познати правописни грешки (от бързане): #\r\n"
    u"Познати диалектни словоформи: #\r\n"
    u"Препоръки: #\r\n"
    u"\r\n"
    u"single: #, risk: #, unsorted: #, sf: #, alt: #\r\n"
    u"broken: #, dialect: #, miss: #, miss fast: #\r\n"
    u"log: #, log2: #, log3: #\r\n"
    u"Извънбазови ударения общо: #\r\n"
    u"\r\n"
    u"notf: #, wl общо: #, name: #, place: #, place_name: #\r\n"
    u"risky: #, propr: #, toponym: #, eponym: #, cult: #\r\n"
    u"abbr: #, foreign: #, multip: #, mixedcap: #, tech: #\r\n"
    u"informal: #, diacritic: #, miss: #, miss_french: #, miss_nn: #\r\n"
    u"\r\n"
    u"engl: #\r\n"
    u"engl2: #\r\n"
    u"\r\n"
    u"\"c\" общо: #\r\n"
    u"\r\n"
    u"csX_XX: #\r\n"
    u"csX_cust_XX: #\r\n"
    u"cs,X_XX (comma): #\r\n"
    u"csb_1X (bulk): #\r\n"
    u"\r\n"
    u"Array: # (#)\r\n"
    u"Array3: # (#)\r\n";

// The stress lists outside the main list, in the order of the box; their sum follows them.
constexpr int STRESS_LISTS[] = {LIST_B_S_SINGLE, LIST_B_S_RISK,        LIST_B_S_UNSORTED,
                                LIST_B_S_SF,     LIST_B_S_ALT,         LIST_B_S_BROKEN,
                                LIST_B_S_DIAL,   LIST_B_S_MISSPELLING, LIST_B_S_MISS_FAST,
                                LIST_B_S_LOG,    LIST_B_S_LOG2,        LIST_B_S_LOG3};

// The corpus families the total of the corpus sets leaves out.
bool left_out_of_corpus_total(std::int32_t family) {
    // The ranges include both ends, and the gaps between them count: families 42 to 59 and 62 are
    // part of the total.
    return (family >= 37 && family <= 41) || family == 60 || family == 61 ||
           (family >= 63 && family <= 68);
}

// The list number is the index into b_glob and is not checked, so it must be one of that table's
// LIST_B constants.
Count b(int list) { return b_glob[static_cast<std::size_t>(list)].count; }
Count m(int list) { return m_glob[static_cast<std::size_t>(list)].count; }

// Goes through the records instead of reading the stored count, because it wants just those with a
// value. It supplies the third number of the second line, beside the full count of the same list.
Count b_with_values(int list) {
    const auto records = list_records(b_glob[static_cast<std::size_t>(list)]);
    return std::count_if(records.begin(), records.end(),
                         [](const arl_rec& r) { return r.value != nullptr; });
}

// Takes pointers so that the table arrays are not copied into the list, and adds up in 64 bits
// whatever the width of the single counts.
Count sentence_tables(std::initializer_list<const cs_array*> arrays) {
    Count sum = 0;
    for (const cs_array* tables : arrays)
        for (const cs_glob_rec& d : *tables) sum += d.count;
    return sum;
}

// The English lists less wl_english, wl_english2 and the work lists.
Count other_english_lists() {
    // Relies on the work lists being numbered from FIRST_WORK_LIST upwards. A list below that
    // number which also has its own entry in the box is counted in both places, so the single
    // entries are not meant to be added to this sum.
    Count sum = 0;
    for (int n = 0; n < FIRST_WORK_LIST; ++n)
        if (n != LIST_WL_ENGLISH && n != LIST_WL_ENGLISH2) sum += m(n);
    return sum;
}

// Chooses by the family stored in the record, not by its position in c_glob, so the order of the
// sets does not matter.
Count corpus_sets() {
    Count sum = 0;
    for (const c_glob_rec& d : c_glob)
        if (!left_out_of_corpus_total(d.family)) sum += d.count;
    return sum;
}

}  // namespace

// Gathers 55 counts and fills them into LAYOUT. Nothing but order ties a count to its label: 11
// for the main and known-error lists, 12 for the stress lists, then the 32 of rest. A new line in
// the box needs its count inserted at the same place here, or every later number moves to a wrong
// label.
std::u16string statistics_text() {
    std::vector<Count> counts = {gl_a2_ct,
                                 b(LIST_B_STRESS_FILE3),
                                 bgmul_ct,
                                 b(LIST_B_BULGARIAN),
                                 b_with_values(LIST_B_BULGARIAN),
                                 b(LIST_B_BULGARIAN_CORPUS),
                                 b(LIST_B_BULGARIAN_RISK),
                                 b(LIST_B_BULGARIAN_MISSPELLING),
                                 b(LIST_B_BULGARIAN_MISS_FAST),
                                 b(LIST_B_BULGARIAN_DIALECT),
                                 b(LIST_B_BULGARIAN_SYNONYM)};
    // Summed in the same loop that adds the single counts, so the total agrees with the twelve
    // numbers shown above it; it becomes the first entry of rest.
    Count stress_total = 0;
    for (const int list : STRESS_LISTS) {
        counts.push_back(b(list));
        stress_total += b(list);
    }
    // Each of the three sums takes the same four groups (cs, csq, cse, csc), in their plain,
    // custom and comma tables.
    const Count plain = sentence_tables({&cs_glob, &csq_glob, &cse_glob, &csc_glob});
    const Count custom =
        sentence_tables({&cs_cust_glob, &csq_cust_glob, &cse_cust_glob, &csc_cust_glob});
    const Count comma = sentence_tables({&cs_globC, &csq_globC, &cse_globC, &csc_globC});
    Count bulk = 0;
    // The bulk tables are a single array, so they are summed here without sentence_tables.
    for (const cs_glob_rec& d : cs_glob_bulk) bulk += d.count;
    // Kept apart from the first vector because the stress counts have to come between the two. The
    // last four entries are two pairs, a pool's use and then its setting, for the "# (#)" lines.
    const Count rest[] = {stress_total,
                          b(LIST_B_S_NOT_FOUND),
                          other_english_lists(),
                          m(LIST_WL_SURNAME),
                          m(LIST_WL_PLACE),
                          m(LIST_WL_PLACE_NAME),
                          m(LIST_WL_RISKYNAME),
                          m(LIST_WL_PROPRIETARY),
                          m(LIST_WL_TOPONYM),
                          m(LIST_WL_EPONYM),
                          m(LIST_WL_CULTURE),
                          m(LIST_WL_ABBREVIATION),
                          m(LIST_WL_FOREIGN),
                          m(LIST_WL_MULTIP),
                          m(LIST_WL_MIXEDCAP),
                          m(LIST_WL_TECH),
                          m(LIST_WL_INFORMAL),
                          m(LIST_WL_DIACRITIC),
                          m(LIST_WL_MISSPELLING),
                          m(LIST_WL_MISSPELLING_FRENCH),
                          m(LIST_WL_MISSPELLING2),
                          m(LIST_WL_ENGLISH),
                          m(LIST_WL_ENGLISH2),
                          corpus_sets(),
                          plain,
                          custom,
                          comma,
                          bulk,
                          Count{arl_nd} + 1,
                          option_value(OPT_MAX_TOKENS_IN_ALL_DICTIONARIES),
                          Count{arl3_nd} + 1,
                          option_value(OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES)};
    counts.insert(counts.end(), std::begin(rest), std::end(rest));

    std::u16string text;
    std::size_t next = 0;
    // Every "#" is a placeholder, so a label cannot contain one. With 1200 and 800 as the first
    // counts, the first line ends in "1200 (с ударение: 800)". A "#" beyond the last count is
    // dropped, and a count beyond the last "#" is not shown.
    for (const char16_t c : LAYOUT) {
        if (c != u'#') {
            text += c;
        } else if (next < counts.size()) {
            text += decimal_utf16(counts[next++]);
        }
    }
    return text;
}

// The text is built once, so the clipboard and the box show the same numbers, and it is on the
// clipboard before the box opens.
void show_statistics(platform::Window* owner) {
    const std::u16string text = statistics_text();
    CopyToClipboard(text);
    platform::message_box(owner, text, u"Stats", platform::MB_OK);
}
