// SPDX-License-Identifier: GPL-2.0-or-later
// The translation memory at the end of a full check: sentences looked up in the sentence tables
// their final mark chooses, then in the phrase tables, the rest covered by the longest known spans
// made to agree, all written into the machine-translation pane.
#include "engine/check_hooks.h"
#include "engine/end/phrase_cover.h"
#include "engine/end/translation_memory.h"
#include "foundation/store/word_store.h"
#include "morphology/full_forms.h"
#include "tests/engine/engine_fixture.h"
#include "tests/morphology/full_form_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::cp;
using test::u16;
using test::u8;

// Adjectives (row 76 like "нов"), feminine nouns (row 41 like "мира"), and enough other lemmas
// for a lemma list of its smallest size.
constexpr std::string_view TM_LEMMAS =
    "червен 76\nвисок 76\nнов 76\nправ 76\nподходящ 76\nкола 41\nкнига 41\nправа 41\nмира 41\n"
    "село 54\nмир 1\nбряг 2\nсват 1a\nдървен 76\nмаса 41\nнеин 110\n";

// A sentence table standing in for a loaded one: English keys with "_" for blanks (UTF-8 in).
class TestSentences {
public:
    TestSentences(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        for (const auto& [en, bg] : pairs) {
            en_.push_back(cp(en));
            bg_.push_back(cp(bg));
        }
    }
    void install(cs_glob_rec& d) {
        records_.clear();
        for (std::size_t i = 0; i < en_.size(); ++i)
            records_.push_back({en_[i].c_str(), bg_[i].c_str(), 0, 0});
        std::stable_sort(records_.begin(), records_.end(), sort_less<cmp_alpha3<arl3_rec>>{});
        d.items = records_.data();
        d.count = static_cast<std::int32_t>(records_.size());
    }

private:
    std::deque<std::string> en_, bg_;
    std::vector<arl3_rec> records_;
};

class TranslationMemory : public test::EndPhaseTest {
protected:
    void SetUp() override {
        EndPhaseTest::SetUp();
        windows.machine = &machine;
        windows.machine_filter = &filter;
        gl_MACHINE_TRANSLATION = 1;
        test::complete_paradigm_table();
        const std::filesystem::path types = folder.path() / BGTYPES_FOLDER;
        std::filesystem::create_directories(types);
        const std::string text = cp(TM_LEMMAS);
        test::write_bytes(types / LEMMA_PLAIN_FILE,
                          text + test::trailer_text(make_lemma_list_trailer(text)));
        try {
            load_bgmul(folder.path());
        } catch (const platform::FatalExit& e) {
            FAIL() << e.message << " " << (test::boxes().empty() ? "" : test::boxes()[0]);
        }
        platform::memory_backend().reset();
    }

    // A corpus set filled from the pairs.
    void set(int number,
             std::initializer_list<std::pair<const char*, std::optional<const char*>>> pairs) {
        test::TestList& list = sets_.emplace_back(pairs);
        list.install(c_glob[static_cast<std::size_t>(number)]);
    }
    void table(cs_array& family, std::initializer_list<std::pair<const char*, const char*>> pairs) {
        tables_.emplace_back(pairs).install(family[0]);
    }

    // The machine pane's text after a full check of the text.
    std::string translate(std::string_view utf8) {
        put(right, utf8);
        full_check(right);
        return u8(machine.text());
    }

    test::TempFolder folder{"translation_memory"};
    platform::Window machine_window;
    platform::MemoryPane machine{&machine_window, 1};
    platform::MemoryPane filter{&machine_window, 2};
    std::deque<test::TestList> sets_;
    std::deque<TestSentences> tables_;
};

// Sentence tables: c_glob 0 is c_c11; the others by their place in their array.
TEST_F(TranslationMemory, TheFinalMarkChoosesTheSentenceTables) {
    table(cs_cust_glob, {{"How_are_you", "declarative custom"}, {"Stop", "declarative"}});
    table(cs_glob, {{"How_are_you", "declarative"}, {"Stop", "Спри"}});
    table(cse_glob, {{"How_are_you", "exclamatory"}});
    table(csq_glob, {{"How_are_you", "Как си"}});
    table(csq_cust_glob, {{"How_are_you", "Как сте"}});
    EXPECT_EQ(translate("How are you?"), "Как сте?\r");
    csq_cust_glob[0] = {};
    EXPECT_EQ(translate("How are you?"), "Как си?\r");
    csq_glob[0] = {};
    // With neither question table there is no hit: the words stay as they are.
    EXPECT_EQ(translate("How are you?"), "How are you?\r");
    cs_cust_glob[0] = {};
    EXPECT_EQ(translate("Stop!"), "Спри!\r");
}

