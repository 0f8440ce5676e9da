// SPDX-License-Identifier: GPL-2.0-or-later
// speller/english_suffixes.cpp: the stem and suffix of a regular English derivative.
#include "speller/english_suffixes.h"

#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/sort_keys.h"
#include "speller/english_tables.h"
#include "speller/suggest_candidates.h"

#include <algorithm>
#include <span>

namespace {

// The longest suffix of the table.
constexpr std::size_t LONGEST_SUFFIX = 10;

// Position at is where the suffix begins, so the letters tested are the last ones of the stem
// part.
bool condition_holds(std::string_view word, std::size_t at, en_condition c) {
    switch (c) {
        case en_condition::none:
            return true;
        case en_condition::not_after_sibilant:
            return !sibilant_before(word, at);
        case en_condition::after_sibilant:
            return sibilant_before(word, at);
        case en_condition::not_after_bl:
            return !(at >= 2 && lower_one_of(word[at - 2], "b") && lower_one_of(word[at - 1], "l"));
    }
    return false;
}

// The group that holds the word's last k letters, or nullptr.
const en_suffix_group* group_of(std::string_view word, std::size_t k) {
    // k must not exceed the word's length, or the subtraction wraps; issuffix makes sure of it by
    // its length test.
    const std::string_view ending = word.substr(word.size() - k);
    for (const en_suffix_group& g : gl_en_suffixes_groups) {
        if (g.length != k) continue;
        const std::span<const en_suffix> suffixes(gl_en_suffixes.data() + g.first, g.count);
        // The condition is tested for each suffix separately, so a matching ending whose condition
        // fails leaves the search open for a later group of the same length.
        const bool holds = std::any_of(suffixes.begin(), suffixes.end(), [&](const en_suffix& s) {
            return equal_nocase(s.text, ending) &&
                   condition_holds(word, word.size() - k, s.condition);
        });
        if (holds) return &g;
    }
    return nullptr;
}

// One attempt: the stem to look up (nothing when the attempt does not apply) and the rule's
// replaced ending ("" for a plain strip).
struct attempt_stem {
    // Stays false in a default-made value, which issuffix then skips.
    bool applies = false;
    std::string_view put_back;  // letters added after P
    std::string_view replaced;  // the rule's left side
    bool last_made_e = false;
};

// p must not be empty, as its last letter is read. The returned views may point into suffix, so
// they last only as long as the word's own text.
attempt_stem stem_of(en_attempt a, std::string_view p, std::string_view suffix) {
    const char last = p.back();
    // With P "shap" from "shaping" the ending is free, and attempt e gives "shape" with the rule
    // "e->ing".
    const bool free_ending = !lower_one_of(last, "aeoy");
    switch (a) {
        case en_attempt::strip:
            return {true, "", "", false};
        case en_attempt::e:
            return {free_ending, "e", "e", false};
        case en_attempt::y:
            return {free_ending, "y", "y", false};
        case en_attempt::ion:
            return {free_ending, "ion", "ion", false};
        case en_attempt::ity:
            return {free_ending, "ity", "ity", false};
        case en_attempt::ian:
            return {free_ending, "ian", "ian", false};
        case en_attempt::ial:
            return {free_ending, "ial", "ial", false};
        case en_attempt::y_only:
            return {!lower_one_of(last, "aeoi"), "y", "y", false};
        case en_attempt::eds:
            // The suffix's own e stays: P + e.
            return {free_ending, suffix.substr(0, 1), "e", false};
        case en_attempt::first_two:
            // For the suffix "ory" this puts "or" back and gives the rule "or->ory".
            return {true, suffix.substr(0, 2), suffix.substr(0, 2), false};
        case en_attempt::ion_any:
            return {true, "ion", "ion", false};
        case en_attempt::ia:
            return {true, "ia", "ia", false};
        case en_attempt::e_for_last:
            // Nothing is put back here; issuffix swaps the last letter itself, so P "writt"
            // becomes "write".
            return {true, "", "e", true};
        case en_attempt::et:
            return {true, "et", "et", false};
    }
    return {};
}

}  // namespace

// Only c is lowered, so letters must be given in small letters.
bool lower_one_of(char c, std::string_view letters) {
    return letters.find(lower_char(c)) != std::string_view::npos;
}

bool sibilant_before(std::string_view word, std::size_t at) {
    if (at >= 1 && lower_one_of(word[at - 1], "szx")) return true;
    // In "watches" with at 5, the "h" after "c" counts; in "graphs" with at 5, the "h" after "p"
    // does not.
    return at >= 2 && lower_one_of(word[at - 1], "h") && lower_one_of(word[at - 2], "cs");
}

int issuffix(std::string_view word, std::string& stem, std::string& rule, const arl_rec** entry) {
    // The results are emptied before the word is read, so word must not be a view of stem or rule.
    stem.clear();
    rule.clear();
    const std::size_t n = word.size();
    // Longer than any word a candidate buffer holds with three letters put back: no stem.
    if (n + 3 >= CANDIDATE_BUF) return 0;
    // A length whose group yields no stem is not the end: "happiness" can fail at shorter endings
    // and still reach "iness", where P "happ" with y put back gives "happy" and "y->iness".
    for (std::size_t k = 1; k <= LONGEST_SUFFIX; ++k) {
        // Longer suffixes would leave even fewer letters, so the search ends here. "making" stops
        // at k = 3, since "mak" has only three letters.
        if (n <= k + 3) return 0;
        const en_suffix_group* g = group_of(word, k);
        if (g == nullptr) continue;
        const std::string_view p = word.substr(0, n - k);
        const std::string_view suffix = word.substr(n - k);
        // The first attempt that finds a listed word wins, so the order in the table decides
        // between possible stems.
        for (std::size_t i = 0; i < g->attempt_ct; ++i) {
            const attempt_stem a = stem_of(g->attempts[i], p, suffix);
            if (!a.applies) continue;
            word_buf candidate(a.last_made_e ? p.substr(0, p.size() - 1) : p);
            if (a.last_made_e) candidate.add(static_cast<unsigned char>('e'));
            candidate.add(a.put_back);
            const arl_rec* found = find_in_list(m_glob[LIST_WL_ENGLISH], candidate.view());
            if (found == nullptr) continue;
            // Copied out, since the candidate buffer ends with this pass of the loop.
            stem.assign(candidate.view());
            rule.assign(a.replaced);
            // A plain strip leaves only the suffix, as in "ing"; otherwise the arrow joins both
            // sides, as in "e->ing". The suffix keeps the word's own case.
            if (!rule.empty()) rule += "->";
            rule += suffix;
            *entry = found;
            return 1;
        }
    }
    // entry is left untouched on failure, so a caller may use it only after a return of 1.
    return 0;
}
