// SPDX-License-Identifier: GPL-2.0-or-later
// Filing English words into the English word lists in a temporary data folder: keys only, the
// list file rewritten beside its backup in the data folder itself, the report, and the room the
// loader left after a list.
#include "corpus/list_editor.h"
#include "foundation/base/options.h"
#include "platform/message_box.h"
#include "tests/corpus/editor_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::IDNO;
using platform::IDYES;

// Drives write_to_en, which files the text selected in a pane as a key of an English word list, or
// updates or deletes the entry already there. Each test places lists in the fixture's pools,
// selects text and scripts any answers before the call, then checks the result and the list in
// memory, and in places the boxes, the list file and the status line. Lists and options are
// global, so a later step sees what an earlier one left.
constexpr int PLACE = 6;

class ListEditor : public test::EditorTest {
protected:
    m_glob_rec& place_list() { return m_glob[PLACE]; }
};

TEST_F(ListEditor, APlaceNameIsFiledAsOneKeyBesideItsBackup) {
    place(place_list(), {{"Paris", std::nullopt}}, 20);
    place(m_glob[LIST_WL_ENGLISH], {{"town", "500"}}, 0);  // not in the total
    place(m_glob[3], {{"Smith", std::nullopt}}, 20);
    write_data_file("wl_place.txt", "Paris\r\n");
    select(right_, "New York");
    EXPECT_EQ(write_to_en(PLACE, windows()), filing_result::filed) << last_box();
    EXPECT_EQ(entries(place_list()), (std::vector<std::string>{"New_York", "Paris"}));
    EXPECT_EQ(data_file("wl_place.txt"), "New_York\r\nParis\r\n");
    EXPECT_EQ(data_file("wl_place_old.txt"), "Paris\r\n");
    EXPECT_EQ(data_file("c/wl_place.txt"), "(none)");
    // The place list now holds two keys, and Smith from m_glob[3] brings the total to three.
    EXPECT_EQ(status(), "\"New_York\" place, 2 (total 3)");
    EXPECT_TRUE(boxes().empty()) << last_box();
    EXPECT_EQ(right_.format_at(0).colour, COLOUR_FILED);
}

TEST_F(ListEditor, AnUpdateDropsTheValueAndADeletionIsReported) {
    place(place_list(), {{"rome", "Italy"}, {"Oslo", std::nullopt}}, 20);
    // Sends the report to a message box, so it becomes the last box; the first test reads it from
    // the status line with no box shown.
    gl_SHOW_MESSAGES = 1;
    answers({IDYES});
    select(right_, "Rome");
    EXPECT_EQ(write_to_en(PLACE, windows()), filing_result::filed);
    EXPECT_EQ(box_texts()[0],
              "\"Rome\" вече съществува в списъка. Искате ли да я "
              "актуализирате?\n\n Italy");
    EXPECT_EQ(entries(place_list()), (std::vector<std::string>{"Oslo", "Rome"}));
    EXPECT_EQ(last_box(), "\"Rome\" place, 2 (total 2)");
    EXPECT_EQ(boxes().back().caption, u"Done!");

    // The word exists, so the first question offers an update: No declines it, and Yes to the next
    // one deletes. The selected oslo finds Oslo, and the report keeps the selected spelling.
    answers({IDNO, IDYES});
    select(right_, "oslo");
    EXPECT_EQ(write_to_en(PLACE, windows()), filing_result::deleted);
    EXPECT_EQ(entries(place_list()), std::vector<std::string>{"Rome"});
    EXPECT_EQ(last_box(), "\"oslo\" е изтрита!, place, 1 (total 1)");
    EXPECT_EQ(data_file("wl_place.txt"), "Rome\r\n");
}

TEST_F(ListEditor, TheSourcePaneIsTheFirstWithMoreThanOneCharacterSelected) {
    place(place_list(), {}, 20);
    select(bottom_, "a");
    select(right_, "x Lima y", "Lima");
    select(left_, "Quito");
    EXPECT_EQ(write_to_en(PLACE, windows()), filing_result::filed);
    EXPECT_EQ(entries(place_list()), std::vector<std::string>{"Lima"});

    // With PRINT_DOWN on the left pane is not looked at.
    select(right_, "b");
    gl_PRINT_DOWN = 1;
    // Right and bottom have one selected character each, so left was the only candidate.
    EXPECT_EQ(write_to_en(PLACE, windows()), filing_result::nothing);
    EXPECT_EQ(last_box(), "Не сте избрали текст. Опитайте пак.");
    gl_PRINT_DOWN = 0;
    EXPECT_EQ(write_to_en(PLACE, windows()), filing_result::filed);
    EXPECT_EQ(entries(place_list()), (std::vector<std::string>{"Lima", "Quito"}));
}

TEST_F(ListEditor, AnAdditionNeverWritesPastTheListsRoom) {
    place(place_list(), {{"Bern", std::nullopt}}, 1);
    // The pool is filled in sequence: Bern takes slot 0, its one free entry is slot 1, and this
    // list starts at slot 2, where an addition past the room would land.
    place(m_glob[PLACE + 1], {{"next", std::nullopt}}, 0);
    select(right_, "Kyiv");
    EXPECT_EQ(write_to_en(PLACE, windows()), filing_result::filed);
    select(right_, "Riga");
    EXPECT_EQ(write_to_en(PLACE, windows()), filing_result::nothing);
    EXPECT_EQ(last_box(),
              "Лимитът нови думи за този файл за тази сесия е стигнат, "
              "рестартирайте и продължете.");
    EXPECT_EQ(entries(place_list()), (std::vector<std::string>{"Bern", "Kyiv"}));
    EXPECT_EQ(entries(m_glob[PLACE + 1]), std::vector<std::string>{"next"});
    // A word the full list holds can still be taken out.
    answers({IDNO, IDYES});
    select(right_, "Bern");
    EXPECT_EQ(write_to_en(PLACE, windows()), filing_result::deleted);
}

}  // namespace
