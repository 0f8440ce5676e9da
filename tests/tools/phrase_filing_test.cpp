// SPDX-License-Identifier: GPL-2.0-or-later
// The filing of an occurrence's context by the phrase study: which files of which window folder
// receive it, for occurrences made in the tests and context tables installed by them; and the
// writes below a temporary study folder.
#include "tools/phrase_filing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/store/word_store.h"
#include "morphology/verb_slots.h"
#include "stress/context/preferred_stress.h"
#include "tests/stress/context/conc_fixture.h"
#include "tests/support/files.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"
#include "tests/tools/phrase_start_fixture.h"
#include "tools/phrase_study.h"
#include "tools/state.h"

namespace {

using phrase_filing::outcome;
using test::cp;
using test::u8_of_cp;

// Checks where the phrase study files a context. Tests build an occurrence by hand, or from text
// in the last fixture, and let phrase_filing_plan turn it into entries of folder, file name and
// text; phrase_filing_write then puts such entries on disk, so the naming rules can be tested
// without a folder. The plan looks keys up in global context tables, which therefore have to be
// installed before it is called. Keys and names hold a separator with its spaces turned into
// underscores, which is what this helper does for the occurrences.
std::string fn(std::string_view sep) {
    std::string s(sep);
    for (char& c : s)
        if (c == ' ') c = '_';
    return s;
}

// An occurrence of the target between the words given (UTF-8); empty words are missing.
phrase_occurrence occurrence(const char* prev2, const char* prev_sep, const char* prev,
                             const char* sep_before, const char* target, const char* next_sep,
                             const char* next, const char* next2_sep = "", const char* next2 = "") {
    // The words are stored in Windows-1251, as the tables hold them, while callers write UTF-8.
    phrase_occurrence o;
    o.target_word = cp(target);
    o.prev_word = cp(prev);
    o.prev2_word = cp(prev2);
    o.next_word = cp(next);
    o.next2_word = cp(next2);
    o.sep_before = cp(sep_before);
    o.prev_sep = cp(prev_sep);
    o.next_sep = cp(next_sep);
    o.next2_sep = cp(next2_sep);
    o.has_prev = !o.prev_word.empty();
    o.has_prev2 = !o.prev2_word.empty();
    o.has_next = !o.next_word.empty();
    o.has_next2 = !o.next2_word.empty();
    // Only a single space or a comma with a space counts as plain. The empty separator of a
    // missing word does not, nor does ". " or a dash.
    auto plain = [](std::string_view s) { return s == " " || s == ", "; };
    // The file name forms are derived from the converted separators, so ", " becomes ",_" as in
    // the key 1клони,_реката.
    o.sep_before_fn = fn(o.sep_before);
    o.prev_sep_fn = fn(o.prev_sep);
    o.next_sep_fn = fn(o.next_sep);
    o.next2_sep_fn = fn(o.next2_sep);
    o.sep_before_plain = plain(o.sep_before);
    o.prev_sep_plain = plain(o.prev_sep);
    o.next_sep_plain = plain(o.next_sep);
    o.next2_sep_plain = plain(o.next2_sep);
    o.context = cp("контекст|");
    return o;
}

// Holds the context tables as members so that they last for the whole test. A test fills the ones
// it needs by assignment and then installs them.
class PhraseFiling : public test::ConcTest {
protected:
    // Needed after each change to the two lists, and also by tests that want both empty. prefer_
    // is not included; the test that uses it installs it itself.
    void install() {
        concat_.install(b_glob[LIST_B_STR_CONCAT]);
        concat_no_.install(b_glob[LIST_B_STR_CONCAT_NO]);
    }
    // The files (UTF-8, "folder/name") the plan writes, in order.
    static std::vector<std::string> files(const std::vector<phrase_filing_entry>& plan) {
        // A box entry becomes "box " and its text at its own place in the list, so a test can also
        // check that it comes before the files.
        std::vector<std::string> out;
        for (const auto& e : plan)
            out.push_back(e.box.empty() ? cp1251_to_utf8(e.folder + "/" + e.file)
                                        : "box " + cp1251_to_utf8(e.box));
        return out;
    }
    test::TestList concat_;
    test::TestList concat_no_;
    test::TestList prefer_;
};

bool holds(const std::vector<std::string>& v, const std::string& s) {
    for (const auto& x : v)
        if (x == s) return true;
    return false;
}
// For names whose end is not the point of the test.
bool holds_prefix(const std::vector<std::string>& v, const std::string& s) {
    for (const auto& x : v)
        if (x.starts_with(s)) return true;
    return false;
}

TEST_F(PhraseFiling, APartialKeyWithThePreferredFormNamesTheBlueFileAndTheKnownSummary) {
    // The stressed form of the partial key is the preferred one (blue) or another (green).
    const struct {
        const char* preferred;
        const char* colour;
    } cases[] = {{"клон`и", "BLUE"}, {"кл`они", "GREEN"}};
    // Both cases find the same stressed form through the partial key 2и_клони; the full key
    // 2и_клони_реката is in neither table. Only the preferred form differs, and with it the colour
    // in the names.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        prefer_ = test::TestList{{"клони", c.preferred}};
        prefer_.install(b_glob[LIST_B_S3_PREFER]);
        concat_no_ = test::TestList{{"2и_клони", "клон`и"}};
        install();
        // Checks the set-up first: if the preference table did not answer as intended, the two
        // colours would prove nothing.
        ASSERT_EQ(is_preferred_stress(cp("клон`и")) != 0, std::string(c.colour) == "BLUE");
        phrase_filing_trace trace;
        const auto plan =
            files(phrase_filing_plan(occurrence("", "", "и", " ", "клони", " ", "реката"), &trace));
        const std::string colour = c.colour;
        EXPECT_TRUE(holds(plan, "3/=(" + colour + " ЧАСТИЧНО 1 и 2 клон`и)2и_клони_реката.txt"))
            << ::testing::PrintToString(plan);
        EXPECT_TRUE(holds(plan, "3/_ИЗВЕСТНИ(" + colour + "-ЧАСТИЧНО 1 и 2)(клони).txt"));
        // A result from a partial key is enough to settle window "3", which has index 1 in the
        // trace.
        EXPECT_FALSE(trace.unresolved[1]);
    }
}

