// SPDX-License-Identifier: GPL-2.0-or-later
// The workbench's runs over a word list: the inflection filer's files and the batch definitions'
// panes and outputs, in a temporary data folder.
#include "dictionary/batch_definitions.h"
#include "dictionary/inflection_filer.h"
#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_files.h"
#include "foundation/files/run_counter.h"
#include "speller/english_sets.h"
#include "tests/dictionary/dictionary_fixture.h"
#include "tests/support/files.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Runs the inflection filer and the batch definitions from start to end and checks what they leave
// in the panes, the message boxes and the files of a temporary folder. A filer test puts lines
// into the list pane, calls inflection_filer with one of its modes, and then looks at which file
// got each line and what stays in the list. The batch tests build on the same fixture and word
// lists, with text typed into the box or a path in an input pane. Expected files are compared byte
// for byte, with CR LF line ends, while text_of shows a pane's line ends as \n.
class WorkbenchRun : public test::DictionaryTest {
protected:
    void SetUp() override {
        DictionaryTest::SetUp();
        // The workbench's data folder is pointed at the temporary folder, where data_file() later
        // looks for the results.
        dir_alt = test::u16(folder.path().string());
        english({{"stop", "400"},
                 {"walk", "500"},
                 {"cat", "700"},
                 {"dog", "701"},
                 {"go", "50"},
                 {"give", "60"},
                 {"up", "40"},
                 {"darkness", "2417"},
                 {"dark", "1000"},
                 {"rock", "2000"},
                 {"going", "80"},
                 {"tis", std::nullopt}});
        // The n and v marks matter to the filer: they decide whether a form is filed as a plural
        // or as a past form. "dog" gets a different mark in one test to force a manual case.
        english2({{"stop", "(1) n # a halt (2) v # come to a halt"},
                  {"cat", "(1) n # feline"},
                  {"dog", "(1) n # canine"}});
        // The key "give_up" has an underscore where the user types a blank. "cat" and "dog" have
        // no entry here, so they can be defined only in the English part.
        en_bg({{"dark", "[da:k] adj тъмен"},
               {"stop", "[stap] v спирам"},
               {"go", "[gou] v отивам"},
               {"give", "[giv] v давам"},
               {"give_up", "v отказвам се"},
               {"darkness", "['da:knis] n тъмнина"}});
    }
    void TearDown() override {
        // The output files are closed and the folder is left before it is removed, because Windows
        // deletes neither an open file nor a process's current folder.
        fl_output.reset();
        fl_output_bg.reset();
        fs::current_path(folder.outer());
        DictionaryTest::TearDown();
    }

    std::string data_file(std::string_view name) const {
        return test::read_file(folder.path() / std::string(name));
    }
    // The struct holds only addresses, so the panes must outlive the run; as members of the
    // fixture they do.
    filer_panes panes() { return {&list, &long_pane, &word_file, &window}; }

    // Declared before the panes, so it is destroyed after them.
    test::TempFolder folder{"workbench_run"};
    platform::MemoryPane list{&window, 1051};
    platform::MemoryPane long_pane{&window, 1050};
    platform::MemoryPane bg_pane{&window, 1111};
    platform::MemoryPane box{&window, 1047};
    platform::MemoryPane notes{&window, 1095};
    platform::MemoryPane word_file{&window, 1043};
};

// ---- the filer ----

