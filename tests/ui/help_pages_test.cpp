// SPDX-License-Identifier: GPL-2.0-or-later
// The Help menu's tables of inflection types (9802, 9803): each opens its page of the start folder
// through the platform layer, a missing page gives the box "Cannot open ...", and the build writes
// both pages into the start folder it assembles.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/base/file_handles.h"
#include "ui/window_handles.h"
#include "foundation/files/output_names.h"
#include "platform/memory_backend.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/help_pages.h"
#include "ui/window_state.h"
#include "ui/windows.h"

namespace {

using test::mem;
using test::u8;

// Clicks the two help items and compares what the in-memory backend was asked to open, and which
// boxes appeared, with the state of a temporary start folder. The fixture points start_dir at that
// folder, and a test decides which pages exist by writing them before it clicks. Failures covered
// are a missing page, a folder in its place, an overlong path and a refused opening. The last test
// leaves the fixture aside and reads the pages in the real start folder.
class HelpPageCommands : public test::TextWindowTest {
protected:
    void SetUp() override {
        TextWindowTest::SetUp();
        open_text_window(false);
        // An empty handler keeps the text pane's command from doing any work that could add boxes
        // of its own.
        text_window_commands().add(ID_TEXT_PANE, [] {});
        // The reset comes after the window is open, so that whatever opening it recorded does not
        // count towards the numbers expected below.
        mem().reset();
        // Page names are appended directly to start_dir, so it has to end in a slash.
        start_dir = test::u16(start_.path().string()) + u"/";
    }
    void write_page(std::u16string_view name) {
        // The temporary stream is closed at the end of the statement, so the page is complete on
        // disk before any click. Its content does not matter to these tests, only that a regular
        // file is there.
        std::ofstream(start_.path() / test::u8(name)) << "<!DOCTYPE html>\n";
    }
    static void click(int id) { hBig->command(id); }
    static const std::vector<std::u16string>& opened() { return mem().opened(); }

