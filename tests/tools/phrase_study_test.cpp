// SPDX-License-Identifier: GPL-2.0-or-later
// The phrase study on token arrays made in the tests: study words and folders, the context of an
// occurrence, the stress legend, the plain mode's files; and the word classes and rules on the
// start folder the build assembles.
#include "tools/phrase_study.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/file_handles.h"
#include "foundation/files/folders.h"
#include "foundation/text/token_context.h"
#include "foundation/text/token_patterns.h"
#include "tests/stress/context/conc_fixture.h"
#include "tests/support/files.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"
#include "tools/phrase_data.h"
#include "tools/state.h"
#include "tools/stress_legend.h"
#include "tools/text_study.h"

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::u8_of_cp;

// The word with the typographic apostrophe (byte 0x92) between the two parts.
std::string apostrophe(const char* before, const char* after) {
    // The byte goes in after both parts are converted, so the word holds 0x92 itself and not the
    // result of a conversion.
    return cp(before) + '\x92' + cp(after);
}

// Gives the tests tools state that is reset before the base fixture starts and again before it
// ends, so one test's globals don't reach the next.
class PhraseStudy : public test::ConcTest {
protected:
    void SetUp() override {
        reset_tools_state();
        ConcTest::SetUp();
        // Comes after the base set-up and is needed by every run that should file something: with
        // LOAD_BG at 0 the study returns 0 and does nothing.
        test::set_option("LOAD_BG", 1);
    }
    void TearDown() override {
        reset_tools_state();
        ConcTest::TearDown();
    }
    // The occurrence of token t of the tokens, in the right-pane array.
    static phrase_occurrence context_of(std::initializer_list<test::token_utf8> tokens,
                                        std::ptrdiff_t t, bool one_word = true) {
        // The right-pane array has to be ready before tokens are put into it. It is made anew for
        // each context, so one test can take several.
        smakeR();
        test::put_tokens(sen_right, tokens);
        phrase_run run;
        run.array = &sen_right;
        // An index counted from the floor, one past the last token. With two tokens it is 2, and
        // the last target is 1.
        run.tok_end = sen_right.nd - sen_right.floor;
        run.one_word_mode = one_word;
        phrase_occurrence o;
        // Planted so that a test can tell whether take_phrase_context empties the caller's record
        // or just fills in some of its fields.
        o.rule_label = "stale";
        take_phrase_context(run, {&sen_right, t}, o);
        return o;
    }
};

// The cut comes at the first dot that has something on both sides, and digits just before it go
// too: ябълка12.txt gives ябълка, and ябълка.круша.txt loses both endings. A dot at the very start
// or end stays in the word, as does a leading digit: 7ябълка3.txt gives 7ябълка.
TEST_F(PhraseStudy, TheStudyWordComesFromTheBulkFilesName) {
    const struct {
        const char* name;
        const char* word;
    } cases[] = {{"ябълка12.txt", "ябълка"}, {"ябълка.круша.txt", "ябълка"},
                 {"ябълка", "ябълка"},       {".txt", ".txt"},
                 {"ябълка.TXT", "ябълка"},   {"7ябълка3.txt", "7ябълка"},
                 {"ябълка.", "ябълка."},     {".ябълка.txt", ".ябълка"}};
    for (const auto& c : cases)
        EXPECT_EQ(u8_of_cp(phrase_study_word(cp(c.name))), c.word) << c.name;
}

