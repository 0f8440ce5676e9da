// SPDX-License-Identifier: GPL-2.0-or-later
// Texts loaded from files and saved back: the form of a file's bytes, the saved bytes in the form
// and line ends the file had, the correction log, the size limit, and saves that must not lose the
// old file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/ui_texts.h"
#include "ui/window_handles.h"
#include "foundation/files/output_names.h"
#include "foundation/files/run_counter.h"
#include "foundation/files/safe_save.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "ui/menus.h"
#include "ui/state.h"
#include "ui/bookmarks.h"
#include "ui/context_menus.h"
#include "ui/text_files.h"
#include "ui/window_state.h"
#include "ui/windows.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::cp;
using test::mem;

// A UTF-16 file of the text: its mark, then its units in that byte order.
std::string utf16_file(std::u16string_view text, bool big_endian) {
    // The byte order mark is U+FEFF, stored as FE FF in big-endian order and FF FE in
    // little-endian.
    std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    // Works unit by unit, so a character past U+FFFF goes out as its two surrogates. "Д" (U+0414)
    // becomes 14 04 little-endian and 04 14 big-endian.
    for (const char16_t c : text) {
        const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
        bytes += big_endian ? high : low;
        bytes += big_endian ? low : high;
    }
    return bytes;
}

// 20 KB of bytes of every value, NUL and lone CRs and LFs among them; with `no_cr` a CR is 0E.
std::string binary_file(bool no_cr) {
    std::string bytes(20'480, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // 131 is odd, so each block of 256 bytes holds every value once, and i >> 8 shifts the
        // next block by one so that blocks differ. Byte 0 is 00, byte 1 is 83 and byte 256 is 01.
        // A CR is followed by 90 (0D + 83), so no CR LF pair arises.
        bytes[i] = static_cast<char>((i * 131 + (i >> 8)) & 0xFF);
        if (no_cr && bytes[i] == '\r') bytes[i] = '\x0E';
    }
    return bytes;
}

// ---- names ----

TEST(TextForm, NamesTheCorrectionLogAndReadsTheCorpusRange) {
    // A name that ends in .txt, in capitals or not, keeps its ending; others get .txt added. A
    // name that is nothing but ".txt" has no extension to keep and becomes "LOG_.txt.txt".
    EXPECT_EQ(correction_log_name("notes.TXT"), "LOG_notes.TXT");
    EXPECT_EQ(correction_log_name("a.txt"), "LOG_a.txt");
    EXPECT_EQ(correction_log_name("x.doc"), "LOG_x.doc.txt");
    EXPECT_EQ(correction_log_name(".txt"), "LOG_.txt.txt");
    // The last two numbers are the different words and the corrections. The words are mentioned
    // only when the two differ: 2 and 3 give the long sentence, 2 and 2 the short one. An empty
    // file name drops the heading line.
    EXPECT_EQ(test::u8_of_cp(correction_log_text("a.txt", cp("x -> y"), 2, 3)),
              "a.txt\r\n\r\nx -> y\r\n--------\r\n3 коригирани грешки в 2 различни думи\r\n");
    EXPECT_EQ(test::u8_of_cp(correction_log_text("", "", 2, 2)),
              "\r\n--------\r\n2 коригирани грешки\r\n");
    // The number is read after "off-". A path without that part gives no value, which callers must
    // tell apart from 0, the result for both "off-0" and "off-x".
    EXPECT_EQ(corpus_range_in_path("/t/book off-300.txt"), 300);
    EXPECT_EQ(corpus_range_in_path("/t/book off-0.txt"), 0);
    EXPECT_EQ(corpus_range_in_path("/t/book off-x.txt"), 0);
    EXPECT_EQ(corpus_range_in_path("/t/book.txt"), std::nullopt);
}

// ---- loading and saving through the text window ----

class TextFiles : public test::StateTest<reset_ui_state> {
protected:
    // The folders and options are set before create_text_window, so that the window is built with
    // them. data_ takes the bookmarks and the recent file, and start_ is the folder the save
    // dialog proposes.
    void SetUp() override {
        StateTest::SetUp();
        dir_alt = test::u16(data_.path().string());
        start_dir = test::u16(start_.path().string()) + u"/";
        // The option is set first, because copy_option_globals passes options on to globals and a
        // later change would not reach them.
        test::set_option("ENGLISH_VERSION", 0);
        copy_option_globals();
        gl_lang.fill(gl_LH);
        init_messages();
        create_text_window();
        // The check a loaded text starts is not what these tests look at.
        text_window_commands().add(ID_TEXT_PANE, [] {});
    }
    fs::path file(const char* name) const { return files_.path() / name; }
    std::u16string path16(const fs::path& p) const { return test::u16(p.string()); }
    // The cast holds because these tests run on the in-memory platform, whose panes are MemoryPane
    // objects. It gives access to set_text, selection and scrolling.
    platform::MemoryPane& right() { return *static_cast<platform::MemoryPane*>(hBigReRight); }

