// SPDX-License-Identifier: GPL-2.0-or-later
// tests/vocabtest/vocabtest_fixture.h: a temporary data folder, the five tested-word lists with
// room in the pool, miniature corpus sets and English ranks, and an in-memory test window whose
// controls are the ones the run reads and writes.
#pragma once
#include "corpus/sets/catalogue.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "platform/memory_pane.h"
#include "platform/window.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"
#include "vocabtest/state.h"
#include "vocabtest/test_controls.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace test {

// The test window's controls by id, as its template numbers them.
struct FakeTestWindow {
    std::unique_ptr<platform::Window> window = std::make_unique<platform::Window>();
    test_controls controls;

    FakeTestWindow() {
        controls.window = window.get();
        controls.history = pane(1306);
        controls.word = pane(1316);
        controls.answer = pane(1311);
        controls.left = pane(1322);
        controls.bottom = pane(1307);
        controls.from = control(1310, platform::Kind::edit);
        controls.to = control(1313, platform::Kind::edit);
        controls.seconds = control(1344, platform::Kind::edit);
        controls.verdict = control(1314, platform::Kind::label);
        controls.score = control(1315, platform::Kind::edit);
        controls.session_counts = control(1319, platform::Kind::label);
        controls.all_counts = control(1330, platform::Kind::label);
        controls.correct_only = control(1321, platform::Kind::check_box);
        controls.test_clock = control(1323, platform::Kind::label);
        controls.word_clock = control(1340, platform::Kind::label);
        controls.time_sum = control(1341, platform::Kind::label);
        controls.time_average = control(1343, platform::Kind::label);
        controls.seconds->set_caption(u"100");
    }
    FakeTestWindow(const FakeTestWindow&) = delete;
    FakeTestWindow& operator=(const FakeTestWindow&) = delete;

    platform::MemoryPane* pane(int id) {
        return window->own(std::make_unique<platform::MemoryPane>(window.get(), id));
    }
    platform::Window* control(int id, platform::Kind kind) {
        return window->own(std::make_unique<platform::Window>(window.get(), id, kind));
    }
};

class VocabTest : public StateTest<reset_vocabtest_state> {
protected:
    static constexpr std::int32_t POOL = 60'000;
    static constexpr std::int32_t ROOM = 5'000;

    void SetUp() override {
        StateTest::SetUp();
        dir_alt = data_.path().u16string();
        arl.assign(POOL, arl_rec{});
        arl_nd = 0;
        for (int list = LIST_B_ENGLISH_TESTED_EASY; list <= LIST_B_ENGLISH_TESTED_SESSION_HARD;
             ++list)
            give_room(list, ROOM);
    }

    // An empty list of b_glob with room for `room` entries in the pool.
    static void give_room(int list, std::int32_t room) {
        b_glob_rec& d = b_glob[static_cast<std::size_t>(list)];
        d.items = arl.data() + arl_nd;
        d.count = 0;
        d.room = room;
        arl_nd += room;
    }

    // Files the key with its translation (UTF-8) into the set of that number.
    void file(int set, const char* key, const char* translation) {
        TestList& list = sets_[set];
        list.add(key, cp(translation));
        list.install(c_glob[static_cast<std::size_t>(set)]);
    }
    // The English rank of a key (its value in wl_english); no value for nullopt.
    void rank(const char* key, std::optional<const char*> value) {
        ranks_.add(key, value ? std::optional<std::string>(*value) : std::nullopt);
        ranks_.install(m_glob[LIST_WL_ENGLISH]);
    }

    // The bytes of a file of the data folder; empty when it is missing.
    std::string data_file(std::string_view name) const {
        const std::filesystem::path path = data_.path() / name;
        return std::filesystem::exists(path) ? read_file(path) : std::string();
    }
    bool data_file_exists(std::string_view name) const {
        return std::filesystem::exists(data_.path() / name);
    }

    TempFolder data_{"vocabtest"};

private:
    std::map<int, TestList> sets_;
    TestList ranks_;
};

}  // namespace test
