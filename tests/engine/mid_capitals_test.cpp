// SPDX-License-Identifier: GPL-2.0-or-later
// Capitalised words in mid-sentence on the start folder the build assembles (its main word list
// and morphology), with b_bulgarian_capit and b_bulgarian_two_letters planted where a test needs
// entries; and the letter-pair check they start.
#include "engine/punctuation/mid_capitals.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/finding_colour.h"
#include "engine/punctuation/phase_f.h"
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/literals.h"
#include "tests/support/pane_runs.h"
#include "tests/support/test_list.h"

namespace {

constexpr std::string_view LISTED =
    "\rдуми с главни букви в средата на изречение\rс над 3 повторения, вероятно не са грешки\r\r";
constexpr std::string_view SINGLE =
    "думи с главни букви в средата на изречение\rс под 4 повторения, възможно е да са грешки\r\r";

class MidCapitals : public test::RealReporterTest {
protected:
    void SetUp() override {
        RealReporterTest::SetUp();
        gl_FIND_NO_STOP = 1;
        saved_capit_ = descriptor(LIST_B_BULGARIAN_CAPIT);
        saved_pairs_ = descriptor(LIST_B_BULGARIAN_TWO_LETTERS);
        saved_load_bg_ = OP[OPT_LOAD_BG].value;
    }
    void TearDown() override {
        descriptor(LIST_B_BULGARIAN_CAPIT) = saved_capit_;
        descriptor(LIST_B_BULGARIAN_TWO_LETTERS) = saved_pairs_;
        OP[OPT_LOAD_BG].value = saved_load_bg_;
        RealReporterTest::TearDown();
    }

    // What the two capitals reports write for the text, in UTF-8.
    std::string capitals(std::string_view utf8) {
        reporter_context ctx = context(utf8);
        write_mid_capitals(ctx);
        return test::u8(report_.text());
    }

    static std::string single(std::string_view lines) {
        return std::string(SINGLE) + std::string(lines) + "\r";
    }

    void plant_capit(test::TestList& list) { list.install(descriptor(LIST_B_BULGARIAN_CAPIT)); }

    b_glob_rec saved_capit_{};
    b_glob_rec saved_pairs_{};
    std::int32_t saved_load_bg_ = 0;
};

TEST_F(MidCapitals, AWordCapitalisedFourTimesIsListedOnceAndNeverSingly) {
    const std::string text =
        "Купих си Книга вчера. Той чете Книга днес. Дадоха ми Книга там. Има и Книга тук.";
    EXPECT_EQ(capitals(text), std::string(LISTED) + "1. Книга  4 -> книга\r\r");
    const std::vector<std::string> runs = test::pane_runs(report_);
    for (const char* run : {"080808:1. ", "2A00FF b:Книга", "FF0000:  4", "007F00: -> книга"})
        EXPECT_TRUE(test::has_run(runs, run)) << run << "\n" << ::testing::PrintToString(runs);
}

// The list is sorted by count and holds only the words of four or more; a word it lists is no
// single finding in any case, the rest are.
TEST_F(MidCapitals, TheListStopsAtTheFirstWordBelowFour) {
    const std::string text =
        "Купих си Книга и Маса. Той чете Книга днес, Маса тук. Дадоха ми Книга там. Има и Книга "
        "тук. Само ми Маса тук.";
    EXPECT_EQ(capitals(text), std::string(LISTED) + "1. Книга  4 -> книга\r\r" +
                                  single("и Маса -> и. Маса | и! Маса | и маса\r"
                                         "днес, Маса -> днес, маса | днес. Маса\r"
                                         "ми Маса -> ми. Маса | ми! Маса | ми маса\r"));
}

TEST_F(MidCapitals, AWordCapitalisedThreeTimesGivesThreeSingleFindings) {
    const std::string text =
        "Купих си Маса вчера. Седнах на Маса днес. Видях го, Маса и стол. Стоях тук\rКнига лежеше.";
    // The words were collected for the list, though none made it: an empty line stands for it.
    EXPECT_EQ(capitals(text), "\r" + single("си Маса -> си. Маса | си! Маса | си маса\r"
                                            "на Маса -> на маса\r"
                                            "го, Маса -> го, маса | го. Маса\r"
                                            "тук -> тук.\r"));
}

TEST_F(MidCapitals, NamesCapitalsAndSentenceStartsAreLeftAlone) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"Нотр Дам", "Видях Нотр Дам вчера."},
        {"Нотър Дам", "Видях Нотър Дам вчера."},
        {"a word in capitals", "Видях ПАРИЖ вчера."},
        {"a name", "Видях Париж вчера."},
        {"a sentence start", "Дойде. Книга лежи."},
        {"a paragraph start", "Дойде\r\rКнига лежи."},
        {"the first word", "Книга лежи."},
        {"after a quote", "Каза „Книга“ и млъкна."},
        {"a word no list knows", "Видях Кникга вчера."},
        {"a subtitle's time line", "00:01:02,000 --> 00:01:04,000\rКнига лежи."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(capitals(c.text), "") << c.text;
    }
    // Without the name before it, "Дам" is a capitalised verb like any other.
    EXPECT_EQ(capitals("Ще ти Дам вчера."),
              "\r" + single("ти Дам -> ти. Дам | ти! Дам | ти дам\r"));
}

