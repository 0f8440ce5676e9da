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
    // Each script, of the per-text folder and of the delivery folder, is shell syntax with no
    // trace of the other system's batch files.
    int scripts = 0;
    for (const fs::path& where : {out(), folder_.path() / "delivery"})
        for (const auto& e : fs::recursive_directory_iterator(where)) {
            const std::string name = e.path().filename().string();
            SCOPED_TRACE(name);
            EXPECT_FALSE(name.ends_with(".bat"));
            if (e.path().extension() != ".sh") continue;
            ++scripts;
            EXPECT_EQ(std::system(("sh -n '" + e.path().string() + "'").c_str()), 0);
            const std::string body = read_all(e.path());
            EXPECT_EQ(body.find("chcp"), std::string::npos);
            EXPECT_EQ(body.find(".bat"), std::string::npos);
        }
    EXPECT_GE(scripts, 9);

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

TEST_F(PhraseExportCommand, AWordLongerThanAPhraseIsCutAndLogged) {
    std::u16string word(300, u'а');
    type(u"Начало " + word + u" край.\r");
    hBigReRight->set_selection(0, 0);
    phrase_export_command();
    const std::string log = read_all(out() / "__PHRASES_long.txt");
    const std::string cut(234, test::cp("а")[0]);
    EXPECT_NE(log.find(test::cp("(> 234) ДЪЛГА ДУМА, ОТРЯЗАНА ДО 234 БУКВИ (300) ") + cut + "\r\n"),
              std::string::npos)
        << test::u8_of_cp(log);
    // The phrase before it ended early to make room.
    EXPECT_NE(log.find(test::cp("(> 234) ПРИНУДИТЕЛНО РАЗКЪСВАНЕ (6) Начало\r\n")),
              std::string::npos)
        << test::u8_of_cp(log);
}

// The copies for the rendering machine and the synthesiser's settings folder.
class PhraseExportCopies : public PhraseExportCommand {
protected:
    void SetUp() override {
        PhraseExportCommand::SetUp();
        gl_phrase_chunk_copy_folder = (folder_.path() / "render_root").string();
        gl_phrase_settings_folder = (folder_.path() / "settings").string();
        gl_OLD_GERG = 0;
    }
    void TearDown() override {
        OPCOMMON[OPTC_MAINTAINER_CODE].value = 0;
        OP[OPT_REGKEY].value = 0;
        PhraseExportCommand::TearDown();
    }
    static void maintainer() {
        OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
        OP[OPT_REGKEY].value = 4711;
    }
    // A text of `count` distinct one-sentence phrases.
    void distinct_sentences(int count) {
        static const char16_t* const words[] = {
            u"вода",   u"гора",   u"река",  u"поле",   u"нива",   u"море", u"небе",  u"град",
            u"село",   u"къща",   u"стая",  u"врата",  u"маса",   u"стол", u"книга", u"песен",
            u"звезда", u"слънце", u"луна",  u"вятър",  u"дъжд",   u"сняг", u"лято",  u"зима",
            u"есен",   u"пролет", u"птица", u"риба",   u"коза",   u"овца", u"крава", u"куче",
            u"котка",  u"мечка",  u"вълк",  u"лисица", u"заек",   u"орел", u"дърво", u"цвете",
            u"трева",  u"камък",  u"пясък", u"огън",   u"хляб",   u"вино", u"мляко", u"сирене",
            u"кора",   u"ябълка", u"круша", u"слива",  u"грозде", u"орех", u"дъб",   u"бор",
            u"ела",    u"липа",   u"върба", u"бряг",   u"мост",   u"път",  u"улица", u"площад",
            u"пазар"};
        const int n = static_cast<int>(std::size(words));
        std::u16string t;
        for (int i = 0; i < count; ++i) {
            std::u16string first = words[i % n];
            first[0] = static_cast<char16_t>(first[0] - (u'а' - u'А'));
            t += first + u" " + words[(i / n) % n] + u".\r";
        }
        type(t);
        hBigReRight->set_selection(0, 0);
    }

    fs::path render_root() const { return folder_.path() / "render_root"; }
    fs::path settings() const { return folder_.path() / "settings"; }
};

TEST_F(PhraseExportCopies, TheLastChunkListAlwaysGoesToTheRenderingMachine) {
    fs::create_directories(settings());
    distinct_sentences(3);
    phrase_export_command();
    ASSERT_TRUE(fs::exists(out() / "_BAL01.txt"));
    EXPECT_EQ(read_all(render_root() / "_BAL01.txt"), read_all(out() / "_BAL01.txt"));
    // Outside maintainer mode the settings folder gets nothing.
    EXPECT_TRUE(fs::exists(out() / "dictionary.tsv"));
    EXPECT_FALSE(fs::exists(settings() / "dictionary.tsv"));
}

