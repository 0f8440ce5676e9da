// SPDX-License-Identifier: GPL-2.0-or-later
// Filing sentence pairs into the sentence tables in a temporary data folder: the table chosen by
// the English final mark, the marks stored and written back, the clipboard as the last source of
// the translation, the change log and the room after a table.
#include "corpus/sentence_editor.h"
#include "foundation/base/run_state.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "tests/corpus/editor_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::IDNO;
using platform::IDYES;
using test::u16;
using test::u8_of_cp;

// `file` plays one filing by the user: it selects in both panes and calls the editor. A test then
// compares the table in memory, the files in the data folder and the boxes shown.
class SentenceEditor : public test::EditorTest {
protected:
    filing_result file(const char* english, const char* bulgarian, int table = 0, int mode = 0) {
        // Both selections are made afresh for every call, so nothing carries over from an earlier
        // filing. An empty Bulgarian text stands for no selection in the bottom pane.
        select(right_, english);
        select(bottom_, bulgarian);
        return write_to_cs(table, mode, windows());
    }
    // The pairs of a table as its file writes them (UTF-8).
    static std::vector<std::string> pairs(const cs_glob_rec& d) {
        std::vector<std::string> out;
        for (const arl3_rec& p : list_records(d)) out.push_back(u8_of_cp(sentence_line(p)));
        return out;
    }
};

