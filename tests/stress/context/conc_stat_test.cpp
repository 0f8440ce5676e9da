// SPDX-License-Identifier: GPL-2.0-or-later
// The statistics of one word's context stress entries, its type and extra codes, and the batch
// study of the two- and three-word table.
#include "stress/context/conc_stat.h"

#include "foundation/files/folders.h"
#include "foundation/text/token_context.h"
#include "platform/memory_pane.h"
#include "stress/context/type_codes.h"
#include "tests/stress/context/conc_fixture.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using test::cp;
using test::u16;
using test::u8;
using test::u8_of_cp;

// Checks how a word's context entries are counted and listed, how its type and extra codes are
// built, and how matching text is filed for study. Each fixture fills the global word lists or the
// analyses first, then calls the function and compares its text or files. The statistics read two
// tables, and their result is the sum of the entries counted in both. The helpers hand in text
// that is already filled, which shows whether a function replaces its output or appends to it.
class ConcStat : public test::ConcTest {
protected:
    void SetUp() override {
        ConcTest::SetUp();
        lists_.put(LIST_B_S3_PREFER, {{"пари", "п`ари"}});
        // Three of these six count for "пари". "1пари_ми" is conditional through the "1" in its
        // value, "2нови_пари" has no value, and the digit of "1вода_пари" points at "вода".
        lists_.put(LIST_B_STR_CONCAT, {{"2много_пари", "п`ари"},
                                       {"2горят_пари", "@пар`и"},
                                       {"1пари_ми", "1пар`и"},
                                       {"2нови_пари", std::nullopt},
                                       {"1вода_пари", "в`ода"},
                                       {"2и_ПАРИ_няма", "п`ари"}});
        lists_.put(LIST_B_STR_CONCAT_NO, {{"1пари_няма", "п`ари"},
                                          {"2с_пари", "##пар`и"},
                                          {"2без_пари", "#п`ари"},
                                          {"3за_много_пари", "@@пар`и"}});
    }
    static std::string stat(const char* word) {
        // Starts non-empty so that EmptyTablesGiveNothing can tell a cleared buffer from an
        // untouched one.
        std::string out = "stale";
        // Null for the panes and the status line leaves the buffer as the sole output. The result
        // stays in result_ until the next call, so a test reads it right after the stat it belongs
        // to.
        result_ = print_stress_concat_stat(cp(word), nullptr, &out, nullptr);
        return u8_of_cp(out);
    }
    static int result_;
};
int ConcStat::result_ = 0;

TEST_F(ConcStat, CountsTheEntriesOfTheWordInBothTables) {
    // Conditional entries, entries without value and entries of other words are left out; the
    // target is matched without regard to case.
    EXPECT_EQ(stat("пари"), "п`ари 4 2/2 @1 #1 ##1 (conc_NO) - - - 3 1/2 @1 (conc)");
    EXPECT_EQ(result_, 7);
    EXPECT_EQ(stat("Пари"), "п`ари 4 2/2 @1 #1 ##1 (conc_NO) - - - 3 1/2 @1 (conc)");
}

TEST_F(ConcStat, AnEntryWithFlagsOnlyIsMissingItsForm) {
    // put replaces the whole table, so two entries remain here. The one with "##" alone counts in
    // the total and under "##" but on neither side of the slash: 2 entries, 0/1, and 2 + 3 = 5 as
    // the result.
    lists_.put(LIST_B_STR_CONCAT_NO, {{"1пари_няма", "п`ари"}, {"1пари_вече", "##"}});
    EXPECT_EQ(stat("пари"), "п`ари 2 0/1 @0 #0 ##1 MISSING:1 (conc_NO) - - - 3 1/2 @1 (conc)");
    EXPECT_EQ(result_, 5);
}

// The tables hold entries, just none for this word, so the summary is still written, with a blank
// where the form would stand. Tables that are both empty give an empty text instead.
TEST_F(ConcStat, AWordWithoutEntriesHasNoPreferredStressAndZeros) {
    EXPECT_EQ(stat("стол"), " 0 0/0 @0 #0 ##0 (conc_NO) - - - 0 0/0 @0 (conc)");
    EXPECT_EQ(result_, 0);
    // The preferred stress is not even shown for a word that has one.
    lists_.put(LIST_B_S3_PREFER, {{"стол", "ст`ол"}});
    EXPECT_EQ(stat("стол"), " 0 0/0 @0 #0 ##0 (conc_NO) - - - 0 0/0 @0 (conc)");
}

TEST_F(ConcStat, EmptyTablesGiveNothing) {
    lists_.put(LIST_B_STR_CONCAT, {});
    lists_.put(LIST_B_STR_CONCAT_NO, {});
    EXPECT_EQ(stat("пари"), "");
    EXPECT_EQ(result_, 0);
}

TEST_F(ConcStat, WithoutABufferTheSummaryGoesToTheStatusLine) {
    platform::Window big;
    platform::Window status(&big, 1179);
    // A null buffer is what sends the summary to the window; the count returned is the same either
    // way.
    EXPECT_EQ(print_stress_concat_stat(cp("пари"), nullptr, nullptr, &status), 7);
    EXPECT_EQ(u8(status.caption()), "п`ари 4 2/2 @1 #1 ##1 (conc_NO) - - - 3 1/2 @1 (conc)");
}