    // Loads the file into the text pane and saves it through the command into `to`.
    void load(const fs::path& p) { ASSERT_TRUE(dropped_file(hBigReRight, path16(p))); }
    // The dialog's answer is queued before the command runs, since the command asks for the file
    // name while it is being carried out.
    void save(int command, const fs::path& to) {
        mem().script_files({path16(to)});
        hBig->command(command);
    }
    // Looks through all boxes recorded since the last reset, so a "Done!" of an earlier save still
    // counts until mem().reset() is called.
    bool done_shown() const {
        for (const auto& b : boxes())
            if (b.caption == u"Done!") return true;
        return false;
    }

    test::TempFolder data_{"text_files_data"};
    test::TempFolder start_{"text_files_start"};
    test::TempFolder files_{"text_files"};
};

TEST_F(TextFiles, ASavedTextKeepsTheEncodingAndLineEndsOfItsFile) {
    // Each row fixes the form by the loaded bytes and the command. A UTF-8 file keeps its mark or
    // the lack of one, while 8-bit text saved as UTF-8 gets a mark.
    const struct {
        const char* name;
        std::string bytes;
        int command;
        std::string saved;  // empty: the same bytes
    } cases[] = {
        {"CR LF Windows-1251 saved as Windows-1251", cp("Днес\r\nе хубаво.\r\n"), ID_SAVE, ""},
        {"unmarked LF UTF-8 saved as UTF-8", "Днес\nе хубаво и топло.\n", ID_SAVE_UTF8, ""},
        {"marked CR LF UTF-8 saved as UTF-8", "\xEF\xBB\xBFДнес\r\nе хубаво и топло.", ID_SAVE_UTF8,
         ""},
        {"lone CRs saved as Windows-1251", cp("ред\rред\r"), ID_SAVE, ""},
        {"8-bit saved as UTF-8 gets the mark", cp("Днес\r\n"), ID_SAVE_UTF8,
         "\xEF\xBB\xBFДнес\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path from = file("from.txt");
        const fs::path to = file("to.txt");
        test::write_file(from, c.bytes);
        load(from);
        save(c.command, to);
        EXPECT_EQ(test::read_file(to), c.saved.empty() ? c.bytes : c.saved);
        EXPECT_TRUE(done_shown());
        // Drops the boxes of this case; otherwise its "Done!" would make the next case's check
        // pass.
        mem().reset();
    }
}

// A save over the opened file cut the text at its first NUL and said "Done!"; a UTF-16 file with
// its mark was read as 8-bit text; bytes that were not UTF-8 were written back as U+FFFD unasked.
TEST_F(TextFiles, AFileOpenedAndSavedOverItselfComesBackWholeOrTheSaveAsksFirst) {
    // None of the three bytes can stand where it does in UTF-8: FF and C0 never occur in it, and
    // AF is a continuation byte without a lead. Each turns into one U+FFFD when the text is saved.
    const std::string invalid_utf8 = "Мама отиде и види \xFF\xC0\xAF града.\n";
    // In each row the number of questions equals the number of answers, and a last answer of IDNO
    // means that the file keeps its bytes. The NUL row needs the s suffix: a plain literal would
    // end at the NUL.
    const struct {
        const char* name;
        std::string bytes;
        int command;
        std::vector<int> answers;  // to the questions of the save, in order
        std::size_t questions;
        std::string saved;  // empty: the same bytes
    } cases[] = {
        {"NUL characters", cp("ab\0cd efg"s), ID_SAVE, {}, 0, ""},
        {"UTF-16 without a mark, read as 8-bit text",
         utf16_file(u"Hello, world! Hi", false).substr(2),
         ID_SAVE,
         {},
         0,
         ""},
        {"UTF-16 LE with its mark",
         utf16_file(u"Днес е хубаво.\r\nα и ✓\r\n", false),
         ID_SAVE,
         {},
         0,
         ""},
        {"UTF-16 BE with its mark", utf16_file(u"Днес\né 😀\n", true), ID_SAVE, {}, 0, ""},
        {"UTF-16 BE saved as UTF-8 on the user's word",
         utf16_file(u"Днес\né 😀\n", true),
         ID_SAVE_UTF8,
         {},
         0,
         "Днес\né 😀\n"},
        {"UTF-8 with 3 invalid bytes, saved as UTF-8: no",
         invalid_utf8,
         ID_SAVE_UTF8,
         {platform::IDNO},
         1,
         ""},
        {"UTF-8 with 3 invalid bytes, saved as UTF-8: yes",
         invalid_utf8,
         ID_SAVE_UTF8,
         {platform::IDYES},
         1,
         "Мама отиде и види \uFFFD\uFFFD\uFFFD града.\n"},
        {"UTF-8 with 3 invalid bytes, Save then UTF-8: no",
         invalid_utf8,
         ID_SAVE,
         {platform::IDYES, platform::IDNO},
         2,
         ""},
        {"20 KB binary with every byte value: no",
         binary_file(false),
         ID_SAVE,
         {platform::IDNO},
         1,
         ""},
        {"20 KB binary without CR", binary_file(true), ID_SAVE, {}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path from = file("opened.txt");
        test::write_file(from, c.bytes);
        load(from);
        // Loading may itself show a box about invalid bytes. Counting from here keeps that one out
        // of the boxes of the save.
        const std::size_t loaded_boxes = boxes().size();
        mem().script_answers(c.answers);
        // Saves over the very file that was opened, the one case where bytes lost in the pane
        // would be lost on disk too.
        save(c.command, from);
        const std::string saved = test::read_file(from);
        // The size is compared separately so that a failure shows two numbers. The comparison of
        // the content prints no bytes, which for the binary rows would be 20 KB.
        EXPECT_EQ(saved.size(), c.saved.empty() ? c.bytes.size() : c.saved.size());
        EXPECT_TRUE(saved == (c.saved.empty() ? c.bytes : c.saved));
        // A save that goes through adds one "Done!" box to its questions. One question answered
        // yes gives 1 + 1 = 2 boxes; two questions ending in no give 2 + 0.
        ASSERT_EQ(boxes().size() - loaded_boxes,
                  c.questions + (c.answers.empty() || c.answers.back() == platform::IDYES ? 1 : 0));
        if (c.questions != 0) {
            // The last question is the one about the invalid bytes. In the row with two, the first
            // asks about Windows-1251, and its IDYES chooses UTF-8, which leads to the second.
            const platform::MessageBoxRecord& last_question =
                boxes()[loaded_boxes + c.questions - 1];
            EXPECT_TRUE(last_question.text.starts_with(u"Файлът " + path16(from) +
                                                       u" няма да бъде записан такъв"))
                << test::u8(last_question.text);
            EXPECT_EQ(last_question.labels, (std::vector<std::u16string>{u"Запиши", u"Отказ"}));
        }
        EXPECT_EQ(done_shown(), c.answers.empty() || c.answers.back() == platform::IDYES);
        mem().reset();
    }
}

TEST_F(TextFiles, BytesNotOfTheFormAreCountedAtTheLoadAndAskedAboutOnlyOverThatFile) {
    // The two rows also cover the plural and singular wording: three bad bytes in UTF-8, and one
    // byte left over after the whole units of a UTF-16 text.
    const struct {
        const char* name;
        std::string bytes;
        std::u16string note;
    } cases[] = {
        {"UTF-8", "Мама отиде и види \xFF\xC0\xAF.", u"3 байта от файла "},
        {"UTF-16 with an odd byte", utf16_file(u"Днес", false) + "\x41", u"1 байт от файла "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::write_file(file("odd.txt"), c.bytes);
        load(file("odd.txt"));
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_TRUE(boxes()[0].text.starts_with(c.note + path16(file("odd.txt"))))
            << test::u8(boxes()[0].text);
        // The bytes that could not be read stand in the pane as U+FFFD, so they cannot be restored
        // from its text. That is why saving over the file has to ask.
        EXPECT_NE(hBigReRight->text().find(u'\uFFFD'), std::u16string::npos);
        // Another file: the opened one stays as it was, so nothing is asked.
        save(ID_SAVE_UTF8, file("elsewhere.txt"));
        // The two boxes are the note from the load and "Done!". A question would have made a
        // third.
        EXPECT_EQ(boxes().size(), 2u);
        EXPECT_TRUE(done_shown());
        // Over it, once: after the user's yes the file is what the text is.
        mem().reset();
        // One answer serves two saves. After the first, the file and the text agree, so the second
        // has nothing to ask: the three boxes are the question and two "Done!".
        mem().script_answers({platform::IDYES});
        save(ID_SAVE_UTF8, file("odd.txt"));
        save(ID_SAVE_UTF8, file("odd.txt"));
        ASSERT_EQ(boxes().size(), 3u);
        EXPECT_EQ(boxes()[0].labels, (std::vector<std::u16string>{u"Запиши", u"Отказ"}));
        mem().reset();
    }
}

// Reading a device never ended and a pipe without a writer never returned.
TEST_F(TextFiles, DevicesAndPipesAreRefusedAtOnceWithABoxNamingThem) {
    const fs::path pipe = file("pipe");
    // Nothing ever writes to this pipe, so opening it for reading in the ordinary blocking way
    // would wait forever.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    test::write_file(file("kept.txt"), "kept");
    // A text is loaded first, so that each refusal can be seen to leave both the current file name
    // and the pane as they were.
    load(file("kept.txt"));
    for (const fs::path& p : {fs::path("/dev/zero"), pipe}) {
        SCOPED_TRACE(p.string());
        mem().reset();
        mem().script_files({path16(p)});
        hBig->command(ID_OPEN);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].caption, u"Oops!");
        EXPECT_TRUE(boxes()[0].text.starts_with(u"Cannot open " + path16(p) + u", reason: "))
            << test::u8(boxes()[0].text);
        EXPECT_EQ(gl_droppedW, path16(file("kept.txt")));
        EXPECT_EQ(hBigReRight->text(), u"kept");
    }
}

TEST_F(TextFiles, WithNoFileLoadedTheSaveProposesFileTxtInTheStartFolderWithLfEnds) {
    // The pane marks a line end with a lone CR. With no file to take the form from, the save
    // writes LF.
    right().set_text(u"първи ред\rвтори");
    save(ID_SAVE_UTF8, file("new.txt"));
    ASSERT_EQ(mem().file_dialogs().size(), 1u);
    const platform::FileDialogRequest& asked = mem().file_dialogs()[0].second;
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.proposed_name, u"FILE.txt");
    EXPECT_EQ(asked.folder, start_dir);
    EXPECT_EQ(test::read_file(file("new.txt")), "първи ред\nвтори");
}

