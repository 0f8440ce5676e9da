// SPDX-License-Identifier: GPL-2.0-or-later
// The homograph dictionary: the entries of data/homographs/ as the generator wrote them, found by
// their spelling and decided by their rows.
#include "engine/stress/homograph_dictionary.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/stress/homograph_functions.h"
#include "engine/stress/homograph_names.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/lowered_index.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"
#include "grammar/predicates.h"
#include "morphology/agreement.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "morphology/type_classes.h"
#include "morphology/verb_slots.h"
#include "stress/context/word_predicates.h"

#include "homograph_tables.inc"

// The named rule functions, defined in the engine sources of their words.
#define HD_DECLARE_FUNCTION(name) bool hd_fn_##name(stress_window& w, const stress_frame& frame);
// Expanded outside the unnamed namespace so that the functions have external linkage and can be
// defined in other sources. The table below takes the address of each one, so a name in the list
// without a definition fails at link time.
HD_FUNCTIONS(HD_DECLARE_FUNCTION)
#undef HD_DECLARE_FUNCTION

namespace {

// The rule functions by their number, the place of their name in HD_FUNCTIONS.
using hd_function = bool (*)(stress_window&, const stress_frame&);
#define HD_FUNCTION_ADDRESS(name) &hd_fn_##name,
// Rows store a function as its index here, so reordering HD_FUNCTIONS without regenerating the
// rows would make them call other functions. Both macros expand the same list, which keeps
// declarations and table in step.
constexpr hd_function HD_FUNCTION_TABLE[] = {HD_FUNCTIONS(HD_FUNCTION_ADDRESS)};
#undef HD_FUNCTION_ADDRESS

// Never null: use_homograph_tables turns a null argument back into the built-in tables, so readers
// dereference it without a check.
const homograph_tables* hd_in_use = &hd_data::tables;

// The lookup of the spellings of the tables in use, made again when other tables come in.
const lowered_index& hd_index() {
    static const homograph_tables* indexed = nullptr;
    static lowered_index index;
    // Tables are told apart by address alone, so the index is rebuilt on the first lookup after a
    // switch, not at the switch itself. Changing the spellings of a table already indexed would go
    // unnoticed.
    if (indexed != hd_in_use) {
        const auto& spellings = hd_in_use->spellings;
        index.build(static_cast<std::int32_t>(spellings.size()),
                    [&](std::int32_t n) { return spellings[static_cast<std::size_t>(n)].key; });
        // Set only after the build, so a build that throws leaves the old mark and the next call
        // builds again.
        indexed = hd_in_use;
    }
    return index;
}

// Turns a signed offset from W0 into a piece of window text. Negative offsets read the minus
// arrays and positive ones the plus arrays, both by distance: at = -2 with kind word reads
// w_minus[2]. The distance isn't checked against the array sizes, so the tables must stay within
// the window. The result is a view into text held elsewhere and must not outlive it.
std::string_view hd_text(const stress_window& w, hd_word kind, int at) {
    const auto k = static_cast<std::size_t>(at < 0 ? -at : at);
    switch (kind) {
        case hd_word::word:
            return at == 0 ? w.w0 : at < 0 ? w.w_minus[k] : w.w_plus[k];
        // Bare forms have no case of their own for W0: offset 0 falls through to bare_plus[0].
        case hd_word::bare:
            return at < 0 ? std::string_view(w.bare_minus[k]) : std::string_view(w.bare_plus[k]);
        case hd_word::lemma:
            return at == 0  ? std::string_view(w.l0)
                   : at < 0 ? std::string_view(w.l_minus[k])
                            : std::string_view(w.l_plus[k]);
        case hd_word::sep:
            return at == 0 ? w.s0 : at < 0 ? w.s_minus[k] : w.s_plus[k];
        // The offset is ignored here. The word comes from the record that n[0] points to, and
        // without such a record the text is empty.
        case hd_word::next_clause:
            return w.n[0].array == nullptr ? std::string_view{}
                                           : sen_word(sen_read(*w.n[0].array, w.n[0].index));
    }
    return {};
}

// The window's number stands on the left and the table's on the right, so lt with value 2 and with
// 3 holds. A code outside the six comparisons gives false.
bool hd_compare(int value, std::uint8_t how, int with) {
    switch (static_cast<hd_cmp>(how)) {
        case hd_cmp::lt:
            return value < with;
        case hd_cmp::le:
            return value <= with;
        case hd_cmp::eq:
            return value == with;
        case hd_cmp::ne:
            return value != with;
        case hd_cmp::ge:
            return value >= with;
        case hd_cmp::gt:
            return value > with;
    }
    return false;
}

bool hd_white_char(char c) { return white_only(std::string_view(&c, 1)) != 0; }

// True as soon as one of the slots fits; the remaining slots are then not tried.
bool hd_verb_slot(std::string_view w, std::initializer_list<int> slots) {
    if (w.empty()) return false;
    for (const int s : slots)
        if (TypeVerbSUF_ID(w, s) != 0) return true;
    return false;
}

// The tests of a word, in the order of HD_WORD_TEST_NAMES.
using hd_word_test = bool (*)(std::string_view);
// A table node stores a test as its index here, so a new test must take the same position as its
// name in HD_WORD_TEST_NAMES. The array takes its size from the names: an extra test fails to
// compile, but a name without a test would leave a null pointer at the end.
constexpr std::array<hd_word_test, HD_WORD_TEST_NAMES.size()> HD_WORD_TESTS = {
    [](std::string_view w) { return !w.empty() && is_member(ascii_upper, w[0]); },
    [](std::string_view w) { return word_has_type_row(w, "192"); },
    [](std::string_view w) { return word_has_type_row(w, "142"); },
    [](std::string_view w) { return word_has_type_row(w, "143"); },
    [](std::string_view w) { return !w.empty() && IsTypeVerbOnly(w) != 0; },
    [](std::string_view w) { return !w.empty() && IsOnlyAsciiType(w, ascii_noun) != 0; },
    [](std::string_view w) { return !w.empty() && IsTypeProperOnly(w) != 0; },
    [](std::string_view w) { return TypeHasAscii(w, ascii_verb) < 0; },
    [](std::string_view w) { return word_has_type_row(w, "188"); },
    [](std::string_view w) {
        return hd_verb_slot(w, {0, 1, 2, 3, 4, 5});
    },
    [](std::string_view w) {
        return hd_verb_slot(w, {27, 36, 45, 54});
    },
    [](std::string_view w) { return !w.empty() && IsNounEdinChisloChlenuvano(w) != 0; },
    [](std::string_view w) { return !w.empty() && has_noun_female_singular(w) != 0; },
    [](std::string_view w) { return !w.empty() && TypeVerb_NO_PRICH_Only(w) != 0; },
    [](std::string_view w) { return !w.empty() && TypeVerb_minal_vr_nechlen_prich(w) != 0; },
    [](std::string_view w) { return !w.empty() && is_fake_verb(w) != 0; },
};

// The flags of the window, in the order of HD_FLAG_NAMES.
bool hd_flag(const stress_window& w, int flag) {
    switch (flag) {
        case 0:
            return w.w1_signal;
        case 1:
            return w.dash_before;
        case 2:
            return w.count_context;
        case 3:
            return w.count_context_strict;
        case 4:
            return w.at_clause_end;
        case 5:
            return w.at_sentence_end;
        default:
            return false;
    }
}
// Adding a flag name stops the build here until the switch has a case for it, since the default
// would otherwise quietly answer false.
static_assert(HD_FLAG_NAMES.size() == 6, "hd_flag reads every flag");

// The counts of the window, in the order of HD_COUNT_NAMES.
int hd_count(const stress_window& w, const stress_frame& frame, int count) {
    // The index is the position in this list, so count 2 reads clause_len. The order mixes window
    // and frame fields and must follow the names, because all are plain ints and a swap would
    // still compile.
    const std::array<int, HD_COUNT_NAMES.size()> values = {
        w.before, w.after, w.clause_len, frame.clause_count, frame.clause_no, w.default_ambiguous};
    return values[static_cast<std::size_t>(count)];
}

bool hd_adjective(const adjective_flags& f, int field) {
    // Every field is a bool, so only the order ties a value to its name: field 3 reads pl and
    // field 7 reads m. The index isn't checked.
    const std::array<bool, HD_ADJECTIVE_FIELDS.size()> values = {
        f.adj, f.special, f.special0, f.pl,    f.pl_indef, f.pl_def, f.sg,
        f.m,   f.m_def,   f.f,        f.f_def, f.n,        f.n_def};
    return values[static_cast<std::size_t>(field)];
}

bool hd_noun(const noun_flags& f, int field) {
    const std::array<bool, HD_NOUN_FIELDS.size()> values = {
        f.pl_def, f.pl_indef, f.m_indef, f.m_def, f.f_indef, f.f_def, f.n_indef, f.n_def};
    return values[static_cast<std::size_t>(field)];
}

// The tests of a record, in the order of HD_RECORD_TEST_NAMES: plain (one white character, or a
// comma and one) and white (as the matchers take it) of its separator.
bool hd_record_test(sen_pos t, int test) {
    // For test 0 a comma followed by one white character passes, while two white characters don't.
    // Any other test number gets the white_only_plus answer.
    const std::string_view sep = sen_read(*t.array, t.index).sep;
    if (test == 0)
        return (sep.size() == 1 && hd_white_char(sep[0])) ||
               (sep.size() == 2 && sep[0] == ',' && hd_white_char(sep[1]));
    return white_only_plus(sep) != 0;
}

bool hd_in_table(std::string_view w, const char* name) {
    // Keyed by the pointer, not by the characters, so equal names at two addresses are looked up
    // separately. A failed lookup is kept as null too, and that name then answers false from then
    // on.
    static std::unordered_map<const char*, const builtin_table*> found;
    auto it = found.find(name);
    if (it == found.end()) it = found.emplace(name, find_builtin_table(name)).first;
    const builtin_table* t = it->second;
    if (t == nullptr || w.empty()) return false;
    if (t->kind == BuiltinKind::pairs) return find_sorted<cmp_g<arl_rec>>(w, t->pairs) != nullptr;
    return in_fixed(t->words, w);
}

int hd_name_count(const stress_frame& frame, const char* name) {
    const char* const* at = find_sorted<cmp_simple>(name, gl_stress_counted_names);
    // A hit must also equal the name in full, otherwise the count is 0. The position found is then
    // used as the index into name_counts, so the two arrays must keep the same order: the third
    // name reads name_counts[2].
    if (at == nullptr || std::string_view(*at) != name) return 0;
    return frame.name_counts[static_cast<std::size_t>(at - gl_stress_counted_names.data())];
}

bool hd_one_of(const homograph_tables& t, const hd_node& n, std::string_view text, bool exact) {
    // n.a is the first string and n.b the number of strings, so a = 10 and b = 3 try strings 10,
    // 11 and 12. Empty text can match only in the exact case.
    for (std::int32_t i = n.a; i < n.a + n.b; ++i) {
        const char* s = t.strings[static_cast<std::size_t>(i)];
        if (exact ? text == s : (!text.empty() && compare_nocase(text, s) == 0)) return true;
    }
    return false;
}

// Applies a row's result; false only when a rule function left the decision to the next rows.
bool hd_apply(stress_window& w, const stress_frame& frame, const hd_result& r) {
    switch (r.kind) {
        case hd_result_kind::form:
            w.stress_slot = r.a;
            break;
        case hd_result_kind::verb_pair:
            w.verb_pair_mode = r.mode;
            w.verb_pair_form_a = r.a;
            // The second form may be absent in the table; it is stored as an empty string because
            // a null pointer can't be assigned as text.
            w.verb_pair_form_b = r.b == nullptr ? "" : r.b;
            break;
        case hd_result_kind::speech_verb:
            w.speech_verb_mode = r.mode;
            w.speech_verb_form = r.a;
            break;
        case hd_result_kind::default_form:
            w.stress_slot = w.default_stress;
            break;
        case hd_result_kind::list_value:
            // When the list has no value for W0 the slot keeps what it had, yet the result still
            // counts as applied and later rows are not tried.
            if (const auto value = list_entry_value(r.mode, w.w0)) w.stress_slot = *value;
            break;
        case hd_result_kind::function:
            // The mode field serves as the function's index here. The function's own answer is
            // passed on, so false lets the following rows have their turn.
            return HD_FUNCTION_TABLE[r.mode](w, frame);
        case hd_result_kind::none:
        // Changes nothing but still returns true, so a row with such a result ends the search and
        // shields W0 from the rows after it.
        case hd_result_kind::nothing:
            break;
    }
    return true;
}

}  // namespace