TEST_F(SentenceEditor, TheEnglishFinalMarkChoosesTheTable) {
    // Each table that a case is routed to starts empty, so afterwards it must hold exactly the one
    // pair of its case.
    place_table(cs_glob[0], {});
    place_table(csq_glob[0], {});
    place_table(csc_glob[0], {});
    place_table(cse_globC[2], {});
    // The table number goes in together with a mode, while the array is chosen by the final mark:
    // number 0 leads to `csq_glob[0]`, `csc_glob[0]` or `cs_glob[0]`. The closing quote after the
    // question mark does not hide the mark. The reference `d` lets the loop look at the table
    // after the filing.
    const struct {
        const char* name;
        const char* english;
        const char* bulgarian;
        int table;
        int mode;
        const cs_glob_rec& d;
        const char* line;
        const char* file;
    } cases[] = {
        {"typographic quotes", "“Are you sure?”", "Сигурен ли си?", 0, 0, csq_glob[0],
         "Are_you_sure? Сигурен ли си?", "c/csq_11.txt"},
        {"a comma", "If you go,", "Ако отидеш,", 0, 0, csc_glob[0], "If_you_go, Ако отидеш,",
         "c/csc_11.txt"},
        {"no mark: a full stop", "It rains", "Вали.", 0, 0, cs_glob[0], "It_rains. Вали.",
         "c/cs_11.txt"},
        {"the C tables", "Stop!", "Спри!", 2, 2, cse_globC[2], "Stop! Спри!", "c/cs,e_13.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(file(c.english, c.bulgarian, c.table, c.mode), filing_result::filed)
            << last_box();
        EXPECT_EQ(pairs(c.d), std::vector<std::string>{c.line});
        EXPECT_EQ(data_file(c.file), std::string(c.line) + "\r\n");
    }
    // The log collects the pairs of all four tables in the order of filing, unlike the table
    // files, which hold one pair each.
    EXPECT_EQ(data_file("c/csdate.txt"),
              "Are_you_sure? Сигурен ли си?\r\nIf_you_go, Ако отидеш,\r\nIt_rains. Вали.\r\n"
              "Stop! Спри!\r\n");
    // The first two filings show one box each, so index 2 is the question of the third. No answer
    // was prepared for it and the pair is filed, so an unprepared question counts as Yes.
    EXPECT_EQ(box_texts()[2],
              "Избраното английско изречение е без препинателен знак. Искате ли "
              "да го добавите като завършващо с точка?");
    EXPECT_EQ(last_box(),
              "\"Stop!\" е добавена успешно в SENTENCE.\n\n Спри! \n\nброй: 1 (total 1)");
    EXPECT_EQ(boxes().back().caption, u"Done!");
}

TEST_F(SentenceEditor, TheBulkModeKeepsAnUnmarkedSentenceWholeWithTheEllipsis) {
    place_table(cs_glob_bulk[1], {{"Older", '.', "По-старо", '.'}});
    // The file is written to match the table in memory, because the backup checked below is made
    // from the file as it was before the filing.
    write_data_file("c/csb_12_(good_9).1.txt", "Older. По-старо.\r\n");
    EXPECT_EQ(file("Here we go", "Ето ни", 1, 3), filing_result::filed) << last_box();
    EXPECT_EQ(data_file("c/csb_12_(good_9).1.txt"), "Here_we_go… Ето ни…\r\nOlder. По-старо.\r\n");
    EXPECT_EQ(data_file("c/csb_12_(good_9).1_old.txt"), "Older. По-старо.\r\n");
    // The new pair sorts before "Older", so it is item 0. The ellipsis is the single byte 0x85 of
    // the code page and is kept in the mark fields, not in the text.
    const arl3_rec& stored = cs_glob_bulk[1].items[0];
    EXPECT_EQ(stored.en_end, '\x85');
    EXPECT_EQ(stored.bg_end, '\x85');
    EXPECT_EQ(u8_of_cp(stored.bg), "Ето ни");
}

// Bulk table 0 holds the aligner's layout: a sentence is found after the pair's id, its stored
// translation is shown without the score and tag, an update keeps the id, score and tag, and a
// new pair gets the next id of the hand-filed corpus file 000 and the side of a pair taken whole.
TEST_F(SentenceEditor, TheAlignedTableIsSearchedAndWrittenInItsLayout) {
    // In this layout the translation's mark stands inside the text, before the closing tag, so the
    // separate Bulgarian mark is 0. The English key begins with the pair's id.
    place_table(cs_glob_bulk[0], {{"001.001_Do_you_want_to_continue", '?',
                                   "10.0/4/4 Искате ли да продължите? 0'0-0'0", 0},
                                  {"002.00a_Quit", '\x85', "7.5/1/2 Изход 3'1-4'0", 0}});
    write_data_file("c/csb_11_(9_end).1.txt", "");
    answers({IDYES});
    // "Quit" has no mark and takes the ellipsis, which agrees with the stored pair 002.00a. Yes to
    // the update replaces "Изход" by "Край…" and leaves 7.5/1/2 and 3'1-4'0 as they were.
    EXPECT_EQ(file("Quit", "Край", 0, 3), filing_result::filed) << last_box();
    EXPECT_EQ(box_texts()[0].find("3'1"), std::string::npos) << box_texts()[0];
    EXPECT_NE(box_texts()[0].find("Изход"), std::string::npos) << box_texts()[0];
    EXPECT_EQ(file("Do you really want to quit?", "Наистина ли искате да излезете?", 0, 3),
              filing_result::filed)
        << last_box();
    // The order follows the ids, so the new 000.001 stands first. Its 5/5 goes by the Bulgarian
    // side, which has five words against six in English; "Go on." below likewise gets 1/1.
    EXPECT_EQ(pairs(cs_glob_bulk[0]),
              (std::vector<std::string>{
                  "000.001_Do_you_really_want_to_quit? 10.0/5/5 Наистина ли искате да излезете? "
                  "0'0-0'0",
                  "001.001_Do_you_want_to_continue? 10.0/4/4 Искате ли да продължите? 0'0-0'0",
                  "002.00a_Quit… 7.5/1/2 Край… 3'1-4'0"}));
    EXPECT_EQ(file("Go on.", "Продължете.", 0, 3), filing_result::filed) << last_box();
    EXPECT_EQ(pairs(cs_glob_bulk[0])[1], "000.002_Go_on. 10.0/1/1 Продължете. 0'0-0'0");
    // A table in the plain layout stays plain.
    place_table(cs_glob_bulk[1], {{"Older", '.', "По-старо", '.'}});
    // The call uses the same mode 3 as before, yet the pair gets no id, score or tag.
    write_data_file("c/csb_12_(good_9).1.txt", "Older. По-старо.\r\n");
    EXPECT_EQ(file("Newer.", "По-ново.", 1, 3), filing_result::filed) << last_box();
    EXPECT_EQ(pairs(cs_glob_bulk[1]),
              (std::vector<std::string>{"Newer. По-ново.", "Older. По-старо."}));
}

TEST_F(SentenceEditor, WithNothingSelectedBelowTheClipboardIsOfferedAndEmptied) {
    place_table(cs_glob[0], {});
    platform::set_clipboard_text(u"Добро утро.");
    // The offer of the clipboard is accepted by default, and the text is then treated like a
    // selection, its final mark included.
    EXPECT_EQ(file("Good morning.", ""), filing_result::filed) << last_box();
    EXPECT_EQ(box_texts()[0],
              "Не сте избрали дефиниция. Искате ли да ползвате дефиниция от "
              "клипборда?\n\nДобро утро.");
    EXPECT_EQ(pairs(cs_glob[0]), std::vector<std::string>{"Good_morning. Добро утро."});
    // Emptying the clipboard keeps the same translation from being offered for the next sentence.
    // The second call therefore has no source left and files nothing.
    EXPECT_FALSE(platform::clipboard_text().has_value());

    EXPECT_EQ(file("Good night.", ""), filing_result::nothing);
    EXPECT_EQ(last_box(), "Не сте избрали дефиниция. Опитайте пак.");
}

TEST_F(SentenceEditor, ADeletionIsLoggedWithAMinusAndUnmarkedTranslationsAskFirst) {
    place_table(cs_glob[0], {{"Hello", '.', "Здравей", '.'}, {"Yes", '.', "Да", 0}});
    // The sentence is already in the table, so two questions follow: No declines the update and
    // Yes confirms the deletion.
    answers({IDNO, IDYES});
    EXPECT_EQ(file("Hello.", "Здрасти."), filing_result::deleted);
    EXPECT_EQ(pairs(cs_glob[0]), std::vector<std::string>{"Yes. Да"});
    // The log line holds the stored translation "Здравей." and not the selected "Здрасти.", so it
    // tells what was removed.
    EXPECT_EQ(data_file("c/csdate.txt"), "-Hello. Здравей.\r\n");
    EXPECT_EQ(last_box(), "\"Hello\" е изтрита успешно\n\n Здравей \n\nброй: 1 (total 1)");

    // An unmarked translation: No takes the colour off the English selection again.
    answers({IDNO});
    EXPECT_EQ(file("Thanks.", "Благодаря"), filing_result::nothing);
    EXPECT_EQ(last_box(),
              "Избраното българско изречение е без препинателен знак. Искате ли да "
              "го добавите без знак?");
    EXPECT_EQ(right_.format_at(0).colour, 0u);
    EXPECT_FALSE(right_.format_at(0).bold);
    // The same call without a prepared answer is taken as Yes. The pair is stored without a
    // Bulgarian mark, and the selection now keeps its colour.
    EXPECT_EQ(file("Thanks.", "Благодаря"), filing_result::filed);
    EXPECT_EQ(pairs(cs_glob[0]), (std::vector<std::string>{"Thanks. Благодаря", "Yes. Да"}));
    EXPECT_EQ(right_.format_at(0).colour, COLOUR_FILED);
}

TEST_F(SentenceEditor, TheBottomPaneCaretEndsPastTheFiledTranslation) {
    place_table(cs_glob[0], {});
    select(right_, "One.");
    select(bottom_, "Едно. Две.", "Едно.");
    EXPECT_EQ(write_to_cs(0, 0, windows()), filing_result::filed);
    // "Едно." is five characters long, so the selection collapses to position 5, just before the
    // rest of the text.
    EXPECT_EQ(bottom_.selection().start, 5);
    EXPECT_EQ(bottom_.selection().end, 5);
}

TEST_F(SentenceEditor, TheLastTableStopsAtItsReserve) {
    // The table has room for 20 more pairs, and filing stops while two places are still free: 18
    // pairs go in and the 19th is refused.
    place_table(cs_glob[21], {}, 20);
    for (int n = 1; n <= 18; ++n) {
        // The number makes every sentence different, so no call runs into the question about an
        // existing pair.
        const std::string english = "Line " + std::to_string(n) + ".";
        ASSERT_EQ(file(english.c_str(), "Ред.", 21), filing_result::filed) << n << last_box();
    }
    EXPECT_EQ(file("Line 19.", "Ред.", 21), filing_result::nothing);
    EXPECT_EQ(last_box(),
              "Лимитът нови думи за КРАЙНИЯ файл за тази сесия е стигнат, "
              "рестартирайте и продължете.");
    EXPECT_EQ(cs_glob[21].count, 18);
}

TEST_F(SentenceEditor, ASentenceAcrossSubtitleBlocksIsFiledAsOneLine) {
    place_table(cs_glob[0], {});
    // The block number and the time line inside the selection are dropped, and the line ends
    // around them become one underscore between "Wait" and "for".
    EXPECT_EQ(file("Wait\r\r2\r00:00:03,000 --> 00:00:04,000\rfor me.", "Чакай ме."),
              filing_result::filed)
        << last_box();
    EXPECT_EQ(pairs(cs_glob[0]), std::vector<std::string>{"Wait_for_me. Чакай ме."});
}

}  // namespace
