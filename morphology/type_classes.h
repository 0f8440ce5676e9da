// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/type_classes.h: whether every reading of a word form is of one kind: one paradigm,
// one word class, a proper name, a personal name, a verb.
#pragma once
#include "foundation/text/char_tables.h"
#include "morphology/full_form_records.h"

#include <string_view>

// Each query finds w without regard to case in the full-form table, reads its analyses with the
// analysis walk and returns 1 or 0; a form not in the table gives 0.

// 1 when every analysis of w is of paradigm row `type`.
int IsOnlyType(std::string_view w, int type);
// 1 when every analysis's row is a member of the word class cls.
int IsOnlyAsciiType(std::string_view w, const ascii_pos_array& cls);
// 1 when every analysis is a proper name (ascii_proper); a name spelled like a common word shares
// that word's record and so gives 0.
int IsTypeProperOnly(std::string_view w);
// 1 when every analysis is a personal name (ascii_name).
int IsTypeNameOnly(std::string_view w);
// 1 when every analysis is a verb form (ascii_verb).
int IsTypeVerbOnly(std::string_view w);
// The same three queries of a record found before (token_form); nullptr gives 0.
int IsOnlyAsciiTypeOf(const bgmul_rec* rec, const ascii_pos_array& cls);
int IsTypeProperOnlyOf(const bgmul_rec* rec);
int IsTypeVerbOnlyOf(const bgmul_rec* rec);
// 1 when every analysis in which w stands in its paradigm's lemma slot is a proper name, also when
// there is none; a form with one analysis gives 1 when that analysis is a proper name, whatever
// its slot.
int IsLemmaProperOnly(std::string_view w);