// A row is looked for again until the paradigms are there.
bool word_has_type_row(std::string_view word, const char* type_name) {
    // The key is a view of the caller's characters, so type_name must live as long as the program;
    // the callers here pass literals. A negative row number is never treated as final and is
    // looked up again on the next call.
    static std::unordered_map<std::string_view, int> rows;
    auto it = rows.find(type_name);
    if (it == rows.end() || it->second < 0)
        it = rows.insert_or_assign(type_name, find_bgtype(type_name)).first;
    return it->second >= 0 && !word.empty() && TypeHas(word, it->second) != 0;
}

// Evaluates a condition tree stored as indexes into t.nodes. The meaning of a, b, kind and at
// depends on the operation: child nodes for all, any and negate, a range of strings for the text
// matches, and a selector with an operand for the counts. It only reads the window, and must be
// given the tables the node was numbered in.
bool homograph_condition(const homograph_tables& t, std::int32_t node, const stress_window& w,
                         const stress_frame& frame) {
    const hd_node& n = t.nodes[static_cast<std::size_t>(node)];
    switch (n.op) {
        case hd_op::always:
            return true;
        case hd_op::all:
            // The second child is evaluated only if the first holds, so a cheap or guarding test
            // belongs in a.
            return homograph_condition(t, n.a, w, frame) && homograph_condition(t, n.b, w, frame);
        case hd_op::any:
            return homograph_condition(t, n.a, w, frame) || homograph_condition(t, n.b, w, frame);
        case hd_op::negate:
            return !homograph_condition(t, n.a, w, frame);
        case hd_op::match: {
            const sen_pos at = w.t0 + n.at;
            for (std::int32_t i = n.a; i < n.a + n.b; ++i) {
                const char* p = t.strings[static_cast<std::size_t>(i)];
                // The kind picks the matcher: 1 is iz1, 2 is iz2, and any other value is iz3. One
                // matching pattern is enough.
                const int hit = n.kind == 1 ? iz1(at, p) : n.kind == 2 ? iz2(at, p) : iz3(at, p);
                if (hit != 0) return true;
            }
            return false;
        }
        case hd_op::word_is:
            return hd_one_of(t, n, hd_text(w, n.word, n.at), false);
        case hd_op::word_exactly:
            return hd_one_of(t, n, hd_text(w, n.word, n.at), true);
        case hd_op::begins: {
            const std::string_view text = hd_text(w, n.word, n.at);
            for (std::int32_t i = n.a; i < n.a + n.b; ++i)
                if (text.starts_with(t.strings[static_cast<std::size_t>(i)])) return true;
            return false;
        }
        case hd_op::in_store_list: {
            const std::string_view text = hd_text(w, n.word, n.at);
            return !text.empty() && list_holds(n.a, text);
        }
        case hd_op::in_table:
            return hd_in_table(hd_text(w, n.word, n.at), n.text);
        case hd_op::flag:
            return hd_flag(w, n.a);
        case hd_op::adjective:
            // Offsets are negated to index the array, so at must be zero or negative: -1 reads
            // w.a[1].
            return hd_adjective(w.a[static_cast<std::size_t>(-n.at)], n.a);
        case hd_op::noun:
            // Only the noun flags of n_plus1 can be asked for; the node's offset plays no part.
            return hd_noun(w.n_plus1, n.a);
        case hd_op::count:
            // Here a selects the count, kind the comparison and b the number compared with: a = 2
            // with ge and b = 4 holds when clause_len is at least 4.
            return hd_compare(hd_count(w, frame, n.a), n.kind, n.b);
        case hd_op::name_count:
            return hd_compare(hd_name_count(frame, n.text), n.kind, n.b);
        case hd_op::record_test:
            return hd_record_test(w.t0 + n.at, n.a);
        case hd_op::word_test:
            return HD_WORD_TESTS[static_cast<std::size_t>(n.a)](hd_text(w, n.word, n.at));
    }
    return false;
}

