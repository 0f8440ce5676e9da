// SPDX-License-Identifier: GPL-2.0-or-later
// Filing phrase pairs into corpus sets in a temporary data folder: the room left after a set, the
// set file rewritten after its backup, the change-log lines, the questions and the rank report.
#include "corpus/sets/catalogue.h"
#include "corpus/set_editor.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "morphology/paradigms.h"
#include "platform/message_box.h"
#include "tests/corpus/editor_fixture.h"
#include "tests/support/message_boxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::IDNO;
using platform::IDYES;
using test::u16;

// The first paradigm row of a word class.
int first_row(const ascii_pos_array& word_class) {
    // The first row that is set for the class is enough, because the tests need just one valid row
    // to build an analysis from. A class without rows gives -1, which is not a usable row.
    for (std::size_t row = 0; row < PARADIGM_ROWS; ++row)
        if (word_class[row]) return static_cast<int>(row);
    return -1;
}

// A test places sets in memory, files through the two panes with `file`, and then compares the
// set, its file, the log, the status line and the boxes. Questions take the answers prepared
// beforehand; without one they count as Yes.
class SetEditor : public test::EditorTest {
protected:
    // The translations the tests file into the noun sets are nouns.
    void SetUp() override {
        EditorTest::SetUp();
        std::vector<test::hand_analysis> nouns;
        // With these words known as nouns, filing them into a noun set raises no question about
        // the word class, so a test that expects no boxes can rely on that.
        for (const char* noun : {"куче", "пес", "котка", "мачка", "зебра", "мравка", "дума"})
            nouns.push_back({noun, noun, first_row(ascii_noun), 0});
        load_analyses(nouns);
    }

    int c11() const { return set_number("c_c11"); }

    // Files the phrase selected in the right pane with the translation selected in the bottom
    // pane (none for an empty one) into the set.
    filing_result file(int set, const char* phrase, const char* translation, int mode = 0) {
        // Both panes are selected anew for every call. The third argument of `write_to_c` stays 0
        // here; the test of lower-case filing passes 1 and therefore calls the function itself.
        select(right_, phrase);
        select(bottom_, translation);
        return write_to_c(set, mode, 0, windows());
    }
    std::string log() const { return data_file("c/cdate.txt"); }
};

TEST_F(SetEditor, AnAdditionRewritesTheSetFileAfterItsBackupAndLogsTheCounts) {
    place_set("c_c11", {{"cat", "котка"}, {"zebra", "зебра"}});
    place_set("hard", {{"thorough", "щателен"}});
    // The file repeats the set in memory, so that the backup has known contents. After the filing
    // the main file has three lines and the backup still has these two.
    write_data_file("c/c_c11.txt", "cat котка\r\nzebra зебра\r\n");

    EXPECT_EQ(file(c11(), "dog", "куче"), filing_result::filed);
    EXPECT_EQ(set_entries("c_c11"),
              (std::vector<std::string>{"cat котка", "dog куче", "zebra зебра"}));
    // "dog" is inserted between its neighbours, so the file stays in order and is written as a
    // whole and not extended at the end.
    EXPECT_EQ(data_file("c/c_c11.txt"), "cat котка\r\ndog куче\r\nzebra зебра\r\n");
    EXPECT_EQ(data_file("c/c_c11_old.txt"), "cat котка\r\nzebra зебра\r\n");
    // hard counts in all but not in the total.
    EXPECT_EQ(log(), "dog куче 11 3 4\r\n");
    EXPECT_EQ(status(), "\"dog\"__куче__брой:3 (total 3) (ranks 0, 18-0, 28-0, 40-0)");
    EXPECT_TRUE(boxes().empty()) << last_box();
    // Both selections are coloured after a successful filing, which shows the user that the pair
    // has been taken.
    EXPECT_EQ(right_.format_at(0).colour, COLOUR_FILED);
    EXPECT_TRUE(right_.format_at(0).bold);
    EXPECT_EQ(bottom_.format_at(0).colour, COLOUR_FILED);
}