TEST_F(PhraseFiling, APartialKeyAfterACommaFailsAndTheSecondIsNotTried) {
    // The first partial key, 2и_клони, is found, but a comma follows the target, so the window
    // files it as failed. The second, 1клони,_реката, is also in the table and would give a name
    // starting with ##; that no such name appears shows that the search stopped.
    concat_no_ = test::TestList{{"2и_клони", "клон`и"}, {"1клони,_реката", "##под"}};
    install();
    phrase_filing_trace trace;
    const auto plan =
        files(phrase_filing_plan(occurrence("", "", "и", " ", "клони", ", ", "реката"), &trace));
    EXPECT_TRUE(holds(plan, "3/FAILED(ЧАСТИЧНО 1 и 2).txt")) << ::testing::PrintToString(plan);
    EXPECT_FALSE(holds_prefix(plan, "3/##"));
    EXPECT_EQ(trace.outcome[1], outcome::out_none);
    EXPECT_TRUE(trace.unresolved[1]);
}

TEST_F(PhraseFiling, AClauseDigitEntryCountsBeforeTheTargetButNotAfterIt) {
    // Both entries have the same value with a leading digit. In window "_1", where the target
    // comes last, it gives a firm result. In window "1", where the target comes first, it is
    // passed over and the ## entry of the other table decides, with к as the word in the name.
    concat_ = test::TestList{{"2и_клони", "1клон`и"}, {"1клони_към", "1клон`и"}};
    concat_no_ = test::TestList{{"1клони_към", "##к"}};
    install();
    phrase_filing_trace trace;
    const auto plan =
        files(phrase_filing_plan(occurrence("", "", "и", " ", "клони", " ", "към"), &trace));
    EXPECT_EQ(trace.outcome[0], outcome::out_firm);
    EXPECT_TRUE(holds(plan, "_1/!(ТВЪРДО 1клон`и)2и_клони.txt")) << ::testing::PrintToString(plan);
    EXPECT_EQ(trace.outcome[3], outcome::out_no_word);
    EXPECT_TRUE(holds(plan, "1/##(к)1клони_към.txt"));
    EXPECT_TRUE(holds(plan, "1/_##(к)ОБОБЩЕНИ_(клони).txt"));
}

