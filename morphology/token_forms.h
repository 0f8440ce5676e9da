// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/token_forms.h: the full-form record of each token's word, looked up once while a
// check walks one token array phase after phase.
#pragma once
#include "foundation/text/tokens.h"
#include "morphology/full_form_records.h"

// While it lives, the records first..end - 1 of a token array have their words looked up in the
// full-form table at most once each: the phases that ask one word after another about every
// token ask by the token's record. The array must not be refilled while it lives; a table made
// anew meanwhile is asked again. Scopes do not nest: an inner one ends the outer one's.
class token_forms_scope {
public:
    token_forms_scope(const sen_rec* first, const sen_rec* end);
    ~token_forms_scope();
    token_forms_scope(const token_forms_scope&) = delete;
    token_forms_scope& operator=(const token_forms_scope&) = delete;
};

// find_bgmul of the record's word: once per token for a record of the live scope's array.
const bgmul_rec* token_form(const sen_rec& r);