TEST_F(SetEditor, ReplacementsAndDeletionsAreLoggedEachInItsOwnForm) {
    place_set("c_c11", {{"dog", "куче"}});
    // These entries have no translation and serve the counts: they are in the second number of
    // each log line but not in the first.
    place_set("hard2", {{"odd", std::nullopt}});
    place_set("hard3", {{"even", std::nullopt}});

    answers({IDYES});  // update
    EXPECT_EQ(file(c11(), "dog", "пес"), filing_result::filed);
    answers({IDNO, IDYES});  // not an update: a deletion
    // "Dog" finds the stored "dog" without regard to case. The selected translation "котка" plays
    // no part in the deletion; the log and the status line name the removed "пес".
    EXPECT_EQ(file(c11(), "Dog", "котка"), filing_result::deleted);
    EXPECT_TRUE(set_entries("c_c11").empty());
    EXPECT_EQ(data_file("c/c_c11.txt"), "");
    EXPECT_EQ(data_file("c/c_c11_old.txt"), "dog пес\r\n");
    EXPECT_EQ(status(), "\"Dog\" е изтрита!__пес__брой:0 (total 0)");

    // This set takes a phrase without a translation, where c_c11 would refuse it or offer a
    // deletion.
    EXPECT_EQ(file(SET_HARD3, "new", ""), filing_result::filed);
    answers({IDYES});
    EXPECT_EQ(file(SET_HARD2, "odd", ""), filing_result::filed);
    // The second number can be traced: 3 after the replacement (dog, odd, even), 2 after the
    // deletion, 3 with "new", and again 3 because replacing "odd" adds nothing. The first is 1
    // while "dog" is there and 0 from then on.
    EXPECT_EQ(log(),
              "dog (REPL) куче->пес 11 1 3\r\n"
              "Dog -пес 11 0 2\r\n"
              "new (NO COMMENT - hard2 or hard3) hard3 0 3\r\n"
              "odd (REPLACING) (NO COMMENT - hard2 or hard3) hard2 0 3\r\n");
    EXPECT_EQ(data_file("c/hard3.txt"), "even\r\nnew\r\n");
    EXPECT_EQ(data_file("c/hard3_old.txt"), "") << "no file before: an empty backup";
}

TEST_F(SetEditor, WithoutATranslationAHeldPhraseIsOfferedForDeletion) {
    place_set("c_c11", {{"dog", "куче"}});
    place_set("z_candidate1", {{"cat", "котка"}, {"cow", "крава"}});

    // The offer to delete is declined, so the set must be unchanged. Without this answer the
    // default Yes would delete the entry.
    answers({IDNO});
    EXPECT_EQ(file(c11(), "dog", ""), filing_result::nothing);
    EXPECT_EQ(last_box(),
              "\"dog\" вече съществува, но не сте избрали дефиниция. Искате ли да я "
              "изтриете?\n\n куче");
    EXPECT_EQ(set_entries("c_c11"), (std::vector<std::string>{"dog куче"}));

    // The candidate sets delete at once, even with a translation selected.
    const std::size_t shown = boxes().size();
    EXPECT_EQ(file(SET_CANDIDATE1, "cat", ""), filing_result::deleted);
    EXPECT_EQ(file(SET_CANDIDATE1, "cow", "крава"), filing_result::deleted);
    EXPECT_EQ(boxes().size(), shown) << last_box();
    EXPECT_TRUE(set_entries("z_candidate1").empty());
    // The first number stays 1 because it counts "dog" in c_c11 and leaves the candidates out. The
    // second falls from 2 to 1 as "cow" goes.
    EXPECT_EQ(log(), "cat -котка candidate1 1 2\r\ncow -крава candidate1 1 1\r\n");
}

TEST_F(SetEditor, TheRoomLeftAfterASetStopsEveryEditOnceTwoEntriesAreLeft) {
    // Room for 20 entries allows 18 additions. The check leaves the last two places free.
    place_set("c_c11", {}, 20);
    for (int n = 1; n <= 18; ++n) {
        const std::string word = "w" + std::to_string(n);
        ASSERT_EQ(file(c11(), word.c_str(), "дума"), filing_result::filed) << n << last_box();
    }
    const std::vector<std::string> full = set_entries("c_c11");
    // "w1" is in the set, so with room left this call would offer to delete it. The room is
    // checked before that, and even an edit that frees a place is turned down.
    EXPECT_EQ(file(c11(), "w1", ""), filing_result::nothing) << "a deletion is refused too";
    test::expect_error_box(boxes().back(),
                           u"Лимитът нови думи за този файл за тази сесия е стигнат, рестартирайте "
                           u"и продължете.",
                           hBig);
    EXPECT_EQ(set_entries("c_c11"), full);
}

// The same message is reached in two ways, by the room left after the last set and by the number
// of calls, so the two tests below share it.
constexpr std::u16string_view LAST_ROOM_USED =
    u"Лимитът нови думи за КРАЙНИЯ файл за тази сесия е стигнат, рестартирайте и продължете.";