TEST_F(ConcStat, TheListingColoursEachKeyByTableFlagAndForm) {
    platform::Window info;
    platform::MemoryPane top(&info, 1);
    platform::MemoryPane bottom(&info, 2);
    top.set_text(u"old text");
    bottom.set_text(u"old text");
    std::string out;
    // The null first member stands for a closed window: the count is still 7, but the panes keep
    // their old text.
    const conc_stat_panes closed{nullptr, &top, &bottom};
    EXPECT_EQ(print_stress_concat_stat(cp("пари"), &closed, &out, nullptr), 7);
    EXPECT_EQ(u8(top.text()), "old text") << "nothing listed without the window";
    const conc_stat_panes panes{&info, &top, &bottom};
    print_stress_concat_stat(cp("пари"), &panes, &out, nullptr);

    // Each line is "key value"; only the key is coloured, never bold.
    struct line {
        const char* text;
        std::uint32_t colour;
    };
    // Compares the whole text first, then the first and last character of each key, so a colour
    // that starts late or stops early is noticed.
    auto check = [](const platform::MemoryPane& pane, std::initializer_list<line> lines) {
        std::u16string expected;
        for (const line& l : lines) expected += u16(l.text) + u"\r";
        // A failed ASSERT leaves just this lambda, which keeps the offsets below from being used
        // on text that does not match.
        ASSERT_EQ(u8(pane.text()), u8(expected));
        std::int32_t at = 0;
        for (const line& l : lines) {
            SCOPED_TRACE(l.text);
            const auto key = static_cast<std::int32_t>(u16(l.text).find(u' '));
            EXPECT_EQ(pane.format_at(at).colour, l.colour);
            EXPECT_EQ(pane.format_at(at + key - 1).colour, l.colour);
            EXPECT_FALSE(pane.format_at(at).bold);
            // The extra 1 is the return that ends each line. "2горят_пари @пар`и" has 18
            // characters, so the next key starts at 19.
            at += static_cast<std::int32_t>(u16(l.text).size()) + 1;
        }
        // The listing must end with the selection at the top and redrawing switched on again.
        EXPECT_EQ(pane.selection(), (platform::Range{0, 0}));
        EXPECT_TRUE(pane.redraw());
    };
    // Lines come in key order, not in the order SetUp gives the entries.
    check(top, {{"2горят_пари @пар`и", CONC_STAT_RISK_OTHER},
                {"2и_ПАРИ_няма п`ари", CONC_STAT_PREFERRED},
                {"2много_пари п`ари", CONC_STAT_PREFERRED}});
    // "#" does not change the colour of a preferred form; "##" and "@@" with the other form share
    // one colour.
    check(bottom, {{"1пари_няма п`ари", CONC_STAT_PREFERRED},
                   {"2без_пари #п`ари", CONC_STAT_PREFERRED},
                   {"2с_пари ##пар`и", CONC_STAT_NO_FLAG_OTHER},
                   {"3за_много_пари @@пар`и", CONC_STAT_NO_FLAG_OTHER}});

    // A risky entry with the preferred form, and a word without entries leaves the panes alone.
    lists_.put(LIST_B_STR_CONCAT, {{"2горят_пари", "@п`ари"}});
    print_stress_concat_stat(cp("пари"), &panes, &out, nullptr);
    EXPECT_EQ(top.format_at(0).colour, CONC_STAT_RISK_PREFERRED);
    print_stress_concat_stat(cp("стол"), &panes, &out, nullptr);
    // The line left from the call before proves that the pane was neither cleared nor refilled.
    EXPECT_EQ(u8(top.text()), "2горят_пари @п`ари\r");
}

class TypeCodes : public test::ConcTest {
protected:
    static std::string types(const char* word) {
        // get_types_string appends, so the text starts with a prefix that substr(2) cuts off
        // again; a function that cleared its output would lose characters of the code here.
        std::string out = "x:";
        get_types_string(cp(word), out);
        return u8_of_cp(out.substr(2));
    }
    static std::string extra(const char* word) {
        // Unlike get_types_string, this one must replace what it is given: "стол" expects an empty
        // text.
        std::string out = "stale";
        get_types_string_EXTRA(cp(word), out);
        return out;
    }
};

TEST_F(TypeCodes, AVerbFormThatCanBeAnImperativeListsItsSlots) {
    load_lemmas("чета 145az\n");
    // One slot gives its number alone, two are joined by "_", as in "4_19" below. A word with no
    // analysis, such as "книга", gives "NO".
    EXPECT_EQ(types("чети"), "v+18");
    EXPECT_EQ(types("четете"), "v+4_19") << "the last \"_\" is dropped";
    EXPECT_EQ(types("четял"), "v@29");
    EXPECT_EQ(types("чета"), "v=0");
    EXPECT_EQ(types("книга"), "NO");
}

