// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/folder_tools.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"
#include "tests/tools/text_window.h"
#include "tools/state.h"

namespace {

namespace fs = std::filesystem;
using test::cp;

// Runs the folder tools on small trees built below a temporary folder and checks what stays on
// disk, what the output streams hold and which message boxes were raised. A test lays out files
// with write(), calls a tool with the folder as text and the test window, then compares
// files_below(), read() and box_texts() with literals. The tools also take input from global
// state, such as the lists in m_glob, a list descriptor's count and sz_global, so a test has to
// set that before the call. The last test uses no tree: it feeds text to the word collector
// through a stream.
void write(const fs::path& p, std::string_view bytes) { test::write_file(p, bytes); }

std::string read(const fs::path& p) { return test::read_file(p); }

// Reads back a stream that a tool has just written. C streams need a flush or a repositioning
// between writing and reading, and the rewind also makes the result start at byte 0. The byte is
// held in an int so that 0xFF is not taken for EOF.
std::string read(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string out;
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) out += static_cast<char>(c);
    return out;
}

// The files below the folder, by their paths from it.
std::set<std::string> files_below(const fs::path& folder) {
    // A set makes the comparison independent of the order in which the file system lists entries.
    std::set<std::string> out;
    // The iterator does not descend into linked folders by default. Only regular files are kept,
    // so an empty folder leaves no trace here and a test about one has to look for it itself.
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out.insert(fs::relative(e.path(), folder).generic_string());
    return out;
}

// Repeated texts are kept, so comparing the whole vector also checks how many boxes there were.
std::vector<std::string> box_texts() {
    std::vector<std::string> out;
    for (const auto& b : platform::memory_backend().boxes()) out.push_back(test::u8(b.text));
    return out;
}

class FolderTools : public test::StateTest<reset_tools_state> {
protected:
    fs::path root() const { return temp_.path(); }
    static std::string path_text(const fs::path& p) { return p.string(); }
    // Call this after giving list_a_ and list_b_ their words. A list the test left alone is
    // installed too, as an empty one.
    void install_lists() {
        list_a_.install(m_glob[FIRST_WORK_LIST]);
        // The two lists are two slots apart; the slot between them is not touched.
        list_b_.install(m_glob[FIRST_WORK_LIST + 2]);
    }

    test::TempFolder temp_{"folder_tools"};
    test::TestList list_a_;
    test::TestList list_b_;
};

// The tree holds one link to a file and one to a folder, both leading outside it. Removing the
// tree must remove the links themselves and leave keep.txt with its text.
TEST_F(FolderTools, DeleteFolderRemovesTheTreeButNothingALinkPointsTo) {
    const fs::path tree = root() / "audio_opus";
    write(tree / "one.opus", "1");
    write(tree / "sub" / "two.opus", "2");
    fs::create_directories(tree / "empty");
    write(root() / "outside" / "keep.txt", "keep");
    fs::create_symlink(root() / "outside" / "keep.txt", tree / "sub" / "link.txt");
    fs::create_directory_symlink(root() / "outside", tree / "sub" / "linked_folder");

    delete_folder(path_text(tree), test_text_window());
    EXPECT_TRUE(fs::exists(tree / "one.opus")) << "nothing happens while no audio list is loaded";

    // A count of 1 is enough to open the gate that stopped the first call; no list entries are
    // needed.
    descriptor(LIST_B_ENGLISH_AO5).count = 1;
    // The trailing slash checks that this spelling of the path works as well as the bare one.
    delete_folder(path_text(tree) + "/", test_text_window());
    EXPECT_FALSE(fs::exists(tree));
    EXPECT_EQ(read(root() / "outside" / "keep.txt"), "keep");
    // A tool that changes into the folders it empties has to be back where it started when it
    // returns.
    EXPECT_EQ(fs::current_path(), root());
    EXPECT_TRUE(boxes().empty());

    // The count is still 1 here, so it is the missing folder that is tested and not the closed
    // gate.
    delete_folder(path_text(root() / "missing"), test_text_window());
    EXPECT_TRUE(boxes().empty()) << "a folder that is not there is passed over silently";
}

