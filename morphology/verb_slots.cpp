// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/verb_slots.cpp: whether a word form can be read as a verb form in a given set of form
// slots (participles, imperatives, tenses).
#include "morphology/verb_slots.h"

#include "foundation/base/encoding.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "morphology/analysis.h"
#include "morphology/full_form_records.h"
#include "morphology/paradigms.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace {

struct slot_range {
    int first;
    int last;
};

// A set of form slots; the verb rows have at most 68, so slots from 128 on are never members.
class slot_set {
public:
    constexpr slot_set() = default;
    constexpr slot_set(std::initializer_list<slot_range> ranges) {
        for (const slot_range& r : ranges)
            for (int s = r.first; s <= r.last; ++s) add(s);
    }
    constexpr void add(int slot) {
        if (fits(slot)) bits_[word(slot)] |= bit(slot);
    }
    constexpr bool has(int slot) const {
        return fits(slot) && (bits_[word(slot)] & bit(slot)) != 0;
    }
    constexpr bool meets(const slot_set& other) const {
        for (std::size_t i = 0; i < bits_.size(); ++i)
            if ((bits_[i] & other.bits_[i]) != 0) return true;
        return false;
    }
    constexpr void add_all(const slot_set& other) {
        for (std::size_t i = 0; i < bits_.size(); ++i) bits_[i] |= other.bits_[i];
    }

private:
    static constexpr int CAPACITY = 128;
    static constexpr bool fits(int slot) { return slot >= 0 && slot < CAPACITY; }
    static constexpr std::size_t word(int slot) { return static_cast<std::size_t>(slot) / 64; }
    static constexpr std::uint64_t bit(int slot) {
        return std::uint64_t{1} << (static_cast<unsigned>(slot) % 64);
    }
    std::array<std::uint64_t, CAPACITY / 64> bits_{};
};

// How the analyses of a form with several are combined: any (the first that passes answers),
// all (each must pass), single (several never pass).
enum class combine { any, all, single };

// One member: an analysis passes when its row is a verb and its slot is in one of `codes`; the
// answer is then 1 + the index of that set (only the gender-and-number classifier has more than
// one).
struct verb_slot_test {
    std::array<slot_set, 4> codes;
    combine rule = combine::any;
};

int code_of(const verb_slot_test& t, const bg_analysis& a) {
    if (ascii_verb[static_cast<std::size_t>(a.type)] == 0) return 0;
    for (std::size_t i = 0; i < t.codes.size(); ++i)
        if (t.codes[i].has(a.slot)) return static_cast<int>(i) + 1;
    return 0;
}

// For each last letter (small), the slots whose verb endings can end a form with it: a form
// whose last letter no slot of a query allows has no analysis the query counts, so the query
// answers 0 without looking the form up. An empty ending, or one that ends in the lemma's own
// letter ("?"), can end with any letter. Only a table made by the rows is read so.
class slot_tails {
public:
    // Whether some verb form in one of the test's slots can end in the form's last letter;
    // always true until the paradigm table and its verb rows are known.
    bool may_end(std::string_view form, const verb_slot_test& t) {
        if (bgmul_rows_generation != bgmul_generation || (!ready_ && !build())) return true;
        if (form.empty()) return true;
        const slot_set& allowed =
            by_letter_[to_lower_cp1251(static_cast<unsigned char>(form.back()))];
        for (const slot_set& codes : t.codes)
            if (allowed.meets(codes)) return true;
        return false;
    }

private:
    bool build() {
        bool any_verb = false;
        for (int row = 0; row < BGTYPE_ROWS; ++row) {
            if (ascii_verb[static_cast<std::size_t>(row)] == 0) continue;
            const bgtype_suff_rec* suffs = bgtype_ar[static_cast<std::size_t>(row)].suffs;
            for (int slot = 0; suffs != nullptr && suffs[slot].ending != nullptr; ++slot) {
                any_verb = true;
                const std::u16string_view ending = suffs[slot].ending;
                if (ending == NO_FORM_ENDING) continue;
                slot_set one;
                one.add(slot);
                if (ending.empty() || ending.back() == u'?') {
                    for (slot_set& s : by_letter_) s.add_all(one);
                    continue;
                }
                by_letter_[to_lower_cp1251(utf16_to_cp1251(ending.back()))].add_all(one);
            }
        }
        ready_ = any_verb;
        if (!ready_) by_letter_ = {};
        return ready_;
    }

