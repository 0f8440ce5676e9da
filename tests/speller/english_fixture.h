// SPDX-License-Identifier: GPL-2.0-or-later
// tests/speller/english_fixture.h: small English lists standing in for loaded ones, and the
// English generator on a UTF-8 word.
#pragma once
#include "foundation/store/word_store.h"
#include "speller/suggest_en.h"
#include "tests/speller/speller_fixture.h"

namespace test {

class EnglishTest : public SpellerTest {
protected:
    // The list becomes wl_english (or another English list); the lists must outlive the test.
    static void install_english(TestList& list, int which = LIST_WL_ENGLISH) {
        list.install(m_glob[static_cast<std::size_t>(which)]);
    }
    static void suggest_en(std::string_view word, int which = LIST_WL_ENGLISH) {
        spellcheck(cp(word), list_records(m_glob[static_cast<std::size_t>(which)]));
    }
};

}  // namespace test