TEST_F(PhraseExportCopies, InMaintainerModeEveryChunkListAndTheTableAreCopied) {
    maintainer();
    fs::create_directories(settings());
    // 4,000 phrases to a chunk: 4,001 distinct phrases and the fixed first one make two chunks.
    distinct_sentences(4001);
    phrase_export_command();
    ASSERT_TRUE(fs::exists(out() / "_BAL02.txt"));
    for (const char* list : {"_BAL01.txt", "_BAL02.txt"}) {
        SCOPED_TRACE(list);
        EXPECT_EQ(read_all(render_root() / list), read_all(out() / list));
    }
    ASSERT_TRUE(fs::exists(out() / "dictionary.tsv"));
    EXPECT_FALSE(read_all(out() / "dictionary.tsv").empty());
    EXPECT_EQ(read_all(settings() / "dictionary.tsv"), read_all(out() / "dictionary.tsv"));
}

TEST_F(PhraseExportCopies, ASettingsFolderThatDoesNotExistIsNotMade) {
    maintainer();
    distinct_sentences(3);
    phrase_export_command();
    EXPECT_TRUE(fs::exists(out() / "dictionary.tsv"));
    EXPECT_FALSE(fs::exists(settings()));
    // The older route writes no table, so there is nothing to copy either.
    fs::create_directories(settings());
    gl_OLD_GERG = 1;
    fs::remove(out() / "dictionary.tsv");
    hBigReRight->set_selection(0, 0);
    phrase_export_command();
    EXPECT_FALSE(fs::exists(settings() / "dictionary.tsv"));
}

TEST_F(PhraseExportCommand, ASlashInTheFirstLineNeverReachesAFileName) {
    type(u"Вход/изход\r\rТекст на книгата.\r");
    hBigReRight->set_selection(0, 0);
    phrase_export_command();
    EXPECT_TRUE(fs::exists(out() / "ВходИзход_разказ.sqt.txt"));
    bool found = false;
    for (const auto& e : fs::recursive_directory_iterator(folder_.path() / "delivery"))
        if (e.path().filename() == "_pipe_opus.sh")
            found = read_all(e.path()).find("'(стар глас)Вход изход.mp4'") != std::string::npos;
    EXPECT_TRUE(found);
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

namespace {

bool installed(const char* tool) {
    return std::system(("command -v '" + std::string(tool) + "' > /dev/null 2>&1").c_str()) == 0;
}

// The length of an audio or video file in seconds by ffprobe, or -1.
double seconds_of(const fs::path& file) {
    const std::string command = "ffprobe -v error -show_entries format=duration -of csv=p=0 '" +
                                file.string() + "' 2>/dev/null";
    std::FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return -1;
    double s = -1;
    if (std::fscanf(p, "%lf", &s) != 1) s = -1;
    pclose(p);
    return s;
}

// The scripts of a pane export run with the real synthesiser and encoders: each audio and video
// file appears, and lasts about as long as its text takes to say at the script's rate.
TEST_F(PhraseExportCommand, TheScriptsRenderTheBookWithTheRealTools) {
    for (const char* tool : {"espeak-ng", "opusenc", "ffmpeg", "ffprobe", "sox"})
        if (!installed(tool)) GTEST_SKIP() << tool << " is not installed";
    type(
        u"Вечерта\r\r"
        u"Той дойде вечерта, сър, и каза, че ще остане. Никой не го попита защо.\r"
        u"На сутринта си тръгна рано, преди да изгрее слънцето, без да каже нито дума.\r"
        u"Къщата, боядисана в бяло, остана тиха и празна до края на лятото.\r");
    hBigReRight->set_selection(0, 0);
    gl_OLD_GERG = 0;
    phrase_export_command();
    // The delivery folder of the day, the only one.
    const fs::path delivery = fs::directory_iterator(folder_.path() / "delivery")->path();
    const struct {
        fs::path script;
        fs::path made;
        double words_per_minute;
    } runs[] = {
        // The older voice at rate 6, and the file as a video.
        {out() / "0.0%_OPUS_Вечерта_разказ.sh", out() / "(стар_глас)Вечерта_разказ.opus", 235},
        {out() / "0.0%_OPUS_Вечерта_разказ.sh", out() / "(стар глас)Вечерта.mp4", 235},
        // The female voice's first part, the male voice's lossless copy.
        {out() / "_pipe_opus_F3_01.sh", out() / "Вечерта_разказ_01.opus", 185},
        {out() / "_flac_M3.sh", out() / "Вечерта.flac", 175},
        // The delivery folder: the book copied in, spoken at rate 5 into AMR and an AAC video.
        {delivery / "_kiv_all.sh", delivery / "0.0%_Вечерта_разказ.amr", 225},
        {delivery / "_pipe_aac.sh", delivery / "Вечерта(aac).mp4", 225},
    };
    const int words = 42;
    for (const auto& r : runs) {
        SCOPED_TRACE(r.made.filename().string());
        if (!fs::exists(r.made)) {
            ASSERT_TRUE(fs::exists(r.script));
            EXPECT_EQ(std::system(
                          ("sh '" + r.script.string() + "' > /dev/null 2>&1 < /dev/null").c_str()),
                      0);
        }
        ASSERT_TRUE(fs::exists(r.made));
        EXPECT_GT(fs::file_size(r.made), 1000u);
        // The words at the rate, and the pauses between the phrases: between half and twice that.
        const double expected = words * 60.0 / r.words_per_minute + 3;
        const double got = seconds_of(r.made);
        EXPECT_GT(got, expected / 2);
        EXPECT_LT(got, expected * 2);
    }
}

}  // namespace