TEST_F(WorkbenchRun, AutoFilesEveryLineAndEndsWithDone) {
    // Only the first word of a line counts: "cats extra words" is filed as "cats". "glass" is
    // there as a word that ends in s but is no plural.
    list.set_text(u"stopped\r\nglass\r\ncats extra words\r\n");
    inflection_filer(FILER_AUTO, panes());
    // Line ends stand between entries, with none after the last one. The next entry to be filed
    // brings its own.
    EXPECT_EQ(data_file("file2.txt"), "stopped pt/pp of stop [BULK]\r\ncats pl. of cat [BULK]");
    EXPECT_EQ(data_file("inflect_output.txt"),
              "glass ends in s, but it's not a valid inflection. Removing glass.\r\n");
    EXPECT_EQ(list.text(), u"");
    EXPECT_EQ(text_of(word_file), "stopped pt/pp of stop [BULK]\ncats pl. of cat [BULK]");
    // An automatic run writes rejections to the file without a box, so DONE is the only one.
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0], u"DONE", &window);
    EXPECT_NE(text_of(long_pane).find("stop [stap] v спирам\n"), std::string::npos);
    // The flag has to be back at 0 when the run ends, whichever way it ends. The test with the
    // failed load checks the same.
    EXPECT_EQ(fg_from_add, 0);
}

TEST_F(WorkbenchRun, TheFirstLineOfAFileThatHoldsTextFollowsALineEnd) {
    // An empty file gets its first entry at once, but a file with text gets CR LF first, or the
    // entry would run on from "old line".
    test::write_file(folder.path() / "file2.txt", "old line");
    list.set_text(u"walked");
    inflection_filer(FILER_ONE, panes());
    EXPECT_EQ(data_file("file2.txt"), "old line\r\nwalked pt/pp of walk [BULK]");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WorkbenchRun, OneOnAnEmptyListAsksForAWord) {
    inflection_filer(FILER_ONE, panes());
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0], u"Enter a new word in the Add box, then click Add", &window);
    // Every output file is created even when nothing is filed. Later tests therefore accept an
    // existing file2.txt as long as it is empty.
    for (const std::string_view name : FILER_FILE_NAMES)
        EXPECT_TRUE(fs::exists(folder.path() / std::string(name))) << name;
}

TEST_F(WorkbenchRun, OneFilesANessLineAndStops) {
    list.set_text(u"darkness\r\nstopped\r\n");
    inflection_filer(FILER_ONE, panes());
    // A -ness word goes to its own file as a reference to its root. The transcription and the n
    // come from the word's own entry, and "dark" must be a headword as well.
    EXPECT_EQ(data_file("inflect_output_ness.txt"), "darkness ['da:knis] n see dark [B]; \r\n");
    EXPECT_EQ(text_of(word_file), "darkness ['da:knis] n see dark [B]; \n");
    // The mode handles one line per call, so the second line waits in the list for the next one.
    EXPECT_EQ(text_of(list), "stopped\n");
    EXPECT_FALSE(fs::exists(folder.path() / "file2.txt") && !data_file("file2.txt").empty());
}

TEST_F(WorkbenchRun, OneReportsARejectionAndEndsTheRun) {
    list.set_text(u"glass\r\ncats\r\n");
    inflection_filer(FILER_ONE, panes());
    ASSERT_EQ(boxes().size(), 1u);
    // In this mode the rejection is shown to the user with the same text that an automatic run
    // writes to its file.
    test::expect_error_box(boxes()[0],
                           u"glass ends in s, but it's not a valid inflection. Removing glass.\r\n",
                           &window);
    // The rejected word has left the list, but the run does not go on to "cats".
    EXPECT_EQ(text_of(list), "cats\n");
    EXPECT_NE(text_of(long_pane).find("glass ends in s"), std::string::npos);
}

