// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/token_forms.h: the full-form record of each token's word, and the facts the checks ask
// about it, looked up once per distinct word while a check walks one token array phase after
// phase.
#pragma once
#include <cstdint>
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
    count
};

// test(word of r), asked at most once per distinct word while a scope lives over r's array and
// the full-form table stays the same; for any other record, test(word) each time. The answer of
// a fact must depend on the word alone: the lists and tables it reads must not change while the
// scope lives, other than by a new full-form table.
bool token_fact(const sen_rec& r, word_fact fact, bool (*test)(std::string_view));
