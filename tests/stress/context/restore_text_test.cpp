// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/context/restore_text.h"

#include "foundation/base/encoding.h"
#include "foundation/files/output_names.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/dictionary_merge.h"
#include "platform/clock.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "tests/stress/context/conc_fixture.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::u8_of_cp;

// A start folder with its data folder, and a folder of texts; another folder is current, as it
// may be when the text window asks for the job.
class RestoreText : public test::ConcTest {
protected:
    void SetUp() override {
        ConcTest::SetUp();
        fs::create_directories(data_);
        fs::create_directories(texts_);
        fs::create_directories(elsewhere_);
        // start_dir ends in a slash while dir_alt has none, so a file name can be appended
        // directly to the first but not to the second.
        start_dir = start_.u16string() + u"/";
        dir_alt = data_.u16string();
        // The folder must already exist, since current_path throws on a missing one. It differs
        // from both the start and the text folder, so a job that leaves the current folder changed
        // is noticed.
        fs::current_path(elsewhere_);
    }

    static const std::vector<platform::MessageBoxRecord>& boxes() {
        return platform::memory_backend().boxes();
    }

    // The text of the file the job wrote, as UTF-8.
    static std::string written(const fs::path& file) { return u8_of_cp(test::read_file(file)); }

    // The box gives the bare file name without its folder, after a carriage return and a space.
    void expect_done_box(const platform::MessageBoxRecord& box, std::u16string_view name) {
        EXPECT_EQ(box.caption, u"Done!");
        EXPECT_EQ(box.text, u"Готово! Генерираният файл е:\r " + std::u16string(name));
        EXPECT_EQ(box.style, platform::MB_OK | platform::MB_ICONWARNING);
    }

    // Members are initialised in the order they are declared, so temp_ has to come before the
    // paths built from it, and start_ before data_.
    test::TempFolder temp_{"restore_text_test"};
    const fs::path start_ = temp_.path() / "start";
    const fs::path data_ = start_ / "alt";
    const fs::path texts_ = temp_.path() / "texts";
    const fs::path elsewhere_ = temp_.path() / "elsewhere";
};

// The tokens pair a separator with a word. In a lower-case word the capital endings turn back into
// letters: чет`Ъ gives чета, к`анЙЪ gives каня and к`анЙЪТ gives канят, while the all-capital
// РАБОТЪ keeps its Ъ. The word п'от returns to под in each of its three casings. Separators shrink
// too: ",-, " becomes ", ", and both ".-. " and ",, " become one space. Of the two кр`ай tokens,
// the one before "на бележката" keeps its mark and the one before "на ул`ицата" loses it.
TEST_F(RestoreText, MarkersEndingsAndMarksGoBack) {
    test::put_tokens(sen_right,
                     {
                         {"", "чет`Ъ"},  {",-, ", "бол`ят"}, {".-. ", "к`анЙЪТ"}, {" ", "п'от"},
                         {" ", "П'от"},  {" ", "П'ОТ"},      {" ", "м`амЪ"},      {" ", "к`анЙЪ"},
                         {" ", "ВОД`А"}, {" ", "РАБОТЪ"},    {" ", "д'ом`а"},     {",;\r\n", ""},
                         {"", "кр`ай"},  {" ", "на"},        {" ", "бележката"},  {",, ", "кр`ай"},
                         {" ", "на"},    {" ", "ул`ицата"},  {".", ""},
                     });
    restore_text();
    EXPECT_EQ(written(start_ / "ORIGINAL.txt"),
              "чета, болят канят под Под ПОД мама каня ВОДА РАБОТЪ дома,;\r\n"
              "кр`ай на бележката край на улицата.");
    ASSERT_EQ(boxes().size(), 1u);
    expect_done_box(boxes()[0], u"ORIGINAL.txt");
    EXPECT_EQ(fs::current_path(), elsewhere_);
}

TEST_F(RestoreText, MarkBeforeAConsonantIsAskedAboutWordByWord) {
    test::put_tokens(sen_right, {{"", "`дом"}, {" ", "с`тол"}, {" ", "д`ом"}, {" ", "сто'л"}});
    // Three answers serve four words, because the mark in д`ом stands before a vowel and goes
    // without a question. Yes removes the mark from `дом; the two refusals leave с`тол and сто'л
    // as they were.
    platform::memory_backend().script_answers({platform::IDYES, platform::IDNO, platform::IDNO});
    restore_text();
    EXPECT_EQ(written(start_ / "ORIGINAL.txt"), "дом с`тол дом сто'л");
    ASSERT_EQ(boxes().size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes()[i].caption, u"Warning!");
        EXPECT_EQ(boxes()[i].style, platform::MB_YESNO | platform::MB_ICONQUESTION);
    }
    EXPECT_EQ(boxes()[0].text, u"Потенциално грешно у-е, да го махна ли: `дом");
    EXPECT_EQ(boxes()[1].text, u"Потенциално грешно у-е, да го махна ли: с`тол");
    EXPECT_EQ(boxes()[2].text, u"Потенциално грешно у-е, да го махна ли: сто'л");
    expect_done_box(boxes()[3], u"ORIGINAL.txt");
}

TEST_F(RestoreText, OutputBesideTheDroppedFileAndTheJobTimed) {
    gl_dropped = utf16_to_cp1251((texts_ / "book.txt").u16string());
    // The wide name is derived from the cp1251 one, so both globals name the same file.
    gl_droppedW = cp1251_to_utf16(gl_dropped);
    const platform::ManualClock clock(9'000'000);
    i_start = 1'000'000;
    test::put_tokens(sen_right, {{"", "к`ъща"}, {",: ", "и"}});
    restore_text();
    EXPECT_EQ(written(texts_ / "ORIGINAL_book.txt"), "къща, и");
    ASSERT_EQ(boxes().size(), 1u);
    expect_done_box(boxes()[0], u"ORIGINAL_book.txt");
    // After the job phase_start holds the elapsed time, 9,000,000 - 1,000,000, and not a moment on
    // the clock.
    EXPECT_EQ(phase_start, 8'000'000);
    EXPECT_EQ(fs::current_path(), elsewhere_);
}

TEST_F(RestoreText, FileThatCannotBeCreatedEndsTheJobAfterItsBox) {
    // A folder that already bears the output's name makes opening the file for writing fail.
    fs::create_directories(start_ / "ORIGINAL.txt");
    test::put_tokens(sen_right, {{"", "`дом"}});
    restore_text();
    // The word `дом would raise a question if it were reached, so a single box shows that the job
    // stops before the words and reports no finished file.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"Oops!");
    EXPECT_NE(boxes()[0].text.find(u"Cannot open"), std::u16string::npos);
    EXPECT_EQ(fs::current_path(), elsewhere_);
}

}  // namespace
