// SPDX-License-Identifier: GPL-2.0-or-later
// Recording a context stress entry from a selection of the text window: the user's answers are
// scripted, the entry goes to b_S_log_conc and its file in a temporary data folder, and the study
// mode gathers files under temporary study folders.
#include "stress/context/conc_record.h"

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/files/run_counter.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "stress/context/conc_study.h"
#include "stress/word/hooks.h"
#include "tests/stress/context/conc_fixture.h"
#include "tests/support/files.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDYES;
using test::cp;
using test::u16;
using test::u8;
using test::u8_of_cp;

namespace fs = std::filesystem;

// Drives copy_concat from a selected stretch of text to its visible results: message boxes,
// b_S_log_conc and its file, the clipboard, captions and the format of the selection. The fixture
// points dir_alt and the global list at temporary storage, so its SetUp has to run before anything
// is recorded. A recording test sets the text, scripts answers where it needs them, calls the
// wrapper and reads the results back through the helpers. ConcStudy builds on the same state;
// there gl_cancel set to 1 turns the same call into gathering files instead of recording.
class ConcRecord : public test::ConcTest {
protected:
    void SetUp() override {
        ConcTest::SetUp();
        install_word_stress_hooks();
        dir_alt = data_.path().u16string();
        // The list keeps a bare pointer into pool_, so the vector gets its full size before data()
        // is taken and must not be resized afterwards.
        pool_.assign(ROOM, arl_rec{nullptr, nullptr});
        b_glob_rec& d = b_glob[LIST_B_S_LOG_CONC];
        d.items = pool_.data();
        d.count = 0;
        d.room = ROOM;
        // Both forms of "пари" are needed: the bulk list gives the two stresses, the preferred
        // list says which one counts as usual. "те" has no preferred entry, which AClitic relies
        // on.
        lists_.put(LIST_B_S3_BULK, {{"пари", "п`ар`и"}, {"те", "т`е"}});
        lists_.put(LIST_B_S3_PREFER, {{"пари", "п`ари"}});
        windows_.focused = &pane_;
        windows_.text = &big_;
        windows_.label_up = &label_;
        windows_.status = &status_;
    }
    // Records from the text window's pane as the buttons and commands do.
    void copy_concat(int mode, int quick) { ::copy_concat(windows_, mode, quick); }

    // Selects the whole text (UTF-8) in the pane.
    void select(std::string_view text) {
        pane_.set_text(u16(text));
        // The end -1 stands for the end of the text, so the length need not be known here.
        pane_.set_selection(0, -1);
    }
    // Answers are used up in the order of the boxes, so a script must follow the exact sequence of
    // questions. OneWordFromACommandIsNotRecorded scripts none and its proposal still counts as
    // taken.
    static void answer(std::vector<int> answers) {
        platform::memory_backend().script_answers(std::move(answers));
    }
    static const std::vector<platform::MessageBoxRecord>& boxes() {
        return platform::memory_backend().boxes();
    }
    static std::vector<std::string> box_texts() {
        std::vector<std::string> out;
        for (const auto& b : boxes()) out.push_back(u8(b.text));
        return out;
    }
    // The entries of b_S_log_conc as "key value" (UTF-8).
    static std::vector<std::string> recorded() {
        // An entry without a value comes out as its key alone, with no trailing blank, so a
        // missing value shows in a comparison.
        std::vector<std::string> out;
        for (const arl_rec& r : list_records(b_glob[LIST_B_S_LOG_CONC]))
            out.push_back(u8_of_cp(r.key) + (r.value ? " " + u8_of_cp(r.value) : ""));
        return out;
    }
    static std::string clipboard() {
        const auto text = platform::memory_backend().clipboard_text();
        return text ? u8(*text) : "<none>";
    }
    std::string data_file(std::string_view name) const {
        return u8_of_cp(test::read_file(data_.path() / name));
    }

    static constexpr std::int32_t ROOM = 8;
    test::TempFolder data_{"conc_record"};
    std::vector<arl_rec> pool_;
    // Declared before the status line, label and pane because they take its address as their
    // parent: members are built in this order and destroyed in reverse, so the children go first.
    platform::Window big_;
    platform::Window status_{&big_, 1179};
    platform::Window label_{&big_, 1276};
    platform::MemoryPane pane_{&big_, 1171};
    conc_windows windows_;
};