    test::TempFolder start_{"help_pages"};
};

TEST_F(HelpPageCommands, TheTablesAreInTheHelpMenuAndNotGreyed) {
    for (int id : {ID_VERB_TYPES, ID_NOUN_TYPES}) {
        const platform::MenuItem* item = platform::find_menu_item(hBig->menu(), id);
        // The assertion stops the test before a null item is dereferenced on the next line.
        ASSERT_NE(item, nullptr) << id;
        EXPECT_TRUE(item->enabled) << id;
    }
}

TEST_F(HelpPageCommands, EachOpensItsPageOfTheStartFolder) {
    write_page(VERB_TYPES_PAGE);
    write_page(NOUN_TYPES_PAGE);
    // The file names are spelled out here rather than taken from the constants, so a renamed page
    // is noticed.
    EXPECT_EQ(help_page_path(ID_VERB_TYPES), start_dir + u"help_bulgarian_verb_types.html");
    EXPECT_EQ(help_page_path(ID_NOUN_TYPES), start_dir + u"help_bulgarian_nouns_adjectives.html");
    // An id that belongs to no help page yields an empty path.
    EXPECT_EQ(help_page_path(9799), u"");

    click(ID_VERB_TYPES);
    click(ID_NOUN_TYPES);
    ASSERT_EQ(opened().size(), 2U);
    EXPECT_EQ(opened()[0], start_dir + std::u16string(VERB_TYPES_PAGE));
    EXPECT_EQ(opened()[1], start_dir + std::u16string(NOUN_TYPES_PAGE));
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(mem().processes().empty()) << "never through a shell";
}

TEST_F(HelpPageCommands, AMissingPageGivesTheCannotOpenBoxAndOpensNothing) {
    write_page(VERB_TYPES_PAGE);
    click(ID_NOUN_TYPES);
    EXPECT_TRUE(opened().empty());
    ASSERT_EQ(boxes().size(), 1U);
    const std::u16string path = start_dir + std::u16string(NOUN_TYPES_PAGE);
    test::expect_error_box(boxes()[0], cannot_open_line(path, ENOENT), nullptr);

    // The earlier failure must leave nothing behind that blocks the other page, and must not add a
    // second box.
    click(ID_VERB_TYPES);
    ASSERT_EQ(opened().size(), 1U) << "the other page is there";
    EXPECT_EQ(boxes().size(), 1U);
}

TEST_F(HelpPageCommands, APageNoBrowserOpensIsNamedInABox) {
    write_page(VERB_TYPES_PAGE);
    write_page(NOUN_TYPES_PAGE);
    // The backend still records the attempt but reports failure, which is why two pages count as
    // opened at the end although both clicks gave a box.
    mem().open_result = false;
    for (const int id : {ID_VERB_TYPES, ID_NOUN_TYPES}) {
        SCOPED_TRACE(id);
        // Boxes accumulate over the loop, so the count is taken before each click and must grow by
        // exactly one.
        const std::size_t before = boxes().size();
        click(id);
        ASSERT_EQ(boxes().size(), before + 1);
        test::expect_error_box(boxes().back(), u"Failed to open " + help_page_path(id), nullptr);
    }
    EXPECT_EQ(opened().size(), 2U);
}

TEST_F(HelpPageCommands, AFolderInThePagesPlaceIsNoPage) {
    // The path exists, so a bare test for existence would let it through. The expected reason is
    // EISDIR, not ENOENT.
    std::filesystem::create_directory(start_.path() / test::u8(VERB_TYPES_PAGE));
    click(ID_VERB_TYPES);
    EXPECT_TRUE(opened().empty());
    ASSERT_EQ(boxes().size(), 1U);
    test::expect_error_box(
        boxes()[0], cannot_open_line(start_dir + std::u16string(VERB_TYPES_PAGE), EISDIR), nullptr);
}

TEST_F(HelpPageCommands, APathLongerThanTheLimitIsNotOpened) {
    // The folder name alone has HELP_PAGE_PATH_MAX letters. Two slashes and the page name come on
    // top, so the path is over the limit however its end is counted.
    start_dir = u"/" + std::u16string(HELP_PAGE_PATH_MAX, u'a') + u"/";
    click(ID_VERB_TYPES);
    EXPECT_TRUE(opened().empty());
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(boxes()[0].text, cannot_open_line(help_page_path(ID_VERB_TYPES), ENAMETOOLONG));
}

// ---- the pages the build writes ----

std::string start_folder_file(std::u16string_view name) {
    // Binary mode keeps the bytes as written, so the UTF-8 searches below compare like with like.
    std::ifstream in(std::filesystem::path(SLOVO_START_FOLDER) / test::u8(name), std::ios::binary);
    // A file that cannot be opened gives an empty string, which the caller's check for an empty
    // page catches.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HelpPagesOfTheStartFolder, BothPagesAreUtf8TablesOfTheirTypes) {
    const std::string verbs = start_folder_file(VERB_TYPES_PAGE);
    const std::string nouns = start_folder_file(NOUN_TYPES_PAGE);
    for (const std::string* page : {&verbs, &nouns}) {
        ASSERT_FALSE(page->empty());
        EXPECT_NE(page->find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_NE(page->find("<table>"), std::string::npos);
    }
    // The inflection-type chooser's examples, with forms the paradigm engine makes.
    EXPECT_NE(verbs.find("<tr><td>186az</td><td>викам</td><td>викам "), std::string::npos);
    EXPECT_NE(verbs.find("викаш"), std::string::npos);
    EXPECT_NE(nouns.find("<tr><td>7</td><td>лъч</td><td>лъч "), std::string::npos);
    EXPECT_NE(nouns.find("лъчите"), std::string::npos);
    EXPECT_NE(nouns.find("<tr><td>79</td><td>силен</td>"), std::string::npos);
    // The closing cell tag makes the match exact: type 1 is sought, and rows such as 186az cannot
    // match by their first digit.
    EXPECT_EQ(verbs.find("<tr><td>1</td>"), std::string::npos) << "no noun on the verb page";
    EXPECT_EQ(nouns.find("<tr><td>186az</td>"), std::string::npos) << "no verb on the other";
}

}  // namespace
