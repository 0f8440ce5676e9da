// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/inflected_stress.cpp: the stressed spelling of a known word form.
//
// The form is built in Windows-1251 in the caller's output: every step converts one character to
// one character, so this gives what building it in UTF-16 and converting it at the end gives, and
// a caller that keeps its output string from call to call makes no allocation.
#include "stress/word/inflected_stress.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/store/word_store.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "stress/word/shift_rules.h"
#include "stress/word/stress_marks.h"

#include <algorithm>
#include <array>

namespace {

// The stored stressed lemma of the key, from b_stress_file3, else b_stress_file32; empty when
// neither holds it with a value.
std::string_view stored_stress(std::string_view key) {
    for (const int list : {LIST_B_STRESS_FILE3, LIST_B_STRESS_FILE32}) {
        const arl_rec* hit = find_in_list(b_glob[static_cast<std::size_t>(list)], key);
        if (hit != nullptr && hit->value != nullptr && hit->value[0] != '\0') return hit->value;
    }
    return {};
}

// The stem of a stressed lemma: the lemma cut before the part the endings replace, keeping the
// mark when it stands in the stem (shift 0 or less) and dropping it with the cut part otherwise.
std::string_view stressed_stem(std::string_view stressed, std::size_t cut, int shift) {
    const std::size_t removed = cut + (shift > 0 ? 1 : 0);
    return stressed.substr(0, stressed.size() > removed ? stressed.size() - removed : 0);
}

// Inserts a backquote before vowel n of out[from...]; false when that part has no vowel n.
bool mark_from(std::string& out, std::size_t from, int n) {
    const int at = get_stressed_char_from_syl(std::string_view(out).substr(from), n);
    if (at < 0) return false;
    out.insert(from + static_cast<std::size_t>(at), 1, STRESS_MARK);
    return true;
}

// The form of a Windows-1251 lemma (at most MAX_STRESS_FORM bytes) in a slot, into out.
signed char stressed_form(std::string_view lemma, std::string& out, int row, int slot) {
    out.clear();
    if (row < 0 || row >= bgtypesct) return -1;
    const bgtype_rec& r = bgtype_ar[static_cast<std::size_t>(row)];
    const std::size_t n = lemma.size();
    const auto cut = static_cast<std::size_t>(std::max<std::int16_t>(r.cut, 0));
    const auto letterpos = static_cast<std::size_t>(std::max<std::int16_t>(r.letterpos, 0));
    // A lemma shorter than what the paradigm cuts or reads stays whole, as the form maker has it.
    const bool whole = n < cut || n < letterpos;
    const std::size_t stem_cut = whole ? 0 : cut;
    const int stem_vowels = get_ct_stress(lemma.substr(0, n - stem_cut));

    std::array<char, MAX_STRESS_FORM> key_buffer{};
    std::size_t key_size = 0;
    for (const std::string_view part : {lemma, std::string_view("_"), std::string_view(r.name)}) {
        const std::size_t take = std::min(part.size(), key_buffer.size() - key_size);
        std::copy_n(part.data(), take, key_buffer.data() + key_size);
        key_size += take;
    }
    const std::string_view key(key_buffer.data(), key_size);

    int shift = 0;
    std::string_view stored = stored_stress(key);
    std::array<char, MAX_STRESS_FORM + 1> marked_buffer{};
    if (stored.empty()) {
        if (find_bgmul(lemma) == nullptr) {
            out.assign(lemma);
            return 1;
        }
        if (get_ct_stress(lemma) == 1) {
            // The only vowel is the stressed one; a Russian one takes no mark.
            const int at = get_stressed_char_from_syl(lemma, 1);
            std::size_t size = 0;
            for (std::size_t i = 0; i < n; ++i) {
                if (static_cast<int>(i) == at) marked_buffer[size++] = STRESS_MARK;
                marked_buffer[size++] = lemma[i];
            }
            stored = std::string_view(marked_buffer.data(), size);
        } else {
            stored = lemma;
        }
    }
    shift = get_last_stress(stored) - stem_vowels;
    const std::string_view stem = stressed_stem(stored, stem_cut, shift);

    if (slot < 0 || slot >= r.suff_ct) return -1;
    const bgtype_suff_rec& s = r.suffs[static_cast<std::size_t>(slot)];
    if (NO_FORM_ENDING == s.ending || s.flag == 2) return -1;

    out.assign(stem.substr(0, MAX_STRESS_FORM));
    const std::size_t ending_at = out.size();
    bool replaced = letterpos == 0 || whole;
    if (!whole) {
        for (const char16_t* e = s.ending; *e != u'\0'; ++e) {
            if (*e == u'?' && !replaced) {
                out += lemma[n - letterpos];
                replaced = true;
            } else {
                out += static_cast<char>(utf16_to_cp1251(*e));
            }
        }
    }
    if (shift > 0 && !mark_from(out, ending_at, shift) && !mark_from(out, ending_at, shift - 1)) {
        const int at =
            get_stressed_char_from_syl(std::string_view(out).substr(0, ending_at), stem_vowels);
        if (at >= 0) out.insert(static_cast<std::size_t>(at), 1, STRESS_MARK);
    }
    if (out.size() > MAX_STRESS_FORM) out.resize(MAX_STRESS_FORM);
    make_new_stress(lemma, out, row, slot);
    return 1;
}

}  // namespace

signed char get_stress_from_lemma_type_and_suff(std::u16string_view lemma, std::string& out,
                                                int row, int slot) {
    std::array<char, MAX_STRESS_FORM> lemma_cp1251{};
    const std::size_t size = std::min(lemma.size(), lemma_cp1251.size());
    for (std::size_t i = 0; i < size; ++i)
        lemma_cp1251[i] = static_cast<char>(utf16_to_cp1251(lemma[i]));
    return stressed_form(std::string_view(lemma_cp1251.data(), size), out, row, slot);
}

int get_stress_from_nonlemma(std::string_view form, std::string& out) {
    const bgmul_rec* rec = find_bgmul(form);
    if (rec == nullptr) return -1;
    int result = -1;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        result = stressed_form(a.lemma.substr(0, MAX_STRESS_FORM), out, a.type, a.slot);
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