TEST_F(PhraseStudy, ASkippedWordsFolderBeginsWithItsMark) {
    // Being listed is what matters here, so the entry needs no value. The list is filled before
    // the folder name is asked for, and круша, which is not on it, serves as the counter-example.
    lists_.put(LIST_B_S3_SKIP, {{"ябълка", std::nullopt}});
    EXPECT_TRUE(phrase_study_folder(cp("ябълка")).starts_with("_SKIP_"));
    const std::string other = phrase_study_folder(cp("круша"));
    EXPECT_FALSE(other.starts_with("_SKIP_"));
    EXPECT_NE(other.find(cp("_круша")), std::string::npos) << u8_of_cp(other);
    // The word's piece is cut to 19 characters and the whole name to 127.
    const std::string long_word(200, static_cast<char>(0xE0));
    // The word is 200 one-byte letters, far over both limits, so both cuts are at work.
    const std::string folder = phrase_study_folder(long_word);
    EXPECT_LE(folder.size(), PHRASE_FOLDER_MAX);
    // The underscore before the word counts towards the 19 characters, which leaves room for 18
    // letters. A run of 19 letters must therefore be missing, while the underscore followed by 18
    // of them must be there.
    EXPECT_EQ(folder.find(std::string(19, static_cast<char>(0xE0))), std::string::npos);
    EXPECT_NE(folder.find("_" + std::string(18, static_cast<char>(0xE0))), std::string::npos);
}

TEST_F(PhraseStudy, TheFirstAndTheLastTokenHaveNoNeighboursOnTheirOpenSide) {
    // Two tokens are enough for both ends: token 0 has no left side and token 1 no right side. The
    // open side must read as empty words, false flags and a run of 0, since the rules may look at
    // these fields without asking first whether there is a neighbour.
    const phrase_occurrence first = context_of({{"", "едно"}, {" ", "две"}}, 0);
    EXPECT_FALSE(first.has_prev);
    EXPECT_FALSE(first.has_prev2);
    EXPECT_EQ(first.prev_word, "");
    EXPECT_EQ(first.blank_run_before, 0);
    EXPECT_TRUE(first.has_next);
    EXPECT_EQ(first.blank_run_after, 1);
    EXPECT_EQ(first.rule_label, "");  // the whole occurrence is emptied

    // The mirror case. The single blank between the two words now counts as the run before the
    // target, where for token 0 it was the run after it.
    const phrase_occurrence last = context_of({{"", "едно"}, {" ", "две"}}, 1);
    EXPECT_TRUE(last.has_prev);
    EXPECT_FALSE(last.has_next);
    EXPECT_EQ(last.blank_run_after, 0);
    EXPECT_EQ(last.next_word, "");
    EXPECT_EQ(last.blank_run_before, 1);
    EXPECT_EQ(u8_of_cp(last.prev_plain), "едно");
}