// The digit that opens the key is the place of the stressed word: "Пари" is second of three, hence
// "2Много_Пари_там". IDCANCEL at the proposal leads to the three condition questions; No to "@",
// No to "0" and Yes to "1" put "1" before the form, giving "1пар`и". The key keeps the capitals of
// the selection, the value does not.
TEST_F(ConcRecord, CancelThenNoNoYesRecordsTheEndConditionInLowerCase) {
    // Earlier content is needed to see that the previous file moves to b_S_log_conc_old.txt when
    // the new one is written.
    test::write_file(data_.path() / "b_S_log_conc.txt", "old\r\n");
    // With 1 here the call would take the study path that ConcStudy tests, and nothing would be
    // recorded.
    gl_cancel = 0;
    // Starts non-empty so that the check for an empty caption below proves it was cleared.
    label_.set_caption(u"(cancel)");
    select("Много Пари там");
    answer({IDCANCEL, IDNO, IDNO, IDYES});
    copy_concat(1, 0);

    EXPECT_EQ(recorded(), (std::vector<std::string>{"2Много_Пари_там 1пар`и"}));
    EXPECT_EQ(data_file("b_S_log_conc.txt"), "2Много_Пари_там 1пар`и\r\n");
    EXPECT_EQ(data_file("b_S_log_conc_old.txt"), "old\r\n");
    EXPECT_EQ(clipboard(), "2Много_Пари_там 1пар`и");
    EXPECT_EQ(u8(big_.caption()), "Много Пари там");
    EXPECT_EQ(label_.caption(), u"");

    // The preferred stress is never proposed in mode 1: the only question offers the other form.
    ASSERT_EQ(boxes().size(), 4u);
    EXPECT_EQ(u8(boxes()[0].text), "(1) Много_Пари_там\r\n\r\nПари -> Пар`и\r\n\r\nП`ари | Пар`и");
    EXPECT_EQ(boxes()[0].caption, u"?");
    EXPECT_EQ(boxes()[0].style, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    EXPECT_EQ(box_texts()[1], "РИСКОВО? (с @)");
    EXPECT_EQ(box_texts()[2], "НАЧАЛО? (0)");
    EXPECT_EQ(boxes()[2].caption, u"??");
    EXPECT_EQ(box_texts()[3], "КРАЙ? (1)");
    EXPECT_EQ(boxes()[3].caption, u"?");

    // The selection is bold in the colour of a change, the rest of the text untouched.
    for (std::int32_t i = 0; i < pane_.length(); ++i) {
        EXPECT_TRUE(pane_.format_at(i).bold);
        EXPECT_EQ(pane_.format_at(i).colour, CONC_RECORDED_COLOUR);
    }
}

// Mode 3 with quick 1 takes the preferred "п`ари" at once, so the one box that appears is the
// notice about the main table, whose "пар`и" differs from what gets recorded.
TEST_F(ConcRecord, ThePreferredStressFromAButtonIsRecordedWithoutAQuestion) {
    lists_.put(LIST_B_STR_CONCAT, {{"2много_пари", "пар`и"}});
    pane_.set_text(u"пак много пари");
    // Offset 4 skips "пак " (three letters and a blank), leaving "много пари" selected. That is
    // why format_at(0) stays plain and format_at(4) turns bold.
    pane_.set_selection(4, -1);
    copy_concat(3, 1);
    // An entry of the main table is told of, and the user's entry is still made.
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{"Already in stress_concat:\r\n\r\nмного_пари пар`и"}));
    EXPECT_EQ(recorded(), (std::vector<std::string>{"2много_пари п`ари"}));
    EXPECT_FALSE(pane_.format_at(0).bold);
    EXPECT_TRUE(pane_.format_at(4).bold);
    EXPECT_EQ(pane_.format_at(4).colour, CONC_CONFIRMED_COLOUR);
    EXPECT_EQ(u8(status_.caption()), "2много_пари п`ари 1") << "add_to_log_conc's status";
}

TEST_F(ConcRecord, AnEntryOfTheMainTableWithoutItsFormIsTold) {
    // The capital in the table key against the lower-case selection shows that the lookup ignores
    // case; the missing value is what switches the notice to its second wording.
    lists_.put(LIST_B_STR_CONCAT, {{"2Много_пари", std::nullopt}});
    select("много пари");
    copy_concat(3, 1);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(box_texts()[0],
              "Already in stress_concat, but COMMENT IS MISSING!:\r\n\r\nмного_пари");
    EXPECT_EQ(recorded(), (std::vector<std::string>{"2много_пари п`ари"}));
}