TEST_F(TextFiles, UnicodeIsCrLfWithoutAMark) {
    right().set_text(u"аб\rв");
    save(ID_SAVE_UTF16, file("wide.txt"));
    // The length is given because the bytes contain NULs: three letters of two bytes and a CR LF
    // of four make 10. "а" (U+0430) is 30 04, so the low byte comes first, and no mark precedes
    // it.
    EXPECT_EQ(test::read_file(file("wide.txt")),
              std::string("\x30\x04\x31\x04\r\0\n\0\x32\x04", 10));
}

TEST_F(TextFiles, TheCorrectionLogGoesBesideTheSavedFile) {
    gl_SPELL_CHECKER_LOG = 1;
    test::write_file(file("notes.txt"), cp("текст\r\n"));
    load(file("notes.txt"));
    // The log is filled in after the load, as if the check had corrected two words, one twice and
    // one once: gl_log_ct is 2 and gl_log_ct2 is 2 + 1 = 3.
    gl_log = cp("грешкк -> грешка (2 пъти)\r\nдумъ -> дума (1 пъти)");
    gl_log_ct = 2;
    gl_log_ct2 = 3;
    save(ID_SAVE, file("fixed.txt"));
    // The log takes its name from the saved file, fixed.txt, while its first line names the file
    // that was loaded, notes.txt.
    EXPECT_EQ(
        test::u8_of_cp(test::read_file(file("LOG_fixed.txt"))),
        "notes.txt\r\n\r\nгрешкк -> грешка (2 пъти)\r\nдумъ -> дума (1 пъти)\r\n--------\r\n3 "
        "коригирани грешки в 2 различни думи\r\n");
}