TEST_F(WorkbenchRun, OneLeavesAManualFormInTheListWithItsSuggestion) {
    list.set_text(u"dogs\r\n");
    // The root is found, but its definition is marked neither n nor v, so the filer can only
    // suggest a plural.
    english2({{"dog", "(1) adj # odd"}});
    inflection_filer(FILER_ONE, panes());
    // Unlike a rejected word, a form that needs a decision stays in the list for the user to edit.
    EXPECT_EQ(text_of(list), "dogs\n");
    // One undecided form is noted in four files: twice as a suggestion marked (M), once as the
    // bare root, and once with the reason and the definition that was found.
    EXPECT_EQ(data_file("inflect_output_MANUAL_S_root_missing.txt"), "dogs pl. of dog (M)\r\n");
    EXPECT_EQ(data_file("inflect_output_MANUAL_S_root_missing_clean.txt"), "dog\r\n");
    EXPECT_EQ(data_file("inflect_output_MANUAL_S_FOUND_PLUS_MISSING.txt"),
              "dogs pl. of dog (M)\r\n");
    EXPECT_EQ(data_file("inflect_output_MANUAL_NO_V_N.txt"),
              "dogs dog  MANUAL FIX, definition found, but NEITHER V NOR N, (1) adj # odd\r\n");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_FALSE(fs::exists(folder.path() / "file2.txt") && !data_file("file2.txt").empty());
}

TEST_F(WorkbenchRun, ThePluralButtonGoesOnUntilOneLineIsFiled) {
    list.set_text(u"glass\r\nslowly\r\ncats\r\ndogs\r\n");
    // The lines that cannot be filed are passed over without a box: "glass" is dropped and
    // "slowly" is noted as not found. The run stops after "cats", the first one filed, so "dogs"
    // stays.
    inflection_filer(FILER_S_PL, panes());
    EXPECT_EQ(data_file("file2.txt"), "cats pl. of cat [BULK]");
    EXPECT_EQ(data_file("inflect_output_MANUAL_NOT_FOUND.txt"), "slowly slow not found\r\n");
    EXPECT_EQ(text_of(list), "dogs\n");
    EXPECT_TRUE(boxes().empty());
}

// The word-file pane's reload once ended the program and lost the unsaved work.
TEST_F(WorkbenchRun, AFileThatCannotBeShownStopsTheRunNotTheProgram) {
    // A folder with the output file's name makes opening that file fail, with no need to change
    // access rights.
    fs::create_directory(folder.path() / "inflect_output_ness.txt");
    list.set_text(u"darkness\r\nstopped\r\n");
    EXPECT_NO_THROW(inflection_filer(FILER_AUTO, panes()));
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().text, u"File load failed, exit\n");
    // The first line was already taken when the load failed, and the automatic run did not go on
    // to the second.
    EXPECT_EQ(text_of(list), "stopped\n");
    EXPECT_EQ(fg_from_add, 0);
}

// ---- the batch definitions ----

class BatchRun : public WorkbenchRun {
protected:
    void SetUp() override {
        WorkbenchRun::SetUp();
        // The panes are new objects in each test, so the static list must be filled again here.
        // Its old pointers lead to panes that no longer exist.
        cleared() = {&box, &long_pane, &bg_pane, &notes};
    }
    // With text in the box the run defines that text. The file tests leave the box empty instead,
    // and the run then asks its Yes/No question first.
    void run_box(std::string_view utf8) {
        box.set_text(test::u16(utf8));
        batch_definitions(batch(), clear);
    }
    // Without an argument there is no input pane; a file run passes the pane that holds the path.
    batch_panes batch(platform::Pane* input = nullptr) {
        return {&box, &long_pane, &bg_pane, &notes, input, &window};
    }
    // The list is a static inside a function because clear() is static too and cannot reach the
    // fixture's members.
    static std::vector<platform::Pane*>& cleared() {
        static std::vector<platform::Pane*> panes;
        return panes;
    }
    // Handed to batch_definitions as its way to empty the four output panes. The input pane is not
    // among them, so the path stays.
    static void clear() {
        for (platform::Pane* p : cleared()) p->set_text(u"");
    }
};