TEST_F(ConcRecord, ALineBreakAndMarkersAreWrittenAsTheLookupWritesThem) {
    // Two returns in a row collapse into one "¶", which takes the place of the "_" between the
    // words.
    select("много\r\rпари");
    copy_concat(3, 1);
    select("пари,, много");
    copy_concat(3, 1);
    // The list is ordered by key, not by time: "1пари_много" was recorded second but stands first,
    // which moves "2много¶пари" to index 1.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"1пари_много п`ари", "2много¶пари п`ари"}));
    EXPECT_EQ(u8_of_cp(b_glob[LIST_B_S_LOG_CONC].items[1].key), "2много¶пари");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ConcRecord, NormalisedSelections) {
    // The rows pair raw text with its normal form: runs of blanks shrink to one, the ends are
    // trimmed, a no-break space becomes a plain one, a dash after a blank becomes "—", "|"
    // vanishes and joins its neighbours, a tab between words becomes "›". Text of white space
    // alone gives an empty result.
    const struct {
        const char* selection;
        const char* expected;
    } cases[] = {
        {"  много   пари  ", "много пари"},
        {"много,, пари", "много пари"},
        {"много,- пари", "много, пари"},
        {"много.-. пари", "много пари"},
        {"много,,- пари, -x", "много, пари, —x"},
        {"много - пари", "много — пари"},
        {"много –пари", "много —пари"},
        {"„много” пари", "„много“ пари"},
        {"много|пари", "многопари"},
        {"много\u00A0пари", "много пари"},
        {"\r\nмного\r\n\r\nпари\t", "много¶пари"},
        {"много\tпари", "много›пари"},
        {" \t\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        EXPECT_EQ(u8_of_cp(normalise_conc_selection(cp(c.selection))), c.expected);
    }
}

// The star stays in the key but does not count as a word: "пари" is the third item of the
// selection and still gets the digit 2.
TEST_F(ConcRecord, AStarIsWarnedAboutAndRecorded) {
    select("много * пари");
    copy_concat(3, 1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(box_texts()[0].starts_with("* will be added to S_log_conc"));
    EXPECT_EQ(recorded(), (std::vector<std::string>{"2много_*_пари п`ари"}));
}

TEST_F(ConcRecord, RefusedSelectionsRecordNothing) {
    // The limits in numbers: eight words before "пари" make 9, above the 8 allowed; "пари" first
    // of 9 leaves 9 - 1 = 8 after it, above 7. The last two rows fail because mode 1 finds no word
    // with a stress to offer, and mode 2 finds no clitic.
    const struct {
        const char* name;
        const char* selection;
        int mode;
        int quick;
        const char* box;
    } cases[] = {
        {"wrong separator", "много / пари", 3, 1, "WRONG WHITE SPACE (/, 2F), SELECT AGAIN!"},
        {"nine words", "а б в г д е ж з пари", 3, 0,
         "MORE THAN 8 WORDS IS NOT ALLOWED! TRY AGAIN (9)!\r\n\r\nа б в г д е ж з пари"},
        {"eight words after the candidate", "пари а б в г д е ж з", 1, 1,
         "More than 7 words after \"пари\" (9 1)! Try again!"},
        {"no candidate", "много думи", 1, 1, "(1) NOTHING FOUND, try left click!"},
        {"no clitic", "много пари", 2, 1, "(1) NOTHING FOUND, try left click!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the boxes of the previous row, otherwise the count of exactly one would fail from
        // the second row on.
        platform::memory_backend().reset();
        select(c.selection);
        copy_concat(c.mode, c.quick);
        ASSERT_EQ(boxes().size(), 1u);
        test::expect_error_box(boxes()[0], u16(c.box), nullptr);
        EXPECT_TRUE(recorded().empty());
    }
    // Seven words after the candidate are allowed.
    platform::memory_backend().reset();
    // The boundary from the accepted side: 8 words with the candidate first leave 8 - 1 = 7 after
    // it.
    select("пари а б в г д е ж");
    copy_concat(3, 1);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"1пари_а_б_в_г_д_е_ж п`ари"}));
}