TEST_F(SetEditor, TheLastSetStopsAtItsReserveBeforeTheRunCounterWould) {
    // The 18 filings and the refused 19th stay well below the 99 calls of the next test, so it is
    // the room of 20 that stops this one.
    place_set("hard3", {}, 20);
    for (int n = 1; n <= 18; ++n) {
        const std::string word = "w" + std::to_string(n);
        ASSERT_EQ(file(SET_HARD3, word.c_str(), ""), filing_result::filed) << n << last_box();
    }
    EXPECT_EQ(file(SET_HARD3, "w19", ""), filing_result::nothing);
    EXPECT_EQ(boxes().back().text, LAST_ROOM_USED);
    EXPECT_EQ(set_entries("hard3").size(), 18u);
}

TEST_F(SetEditor, TheLastSetRefusesEveryCallFromThe99thOfTheRun) {
    // Every call counts, also one that stops later for another reason.
    place_set("hard3", {}, 500);
    for (int n = 1; n <= 98; ++n) {
        // Nothing is selected, so each call ends at the check of the phrase. The counter must
        // already have moved by then, or the 99th call below would be accepted.
        ASSERT_EQ(file(SET_HARD3, "", ""), filing_result::nothing);
        ASSERT_EQ(boxes().back().text, u"Не сте избрали текст. Опитайте пак.") << n;
    }
    for (int n = 99; n <= 100; ++n) {
        // Now the phrase is a valid one that would otherwise be filed. The 100th call shows that
        // the refusal lasts.
        EXPECT_EQ(file(SET_HARD3, "word", ""), filing_result::nothing);
        EXPECT_EQ(boxes().back().text, LAST_ROOM_USED);
    }
    EXPECT_TRUE(set_entries("hard3").empty());
}

