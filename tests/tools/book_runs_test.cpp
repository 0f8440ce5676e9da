// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/book_runs.h"
#include "tests/tools/text_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/tokens.h"
#include "platform/memory_pane.h"
#include "platform/window.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"
#include "tests/tools/book_fixture.h"
#include "tools/book_results.h"
#include "tools/folder_tools.h"
#include "tools/state.h"
#include "tools/text_study.h"

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::names_in;

// Runs the two folder walks, dir_to_list_bulk_context234 with its mode number and
// dir_to_list_bulk3, over small trees of books. The fixture writes the books into one temporary
// folder and directs the output to another through gl_dir_res, and the tests then check the files
// made, the global counters, the right token array and pane, and the boxes. A ReportSpy set as
// gl_fl_stat sees the report while the walk is still going, which lets a test change the tree or
// cancel in between. The counters add up over several walks within one test unless it clears them.
constexpr std::string_view BOM = "\xEF\xBB\xBF";

// A run report that calls back on every line written to it, so a test can act in the middle of
// a run (set the cancel flag, take a book or a folder away).
class ReportSpy {
public:
    // Builds a stdio stream whose writes end in on_line, so the walk can write its report as to a
    // file. The callback runs inside that write, before the walk goes on.
    explicit ReportSpy(std::function<void(const std::string&)> on_line)
        : on_line_(std::move(on_line)) {
        cookie_io_functions_t io{};
        // The C interface takes a plain function pointer, so the lambda captures nothing and gets
        // the object back through the cookie.
        io.write = [](void* self, const char* data, std::size_t n) -> ssize_t {
            auto* spy = static_cast<ReportSpy*>(self);
            spy->text_.append(data, n);
            // The text is stored before the callback runs, so a callback that reads text() finds
            // the current piece in it.
            spy->on_line_(std::string(data, n));
            // Reports the whole piece as taken; a smaller number would look like a write error to
            // stdio.
            return static_cast<ssize_t>(n);
        };
        file_ = ::fopencookie(this, "w", io);
        // Without buffering the callback runs as the report is written. With a buffer it could
        // come long after the walk had passed the point the test wants to act on.
        std::setvbuf(file_, nullptr, _IONBF, 0);
    }
    ~ReportSpy() { std::fclose(file_); }
    // The stream keeps this object's address as its cookie, and the destructor closes the stream,
    // so a copy would close it a second time.
    ReportSpy(const ReportSpy&) = delete;
    ReportSpy& operator=(const ReportSpy&) = delete;

    std::FILE* file() const { return file_; }
    const std::string& text() const { return text_; }

private:
    std::function<void(const std::string&)> on_line_;
    std::string text_;
    std::FILE* file_ = nullptr;
};

// Adds a tree to walk and a separate result folder to the windows and tables of BookTest.
class BookRuns : public test::BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        gl_dir_res = results_.path().string();
    }
    void TearDown() override {
        // A test's ReportSpy is a local and has closed its stream by now, so the global would
        // point at a dead stream during the rest of the teardown.
        gl_fl_stat = nullptr;
        BookTest::TearDown();
    }
    // Writes a book below the tree and makes the folders on its way, so "sub/b.txt" also creates
    // the sub-folder to be walked. Tests call it again with the same name to replace a book.
    fs::path book(const fs::path& relative, std::string_view bytes) {
        const fs::path p = tree_.path() / relative;
        fs::create_directories(p.parent_path());
        test::write_file(p, bytes);
        return p;
    }
    std::string top() const { return tree_.path().string(); }
    // The first word of the right token array in UTF-8, or "" when the array holds none; it shows
    // which encoding a book was read in.
    static std::string first_word() {
        return sen_count(sen_right) > 0 ? test::u8_of_cp(sen_word(*sen_right.floor)) : "";
    }

    test::TempFolder tree_{"book_runs_tree"};
    test::TempFolder results_{"book_runs_results"};
};