TEST(LostCharacters, EveryCharacterWindows1251ChangesCountsOnceAPairAsOne) {
    // The result lists characters in text order with repeats kept. A surrogate pair comes out as
    // one code point and a lone surrogate as its own value, D800. U+0098 is not counted as lost,
    // though the code page assigns it no character.
    const struct {
        const char* name;
        std::u16string text;
        std::vector<char32_t> lost;
    } cases[] = {
        // The best fits "ü" → "u" and "ß" → "s" change the text as "?" does.
        {"best fits and question marks", u"Grüße, α и ✓", {U'ü', U'ß', U'α', U'✓'}},
        {"the code page's own dashes, quotes and signs", u"Днес — „цитат“ № 5 €\r", {}},
        {"a character past U+FFFF", u"а😀б", {U'😀'}},
        {"a lone surrogate", std::u16string{u'а', char16_t(0xD800), u'б'}, {0xD800}},
        {"the byte the code page leaves undefined", std::u16string(1, char16_t(0x98)), {}},
        {"a hyphen that becomes a minus", u"ж‐ж", {U'‐'}},
        {"each occurrence", u"ααα", {U'α', U'α', U'α'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(characters_lost_in_cp1251(c.text), c.lost);
    }
}

TEST(LostCharacters, TheQuestionCountsAllNamesTheFirstFiveAndTellsOfAUtf8File) {
    // Eight Greek letters are counted in full, but only five are named before the ellipsis, which
    // keeps the question short for a long text.
    const std::u16string many = cp1251_loss_question(characters_lost_in_cp1251(u"ααβγδεζη"), false);
    EXPECT_TRUE(many.starts_with(
        u"8 знака нямат място в Windows-1251 и ще бъдат записани променени: „α“ (U+03B1), "
        u"„β“ (U+03B2), „γ“ (U+03B3), „δ“ (U+03B4), „ε“ (U+03B5), …."))
        << test::u8(many);
    // With true, the question opens by saying that the file is in UTF-8. The single character also
    // takes the singular wording, and its code is that of the whole pair, U+1F600.
    const std::u16string one = cp1251_loss_question({U'😀'}, true);
    EXPECT_TRUE(one.starts_with(u"Файлът на този текст е в UTF-8")) << test::u8(one);
    EXPECT_NE(
        one.find(u"1 знак няма място в Windows-1251 и ще бъде записан променен: „😀“ (U+1F600)."),
        std::u16string::npos)
        << test::u8(one);
}

TEST_F(TextFiles, SavingAsWindows1251WhatTheCodePageLacksAsksForUtf8TheChangeOrNoSave) {
    // IDYES saves as UTF-8, IDNO writes the changed text and IDCANCEL writes nothing. In the
    // changed text "ü" and "ß" become "u" and "s", "α" and "✓" become "?", and "и" is kept.
    const struct {
        const char* name;
        int answer;
        std::string saved;
    } cases[] = {
        {"UTF-8 instead", platform::IDYES, "Grüße, α и ✓"},
        {"the changed text on the user's yes", platform::IDNO, "Gruse, ? " + cp("и") + " ?"},
        {"no save", platform::IDCANCEL, "old file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An old file stands at the target, so that a cancelled save can be seen to leave it
        // alone.
        test::write_file(file("out.txt"), "old file");
        right().set_text(u"Grüße, α и ✓");
        mem().script_answers({c.answer});
        save(ID_SAVE, file("out.txt"));
        EXPECT_EQ(test::read_file(file("out.txt")), c.saved);
        ASSERT_FALSE(boxes().empty());
        const platform::MessageBoxRecord& asked = boxes()[0];
        EXPECT_TRUE(asked.text.starts_with(u"4 знака ")) << test::u8(asked.text);
        EXPECT_NE(asked.text.find(u"„✓“ (U+2713)"), std::u16string::npos);
        // The style also carries other flags, so the mask picks out the buttons before the
        // comparison.
        EXPECT_EQ(asked.style & platform::MB_BUTTONS, platform::MB_YESNOCANCEL);
        EXPECT_EQ(asked.labels, (std::vector<std::u16string>{u"Запиши като UTF-8 файл",
                                                             u"Запиши в Windows-1251", u"Отказ"}));
        EXPECT_EQ(done_shown(), c.answer != platform::IDCANCEL);
        mem().reset();
    }
}

TEST_F(TextFiles, TheQuestionSaysWhenTheFileWasUtf8AndATextTheCodePageHoldsIsNotAsked) {
    // Of this text only "✓" is missing from Windows-1251. The cancelled save must not even create
    // the target.
    test::write_file(file("utf8.txt"), "Ако отиде и види ✓\n");
    load(file("utf8.txt"));
    mem().script_answers({platform::IDCANCEL});
    save(ID_SAVE, file("out.txt"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.starts_with(u"Файлът на този текст е в UTF-8"))
        << test::u8(boxes()[0].text);
    EXPECT_FALSE(fs::exists(file("out.txt")));

    mem().reset();
    test::write_file(file("ansi.txt"), cp("Днес е хубаво.\r\n"));
    load(file("ansi.txt"));
    // The file was 8-bit and the "✓" was added afterwards, so the question starts with the count
    // and does not mention UTF-8.
    right().set_text(right().text() + u"✓");
    mem().script_answers({platform::IDCANCEL});
    save(ID_SAVE, file("out.txt"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.starts_with(u"1 знак ")) << test::u8(boxes()[0].text);

    mem().reset();
    // A UTF-8 file whose characters all fit is written in Windows-1251 without a question, and its
    // LF line end stays.
    test::write_file(file("plain.txt"), "Ако отиде и види\n");
    load(file("plain.txt"));
    save(ID_SAVE, file("out.txt"));
    EXPECT_EQ(test::read_file(file("out.txt")), cp("Ако отиде и види\n"));
    ASSERT_EQ(boxes().size(), 1u) << "only the box that says it is saved";
    EXPECT_EQ(boxes()[0].caption, u"Done!");
}

// ---- closing with an unsaved text ----

TEST_F(TextFiles, ClosingWithAPastedTextAsksAndOnlyNotSavingOrASaveLetsTheWindowGo) {
    const std::u16string pasted = u"Поставен и проверен текст.";
    right().set_text(pasted);
    // The window is not opened again between rows, so the one row that closes it has to stay last.
    // The first two also show that the pasted text survives a refused close.
    const struct {
        const char* name;
        std::vector<int> answers;
        // The answers go to the question on closing. The file is for the dialog that follows
        // "Запиши", where no value means that the user cancelled it.
        std::optional<std::u16string> file;  // the save dialog's answer
        bool closed;
    } cases[] = {
        {"Отказ", {platform::IDCANCEL}, std::nullopt, false},
        {"Запиши, then the dialog cancelled", {platform::IDYES}, std::nullopt, false},
        {"Не записвай", {platform::IDNO}, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem().reset();
        mem().script_answers(c.answers);
        mem().script_files({c.file});
        hBig->request_close();
        ASSERT_EQ(platform::is_window(hBig), !c.closed);
        ASSERT_FALSE(boxes().empty());
        EXPECT_EQ(boxes()[0].text,
                  u"Текстът в десния панел е променен и не е записан. Да го "
                  u"запиша ли?");
        EXPECT_EQ(boxes()[0].labels,
                  (std::vector<std::u16string>{u"Запиши", u"Не записвай", u"Отказ"}));
        // Checked only while the window is open, because hBig and its pane are gone after a close.
        if (!c.closed) {
            EXPECT_EQ(hBigReRight->text(), pasted);
            EXPECT_EQ(boxes()[0].owner, hBig);
        }
    }
}

TEST_F(TextFiles, SavingOnCloseWritesTheFormTheTextCameFromAndATextAsSavedClosesUnasked) {
    // A closed window takes its panes with it, so each case builds a new one and, as in SetUp,
    // replaces the handler of the text pane with an empty one.
    const auto reopen = [] {
        create_text_window();
        text_window_commands().add(ID_TEXT_PANE, [] {});
    };
    // "Запиши" on close: a UTF-8 file stays UTF-8, a Windows-1251 one Windows-1251.
    const struct {
        const char* name;
        std::string bytes;
        std::string saved;
    } saves[] = {
        {"UTF-8", "Ако отиде и види ✓\n", "Ако отиде и види ✓ още\n"},
        {"Windows-1251", cp("Днес е хубаво.\r\n"), cp("Днес е хубаво. още\r\n")},
        {"UTF-16 with its mark", utf16_file(u"Днес е хубаво.\r\n", true),
         utf16_file(u"Днес е хубаво. още\r\n", true)},
    };
    for (const auto& c : saves) {
        SCOPED_TRACE(c.name);
        mem().reset();
        test::write_file(file("from.txt"), c.bytes);
        load(file("from.txt"));
        std::u16string text = hBigReRight->text();
        // The loaded text ends in a line end, so inserting before the last character puts the new
        // word on the last line and leaves the line end in its place.
        text.insert(text.size() - 1, u" още");
        right().set_text(text);
        mem().script_answers({platform::IDYES});
        // The save goes to another file, so from.txt keeps the bytes of the last row, the UTF-16
        // one. The cases further down load it again.
        mem().script_files({path16(file("to.txt"))});
        hBig->request_close();
        EXPECT_FALSE(platform::is_window(hBig));
        EXPECT_EQ(test::read_file(file("to.txt")), c.saved);
        reopen();
    }

    // Unchanged since its load or its save, or empty: no question.
    const struct {
        const char* name;
        std::function<void()> make;
    } unasked[] = {
        {"a loaded file", [this] { load(file("from.txt")); }},
        {"a typed text saved",
         [this] {
             right().set_text(u"Нов текст.");
             save(ID_SAVE, file("typed.txt"));
         }},
        {"a changed text saved as FIXED",
         [this] {
             load(file("from.txt"));
             right().set_text(u"Друг текст.");
             // The context menu command works on the pane named by hReFocus, so the text pane has
             // to be put there first.
             hReFocus = hBigReRight;
             hBig->command(ID_CM_SAVE_ANSI);
         }},
        {"a text cleared",
         [this] {
             right().set_text(u"Нов.");
             // The text was changed, but an empty pane holds nothing to lose, so closing does not
             // ask.
             right().set_text(u"");
         }},
    };
    for (const auto& c : unasked) {
        SCOPED_TRACE(c.name);
        mem().reset();
        c.make();
        // Counted after the preparation, so that only a box caused by the close makes a
        // difference.
        const std::size_t before = boxes().size();
        hBig->request_close();
        EXPECT_FALSE(platform::is_window(hBig));
        EXPECT_EQ(boxes().size(), before);
        if (platform::is_window(hBig)) {  // a failure above: the next case needs a new window
            mem().script_answers({platform::IDNO});
            hBig->request_close();
        }
        reopen();
    }
}

// Files of the limit's size (sparse, so the test costs no disk): one byte more is refused before
// it is read; the limit itself is read (and then refused by the result pane for not being RTF,
// which spares the test a pane of 50 million characters).
TEST_F(TextFiles, AFileOfTheLimitIsReadAndOneByteMoreIsRefused) {
    const fs::path small = file("small.txt");
    // A small file is loaded first to give gl_droppedW a value that the refusal must leave
    // unchanged.
    test::write_file(small, "a");
    load(small);
    const fs::path limit = file("limit.txt");
    const fs::path over = file("over.txt");
    test::write_file(limit, "");
    test::write_file(over, "");
    // Resizing sets the length without writing the content, so both files reach their size at
    // once.
    fs::resize_file(limit, MAX_TEXT_FILE_BYTES);
    fs::resize_file(over, MAX_TEXT_FILE_BYTES + 1);
    EXPECT_FALSE(dropped_file(hBigReRight, path16(over)));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"The file is too large");
    EXPECT_EQ(gl_droppedW, path16(small)) << "a refused file is not the current file";
    // The limit itself goes to the result pane. Being refused there for not being RTF, and not for
    // its size, shows that it passed the size check.
    EXPECT_FALSE(dropped_file(hBigReLeft, path16(limit)));
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, u"В левия панел може да отваряте само RTF файлове!");
    EXPECT_EQ(gl_dropped_folderW, path16(files_.path()) + u"/");
}

TEST_F(TextFiles, AFileThatCannotBeReadOrANonRtfFileOnTheResultPaneIsNotLoaded) {
    // Neither attempt may set gl_droppedW: the missing file fails when it is opened, the plain one
    // because the left pane takes only RTF.
    EXPECT_FALSE(dropped_file(hBigReRight, path16(file("missing.txt"))));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.starts_with(u"Cannot open ")) << test::u8(boxes()[0].text);
    test::write_file(file("plain.txt"), "plain");
    EXPECT_FALSE(dropped_file(hBigReLeft, path16(file("plain.txt"))));
    EXPECT_EQ(boxes().back().text, u"В левия панел може да отваряте само RTF файлове!");
    EXPECT_TRUE(gl_droppedW.empty());
}

TEST_F(TextFiles, ASaveThatFailsKeepsTheOldFileAndSaysNoDone) {
    for (const SaveStep step : {SaveStep::open, SaveStep::write, SaveStep::rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        test::write_file(file("old.txt"), "old text");
        right().set_text(u"new text");
        // Makes the save fail at the chosen step: opening, writing or renaming. It is a global, so
        // it is put back to none right after the save and does not reach later ones.
        gl_failing_save_step = step;
        save(ID_SAVE_UTF8, file("old.txt"));
        gl_failing_save_step = SaveStep::none;
        EXPECT_EQ(test::read_file(file("old.txt")), "old text");
        EXPECT_FALSE(done_shown());
        // Exactly one box, the error: a failed save must not report success as well.
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].caption, u"Oops!");
        mem().reset();
    }
}

TEST_F(TextFiles, OpenLoadsTheChosenFileAndTitlesTheWindow) {
    test::write_file(file("утре.txt"), "Утре ще вали.");
    // Set beforehand so that the test can see opening a file turn real-time checking off.
    gl_REAL_TIME = 1;
    mem().script_files({path16(file("утре.txt"))});
    hBig->command(ID_OPEN);
    EXPECT_EQ(hBigReRight->text(), u"Утре ще вали.");
    EXPECT_EQ(hBig->caption(), u" " + path16(file("утре.txt")));
    EXPECT_EQ(gl_REAL_TIME, 0);
    EXPECT_EQ(gl_isFromFile, 1);
    EXPECT_EQ(fg_from_dropped, 1);
    // No value stands for a dialog the user cancelled. The text of the earlier load must still be
    // there.
    mem().script_files({std::nullopt});
    hBig->command(ID_OPEN);
    EXPECT_EQ(hBigReRight->text(), u"Утре ще вали.") << "a cancelled dialog changes nothing";
}

TEST_F(TextFiles, CtrlOOpensFromTheMainWindowIntoTheTextPane) {
    create_main_window();
    const auto keys = accelerator_table(false);
    // Hands the program's key table to the platform and sends the resulting command to the main
    // window, the path a key pressed there takes.
    mem().set_accelerators({keys.begin(), keys.end()}, [](int id) { hMain->command(id); });
    // The focus starts in a pane of another window, so that the move to hBigReRight can be seen.
    hReFocus = hAddReShort;
    test::write_file(file("a.txt"), "Ако.");
    mem().script_files({path16(file("a.txt"))});
    mem().press_key('O', platform::MOD_CTRL);
    EXPECT_EQ(mem().file_dialogs().size(), 1u);
    EXPECT_EQ(hReFocus, hBigReRight);
    EXPECT_EQ(hBigReRight->text(), u"Ако.");
}

// ---- the bookmark and the recent file ----

using BookmarkAndRecentFile = TextFiles;

TEST_F(BookmarkAndRecentFile, ABookmarkOfTwoTo255CharactersIsKeptAndLongerOnesAskFirst) {
    hReFocus = hBigReRight;
    // Long enough for the longest selection below, 256 characters.
    right().set_text(std::u16string(300, u'ж'));
    const fs::path kept = data_.path() / "bookmarkW.txt";
    // The rows stand on both sides of each limit: 1 is too short, 2 and 255 are saved, and 256 is
    // saved only on a yes.
    const struct {
        std::int32_t length;
        int answer;  // 0: no question
        bool saved;
    } cases[] = {{1, 0, false},
                 {2, 0, true},
                 {255, 0, true},
                 {256, platform::IDNO, false},
                 {256, platform::IDYES, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // Removed before each row, so that a file found afterwards can only come from this row's
        // command.
        fs::remove(kept);
        mem().reset();
        if (c.answer != 0) mem().script_answers({c.answer});
        right().set_selection(0, c.length);
        hBig->command(ID_SAVE_BOOKMARK);
        EXPECT_EQ(fs::exists(kept), c.saved);
        if (c.saved) {
            // The file holds two bytes for each character and no mark: 255 characters give 510
            // bytes.
            EXPECT_EQ(test::read_file(kept).size(), 2u * static_cast<std::size_t>(c.length));
        }
        if (c.length == 1) {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].text, gl_lang[32]);
        }
        if (c.answer != 0) {
            ASSERT_FALSE(boxes().empty());
            EXPECT_EQ(boxes()[0].text, u"Текстът е твърде дълъг (256), да го запиша ли?");
        }
    }
}

TEST_F(BookmarkAndRecentFile, ABookmarkOfAnLfTextIsFoundAgainTenLinesBelowTheTop) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "ред " + std::to_string(i) + " от текста\n";
    test::write_file(file("long.txt"), text);
    load(file("long.txt"));
    hReFocus = hBigReRight;
    // The selection crosses a line end, which is a CR in the pane but an LF in the loaded file.
    // That is what makes the saved forms differ.
    const std::u16string wanted = u"ред 40 от текста\rред 41";
    const auto at = static_cast<std::int32_t>(hBigReRight->text().find(wanted));
    // A text not found would become -1 in the cast, so this stops the test before it selects with
    // a wrong position.
    ASSERT_GE(at, 0);
    right().set_selection(at, at + static_cast<std::int32_t>(wanted.size()));
    hBig->command(ID_SAVE_BOOKMARK);
    // The UTF-8 and 8-bit files get the line ends of the loaded file. The UTF-16 one keeps the
    // pane's CR, so the text can be looked up in the pane as it is.
    EXPECT_EQ(test::read_file(data_.path() / "bookmark8.txt"), "ред 40 от текста\nред 41");
    EXPECT_EQ(test::read_file(data_.path() / "bookmarkA.txt"), cp("ред 40 от текста\nред 41"));
    EXPECT_EQ(test::read_file(data_.path() / "bookmarkW.txt").find('\n'), std::string::npos);

    // Selection and view go back to the start, so that finding them at the bookmark again is the
    // work of the command.
    right().set_selection(0, 0);
    right().scroll_to_top();
    hBig->command(ID_GO_TO_BOOKMARK);
    EXPECT_EQ(right().selection(),
              (platform::Range{at, at + static_cast<std::int32_t>(wanted.size())}));
    EXPECT_EQ(right().first_visible_line(), 30) << "the 41st line is the 11th shown";
    EXPECT_EQ(hBigReBot->text(), wanted);

    // A match within the first ten lines leaves the pane at its top.
    right().set_selection(0, 8);
    hBig->command(ID_SAVE_BOOKMARK);
    hBig->command(ID_GO_TO_BOOKMARK);
    EXPECT_EQ(right().first_visible_line(), 0);
}