TEST_F(TranslationMemory, ATextWithoutAFinalMarkIsOneSentenceLookedUpAsAPhrase) {
    table(cs_glob, {{"good_morning_everybody", "sentence table"}});
    EXPECT_EQ(translate("good morning everybody"), "good morning everybody\r");
    set(484, {{"good_morning_everybody", "добро утро на всички"}});
    EXPECT_EQ(translate("good morning everybody"), "добро утро на всички\r");
}

TEST_F(TranslationMemory, NoWithAStopEndsASentenceOnlyBeforeAWordThatIsNoNumber) {
    test::TestList english{{"no.", std::nullopt}};
    english.install(b_glob[LIST_B_EN_BG]);
    table(cs_glob, {{"no", "Не"}, {"Take_no", "Вземи номер"}});
    EXPECT_EQ(translate("No."), "Не.\r");
    EXPECT_EQ(translate("No.\r"), "Не.\r");
    // "No. 5" is a number: the sentence goes on to its full stop.
    EXPECT_EQ(translate("Take no. 5."), "Take no. 5.\r");
    EXPECT_EQ(translate("Take no. Stop."), "Вземи номер. \rStop.\r");
}

TEST_F(TranslationMemory, ASentenceHitIsColouredAndTheParallelEnglishToo) {
    table(cs_glob, {{"Hello_there", "Здравейте"}, {"Good_night", "Лека нощ"}});
    gl_SHOW_PARALLEL_TRANSLATION = 1;
    // The end mark is the separator up to its line end, the blank after the stop too.
    EXPECT_EQ(translate("Hello there. Good night."),
              "Hello there. \rЗдравейте. \rGood night.\rЛека нощ.\r");
    EXPECT_EQ(machine.format_at(0).colour, COLOUR_MACHINE_ENGLISH);
    EXPECT_EQ(machine.format_at(12).colour, COLOUR_MACHINE_ENGLISH);
    EXPECT_EQ(machine.format_at(14).colour, COLOUR_MACHINE_SENTENCE);
    EXPECT_FALSE(machine.format_at(14).bold);
    EXPECT_EQ(machine.format_at(23).colour, COLOUR_MACHINE_SENTENCE);  // the end mark
}

TEST_F(TranslationMemory, WithAFilterWordOnlySentencesHoldingItAreWritten) {
    table(cs_glob, {{"Hello_there", "Здравейте"}, {"Good_night", "Лека нощ"}});
    set(0, {{"moon", "луна"}});
    filter.set_text(u"night");
    EXPECT_EQ(translate("Hello there. Good night. The moon."), "Лека нощ. \r");
    filter.set_text(u"moon");
    EXPECT_EQ(translate("Hello there. Good night. The moon."), "Луна.\r");
    EXPECT_EQ(machine.format_at(0).colour, COLOUR_MACHINE_FILTER);
    EXPECT_TRUE(machine.format_at(0).bold);
}

TEST_F(TranslationMemory, WithoutItsWindowTheMemoryDoesNotRun) {
    table(cs_glob, {{"Hello_there", "Здравейте"}});
    machine.set_text(u"earlier");
    windows.machine = nullptr;
    EXPECT_EQ(translate("Hello there."), "earlier");
    windows.machine = &machine;
    gl_MACHINE_TRANSLATION = 0;
    EXPECT_EQ(translate("Hello there."), "earlier");
}

