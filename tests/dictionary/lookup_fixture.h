// SPDX-License-Identifier: GPL-2.0-or-later
// tests/dictionary/lookup_fixture.h: a small full-form table, a miniature corpus and word lists
// set up by hand, for the English lookup lines and blocks.
#pragma once
#include "engine/state.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "platform/memory_pane.h"
#include "tests/corpus/mini_catalogue.h"
#include "tests/morphology/full_form_fixture.h"
#include "tests/support/literals.h"
#include "tests/support/pane_runs.h"
#include "tests/support/test_list.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

// Lemmas of real rows: "1" masculine nouns, "76" adjectives, "188" adverbs, "145az" a verb (a
// lemma list is at least 100 bytes long).
inline constexpr std::string_view LOOKUP_LEMMAS =
    "град 1\nдом 1\nпът 1\nбърз 76\nнов 76\nбързо 188\nчета 145az\nвчера 188\nднес 188\n"
    "утре 188\nсега 188\nпосле 188\n";

class LookupTest : public FullFormTest, public MiniCorpus {
protected:
    void SetUp() override {
        // The engine's reset covers the rooms below it: first, so the table survives it.
        reset_engine_state();
        FullFormTest::SetUp();
        init_ascii_LETTERS_arrays();
        load(LOOKUP_LEMMAS);
    }
    void TearDown() override {
        reset_engine_state();
        FullFormTest::TearDown();
    }
    // Word list `number` of b_glob holds these lines (UTF-8; nullopt for a key alone).
    void list(int number,
              std::initializer_list<std::pair<const char*, std::optional<const char*>>> lines) {
        TestList& l = lists_.emplace_back(lines);
        l.install(b_glob[static_cast<std::size_t>(number)]);
    }
    // A list kept in file order, as the unsorted lists are.
    void unsorted_list(int number, std::vector<std::pair<std::string, std::string>> lines) {
        auto& keep = unsorted_.emplace_back();
        for (auto& [k, v] : lines) {
            keep.first.push_back(cp(k));
            keep.first.push_back(cp(v));
        }
        for (std::size_t i = 0; i < keep.first.size(); i += 2)
            keep.second.push_back({keep.first[i].c_str(), keep.first[i + 1].c_str()});
        b_glob[static_cast<std::size_t>(number)].items = keep.second.data();
        b_glob[static_cast<std::size_t>(number)].count =
            static_cast<std::int32_t>(keep.second.size());
    }
    std::vector<std::string> lines() const { return pane_lines(pane_); }
    std::vector<std::string> runs() const { return pane_line_runs(pane_); }

    platform::MemoryPane pane_;

private:
    std::deque<TestList> lists_;
    std::deque<std::pair<std::deque<std::string>, std::vector<arl_rec>>> unsorted_;
};

}  // namespace test