TEST_F(BookmarkAndRecentFile, ABookmarkNotFoundIsReportedOnlyWhenTheUserAsks) {
    // The bytes are "фы" in UTF-16 with the low byte first: 44 04 is U+0444 and 4B 04 is U+044B.
    // The pane's text does not contain it.
    test::write_file(data_.path() / "bookmarkW.txt", std::string("\x44\x04\x4b\x04", 4));
    right().set_text(u"друг текст");
    // fg_from_dropped tells load_bookmark that a file load called it, not the user. The bookmark
    // still appears in the bottom pane, but the failed search is not reported.
    fg_from_dropped = 1;
    load_bookmark();
    EXPECT_TRUE(boxes().empty()) << "after a load nothing is said";
    EXPECT_EQ(hBigReBot->text(), u"фы");
    fg_from_dropped = 0;
    hBig->command(ID_GO_TO_BOOKMARK);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.starts_with(u"Маркерът не е открит в десния панел"));
    EXPECT_EQ(hBigReRight->text(), u"друг текст");
}

TEST_F(BookmarkAndRecentFile, TheCheckedFileIsOfferedAgainUntilItIsGone) {
    test::write_file(file("книга.txt"), cp("Текст на книгата.\r\n"));
    load(file("книга.txt"));
    // Stands for the end of a check on the loaded file. This is the step after which the record of
    // the recent file is read.
    loaded_file_checked();
    const std::u16string path = path16(file("книга.txt"));
    const std::string record = test::read_file(data_.path() / "recent_fileW.txt");
    // The record is the bare path in UTF-16, low byte first, with neither a mark nor a line end,
    // so its size is exactly twice the path's length.
    ASSERT_EQ(record.size(), 2 * path.size());
    EXPECT_EQ(record[0], static_cast<char>(path[0] & 0xFF));

    // The next text window offers it; the command loads it.
    reset_ui_state();
    // The reset clears the folder along with the other state. It is set again before the window is
    // created, because the window finds the record there and builds its menu item from it.
    dir_alt = test::u16(data_.path().string());
    create_text_window();
    text_window_commands().add(ID_TEXT_PANE, [] {});
    const platform::MenuItem* item = platform::find_menu_item(hBig->menu(), ID_RECENT_FILE);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->label, path);
    hBig->command(ID_RECENT_FILE);
    EXPECT_EQ(hBigReRight->text(), u"Текст на книгата.\r");

    // Deleted: the command says so, and the next window has no item.
    fs::remove(file("книга.txt"));
    mem().reset();
    // The item is still in the open window's menu, so the command has to cope with a file that has
    // since been deleted.
    hBig->command(ID_RECENT_FILE);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.starts_with(u"Файлът не може да се отвори! ("))
        << test::u8(boxes()[0].text);
    // A third window after another reset: the record's path now leads to no file, so the menu is
    // built without the item.
    reset_ui_state();
    dir_alt = test::u16(data_.path().string());
    create_text_window();
    EXPECT_EQ(platform::find_menu_item(hBig->menu(), ID_RECENT_FILE), nullptr);
}

}  // namespace
