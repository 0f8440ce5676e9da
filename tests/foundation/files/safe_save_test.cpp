// SPDX-License-Identifier: GPL-2.0-or-later
// Saving whole or not at all: a save that fails at any step (opening, writing, syncing, closing,
// renaming) leaves the old file byte for byte, removes its temporary file and says so in a box;
// the run count "set.txt" and the output files are saved the same way.
#include "foundation/files/safe_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/program_windows.h"
#include "foundation/files/output_names.h"
#include "foundation/files/run_counter.h"
#include "foundation/files/state.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The tests share one pattern: write the older files, arm gl_failing_save_step, run a save, disarm
// it, then check the bytes on disk, the number of entries in the folder and the boxes shown. The
// temporary folder is the current folder, so a bare name given to a save and the path from at()
// mean the same file as long as a test does not change the current folder.
class SafeSave : public test::StateTest<reset_files_state> {
protected:
    void SetUp() override {
        // An override hides the base set-up, so it has to be called by name.
        StateTest::SetUp();
        fs::current_path(folder_.path());
    }
    fs::path at(std::string_view name) const { return folder_.path() / name; }
    // No temporary file is left beside the saved one.
    std::size_t files() const {
        // Entries are counted without going into subfolders, and a folder counts as one. A
        // forgotten "list.txt.tmp" would raise the count by one.
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()));
    }

    test::TempFolder folder_{"safe_save"};
};

// One step at which a save is made to fail, with the two ends of the box it must bring: box_start
// stands before the file name, reason holds the error number after it.
struct FailingStep {
    const char* name;
    SaveStep step;
    const char16_t* box_start;
    const char16_t* reason;
};

// The numbers are Linux errno values: 13 is EACCES, 28 is ENOSPC and 5 is EIO. Only a failed
// opening says "Cannot open"; the four later steps share "Cannot save".
constexpr FailingStep FAILING_STEPS[] = {
    {"open", SaveStep::open, u"\r\nCannot open ", u"(errno = 13)."},
    {"write (a full disk)", SaveStep::write, u"\r\nCannot save ", u"(errno = 28)."},
    {"sync", SaveStep::sync, u"\r\nCannot save ", u"(errno = 5)."},
    {"close", SaveStep::close, u"\r\nCannot save ", u"(errno = 5)."},
    {"rename", SaveStep::rename, u"\r\nCannot save ", u"(errno = 13)."},
};