TEST_F(TypeCodes, ThreeNounReadingsAreCountedWithTheirDetails) {
    // Each noun reading adds "-", three digits and, in brackets, the last number of its row here:
    // 3, 0 and 2. The 3 after "n" is the count of readings.
    load_analyses(
        {{"дела", "дел", ROW_1, 3}, {"дела", "дела", ROW_41, 0}, {"дела", "дело", ROW_54, 2}});
    EXPECT_EQ(types("дела"), "n3-010(3)-100(0)-210(2)");
}

TEST_F(TypeCodes, OtherClassesAreCountedOnlyWhileReadingsAreLeft) {
    load_analyses({{"добре", "добре", ROW_ADVERB, 0},
                   {"изток", "изток", ROW_1, 0},
                   {"изток", "изток", ROW_ADVERB, 0},
                   {"вчера", "вчера", ROW_ADVERB, 0},
                   {"вчера", "вчера", ROW_TRANS, 0},
                   {"утре", "утре", ROW_ADVERB, 0},
                   {"утре", "утре", ROW_NEW, 0}});
    EXPECT_EQ(types("добре"), "d");
    // A single noun reading has no count after "n"; the code of the next class follows directly.
    EXPECT_EQ(types("изток"), "n-000(0)d");
    EXPECT_EQ(types("вчера"), "dt");
    // A reading no code counts adds the type name of the first reading.
    EXPECT_EQ(types("утре"), "d188");
}

TEST_F(TypeCodes, ExtraCodesTellTheListsOfTheWord) {
    lists_.put(LIST_B_STR_ADJ_NOUN_PL, {{"нови", std::nullopt}});
    lists_.put(LIST_B_STR_ADJ_NOUN_FEM, {{"нови", std::nullopt}});
    lists_.put(LIST_B_AUDIO_REPLACE, {{"нови", "н`ови"}});
    lists_.put(LIST_B_S3_PREFER, {{"стол", "ст`ол"}});
    lists_.put(LIST_B_S3_PROBLEM, {{"мига", std::nullopt}});
    // The codes are strung together, so one word can carry several: "нови" is in three of the
    // lists above and gets a code from each, with "_P" at the end.
    EXPECT_EQ(extra("нови"), "_pl_fm_REPL_P");
    EXPECT_EQ(extra("стол"), "") << "a word of b_S3_prefer";
    EXPECT_EQ(extra("те"), "_CL");
    // A problem word outside b_S3_prefer is "_H", never "_P"; the built-in ones count too.
    EXPECT_EQ(extra("мига"), "_H");
    EXPECT_EQ(extra("държа"), "_H");
    EXPECT_EQ(extra("Врата"), "_H");
}

// The list and the built-in words are both matched as whole words without regard to case: "МИГА"
// counts, but "вървях" does not although it begins with "вървя".
TEST_F(TypeCodes, ProblemWords) {
    lists_.put(LIST_B_S3_PROBLEM, {{"мига", std::nullopt}});
    const struct {
        const char* word;
        int expected;
    } cases[] = {{"мига", 1},     {"МИГА", 1},   {"вървя", 1}, {"цъфтя", 1},
                 {"споменат", 1}, {"вървях", 0}, {"", 0},      {"стол", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(is_problem_red(cp(c.word)), c.expected);
    }
}

class ConcStudyFiles : public test::ConcTest {
protected:
    test::TempFolder folder_{"conc_no_log"};
};

TEST_F(ConcStudyFiles, EachEntryOfTheRightPaneIsFiledUnderItsForms) {
    lists_.put(LIST_B_S3_BULK, {{"пари", "п`ар`и"}});
    lists_.put(LIST_B_S3_PREFER, {{"пари", "п`ари"}});
    // The text below contains both contexts, but the second entry has no form to file it under;
    // the expected result is 1.
    lists_.put(LIST_B_STR_CONCAT_NO, {{"2много_пари", "##пар`и"}, {"2без_пари", std::nullopt}});
    gl_dir_res = folder_.path().string();
    put(sen_right, "Има много пари. Без пари няма.");
    EXPECT_EQ(get_stress_from_conc_LOG(), 1);
    // The snippet marks the token and keeps to one line.
    std::string snippet;
    // Builds the snippet separately with the same function, so the files can be compared to it
    // exactly; each must hold it once, followed by two line ends.
    get_context_string(6, 4, {&sen_right, 2}, 1, 1, snippet);
    EXPECT_NE(snippet.find(cp("много |пари|.")), std::string::npos) << u8_of_cp(snippet);
    // The file name keeps the flags of the value, while the folder names below use the bare form
    // with "+".
    const std::filesystem::path name(u8"2много_пари ##пар`и.txt");
    const auto root = folder_.path();
    // The same file is expected in three trees: flat under N, in one folder joining word and form
    // under N2, and in nested folders under N3.
    for (const std::filesystem::path& p : {root / "N" / name, root / "N2" / u8"пари_пар`и+" / name,
                                           root / "N3" / u8"пари" / u8"пар`и+" / name}) {
        SCOPED_TRACE(p.string());
        EXPECT_EQ(test::read_file(p), snippet + "\r\n\r\n");
    }
}

}  // namespace
