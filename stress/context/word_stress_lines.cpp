// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/word_stress_lines.cpp: the stress-list notes of a word.
#include "stress/context/word_stress_lines.h"

#include "foundation/base/options.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "stress/context/conc_stat.h"
#include "stress/word/inflected_stress.h"

namespace {

constexpr auto CLITIC_NOTE = cp1251("(КЛИТИКА)");

// The value of the word's entry in the list; nullptr when it has none.
const char* value_in(int list, std::string_view word) {
    // An entry that exists but has no value gives nullptr too, so for the prefer and manual lists
    // it counts as no entry.
    const arl_rec* r = find_in_list(descriptor(list), word);
    return r == nullptr ? nullptr : r->value;
}

}  // namespace

int print_stress_prefer_problem_skip_manual(std::string_view word, std::string& notes) {
    notes.clear();
    if (word.empty()) return 0;
    bool written = false;
    // Picks the opening or the joined wording by whether a note already stands: a problem word
    // that is also skipped gives "(problem), skip", a skipped one alone gives "skip".
    auto note = [&](std::string_view first, std::string_view joined, std::string_view value = {}) {
        notes.append(written ? joined : first).append(value);
        written = true;
    };
    // This list is asked first, so its joined wording is the same as the opening one.
    if (const char* v = value_in(LIST_B_S3_PREFER, word)) note("prefer: ", "prefer: ", v);
    if (find_in_list(descriptor(LIST_B_S3_PROBLEM), word) != nullptr)
        note("(problem)", " (problem)");
    if (find_in_list(descriptor(LIST_B_S3_SKIP), word) != nullptr) note("skip", ", skip");
    if (const char* v = value_in(LIST_B_S3_MANUAL, word)) note("manual: ", ", manual: ", v);
    if (find_sorted<cmp_simple>(word, gl_fixed_without_stress) != nullptr)
        note(CLITIC_NOTE.view(), " " + std::string(CLITIC_NOTE.view()));
    // The known form's stress only supplements a list note; without one it is left out.
    if (written && maintainer_mode()) {
        std::string form;
        if (get_stress_from_nonlemma(word, form) == 1)
            notes.append(", from nonlemma: ").append(form);
    }
    std::string stat;
    print_stress_concat_stat(word, nullptr, &stat, nullptr);
    // The statistics are added even when no list note was written, so notes can hold text while
    // the result is 0. Callers must go by the result, not by whether notes is empty.
    if (!stat.empty()) notes.append(" | ").append(stat);
    return written ? 1 : 0;
}