TEST_F(MidCapitals, AWordOrAPairOfTheCapitalListIsSilenced) {
    const std::string pair = "Видях Книга Маса днес.";
    // Next to each other the two are kept out of the list, but each is a single finding.
    EXPECT_EQ(capitals(pair), single("Видях Книга -> Видях. Книга | Видях! Книга | Видях книга\r"
                                     "Книга Маса -> Книга. Маса | Книга! Маса | Книга маса\r"));
    test::TestList capit{{"Книга_Маса", std::nullopt}, {"Стол", std::nullopt}};
    plant_capit(capit);
    EXPECT_EQ(capitals(pair), "");
    EXPECT_EQ(capitals("Седнах на Стол вчера."), "");
    // A comma between the two breaks the pair.
    EXPECT_EQ(capitals("Видях Книга, Маса днес."),
              single("Видях Книга -> Видях. Книга | Видях! Книга | Видях книга\r"
                     "Книга, Маса -> Книга, маса | Книга. Маса\r"));
}

// After another capitalised word a word is kept out of the list (the two could be a name) unless
// it is one of the words that begin no name; a line of four such is then reported singly.
// The real list: the names of institutions, laws, parties and states whose first word is a common
// word, in the article forms a sentence gives them, and the month names, which are common nouns.
TEST_F(MidCapitals, TheRealListSilencesNamesButNotTheirWordsAlone) {
    const struct {
        const char* name;
        const char* text;
        const char* report;
    } cases[] = {
        {"a law", "Приеха промени в Закона за акцизите.", ""},
        // After the capital that opens the sentence the word goes into no frequency list.
        {"a law's word alone", "Прочетох Закона вчера.",
         "думи с главни букви в средата на изречение\rс под 4 повторения, възможно е да са "
         "грешки\r\rПрочетох Закона -> Прочетох. Закона | Прочетох! Закона | Прочетох закона\r\r"},
        {"a party", "Гласуваха депутатите от Демократичната опозиция.", ""},
        {"a council", "Решението на Съвета на Европейския съюз е окончателно.", ""},
        {"a state of iso-codes with the article", "Живее в Обединеното кралство.", ""},
        {"a month", "Валя през Януари.",
         "\rдуми с главни букви в средата на изречение\rс под 4 повторения, възможно е да са "
         "грешки\r\rпрез Януари -> през януари\r\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(capitals(c.text), c.report) << c.text;
    }
}

TEST_F(MidCapitals, AfterACapitalisedWordOnlyAFewWordsAreCounted) {
    const std::string text =
        "Казах на Иван Ще дойда. Казах на Иван Ще дойда. Казах на Иван Ще "
        "дойда. Казах на Иван Ще дойда.";
    EXPECT_EQ(capitals(text), std::string(LISTED) + "1. Ще  4 -> ще\r\r");
    const std::string after_name =
        "Видях Иван Маса. Видях Иван Маса. Видях Иван Маса. Видях Иван Маса.";
    const std::string line = "Иван Маса -> Иван. Маса | Иван! Маса | Иван маса\r";
    EXPECT_EQ(capitals(after_name), single(line + line + line + line));
}

TEST_F(MidCapitals, NothingWithoutTheOptionOrTheBulgarianDictionary) {
    const std::string text = "Купих си Маса вчера.";
    ASSERT_NE(capitals(text), "");
    gl_FIND_NO_STOP = 0;
    EXPECT_EQ(capitals(text), "");
    gl_FIND_NO_STOP = 1;
    OP[OPT_LOAD_BG].value = 0;
    EXPECT_EQ(capitals(text), "");
}

// Each valued entry of b_bulgarian_two_letters, in the list's own order (not sorted), starts the
// letter check with the first letters of its key and its value.
TEST_F(MidCapitals, TheLetterPairsRunInTheOrderOfTheirList) {
    std::vector<arl_rec> pairs;
    const std::string t = test::cp("т"), g = test::cp("г"), i = test::cp("и"), n = test::cp("н"),
                      p = test::cp("пъ"), l = test::cp("лъ");
    pairs.push_back({t.c_str(), g.c_str()});
    pairs.push_back({i.c_str(), nullptr});
    pairs.push_back({p.c_str(), l.c_str()});
    pairs.push_back({n.c_str(), ""});
    b_glob_rec& list = descriptor(LIST_B_BULGARIAN_TWO_LETTERS);
    list.items = pairs.data();
    list.count = static_cast<std::int32_t>(pairs.size());
    gl_FIND_TWO_LETTERS = 1;
    check_letter_pairs(context("Гледах тора и папа."));
    std::vector<std::string> headings;
    for (const std::string& line : test::pane_lines(report_))
        if (line.starts_with("потенциални грешки")) headings.push_back(line);
    EXPECT_EQ(headings, (std::vector<std::string>{"потенциални грешки: т -> г",
                                                  "потенциални грешки: п -> л"}));
    gl_FIND_TWO_LETTERS = 0;
    check_letter_pairs(context("Гледах тора и папа."));
    EXPECT_EQ(report_.text(), u"");
}

class MidCapitalsInThePhase : public MidCapitals {
protected:
    std::string phase(std::string_view utf8) {
        source_.set_text(test::u16(utf8));
        std::string buffer;
        translate_text(&source_, &report_, nullptr, buffer, 0, nullptr, nullptr, 0, "", text_pane_);
        if (gl_punctuation_report_start < 0) return "(the phase did not run)";
        return test::u8(
            report_.text().substr(static_cast<std::size_t>(gl_punctuation_report_start)));
    }
};

TEST_F(MidCapitalsInThePhase, TheCompoundCommasComeBeforeTheCapitals) {
    const std::string report =
        phase("Казах го, благодарение на това, че дойде. Купих си Маса вчера.");
    const std::size_t commas = report.find("излишни запетаи в сложен съюз\r");
    const std::size_t capitals = report.find("думи с главни букви в средата на изречение");
    ASSERT_NE(commas, std::string::npos) << report;
    ASSERT_NE(capitals, std::string::npos) << report;
    EXPECT_LT(commas, capitals);
}

}  // namespace
