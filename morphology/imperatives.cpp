// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/imperatives.cpp: whether the readings of a verb form that matter agree on one
// stressed form.
#include "morphology/imperatives.h"

#include "foundation/text/char_tables.h"
#include "foundation/base/encoding.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/verb_slots.h"

#include <optional>

namespace {

bool is_verb(const bg_analysis& a) { return in_class(ascii_verb, a.type); }
bool is_present(const bg_analysis& a) {
    return a.slot >= FIRST_PRESENT_SLOT && a.slot <= LAST_PRESENT_SLOT;
}
bool is_imperative(const bg_analysis& a) {
    return a.slot == IMPERATIVE_SINGULAR || a.slot == IMPERATIVE_PLURAL;
}

// Words whose one reading in the table is not trusted to give their stress.
struct excluded_words {
    std::string third_plural = utf8_to_cp1251("разгласят");
    std::string first_singular = utf8_to_cp1251("разглася");
};
const excluded_words& excluded() {
    static const excluded_words words;
    return words;
}

std::optional<std::string> stressed_form(const bg_analysis& a) {
    std::string out;
    if (gl_stressed_form_source == nullptr ||
        gl_stressed_form_source(cp1251_to_utf16(a.lemma), out, a.type, a.slot) == -1)
        return std::nullopt;
    if (out.size() > MAX_QUERY_STRESSED_FORM) out.resize(MAX_QUERY_STRESSED_FORM);
    return out;
}

void clear(std::string* out) {
    if (out != nullptr) out->clear();
}

// True, with a = the analysis, for a record with one analysis.
bool only_analysis(const bgmul_rec& rec, bg_analysis& a) {
    if (rec.count > 1) return false;
    walk_analyses(rec, [&](const bg_analysis& x) {
        a = x;
        return true;
    });
    return true;
}

// 1 with the stressed form of a word's one analysis in out (when given); 0 when it has none.
int single_answer(const bg_analysis& a, std::string* out) {
    const std::optional<std::string> form = stressed_form(a);
    if (!form) return 0;
    if (out != nullptr) *out = *form;
    return 1;
}

// The walk that finds the one stressed form of the analyses `is_candidate` picks: each must have a
// stressed form, and the first goes to out (when given) as soon as it is met. A later form that
// differs from it goes to `refuses`, which says whether it ends the walk. The first form, or
// nothing when the walk was ended or met no candidate.
template <class IsCandidate, class Refuses>
std::optional<std::string> first_stressed_form(const bgmul_rec& rec, IsCandidate is_candidate,
                                               std::string* out, Refuses refuses) {
    std::optional<std::string> first;
    const bool refused = walk_analyses(rec, [&](const bg_analysis& a) {
        if (!is_candidate(a)) return false;
        const std::optional<std::string> form = stressed_form(a);
        if (!form) return true;
        if (!first) {
            first = form;
            if (out != nullptr) *out = *form;
            return false;
        }
        return !equal_nocase(*form, *first) && refuses(*form);
    });
    if (refused) return std::nullopt;
    return first;
}

// Whether every analysis that `passed_over` does not take has the stressed form `form` too.
template <class PassedOver>
bool others_agree(const bgmul_rec& rec, const std::string& form, PassedOver passed_over) {
    return !walk_analyses(rec, [&](const bg_analysis& a) {
        if (passed_over(a)) return false;
        const std::optional<std::string> other = stressed_form(a);
        return !other || !equal_nocase(*other, form);
    });
}

// The shared frame of the verb queries.
struct verb_rule {
    bool present_only;  // candidates are slots 0-5, not every verb slot
    bool single_refuses_first_sg;  // "разглася" as well as "разгласят" refused with one analysis
    bool others_must_agree;  // readings that are no verb form must be stressed alike
};

int verb_query(std::string_view w, std::string* out, const verb_rule& rule) {
    clear(out);
    if (w.empty()) return 0;
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return 0;
    const auto candidate = [&](const bg_analysis& a) {
        return is_verb(a) && (!rule.present_only || is_present(a));
    };

    bg_analysis single{};
    if (only_analysis(*rec, single)) {
        if (!candidate(single) || equal_nocase(w, excluded().third_plural)) return 0;
        if (rule.single_refuses_first_sg && equal_nocase(w, excluded().first_singular)) return 0;
        return single_answer(single, out);
    }

    const std::optional<std::string> first =
        first_stressed_form(*rec, candidate, out, [](const std::string&) { return true; });
    if (!first) return 0;
    if (rule.others_must_agree && !others_agree(*rec, *first, is_verb)) return 0;
    return 1;
}

// A word of one analysis answers at once: 1 with its stressed form when it is an imperative that
// has one, else 0. Nothing for a word of several analyses.
std::optional<int> single_imperative(const bgmul_rec& rec, std::string* out1) {
    bg_analysis single{};
    if (!only_analysis(rec, single)) return std::nullopt;
    if (!is_imperative(single)) return 0;
    return single_answer(single, out1);
}

}  // namespace

int is_imperative_only(std::string_view w, std::string* out1, std::string* out2) {
    clear(out1);
    clear(out2);
    const bgmul_rec* rec = w.empty() ? nullptr : find_bgmul(w);
    if (rec == nullptr) return 0;
    if (const std::optional<int> answer = single_imperative(*rec, out1)) return *answer;

    std::optional<std::string> first;
    bool differing_seen = false;
    const bool refused = walk_analyses(*rec, [&](const bg_analysis& a) {
        const std::optional<std::string> form = stressed_form(a);
        if (!form) return false;
        if (!is_imperative(a)) return true;
        if (!first) {
            first = form;
        } else if (!differing_seen && !equal_nocase(*form, *first)) {
            differing_seen = true;
            if (out2 != nullptr) *out2 = *form;
        }
        return false;
    });
    if (refused || !first) return 0;
    if (out1 != nullptr) *out1 = *first;
    return 1;
}

int get_imperative_stress(std::string_view w, std::string* out1, std::string* out2) {
    clear(out1);
    clear(out2);
    const bgmul_rec* rec = w.empty() ? nullptr : find_bgmul(w);
    if (rec == nullptr) return 0;
    if (const std::optional<int> answer = single_imperative(*rec, out1)) return *answer;

    // A second imperative form refuses the word only when the caller has room for it.
    const std::optional<std::string> first =
        first_stressed_form(*rec, is_imperative, out1, [&](const std::string& other) {
            if (out2 == nullptr) return false;
            *out2 = other;
            return true;
        });
    if (!first) return 0;
    const bool agree = others_agree(
        *rec, *first, [](const bg_analysis& a) { return is_imperative(a) || is_verb(a); });
    return agree ? 1 : 0;
}

int is_verb_stress_unique(std::string_view w, std::string* out) {
    return verb_query(
        w, out,
        {.present_only = false, .single_refuses_first_sg = true, .others_must_agree = false});
}

int is_verb_da(std::string_view w, std::string* out) {
    return verb_query(
        w, out,
        {.present_only = true, .single_refuses_first_sg = true, .others_must_agree = false});
}

int is_verb_da_strict(std::string_view w, std::string* out) {
    return verb_query(
        w, out,
        {.present_only = true, .single_refuses_first_sg = false, .others_must_agree = true});
}