TEST_F(PhraseFiling, AFirmEntryWithAKnownRuleWritesOnlyTheKnownSummary) {
    concat_ = test::TestList{{"2и_клони", "клон`и"}};
    install();
    phrase_occurrence o = occurrence("", "", "и", " ", "клони", "", "");
    // With the rule known, the file named after the key, as the test above gets it for a firm
    // entry, is not written. The whole plan is compared to show that.
    o.rule_known = true;
    const auto plan = files(phrase_filing_plan(o));
    EXPECT_EQ(plan, std::vector<std::string>{"_1/_ИЗВЕСТНИ_(клони).txt"});
}

TEST_F(PhraseFiling, ADigitInThePreviousWordGoesToItsOwnFile) {
    install();
    // The whole plan is compared, so no file named after the key and no summary may come with it.
    const auto plan = files(phrase_filing_plan(occurrence("", "", "5", " ", "клони", "", "")));
    EXPECT_EQ(plan, std::vector<std::string>{"_1/DIGIT_LATIN_UNICODE.txt"});
}

TEST_F(PhraseFiling, AWindowOfAWordWithADigitOrLatinLetterKeepsTheUnresolvedSummaryAway) {
    install();
    // The word before the target holds a digit, a Latin letter or the byte 0x7F: windows "_1"
    // and "3" file it apart, and since they stand in the way, window "1" being unresolved sends
    // nothing to the study folder.
    for (const char* prev : {"5", "дума5", "x", "\x7F"}) {
        SCOPED_TRACE(prev);
        phrase_filing_trace trace;
        const auto plan =
            files(phrase_filing_plan(occurrence("", "", prev, " ", "клони", " ", "към"), &trace));
        EXPECT_EQ(plan,
                  (std::vector<std::string>{"_1/DIGIT_LATIN_UNICODE.txt",
                                            "3/DIGIT_LATIN_UNICODE.txt", "1/1клони_към().txt"}));
        // The window is still marked unresolved in the trace; only the summary in the study folder
        // is held back.
        EXPECT_TRUE(trace.unresolved[3]);
    }
}

TEST_F(PhraseFiling, ALoneTokenGoesToTheUnknownSummaryAndToFolderZero) {
    install();
    smakeR();
    // The occurrence refers to its token by buffer and index, so sen_right has to hold the word
    // before tok is set to index 0.
    test::put_tokens(sen_right, {{"", "клони"}});
    phrase_occurrence o = occurrence("", "", "", "", "клони", "", "");
    o.tok = {&sen_right, 0};
    o.rule_tag = "___";
    o.rule_label = cp("(У-Е)");
    const auto plan = phrase_filing_plan(o);
    // The first name starts with a slash because its folder is empty, which means the study folder
    // itself. The tag and the label follow the target in that name.
    EXPECT_EQ(files(plan),
              (std::vector<std::string>{"/_НЕИЗВЕСТНИ_(клони)___(У-Е).txt", "0/клони.txt"}));
    // Stops here if an entry is missing, since the next line reads the second one.
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[1].text, o.context);
}

TEST_F(PhraseFiling, BlackChainsNameThePunctuation) {
    install();
    // A dash between the previous word and the target makes window "_1" add the context to its
    // direct speech file. In the second plan the full stop between the two following words is what
    // window "2" reports.
    auto plan = files(phrase_filing_plan(occurrence("", "", "и", " — ", "клони", "", "")));
    EXPECT_TRUE(holds(plan, "_1/ЧЕРНИ_ПРЯКА_РЕЧ.txt")) << ::testing::PrintToString(plan);
    plan =
        files(phrase_filing_plan(occurrence("", "", "", "", "клони", " ", "към", ". ", "Реката")));
    EXPECT_TRUE(holds(plan, "2/ЧЕРНИ_НЕВЪПРОСИТЕЛНИ_ИЗРЕЧЕНИЯ_СЛЕД2.txt"))
        << ::testing::PrintToString(plan);
}

