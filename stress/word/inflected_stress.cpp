// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/inflected_stress.cpp: the stressed spelling of a known word form.
#include "stress/word/inflected_stress.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/store/word_store.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "stress/word/shift_rules.h"
#include "stress/word/stress_marks.h"

#include <algorithm>

namespace {

// The stored stressed lemma of the key, from b_stress_file3, else b_stress_file32; nullptr when
// neither holds it with a value.
const char* stored_stress(std::string_view key) {
    for (const int list : {LIST_B_STRESS_FILE3, LIST_B_STRESS_FILE32}) {
        const arl_rec* hit = find_in_list(b_glob[static_cast<std::size_t>(list)], key);
        if (hit != nullptr && hit->value != nullptr && hit->value[0] != '\0') return hit->value;
    }
    return nullptr;
}

// The stem of a stressed lemma: the lemma cut before the part the endings replace, keeping the
// mark when it stands in the stem (shift 0 or less) and dropping it with the cut part otherwise.
std::u16string stressed_stem(std::u16string_view stressed, std::size_t cut, int shift) {
    const std::size_t removed = cut + (shift > 0 ? 1 : 0);
    return std::u16string(
        stressed.substr(0, stressed.size() > removed ? stressed.size() - removed : 0));
}

}  // namespace

signed char get_stress_from_lemma_type_and_suff(std::u16string_view lemma, std::string& out,
                                                int row, int slot) {
    out.clear();
    if (row < 0 || row >= bgtypesct) return -1;
    const bgtype_rec& r = bgtype_ar[static_cast<std::size_t>(row)];
    const std::size_t n = lemma.size();
    const auto cut = static_cast<std::size_t>(std::max<std::int16_t>(r.cut, 0));
    const auto letterpos = static_cast<std::size_t>(std::max<std::int16_t>(r.letterpos, 0));
    // A lemma shorter than what the paradigm cuts or reads stays whole, as the form maker has it.
    const bool whole = n < cut || n < letterpos;
    const std::size_t stem_length = whole ? n : n - cut;
    const int stem_vowels = get_ct_stressW(lemma.substr(0, stem_length));

    std::string lemma_cp1251 = utf16_to_cp1251(lemma.substr(0, MAX_STRESS_FORM));
    if (lemma_cp1251.size() > MAX_STRESS_FORM) lemma_cp1251.resize(MAX_STRESS_FORM);
    std::string key = lemma_cp1251;
    key += '_';
    key += r.name;
    if (key.size() > MAX_STRESS_FORM) key.resize(MAX_STRESS_FORM);

    std::u16string stem;
    int shift = 0;
    if (const char* stored = stored_stress(key)) {
        const std::u16string value = cp1251_to_utf16(stored);
        shift = get_last_stressW(value) - stem_vowels;
        stem = stressed_stem(value, whole ? 0 : cut, shift);
    } else {
        if (find_bgmul(lemma_cp1251) == nullptr) {
            out = lemma_cp1251;
            return 1;
        }
        if (get_ct_stressW(lemma) == 1) {
            std::u16string marked(lemma);
            add_stressW(marked, 1);
            shift = get_last_stressW(marked) - stem_vowels;
            stem = stressed_stem(marked, whole ? 0 : cut, shift);
        } else {
            stem = lemma.substr(0, stem_length);
        }
    }

    if (slot < 0 || slot >= r.suff_ct) return -1;
    const bgtype_suff_rec& s = r.suffs[static_cast<std::size_t>(slot)];
    if (NO_FORM_ENDING == s.ending || s.flag == 2) return -1;
    std::u16string ending = whole ? std::u16string() : std::u16string(s.ending);
    if (letterpos != 0 && !whole) {
        const std::size_t question = ending.find(u'?');
        if (question != std::u16string::npos) ending[question] = lemma[n - letterpos];
    }
    if (shift > 0 && add_stressW(ending, shift) != 1 && add_stressW(ending, shift - 1) != 1)
        add_stressW(stem, stem_vowels);

    std::u16string form = stem + ending;
    if (form.size() > MAX_STRESS_FORM) form.resize(MAX_STRESS_FORM);
    out = utf16_to_cp1251(form);
    if (out.size() > MAX_STRESS_FORM) out.resize(MAX_STRESS_FORM);
    make_new_stress(lemma_cp1251, out, row, slot);
    return 1;
}

int get_stress_from_nonlemma(std::string_view form, std::string& out) {
    const bgmul_rec* rec = find_bgmul(form);
    if (rec == nullptr) return -1;
    int result = -1;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        result = get_stress_from_lemma_type_and_suff(cp1251_to_utf16(a.lemma), out, a.type, a.slot);
        return true;
    });
    if (result == -1) {
        // The full-form table holds only slots that have forms: the table and the paradigms
        // disagree.
        oops_box(nullptr, u"DDD");
        out.clear();
        return -1;
    }
    return 1;
}