// The phrase cover of sentences that no table knows whole.
TEST_F(TranslationMemory, UnknownSentencesAreCoveredAndMadeToAgree) {
    set(46, {{"red_car", "червена кола"}});           // c_two11
    set(0, {{"book", "книга"}});                      // c_c11
    set(193, {{"is", "е"}});                          // c_az11
    set(70, {{"tall", "висок"}, {"red", "червен"}});  // c_adj11
    set(394, {{"she", "тя"}});                        // c_pron11
    const struct {
        const char* english;
        const char* bulgarian;
    } cases[] = {
        {"the red car", "червената кола\r"},  {"she is tall", "тя е висока\r"},
        {"the book that", "книгата която\r"}, {"the zorblax", "zorblax\r"},
        {"Red car", "Червена кола\r"},        {"She is tall", "Тя е висока\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(translate(c.english), c.bulgarian);
    }
}

// A noun read as an adjective before its noun, a possessive and a subject pronoun agree too.
TEST_F(TranslationMemory, AdjunctsPossessivesAndPronounsAgreeWithTheirNoun) {
    set(0, {{"wood", "дърво"}, {"table", "маса"}, {"book", "книга"}});  // c_c11
    set(70, {{"wood", "дървен"}, {"tall", "висок"}});                   // c_adj11
    set(193, {{"is", "е"}});                                            // c_az11
    set(394, {{"he", "той"}, {"her", "я"}});                            // c_pron11
    const struct {
        const char* english;
        const char* bulgarian;
    } cases[] = {
        {"the wood table", "дървената маса\r"},
        {"her book", "нейната книга\r"},
        {"he is tall", "той е висок\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(translate(c.english), c.bulgarian);
    }
}

// A known clause before a comma starts the translation in its own colour; a clause after a
// comma comes from the clause table of the final mark.
TEST_F(TranslationMemory, KnownClausesAroundACommaAreTaken) {
    table(csc_glob, {{"Well", "Е добре"}});
    table(cs_globC, {{"thank_you", "благодаря"}});
    table(cse_globC, {{"thank_you", "благодаря!"}});
    EXPECT_EQ(translate("Well, thank you."), "Е добре, благодаря.\r");
    EXPECT_EQ(machine.format_at(0).colour, COLOUR_MACHINE_CLAUSE);
    EXPECT_EQ(machine.format_at(6).colour, COLOUR_MACHINE_CLAUSE);
    EXPECT_EQ(machine.format_at(7).colour, 0u);  // the comma
    EXPECT_EQ(translate("Well, thank you!"), "Е добре, благодаря!!\r");
    // Without the comma neither clause is taken.
    EXPECT_EQ(translate("Well thank you."), "Well thank you.\r");
}

// A three-word entry whose translation has no second word gives its slot no noun: the run goes on.
TEST_F(TranslationMemory, ASlotWithoutItsHeadWordLeavesTheRunGoing) {
    set(58, {{"big_red_car", "колата"}});  // c_three11
    table(cs_glob, {{"Stop", "Спри"}});
    EXPECT_EQ(translate("The big red car. Stop."), "Колата. \rСпри.\r");
    EXPECT_EQ(gl_translate_text_running, 0);
    EXPECT_EQ(status.caption().substr(0, 6), u"Done! ");
}

// A span longer than the longest key of every table is never looked up.
TEST_F(TranslationMemory, ALongSentenceLooksUpAtMostKSpansAWord) {
    set(46, {{"red_car", "червена кола"}});
    set(58, {{"big_red_car_park", "голям паркинг"}});
    constexpr int WORDS = 2000;
    constexpr int LONGEST_KEY = 4;
    std::string text;
    for (int i = 0; i < WORDS; ++i) text += i % 3 == 0 ? "red car " : "word ";
    // Checked, not only cut into words, though it has no punctuation.
    platform::memory_backend().script_answers({platform::IDNO});
    const std::string out = translate(text);
    EXPECT_TRUE(out.starts_with("червена кола word word червена кола word")) << out.substr(0, 80);
    EXPECT_GT(gl_cover_spans_looked_up, 0);
    EXPECT_LE(gl_cover_spans_looked_up,
              static_cast<std::int64_t>(tok_end - tok_floor) * LONGEST_KEY);
}

// Two subtitle blocks: the translation laid over their time lines, then the statistics.
constexpr std::string_view TM_TWO_BLOCKS =
    "1\r00:00:01,000 --> 00:00:02,000\rHello there.\r\r2\r00:00:03,000 --> 00:00:04,000\r"
    "Good night.";

TEST_F(TranslationMemory, ASubtitleTextKeepsItsTimeLinesAndGetsItsStatistics) {
    table(cs_glob, {{"Hello_there", "Здравейте"}, {"Good_night", "Лека нощ"}});
    const std::string out = translate(TM_TWO_BLOCKS);
    ASSERT_EQ(gl_fg_subtitle, 1);
    EXPECT_EQ(out.substr(0, out.find("\rСтатистика")),
              "1\r00:00:01,000 --> 00:00:02,000\rЗдравейте.\r\r2\r00:00:03,000 --> "
              "00:00:04,000\rЛека нощ.");
    EXPECT_NE(out.find("Брой изречения: 2\rПознати изречения: 2\rот 1 дума: 0\rот 2 думи: 2\r"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Успеваемост: 100.00%)"), std::string::npos) << out;
    const auto translated =
        static_cast<std::int32_t>(u16("1\r00:00:01,000 --> 00:00:02,000\r").size());
    EXPECT_EQ(machine.format_at(translated).colour, COLOUR_MACHINE_SENTENCE);
}

TEST_F(TranslationMemory, WithoutTheMemoryASubtitleTextHasNoStatistics) {
    windows.machine = nullptr;
    put(right, TM_TWO_BLOCKS);
    full_check(right);
    ASSERT_EQ(gl_fg_subtitle, 1);
    EXPECT_EQ(u8(left.text()).find("Статистика"), std::string::npos);
    EXPECT_EQ(machine.text(), u"");
}

}  // namespace