TEST_F(PhraseFiling, AnAtAloneShowsItsBoxAndNamesTheFileByTheKey) {
    // The value consists of marks with no word after them. The number in the box is the number of
    // marks, and the file is then named by the key alone.
    const struct {
        const char* value;
        const char* box;
    } cases[] = {{"@", "box (1) Missing word after @"}, {"@@", "box (2) Missing word after @"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The second key keeps its slash, since it is the word as it stands in the text. Only the
        // file name has it replaced, by the byte 0x7F, because a slash would split the name into
        // folders.
        concat_no_ = test::TestList{{"2и_клони", c.value}, {"2и/или_клони", c.value}};
        install();
        auto plan = files(phrase_filing_plan(occurrence("", "", "и", " ", "клони", "", "")));
        ASSERT_FALSE(plan.empty());
        EXPECT_EQ(plan[0], c.box);
        EXPECT_TRUE(holds(plan, "_1/2и_клони")) << ::testing::PrintToString(plan);
        // A word of the key that no file name may hold is made safe.
        plan = files(phrase_filing_plan(occurrence("", "", "и/или", " ", "клони", "", "")));
        EXPECT_TRUE(holds(plan, "_1/2и\x7Fили_клони")) << ::testing::PrintToString(plan);
    }
}

TEST_F(PhraseFiling, TheWindowOfTwoBeforeOrdersItsWords) {
    // The keys themselves are in reading order, with the target third or second. The names built
    // from them are not, and three different orders are in use, one for each kind of result
    // checked below.
    concat_no_ = test::TestList{{"3те_и_клони", "##y"}, {"2и_клони", "##x"}};
    install();
    // The full key's names start with the target.
    const auto full = files(phrase_filing_plan(occurrence("те", " ", "и", " ", "клони", "", "")));
    EXPECT_TRUE(holds(full, "_2/##(y)3клони_и_те.txt")) << ::testing::PrintToString(full);
    // A partial key's with the previous word, then the word two before.
    const auto partial =
        files(phrase_filing_plan(occurrence("ние", " ", "и", " ", "клони", "", "")));
    EXPECT_TRUE(holds(partial, "_2/##(ЧАСТИЧНО 2 и 3 x)3и_ние_клони.txt"))
        << ::testing::PrintToString(partial);
    // The fallback puts the previous word before the word two before it.
    const auto fallback =
        files(phrase_filing_plan(occurrence("ние", " ", "и", ", ", "клони", "", "")));
    // The comma after и makes the partial key 2и,_клони, which is not in the table, so the window
    // falls back to the name with empty brackets. The comma moves along with its word.
    EXPECT_TRUE(holds(fallback, "_2/3и,_ние_клони().txt")) << ::testing::PrintToString(fallback);
}

TEST_F(PhraseFiling, TheWriterAppendsEachContextBelowTheStudyFolder) {
    test::TempFolder dir("phrase_filing");
    // The first two entries share a file and must be joined in order, with a blank line after each
    // context. The third has a name of 304 bytes, too long for common file systems, and asks for
    // its last 4 bytes to be kept. The last has no folder and belongs directly in the study
    // folder.
    const std::vector<phrase_filing_entry> plan = {
        {"1", cp("_@ОБОБЩЕНИ_(клони).txt"), {}, cp("а клони|"), 0},
        {"1", cp("_@ОБОБЩЕНИ_(клони).txt"), {}, cp("б клони|"), 0},
        {"1", std::string(300, '\xE0') + "2adj", {}, "x", 4},
        {"", "a.txt", {}, "y", 0}};
    phrase_filing_write(dir.path(), plan);
    EXPECT_EQ(test::read_file(dir.path() / "1" / fs_path(cp("_@ОБОБЩЕНИ_(клони).txt"))),
              cp("а клони|\r\n\r\nб клони|\r\n\r\n"));
    EXPECT_EQ(test::read_file(dir.path() / "a.txt"), "y\r\n\r\n");
    // Counting the match makes the test fail when no shortened name is found, which the loop alone
    // would let pass.
    int long_names = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "1")) {
        const std::string n = e.path().filename().string();
        if (n.ends_with("2adj")) {
            ++long_names;
            EXPECT_LE(n.size(), 255u);
        }
    }
    EXPECT_EQ(long_names, 1);
}

TEST_F(PhraseFiling, AWindowFolderThatCannotBeMadeSkipsItsFilesWithOneBox) {
    test::TempFolder dir("phrase_filing");
    // A file stands where window folder "1" would be made.
    test::write_file(dir.path() / "1", "not a folder");
    // Two entries need the blocked folder, but only one box is expected. The entry for "_1" comes
    // after them to show that the writer carries on with other folders.
    const std::vector<phrase_filing_entry> plan = {
        {"1", "a.txt", {}, "x", 0}, {"1", "b.txt", {}, "x", 0}, {"_1", "c.txt", {}, "y", 0}};
    phrase_filing_write(dir.path(), plan);
    const auto& shown = platform::memory_backend().boxes();
    ASSERT_EQ(shown.size(), 1u);
    test::expect_error_box(shown[0], u"DDD 7", nullptr);
    EXPECT_EQ(test::read_file(dir.path() / "1"), "not a folder");
    EXPECT_EQ(test::read_file(dir.path() / "_1" / "c.txt"), "y\r\n\r\n");
    // Nothing went beside the window folders.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    // The two entries are the file "1" and the folder "_1"; a context written to the study folder
    // instead would make a third.
    EXPECT_EQ(entries, 2);
}

