// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/run_counter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/files/editions.h"
#include "foundation/files/settings.h"
#include "foundation/files/state.h"
#include "platform/program_windows.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Not zero, so the 0 that maintainer(false) stores cannot equal it.
constexpr int MAINTAINER_CODE = 4242;

// The masked counts of "set.txt" (factor 97, offset 1000003).
constexpr const char* MASKED_0 = "1000003";
constexpr const char* MASKED_1 = "1000100";
constexpr const char* MASKED_2 = "1000197";

using test::read_file;
using test::write_file;

// For example, 41 gives 41 * 97 + 1000003 = 1003980. Reading back subtracts 1000003 and divides by
// 97; a remainder or a negative result marks a number that was not stored by the counter.
std::string masked(long long count) { return std::to_string(count * 97 + 1000003); }

// The data folder is dir_alt; the start folder is current, as it is not during a real start-up,
// so that a counter read from the wrong folder shows.
class RunCounter : public test::StateTest<reset_files_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        fs::create_directories(data_);
        dir_alt = data_.u16string();
        fs::current_path(root_);
    }

    // The mode is on when the user's key equals the common maintainer code, so both sides are set
    // here and a test does not depend on earlier values.
    static void maintainer(bool on) {
        OPCOMMON[OPTC_MAINTAINER_CODE].value = MAINTAINER_CODE;
        OP[OPT_REGKEY].value = on ? MAINTAINER_CODE : 0;
    }
    fs::path counter() const { return data_ / "set.txt"; }

    test::TempFolder temp_{"run_counter_test"};
    const fs::path root_ = temp_.path();
    const fs::path data_ = root_ / "alt";
};

