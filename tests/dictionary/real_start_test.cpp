// SPDX-License-Identifier: GPL-2.0-or-later
// The dictionary displays on the start folder the build assembles.
#include "dictionary/english_definitions.h"
#include "dictionary/inflection_stubs.h"
#include "engine/full_check.h"
#include "engine/translate_text.h"
#include "foundation/base/options.h"
#include "ui/window_handles.h"
#include "foundation/store/word_store.h"
#include "platform/memory_pane.h"
#include "session/startup.h"
#include "session/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/pane_runs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

void reset_everything() { reset_session_state(); }

class RealDictionary : public test::StateTest<reset_everything> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        outer_ = fs::current_path();
        // The folder is changed before the startup, so relative paths resolve inside the start
        // folder. The old one is remembered first for TearDown.
        fs::current_path(SLOVO_START_FOLDER);
        start_without_windows();
        hBigReRight = &source;
    }
    void TearDown() override {
        // The global points at a member of this fixture, so it is cleared before the pane is
        // destroyed.
        hBigReRight = nullptr;
        fs::current_path(outer_);
        StateTest::TearDown();
    }

    platform::Window window;
    platform::MemoryPane source{&window, 1171};
    platform::MemoryPane report{&window, 1170};

private:
    fs::path outer_;
};

TEST_F(RealDictionary, TheOneWordCheckShowsTheFormWithItsLemmaFifteenLinesBelowTheTop) {
    source.set_text(test::u16("котки"));
    std::string buffer;
    translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "",
                   check_windows{.source = check_source::text_pane});
    const std::vector<std::string> lines = test::pane_lines(report);
    const auto at = static_cast<std::size_t>(report.first_visible_line() + 15);
    ASSERT_LT(at, lines.size());
    EXPECT_EQ(lines[at].rfind("котки ", 0), 0u) << lines[at];
    EXPECT_NE(lines[at].find("(котка "), std::string::npos) << lines[at];
    EXPECT_NE(lines[at].find(" suf:"), std::string::npos) << lines[at];
}

TEST_F(RealDictionary, TheEnglishDefinitionOfDogComesFromWordNetOneSenseALine) {
    // The stored entry is checked before anything is printed, so missing data shows up here and
    // not as a fault of the display.
    const arl_rec* dog = find_in_list(m_glob[LIST_WL_ENGLISH2], "dog");
    ASSERT_NE(dog, nullptr);
    ASSERT_NE(dog->value, nullptr);
    EXPECT_EQ(std::string_view(dog->value).rfind("(1) n # a member of the genus Canis", 0), 0u)
        << dog->value;
    print_English_definition(&report, "dog", false, {});
    const std::vector<std::string> lines = test::pane_lines(report);
    ASSERT_GE(lines.size(), 2u);
    // The stored sense "(1) n # a member of..." is split at the number sign: the word, number and
    // part of speech make the first line, the definition the next.
    EXPECT_EQ(lines[0], "dog (1) n ");
    EXPECT_EQ(lines[1].rfind(" a member of the genus Canis", 0), 0u) << lines[1];
}

TEST_F(RealDictionary, TheStubsOfInflectedAndPrefixedWordsComeFromTheBasesEntry) {
    // No box pane is set and the box text passed is empty, so the stubs carry both the
    // transcription and the (M) mark. The word glass ends in s but gets no stub.
    hAddReShort = nullptr;
    const struct {
        const char* word;
        const char* stub;
    } cases[] = {
        {"boxes", " ['baksiz] pl. of box (M)"},
        {"walked", " [wakt] pt/pp of walk (M)"},
        {"glass", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        std::u16string out;
        GetSuffixStem(out, test::u16(c.word), u"");
        EXPECT_EQ(test::u8(out), c.stub);
    }
    // Starts with old text to show that a word without a stub empties the output and does not just
    // leave it alone.
    std::u16string out = u"stale";
    GetPrefixStem(out, u"unk");
    EXPECT_EQ(out, u"");
}

// What the box already holds is left out of the stub: with "(M)" in it the mark goes and the
// transcription stays, with a bracketed transcription it is the other way round. The second call
// also shows that the output is replaced, not added to.
TEST_F(RealDictionary, TheLookupBoxDecidesTheMarkAndTheTranscription) {
    std::u16string out;
    GetSuffixStem(out, u"boxes", u"boxes (M)");
    EXPECT_EQ(test::u8(out), " ['baksiz] pl. of box");
    GetSuffixStem(out, u"boxes", u"boxes [baksiz]");
    EXPECT_EQ(test::u8(out), " pl. of box (M)");
}

}  // namespace
