// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/word_predicates.cpp: word tests of the context rules and the export's UTF-8.
#include "stress/context/word_predicates.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "stress/context/phrase_match.h"

namespace {

// The length test must come first: for a word shorter than n the subtraction would wrap round and
// substr would throw.
bool ends_in_one_of(std::string_view word, std::size_t n, std::string_view endings) {
    return word.size() >= n && one_of(word.substr(word.size() - n), endings);
}

}  // namespace

int is_unknown_adj(std::string_view word) {
    // One byte is one letter here, so "зелен" with 5 passes through "ен", while "член" with 4 is
    // too short.
    if (word.size() > 4 && ends_in_one_of(word, 2, cp1251("ия|ен|на|но|ни").view())) return 1;
    if (word.size() > 5 && ends_in_one_of(word, 3, cp1251("ият|ата|ото|ите|ния").view())) return 1;
    return 0;
}

int is_fake_verb(std::string_view word) {
    return !word.empty() && one_of(word, cp1251("преди|ми").view()) ? 1 : 0;
}

int is_zapochna(std::string_view word) {
    return !word.empty() && find_sorted<cmp_simple>(word, gl_zapochna_forms) != nullptr ? 1 : 0;
}

std::string ansi_to_utf8(const char* text) {
    // Tested before the conversion, because a string built from a null pointer is undefined
    // behaviour.
    if (text == nullptr) {
        oops_box(nullptr, u"DDD 12");
        return {};
    }
    return cp1251_to_utf8(text);
}
