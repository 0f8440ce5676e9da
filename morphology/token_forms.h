// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/token_forms.h: the full-form record of each token's word, and the facts the checks ask
// about it, looked up once per distinct word while a check walks one token array phase after
// phase.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "foundation/text/tokens.h"
#include "morphology/full_form_records.h"

// While it lives, the records first..end - 1 of a token array have their words looked up in the
// full-form table at most once per distinct word (byte for byte): the phases that ask one word
// after another about every token ask by the token's record. The array must not be refilled while
// it lives; a table made anew meanwhile is asked again. Scopes do not nest: an inner one ends the
// outer one's.
class token_forms_scope {
public:
    token_forms_scope(const sen_rec* first, const sen_rec* end);
    ~token_forms_scope();
    token_forms_scope(const token_forms_scope&) = delete;
    token_forms_scope& operator=(const token_forms_scope&) = delete;
};

// find_bgmul of the record's word: once per distinct word for a record of the live scope's array.
const bgmul_rec* token_form(const sen_rec& r);

// The number of the record's word among the distinct words of the live scope: 0, 1, 2 … in the
// order they were first asked about, so that a check can keep its own answers per distinct word
// in an array; -1 for a record outside the scope.
std::int32_t token_word(const sen_rec& r);

// The yes-or-no questions the checks ask about every token's word, each by a test of the word
// alone that the word lists and the full-form table answer. Each has its own number, so that two
// checks asking the same question share the answer.
enum class word_fact : std::uint8_t {
    preposition,         // in the list of words after which no comma is missing before the next
    comma_word,          // in the list of words before which a comma may be missing
    conjunction_end,     // the last word of a conjunction before which a comma may be missing
    imperative_only,     // in the list of verb forms that are only imperatives
    verb_not_adj_only,   // IsTypeVerbNotAdjOnly
    conjunction_clitic,  // may begin a doubtful phrase of a conjunction and a clitic
    after_clitic,        // may end such a phrase
    verb_only,           // IsTypeVerbOnly
    noun_only,           // only noun readings (IsOnlyAsciiType of the nouns)
    proper_only,         // IsTypeProperOnly
    adjective_reading,   // GetAdjInfo finds an adjective reading
    noun_reading,        // GetNounInfo finds a noun reading
    plural_of_sam,       // a plural form of "съм" or "бивам" that a verb may follow
    plural_of_sam_after_verb,  // one that may follow a verb
    imperative_only_form,      // TypeVerbImperativeOnly
    participle_of_slot21,      // a past active participle that may take the short article
    sam_form,                  // a form of "съм"
    mid_capital_word,          // a capitalised word inside a sentence that may be a mistake
    small_then_capital,        // a small letter before a capital inside the word
    capitals_then_small,  // two capitals before a small letter, and no small one before a capital
    count
};

// What the answers of the live scope are read from without a call; kept by token_forms.cpp.
struct token_facts_view {
    const sen_rec* first = nullptr;
    const sen_rec* end = nullptr;
    // Per token: the number of its word, or -1 before it is numbered.
    const std::int32_t* word_of = nullptr;
    // Per distinct word: bit 32 + f set once fact f is answered, bit f its answer.
    const std::uint64_t* answers = nullptr;
    // The full-form table the answers hold for.
    std::uint64_t generation = 0;
    const bgmul_rec* table = nullptr;
    int count = -1;
};
extern token_facts_view token_facts_now;

// token_fact for a fact the view does not answer yet.
bool token_fact_asked(const sen_rec& r, word_fact fact, bool (*test)(std::string_view));

// test(word of r), asked at most once per distinct word while a scope lives over r's array and
// the full-form table stays the same; for any other record, test(word) each time. The answer of
// a fact must depend on the word alone: the lists and tables it reads must not change while the
// scope lives, other than by a new full-form table.
inline bool token_fact(const sen_rec& r, word_fact fact, bool (*test)(std::string_view)) {
    const token_facts_view& v = token_facts_now;
    if (std::less_equal<>{}(v.first, &r) && std::less<>{}(&r, v.end) &&
        v.generation == bgmul_generation && v.table == bgmul_bottom.data() && v.count == bgmul_ct) {
        const std::int32_t n = v.word_of[&r - v.first];
        const auto bit = static_cast<unsigned>(fact);
        if (n >= 0 && ((v.answers[n] >> (32 + bit)) & 1) != 0)
            return ((v.answers[n] >> bit) & 1) != 0;
    }
    return token_fact_asked(r, fact, test);
}