TEST_F(BatchRun, ATypedTranscriptionAndItsBlanksAreDropped) {
    // Text in brackets is taken as a transcription and left out of the lookup, so an earlier
    // result can be run again. The entry's own transcription then replaces it.
    run_box("go  [gou]");
    EXPECT_EQ(text_of(long_pane).rfind("go RANK:50 (Eng)\ngo [gou] v отивам\n", 0), 0u)
        << text_of(long_pane);
    EXPECT_EQ(text_of(box), "go [gou] v отивам");
    // The file holds the pane's block in Windows-1251 with CR LF, followed by an empty line.
    EXPECT_EQ(data_file("output_bg.txt"),
              test::cp("go RANK:50 (Eng)\r\ngo [gou] v отивам\r\n\r\n"));
}

TEST_F(BatchRun, APhraseThatIsAKeyIsDefinedWholeAndWritesNoWordBlocks) {
    // The blank is matched to the underscore of the key "give_up", and the result shows it as a
    // blank again. Being defined as a whole, the phrase leaves output_bg.txt empty.
    run_box("give up");
    EXPECT_EQ(text_of(bg_pane), "give up v отказвам се\n");
    EXPECT_EQ(text_of(box), "give up v отказвам се");
    EXPECT_EQ(data_file("output_bg.txt"), "");
    // Only the English part, which has no such key, goes on word by word.
    const std::string text = text_of(long_pane);
    EXPECT_GT(text.find("words found"), text.find("-----english"));
}

TEST_F(BatchRun, NineWordsAreDefinedOneByOne) {
    // The nine words joined are a key themselves, so the result shows that a text this long is no
    // longer tried as one phrase.
    en_bg({{"go_go_go_go_go_go_go_go_go", "x"}, {"go", "[gou] v отивам"}});
    run_box("go go go go go go go go go");
    EXPECT_EQ(text_of(long_pane).rfind("9 words found (9 total - 0 discarded):\n\n", 0), 0u);
    // For several words the box gets the text followed by their transcriptions in one pair of
    // brackets, with a blank at the end.
    EXPECT_EQ(text_of(box), "go go go go go go go go go [gou gou gou gou gou gou gou gou gou] ");
}

TEST_F(BatchRun, TwoHyphensAloneAreOneDiscardedWord) {
    run_box("--");
    const std::string text = text_of(long_pane);
    // The line with the count belongs to texts of several words, so a single word, even a
    // discarded one, gets none.
    EXPECT_EQ(text.find("words found"), std::string::npos);
    EXPECT_EQ(text.rfind("-- (discarded)\n\n", 0), 0u) << text;
}