TEST_F(SafeSave, AFileIsReplacedWholeAndKeepsItsPermissions) {
    test::write_file(at("list.txt"), "an older and longer text");
    // Access for the owner alone differs from what a newly created file usually gets, so a
    // replacement that did not copy the old file's permissions would show below.
    fs::permissions(at("list.txt"), fs::perms::owner_read | fs::perms::owner_write);
    // The new text has 3 bytes against 24 before, so a tail left over from the old text would be
    // seen.
    EXPECT_TRUE(save_file("list.txt", "new"));
    EXPECT_EQ(test::read_file(at("list.txt")), "new");
    EXPECT_EQ(fs::status(at("list.txt")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // Three edge cases in one call: a name in code page bytes that must reach the disk as
    // Cyrillic, no older file to replace, and empty content, which must still make a file.
    EXPECT_TRUE(save_file(test::cp("нов.txt"), ""));
    EXPECT_EQ(test::read_file(at("нов.txt")), "");
    EXPECT_EQ(files(), 2u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SafeSave, ASaveFailingAtAnyStepLeavesTheOldFileAsItWas) {
    for (const FailingStep& f : FAILING_STEPS) {
        SCOPED_TRACE(f.name);
        // Boxes pile up in the backend, so they are cleared for each row; the count of one below
        // then belongs to this row alone.
        platform::memory_backend().reset();
        test::write_file(at("list.txt"), "old\r\n");
        gl_failing_save_step = f.step;
        EXPECT_FALSE(save_file("list.txt", "new\r\n"));
        // The step is a global, so it is put back before the checks and cannot leak into the next
        // row or test.
        gl_failing_save_step = SaveStep::none;
        EXPECT_EQ(test::read_file(at("list.txt")), "old\r\n");
        EXPECT_EQ(files(), 1u) << "the temporary file is gone";
        // ASSERT stops the test here, because the lines below read boxes()[0] and would index an
        // empty list after a mere EXPECT.
        ASSERT_EQ(boxes().size(), 1u);
        const std::u16string& text = boxes()[0].text;
        EXPECT_TRUE(text.starts_with(std::u16string(f.box_start) + u"list.txt, reason: "))
            << test::u8(text);
        EXPECT_NE(text.find(f.reason), std::u16string::npos) << test::u8(text);
        // The assurance that the file is untouched is required for the steps after opening; the
        // row for opening is not checked for it.
        if (f.step != SaveStep::open) {
            EXPECT_NE(text.find(u"The file is as it was."), std::u16string::npos);
        }
        EXPECT_EQ(boxes()[0].caption, u"Oops!");
    }
}

TEST_F(SafeSave, ASaveThatIsNotCommittedIsThrownAway) {
    test::write_file(at("list.txt"), "old");
    {
        // The inner block ends without commit(), so it is the destructor that must close and
        // remove the temporary file.
        SavedFile file("list.txt");
        ASSERT_TRUE(file);
        std::fputs("half of the new", file.get());
        // Until the commit, the new text lives beside the target under its name plus ".tmp", and
        // the target itself is not touched.
        EXPECT_TRUE(fs::exists(at("list.txt.tmp")));
    }
    EXPECT_EQ(test::read_file(at("list.txt")), "old");
    EXPECT_EQ(files(), 1u);
    // Dropping a save is a normal way out and not a failure, so no box appears.
    EXPECT_TRUE(boxes().empty());
    // The save's paths are fixed when it begins: a change of folder does not move it.
    SavedFile file("list.txt");
    fs::create_directory(at("elsewhere"));
    fs::current_path(at("elsewhere"));
    std::fputs("new", file.get());
    // The current folder is now "elsewhere". Were the name resolved only at the commit, the text
    // would land in elsewhere/list.txt and the old file would stay.
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(test::read_file(at("list.txt")), "new");
    EXPECT_FALSE(file.commit()) << "a committed save is closed";
}

TEST_F(SafeSave, SavesCommittedTogetherLandInTheirFolders) {
    fs::create_directory(at("other"));
    test::write_file(at("a.txt"), "old a");
    test::write_file(at("other") / "c.txt", "old c");
    SavedFile a("a.txt");
    SavedFile b("b.txt");
    // This target lies in another folder than the other two, so the group has to finish its saves
    // in more than one folder.
    SavedFile c("other/c.txt");
    SavedFile closed;
    std::fputs("new a", a.get());
    std::fputs("new b", b.get());
    std::fputs("new c", c.get());
    // The list holds a null pointer and a save that was never opened. Both must be passed over
    // without a box and without stopping the saves that follow them.
    SavedFile* const saves[] = {&a, nullptr, &b, &closed, &c};
    // The result counts the saves that reached their files: five entries, of which a, b and c
    // count.
    EXPECT_EQ(commit_together(saves), 3u);
    EXPECT_EQ(test::read_file(at("a.txt")), "new a");
    EXPECT_EQ(test::read_file(at("b.txt")), "new b");
    EXPECT_EQ(test::read_file(at("other") / "c.txt"), "new c");
    EXPECT_EQ(files(), 3u) << "a.txt, b.txt and the folder, without temporary files";
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(a.commit()) << "a save committed together is closed";
}

// A save of a group that fails must not take the others down with it, nor leave its temporary.
TEST_F(SafeSave, ASaveFailingInAGroupLeavesItsFileAndTheOthersAreSaved) {
    test::write_file(at("a.txt"), "old a");
    SavedFile a("a.txt");
    SavedFile b("b.txt");
    std::fputs("new a", a.get());
    std::fputs("new b", b.get());
    // A folder put where b.txt goes after its save began: the rename cannot replace it.
    fs::create_directories(at("b.txt") / "inside");
    // The save that will fail stands first, so a.txt being saved shows that the group goes on
    // after a failure.
    SavedFile* const saves[] = {&b, &a};
    EXPECT_EQ(commit_together(saves), 1u);
    EXPECT_EQ(test::read_file(at("a.txt")), "new a");
    // The folder "inside" keeps b.txt from being empty, and a file cannot be renamed over a
    // folder. The failure here comes from the file system itself and not from
    // gl_failing_save_step.
    EXPECT_TRUE(fs::is_directory(at("b.txt") / "inside"));
    EXPECT_FALSE(fs::exists(at("b.txt.tmp")));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.starts_with(u"\r\nCannot save b.txt, reason: "))
        << test::u8(boxes()[0].text);
}

TEST_F(SafeSave, AGroupFailingAtAnyStepLeavesEveryOldFileAsItWas) {
    for (const FailingStep& f : FAILING_STEPS) {
        // Opening happens in the SavedFile constructor, before the step is armed below, so a group
        // commit cannot fail there.
        if (f.step == SaveStep::open) continue;
        SCOPED_TRACE(f.name);
        platform::memory_backend().reset();
        test::write_file(at("a.txt"), "old a");
        test::write_file(at("b.txt"), "old b");
        SavedFile a("a.txt");
        SavedFile b("b.txt");
        std::fputs("new a", a.get());
        std::fputs("new b", b.get());
        gl_failing_save_step = f.step;
        SavedFile* const saves[] = {&a, &b};
        EXPECT_EQ(commit_together(saves), 0u);
        gl_failing_save_step = SaveStep::none;
        EXPECT_EQ(test::read_file(at("a.txt")), "old a");
        EXPECT_EQ(test::read_file(at("b.txt")), "old b");
        EXPECT_EQ(files(), 2u) << "the temporary files are gone";
        // Each failed save of the group reports for itself, in the order of the list.
        ASSERT_EQ(boxes().size(), 2u);
        EXPECT_TRUE(boxes()[0].text.starts_with(u"\r\nCannot save a.txt, reason: "));
        EXPECT_TRUE(boxes()[1].text.starts_with(u"\r\nCannot save b.txt, reason: "));
        EXPECT_NE(boxes()[1].text.find(f.reason), std::u16string::npos)
            << test::u8(boxes()[1].text);
    }
}

TEST_F(SafeSave, ARunCountThatCannotBeSavedLeavesSetTxtAsItWas) {
    fs::create_directories(at("alt"));
    dir_alt = at("alt").u16string();
    for (const FailingStep& f : FAILING_STEPS) {
        SCOPED_TRACE(f.name);
        platform::memory_backend().reset();
        // The file is written anew for each row, so a row that damaged it cannot hide behind the
        // next.
        test::write_file(at("alt") / "set.txt", "1000100");
        gl_failing_save_step = f.step;
        update_counter_file();
        gl_failing_save_step = SaveStep::none;
        EXPECT_EQ(test::read_file(at("alt") / "set.txt"), "1000100");
        EXPECT_FALSE(fs::exists(at("alt") / "set.txt.tmp"));
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_TRUE(boxes()[0].text.starts_with(std::u16string(f.box_start) + u"set.txt"))
            << test::u8(boxes()[0].text);
    }
    // The failed tries above leave no trace in the stored number: the one update that succeeds
    // takes it from 1000100 to 1000197 and leaves run_counter at 2.
    update_counter_file();
    EXPECT_EQ(test::read_file(at("alt") / "set.txt"), "1000197");
    EXPECT_EQ(run_counter, 2);
}

TEST_F(SafeSave, AnOutputThatCannotBeSavedLeavesTheOlderOutputAsItWas) {
    platform::Window main;
    // The box about an output must belong to the main window. A real window is set here so that
    // the owner check at the end does not compare null with null.
    platform::main_window() = &main;
    fs::create_directories(at("start"));
    start_dir = at("start").u16string() + u"/";
    for (const FailingStep& f : FAILING_STEPS) {
        SCOPED_TRACE(f.name);
        platform::memory_backend().reset();
        test::write_file(at("start") / "FREQ.txt", "older report");
        gl_failing_save_step = f.step;
        SavedFile out = generate_file_from_dropped_or_predifined("FREQ");
        // When opening is the failing step, the returned save is empty and has no stream to write
        // to. Its commit() must still return false, and without a second box, since the failed
        // opening has already shown one.
        if (out) std::fputs("new report", out.get());
        EXPECT_FALSE(out.commit());
        gl_failing_save_step = SaveStep::none;
        EXPECT_EQ(test::read_file(at("start") / "FREQ.txt"), "older report");
        EXPECT_FALSE(fs::exists(at("start") / "FREQ.txt.tmp"));
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_TRUE(boxes()[0].text.starts_with(std::u16string(f.box_start) + u"FREQ.txt"))
            << test::u8(boxes()[0].text);
        EXPECT_EQ(boxes()[0].owner, platform::main_window());
    }
}

}  // namespace