// The filing with the start folder the build assembles: its morphology and context tables.
class PhraseFilingStart : public test::PhraseStartTest {
protected:
    // The file names (UTF-8) the plan writes into the folder.
    static std::vector<std::string> in_folder(const std::vector<phrase_filing_entry>& plan,
                                              const char* folder) {
        // Box entries are left out, and the folder must match exactly, so "1" does not bring in
        // "_1".
        std::vector<std::string> out;
        for (const auto& e : plan)
            if (e.box.empty() && e.folder == folder) out.push_back(cp1251_to_utf8(e.file));
        return out;
    }
};

TEST_F(PhraseFilingStart, AfterTeByahaTheNameOfTheSecondWindowTellsTheWordAfterThem) {
    // A plural aorist participle (slot 27) puts "27_" before the name's first 59 characters.
    phrase_occurrence o = phrase_context_of("те бяха чели", 0);
    // Makes sure the loaded morphology really gives this word the form the test depends on.
    ASSERT_NE(TypeVerbSUF_ID(o.next2_word, 27), 0);
    std::string types;
    for (int i = 0; i < 80; ++i) types += "т";
    o.next_types = cp(types);
    // The name is built in Windows-1251, where a character is one byte, so cutting at 59 bytes
    // cuts at 59 characters. The part up to the bracket takes 14, which leaves 45 of the 80
    // letters and drops ".txt".
    const std::string whole = cp("1те_бяха_чели(" + types + ").txt");
    std::vector<std::string> names = in_folder(phrase_filing_plan(o), "2");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "27_" + u8_of_cp(whole.substr(0, 59)));

    // An adjective adds "2adj" after the whole name, ".txt" included; the writer keeps that end
    // when it must cut the name.
    o = phrase_context_of("те бяха красиви", 0);
    const auto plan = phrase_filing_plan(o);
    names = in_folder(plan, "2");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "1те_бяха_красиви().txt2adj");
    for (const auto& e : plan) {
        if (e.folder == "2") {
            // 4 is the length of "2adj", the end that must survive a cut.
            EXPECT_EQ(e.keep_tail, 4u);
        }
    }
}

TEST_F(PhraseFilingStart, TheStudyOfAWordFilesItsContextsBelowItsFolder) {
    test::TempFolder results("phrase_filing");
    // The study takes its result folder and the name of its source from these globals, so they are
    // set before the call, as is the text in sen_right.
    gl_dir_res = results.path().string();
    gl_fn_bulk3 = cp("клони1.txt");
    smakeR();
    test::put_text(sen_right, cp("клони към реката"));
    ASSERT_EQ(PUNC_phrase_from_a(sen_right, {}, true), 0);
    EXPECT_TRUE(test::boxes().empty());
    // Exactly one study folder must exist. Its name is not spelled out here, so the next statement
    // simply takes the first entry, which is valid only after this check.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(results.path()),
                            std::filesystem::directory_iterator()),
              1);
    const std::filesystem::path study = std::filesystem::directory_iterator(results.path())->path();
    const std::filesystem::path window = study / "1";
    ASSERT_TRUE(std::filesystem::is_directory(window));
    const std::string context = "клони към реката|\r\n\r\n";
    EXPECT_EQ(u8_of_cp(test::read_file(window / fs_path(cp("_@ОБОБЩЕНИ_(клони).txt")))), context);
    // The rest of the keyed name is left open, so the file is found by its beginning, and the
    // count makes sure there is exactly one. It holds the same context as the summary: one
    // occurrence goes to both.
    int keyed = 0;
    for (const auto& e : std::filesystem::directory_iterator(window)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with("@(клон`и)1клони_към")) continue;
        ++keyed;
        EXPECT_EQ(u8_of_cp(test::read_file(e.path())), context) << name;
    }
    EXPECT_EQ(keyed, 1);
}

}  // namespace
