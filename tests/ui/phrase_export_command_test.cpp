// SPDX-License-Identifier: GPL-2.0-or-later
// The phrase export on the start folder the build assembles: the whole text pane into
// "tts/<name>/" beside the dropped file, a selection into "tts/_SELECTED" and spoken at once, the
// refusals, and a folder it cannot write into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/output_names.h"
#include "platform/memory_backend.h"
#include "platform/pane.h"
#include "speech/phrase_export.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/real_start_fixture.h"
#include "ui/phrase_export_command.h"
#include "ui/window_handles.h"
#include "ui/windows.h"

namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class PhraseExportCommand : public test::RealStartTest {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        create_main_window();
        create_text_window();
        gl_STRESS_MODE = 1;
        gl_STRESS_SILENT = 1;
        gl_cancel = 0;
        // The text "dropped" from the test's folder.
        const fs::path file = folder_.path() / "разказ.txt";
        gl_droppedW = file.u16string();
        gl_dropped = utf16_to_cp1251(gl_droppedW);
        gl_dropped_folderW = folder_.path().u16string();
        gl_dropped_folder = utf16_to_cp1251(gl_dropped_folderW);
        gl_phrase_delivery_root = (folder_.path() / "delivery").string();
    }
    void TearDown() override {
        gl_dropped.clear();
        gl_droppedW.clear();
        gl_dropped_folder.clear();
        gl_dropped_folderW.clear();
        RealStartTest::TearDown();
    }
    void type(std::u16string_view text) { hBigReRight->set_text(text); }
    fs::path out() const { return folder_.path() / "tts" / "разказ"; }
    std::vector<std::u16string> box_texts() const {
        std::vector<std::u16string> t;
        for (const auto& b : boxes()) t.push_back(b.text);
        return t;
    }

    test::TempFolder folder_{"phrase_export"};
};

TEST_F(PhraseExportCommand, TheWholePaneGoesIntoNumberedPhrasesBesideTheDroppedFile) {
    type(u"Под игото\r\rДа, да, той дойде. Да, да, той си отиде.\r");
    hBigReRight->set_selection(0, 0);  // no selection: the whole pane
    phrase_export_command();
    ASSERT_FALSE(boxes().empty());
    // The context tables of the start folder pass their check: the summary is the only box.
    EXPECT_EQ(boxes().size(), 1u) << test::u8(boxes().front().text);
    EXPECT_EQ(boxes().back().caption, u"Info!");
    EXPECT_TRUE(boxes().back().text.starts_with(u"max len:")) << test::u8(boxes().back().text);
    const std::string by_count = read_all(out() / "__PHRASES_(ПО_ЧЕСТОТА_НА_СРЕЩАНЕ).txt");
    EXPECT_TRUE(by_count.starts_with(test::cp("''А_стринг 1000000\r\n"))) << by_count;
    // "Да" and "да" and "той дойде"/"той си отиде": the recurring phrase keeps one number.
    const std::string main = read_all(out() / test::u8_of_cp(test::cp("ПодИгото_разказ.sqt.txt")));
    ASSERT_FALSE(main.empty());
    EXPECT_TRUE(fs::exists(out() / "ПодИгото_разказ.sqt.txt.espeak"));
    const std::string custom = read_all(out() / "custom.dic");
    ASSERT_GE(custom.size(), 2u);
    EXPECT_EQ(custom.substr(0, 2), "\xFE\xFF");
    EXPECT_TRUE(fs::exists(out() / "___ФРАЗИ.txt"));
    // Each script of the per-text folder is shell syntax.
    for (const auto& e : fs::directory_iterator(out()))
        if (e.path().extension() == ".sh") {
            SCOPED_TRACE(e.path().filename().string());
            EXPECT_EQ(std::system(("sh -n '" + e.path().string() + "'").c_str()), 0);
        }

    // A second run the same day uses the delivery folder of the first without a box about it.
    const std::size_t before = boxes().size();
    hBigReRight->set_selection(0, 0);
    phrase_export_command();
    for (std::size_t i = before; i < boxes().size(); ++i)
        EXPECT_EQ(boxes()[i].text.find(u"Cannot create folder"), std::u16string::npos);
}

// The phrase numbers of a TTS text, in order.
std::vector<std::string> numbers_in(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        std::size_t k = i;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
        if (k - i >= 5) out.push_back(text.substr(i, k - i));
        i = k;
    }
    return out;
}