    std::array<slot_set, 256> by_letter_{};
    bool ready_ = false;
};

slot_tails& tails() {
    static slot_tails t;
    return t;
}

int verb_slot_query(std::string_view form, const verb_slot_test& t) {
    if (!tails().may_end(form, t)) return 0;
    const bgmul_rec* rec = find_bgmul(form);
    if (rec == nullptr) return 0;
    if (rec->count > 1 && t.rule == combine::single) return 0;
    int code = 0;
    if (t.rule == combine::all) {
        const bool failed =
            walk_analyses(*rec, [&](const bg_analysis& a) { return code_of(t, a) == 0; });
        return failed ? 0 : 1;
    }
    walk_analyses(*rec, [&](const bg_analysis& a) {
        code = code_of(t, a);
        return code != 0;
    });
    return code;
}

constexpr verb_slot_test any_of(slot_set slots) { return {{slots}, combine::any}; }

// Slot sets that a query and its "single" or "all" twin share.
constexpr slot_set IMPERATIVE_SLOTS{{IMPERATIVE_SINGULAR, IMPERATIVE_PLURAL}};
constexpr slot_set PASSIVE_TO_PRESENT{{FIRST_PASSIVE_PARTICIPLE, LAST_PRESENT_PARTICIPLE}};
constexpr slot_set PASSIVE_TO_GERUND{{FIRST_PASSIVE_PARTICIPLE, GERUND_SLOT}};
constexpr slot_set FINITE_SLOTS{{FIRST_PRESENT_SLOT, IMPERATIVE_PLURAL}};

constexpr verb_slot_test AN = any_of({{FIRST_PASSIVE_PARTICIPLE, LAST_PASSIVE_PARTICIPLE}});
constexpr verb_slot_test ASHT = any_of({{FIRST_PRESENT_PARTICIPLE, LAST_PRESENT_PARTICIPLE}});
constexpr verb_slot_test EIKI = any_of({{GERUND_SLOT, GERUND_SLOT}});
constexpr verb_slot_test V28_55 = any_of({{28, 28}, {55, 55}});
constexpr verb_slot_test V38_55 = any_of(PASSIVE_TO_PRESENT);
constexpr verb_slot_test V38_56 = any_of(PASSIVE_TO_GERUND);
constexpr verb_slot_test V20_55 = any_of({{FIRST_AORIST_PARTICIPLE, LAST_PRESENT_PARTICIPLE}});
constexpr verb_slot_test V27_36_45_54 = any_of({{27, 27}, {36, 36}, {45, 45}, {54, 54}});
constexpr verb_slot_test TE_5_11_17_27_36 =
    any_of({{5, 5}, {11, 11}, {17, 17}, {27, 27}, {36, 36}});
constexpr verb_slot_test IL = any_of({{FIRST_AORIST_PARTICIPLE, LAST_AORIST_PARTICIPLE}});
constexpr verb_slot_test ANAT = any_of({{FIRST_AORIST_PARTICIPLE, LAST_AORIST_PARTICIPLE},
                                        {FIRST_PASSIVE_PARTICIPLE, LAST_PRESENT_PARTICIPLE}});
constexpr verb_slot_test IMPERATIVE = any_of(IMPERATIVE_SLOTS);
constexpr verb_slot_test IMPERATIVE_ONLY = {{IMPERATIVE_SLOTS}, combine::single};
constexpr verb_slot_test V38_55_SINGLE = {{PASSIVE_TO_PRESENT}, combine::single};
constexpr verb_slot_test V38_56_SINGLE = {{PASSIVE_TO_GERUND}, combine::single};
constexpr verb_slot_test ANAT_INDEFINITE = {
    {slot_set{{20, 20}, {38, 38}, {47, 47}}, slot_set{{23, 23}, {41, 41}, {50, 50}},
     slot_set{{25, 25}, {43, 43}, {52, 52}}, slot_set{{27, 27}, {45, 45}, {54, 54}}},
    combine::any};
constexpr verb_slot_test SH = any_of({{1, 1}});
constexpr verb_slot_test LI27 = any_of({{27, 27}});
constexpr verb_slot_test DA = any_of({{FIRST_PRESENT_SLOT, LAST_PRESENT_SLOT}});
constexpr verb_slot_test PAST_INDEFINITE = any_of(
    {{6, 17}, {20, 20}, {23, 23}, {25, 25}, {27, 27}, {29, 29}, {32, 32}, {34, 34}, {36, 36}});