bool homograph_entries(stress_window& w, const stress_frame& frame) {
    const homograph_tables& t = *hd_in_use;
    // The key function must give the same keys as the one the index was built with, and t must be
    // the table set that hd_index has just indexed.
    const std::int32_t found = hd_index().find(
        w.w0, [&](std::int32_t n) { return t.spellings[static_cast<std::size_t>(n)].key; });
    if (found < 0) return false;
    const hd_spelling& s = t.spellings[static_cast<std::size_t>(found)];
    for (std::int32_t i = s.first_entry; i < s.first_entry + s.entries; ++i) {
        const hd_entry& e = t.entries[static_cast<std::size_t>(i)];
        // One spelling can have several entries. An exact entry also needs W0 to equal its key
        // character for character; otherwise the next entry is tried.
        if (e.exact && w.w0 != e.key) continue;
        if (e.key_cond >= 0 && !homograph_condition(t, e.key_cond, w, frame)) continue;
        // Applied before the rows so that it stands when none of them holds, while a matching row
        // can overwrite it. Its return value is not used: the rows are tried either way.
        hd_apply(w, frame, e.first);
        for (std::int32_t r = e.first_row; r < e.first_row + e.rows; ++r) {
            const hd_row& row = t.rows[static_cast<std::size_t>(r)];
            if (homograph_condition(t, row.cond, w, frame) && hd_apply(w, frame, row.result)) break;
        }
        // The first entry that passes its key tests settles the matter, even if no row held and no
        // form was set. Later entries of the spelling are then not looked at.
        return true;
    }
    return false;
}

// Runs a list of rows outside any entry, stopping at the first that holds and is applied. True
// means a row decided, not that a stress form was set. The condition numbers are read in the
// built-in tables whatever set is in use, so the rows must be numbered against those.
bool homograph_rows(std::span<const hd_row> rows, stress_window& w, const stress_frame& frame) {
    for (const hd_row& row : rows) {
        if (homograph_condition(hd_data::tables, row.cond, w, frame) &&
            hd_apply(w, frame, row.result))
            return true;
    }
    return false;
}

// Only the pointer is kept, so the caller's tables must outlive their use. Passing null brings the
// built-in tables back.
void use_homograph_tables(const homograph_tables* tables) {
    hd_in_use = tables == nullptr ? &hd_data::tables : tables;
}
