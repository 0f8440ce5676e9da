// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/text_study.h"
#include "tests/tools/text_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/tokens.h"
#include "platform/memory_pane.h"
#include "platform/window.h"
#include "tests/grammar/agreement_fixture.h"
#include "tests/tools/book_fixture.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"
#include "tools/folder_tools.h"
#include "tools/state.h"

namespace {

using test::cp;

// The tests cut a text with translate4 and then read what it leaves in globals: the right-pane
// array, the collectors and the files in the current folder.
class TextStudy : public test::BookTest {
protected:
    // The tokens of the right-pane array as "separator|word", in UTF-8.
    static std::vector<std::string> tokens() {
        std::vector<std::string> out;
        for (const sen_rec* r = sen_right.floor; r < sen_right.nd; ++r)
            out.push_back(
                test::u8_of_cp(std::string(sen_sep(*r)) + "|" + std::string(sen_word(*r))));
        return out;
    }
    static std::vector<std::string> tokens_of(std::string_view utf8) {
        // translate4 can change the text it is given, as the test of foreign characters shows, so
        // it gets a string of its own.
        std::string text = cp(utf8);
        translate4(text, nullptr, 4, test_text_window());
        return tokens();
    }

    // The two lists decide about marks at a word's edge. A listed 'em keeps its leading
    // apostrophe, while the unlisted 'ex leaves it to the separator. A listed т.е. keeps its last
    // full stop, while края loses it. They take effect only in a test that installs them.
    test::TestList en_bg_{{"'em", std::nullopt}};
    test::TestList bulgarian_{{"т.е.", std::nullopt}};
};

// A mark that is not part of a word moves into the separator of the next token, so go' followed by
// x gives go and then x with the apostrophe and the blank before it. If no word follows, as after
// the closing tag, a last token with an empty word holds the mark.
TEST_F(TextStudy, ABookIsCutIntoTokensAsTheCheckCutsIt) {
    en_bg_.install(b_glob[LIST_B_EN_BG]);
    bulgarian_.install(b_glob[LIST_B_BULGARIAN]);
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string> tokens;
    } cases[] = {
        {"inner marks", "it's don't по-добре", {"|it's", " |don't", " |по-добре"}},
        {"a leading apostrophe the English list knows", "'em", {"|'em"}},
        {"a leading apostrophe no list knows", "'ex", {"'|ex"}},
        {"trailing apostrophes", "boys' goin' go' x", {"|boys'", " |goin'", " |go", "' |x"}},
        {"final full stops", "т.е. края. 1990г.", {"|т.е.", " |края", ". |1990г."}},
        {"glued marks", "дума,дума a?b дума, дума", {"|дума,дума", " |a?b", " |дума", ", |дума"}},
        {"short tags", "<i>дума</i>", {"<i>|дума", "</i>|"}},
        {"leading blanks", "   дума", {"|дума"}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tokens_of(c.text), c.tokens);
    }
    tokens_of("   дума");
    // The three blanks are missing from the first token's separator, so the offset is the one
    // place that still tells where the word stands in the text.
    EXPECT_EQ(sen_right.floor->offset, 3) << "offsets count the leading blanks";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TextStudy, ALongWordKeepsItsFirst511Bytes) {
    // Of the 600 letters the last 89 are dropped. They do not turn into a second token, and the
    // next word keeps its own blank.
    const std::vector<std::string> t = tokens_of(std::string(600, 'a') + " b");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], "|" + std::string(511, 'a'));
    EXPECT_EQ(t[1], " |b");
}

TEST_F(TextStudy, TheWordCharactersAreAsBeforeAfterwards) {
    // The table is global, so a change left behind by one book would alter how the next text is
    // cut.
    const ascii_letters_array before = ascii_valid;
    tokens_of("„дума“ \x7f");
    EXPECT_EQ(ascii_valid, before);
}

TEST_F(TextStudy, ASoftHyphenIsReportedOncePerBook) {
    // The text has two soft hyphens, the code page byte 0xAD, one inside a word and one before a
    // word, yet a single box is expected.
    std::string text = cp("ду") + "\xAD" + cp("ма и ") + "\xAD" + cp("още");
    translate4(text, nullptr, 4, test_text_window());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"Oops!");
}

