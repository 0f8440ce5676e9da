// SPDX-License-Identifier: GPL-2.0-or-later
// What the grammar passes and the stress rules rely on of the spell checker: the annotation of a
// word check and its known flag, suggestions for an accepted word only while they are forced,
// and the recording of a context-stress entry with its refusal, warning and backup.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/files/run_counter.h"
#include "foundation/store/user_lists.h"
#include "foundation/store/word_store.h"
#include "speller/state.h"
#include "speller/user_lists.h"
#include "speller/word_check.h"
#include "tests/speller/word_check_fixture.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

using test::cp;
using test::u8;
using test::u8_of_cp;

class SpellerServices : public test::WordCheckTest {
protected:
    // The annotation of the word in glSug, as the passes ask for it.
    std::string annotate(std::string_view utf8, lensug_result& r) {
        get_lensug(cp(utf8), glSug, r);
        return u8_of_cp(glSug.data());
    }
};

TEST_F(SpellerServices, AnnotationFormsAndTheKnownFlag) {
    lensug_result r;
    // An unknown word: " -> " and alternatives joined by " | ".
    const std::string unknown = annotate("дум", r);
    EXPECT_TRUE(unknown.starts_with(" -> ")) << unknown;
    EXPECT_EQ(r.known, 0);
    // Nothing near: " -> no suggestions".
    EXPECT_TRUE(annotate("щщщщщщщщ", r).starts_with(" -> no suggestions"));
    EXPECT_EQ(r.known, 0);
    // An accepted word: no suggestion, the known flag.
    EXPECT_FALSE(annotate("дом", r).starts_with(" -> "));
    EXPECT_EQ(r.known, 1);
}

TEST_F(SpellerServices, AnAcceptedWordGetsSuggestionsOnlyWhileTheyAreForced) {
    lensug_result r;
    gl_ALLWAYS_SUGGEST = 1;
    EXPECT_TRUE(annotate("дом", r).starts_with(" -> ")) << u8_of_cp(glSug.data());
    gl_ALLWAYS_SUGGEST = 0;
    EXPECT_FALSE(annotate("дом", r).starts_with(" -> "));
}

class ContextStressEntry : public test::SpellerTest {
protected:
    void SetUp() override {
        SpellerTest::SetUp();
        dir_alt = folder_.path().u16string();
        pool_.assign(ROOM, arl_rec{nullptr, nullptr});
        b_glob_rec& d = b_glob[LIST_B_S_LOG_CONC];
        d.items = pool_.data();
        d.count = 0;
        d.room = ROOM;
    }
    std::string file(std::string_view name) const {
        return u8_of_cp(test::read_file(folder_.path() / name));
    }
    static std::vector<std::string> box_texts() {
        std::vector<std::string> out;
        for (const auto& b : platform::memory_backend().boxes()) out.push_back(u8(b.text));
        return out;
    }

    static constexpr std::int32_t ROOM = 4;
    test::TempFolder folder_{"context_stress_entry"};
    std::vector<arl_rec> pool_;
};

TEST_F(ContextStressEntry, AddsRefusesTheSameValueAndKeepsTheOldFile) {
    test::write_file(folder_.path() / "b_S_log_conc.txt", cp("старо\r\n"));
    EXPECT_EQ(add_to_log_conc(cp("1_на_брега"), cp("на` брега"), 1, nullptr), 1);
    EXPECT_EQ(file("b_S_log_conc.txt"), "1_на_брега на` брега\r\n");
    EXPECT_EQ(file("b_S_log_conc_old.txt"), "старо\r\n");
    EXPECT_TRUE(box_texts().empty());
    // The same value in another case: refused with its box, nothing written.
    EXPECT_EQ(add_to_log_conc(cp("1_на_брега"), cp("НА` БРЕГА"), 1, nullptr), 0);
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{"\"1_на_брега\" Вече съществува в S_log_conc!"}));
    EXPECT_EQ(file("b_S_log_conc.txt"), "1_на_брега на` брега\r\n");
    // Another value replaces the entry.
    EXPECT_EQ(add_to_log_conc(cp("1_на_брега"), cp("на брега`"), 1, nullptr), 1);
    EXPECT_EQ(file("b_S_log_conc.txt"), "1_на_брега на брега`\r\n");
    EXPECT_EQ(file("b_S_log_conc_old.txt"), "1_на_брега на` брега\r\n");
}

TEST_F(ContextStressEntry, WarnsPastTheWarningCount) {
    std::vector<arl_rec> big(STRESS_LOG_WARNING + 2, arl_rec{nullptr, nullptr});
    const std::string key = cp("а");
    for (std::int32_t i = 0; i < STRESS_LOG_WARNING; ++i) big[i] = {key.c_str(), nullptr};
    b_glob_rec& d = b_glob[LIST_B_S_LOG_CONC];
    d.items = big.data();
    d.count = STRESS_LOG_WARNING;
    d.room = STRESS_LOG_WARNING + 2;
    EXPECT_EQ(add_to_log_conc(cp("я1"), cp("я`"), 0, nullptr), 1);
    EXPECT_EQ(d.count, STRESS_LOG_WARNING + 1);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_NE(box_texts()[0].find("50000"), std::string::npos) << box_texts()[0];
    d.items = nullptr;
    d.count = 0;
}

// A malformed pattern in the rule tables stops the build at its line.
TEST(GrammarTableGenerator, RefusesAMalformedPattern) {
    const test::TempFolder out("grammar_tables");
    const std::string command = std::string(GEN_GRAMMAR_TABLES) + " " + GRAMMAR_TEST_DIR +
                                "/fixtures/doubled_bar " + out.path().string() + " 2>" +
                                (out.path() / "err.txt").string();
    EXPECT_NE(std::system(command.c_str()), 0);
    const std::string err = test::read_file(out.path() / "err.txt");
    EXPECT_NE(err.find("forbidden_imperative.txt:3: bad pattern (two bars in a row)"),
              std::string::npos)
        << err;
    EXPECT_FALSE(std::filesystem::exists(out.path() / "forbidden_imperative.inc"));
}

}  // namespace