TEST_F(PhraseExportCommand, ARecurringPhraseKeepsOneNumberAndTheNewerRouteAddsParts) {
    type(u"Добро утро.\rДобро утро.\rДобро утро.\r");
    hBigReRight->set_selection(0, 0);
    gl_OLD_GERG = 1;
    phrase_export_command();
    const std::vector<std::string> n = numbers_in(read_all(out() / "ДоброУтро_разказ.sqt.txt"));
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[0], n[1]);
    EXPECT_EQ(n[0], n[2]);
    // The older route: neither part files nor scripts of the newer voices.
    for (const auto& e : fs::directory_iterator(out())) {
        const std::string name = e.path().filename().string();
        EXPECT_FALSE(name.starts_with("_pipe_opus_") || name.starts_with("_flac_")) << name;
        EXPECT_FALSE(name.starts_with("ДоброУтро_разказ_01")) << name;
    }
    gl_OLD_GERG = 0;
    hBigReRight->set_selection(0, 0);
    phrase_export_command();
    EXPECT_TRUE(fs::exists(out() / "_pipe_opus_M3.sh"));
    EXPECT_TRUE(fs::exists(out() / "_pipe_opus_F3_01.sh"));
    EXPECT_TRUE(fs::exists(out() / "_flac_M3.sh"));
    EXPECT_TRUE(read_all(out() / "ДоброУтро_разказ_01.sqt.txt").starts_with("\xEF\xBB\xBF"));
    EXPECT_TRUE(fs::exists(out() / "ДоброУтро_разказ_2_01.sqt.txt"));
    EXPECT_TRUE(fs::exists(out() / "dictionary.tsv"));
}

TEST_F(PhraseExportCommand, TheRateIsTheBottomFieldsNumberFromMinusTenToTen) {
    const struct {
        const char16_t* typed;
        int rate;
    } cases[] = {{u"-3", -3}, {u"10", 10}, {u"-10", -10}, {u"11", 6}, {u"abc", 6},
                 {u"", 6},    {u"0", 0},   {u"00005", 6}, {u"-", 6},  {u"5x", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(test::u8(c.typed));
        hBigReBot->set_text(c.typed);
        EXPECT_EQ(get_bottom_limit2(0), c.rate);
        EXPECT_EQ(gl_bottom_limit2, c.rate);
    }
    EXPECT_TRUE(boxes().empty()) << "the export asks quietly";
}

TEST_F(PhraseExportCommand, ASelectionIsSpokenFromItsOwnFolder) {
    type(u"Първо изречение. Второ изречение.");
    hBigReRight->set_selection(0, 16);
    phrase_export_command();
    ASSERT_FALSE(test::mem().processes().empty());
    const platform::ProcessRequest& r = test::mem().processes().back();
    EXPECT_EQ(r.program, u"/bin/sh");
    const fs::path selected = folder_.path() / "tts" / "_SELECTED";
    ASSERT_EQ(r.arguments.size(), 1u);
    EXPECT_EQ(fs::path(r.arguments[0]), selected / "_kiv.sh");
    EXPECT_EQ(fs::path(r.working_folder), selected);
    EXPECT_TRUE(fs::exists(selected / "_SELECTED.sqt.txt"));

    // Esc pressed during the export: the encoding script instead, and the flag cleared.
    gl_cancel = 1;
    hBigReRight->set_selection(0, 16);
    hBig->choose_menu_item(ID_PHRASE_EXPORT);  // the text window's menu item
    EXPECT_EQ(fs::path(test::mem().processes().back().arguments[0]), selected / "_opus.sh");
    EXPECT_EQ(gl_cancel, 0);
}

TEST_F(PhraseExportCommand, RefusalsAndAFolderItCannotWriteInto) {
    // An empty pane: nothing at all.
    type(u"");
    phrase_export_command();
    EXPECT_FALSE(fs::exists(folder_.path() / "tts"));

    // Stress mode off.
    type(u"Една дума.");
    hBigReRight->set_selection(0, 0);
    gl_STRESS_MODE = 0;
    phrase_export_command();
    ASSERT_FALSE(boxes().empty());
    EXPECT_TRUE(boxes().back().text.starts_with(u"Режим ударения е изключен."))
        << test::u8(boxes().back().text);

    // A file the export cannot create (a folder stands in its place): one box, the export ends,
    // the program goes on.
    gl_STRESS_MODE = 1;
    hBigReRight->set_selection(0, 0);
    fs::create_directories(out() / "___ФРАЗИ.txt");
    const std::size_t before = boxes().size();
    phrase_export_command();
    int cannot_open = 0;
    bool summary = false;
    for (std::size_t i = before; i < boxes().size(); ++i) {
        cannot_open += boxes()[i].text.find(u"Cannot open") != std::u16string::npos;
        summary = summary || boxes()[i].caption == u"Info!";
    }
    EXPECT_EQ(cannot_open, 1);
    EXPECT_FALSE(summary) << "the export ended at the file it could not create";
    EXPECT_FALSE(fs::exists(out() / "custom.dic"));
}

}  // namespace