TEST_F(BatchRun, ApostrophesAndHyphensAreTrimmedButGoinKeepsItsOwn) {
    // The apostrophe at the end stays where letters stand before "in'", in either case, because it
    // marks a dropped g. "in'" alone loses it, as do the other words.
    const struct {
        const char* word;
        const char* trimmed;
    } cases[] = {{"goin'", "goin'"}, {"'tis", "tis"}, {"rock-", "rock"},
                 {"in'", "in"},      {"--a--", "a"},  {"GOIN'", "GOIN'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(trim_batch_word(c.word), c.trimmed);
    }
    run_box("goin' 'tis rock-");
    const std::string text = text_of(long_pane);
    // The form without its g is not in the list, so the word with the g restored is looked up too
    // and its rank is shown below.
    EXPECT_NE(text.find("goin' -en\ngoing RANK:80\n"), std::string::npos) << text;
    EXPECT_NE(text.find("tis (rare, no rank) (Eng)\n"), std::string::npos);
    EXPECT_NE(text.find("rock RANK:2000 (Eng)\n"), std::string::npos);
}

TEST_F(BatchRun, ASingleUnknownWordEndsTheBoxWithAQuestionMark) {
    run_box("zzxq");
    // A word without a transcription puts "?" in the brackets, so the user sees that the lookup
    // did run.
    EXPECT_EQ(text_of(box), "zzxq [? ] ");
    EXPECT_NE(text_of(long_pane).find("zzxq -enbg\n"), std::string::npos);
    // The unknown word is also written into the notes pane.
    EXPECT_NE(text_of(notes).find("zzxq"), std::string::npos);
}

TEST_F(BatchRun, EachPartRunsOnlyWithItsList) {
    // With this list empty the English part is left out altogether, its heading included, and does
    // not report each word as missing.
    english2({});
    run_box("cat dog");
    EXPECT_EQ(text_of(long_pane).find("english"), std::string::npos);
    english2({{"cat", "(1) n # feline"}});
    // Now the other list is empty, so the pane starts directly with the English part. "dog" is no
    // longer in the second English list and shows -en2.
    en_bg({});
    run_box("cat dog");
    EXPECT_EQ(
        text_of(long_pane),
        "2 words found (2 total - 0 discarded):\n\ncat RANK:700 (Eng, Eng2)\ncat (1) n # feline\n\n"
        "dog RANK:701 (Eng)\ndog -en2\n\n");
    EXPECT_EQ(data_file("output.txt").rfind("2 words found", 0), 0u);
}

TEST_F(BatchRun, AFileRunWritesItsResultsBesideTheInput) {
    test::write_file(folder.path() / "words.txt", "cat\r\ndog\r\n");
    platform::MemoryPane input(&window, 1109);
    input.set_text(test::u16((folder.path() / "words.txt").string()));
    // The empty box makes the run ask its question, and the answer must be ready before the call,
    // as no user is there to click.
    test::mem().script_answers({platform::IDYES});
    batch_definitions(batch(&input), clear);
    // The result names are the input's full name with an ending added, so "words.txt" gives
    // "words.txt.result.txt" in the same folder.
    EXPECT_EQ(data_file("words.txt.result.txt").rfind("2 words found (2 total - 0 discarded)", 0),
              0u);
    EXPECT_TRUE(fs::exists(folder.path() / "words.txt.result_bg.txt"));
    // The usual output files stay empty, as a file run sends its text to the result files instead.
    EXPECT_EQ(data_file("output.txt"), "");
    EXPECT_EQ(data_file("output_bg.txt"), "");
}

TEST_F(BatchRun, AFileRunExplainsAPathItCannotUse) {
    platform::MemoryPane input(&window, 1109);
    const std::string folder_path = folder.path().string();
    const struct {
        std::string path;
        // The beginnings of the expected messages, in order and without the question. Only
        // beginnings are compared, since the reason that follows "Cannot open" comes from the
        // system.
        std::vector<std::u16string> starts;
    } cases[] = {
        {"words.txt",
         {u"words.txt is not a valid file name. Specify a full path to the file.\r\n"}},
        {folder_path + "/",
         {u"The search box is empty. Using " + test::u16(folder_path) + u"\r\n",
          u"Cannot open " + test::u16(folder_path) + u", reason: "}},
        {"", {u"The input file can't be empty, try again"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Clears the boxes recorded in the case before, so that the count and the positions below
        // start from zero.
        test::mem().reset();
        input.set_text(test::u16(c.path));
        test::mem().script_answers({platform::IDYES});
        batch_definitions(batch(&input), clear);
        // One box more than the messages, because the question comes first; message n is therefore
        // box n + 1.
        ASSERT_EQ(boxes().size(), c.starts.size() + 1);
        for (std::size_t n = 0; n < c.starts.size(); ++n)
            EXPECT_EQ(boxes()[n + 1].text.rfind(c.starts[n], 0), 0u)
                << test::u8(boxes()[n + 1].text);
    }
}

TEST_F(BatchRun, NoToTheQuestionDefinesNothing) {
    test::mem().script_answers({platform::IDNO});
    batch_definitions(batch(), clear);
    // The question is the only box, so "No" ends the run without a further message.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"Yes/No");
    EXPECT_EQ(boxes()[0].owner, &window) << "the question belongs to the dictionary window";
    EXPECT_EQ(data_file("output.txt"), "");
    EXPECT_EQ(long_pane.text(), u"");
}

}  // namespace