constexpr verb_slot_test FINITE_INDEFINITE = any_of(
    {{0, 17}, {20, 20}, {23, 23}, {25, 25}, {27, 27}, {29, 29}, {32, 32}, {34, 34}, {36, 36}});
constexpr verb_slot_test CHLEN_IL = any_of({{21, 22}, {24, 24}, {26, 26}, {28, 28}});
constexpr verb_slot_test V0_37 = any_of({{FIRST_PRESENT_SLOT, LAST_IMPERFECT_PARTICIPLE}});
constexpr verb_slot_test V0_46 = any_of({{FIRST_PRESENT_SLOT, LAST_PASSIVE_PARTICIPLE}});
constexpr verb_slot_test PRICH = any_of({{20, 57}});
constexpr verb_slot_test NO_PRICH = any_of(FINITE_SLOTS);
constexpr verb_slot_test NO_PRICH_ALL = {{FINITE_SLOTS}, combine::all};
constexpr verb_slot_test SHTE_TI_SE = any_of({{0, 1}, {3, 3}, {5, 5}});

}  // namespace

int TypeVerbAN(std::string_view form) { return verb_slot_query(form, AN); }
int TypeVerbASHT(std::string_view form) { return verb_slot_query(form, ASHT); }
int TypeVerbEIKI(std::string_view form) { return verb_slot_query(form, EIKI); }
int TypeVerb28_55(std::string_view form) { return verb_slot_query(form, V28_55); }
int TypeVerb38_55(std::string_view form) { return verb_slot_query(form, V38_55); }
int TypeVerb38_56(std::string_view form) { return verb_slot_query(form, V38_56); }
int TypeVerb20_55(std::string_view form) { return verb_slot_query(form, V20_55); }
int TypeVerb27_36_45_54(std::string_view form) { return verb_slot_query(form, V27_36_45_54); }
int TypeVerb_TE_5_11_17_27_36(std::string_view form) {
    return verb_slot_query(form, TE_5_11_17_27_36);
}
int TypeVerbIL(std::string_view form) { return verb_slot_query(form, IL); }
int TypeVerbANAT(std::string_view form) { return verb_slot_query(form, ANAT); }
int TypeVerbImperative(std::string_view form) { return verb_slot_query(form, IMPERATIVE); }
int TypeVerbImperativeOnly(std::string_view form) { return verb_slot_query(form, IMPERATIVE_ONLY); }
int TypeVerb38_55_NE_SEGASHNO(std::string_view form) {
    return verb_slot_query(form, V38_55_SINGLE);
}
int TypeVerb38_56_NE_SEGASHNO(std::string_view form) {
    return verb_slot_query(form, V38_56_SINGLE);
}
int TypeVerbANAT_NECHLENUVANO(std::string_view form) {
    return verb_slot_query(form, ANAT_INDEFINITE);
}
int TypeVerbSH(std::string_view form) { return verb_slot_query(form, SH); }
int TypeVerbLI27(std::string_view form) { return verb_slot_query(form, LI27); }
int TypeVerbDA(std::string_view form) { return verb_slot_query(form, DA); }
int TypeVerb_minal_vr_nechlen_prich(std::string_view form) {
    return verb_slot_query(form, PAST_INDEFINITE);
}
int TypeVerb_nechlen_prich(std::string_view form) {
    return verb_slot_query(form, FINITE_INDEFINITE);
}
int TypeVerb_CHLEN_IL(std::string_view form) { return verb_slot_query(form, CHLEN_IL); }
int TypeVerb_0_37(std::string_view form) { return verb_slot_query(form, V0_37); }
int TypeVerb_0_46(std::string_view form) { return verb_slot_query(form, V0_46); }
int TypeVerb_PRICH(std::string_view form) { return verb_slot_query(form, PRICH); }
int TypeVerb_NO_PRICH(std::string_view form) { return verb_slot_query(form, NO_PRICH); }
int TypeVerb_NO_PRICH_Only(std::string_view form) { return verb_slot_query(form, NO_PRICH_ALL); }
int TypeVerb_shte_ti_se0235(std::string_view form) { return verb_slot_query(form, SHTE_TI_SE); }

int TypeVerbSUF_ID(std::string_view form, int slot) {
    verb_slot_test t;
    t.codes[0].add(slot);
    return verb_slot_query(form, t);
}

bool is_adjectival_participle(int slot) { return ANAT.codes[0].has(slot); }
