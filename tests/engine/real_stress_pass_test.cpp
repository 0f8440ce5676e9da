// SPDX-License-Identifier: GPL-2.0-or-later
// The stressed-text pass on the start folder the build assembles: the imperative rules, the
// context tables and the clause boundaries of real Bulgarian.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/state.h"
#include "engine/stress/stress_pass.h"
#include "engine/translate_text.h"
#include "foundation/base/window_handles.h"
#include "foundation/files/folders.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "platform/memory_pane.h"
#include "session/startup.h"
#include "session/state.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"

namespace {

using test::cp;
using test::u8_of_cp;

class RealStressPass : public test::RealStartTest {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        // The context tables' review files of the pass go here, not into the start folder.
        gl_dir_res = results_.path().string();
    }

    // The stressed text of the UTF-8 text, in UTF-8.
    std::string stressed(std::string_view utf8) {
        pane_.set_text(test::u16(utf8));
        std::string buffer;
        std::string out;
        translate_text(&pane_, nullptr, nullptr, buffer, 0, nullptr, &out, 0, "debug_stress1");
        return u8_of_cp(out);
    }

    // The number of clauses of the first sentence of the text.
    int first_sentence_clauses(std::string_view utf8) {
        pane_.set_text(test::u16(utf8));
        std::string buffer;
        translate_text(&pane_, nullptr, nullptr, buffer, 0, nullptr, nullptr, 1, "");
        int clauses = -1;
        stress_frame frame;
        cut_sentences(sen_small, frame, [&](stress_frame& f, std::ptrdiff_t) {
            if (clauses < 0) clauses = f.clause_count;
        });
        return clauses;
    }

    platform::MemoryPane pane_;  // a pane of no window: the small array
    test::TempFolder results_{"real_stress_pass"};
};

TEST_F(RealStressPass, AnImperativeBesideAnotherImperativeTakesItsStress) {
    EXPECT_EQ(stressed("Вземи и носи!"), "Вземи и нос`и!");
    EXPECT_EQ(stressed("Носи и вземи!"), "Нос`и и вземи!") << "the capital comes back";
}

TEST_F(RealStressPass, ANonImperativeNeedsAnotherVerbThatIsNoCommand) {
    // "носи" stands in the lists of forms read as a present or as a command; beside "пише" it is
    // the present, beside "трябва" nothing decides.
    test::TestList bulk{{"носи", "н`ос`и"}};
    bulk.install(b_glob[LIST_B_S3_BULK]);
    test::TestList nonimperative{{"носи", "н`оси"}};
    nonimperative.install(b_glob[LIST_B_STR_VERB_NONIMPERATIVE]);
    EXPECT_EQ(stressed("Пише и носи книги."), "Пише и н`оси книги.");
    EXPECT_EQ(stressed("Трябва носи книги."), "Трябва носи книги.");
}

TEST_F(RealStressPass, AParagraphComesBackWithTheWordsItsContextDecides) {
    const std::string typed =
        "Утре тя ще носи куфара, а после ги води на разходка. Минерални води има навсякъде.";
    EXPECT_EQ(stressed(typed),
              "Утре тя ще н`оси куфара, а после ги в`оди на разходка. Минерални вод`и има "
              "навсякъде.");
}

TEST_F(RealStressPass, AnAbbreviationBeforeANameEndsNoClause) {
    EXPECT_EQ(first_sentence_clauses("Беше през 2000 г. Иван дойде"), 1);
    EXPECT_EQ(first_sentence_clauses("Беше през 2000 г. Тогава дойде"), 2);
}

TEST_F(RealStressPass, AVerbPairIsDecidedAfterTheHomographCascade) {
    EXPECT_EQ(stressed("Аз ще сваля картината."), "Аз ще свал`я картината.");
    EXPECT_EQ(stressed("Той започна да сваля багажа."), "Той започна да св`аля багажа.");
}

TEST_F(RealStressPass, TheFreeStressListHoldsTheWordsTheTablesWrite) {
    const struct {
        const char* word;
        const char* value;
    } cases[] = {
        {"сваля", "св`ал`я"}, {"скастри", "ск`астри"}, {"власта", "власт`а"}, {"учуди", "уч`уди"}};
    for (const auto& c : cases) {
        const std::optional<std::string_view> value =
            list_entry_value(LIST_B_S3_MANUAL, cp(c.word));
        ASSERT_TRUE(value.has_value()) << c.word;
        EXPECT_EQ(u8_of_cp(*value), c.value);
    }
    EXPECT_FALSE(list_holds(LIST_B_S3_MANUAL, cp("грижи"))) << "a stop entry writes no form";
}

}  // namespace
