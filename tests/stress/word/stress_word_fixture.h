// SPDX-License-Identifier: GPL-2.0-or-later
// tests/stress/word/stress_word_fixture.h: small stress lists put into the store, and a fixture
// that starts every word-stress test from a fresh run with the character tables built, the
// built-in tables sorted and the paradigm table completed.
#pragma once
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "speller/state.h"
#include "tests/morphology/full_form_fixture.h"
#include "tests/support/literals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

// A UTF-8 text n times.
inline std::string repeat(std::string_view text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

// One key and, unless it is absent, its value (UTF-8).
struct stress_entry {
    const char* key;
    std::optional<const char*> value;
};

// Stress lists owned by the test and put into the store's descriptors, sorted as the loader sorts
// them; the store sees them until the fixture's reset.
class StressLists {
public:
    // List `list` holds exactly these entries from now on.
    void put(int list, std::initializer_list<stress_entry> entries) {
        std::vector<std::pair<std::string, std::optional<std::string>>> lines;
        for (const stress_entry& e : entries)
            lines.emplace_back(cp(e.key), e.value ? std::optional(cp(*e.value)) : std::nullopt);
        put_cp1251(list, std::move(lines));
    }
    // The same with keys and values in Windows-1251 already.
    void put_cp1251(int list,
                    std::vector<std::pair<std::string, std::optional<std::string>>> lines) {
        held_.emplace_back();
        held& h = held_.back();
        h.lines = std::move(lines);
        for (const auto& [key, value] : h.lines)
            h.records.push_back({key.c_str(), value ? value->c_str() : nullptr});
        std::stable_sort(h.records.begin(), h.records.end(), sort_less<cmp_alpha2>{});
        b_glob_rec& d = b_glob[static_cast<std::size_t>(list)];
        d.items = h.records.empty() ? nullptr : h.records.data();
        d.count = static_cast<std::int32_t>(h.records.size());
    }

private:
    struct held {
        std::vector<std::pair<std::string, std::optional<std::string>>> lines;
        std::vector<arl_rec> records;
    };
    std::list<held> held_;  // a list, so records never move while the store points at them
};

class StressWordTest : public FullFormTest {
protected:
    void SetUp() override {
        FullFormTest::SetUp();
        // Every test starts from a fresh speller.
        reset_speller_state();
        init_ascii_LETTERS_arrays(charset_settings{});
        sort_fixed_lists();
    }
    void TearDown() override {
        reset_speller_state();
        FullFormTest::TearDown();
    }

    StressLists lists_;
};

}  // namespace test