// Quick 0 is what brings the refusal; the same single word with quick 1 shows statistics instead,
// as OneWordFromAButtonShowsItsStatistics expects.
TEST_F(ConcRecord, OneWordFromACommandIsNotRecorded) {
    select("пари");
    copy_concat(3, 0);
    // The preferred stress is proposed and taken, and still nothing is recorded.
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(box_texts()[0], "(1) пари\r\n\r\nпари -> п`ари\r\n\r\nп`ари | пар`и");
    test::expect_error_box(
        boxes()[1],
        u16("You can't add a single word to S_log_conc: \"пари\"! (You can add it manually)"),
        nullptr);
    EXPECT_TRUE(recorded().empty());
}

TEST_F(ConcRecord, NothingSelectedIsTold) {
    pane_.set_text(u"много пари");
    copy_concat(1, 1);
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0], u"Нищо не е избрано! Опитайте отново!", nullptr);
    // A null pane is handled like an empty selection: one more box and no entry. The boxes are not
    // reset in between, so the count reaches 2.
    windows_.focused = nullptr;
    copy_concat(1, 1);
    EXPECT_EQ(boxes().size(), 2u);
    EXPECT_TRUE(recorded().empty());
}

TEST_F(ConcRecord, OneWordFromAButtonShowsItsStatistics) {
    lists_.put(LIST_B_STR_CONCAT, {{"2много_пари", "пар`и"}});
    gl_cancel = 0;
    select("пари");
    copy_concat(3, 1);
    EXPECT_TRUE(recorded().empty());
    EXPECT_TRUE(boxes().empty());
    // The form at the front is the preferred one. In "1 1/0" the single table entry counts in the
    // total and before the slash, because its "пар`и" is not the preferred form.
    EXPECT_EQ(u8(status_.caption()), "п`ари 0 0/0 @0 #0 ##0 (conc_NO) - - - 1 1/0 @0 (conc)");
}

// The clipboard gets the text twice, first as a key with "_" for blanks, then as normalised text;
// "¶" replaces the return in both. No position digit is added and nothing enters the log.
TEST_F(ConcRecord, ModeFourCopiesTheKeyForm) {
    select("много  пари,\rтам");
    copy_concat(4, 0);
    EXPECT_EQ(clipboard(), "много_пари,¶там много пари,¶там");
    EXPECT_FALSE(isCopyTranslate_gl);
    EXPECT_TRUE(recorded().empty());
    // 64 + 1 + 63 = 128 characters, a length that is already refused.
    select(std::string(64, 'a') + " " + std::string(63, 'b'));
    copy_concat(4, 0);
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0], u"Long text, try again!", nullptr);
}