TEST_F(SetEditor, ThePhraseIsCheckedBeforeAnythingIsFiled) {
    place_set("c_c11", {});
    // All cases come without a translation, yet only the last one is told so. The checks of the
    // phrase therefore come before the check of the translation.
    const struct {
        const char* name;
        const char* selection;
        std::vector<int> answers;
        const char* box;
    } cases[] = {
        {"nothing selected", "", {}, "Не сте избрали текст. Опитайте пак."},
        {"Cyrillic first",
         "куче",
         {},
         "Текстът, които искате да добавите, започва с кирилица! Опитайте пак."},
        {"a final full stop, No",
         "Good day.",
         {IDNO},
         "Препинателен знак в края предполага ИЗРЕЧЕНИЕ. Искате ли да го добавите?\n\nGood_day."},
        {"two tabs in a row",
         "a\t\tb",
         {},
         "Повече от една табулация! Оправете текста и опитайте пак."},
        {"no translation", "dog", {}, "Не сте избрали дефиниция. Опитайте пак."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answers are set anew for each case. Only the full stop case asks a question, and its
        // box already shows the phrase as a key, with an underscore for the blank.
        answers(c.answers);
        EXPECT_EQ(file(c11(), c.selection, ""), filing_result::nothing);
        EXPECT_EQ(last_box(), c.box);
    }
    select(right_, std::string(1024, 'a'));
    EXPECT_EQ(write_to_c(c11(), 0, 0, windows()), filing_result::nothing);
    EXPECT_EQ(last_box(), "Текстът, които искате да добавите, е прекалено дълъг.");
    // The phrase is valid this time, so the message about the length can only be caused by the 513
    // characters of the translation.
    select(right_, "dog");
    select(bottom_, std::string(513, 'a'));
    EXPECT_EQ(write_to_c(c11(), 0, 0, windows()), filing_result::nothing);
    EXPECT_EQ(last_box(), "Текстът, които искате да добавите, е прекалено дълъг.");
    EXPECT_TRUE(set_entries("c_c11").empty());
    // No set file was written at any point, not even an empty one.
    EXPECT_EQ(data_file("c/c_c11.txt"), "(none)");
}

TEST_F(SetEditor, ALineEndTypographicApostropheAndBlanksMakeTheKey) {
    place_set("c_c11", {});
    // In the phrase the line end with its two blanks becomes one underscore, and so does the tab.
    // In the translation runs of blanks shrink to one blank, and the line end at the close is
    // dropped.
    EXPECT_EQ(file(c11(), "don’t\r  give\tup", "не  се   отказвай\r"), filing_result::filed);
    EXPECT_EQ(set_entries("c_c11"), (std::vector<std::string>{"don't_give_up не се отказвай"}));
}

TEST_F(SetEditor, TheWholeSynsetModeFillsTheFirstFreeSlot) {
    place_set("c_c11", {{"dog", "куче"}});
    place_set("c_c12", {});
    // Mode 1 looks through the slots of the synset for one without the phrase. c_c11 already holds
    // "dog", so the pair goes to c_c12, and no update question is asked.
    EXPECT_EQ(file(c11(), "dog", "пес", 1), filing_result::filed);
    EXPECT_TRUE(boxes().empty()) << last_box();
    EXPECT_EQ(set_entries("c_c12"), (std::vector<std::string>{"dog пес"}));
    EXPECT_EQ(data_file("c/c_c12.txt"), "dog пес\r\n");

    // All nine slots, 11 to 19, now hold "cat", so there is none left to take the pair. Placing
    // the sets again also removes the "dog" entries from above.
    for (int slot = 11; slot <= 19; ++slot)
        place_set("c_c" + std::to_string(slot), {{"cat", "котка"}});
    EXPECT_EQ(file(c11(), "cat", "мачка", 1), filing_result::nothing);
    EXPECT_EQ(last_box(), "Няма повече слотове! Изтрийте слот и опитайте пак.");

    // A set that does not open its synset files as mode 0: the update question.
    answers({IDNO, IDNO});
    EXPECT_EQ(file(set_number("c_c12"), "cat", "мачка", 1), filing_result::nothing);
    EXPECT_EQ(last_box(), "\"cat\" вече съществува в списъка. Искате ли да я изтриете?\n\n котка");
}

TEST_F(SetEditor, ALongTranslationAsksFirstAndLaterInTheSetHard) {
    place_set("c_two11", {});
    place_set("hard", {});
    // What counts is how much longer the translation is than the phrase. A difference of 15 passes
    // and 16 asks in c_two11, while hard allows 40 and asks at 41.
    const struct {
        const char* set;
        const char* phrase;
        int longer;
        bool asks;
    } cases[] = {{"c_two11", "ab", 15, false},
                 {"c_two11", "ac", 16, true},
                 {"hard", "ad", 40, false},
                 {"hard", "ae", 41, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + std::to_string(c.longer));
        // One Cyrillic letter and Latin ones: one byte each.
        const std::string translation =
            "ж" + std::string(static_cast<std::size_t>(c.longer) + 1, 'a');
        const std::size_t shown = boxes().size();
        // No is prepared for the silent cases too, so an unexpected question would make the filing
        // fail instead of passing by the default Yes.
        answers({IDNO});
        const filing_result r = file(set_number(c.set), c.phrase, translation.c_str());
        EXPECT_EQ(r, c.asks ? filing_result::nothing : filing_result::filed);
        ASSERT_EQ(boxes().size(), shown + (c.asks ? 1 : 0)) << last_box();
        if (c.asks) {
            EXPECT_EQ(last_box(),
                      "Голяма разлика в дължините. Искате ли да го добавите?\n\n" + translation);
        }
    }
}

TEST_F(SetEditor, TheKeyWordOfAVerbSetMustBeAnAzVerb) {
    const int az = first_row(ascii_verb_az);
    // The row is used in an analysis next, so a class without rows must stop the test here instead
    // of passing -1 on.
    ASSERT_GE(az, 0);
    load_analyses({{"чета", "чета", az, 0}, {"маса", "маса", first_row(ascii_noun), 0}});
    const int az11 = set_number("c_az11");
    place_set("c_az11", {});

    // The first word "чета" is the verb that satisfies the set. "книги" has no analysis in this
    // test and raises no question.
    EXPECT_EQ(file(az11, "read", "чета книги"), filing_result::filed);
    EXPECT_TRUE(boxes().empty()) << last_box();
    answers({IDNO});
    // "маса" is known as a noun only, so the set asks. No files nothing, and Yes to the same
    // question files it in spite of the class.
    EXPECT_EQ(file(az11, "table", "маса"), filing_result::nothing);
    EXPECT_EQ(last_box(), "НЕЕКСЛУЗИВЕН СЕТ. Искате ли да добавите?\n\nмаса");
    answers({IDYES});
    EXPECT_EQ(file(az11, "table", "маса"), filing_result::filed);

    // c_c3 names its third word and asks whether it is the key word.
    place_set("c_c3", {});
    answers({IDNO});
    // The question names "маса", the third of the three words, and No ends the filing before
    // anything is stored.
    EXPECT_EQ(file(set_number("c_c3"), "the big table", "голямата дървена маса"),
              filing_result::nothing);
    EXPECT_EQ(last_box(), "\"маса\" ли е ключовата дума?\n");
}

TEST_F(SetEditor, TheSameTranslationInTheSynsetAsksFirst) {
    place_set("c_c11", {{"dog", "куче"}});
    place_set("c_c13", {});
    answers({IDNO});
    // The phrase is not yet in c_c13, so the update question does not arise. What is noticed is
    // the translation in the neighbouring slot c_c11, and case makes no difference to that.
    EXPECT_EQ(file(set_number("c_c13"), "dog", "КУЧЕ"), filing_result::nothing);
    EXPECT_EQ(last_box(), "Вече съществува в същия синсет. Искате ли да го добавите?\n\nКУЧЕ");
    // The second call has no prepared answer, so the default Yes files the pair although the
    // translation is a duplicate.
    EXPECT_EQ(file(set_number("c_c13"), "dog", "КУЧЕ"), filing_result::filed);
}

TEST_F(SetEditor, RefusedWhileTheCorpusFolderIsMissingOrASearchRuns) {
    place_set("c_c11", {});
    gl_fg_c_folder_missing = 1;
    EXPECT_EQ(file(c11(), "dog", "куче"), filing_result::nothing);
    EXPECT_EQ(last_box(), "Папката липсва - не може да редактирате думи!");
    // The first condition is lifted before the second is set, so that each message is tied to its
    // own cause.
    gl_fg_c_folder_missing = 0;
    fg_BG_in_c_running = 1;
    EXPECT_EQ(file(c11(), "dog", "куче"), filing_result::nothing);
    EXPECT_EQ(last_box(), "В момента се извършва търсене, изчакайте секунда и пробвайте пак.");
    EXPECT_TRUE(set_entries("c_c11").empty());
}

TEST_F(SetEditor, LowerCaseFilingAndTheReportBox) {
    place_set("c_two11", {});
    // With this switch on, the report appears in a box. The other tests read the same figures from
    // the status line.
    gl_SHOW_MESSAGES = 1;
    select(right_, "Big Apple");
    select(bottom_, "Ню Йорк");
    EXPECT_EQ(write_to_c(set_number("c_two11"), 0, 1, windows()), filing_result::filed);
    // Phrase and translation are both stored in lower case. The box below still shows the phrase
    // as it was selected, "Big_Apple", but the translation already as stored.
    EXPECT_EQ(set_entries("c_two11"), (std::vector<std::string>{"big_apple ню йорк"}));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"Done!");
    EXPECT_EQ(boxes()[0].text,
              u"\"Big_Apple\"\r\rню йорк\r\rброй:1 (total 1) (ranks 0, 18-0, 28-0, 40-0)");
}

