// SPDX-License-Identifier: GPL-2.0-or-later
// The window-free half of the editing workbench: the input list, the taken-line memory, the form
// of a filed entry, the numbered copies and the search in every definition or headword.
#include "dictionary/workbench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/state.h"
#include "tests/support/files.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"

namespace {

using test::u16;

// Calls the workbench's functions directly with texts and compares the values they return, so no
// window or pane is needed. The functions follow a line's way through the workbench: it is taken
// from the input list, remembered, turned into a search word and formed into an entry for the word
// file. The snapshot test needs real files and makes them in a temporary folder. The search tests
// build small record lists and check both the displayed text and the marks, whose positions count
// UTF-16 units of that text.
TEST(InputList, TheFirstWordOrLineIsTakenAndTheLineLeavesTheList) {
    const struct {
        const char* name;
        const char* list;
        // Decides only what comes back as the line: the first word or all of it. The rest of the
        // line leaves the list either way, so "fast" is not kept for the next take.
        bool whole_line;
        const char* word;
        const char* line;
        // What stays in the list. It ends in CR LF even when the list given did not, so "walk"
        // comes back as "walk\r\n".
        const char* rest;
    } cases[] = {
        {"a word of the first line", "run fast\r\nwalk", false, "run", "run", "walk\r\n"},
        {"the whole first line", "run fast\r\nwalk", true, "run", "run fast", "walk\r\n"},
        {"a one-word line", "walk\r\nrun", true, "walk", "walk", "run\r\n"},
        {"the last line", "walk", true, "walk", "walk", ""},
        {"blanks collapsed first", "  run   fast\r\n", true, "run", "run fast", ""},
        {"a first line that is empty", "\r\nwalk\r\n", false, "", "", "walk\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto take = take_from_input_list(u16(c.list), c.whole_line);
        ASSERT_TRUE(take.has_value());
        EXPECT_EQ(take->word, u16(c.word));
        EXPECT_EQ(take->line, u16(c.line));
        EXPECT_EQ(take->rest, u16(c.rest));
        // The list is also returned in its tidied form, where the last line is closed as well.
        EXPECT_EQ(take->list.substr(take->list.size() - 2), u"\r\n");
    }
    // An empty list gives no value at all, while a first line that is empty gives an empty word. A
    // caller can tell "nothing left" from "blank line".
    EXPECT_FALSE(take_from_input_list(u"", true).has_value());
}

TEST(InputList, ALongLineIsCutToTheLimit) {
    // The word alone is 50 letters over the limit, so both the word and the line reach it. What is
    // cut off is lost and does not return to the list: the rest starts at "next".
    const std::u16string long_word(TAKEN_LINE_MAX + 50, u'a');
    const auto take = take_from_input_list(long_word + u" b\r\nnext", true);
    ASSERT_TRUE(take.has_value());
    EXPECT_EQ(take->word.size(), TAKEN_LINE_MAX);
    EXPECT_EQ(take->line.size(), TAKEN_LINE_MAX);
    EXPECT_EQ(take->rest, u"next\r\n");
}

TEST(InputList, EachTakenLinePushesTheLastOneBack) {
    reset_dictionary_state();
    // The line comes first and its word second. The memory goes two steps back, so a third call
    // would push "run fast" out.
    remember_taken_line(u"run fast", u"run");
    remember_taken_line(u"walk on", u"walk");
    EXPECT_EQ(glob_line_copyW, u"walk on");
    EXPECT_EQ(glob_one_copyW, u"walk");
    EXPECT_EQ(glob_previous_line_copyW, u"run fast");
    EXPECT_EQ(glob_previous_one_copyW, u"run");
    // The reset clears both steps, so no line taken in an earlier test shows up in a later one.
    reset_dictionary_state();
    EXPECT_TRUE(glob_line_copyW.empty() && glob_previous_line_copyW.empty());
}

TEST(InputList, TheAutomaticSearchWordHasBlanksForUnderscores) {
    // Two underscores in a row give one blank, not two.
    EXPECT_EQ(auto_search_word(u"ice_cream__cone"), u"ice cream cone");
    EXPECT_EQ(auto_search_word(u"cat"), u"cat");
}

TEST(WordFileEntry, TheHeadwordBeforeItsTranscriptionIsJoined) {
    // Only the words before the bracket are joined, with one underscore however many blanks stand
    // between them; the transcription and the definition keep their blanks. Without a bracket
    // nothing shows where the headword ends, so "cat котка" stays as it is. Blanks and line ends
    // around the entry are dropped.
    const struct {
        const char* box;
        const char* entry;
    } cases[] = {
        {"big  deal [big 'di:l] голяма работа", "big_deal [big 'di:l] голяма работа"},
        {"  a  lot of [a lot] много \r\n", "a_lot_of [a lot] много"},
        {"cat котка", "cat котка"},
        {"[x] y", "[x] y"},
        {"by[x] y", "by[x] y"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(word_file_entry(u16(c.box)), u16(c.entry)) << c.box;
}

TEST(Snapshots, TheFirstFreeNumberFillsAGap) {
    test::TempFolder folder("workbench_snapshots");
    // A folder that does not exist counts as one without copies and gives 1, not an error.
    EXPECT_EQ(first_free_snapshot(folder.path() / "missing", u"file1"), 1U);
    EXPECT_EQ(first_free_snapshot(folder.path(), u"file1"), 1U);
    for (const char* name : {"file1_000001.txt", "file1_000003.txt", "file2_000002.txt"})
        test::write_file(folder.path() / name, "x");
    // With 1 and 3 taken, the gap at 2 is used first. The copy of file2 with that number does not
    // count, since each base name has its own numbers.
    EXPECT_EQ(first_free_snapshot(folder.path(), u"file1"), 2U);
    test::write_file(folder.path() / "file1_000002.txt", "x");
    // Once the gap is filled, 1 to 3 are taken and the next number is 4.
    EXPECT_EQ(first_free_snapshot(folder.path(), u"file1"), 4U);
    EXPECT_EQ(snapshot_name(u"file2", 12), u"file2_000012.txt");
}

// A dictionary of a few entries, keys and values in Windows-1251.
struct entries {
    // These two lists own the text that the records point into, so an object must not be copied:
    // the copy's records would still point into the first one.
    std::vector<std::string> keys;
    std::vector<std::string> values;
    std::vector<arl_rec> records;
    entries(std::initializer_list<std::pair<const char*, const char*>> lines) {
        for (const auto& [key, value] : lines) {
            keys.push_back(test::cp(key));
            // An entry without a value still gets an empty string here, so that keys and values
            // keep the same index.
            values.push_back(value != nullptr ? test::cp(value) : std::string());
        }
        // The records are made in a second pass, when both lists have their full size. A list that
        // grows may move its strings, and pointers taken earlier would then be invalid.
        auto value = lines.begin();
        for (std::size_t i = 0; i < keys.size(); ++i, ++value)
            records.push_back(
                {keys[i].c_str(), value->second != nullptr ? values[i].c_str() : nullptr});
    }
};

TEST(MultiSearch, AHeadwordSearchMarksTheExactHeadwordRedAndTheOthersBlue) {
    // "concatenate" contains the word but is not equal to it and has no definition; "dog" must not
    // be found.
    const entries dictionary{{"cat", "котка"}, {"concatenate", nullptr}, {"dog", "куче"}};
    const multi_result found = multi_search(dictionary.records, u"Cat", true);
    EXPECT_EQ(found.text, u16("cat котка\rconcatenate\r"));
    EXPECT_EQ(found.headwords, 2);
    EXPECT_EQ(found.matches, 2);
    // The first line takes 10 units with its line end, so "concatenate" starts at 10 and its "cat"
    // stands at 13 to 16. The capital in "Cat" makes no difference.
    const std::vector<multi_mark> marks = {{0, 3, MULTI_EXACT_COLOUR}, {13, 16, MULTI_PART_COLOUR}};
    EXPECT_EQ(found.marks, marks);
}

TEST(MultiSearch, ADefinitionSearchShowsEachEntryOnceAndCountsEveryMatch) {
    // The entry whose headword is "abcd" must not be found, as only definitions are searched.
    // "abcdabcd" holds two matches side by side.
    const entries dictionary{
        {"abcd", nullptr}, {"one", "abcdx abcd abcdabcd"}, {"two", "nothing"}, {"three", "ABCD"}};
    const multi_result found = multi_search(dictionary.records, u"abcd", false);
    EXPECT_EQ(found.text, u"one abcdx abcd abcdabcd\rthree ABCD\r");
    EXPECT_EQ(found.headwords, 2);
    // Four matches in "one" and one in "three", while headwords counts the two entries.
    EXPECT_EQ(found.matches, 5);
    ASSERT_EQ(found.marks.size(), 5U);
    // "one " takes four units, so the first match starts at 4. It gets the exact colour although
    // it is only part of "abcdx": the difference between exact and partial is made for headwords
    // only.
    EXPECT_EQ(found.marks[0], (multi_mark{4, 8, MULTI_EXACT_COLOUR}));
    EXPECT_EQ(found.marks[3], (multi_mark{19, 23, MULTI_EXACT_COLOUR}));
    // The first line is 24 units long with its line end and "three " adds 6, which gives 30.
    EXPECT_EQ(found.marks[4], (multi_mark{30, 34, MULTI_EXACT_COLOUR}));
    EXPECT_EQ(found.text.substr(30, 4), u"ABCD");
}

TEST(MultiSearch, MarksStayOnTheMatchAfterIpaLettersAndNumberedSenses) {
    // A stressed vowel's substitute shows as two units; sense marks show as numbers.
    const entries dictionary{{"first", "џ § # abcd"}, {"second", "# x # y abcd"}};
    const multi_result found = multi_search(dictionary.records, u"abcd", false);
    // The number is checked first, because the loop below would pass without looking at anything
    // if there were no marks.
    ASSERT_EQ(found.marks.size(), 2U);
    // Each mark must cut exactly the searched word out of the displayed text. Positions counted in
    // the stored text would be too low, since "# x" is shown as the longer "1. x".
    for (const multi_mark& m : found.marks)
        EXPECT_EQ(found.text.substr(static_cast<std::size_t>(m.start),
                                    static_cast<std::size_t>(m.end - m.start)),
                  u"abcd")
            << test::u8(found.text);
    EXPECT_NE(found.text.find(u"\u0438\u0300 \u0283"), std::u16string::npos)
        << test::u8(found.text);
    EXPECT_NE(found.text.find(u"1. x 2. y abcd"), std::u16string::npos) << test::u8(found.text);
}

}  // namespace