// Empty files raise the total and the zero counter but not the non-zero one, and the folder's line
// in the report gives a file count of 0.
TEST_F(BookRuns, AFolderOfEmptyFilesIsOnlyCounted) {
    book("a.txt", "");
    book("b.txt", "");
    ReportSpy report([](const std::string&) {});
    gl_fl_stat = report.file();
    EXPECT_EQ(dir_to_list_bulk_context234(top(), 4, test_text_window()), 0u);
    EXPECT_EQ(fl_ct_global, 2);
    EXPECT_EQ(fl_ct_global_zero, 2);
    EXPECT_EQ(fl_ct_global_nonzero, 0);
    EXPECT_EQ(sz_global, 0u);
    EXPECT_NE(report.text().find("\r\nFolder Size 0  File count: 0  " + top() + "/\r\n\r\n"),
              std::string::npos)
        << report.text();
    EXPECT_TRUE(boxes().empty());
}

// A byte-order mark decides for UTF-8 even without Cyrillic. Without one, the book needs all of а,
// е, о and и, in small or capital letters, to be taken as UTF-8; otherwise it is read as
// Windows-1251 and a box warns about it.
TEST_F(BookRuns, EachBookIsReadInTheEncodingItShows) {
    const struct {
        const char* name;
        std::string bytes;
        const char* first_word;  // what translate4 saw first; "" for none
        int utf8_header;
        int ansi;
        const char* box;  // the warning, "" for none
    } cases[] = {
        {"byte-order mark", std::string(BOM) + "дума", "дума", 1, 0, ""},
        {"UTF-8 by its letters", "а е о и", "а", 0, 0, ""},
        {"capital UTF-8 letters", "А Е О И", "А", 0, 0, ""},
        {"UTF-8 without all four letters", "дума", "", 0, 1, "ANSI file, make sure it's UTF8: b"},
        {"RTF", "{\\rtf1 x}", "", 0, 0, "RTF file, make sure it's UTF8: b"},
        {"Windows-1251", cp("дума"), "дума", 0, 1, "ANSI file, make sure it's UTF8: b"},
        {"byte-order mark without Cyrillic", std::string(BOM) + "word", "word", 1, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the boxes of the case before, so the count below belongs to this book alone.
        platform::memory_backend().reset();
        fs::remove_all(tree_.path() / "b");
        book("b", c.bytes);
        smakeR();
        dir_to_list_bulk_context234(top(), 4, test_text_window());
        EXPECT_EQ(gl_fg_utf8header, c.utf8_header);
        EXPECT_EQ(gl_fg_ansi, c.ansi);
        EXPECT_EQ(gl_isFromFile, 1);
        // That book's UTF-8 bytes are read as Windows-1251, so its first word comes out garbled;
        // the table's "" is no expectation there.
        if (std::string_view(c.name) != "UTF-8 without all four letters") {
            EXPECT_EQ(first_word(), c.first_word);
        }
        if (*c.box == '\0') {
            EXPECT_TRUE(boxes().empty());
        } else {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(test::u8(boxes()[0].text), c.box);
        }
    }
    // The pane still shows the RTF text after the two later cases, so this walk does not put
    // ordinary books into it.
    EXPECT_EQ(right_.text(), u"x") << "the RTF book is in the right pane";
}

// A book with mixed line ends sets a single flag: "a\r\nb\nc" counts as CR LF and "a\nb\rc" as LF.
// A book without line ends sets none.
TEST_F(BookRuns, LineEndsAreNotedAsForAnOpenedFile) {
    const struct {
        const char* text;
        int crlf, lf, cr;
    } cases[] = {{"a\r\nb\nc", 1, 0, 0}, {"a\nb\rc", 0, 1, 0}, {"a\rb", 0, 0, 1}, {"ab", 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The same file is overwritten for each case, so the walk meets one book and the flags are
        // that book's.
        book("b", std::string(BOM) + c.text);
        dir_to_list_bulk_context234(top(), 4, test_text_window());
        EXPECT_EQ(gl_0D0A, c.crlf);
        EXPECT_EQ(gl_0A, c.lf);
        EXPECT_EQ(gl_0D, c.cr);
    }
}

// The first book fits Windows-1251 and leaves no file, yet it uses up number 0, so the copies
// start at 000001 and the index ends at 3.
TEST_F(BookRuns, ModeFiveCopiesOnlyABookThatNeededAReplacement) {
    book("a.txt", std::string(BOM) + "дума");
    const std::string fitting = std::string(BOM) + "Łódź дума";
    const std::string foreign = std::string(BOM) + "Ω дума";
    book("b.txt", fitting);
    book("c.txt", foreign);
    dir_to_list_bulk_context234(top(), BOOK_RUN_ANSI_COPIES, test_text_window());
    // Three files come from the book whose letters have plain Latin substitutes and two from the
    // one with Omega, for which no (ANSI2) version is made.
    EXPECT_EQ(names_in(results_.path()),
              (std::set<std::string>{"(ANSI)000001_b.txt", "(ANSI2)000001_b.txt", "000001_b.txt",
                                     "(ANSI)000002_c.txt", "000002_c.txt"}));
    // The literal is split because a hex escape takes in every hex digit after it: "\x7Fd" would
    // be read as one escape too large for a byte.
    EXPECT_EQ(test::read_file(results_.path() / "(ANSI)000001_b.txt"),
              "\x7F\x7F"
              "d\x7F " +
                  cp("дума"));
    // The second version puts the nearest Latin letters in place of the 7F bytes, so Łódź becomes
    // Lodz.
    EXPECT_EQ(test::read_file(results_.path() / "(ANSI2)000001_b.txt"), "Lodz " + cp("дума"));
    EXPECT_EQ(test::read_file(results_.path() / "000001_b.txt"), fitting);
    EXPECT_EQ(test::read_file(results_.path() / "000002_c.txt"), foreign);
    EXPECT_EQ(gl_file_index, 3u);
}

// Both books have 12 words. In the first all are in the list and it is not copied; in the second
// only дом is, and 1 of 12 gives the 08% at the head of its name.
TEST_F(BookRuns, ModeSevenCopiesTheNamedBooksByteForByte) {
    test::TestList known{{"дом", std::nullopt}, {"и", std::nullopt}, {"къща", std::nullopt}};
    known.install(b_glob[LIST_B_BULGARIAN]);
    const std::string bulgarian = std::string(BOM) + "дом и къща дом и къща дом и къща дом и къща";
    const std::string other =
        std::string(BOM) +
        "дом ябълка круша слива праскова череша дюля смокиня киви лук праз чесън";
    book("a.txt", bulgarian);
    book("b.txt", other);
    dir_to_list_bulk_context234(top(), STUDY_CLASSIFY, test_text_window());
    const std::string name = "08%_000012(all)_000000(en)_000000(ru)_000000(ъ)_0000(tag)_b.txt";
    EXPECT_EQ(names_in(results_.path()), std::set<std::string>{name});
    // The copy keeps the byte-order mark and the UTF-8 text as they were.
    EXPECT_EQ(test::read_file(results_.path() / name), other);
    EXPECT_TRUE(boxes().empty());
}

// The flag is raised while the walk reports its first sub-folder. That folder is still counted,
// but the books in it, the deeper folder and the sibling sub2 are not reached.
TEST_F(BookRuns, TheCancelFlagStopsEveryLevel) {
    book("a.txt", "а е о и");
    book("sub/b.txt", "а е о и");
    book("sub/deeper/c.txt", "а е о и");
    book("sub2/d.txt", "а е о и");
    ReportSpy report([](const std::string& line) {
        if (line.find("Entering dir") != std::string::npos) gl_cancel = 1;
    });
    gl_fl_stat = report.file();
    dir_to_list_bulk_context234(top(), 4, test_text_window());
    // Shows as well that a folder's own books are taken before its sub-folders.
    EXPECT_EQ(fl_ct_global, 1) << "only the book before the first sub-folder";
    EXPECT_EQ(dir_ct_global, 1);
    EXPECT_EQ(report.text().find("sub2"), std::string::npos);

    // Flag and counters are globals that the walk leaves as they are, so they are cleared by hand
    // before the second walk.
    gl_cancel = 0;
    fl_ct_global = dir_ct_global = 0;
    // The loading walk is separate code and is held to the same rule.
    ReportSpy loading([](const std::string& line) {
        if (line.find("Entering dir") != std::string::npos) gl_cancel = 1;
    });
    gl_fl_stat = loading.file();
    dir_to_list_bulk3(top(), test_text_window());
    EXPECT_EQ(fl_ct_global, 1);
}

// The folder's name cannot be written in Windows-1251, so a walk that passed names through that
// code page would not find it.
TEST_F(BookRuns, ASubFolderNamedInGreekIsWalked) {
    book("Ωμέγα/book.txt", "а е о и");
    dir_to_list_bulk_context234(top(), 4, test_text_window());
    EXPECT_EQ(fl_ct_global_nonzero, 1);
    EXPECT_EQ(dir_ct_global, 1);
    EXPECT_EQ(first_word(), "а");
    EXPECT_TRUE(boxes().empty());
}

// A book or a sub-folder that could not be read ended the whole run.
TEST_F(BookRuns, AnUnreadableBookOrFolderIsReportedAndTheRunGoesOn) {
    book("a.txt", "а е о и");
    book("b.txt", "а е о и");
    book("c.txt", "а е о и");
    book("s1/x.txt", "а е о и");
    book("s2/y.txt", "а е о и");
    book("s3/z.txt", "а е о и");
    const fs::path gone_book = tree_.path() / "b.txt";
    const fs::path gone_folder = tree_.path() / "s2";
    // Each removal happens one step ahead: b.txt goes when the report names a.txt, and s2 goes on
    // entering s1. The walk has listed them by then and finds them gone when their turn comes.
    ReportSpy report([&](const std::string& line) {
        if (line.find("a.txt") != std::string::npos) fs::remove(gone_book);
        if (line.find("Entering dir") != std::string::npos && line.find("s1") != std::string::npos)
            fs::remove_all(gone_folder);
    });
    gl_fl_stat = report.file();
    dir_to_list_bulk_context234(top(), 4, test_text_window());
    EXPECT_EQ(fl_ct_global, 5) << "a, b (counted, then unreadable), c, x, z";
    // s1 and s3; a folder that cannot be entered is not counted, unlike a book that cannot be
    // opened.
    EXPECT_EQ(dir_ct_global, 2);
    // The book's box comes first because books are handled before sub-folders.
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_NE(test::u8(boxes()[0].text).find("Cannot open"), std::string::npos);
    EXPECT_NE(test::u8(boxes()[0].text).find("b.txt"), std::string::npos);
    EXPECT_NE(test::u8(boxes()[1].text).find("Cannot change to folder " + top() + "/s2"),
              std::string::npos)
        << test::u8(boxes()[1].text);
}

// A run whose result folder lay inside the tree walked its own outputs, and one whose result
// folder was the tree wrote over the books.
TEST_F(BookRuns, NoOutputLandsOnABook) {
    // The first part puts the result folder inside the tree that is walked.
    const fs::path inner = tree_.path() / "res";
    fs::create_directories(inner);
    gl_dir_res = inner.string();
    const std::string a = std::string(BOM) + "дума";
    book("a.txt", a);
    book("sub/b.txt", a);
    dir_to_list_bulk_context234(top(), BOOK_RUN_ANSI_TEXT, test_text_window());
    // The second walk is the telling one, because only now does the result folder contain files.
    // Two books in two walks make 4; walking the output would raise that.
    dir_to_list_bulk_context234(top(), BOOK_RUN_ANSI_TEXT, test_text_window());
    EXPECT_EQ(fl_ct_global, 4) << "the result folder is never walked";
    EXPECT_EQ(test::read_file(inner / "a.txt"), cp("дума"));
    EXPECT_EQ(test::read_file(tree_.path() / "a.txt"), a);
    EXPECT_EQ(test::read_file(tree_.path() / "sub/b.txt"), a);
    EXPECT_TRUE(boxes().empty());

    // Now the result folder is the walked folder itself, so an output under the book's own name
    // would land on the book.
    gl_dir_res = (tree_.path() / "sub").string();
    // The braces turn enumerators into plain int, so the list has one type whatever types they are
    // declared with.
    for (const int mode : {int{BOOK_RUN_ANSI_TEXT}, int{STUDY_COPY}}) {
        platform::memory_backend().reset();
        dir_to_list_bulk_context234((tree_.path() / "sub").string(), static_cast<std::int8_t>(mode),
                                    test_text_window());
        EXPECT_EQ(test::read_file(tree_.path() / "sub/b.txt"), a) << mode;
        ASSERT_EQ(boxes().size(), 1u) << mode;
        EXPECT_NE(test::u8(boxes()[0].text).find("it is the book being read"), std::string::npos);
    }
    fs::remove_all(inner);
    // The conversion to UTF-8 takes Windows-1251 books, so it needs a book of that kind to have
    // something to write.
    book("c.txt", cp("дума"));
    gl_dir_res = top();
    platform::memory_backend().reset();
    dir_to_list_bulk_context234(top(), BOOK_RUN_TO_UTF8, test_text_window());
    // Still Windows-1251: the book was not replaced by its converted text.
    EXPECT_EQ(test::read_file(tree_.path() / "c.txt"), cp("дума"));
}

// The record's count is the number of different words, so "дом и дом" gives 2. The Windows-1251
// book beside it gets no record.
TEST_F(BookRuns, ModeZeroRecordsEachUtf8Book) {
    gmake1();
    gmake3(STUDY_G3_BOOKS);
    book("my book.txt", std::string(BOM) + "дом и дом");
    book("plain.txt", cp("дом и дом"));
    std::FILE* unique = std::tmpfile();
    gl_fl_stat_unique = unique;
    gl_fl_stat5 = std::tmpfile();
    dir_to_list_bulk_context234(top(), STUDY_WORD_LISTS, test_text_window());
    ASSERT_EQ(g_nd4[BOOK_SLOT_WORDS] - g_floor4[BOOK_SLOT_WORDS], 1) << "the UTF-8 book only";
    // The blank of the file name becomes an underscore in the record, while the two logs below
    // keep the name as it is.
    EXPECT_EQ(std::string(g_floor4[BOOK_SLOT_WORDS]->str), "my_book.txt");
    EXPECT_EQ(g_floor4[BOOK_SLOT_WORDS]->count, 2u);
    std::rewind(unique);
    char line[512] = {};
    ASSERT_NE(std::fgets(line, sizeof line, unique), nullptr);
    // The logs give the size in bytes with the byte-order mark: 3 and 16 make 19, as the seven
    // Cyrillic letters take two bytes each.
    const std::string size = std::to_string(BOM.size() + std::string("дом и дом").size());
    EXPECT_EQ(std::string(line), "2  " + top() + "/   my book.txt   " + size + "\r\n");
    std::rewind(gl_fl_stat5);
    ASSERT_NE(std::fgets(line, sizeof line, gl_fl_stat5), nullptr);
    EXPECT_EQ(test::u8_of_cp(line), "дом_и my book.txt " + size + "\r\n")
        << "the most frequent first";
    std::fclose(unique);
    std::fclose(gl_fl_stat5);
    // Cleared because these streams are closed here and not by the fixture.
    gl_fl_stat_unique = gl_fl_stat5 = nullptr;
    EXPECT_EQ(gl_file_index, 1u);
}

// A converted book keeps its name and its CR LF and gains a byte-order mark; a UTF-8 book gets a
// box and no file. Names carry no number in this mode, so the index stays at 0.
TEST_F(BookRuns, ModeNineConvertsOnlyWindows1251Books) {
    book("a.txt", cp("дума\r\n"));
    book("b.txt", std::string(BOM) + "дума");
    dir_to_list_bulk_context234(top(), BOOK_RUN_TO_UTF8, test_text_window());
    EXPECT_EQ(names_in(results_.path()), std::set<std::string>{"a.txt"});
    EXPECT_EQ(test::read_file(results_.path() / "a.txt"), std::string(BOM) + "дума\r\n");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"NOT ANSI file: b.txt");
    EXPECT_EQ(gl_fg_ansi, 1) << "the book that is not converted counts as Windows-1251";
    EXPECT_EQ(gl_file_index, 0u);
}

// With gl_BigActive set, the mode leaves two files per book: the text in Windows-1251, and under a
// leading underscore the same text put together from its tokens.
TEST_F(BookRuns, TheNumberedCopiesOfModeZeroHoldTheTextAndItsTokens) {
    gmake1();
    gmake3(STUDY_G3_BOOKS);
    gl_BigActive = 1;
    book("a.txt", std::string(BOM) + "  дом, и Ω");
    dir_to_list_bulk_context234(top(), STUDY_WORD_LISTS, test_text_window());
    // Omega becomes the byte 7F in both files, and the mark of the UTF-8 book is in neither.
    EXPECT_EQ(test::read_file(results_.path() / "000000_a.txt"), cp("  дом, и ") + "\x7F");
    EXPECT_EQ(test::read_file(results_.path() / "_000000_a.txt"), cp("дом, и ") + "\x7F")
        << "the tokens, without the leading blanks";
    EXPECT_EQ(gl_file_index, 1u);
}

// дом is in the book and is left out of the log. A missing word with a value is written with that
// value, the book's size and its name, and one without a value stands alone on its line.
TEST_F(BookRuns, ModeZeroListsTheWordsOfListAThatABookLacks) {
    test::TestList a{{"дом", "20"}, {"котка", "10447"}, {"куче", std::nullopt}};
    a.install(m_glob[FIRST_WORK_LIST + 1]);
    const std::string bytes = std::string(BOM) + "дом и дом";
    book("b.txt", bytes);
    gl_fl_stat2 = std::tmpfile();
    dir_to_list_bulk_context234(top(), STUDY_WORD_LISTS, test_text_window());
    std::rewind(gl_fl_stat2);
    std::string log;
    // c is an int so that EOF stays apart from the byte FF, which is the letter я in Windows-1251.
    for (int c = std::fgetc(gl_fl_stat2); c != EOF; c = std::fgetc(gl_fl_stat2))
        log += static_cast<char>(c);
    std::fclose(gl_fl_stat2);
    gl_fl_stat2 = nullptr;
    const std::string size = std::to_string(bytes.size());
    EXPECT_EQ(test::u8_of_cp(log),
              "--котка 10447   " + size + " b.txt\r\nкуче\r\n(<5) 2 " + size + " b.txt\r\n\r\n");
}

// The pane gets the text without the byte-order mark, while the size counts the file's bytes: 3
// and 4 make the 7 that also ends the caption.
TEST_F(BookRuns, TheLoadingWalkPutsEachBookIntoTheRightPane) {
    book("a.txt", std::string(BOM) + "word");
    dir_to_list_bulk3(top(), test_text_window());
    EXPECT_EQ(right_.text(), u"word");
    EXPECT_EQ(gl_flsz_bulk3, BOM.size() + 4);
    EXPECT_EQ(gl_fl_bulk3, nullptr) << "the stream is closed when the walk leaves the book";
    EXPECT_EQ(gl_fg_ansi, 0) << "a byte-order mark is UTF-8";
    EXPECT_EQ(test::u8(big_.caption()), std::to_string(sz_global) + " " + top() + "/a.txt  7");

    // The same name with Windows-1251 bytes, so the second walk has to decide on the encoding
    // afresh.
    book("a.txt", cp("дума"));
    dir_to_list_bulk3(top(), test_text_window());
    EXPECT_EQ(right_.text(), u"дума");
    EXPECT_EQ(gl_fg_ansi, 1);

    gl_low_limit_100000_bulk = 1;
    fl_ct_global = 0;
    // Emptied so that a book loaded in spite of the limit would show.
    right_.set_text(u"");
    dir_to_list_bulk3(top(), test_text_window());
    EXPECT_EQ(fl_ct_global, 0) << "a small book is passed over uncounted";
    EXPECT_EQ(right_.text(), u"");
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