// The run is counted from the target outwards and ends at the first separator that does not
// qualify. Blanks, a carriage return and an empty separator qualify; a line feed, a tab and a
// comma do not. With a line feed before в, the blank before г gives 1 and the count stops there,
// though the blank before б lies beyond it. A comma right before the target gives 0 at once.
TEST_F(PhraseStudy, BlankRunsCountCarriageReturnsAndEmptySeparators) {
    const struct {
        const char* name;
        const char* sep2;  // before the word two before the target
        const char* sep1;  // before the word before the target
        const char* sep0;  // before the target
        int run;
    } cases[] = {
        {"blanks", " ", " ", " ", 3},        {"a carriage return", " ", "\r", " ", 3},
        {"empty", " ", "", " ", 3},          {"a line feed", " ", "\n", " ", 1},
        {"a tab", " ", "\t", " ", 1},        {"after a comma", " ", " ", ", ", 0},
        {"two blanks", "  ", "  ", "  ", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The target is г at index 3, with three separators between it and the first token, so 3
        // is the highest run this row of words can give.
        const phrase_occurrence o =
            context_of({{"", "а"}, {c.sep2, "б"}, {c.sep1, "в"}, {c.sep0, "г"}, {" ", "д"}}, 3);
        EXPECT_EQ(o.blank_run_before, c.run);
    }
    // Eleven at most; the separator before the first token is never looked at.
    std::vector<std::string> words;
    smakeR();
    sen_rewind(sen_right);
    // Each token takes five bytes, one blank and four letters, so token i starts at i * 5 and the
    // 14 tokens end at 70, the offset given to sen_end_text.
    for (int i = 0; i < 14; ++i) sen_put(sen_right, " ", cp("дума"), i * 5);
    sen_end_text(sen_right, 70);
    phrase_run run;
    run.array = &sen_right;
    run.tok_end = sen_right.nd - sen_right.floor;
    phrase_occurrence o;
    // Token 13 has 13 blank separators behind it once the first token's own is left out, and the
    // count stops at 11. Token 5 has five, well under the limit, which shows that the first
    // token's separator is not added to make 6.
    take_phrase_context(run, {&sen_right, 13}, o);
    EXPECT_EQ(o.blank_run_before, 11);
    take_phrase_context(run, {&sen_right, 5}, o);
    EXPECT_EQ(o.blank_run_before, 5);
}

TEST_F(PhraseStudy, SeparatorTestsAndFileNameForms) {
    // The target is г. Its prev_sep fields describe the separator one word further back, the comma
    // and blank before в, and its sep_before fields the two blanks right before г. In the
    // file-name form a blank becomes an underscore, giving a comma with one underscore and then
    // two underscores. The long separator before д is there to be cut at PHRASE_SEP_FN_MAX.
    const phrase_occurrence o = context_of(
        {{"", "а"}, {"\t", "б"}, {", ", "в"}, {"  ", "г"}, {" .,;:-!?()[]{}+= ", "д"}}, 3);
    EXPECT_TRUE(o.prev_sep_plain);     // ", "
    EXPECT_FALSE(o.sep_before_plain);  // two blanks
    EXPECT_EQ(o.prev_sep_fn, ",_");
    EXPECT_EQ(o.sep_before_fn, "__");
    EXPECT_EQ(o.next_sep_fn.size(), PHRASE_SEP_FN_MAX);
    EXPECT_EQ(o.next_sep_fn.front(), '_');
    const phrase_occurrence tab = context_of({{"", "а"}, {"\t", "б"}, {" ", "в"}}, 2);
    EXPECT_EQ(tab.prev_sep_fn, "\x9B");
    EXPECT_EQ(tab.blank_run_before, 1);
    // The word after the next one is taken in one-word mode only.
    const phrase_occurrence plain = context_of({{"", "а"}, {" ", "б"}, {" ", "в"}}, 0, false);
    EXPECT_FALSE(plain.has_next2);
    EXPECT_EQ(plain.blank_run_after, 1);
    // The same place in one-word mode looks one word further: the blank and the carriage return
    // both count, giving 2, and the carriage return has its own file-name byte.
    const phrase_occurrence one = context_of({{"", "а"}, {" ", "б"}, {"\r", "в"}}, 0);
    EXPECT_TRUE(one.has_next2);
    EXPECT_EQ(one.blank_run_after, 2);
    EXPECT_EQ(one.next2_sep_fn, "\xB6");
}

// The mark is -1 for a comma before the target alone and 1 for commas on both sides. A comma after
// the target alone gives 0, the same as no comma, so 0 does not mean that the target has no comma
// beside it.
TEST_F(PhraseStudy, TheCommaMarkNeedsACommaBeforeTheTarget) {
    const struct {
        const char* before;
        const char* after;
        int mark;
    } cases[] = {{" ", ", ", 0}, {", ", " ", -1}, {", ", ", ", 1}, {" ", " ", 0}};
    for (const auto& c : cases) {
        const phrase_occurrence o = context_of({{"", "а"}, {c.before, "б"}, {c.after, "в"}}, 1);
        EXPECT_EQ(o.comma_mark, c.mark) << "'" << c.before << "' '" << c.after << "'";
    }
}

TEST_F(PhraseStudy, TheContextEndsWithABarUnlessItEndsASentence) {
    const phrase_occurrence open = context_of({{"", "едно"}, {" ", "две"}, {" ", "три"}}, 1);
    EXPECT_EQ(u8_of_cp(open.context), "едно две три|");
    // The context is also left in this global, so the next call of take_phrase_context replaces
    // it, while the copy in the occurrence stays.
    EXPECT_EQ(open.context, gl_get_context_string);
    // The closing full stop is the separator of a last token with an empty word. It is taken into
    // the context, and no bar follows it.
    const phrase_occurrence closed = context_of({{"", "едно"}, {" ", "две"}, {".", ""}}, 1);
    EXPECT_EQ(u8_of_cp(closed.context), "едно две.");
}

// The legend is a row of tags, each with a blank before it, and the return value is the number of
// tags.
TEST_F(PhraseStudy, TheLegendNamesTheListsInTheirOrder) {
    lists_.put(LIST_B_S_LOG, {{"дума", std::nullopt}});
    lists_.put(LIST_B_S_RISK, {{"дума", std::nullopt}, {"д'ума", std::nullopt}});
    lists_.put(LIST_B_BULGARIAN_RISK, {{"к'ал", std::nullopt}, {"к'ол", std::nullopt}});
    // This list is given in code page bytes, since one of its two entries holds the raw byte 0x92.
    lists_.put_cp1251(LIST_B_S_MISSPELLING,
                      {{cp("к'ол"), std::nullopt}, {apostrophe("к", "ол"), std::nullopt}});
    // A word found on no list must empty the string too, so it starts with something in it.
    std::string out = "stale";
    EXPECT_EQ(make_stress_legend(cp("никъде"), out), 0);
    EXPECT_EQ(out, "");
    // Capitals match the lower-case entries. STRESS_RISK comes before LOG although LOG was filled
    // first here, so the order is the legend's own and not that of filling.
    EXPECT_EQ(make_stress_legend(cp("ДУМА"), out), 2);
    EXPECT_EQ(out, " STRESS_RISK LOG");
    // Only the apostrophe spelling is listed: its tags, each marked.
    EXPECT_EQ(make_stress_legend(apostrophe("д", "ума"), out), 1);
    EXPECT_EQ(out, " STRESS_RISK 92");
    EXPECT_EQ(make_stress_legend(apostrophe("к", "ал"), out), 1);
    EXPECT_EQ(out, " RISK 92");
    // Listed in both spellings: the plain tags only.
    EXPECT_EQ(make_stress_legend(apostrophe("к", "ол"), out), 1);
    EXPECT_EQ(out, " STRESS_MISS");
}

// Every list the legend knows gets the plain-apostrophe spelling alone, and the word is asked for
// with byte 0x92, so each tag carries its mark as well. The 21 marks, a blank and two digits each,
// take 63 of the 234 characters. A new row in LEGEND_ROWS changes both numbers.
TEST_F(PhraseStudy, TheLongestLegendIsWrittenWhole) {
    for (const phrase_data::legend_row& row : phrase_data::LEGEND_ROWS)
        lists_.put(row.list, {{"д'ума", std::nullopt}});
    std::string out;
    EXPECT_EQ(make_stress_legend(apostrophe("д", "ума"), out), 21);
    EXPECT_EQ(out.size(), 234u);
}

TEST_F(PhraseStudy, EveryPatternIsWellFormed) {
    namespace pd = phrase_data;
    // The patterns are gathered by hand, so one added to the phrase data is checked here only
    // after it is added to this vector or to the calls below.
    std::vector<const char*> patterns = {pd::MULTI_POS_WORDS,
                                         pd::P_BEZ_POVECHE,
                                         pd::PAT_CL,
                                         pd::PAT_E,
                                         pd::PAT_H,
                                         pd::GATE_NEXT,
                                         pd::GATE_D1_AFTER_NOUN,
                                         pd::N_IMALI,
                                         pd::F2_SE,
                                         pd::F4,
                                         pd::F5,
                                         pd::F7_DANO,
                                         pd::F7_VSE_EDNO,
                                         pd::F9_NADPIS,
                                         pd::F10_NYAKOLKO,
                                         pd::F11_SINA,
                                         pd::F16,
                                         pd::F18_D3,
                                         pd::F20_DA,
                                         pd::F21_PI_CHIEN,
                                         pd::F22,
                                         pd::F23,
                                         pd::CLITIC,
                                         pd::W_SE,
                                         pd::PL_DET,
                                         pd::PL_CLITIC_TARGET_EXCLUDED,
                                         pd::PL_VSICHKI,
                                         pd::FEM_DET,
                                         pd::FEM_CLITIC_EXTRA,
                                         pd::FEM_CLITIC_PREV2_EXCLUDED,
                                         pd::MALE_DET,
                                         pd::MALE_CLITIC_PREV2_EXCLUDED,
                                         pd::NEUT_DET};
    // The agreement words the study shares with the grammar are UTF-8.
    for (const char* p :
         {pd::PL_AGREE, pd::PL_AGREE_FEW, pd::PL_BEZBROY, pd::PL_NEXT_EXCLUDED, pd::FEM_AGREE,
          pd::FEM_NEXT_EXCLUDED, pd::NEUT_AGREE, pd::MALE_AGREE, pd::MALE_PREV_EXCLUDED,
          pd::MALE_TARGET_EXCLUDED, pd::MALE_CLITIC_TARGET_EXCLUDED})
        patterns.push_back(pd::agreement_cp(p));
    const auto add = [&](const auto& group) {
        for (const char* p : group) patterns.push_back(p);
    };
    // The vector keeps bare pointers, so what agreement_cp returns must stay valid until the loop
    // at the end has read it.
    const auto add_agreement = [&](const auto& group) {
        for (const char* p : group) patterns.push_back(pd::agreement_cp(p));
    };
    add_agreement(pd::PL_FEW_EXCLUDED);
    add_agreement(pd::PL_PREV_EXCLUDED);
    add_agreement(pd::PL_TARGET_EXCLUDED);
    add_agreement(pd::FEM_PREV_EXCLUDED);
    add(pd::GATE_TARGET);
    add(pd::GATE_TARGET2);
    add(pd::GATE_D1);
    add(pd::GATE_D2);
    add(pd::GATE_D2_IZ3);
    add(pd::GATE_D1_SE);
    add(pd::GATE_D1_CLITIC);
    add(pd::F2_FAR);
    add(pd::F3);
    add(pd::F8);
    add(pd::F9_D1);
    add(pd::F12);
    add(pd::F13);
    add(pd::F14_K1);
    add(pd::F14_K3);
    add(pd::F15);
    add(pd::F17_K1);
    add(pd::F17_K2);
    add(pd::F18);
    add(pd::PL_CLITIC_PREV2_EXCLUDED);
    // The expectation does not stop the loop, so one run reports every malformed pattern, with its
    // text in the message.
    for (const char* p : patterns) EXPECT_EQ(check_token_pattern(p).kind, PatternFault::none) << p;
}

// Adds what a whole run needs: a word list in the list A slot and a result folder of its own. The
// list is a member, so it lives as long as the test that reads the slot.
class PhraseStudyRun : public PhraseStudy {
protected:
    void SetUp() override {
        PhraseStudy::SetUp();
        list_a_ = test::TestList({{"ябълка", std::nullopt}, {"круша", std::nullopt}});
        list_a_.install(m_glob[PHRASE_LIST_A]);
        gl_dir_res = results_.path().string();
    }
    static void put_right(const char* utf8) {
        smakeR();
        test::put_text(sen_right, cp(utf8));
    }
    test::TempFolder results_{"phrase_study"};
    test::TestList list_a_;
};

TEST_F(PhraseStudyRun, PlainModeFilesEveryContextOfAListedWord) {
    put_right("Ябълка и круша. Една ябълка падна.");
    // An empty word means that the words of list A are looked for. The list has ябълка in lower
    // case, and the capital at the start of the text matches it too, so the two occurrences end up
    // in two files that differ in the first letter. The text is short enough for each context to
    // hold both sentences.
    EXPECT_EQ(PUNC_phrase_from_a(sen_right, {}, false), 0);
    // Named after the word as it stands in the text.
    EXPECT_EQ(test::read_file(results_.path() / "Ябълка.txt"),
              cp("Ябълка и круша. Една ябълка падна.\r\n\r\n"));
    EXPECT_EQ(test::read_file(results_.path() / "ябълка.txt"),
              cp("Ябълка и круша. Една ябълка падна.\r\n\r\n"));
    EXPECT_EQ(test::read_file(results_.path() / "круша.txt"),
              cp("Ябълка и круша. Една ябълка падна.\r\n\r\n"));
    // A second run over the same text adds to the files.
    EXPECT_EQ(PUNC_phrase_from_a(sen_right, cp("падна"), false), 0);
    EXPECT_EQ(test::read_file(results_.path() / "падна.txt"),
              cp("Ябълка и круша. Една ябълка падна.\r\n\r\n"));
    EXPECT_TRUE(test::boxes().empty());
    EXPECT_EQ(gl_log_fn, " ");
}

TEST_F(PhraseStudyRun, WithoutAResultFolderNothingIsWritten) {
    put_right("Една ябълка.");
    gl_dir_res.clear();
    const fs::path here = fs::current_path();
    // With no result folder a stray file would land in the current one, so the test moves into an
    // empty folder where it would be seen. It moves back before the checks, as the current folder
    // belongs to the whole process.
    fs::current_path(results_.path());
    EXPECT_EQ(PUNC_phrase_from_a(sen_right, {}, false), -1);
    fs::current_path(here);
    EXPECT_TRUE(fs::is_empty(results_.path()));
    ASSERT_EQ(test::boxes().size(), 1u);
    EXPECT_TRUE(test::boxes()[0].starts_with("Oops!: Cannot change to folder")) << test::boxes()[0];
    // A folder that is not there is no better.
    gl_dir_res = (results_.path() / "missing").string();
    EXPECT_EQ(PUNC_phrase_from_a(sen_right, {}, false), -1);
    // The run reports failure and does not make the folder itself.
    EXPECT_FALSE(fs::exists(results_.path() / "missing"));
}

TEST_F(PhraseStudyRun, AWordCannotNameAFileOutsideTheResultFolder) {
    smakeR();
    test::put_tokens(sen_right, {{"", "../../x"}, {" ", "y"}});
    EXPECT_EQ(PUNC_phrase_from_a(sen_right, "../../x", false), 0);
    // Has to be an assertion that stops the test: the next line reads the first entry of the
    // folder, which must exist.
    ASSERT_EQ(std::distance(fs::directory_iterator(results_.path()), fs::directory_iterator()), 1);
    EXPECT_EQ(fs::directory_iterator(results_.path())->path().parent_path(), results_.path());
}

TEST_F(PhraseStudyRun, WithLoadBgOffTheStudyDoesNothing) {
    put_right("Една ябълка.");
    test::set_option("LOAD_BG", 0);
    // Without a result folder a working study returns -1 and shows a box. The 0 and the missing
    // box show that the option is looked at before the folder.
    gl_dir_res.clear();
    EXPECT_EQ(PUNC_phrase_from_a(sen_right, {}, false), 0);
    EXPECT_TRUE(test::boxes().empty());
}

TEST_F(PhraseStudyRun, OneWordModeMakesTheStudyFolderAndFilesEveryOccurrence) {
    // One-word mode gets its study word from this name, here ябълка with the digits and ending
    // dropped, and the log name on a later line is the whole name after a blank.
    gl_fn_bulk3 = cp("ябълка12.txt");
    put_right("Ябълка и круша. Една ябълка падна.");
    EXPECT_EQ(PUNC_phrase_from_a(sen_right, {}, true), 0);
    EXPECT_EQ(u8_of_cp(gl_log_fn), " ябълка12.txt");
    ASSERT_EQ(std::distance(fs::directory_iterator(results_.path()), fs::directory_iterator()), 1);
    const fs::path study = fs::directory_iterator(results_.path())->path();
    EXPECT_NE(study.filename().string().find("_ябълка"), std::string::npos) << study;
    // The filing wrote the occurrences' contexts below the study folder.
    int filed = 0;
    // The search goes through subfolders, as the test does not fix how deep below the study folder
    // the files lie. Each file must hold the second sentence, whichever of the two occurrences it
    // was written for.
    for (const auto& e : fs::recursive_directory_iterator(study)) {
        if (!e.is_regular_file()) continue;
        ++filed;
        EXPECT_NE(u8_of_cp(test::read_file(e.path())).find("Една ябълка падна."), std::string::npos)
            << e.path();
    }
    // Without this count the loop would also pass on a study folder with no files in it.
    EXPECT_GT(filed, 0);
}

}  // namespace