TEST_F(TextStudy, ForeignCharactersAreReportedAndCollected) {
    // The collectors have to be made before a book is read in the word-list mode, which adds to
    // them.
    gmake1();
    gmake3(STUDY_G3_BOOKS);
    const std::u16string wide = u"abcd\u03A9ef gh";
    // The omega is lost in the code page bytes, where a question mark takes its place. The study
    // can still name it because it gets the UTF-16 text as well, in which both texts have the same
    // positions.
    std::string text = utf16_to_cp1251_default(wide, '?');
    translate4(text, &wide, STUDY_WORD_LISTS, test_text_window());
    // The omega has index 4, and the report says 5, so positions are counted from 1.
    EXPECT_EQ(label_.caption(), u"1 Unicode: \u03A9 5\r\n");
    // The pane keeps a lone CR for the line end.
    EXPECT_EQ(bottom_.text(), u"1 Unicode chars: \u03A9 (1st offset: 5)\r");
    // The question mark was replaced by 0x7F in the caller's string. The literal is in two pieces
    // because the letters e and f would otherwise be read as more digits of the hex escape.
    EXPECT_EQ(text,
              "abcd\x7F"
              "ef gh");
    // The slot is read after this call has finished it. It holds the whole word in UTF-8, with the
    // omega back in its place.
    FinishGmakeAlphaCase4(STUDY_SLOT_FOREIGN);
    ASSERT_EQ(g_nd4[STUDY_SLOT_FOREIGN] - g_floor4[STUDY_SLOT_FOREIGN], 1);
    EXPECT_EQ(std::string(g_floor4[STUDY_SLOT_FOREIGN]->str), "abcd\u03A9ef");
    EXPECT_EQ(sen_right.nd, sen_right.floor) << "mode 0 without a copy stream builds no array";

    const std::u16string plain = u"дума";
    std::string bytes = utf16_to_cp1251(plain);
    // The code page has every letter of this word, so nothing foreign is reported. The caption and
    // the pane are replaced, not added to.
    translate4(bytes, &plain, STUDY_WORD_LISTS, test_text_window());
    EXPECT_EQ(label_.caption(), u"ANSI");
    EXPECT_EQ(bottom_.text(), u"No Unicode chars\r");
}

TEST_F(TextStudy, TheWordListsCountBooksAndSeparators) {
    gmake1();
    gmake3(STUDY_G3_BOOKS);
    std::FILE* copy = std::tmpfile();
    for (const char* book : {"Дом и дом, и къща.", "дом"}) {
        std::string text = cp(book);
        translate4(text, nullptr, STUDY_WORD_LISTS, test_text_window(), copy);
    }
    FinishGmakeAlphaCase3(STUDY_G3_BOOKS);
    std::vector<std::pair<std::string, std::uint32_t>> books;
    for (const g_rec* r = g_floor3[STUDY_G3_BOOKS]; r < g_nd3[STUDY_G3_BOOKS]; ++r)
        books.emplace_back(test::u8_of_cp(r->str), r->count);
    ASSERT_EQ(books.size(), 3u);
    // The first book has the word twice, once with a capital, and the second has it once. The
    // count is 2, so it tells the number of books and not of occurrences.
    EXPECT_EQ(books[0].second, 2u) << "дом is in both books, counted once in each";
    EXPECT_EQ(books[1], (std::pair<std::string, std::uint32_t>{"и", 1}));
    // A stream that was written to must be flushed or repositioned before it is read.
    std::fflush(copy);
    std::rewind(copy);
    std::string copied;
    for (int c = std::fgetc(copy); c != EOF; c = std::fgetc(copy)) copied += static_cast<char>(c);
    std::fclose(copy);
    // The copy follows the text with its separators and capitals, and nothing is put between the
    // two books.
    EXPECT_EQ(copied, cp("Дом и дом, и къща.дом"));
}

