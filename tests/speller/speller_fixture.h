// SPDX-License-Identifier: GPL-2.0-or-later
// tests/speller/speller_fixture.h: small word lists standing in for loaded ones, and a fixture that
// starts every generator test from a fresh run with the character tables built.
#pragma once
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/files/settings.h"
#include "foundation/text/sort_keys.h"
#include "foundation/store/word_store.h"
#include "speller/state.h"
#include "speller/suggest_bg.h"
#include "tests/morphology/full_form_fixture.h"
#include "tests/support/literals.h"
#include "tests/support/test_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The words of a text as collector G holds them after a finisher, in exact byte order, which is
// the order list 0 is searched in.
class TestCollector {
public:
    explicit TestCollector(std::initializer_list<const char*> words) {
        for (const char* w : words) strings_.push_back(cp(w));
        std::sort(strings_.begin(), strings_.end(), [](const std::string& a, const std::string& b) {
            return compare_exact(a, b) < 0;
        });
        for (const std::string& s : strings_) records_.push_back({s.c_str(), 1});
    }
    void install() {
        g_floor = records_.data();
        g_nd = records_.data() + records_.size();
    }
    ~TestCollector() {
        // The foundation's reset frees G's memory: it must not see ours.
        if (g_floor == records_.data()) g_floor = g_nd = nullptr;
    }

private:
    std::vector<std::string> strings_;
    std::vector<g_rec> records_;
};

class SpellerTest : public FullFormTest {
protected:
    void SetUp() override {
        FullFormTest::SetUp();
        reset_speller_state();
        // As start-up sets it.
        gl_enrank_one.value = ENRANK_ONE_VALUE;
        init_ascii_LETTERS_arrays(charset_settings{});
        sort_fixed_lists();
    }
    void TearDown() override {
        reset_speller_state();
        FullFormTest::TearDown();
    }

    // The generator on a UTF-8 word.
    static void suggest(int list, std::string_view word) { spellcheck_bg(list, cp(word)); }
    static std::string sh() { return u8_of_cp(spelling_sh); }
    static std::string long_list() { return u8_of_cp(spelling_long); }
};

}  // namespace test