TEST_F(FolderTools, NumberedNamesArePaddedToFiveDigits) {
    const fs::path f = root() / "books";
    // The content of a file is its old name, so a file that took another's place could be
    // recognised by its text.
    for (const char* name : {"7-title", "12345-title", "123456-title", "-x", "plain", "42-a"})
        write(f / name, name);
    // 42-a would be padded to 00042-a, which this file already holds. Both must survive under
    // their own names.
    write(f / "00042-a", "older");
    write(f / "deeper" / "3-sub", "sub");
    EXPECT_EQ(rename_files_folder05(path_text(f), test_text_window()), 0);
    EXPECT_EQ(files_below(f),
              (std::set<std::string>{"00007-title", "12345-title", "123456-title", "-x", "plain",
                                     "42-a", "00042-a", "deeper/00003-sub"}));
    EXPECT_EQ(read(f / "00042-a"), "older") << "a name another file has is not taken";
    // Both texts are the same, so the check does not depend on the order in which the files are
    // met.
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"DDD", "DDD"}));
    EXPECT_EQ(rename_files_folder05(path_text(root() / "missing"), test_text_window()), -1);
}

TEST_F(FolderTools, TheLeadingNumberDecidesTheZerosOfTheCleanRename) {
    // The zeros follow from the value of the leading number, not from the digits already written.
    // 12x has the value 12 and gets three zeros; 00012x has the same value and gets three more,
    // giving 00000012x. -3a gets four, placed before the sign. A value of 0, as in abc and 0abc,
    // leaves the name alone, and six digits leave it alone with a box.
    const struct {
        const char* name;
        const char* renamed;
        bool box;
    } cases[] = {{"12x", "00012x", false},    {"00012x", "00000012x", false},
                 {"7", "00007", false},       {"-3a", "0000-3a", false},
                 {"999y", "00999y", false},   {"1000z", "01000z", false},
                 {"12345b", "12345b", false}, {"123456", "123456", true},
                 {"abc", "abc", false},       {"0abc", "0abc", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes and the folder are both cleared for each case, since the checks below compare
        // complete contents.
        platform::memory_backend().reset();
        const fs::path f = root() / "clean";
        fs::remove_all(f);
        write(f / c.name, "x");
        EXPECT_EQ(rename_files_folder05clean(path_text(f), test_text_window()), 0);
        EXPECT_EQ(files_below(f), std::set<std::string>{c.renamed});
        EXPECT_EQ(box_texts(),
                  c.box ? std::vector<std::string>{"DDD"} : std::vector<std::string>{});
    }
}

// The numbers of the top folder are 1, 2, 5 and 5 again, so 3 and 4 are missing and the repeated 5
// adds nothing. The subfolder is counted afresh from 1: its only number is 3, so 1 and 2 are
// missing. x.txt and noseparator carry no number.
TEST_F(FolderTools, GapsInTheNumberedNamesAreListedPerFolder) {
    const fs::path f = root() / "sfb";
    for (const char* name :
         {"00005.txt", "00001.txt", "00002.txt", "00005-b.txt", "x.txt", "noseparator"})
        write(f / name, "");
    write(f / "more" / "00003-c.sfb", "");
    std::FILE* numbers = std::tmpfile();
    std::FILE* downloads = std::tmpfile();
    EXPECT_EQ(missing_files_folder05(path_text(f), numbers, downloads, test_text_window()), 0);
    EXPECT_EQ(read(numbers), "3 4 \r\n\r\n" + cp("\r\nOбщо 2") + "1 2 \r\n" + cp("\r\nOбщо 2"));
    const std::string host = "https://" + std::string(LIBRARY_HOST);
    // The addresses use the number without its padding, and come in the same order as the gaps.
    EXPECT_EQ(read(downloads), host + "/book/3.sfb\r\n" + host + "/book/4.sfb\r\n" + host +
                                   "/book/1.sfb\r\n" + host + "/book/2.sfb\r\n");
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"DDD 2", "DDD"}));
    std::fclose(numbers);
    std::fclose(downloads);
}

