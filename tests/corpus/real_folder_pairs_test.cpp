// SPDX-License-Identifier: GPL-2.0-or-later
// A folder tree of text pairs made from the sentence pairs of the start folder's catalogue, walked
// and aligned pair by pair into its result folder, twice.
#include "corpus/bgtext.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "foundation/base/encoding.h"
#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "foundation/store/aligned_pairs.h"
#include "foundation/store/word_store.h"
#include "platform/memory_pane.h"
#include "platform/window.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The test takes two folders of this size, so the catalogue must hold at least 120 pairs.
constexpr std::size_t PAIRS_PER_FOLDER = 60;

class RealFolderPairs : public test::RealStartTest {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        // The panes react to a change of their text as the program's windows would: new English
        // text runs the translation with the report pane as its target, new Bulgarian text runs
        // translate_bgtext. Text loaded into a pane is thus processed without a further call from
        // the test.
        english_.set_listener([this](platform::Pane& p, platform::PaneEvent e) {
            if (e != platform::PaneEvent::change) return;
            std::string buffer;
            translate_text(&p, &report_, nullptr, buffer, 0, nullptr, nullptr, 1, "", text_pane_);
        });
        bulgarian_.set_listener([this](platform::Pane& p, platform::PaneEvent e) {
            if (e == platform::PaneEvent::change) translate_bgtext(p, &label_);
        });
    }

    // Folder n of the tree: the next PAIRS_PER_FOLDER catalogue pairs, the English side in
    // Windows-1251, the Bulgarian side in UTF-8 with a byte-order mark.
    void pair_folder(const std::string& name, std::size_t first) {
        // The counter i runs over all records, skipped ones included. For the second folder first
        // is 60: records 0 to 59 are passed over, 60 to 119 are taken, and the loop breaks with i
        // at 120 before counting another.
        std::string en;
        std::string bg;
        std::size_t i = 0;
        for (const arl3_rec& r : list_records(cs_glob_bulk[0])) {
            if (i >= first + PAIRS_PER_FOLDER) break;
            if (i++ < first) continue;
            const aligned_pair parts = aligned_parts(r);
            en += aligned_side_text(parts.english, r.en_end) + " ";
            bg += aligned_side_text(parts.bulgarian, r.bg_end) + " ";
        }
        // A catalogue that is too short ends the loop with a smaller i. The failed assertion
        // leaves only this helper, without writing the files, and the test body goes on.
        ASSERT_EQ(i, first + PAIRS_PER_FOLDER);
        test::write_file(temp_.path() / "tree" / name / "EN_text.txt", en);
        test::write_file(temp_.path() / "tree" / name / "BG_text.txt",
                         "\xEF\xBB\xBF" + cp1251_to_utf8(bg));
    }
    // The names in the result folder holding the text.
    int results_named(const std::string& part) const {
        // The match is on any part of the name, so an index such as .000001 counts all result
        // files of that folder pair.
        int n = 0;
        for (const std::string& name : test::names_in(temp_.path() / "tree_res"))
            n += name.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    // Windows come before the panes and the label that hold their addresses, and the order of
    // these members has to keep that.
    platform::Window text_window_;
    platform::MemoryPane english_{&text_window_, 1171};
    platform::MemoryPane report_{&text_window_, 1170};
    platform::Window bg_window_;
    platform::MemoryPane bulgarian_{&bg_window_, 1303};
    platform::Window label_{&bg_window_, 1304, platform::Kind::label};
    const check_windows text_pane_{.source = check_source::text_pane};
    test::TempFolder temp_{"real_folder_pairs"};
};

// The file index is the thread through both runs. Starting at 1, the two folders take 1 and 2 and
// leave 3; the second run takes 3 and 4 and leaves 5. The same index appears in the report lines
// and as a six-digit suffix on the result files, so results of separate runs do not share names.
TEST_F(RealFolderPairs, EachPairOfATreeIsAlignedIntoTheResultFolderUnderItsOwnIndex) {
    pair_folder("a", 0);
    pair_folder("b", PAIRS_PER_FOLDER);
    // The tree path is handed over in Windows-1251, and the expected report lines are built from
    // the same string.
    const std::string tree = utf16_to_cp1251((temp_.path() / "tree").u16string());
    gl_CORPUS_FILE_INDEX = 1;
    // The second argument is 0 here and 1 in the later run. With 0 the analysis follows the test
    // pass and leaves a csb__ALL2 file for the index; with 1 there is the test pass alone and no
    // such file.
    walk_folder_pairs(tree, 0, english_, bulgarian_, &label_);

    EXPECT_EQ(gl_dir_res, tree + "_res");
    const std::string report = test::read_file(temp_.path() / "tree_res" / "__report.txt");
    for (const std::string& line :
         {"(1) Entering dir: " + tree + "/a\r\n" + tree + "/a/   BG_text.txt   ",
          "File count: 2  " + tree + "/a/\r\n", "(2) Entering dir: " + tree + "/b\r\n",
          "File count: 2  " + tree + "/b/\r\n", std::string("\r\nfile id:1 loops:"),
          std::string("\r\nfile id:2 loops:")})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    EXPECT_GT(results_named(".000001"), 0);
    EXPECT_GT(results_named(".000002"), 0);
    EXPECT_EQ(results_named("csb__ALL2.000002"), 1) << "the analysis followed the test pass";
    EXPECT_EQ(gl_CORPUS_FILE_INDEX, 3);
    // The Bulgarian tokens of the last pair are still in the store after the walk, which shows
    // that the pane's listener ran.
    EXPECT_NE(sen_count(sen_bulgarian), 0);
    // Searching backwards from position 0 tests only the start of the text, the one place where
    // the mark written by pair_folder could show up.
    EXPECT_EQ(test::u8(bulgarian_.text()).rfind("\xEF\xBB\xBF", 0), std::string::npos)
        << "the byte-order mark never reaches the pane";

    // The next run goes on counting.
    walk_folder_pairs(tree, 1, english_, bulgarian_, &label_);
    // The folders are visited again under the numbers 3 and 4, so the number in a report line is
    // the running file index and not the folder's place in the tree.
    const std::string again = test::read_file(temp_.path() / "tree_res" / "__report.txt");
    EXPECT_NE(again.find("(3) Entering dir: " + tree + "/a\r\n"), std::string::npos);
    EXPECT_NE(again.find("(4) Entering dir: " + tree + "/b\r\n"), std::string::npos);
    EXPECT_GT(results_named(".000003"), 0);
    EXPECT_EQ(results_named("csb__ALL2.000003"), 0) << "a test run only";
    EXPECT_EQ(gl_CORPUS_FILE_INDEX, 5);
}

}  // namespace