TEST_F(SetEditor, TheRankReportIsWrittenOnceWhenAskedFor) {
    place_set("c_c11", {{"cat", "котка"}});
    place_set("c_c12", {{"rare", "рядък"}, {"huge", "огромен"}});
    place_set("hard", {{"thorough", "щателен"}});
    // The values are ranks chosen around the limits of the report: 3 is below 18000, 18004 just
    // above it, 30000 between 28000 and 40000, and 200000 beyond the last line, 160000. "thorough"
    // has rank 5 but belongs to hard, which is not counted.
    place(
        m_glob[LIST_WL_ENGLISH],
        {{"cat", "3"}, {"dog", "18004"}, {"huge", "200000"}, {"rare", "30000"}, {"thorough", "5"}},
        0);
    gl_SHOW_ONCE = 1;
    EXPECT_EQ(file(c11(), "dog", "куче"), filing_result::filed);
    // The call clears the switch itself, so one request gives one report.
    EXPECT_EQ(gl_SHOW_ONCE, 0);
    // Three ranks are counted: cat, dog and rare. Up to 18000 there is cat alone, up to 28000 dog
    // joins it, and up to 40000 rare does too. "huge" is in the total of 4 but in none of the rank
    // figures.
    EXPECT_EQ(status(), "\"dog\"__куче__брой:2 (total 4) (ranks 3, 18-1, 28-2, 40-3)");
    const std::string report = data_file("c/C_TEMP_RANK.txt");
    // The report has a line for every rank, and where a counted word has that rank the running
    // count follows: 1 at rank 3, 2 at 18004 and 3 at 30000.
    EXPECT_TRUE(report.starts_with("1\r\n2\r\n3  1\r\n4\r\n")) << report.substr(0, 40);
    EXPECT_NE(report.find("\r\n18004  2\r\n18005\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\n30000  3\r\n"), std::string::npos);
    EXPECT_TRUE(report.ends_with("\r\n160000\r\n"));

    // With the switch cleared the rank figures are zeros again, although the word list is still in
    // place. The counts of the set and the total go on rising.
    EXPECT_EQ(file(c11(), "ant", "мравка"), filing_result::filed);
    EXPECT_EQ(status(), "\"ant\"__мравка__брой:3 (total 5) (ranks 0, 18-0, 28-0, 40-0)");
}

}  // namespace
