// SPDX-License-Identifier: GPL-2.0-or-later
// The vocabulary test over the lists the build writes into the start folder: the English list's
// ranks and the corpus sets' translations, with a temporary data folder for the tested-word files.
#include "foundation/files/run_counter.h"
#include "foundation/files/settings.h"
#include "foundation/store/dictionary_merge.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "platform/clock.h"
#include "session/startup.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/start_store.h"
#include "tests/support/temp_folder.h"
#include "tests/vocabtest/vocabtest_fixture.h"
#include "vocabtest/state.h"
#include "vocabtest/test.h"
#include "vocabtest/tested_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using test::cp;

const fs::path START = SLOVO_START_FOLDER;

class RealStart : public test::StateTest<reset_vocabtest_state> {
protected:
    // The store as a normal start loads it.
    void SetUp() override {
        StateTest::SetUp();
        test::load_start_store(START, 1);
        fs::current_path(data_.outer());
        // the tested-word files go to a folder of the test's own
        dir_alt = data_.path().u16string();
        for (int list = LIST_B_ENGLISH_TESTED_EASY; list <= LIST_B_ENGLISH_TESTED_SESSION_HARD;
             ++list)
            b_glob[static_cast<std::size_t>(list)].count = 0;
    }

    static c_glob_rec& set_named(std::string_view name) {
        for (c_glob_rec& d : c_glob)
            if (d.name == name) return d;
        ADD_FAILURE() << "no set " << name;
        return c_glob[0];
    }

    test::TempFolder data_{"vocabtest_real"};
};

TEST_F(RealStart, TheCorpusSetsJudgeAnswers) {
    EXPECT_GT(set_named("c_c11").count, 0);
    EXPECT_EQ(check_in_c_unchanged("house", cp("къща"), false), 1);
    EXPECT_EQ(check_in_c_unchanged("house", cp("КЪЩА"), true), 1);
    EXPECT_EQ(gl_TEST_4, 4);
    EXPECT_EQ(check_in_c_unchanged("house", cp("къщ"), true), 0);
}

TEST_F(RealStart, AConsecutiveTestAsksWaterThenPerson) {
    const platform::ManualClock clock;
    i_start = clock.now();
    test::FakeTestWindow window;
    gl_TEST_CONSECUTIVE = 1;
    window.controls.from->set_caption(u"378");
    window.controls.to->set_caption(u"379");
    test_new(window.controls);
    EXPECT_EQ(window.controls.word->text(), u"378  water");
    // The corpus made from the dictionary files water only as a verb ("поливам", "поя", ...).
    window.controls.answer->set_text(test::u16("поливам\r"));
    test_answer_changed(window.controls);
    EXPECT_EQ(window.controls.verdict->caption(), u"Правилно!");
    EXPECT_EQ(window.controls.score->caption(), u"1 1/1");
    EXPECT_EQ(window.controls.word->text(), u"379  person");
    const std::u16string history = window.controls.history->text();
    EXPECT_EQ(history.rfind(u"378  water  поливам ", 0), 0u) << test::u8(history);
    for (const char* file : {"b_english_tested_session.txt", "b_english_tested_easy.txt",
                             "b_english_tested_session_easy.txt"})
        EXPECT_EQ(test::read_file(data_.path() / file), "water 1\r\n") << file;
    EXPECT_FALSE(fs::exists(data_.path() / "b_english_tested_hard.txt"));
}

// The program started without its windows in the start folder, the answer checked against the
// translation candidates.
class RealStartCandidates : public test::StateTest<reset_vocabtest_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        fs::current_path(START);
        start_without_windows();
        fs::current_path(data_.outer());
        dir_alt = data_.path().u16string();
        for (int list = LIST_B_ENGLISH_TESTED_EASY; list <= LIST_B_ENGLISH_TESTED_SESSION_HARD;
             ++list)
            b_glob[static_cast<std::size_t>(list)].count = 0;
    }

    test::TempFolder data_{"vocabtest_candidates"};
};

TEST_F(RealStartCandidates, AnInflectedFormOfATranslationIsRight) {
    const platform::ManualClock clock;
    i_start = clock.now();
    struct row {
        const char* answer;
        std::u16string_view verdict;
    };
    for (const row& r : {row{"водата", u"Правилно!"},    // the noun "вода"
                         row{"поливаше", u"Правилно!"},  // through the verb "поливам"
                         row{"xyzq", u"Грешно!"}}) {
        SCOPED_TRACE(r.answer);
        test::FakeTestWindow window;
        gl_TEST_CONSECUTIVE = 1;
        window.controls.from->set_caption(u"378");
        window.controls.to->set_caption(u"379");
        test_new(window.controls);
        // "water" again shows how often it was answered right before.
        ASSERT_EQ(window.controls.word->text().rfind(u"378  water", 0), 0u);
        window.controls.answer->set_text(test::u16(std::string(r.answer) + "\r"));
        test_answer_changed(window.controls);
        EXPECT_EQ(window.controls.verdict->caption(), r.verdict);
    }
}

}  // namespace