TEST_F(TextStudy, ThePlainCopyStopsAtTheInformationBlockOrAfter10001Words) {
    test::TempFolder folder("text_study_copy");
    std::filesystem::current_path(folder.path());
    gl_fn_bulk3_W = u"book.txt";
    std::string words;
    for (int i = 0; i < 20'000; ++i) words += "w" + std::to_string(i) + " ";
    std::string text = words;
    translate4(text, nullptr, STUDY_COPY_START, test_text_window());
    const std::string copied = test::read_file(folder.path() / "book.txt");
    EXPECT_TRUE(copied.ends_with("w9999 w10000 ")) << copied.substr(copied.size() - 20);
    // Counting starts at w0, so w10000 is the 10,001st word. The copy is exactly the text before
    // w10001, the blank after the last word included.
    EXPECT_EQ(copied.size(), words.find("w10001"));

    // The line with I> opens the information block. The copy keeps the CR before it and nothing
    // from there on, and it replaces the longer file of the same name left by the first half of
    // the test.
    std::string book = "Text of the book\rI>\rabout it";
    translate4(book, nullptr, STUDY_COPY, test_text_window());
    EXPECT_EQ(test::read_file(folder.path() / "book.txt"), "Text of the book\r");
}

// A copy named like its book, made where the book lies, wrote over the book.
TEST_F(TextStudy, TheCopyNeverWritesOverTheBook) {
    test::TempFolder folder("text_study_book");
    std::filesystem::current_path(folder.path());
    test::write_file(folder.path() / "book.txt", "one two");
    gl_fn_bulk3_W = u"book.txt";
    // The book is open while the copy is asked for, and the copy's name in the current folder
    // leads to the same file.
    gl_fl_bulk3 = std::fopen("book.txt", "rb");
    std::string text = "one two";
    translate4(text, nullptr, STUDY_COPY, test_text_window());
    std::fclose(gl_fl_bulk3);
    // Cleared after closing, so that nothing later uses the closed handle.
    gl_fl_bulk3 = nullptr;
    EXPECT_EQ(test::read_file(folder.path() / "book.txt"), "one two");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(test::u8(boxes()[0].text).find("book.txt"), std::string::npos);
}

// Digits and tags are taken off before the share is worked out: 16 words less 2 and 2 leave 12,
// and 7 of 12 give 58%. A front mark tells which rule applied: 2 Russian words in 100 give RU02%,
// 11 hard signs give Ъ11%, 170 of 200 recognised give _IGNORE_85%. With 8 of 12 recognised there
// is no name at all. Three words that are all digits leave 0, which must give an empty name and
// not a division by zero.
TEST_F(TextStudy, TheClassificationNameFollowsTheFirstRuleThatApplies) {
    gl_fn_bulk3_W = u"b.txt";
    const auto counts = [](int counted, int recognised, int latin = 0, int russian = 0,
                           int hard = 0, int digits = 0, int tags = 0) {
        study_counts c;
        c.counted = counted;
        c.recognised = recognised;
        c.latin = latin;
        c.russian = russian;
        c.hard_sign = hard;
        c.digits = digits;
        c.tags = tags;
        return c;
    };
    // The other counts stay as they are by default, since a container gets its name without them.
    study_counts container;
    container.container = true;
    const struct {
        const char* name;
        study_counts counts;
        const char* expected;  // UTF-8
    } cases[] = {
        {"12 words, 11 recognised", counts(12, 11), ""},
        {"12 words, 8 recognised", counts(12, 8), ""},
        {"12 words, 7 recognised", counts(12, 7),
         "58%_000012(all)_000000(en)_000000(ru)_000000(ъ)_0000(tag)_b.txt"},
        {"Russian", counts(100, 50, 0, 2),
         "RU02%_50%_000100(all)_000000(en)_000002(ru)_000000(ъ)_0000(tag)_b.txt"},
        {"hard signs", counts(100, 50, 0, 0, 11),
         "Ъ11%_50%_000100(all)_000000(en)_000000(ru)_000011(ъ)_0000(tag)_b.txt"},
        {"mostly recognised for its size", counts(200, 170),
         "_IGNORE_85%_000200(all)_000000(en)_000000(ru)_000000(ъ)_0000(tag)_b.txt"},
        {"recognised with Latin", counts(200, 164, 32),
         "_IGNORE_MIX_82%_000200(all)_000032(en)_000000(ru)_000000(ъ)_0000(tag)_b.txt"},
        {"digits and tags do not count", counts(16, 7, 0, 0, 0, 2, 2),
         "58%_000012(all)_000000(en)_000000(ru)_000000(ъ)_0002(tag)_b.txt"},
        {"nothing but digits", counts(3, 0, 0, 0, 0, 3), ""},
        {"a container", container, "CONTAINER_b.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test::u8(study_class_name(c.counts)), c.expected);
    }
}

TEST_F(TextStudy, ABookIsCountedForItsName) {
    test::TestList known{{"дом", std::nullopt}, {"и", std::nullopt}};
    // The words are spread over two lists on purpose: дом and и are on one, къща on the other, and
    // both lists must count as recognised to reach 11 of 12.
    known.install(b_glob[LIST_B_BULGARIAN]);
    test::TestList single{{"къща", std::nullopt}};
    single.install(b_glob[LIST_B_S_SINGLE]);
    gl_fn_bulk3_W = u"b.txt";
    const struct {
        const char* name;
        const char* text;
        const char* expected;
    } cases[] = {
        {"11 of 12 recognised", "дом и къща дом и къща дом и къща дом и ябълка", ""},
        {"7 of 12 recognised", "дом и къща дом и къща дом ябълка круша слива праскова череша",
         "58%_000012(all)_000000(en)_000000(ru)_000000(ъ)_0000(tag)_b.txt"},
        {"a tag line and digits",
         "a>\r12 дом и къща дом и къща дом ябълка круша слива праскова череша",
         "58%_000012(all)_000000(en)_000000(ru)_000000(ъ)_0001(tag)_b.txt"},
        {"the information block is not counted",
         "дом и къща дом и къща дом и къща дом и ябълка\rI>\rx y z", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = cp(c.text);
        std::u16string name;
        // The tag line and the number 12 leave the total at 12 words, with the tag shown in its
        // own field. Words after the I> line add nothing, so the last case stays at 11 of 12 and
        // gets no name.
        translate4(text, nullptr, STUDY_CLASSIFY, test_text_window(), nullptr, &name);
        EXPECT_EQ(test::u8(name), c.expected);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TextStudy, AContainerNamesItsBookIdOrIsReported) {
    gl_fn_bulk3_W = u"b.txt";
    // The line made from the book's number is written to this stream, so it has to be open before
    // the study runs.
    gl_fl_stat_misc = std::tmpfile();
    std::string text = "file}\rtext\rI>\rbook_id 42";
    std::u16string name;
    translate4(text, nullptr, STUDY_CLASSIFY, test_text_window(), nullptr, &name);
    EXPECT_EQ(name, u"CONTAINER_b.txt");
    // Goes back to the start, which is also needed between writing to a stream and reading from
    // it.
    std::rewind(gl_fl_stat_misc);
    char line[128] = {};
    ASSERT_NE(std::fgets(line, sizeof line, gl_fl_stat_misc), nullptr);
    EXPECT_EQ(std::string(line), "https://" + std::string(LIBRARY_HOST) + "/book/42.sfb\r\n");
    std::fclose(gl_fl_stat_misc);
    gl_fl_stat_misc = nullptr;
    EXPECT_TRUE(boxes().empty());

    // The same container without a number in its information block: the user gets a box that names
    // the book.
    std::string no_id = "file}\rtext\rI>\rabout";
    translate4(no_id, nullptr, STUDY_CLASSIFY, test_text_window(), nullptr, &name);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"MISSING CONTAINER FILES in b.txt ");
}

}  // namespace

namespace {

// A word must be listed with a frequency that is not too high: 4950 is still taken, 5000 is not,
// and an entry without a value does not count. A low corpus frequency also rules a word out, so
// рядка fails with 10 there despite its 100, while бяла passes with 50. Commas may stand inside a
// collocation, but a full stop or a dash breaks it, and it may not end in и or с.
TEST_F(TextStudy, CollocationsAreKnownMiddlingWordsWithinASentence) {
    test::TestList bulgarian{
        {"бяла", "100"},   {"къща", "200"},   {"голяма", "300"}, {"и", "10"},
        {"с", "10"},       {"често", "5000"}, {"рядка", "100"},  {"празна", std::nullopt},
        {"ябълка", "4950"}};
    bulgarian.install(b_glob[LIST_B_BULGARIAN]);
    test::TestList corpus{{"рядка", "10"}, {"бяла", "50"}};
    corpus.install(b_glob[LIST_B_BULGARIAN_CORPUS]);
    const struct {
        const char* name;
        std::int8_t mode;
        const char* text;
        std::vector<std::string> entries;
    } cases[] = {
        {"a pair", STUDY_PAIRS, "бяла къща", {"бяла_къща"}},
        {"a comma", STUDY_PAIRS, "бяла, къща", {"бяла,_къща"}},
        {"ending in и", STUDY_PAIRS, "къща и", {}},
        {"ending in с", STUDY_PAIRS, "къща с", {}},
        {"across a full stop", STUDY_PAIRS, "бяла. къща", {}},
        {"across a dash", STUDY_PAIRS, "бяла — къща", {}},
        {"across a hyphen", STUDY_PAIRS, "бяла - къща", {}},
        {"too frequent", STUDY_PAIRS, "често къща", {}},
        {"at the frequency limit", STUDY_PAIRS, "ябълка къща", {"ябълка_къща"}},
        {"rare in the corpus", STUDY_PAIRS, "рядка къща", {}},
        {"listed without a value", STUDY_PAIRS, "празна къща", {}},
        {"not known", STUDY_PAIRS, "синя къща", {}},
        {"a digit", STUDY_PAIRS, "5 къща", {}},
        {"three words", STUDY_TRIPLES, "бяла къща, голяма", {"бяла_къща,_голяма"}},
        {"four words", STUDY_FOURS, "голяма бяла къща и", {}},
        {"four of five", STUDY_FOURS, "и голяма бяла къща и", {"и_голяма_бяла_къща"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so entries of the case before do not show up in the next.
        gmake4(STUDY_SLOT_COLLOCATIONS);
        std::string text = cp(c.text);
        translate4(text, nullptr, c.mode, test_text_window());
        FinishGmakeAlpha4(STUDY_SLOT_COLLOCATIONS);
        std::vector<std::string> entries;
        // Blanks are stored as underscores and a comma stays before its own. In the last case и
        // may open the four words but not close them, so of the two possible fours just the first
        // is entered.
        for (const g_rec* r = g_floor4[STUDY_SLOT_COLLOCATIONS]; r < g_nd4[STUDY_SLOT_COLLOCATIONS];
             ++r)
            entries.push_back(test::u8_of_cp(r->str));
        EXPECT_EQ(entries, c.entries);
    }
}

class NounContexts : public test::AgreementTest {
protected:
    void SetUp() override {
        AgreementTest::SetUp();
        test::set_option("MAX_WORDS_IN_FILE", 50'000);
        // The analyses the tests rely on: one feminine noun and two participle forms with
        // different codes, so that one form can agree with the noun and the other not.
        load_analyses({feminine("жена"), verb("покрита", 23), verb("покрит", 20)});
        // The files of this mode go into the current folder under names made from the book and its
        // words, so each test works in a folder of its own.
        std::filesystem::current_path(folder_.path());
        gl_fn_bulk3 = "b.txt";
        gl_fn_bulk3_W = u"b.txt";
    }
    void TearDown() override {
        reset_tools_state();
        AgreementTest::TearDown();
    }
    test::TempFolder folder_{"noun_contexts"};
};

TEST_F(NounContexts, ANounAndItsParticipleAfterACommaAreFiled) {
    // Three candidates, one of which may be filed: the second has two blanks after the comma, and
    // the third has the participle form that does not go with the noun.
    std::string text = cp("Видях жена, покрита с шал. Една жена,  покрита с воал. Жена, покрит.");
    translate4(text, nullptr, STUDY_NOUN_CONTEXTS, test_text_window());
    const std::string sub = test::read_file(folder_.path() / "SUB_b.txt");
    EXPECT_NE(sub.find(cp("жена, покрита")), std::string::npos) << test::u8_of_cp(sub);
    EXPECT_TRUE(sub.ends_with("\r\n\r\n"));
    // Each snippet ends with two line ends. If the first such pair is already the end of the file,
    // there is just one snippet.
    EXPECT_EQ(sub.find("\r\n\r\n"), sub.size() - 4) << "one snippet: two blanks do not match";
    // The same snippet goes into four files: by book, by noun, by noun with participle, and by
    // participle.
    for (const char* name : {"_жена.txt", "_жена_покрита.txt", "!покрита.txt"})
        EXPECT_EQ(test::read_file(folder_.path() / name), sub) << name;
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "!покрит.txt"));

    // The file of the first run has to go, or it would hide whether the second run made one.
    std::filesystem::remove(folder_.path() / "SUB_b.txt");
    std::string none = cp("жена, стол");
    translate4(none, nullptr, STUDY_NOUN_CONTEXTS, test_text_window());
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "SUB_b.txt")) << "no snippet, no file";
}

}  // namespace