TEST_F(ConcRecord, AWordOfTheSpeechReplacementsIsAskedAbout) {
    lists_.put(LIST_B_AUDIO_REPLACE, {{"пари", "пар`и"}});
    select("много пари");
    // No drops the recording entirely; the same selection with Yes below makes the entry, so the
    // refusal leaves nothing behind that blocks a second try.
    answer({IDNO});
    copy_concat(3, 1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(box_texts()[0].ends_with("без думата (NO)?\r\n\r\nпар`и"));
    EXPECT_EQ(boxes()[0].caption, u"");
    EXPECT_EQ(boxes()[0].style, platform::MB_YESNO);
    EXPECT_TRUE(recorded().empty());
    answer({IDYES});
    copy_concat(3, 1);
    EXPECT_EQ(recorded().size(), 1u);
}

TEST_F(ConcRecord, AClitic) {
    select("и те");
    answer({IDYES});
    copy_concat(2, 1);
    // The clitic itself is its preferred form; its stressed variant is offered.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(box_texts()[0], "(1) и_те\r\n\r\nте -> т`е (ИМА 1 ПРЕДЛОЖЕНИЯ)\r\n\r\nт`е");
    EXPECT_EQ(recorded(), (std::vector<std::string>{"2и_те т`е"}));
}

TEST_F(ConcRecord, WithoutAValueACommandOffersTheWordsForTheClipboard) {
    select("много пари");
    // The first No turns down the proposed stress, the second turns down "много", and Yes takes
    // "пари". The clipboard then holds the key with position 2 and the bare word without a stress
    // mark.
    answer({IDNO, IDNO, IDYES});
    copy_concat(3, 0);
    EXPECT_TRUE(recorded().empty());
    EXPECT_EQ(box_texts()[1], "много_пари\r\n\r\nмного");
    EXPECT_EQ(clipboard(), "2много_пари пари");
}

// Adds a study folder to read from and a search folder to gather into, both temporary, plus a file
// manager name whose start the memory backend merely notes.
class ConcStudy : public ConcRecord {
protected:
    void SetUp() override {
        // The base part comes first because the study tests need its windows and word lists as
        // well.
        ConcRecord::SetUp();
        root_text_ = study_.path().string();
        search_text_ = search_.path().string();
        OPCOMMON[OPTC_STRESS_STUDY_ROOT].str = root_text_;
        OPCOMMON[OPTC_STRESS_STUDY_SEARCH].str = search_text_;
        OPCOMMON[OPTC_FILE_MANAGER].str = "filer";
    }
    test::TempFolder study_{"conc_study_root"};
    test::TempFolder search_{"conc_study_search"};
    // Kept as members so that the text lives as long as the test, however the options hold it.
    std::string root_text_, search_text_;
};

TEST_F(ConcStudy, MatchingContextFilesAreGatheredAndShown) {
    EXPECT_EQ(u8_of_cp(conc_study_folder_name(cp("пари"))), "NO п`ари пари");
    const fs::path folder = study_.path() / u8"NO п`ари пари";
    fs::create_directories(folder);
    // The key of the selection is "2много_пари". The first two names begin with it when case is
    // ignored, even with "_вече" following; the third has another position digit and the fourth
    // another first word.
    for (const char8_t* name : {u8"2много_пари п`ари.txt", u8"2МНОГО_пари_вече x.txt",
                                u8"1пари_там п`ари.txt", u8"2малко_пари x.txt"})
        test::write_file(folder / name, "snippet");

    gl_cancel = 1;
    label_.set_caption(u"(cancel)");
    select("много пари");
    copy_concat(1, 1);
    EXPECT_EQ(gl_cancel, 0);
    EXPECT_EQ(label_.caption(), u"");
    EXPECT_TRUE(recorded().empty()) << "the study records nothing";
    const fs::path gathered = search_.path() / u8"пари";
    EXPECT_TRUE(fs::exists(gathered / u8"2много_пари п`ари.txt"));
    EXPECT_TRUE(fs::exists(gathered / u8"2МНОГО_пари_вече x.txt"));
    EXPECT_FALSE(fs::exists(gathered / u8"1пари_там п`ари.txt"));
    EXPECT_FALSE(fs::exists(gathered / u8"2малко_пари x.txt"));
    const auto& started = platform::memory_backend().processes();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, u"filer");
    EXPECT_EQ(started[0].arguments, std::vector<std::u16string>{gathered.u16string()});

    // Nothing to gather: the study folder itself is shown, by the desktop's opener.
    OPCOMMON[OPTC_FILE_MANAGER].str = "";
    // Has to be set again because the first study run put it back to 0; without it this call would
    // record an entry.
    gl_cancel = 1;
    select("пари вече");
    copy_concat(1, 1);
    ASSERT_EQ(platform::memory_backend().opened().size(), 1u);
    EXPECT_EQ(platform::memory_backend().opened()[0], folder.u16string());
}

TEST_F(ConcStudy, UnsafeWordsMakeNothingOutsideTheFolders) {
    // The second word would lead out of the study folder to "x" beside it if used as a path, and
    // the third has no Cyrillic letter. The position passed to study_conc_word counts from 1, so 2
    // and 3 pick these two.
    const std::vector<std::string> words = {cp("много"), cp("пари/../../x"), ".."};
    study_conc_word(words, 2, windows_);
    study_conc_word(words, 3, windows_);
    EXPECT_EQ(box_texts().back(), "No cyrillic |..|\r\n");
    // Boxes pile up over both calls, so the message about the folder is next to last.
    EXPECT_TRUE(box_texts()[box_texts().size() - 2].starts_with("\nCannot open folder "));
    EXPECT_FALSE(fs::exists(study_.path().parent_path() / "x"));
    EXPECT_TRUE(fs::is_empty(study_.path()));
    EXPECT_TRUE(fs::is_empty(search_.path()));
}

TEST_F(ConcStudy, StudyFoldersNotSetUpAreTold) {
    // An empty root is enough for the notice, though the search folder is still set; no file
    // manager is started.
    OPCOMMON[OPTC_STRESS_STUDY_ROOT].str = "";
    gl_cancel = 1;
    select("много пари");
    copy_concat(3, 1);
    ASSERT_FALSE(boxes().empty());
    EXPECT_TRUE(box_texts().back().starts_with("The stress study is not set up"));
    EXPECT_TRUE(platform::memory_backend().processes().empty());
}

}  // namespace