TEST_F(RunCounter, FreshFileInMaintainerModeCountsOneThenTwo) {
    maintainer(true);
    // With no file yet, maintainer mode is what allows it to be created, and the first run counts
    // as 1. The second call below has to read back what this one wrote.
    update_counter_file();
    EXPECT_EQ(run_counter, 1);
    EXPECT_EQ(read_file(counter()), MASKED_1);
    EXPECT_FALSE(fs::exists(root_ / "set.txt")) << "the counter lives in the data folder";
    EXPECT_EQ(fs::current_path(), root_) << "the folder that was current is current again";

    update_counter_file();
    EXPECT_EQ(run_counter, 2);
    EXPECT_EQ(read_file(counter()), MASKED_2);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(RunCounter, MaskedZeroIsAValidFileThatCountsOne) {
    write_file(counter(), MASKED_0);
    // (1000003 - 1000003) / 97 = 0 stored runs, and this run makes it 1.
    update_counter_file();
    EXPECT_EQ(run_counter, 1);
    EXPECT_EQ(read_file(counter()), MASKED_1);
}

TEST_F(RunCounter, MissingFileOutsideMaintainerModeCountsNothing) {
    maintainer(false);
    update_counter_file();
    EXPECT_EQ(run_counter, 0);
    // Without maintainer mode a missing file stays missing, so later runs do not start counting
    // either.
    EXPECT_FALSE(fs::exists(counter()));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(RunCounter, FileLongerThanTheLimitIsNotOurs) {
    // masked(41) has 7 characters and the line end is the eighth, so RUN_FILE_MAX - 8 blanks fill
    // the file exactly to the limit.
    const std::string at_limit = masked(41) + "\n" + std::string(RUN_FILE_MAX - 8, ' ');
    ASSERT_EQ(at_limit.size(), static_cast<std::size_t>(RUN_FILE_MAX));

    // One byte over the limit: the file is neither counted nor rewritten. This differs from a
    // short file with a bad number, which starts again at 1.
    write_file(counter(), at_limit + " ");
    update_counter_file();
    EXPECT_EQ(run_counter, 0);
    EXPECT_EQ(read_file(counter()), at_limit + " ") << "left as it was";

    // The limit itself is still accepted. The rewrite drops the padding and leaves just the new
    // number.
    write_file(counter(), at_limit);
    update_counter_file();
    EXPECT_EQ(run_counter, 42);
    EXPECT_EQ(read_file(counter()), masked(42));
}

TEST_F(RunCounter, StoredNumbersAreReadFromTheFirstNineCharacters) {
    struct Case {
        const char* name;
        std::string file;
        int expected;
    };
    // Nine characters are read, blanks included. " \t1003980" fits exactly and gives 42, whereas "
    // 001003980" is cut to 100398, below the offset, and restarts at 1. 1003981 is refused because
    // 3978 is no multiple of 97. A number on the second line does not count, and text after the
    // first line end does no harm.
    const Case cases[] = {
        {"plain masked count", masked(41), 42},
        {"line end and more text after it", masked(41) + "\r\nnotes", 42},
        {"blanks and tabs in front", " \t" + masked(41), 42},
        {"cut short by the nine characters", " 00" + masked(41), 1},
        {"hand-edited number", "12345", 1},
        {"masked count plus one", std::to_string(std::stoll(masked(41)) + 1), 1},
        {"zero", "0", 1},
        {"below the masked zero", "1000002", 1},
        {"negative masked count", "-" + masked(1), 1},
        {"empty file", "", 1},
        {"empty first line", "\n" + masked(41), 1},
        {"letters", "abc", 1},
        {"a tenth character is not read", "  " + masked(41) + "9", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(counter(), c.file);
        update_counter_file();
        EXPECT_EQ(run_counter, c.expected);
        EXPECT_EQ(read_file(counter()), masked(c.expected)) << "the file holds the new count alone";
    }
}

// Regression: the new number was written over the start of the old text, so a count stored
// with a blank in front came back with the old number's last digit behind it, which the next
// run took for a damaged file.
TEST_F(RunCounter, CountStoredWithABlankInFrontKeepsCounting) {
    write_file(counter(), " " + masked(5));
    // Two calls are needed: the first reads 5 correctly either way, and a digit left over from the
    // longer old text would only upset the second.
    update_counter_file();
    update_counter_file();
    EXPECT_EQ(run_counter, 7);
}

TEST_F(RunCounter, UpdateQuestionOnEverySixtiethRunOnly) {
    struct Case {
        int stored;
        bool asks;
    };
    // The new count decides, not the stored one: 59 becomes 60 and asks, 60 becomes 61 and does
    // not. 119 shows that the question comes back at 120.
    for (const Case c : {Case{58, false}, Case{59, true}, Case{60, false}, Case{119, true}}) {
        SCOPED_TRACE(c.stored + 1);
        // Clears the boxes and openings recorded for the row before, so the counts below belong to
        // one run.
        platform::memory_backend().reset();
        platform::memory_backend().script_answers({platform::IDNO});
        // Made anew for each row, since a row that asks destroys it.
        platform::splash_window() = std::make_unique<platform::Window>();
        write_file(counter(), masked(c.stored));
        update_counter_file();
        EXPECT_EQ(run_counter, c.stored + 1);
        ASSERT_EQ(boxes().size(), c.asks ? 1u : 0u);
        EXPECT_EQ(platform::splash_window() == nullptr, c.asks)
            << "the splash window closes before the question";
        EXPECT_TRUE(platform::memory_backend().opened().empty()) << "No opens nothing";
        if (c.asks) {
            // The box has no owner window.
            EXPECT_EQ(boxes()[0].owner, nullptr);
            EXPECT_EQ(boxes()[0].caption, u"");
            EXPECT_EQ(boxes()[0].style & platform::MB_BUTTONS, platform::MB_YESNO);
        }
    }
}

TEST_F(RunCounter, NoUpdateQuestionInMaintainerMode) {
    maintainer(true);
    // The next count is 60, which would bring the question in normal mode.
    write_file(counter(), masked(59));
    update_counter_file();
    EXPECT_EQ(run_counter, 60);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(RunCounter, UpdateQuestionOfEachEditionAndItsSearch) {
    struct Case {
        const char* name;
        int english;
        int spell_checker;
        std::u16string text;
        std::u16string search;
    };
    // The English flag is looked at first, as the first row has both flags set; the spell checker
    // comes next, and the dictionary is what remains. In the searches %22 is an encoded quotation
    // mark and %20 a blank, so the edition's name is searched as a phrase.
    const Case cases[] = {
        {"English edition", 1, 1,
         u"\n\nYour revision  revision 15 of Slovo English is old.\n\n Do you want to check for "
         u"updates?\n\n\n",
         u"%22Slovo%20English%22"},
        {"spell-checker edition", 0, 1,
         u"\n\nВашата версия 1.0 на правописната програма Slovo е стара.\n\nИскате ли да "
         u"проверите за нова версия?\n\n\n",
         u"%22Slovo%20Spell%22"},
        {"dictionary edition", 0, 0,
         u"\n\nВашата версия 4.88 на речника Slovo е стара.\n\nИскате ли да проверите за нова "
         u"версия?\n\n\n",
         u"%22Slovo%20Dictionary%22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::memory_backend().reset();
        // Yes is what leads to an opened address.
        platform::memory_backend().script_answers({platform::IDYES});
        OP[OPT_ENGLISH_VERSION].value = c.english;
        OP[OPT_SPELL_CHECKER].value = c.spell_checker;
        // As start-up unpacks it.
        kiv_versionS = "1.0";
        write_file(counter(), masked(59));
        update_counter_file();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, c.text) << test::u8(boxes()[0].text);
        ASSERT_EQ(platform::memory_backend().opened().size(), 1u);
        const std::u16string& opened = platform::memory_backend().opened()[0];
        // Just the scheme and the search at the end are compared, so the test does not depend on
        // the site in between.
        EXPECT_TRUE(opened.starts_with(u"https://")) << test::u8(opened);
        EXPECT_TRUE(opened.ends_with(c.search)) << test::u8(opened);
    }
}

TEST_F(RunCounter, ScrambleThenUnscrambleGivesBackTheText) {
    const std::string cases[] = {
        "Slovo 2.0: letters, digits 0123456789 and punctuation .,;:!?-()[]{}\"'`~@#$%^&*_+=/\\|<>",
        "a",
        " ",
        "",
        "\tTabs\r\nand line ends\r\n",
        test::cp("Словото ЩЪЬЮЯ и буквите от а до ш"),
        std::string(100, 'z'),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::string s = text;
        textscramble(s);
        // An empty text has nothing to change, so it is exempt from the check for a difference.
        if (!text.empty()) {
            EXPECT_NE(s, text);
        }
        // Both functions stop at a NUL, so one made by scrambling would leave the rest of the text
        // unreadable.
        EXPECT_EQ(s.find('\0'), std::string::npos) << "scrambling never makes a NUL";
        EXPECT_EQ(textunscramble(s), text);
    }
}

TEST_F(RunCounter, ScramblingStopsAtTheFirstNul) {
    // The s suffix keeps all five characters; a plain literal would end at the NUL. The part from
    // the NUL on must come through both calls unchanged.
    std::string s = "ab\0cd"s;
    textscramble(s);
    EXPECT_EQ(s.substr(2), "\0cd"s);
    textunscramble(s);
    EXPECT_EQ(s, "ab\0cd"s);
}

TEST_F(RunCounter, AboutTextIsStoredScrambledAndReadsAfterUnscrambling) {
    EXPECT_EQ(get_sip.find("Slovo"), std::string::npos);
    EXPECT_EQ(get_sip.find("License"), std::string::npos);
    // textunscramble works in place, so it gets a copy and get_sip stays scrambled.
    std::string plain = get_sip;
    textunscramble(plain);
    EXPECT_TRUE(plain.starts_with("Slovo\r\n")) << plain;
    EXPECT_NE(plain.find("GNU General Public License"), std::string::npos);
    EXPECT_NE(plain.find("version 2"), std::string::npos);
}

}  // namespace