// The size limit lies between 499'998 bytes, copied, and 499'999, not copied. An empty file and a
// name without a leading digit are left out as well. The target path is made of the last two
// folder names only, so 5deep lands in books/deeper and not in shelf/books/deeper.
TEST_F(FolderTools, SmallNumberedFilesAreCopiedByParentAndFolderName) {
    const fs::path books = root() / "shelf" / "books";
    write(books / "1big", std::string(499'998, 'x'));
    write(books / "2big", std::string(499'999, 'x'));
    write(books / "3empty", "");
    write(books / "a1", "small");
    write(books / "4small", "small");
    write(books / "deeper" / "5deep", "deep");
    EXPECT_EQ(
        folder_files_copy_by_size(path_text(books), path_text(root() / "out"), test_text_window()),
        0);
    EXPECT_EQ(
        files_below(root() / "out"),
        (std::set<std::string>{"shelf/books/1big", "shelf/books/4small", "books/deeper/5deep"}));
    // The size is compared to show that the largest accepted file arrives whole.
    EXPECT_EQ(read(root() / "out" / "shelf" / "books" / "1big").size(), 499'998u);
}

TEST_F(FolderTools, TheFileListNamesEveryFileWithItsSize) {
    const fs::path f = root() / "list";
    write(f / "b.txt", "12345");
    write(f / "A.txt", "");
    write(f / "sub" / "c.txt", "1");
    // This link leads back above the listed folder. Following it would list files again, and the
    // count of 3 below would not hold.
    fs::create_symlink(root(), f / "sub" / "loop");
    std::FILE* names = std::tmpfile();
    std::FILE* sizes = std::tmpfile();
    std::int32_t count = 0;
    // Starting from 10 shows that the sizes are added to the total: 10 + 0 + 5 + 1 = 16. The
    // counter of empty files ends at 1, for A.txt.
    sz_global = 10;
    EXPECT_EQ(folder_file_list(path_text(f), names, sizes, count, test_text_window()), 0);
    EXPECT_EQ(read(names), "A.txt\r\nb.txt\r\nc.txt\r\n");
    const std::string top = path_text(f) + "/";
    EXPECT_EQ(read(sizes), top + "A.txt  0\r\n" + top + "b.txt  5\r\n" + top + "sub/c.txt  1\r\n");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(sz_global, 16u);
    EXPECT_EQ(fl_ct_global_zero, 1);
    std::fclose(names);
    std::fclose(sizes);
}

TEST_F(FolderTools, AFolderThatCannotBeEnteredIsReportedAndTheRestListed) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser enters every folder";
    const fs::path f = root() / "list";
    write(f / "a.txt", "1");
    write(f / "closed" / "b.txt", "2");
    write(f / "open" / "c.txt", "3");
    fs::permissions(f / "closed", fs::perms::none);
    std::vector<std::string> names;
    EXPECT_EQ(folder_make_array(path_text(f), names, test_text_window()), 0);
    // Access is given back before the checks, because an ASSERT may leave the test early and the
    // folder's content could not be removed while it is closed.
    fs::permissions(f / "closed", fs::perms::owner_all);
    const std::string top = path_text(f) + "/";
    EXPECT_EQ(names, (std::vector<std::string>{top + "a.txt", top + "open/c.txt"}));
    ASSERT_EQ(boxes().size(), 1u);
    // Only the start is compared, since the reason comes after it and depends on the system.
    EXPECT_TRUE(box_texts()[0].starts_with("Cannot change to folder " + top + "closed, reason: "));
}

TEST_F(FolderTools, SizesOfNamesPairWithTheArray) {
    const fs::path f = root() / "pair";
    write(f / "one", "");
    write(f / "sub" / "two", "");
    std::int64_t size = 0;
    std::int32_t count = 0;
    folder_size_of_names(path_text(f), size, count, test_text_window());
    std::vector<std::string> names;
    folder_make_array(path_text(f), names, test_text_window());
    ASSERT_EQ(count, 2);
    EXPECT_EQ(names.size(), 2u);
    // The size is the length of both full paths plus one byte for each of the two names.
    EXPECT_EQ(size, static_cast<std::int64_t>(names[0].size() + names[1].size() + 2));
    // Values other than zero are planted so that the zeros below prove the call resets both.
    size = 5;
    count = 7;
    folder_size_of_names(path_text(root() / "missing"), size, count, test_text_window());
    EXPECT_EQ(size, 0);
    EXPECT_EQ(count, 0);
}

// A copy into the walked tree wrote over its own source.
TEST_F(FolderTools, ACopyNeverWritesOverASource) {
    // No list is installed, so both files count as missing. Copies go flat into the destination:
    // sub/b.txt becomes tree/b.txt, while a.txt would be copied onto itself. That refusal raises a
    // box, yet the call still returns 0.
    const fs::path tree = root() / "tree";
    write(tree / "a.txt", "A");
    write(tree / "sub" / "b.txt", "B");
    EXPECT_EQ(folder_files_missing_in_a_txt(path_text(tree), path_text(tree), test_text_window()),
              0);
    EXPECT_EQ(read(tree / "a.txt"), "A");
    EXPECT_EQ(read(tree / "sub" / "b.txt"), "B");
    EXPECT_EQ(read(tree / "b.txt"), "B");
    ASSERT_EQ(boxes().size(), 1u) << "the file copied onto itself is refused";
    EXPECT_TRUE(box_texts()[0].starts_with("Cannot open " + path_text(tree) + "/a.txt"));

    platform::memory_backend().reset();
    // An entry matches with or without the extension and in either case: "a" finds a.txt and
    // "B.TXT" finds b.txt.
    list_a_ = test::TestList{{"a", std::nullopt}, {"B.TXT", std::nullopt}};
    install_lists();
    EXPECT_EQ(folder_files_in_a_txt(path_text(tree), path_text(tree / "out"), test_text_window()),
              0);
    EXPECT_EQ(files_below(tree / "out"), (std::set<std::string>{"a.txt", "b.txt"}))
        << "the destination inside the tree is not walked";
    EXPECT_TRUE(boxes().empty());
}

// b.txt is named by both lists and still goes to missing_in_a, while a.txt and c.txt, named by
// list A alone, do not. The second tool copies whatever list A names, b.txt included. c.txt is
// found through the entry that wraps its name.
TEST_F(FolderTools, TheListsDecideWhichFilesAreCopied) {
    const fs::path f = root() / "src";
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) write(f / name, name);
    list_a_ =
        test::TestList{{"a", std::nullopt}, {"B.TXT", std::nullopt}, {"оук_c_оук.", std::nullopt}};
    list_b_ = test::TestList{{"b", std::nullopt}};
    install_lists();
    EXPECT_EQ(folder_files_missing_in_a_txt(path_text(f), path_text(root() / "missing_in_a"),
                                            test_text_window()),
              0);
    EXPECT_EQ(files_below(root() / "missing_in_a"), (std::set<std::string>{"b.txt", "d.txt"}));
    EXPECT_EQ(folder_files_in_a_txt(path_text(f), path_text(root() / "in_a"), test_text_window()),
              0);
    EXPECT_EQ(files_below(root() / "in_a"), (std::set<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(read(root() / "in_a" / "c.txt"), "c.txt");
}

// The flag chooses between deleting by list A and deleting everything. The counter is carried on
// between calls: one file by the list, then the remaining two, makes 3.
TEST_F(FolderTools, FilesAreDeletedByListOrAllTheFoldersStaying) {
    const fs::path f = root() / "del";
    write(f / "a.txt", "");
    write(f / "sub" / "b.txt", "");
    write(f / "sub" / "c.txt", "");
    list_a_ = test::TestList{{"B.TXT", std::nullopt}};
    install_lists();
    std::int32_t deleted = 0;
    EXPECT_EQ(folder_delete_files_in_a_txt(path_text(f), false, deleted, test_text_window()), 0);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(files_below(f), (std::set<std::string>{"a.txt", "sub/c.txt"}));
    EXPECT_EQ(folder_delete_files_in_a_txt(path_text(f), true, deleted, test_text_window()), 0);
    EXPECT_EQ(deleted, 3);
    EXPECT_TRUE(files_below(f).empty());
    EXPECT_TRUE(fs::is_directory(f / "sub"));
}

TEST_F(FolderTools, FilesMissingFromTheListAreDeletedOnYes) {
    const fs::path f = root() / "ask";
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) write(f / name, "");
    list_a_ = test::TestList{{"a", std::nullopt}};
    install_lists();
    // The answers are used up in the order of the questions: yes for b.txt, no for c.txt. a.txt is
    // in the list and raises no question, hence two boxes.
    platform::memory_backend().script_answers({platform::IDYES, platform::IDNO});
    EXPECT_EQ(folder_delete_files_missing_in_a_txt(path_text(f), test_text_window()), 0);
    EXPECT_EQ(files_below(f), (std::set<std::string>{"a.txt", "c.txt"}));
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(test::u8(boxes()[0].text), "Delete: " + path_text(f) + "/b.txt");
    EXPECT_EQ(boxes()[0].caption, u"?");
    EXPECT_EQ(boxes()[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION);
}

TEST_F(FolderTools, AllWordsButTheFirstOfEachLineAreCollected) {
    // The letter tables, the limits and the slot have to be ready before the pass collects words
    // into it, and the slot must be finished before its records are read.
    init_ascii_LETTERS_arrays(charset_settings{});
    set_gmake4_limits();
    gmake4(FOLDER_WORDS_SLOT);
    std::FILE* f = std::tmpfile();
    // The first line gives second and third, the next one_two as a single word and 42. Of the
    // three words parted by lone carriage returns only last is collected.
    const std::string text = "first second third\r\nnext one_two 42\n\nalone\r after\rlast";
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    audio8_first_pass(f);
    std::fclose(f);
    FinishGmakeAlpha4(FOLDER_WORDS_SLOT);
    std::vector<std::string> words;
    // g_nd4 is one past the last record. The words come out sorted, digits before letters.
    for (const g_rec* r = g_floor4[FOLDER_WORDS_SLOT]; r < g_nd4[FOLDER_WORDS_SLOT]; ++r)
        words.emplace_back(r->str);
    EXPECT_EQ(words, (std::vector<std::string>{"42", "last", "one_two", "second", "third"}));
}

}  // namespace
