// SPDX-License-Identifier: GPL-2.0-or-later
// The windows' decisions against the in-memory platform layer: the text window's controls, menus,
// captions and tooltips by edition and mode, the sizes, the small windows, the main window's
// duties (cancel, clipboard watcher, tray icon) and the close cascade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "ui/window_handles.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/word_store.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "ui/bookmarks.h"
#include "ui/dictionary_window.h"
#include "ui/menus.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "session/startup.h"
#include "speech/read_aloud.h"
#include "ui/state.h"
#include "ui/templates.h"
#include "ui/windows.h"

namespace {

namespace fs = std::filesystem;
using platform::MenuItem;

// Any number but 0 would do, as long as both options get the same one; 0 in both stands for the
// ordinary mode.
constexpr std::int32_t WINDOWS_MAINTAINER_CODE = 4711;
// Controls of the machine group that the stress mode shows without maintainer mode; the rest of
// the group stays hidden then.
const std::set<int> STRESS = {1324, 1325, 1326};
// These go in the English edition whatever the other modes are. The template marks seven rows as
// bg_only, and there are seven ids here.
const std::set<int> ENGLISH_HIDDEN = {1267, 1268, 1209, 1220, 1211, 1222, 1214};

using test::mem;

// Writes the options and nothing else. settle goes on to copy them and to remake the texts; called
// alone, with the windows already open, this leaves them as they were built, yet closing the main
// window already obeys it.
void set_maintainer(bool on) {
    OPCOMMON[OPTC_MAINTAINER_CODE].value = on ? WINDOWS_MAINTAINER_CODE : 0;
    OP[OPT_REGKEY].value = on ? WINDOWS_MAINTAINER_CODE : 0;
}

// The option copies and the interface texts as start-up leaves them, in a data folder of the
// test's own.
class Windows : public test::StateTest<reset_ui_state> {
protected:
    // The data folder is redirected before anything else is set up, so that files such as the
    // record of the recent file are looked for and made in the temporary folder.
    void SetUp() override {
        StateTest::SetUp();
        dir_alt = test::u16(data_.path().string());
        settle(false, false);
    }
    // Stops short of creating a window, so that a test can still change single copies and options
    // first and then see how the window is built from them. The options have to be set before
    // copy_option_globals reads them.
    void settle(bool english, bool maintainer) {
        set_maintainer(maintainer);
        test::set_option("ENGLISH_VERSION", english ? 1 : 0);
        copy_option_globals();
        gl_lang.fill(gl_LH);
        init_messages();
    }
    // Goes through hBig, so the text window must exist. An unknown id gives a null pointer, which
    // the template test below checks for.
    platform::Window* item(int id) { return hBig->child(id); }

    test::TempFolder data_{"windows"};
};

TEST_F(Windows, TheTemplateHoldsTheGroupsAndTooltipsItsWindowNames) {
    int machine = 0, slot_tips = 0, own_tips = 0, english_hidden = 0;
    std::set<int> ids;
    for (const control_row& r : controls_of(TEMPLATE_TEXT_WINDOW)) {
        // insert() reports false for an id already in the set, which catches two rows sharing an
        // id; a lookup by id could reach only one of them.
        EXPECT_TRUE(ids.insert(r.id).second) << "twice: " << r.id;
        machine += r.group == ControlGroup::machine;
        english_hidden += r.group == ControlGroup::bg_only;
        // A slot below 0 means that the row takes no tooltip from the numbered texts.
        slot_tips += r.tooltip_slot >= 0;
        own_tips += !r.tooltip.empty();
    }
    EXPECT_EQ(machine, 61);
    // 18 tooltips from the slots and 26 written in the template make the 44 that the test of the
    // editions counts in the Bulgarian window. A tooltip added to the template changes both tests.
    EXPECT_EQ(slot_tips, 18);
    EXPECT_EQ(own_tips, 26);
    EXPECT_EQ(english_hidden, 7);
    for (int t : {TEMPLATE_SPLASH, TEMPLATE_LIVE, TEMPLATE_ABOUT})
        EXPECT_FALSE(controls_of(t).empty()) << t;
}

TEST_F(Windows, ControlsByEditionModeAndStressMode) {
    for (const bool english : {false, true}) {
        for (const bool maintainer : {false, true}) {
            for (const bool stress : {false, true}) {
                SCOPED_TRACE(testing::Message() << "english " << english << " maintainer "
                                                << maintainer << " stress " << stress);
                // Each of the eight combinations gets a window built from nothing, since
                // visibility, captions and tooltips are looked at right after its creation.
                reset_ui_state();
                settle(english, maintainer);
                // Set after settle has made its copies and before the window is built.
                gl_STRESS_MODE = stress ? 1 : 0;
                create_text_window();
                int tips = 0;
                for (const control_row& r : controls_of(TEMPLATE_TEXT_WINDOW)) {
                    platform::Window* c = item(r.id);
                    ASSERT_NE(c, nullptr) << r.id;
                    if (r.group == ControlGroup::machine) {
                        // Maintainer mode shows the whole group, the stress mode just the three
                        // ids of STRESS. With both off the group is hidden.
                        EXPECT_EQ(c->visible(), maintainer || (stress && STRESS.contains(r.id)))
                            << r.id;
                    }
                    if (ENGLISH_HIDDEN.contains(r.id)) {
                        EXPECT_EQ(c->visible(), !english) << r.id;
                    }
                    if (!c->tooltip().empty()) {
                        ++tips;
                        // The English window keeps the tooltips of the 18 slots, and each of them
                        // reads "-". The 26 texts written in the template are not given to it,
                        // hence the smaller count below.
                        if (english) {
                            EXPECT_EQ(c->tooltip(), u"-") << r.id;
                        }
                    }
                }
                EXPECT_EQ(tips, english ? 18 : 44);
                // This control and 1320 stay hidden in every combination, maintainer mode
                // included.
                EXPECT_FALSE(item(1271)->visible());
                EXPECT_FALSE(item(1320)->visible());
                EXPECT_EQ(item(1015)->caption(), english ? u"Uppercase" : u"Главни букви");
                EXPECT_EQ(item(1272)->caption(), english ? u"info" : u"инфо");
                EXPECT_EQ(item(1311)->caption(), u"ME") << "LINKL1's default";
                EXPECT_EQ(gl_SHOW_CONTROLS, maintainer ? 1 : 0);
            }
        }
    }
}

TEST_F(Windows, CheckBoxesBackgroundsAndFontsFollowTheCopiesAndOptions) {
    // The copies are changed after settle, so the window must be following them and not the
    // options they were taken from.
    gl_SPELL_UPPERCASE = 1;
    gl_REAL_TIME = 0;
    gl_TRANSLATE_CLIPBOARD = 1;
    gl_COLOR_RARE = 0;
    gl_FONT_SIZE_LEFT = 0;
    // 200 - 256 = -56. Neither this value nor the 0 of the left pane is used as a size: the right
    // pane gets 14 points and the left one 10, while the 12 of the bottom pane is taken as it
    // stands.
    gl_FONT_SIZE_RIGHT = -56;  // a setting of 200 in one signed byte
    gl_FONT_SIZE_BOT = 12;
    create_text_window();
    EXPECT_TRUE(item(1015)->checked());
    EXPECT_FALSE(item(1246)->checked());
    EXPECT_TRUE(item(1247)->checked());
    EXPECT_FALSE(item(1268)->checked());
    EXPECT_FALSE(item(1270)->visible()) << "the legend goes with the rare words";
    EXPECT_TRUE(item(1243)->checked());
    EXPECT_TRUE(item(1208)->checked()) << "SPELL_CHECKER is on by default";
    EXPECT_EQ(gl_BIG_ACTIVE, 1);
    EXPECT_EQ(hBigReRight->background(), 0xDCDCDC);
    EXPECT_EQ(hBigReLeft->background(), 0xE4E4E4);
    EXPECT_EQ(hBigReLeft->font().points, 10);
    EXPECT_EQ(hBigReRight->font().points, 14);
    EXPECT_EQ(hBigReBot->font().points, 12);
    EXPECT_EQ(hBigLabel->caption(), u"") << "empty until the first message";
    EXPECT_TRUE(hBigReRight->wrap());
    EXPECT_FALSE(hBigReLeft->wrap());
    // A new window makes the text pane the remembered one, which the web searches rely on when no
    // pane has been clicked yet.
    EXPECT_EQ(hReFocus, hBigReRight);

    reset_ui_state();
    settle(false, false);
    // Unlike the copies above, these two are read from the options themselves when the window is
    // created, so the window has to be built again.
    test::set_option("COLOR_RIGHT", 0x123456);
    test::set_option("SPELL_CHECKER", 0);
    create_text_window();
    EXPECT_EQ(hBigReRight->background(), 0x123456);
    EXPECT_FALSE(item(1208)->checked());
    // Follows SPELL_CHECKER: the same copy was 1 above, when the option was on.
    EXPECT_EQ(gl_BIG_ACTIVE, 0);
}

TEST_F(Windows, CommandsWithoutAHandlerAreGreyedAndClearEmptiesThePanes) {
    create_text_window();
    EXPECT_TRUE(item(ID_CLEAR)->enabled());
    EXPECT_FALSE(item(1211)->enabled()) << "no scanned pages yet";
    EXPECT_TRUE(item(1241)->enabled()) << "find and replace";
    EXPECT_TRUE(platform::find_menu_item(hBig->menu(), ID_ABOUT)->enabled);
    EXPECT_TRUE(platform::find_menu_item(hBig->menu(), 9787)->enabled);
    EXPECT_TRUE(platform::find_menu_item(hBig->menu(), 9794)->enabled);
    EXPECT_TRUE(platform::find_menu_item(hBig->menu(), 9802)->enabled)
        << "the tables of inflection types open their help pages";

    int checks = 0;
    // Replaces the handler with a counter. The two texts set below raise one count, because the
    // bottom pane does not report its changes under this id.
    text_window_commands().add(ID_TEXT_PANE, [&] { ++checks; });
    hBigReRight->set_text(u"Днес");
    hBigReBot->set_text(u"бележка");
    EXPECT_EQ(checks, 1) << "a change of the text pane reaches the window as its command";
    hBigLabelUp->set_caption(u"(cancel)");
    // Makes the label and the flag disagree on purpose: the Clear button wipes the "(cancel)"
    // label but must leave the cancel itself in force.
    gl_cancel = 1;
    item(ID_CLEAR)->click();
    EXPECT_EQ(hBigReRight->text(), u"");
    EXPECT_EQ(hBigReBot->text(), u"");
    EXPECT_EQ(checks, 1) << "emptying raises no notification";
    EXPECT_EQ(hBigLabelUp->caption(), u"");
    EXPECT_EQ(gl_cancel, 1) << "a standing cancel survives";
    EXPECT_EQ(hReFocus, hBigReRight);
}

TEST_F(Windows, TheLayoutSplitsTheClientAreaByItsRatios) {
    create_text_window();
    // The checks below compute from this size, 1190 by 832, and from where the column of buttons
    // ends.
    hBig->set_geometry({0, 0, 1190, 832});
    const platform::Rect left = hBigReLeft->geometry();
    const platform::Rect right = hBigReRight->geometry();
    const platform::Rect bottom = hBigReBot->geometry();
    const int c = hBigCln->geometry().right();
    EXPECT_EQ(hBigCln->geometry().y, hBigRefresh->geometry().bottom() + 4);
    EXPECT_EQ(left.x, c + 2);
    // What remains after the buttons, the gap of 3 between the panes and 5 for the outer margins
    // is split, and the left pane gets four tenths, cut to a whole pixel. If the buttons ended at
    // 90, (1190 - 90 - 8) * 0.4 = 436.8 would give 436.
    EXPECT_EQ(left.width, static_cast<int>((1190 - c - 3 - 5) * 0.4));
    EXPECT_EQ(right.x, left.right() + 3);
    // The text pane takes the rest of the width, so the pixel lost in rounding the left one goes
    // to it and the margin stays 3.
    EXPECT_EQ(right.right(), 1190 - 3);
    EXPECT_EQ(bottom.y, right.bottom() + 3);
    EXPECT_EQ(bottom.bottom(), left.bottom());
    EXPECT_EQ(hBigLabel->geometry().bottom(), 832 - 3);
    // 93 to 7 is a little over 13 to 1. Asking for more than 10 leaves room for gaps and rounding.
    EXPECT_GT(right.height, 10 * bottom.height) << "the text pane takes 93 in 100";
}

TEST_F(Windows, MenuBarByEditionModeAndData) {
    const auto labels = [](const platform::Menu& m) {
        std::vector<std::u16string> out;
        for (const MenuItem& i : m) out.push_back(i.label);
        return out;
    };
    const auto has = [](const platform::Menu& m, int id) {
        return platform::find_menu_item(m, id) != nullptr;
    };
    std::int64_t treat = 0;
    MenuContext c;
    // The menu asks the context and not the program's state, so the test decides what is loaded.
    // Here every list is there.
    c.loaded = [](std::string_view) { return true; };
    // The variable is captured by reference, so changing treat alters the answer for the next menu
    // built from the same context. Of the other names only gl_FIND_COMMA is on, which is what
    // checks item 9811 and leaves 9807 unchecked.
    c.copy = [&treat](std::string_view name) -> std::int64_t {
        if (name == "gl_TREAT_AS_UNKNOWN") return treat;
        return name == "gl_FIND_COMMA" ? 1 : 0;
    };

    platform::Menu bg = build_text_window_menu(c);
    EXPECT_EQ(labels(bg),
              (std::vector<std::u16string>{u"Файл", u"Формат", u"Опции", u"Модули", u"Помощ"}));
    EXPECT_FALSE(has(bg, 9860));
    EXPECT_FALSE(has(bg, 9863));
    EXPECT_FALSE(platform::find_menu_item(bg, 9851)->enabled);
    EXPECT_TRUE(platform::find_menu_item(bg, 9811)->checked);
    EXPECT_FALSE(platform::find_menu_item(bg, 9807)->checked);
    EXPECT_EQ(platform::find_menu_item(bg, 9804)->label, u"За програмата");
    EXPECT_TRUE(has(bg, 9856)) << "audio loaded";
    treat = 1;
    // The menu is a temporary that lives until the end of this statement, so the pointer into it
    // must not be kept.
    EXPECT_TRUE(platform::find_menu_item(build_text_window_menu(c), 9851)->enabled);

    c.maintainer = true;
    platform::Menu maintainer = build_text_window_menu(c);
    EXPECT_TRUE(has(maintainer, 9860));
    EXPECT_TRUE(has(maintainer, 9863));
    EXPECT_TRUE(has(maintainer, 9790));

    c.maintainer = false;
    c.english = true;
    // Gives every text the same value and leaves init_messages out until the English menu has been
    // checked; the first Help item then reads "-".
    gl_lang.fill(gl_LH);
    platform::Menu en = build_text_window_menu(c);
    EXPECT_EQ(labels(en), (std::vector<std::u16string>{u"File", u"Format", u"Options", u"Help"}));
    EXPECT_EQ(en[0].items.size(), 3u) << "no separator, recent item or bookmarks";
    EXPECT_EQ(en[1].items.size(), 2u);
    EXPECT_EQ(en[3].items.size(), 2u);
    EXPECT_EQ(en[3].items[0].label, u"-");
    ASSERT_EQ(en[2].items.size(), 4u) << "inter-word, 9849, 9870 and the English list";
    EXPECT_EQ(en[2].items[1].id, 9849);
    EXPECT_EQ(en[2].items[2].id, 9870);

    c.english = false;
    // Makes the Bulgarian texts again before the last menu is built.
    init_messages();
    // Denies the English list, the two lists c_c11 and hard, and the names starting with
    // b_english_ao. Items that depend on them are left out of the menu and not greyed, while 9823
    // stays to show that its neighbours are not lost with them.
    c.loaded = [](std::string_view name) {
        return name != "wl_english" && name != "c_c11" && name != "hard" &&
               !name.starts_with("b_english_ao");
    };
    platform::Menu bare = build_text_window_menu(c);
    EXPECT_FALSE(has(bare, 9865)) << "no English colouring";
    EXPECT_FALSE(has(bare, 9871)) << "no English list";
    EXPECT_FALSE(has(bare, 9856)) << "no pronunciation";
    EXPECT_FALSE(has(bare, 9821));
    EXPECT_TRUE(has(bare, 9823));
}

TEST_F(Windows, EveryMarkAndListOfTheMenuTreeIsOneTheProgramHas) {
    // Gathers the names from the four tables of data, so that a condition naming a list nobody
    // defines is caught here instead of hiding its item without a word.
    std::set<std::string_view> lists;
    for (const auto& d : b_glob) lists.insert(d.name);
    for (const auto& d : m_glob) lists.insert(d.name);
    for (const auto& d : c_glob) lists.insert(d.name);
    for (const auto& d : cs_glob_bulk) lists.insert(d.name);
    // Terms a condition may use that are not the name of a list.
    const std::set<std::string_view> words = {"always", "bg",     "maintainer",
                                              "audio",  "rtf_en", "recent_file"};
    for (const MenuRow& r : text_window_menu_rows()) {
        // main_visible is the one mark that is not looked up among the option copies.
        if (!r.mark.empty() && r.mark != "main_visible") {
            EXPECT_TRUE(copy_by_name(r.mark).has_value()) << r.mark;
        }
        std::string_view cond = r.condition;
        while (!cond.empty()) {
            // Takes the terms one at a time. In "audio / bg" the slash is at 6, the term "audio "
            // loses its blank, and " bg" is left for the next round. Only the names are checked,
            // not what the signs between them do.
            const std::size_t cut = cond.find_first_of("&/");
            std::string_view term = cond.substr(0, cut);
            while (term.starts_with(' ')) term.remove_prefix(1);
            while (term.ends_with(' ')) term.remove_suffix(1);
            EXPECT_TRUE(words.contains(term) || lists.contains(term)) << term;
            // The test for npos is needed: npos + 1 wraps round to 0, substr would return the
            // whole condition again and the loop would never end.
            cond = cut == std::string_view::npos ? std::string_view() : cond.substr(cut + 1);
        }
    }
}

TEST_F(Windows, TheRecentFileItemNamesAnExistingRecordedPath) {
    const fs::path record = data_.path() / "recent_fileW.txt";
    // Comes before the check of the file because this call is what creates it.
    EXPECT_FALSE(current_menu_context().recent_path);
    EXPECT_TRUE(fs::exists(record)) << "a missing record is made empty";

    const fs::path text = data_.path() / "текст.txt";
    test::write_file(text, "x");
    const std::u16string path = test::u16(text.string());
    std::string bytes;
    for (char16_t u : path) {
        // The record holds UTF-16 with the low byte first and no mark in front: "т", U+0442, is
        // written as 42 04.
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    test::write_file(record, bytes);
    const MenuContext c = current_menu_context();
    ASSERT_TRUE(c.recent_path);
    EXPECT_EQ(*c.recent_path, path);
    const platform::Menu menu = build_text_window_menu(c);
    // A reference into menu, which has to live as long as the iterator found in it.
    const platform::Menu& file = menu[0].items;
    const auto at = std::find_if(file.begin(), file.end(),
                                 [](const MenuItem& i) { return i.id == ID_RECENT_FILE; });
    ASSERT_NE(at, file.end());
    EXPECT_EQ(at->label, path);
    EXPECT_EQ((at + 1)->type, MenuItem::Type::separator);

    // The record still names the path. Only the file is gone, so its existence must be looked up
    // each time a context is made.
    fs::remove(text);
    EXPECT_FALSE(current_menu_context().recent_path) << "a path deleted since";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Windows, SizesOnTheDesktop) {
    // The heights are shares of the desktop's, cut to whole pixels: nine tenths of 768 is 691, 84
    // in 100 of 800 is 672, and 80 in 100 of 1000 is 800. Widths 1648 and 1649 stand on either
    // side of the step from 84 to 80.
    const struct {
        int width, height, window_width, window_height;
    } cases[] = {{1280, 1000, 970, 900},  {1600, 1000, 1022, 840}, {1920, 1000, 1190, 800},
                 {1024, 700, 921, 630},   {1536, 800, 1022, 672},  {1648, 900, 1022, 756},
                 {1649, 1000, 1022, 800}, {1366, 768, 1229, 691}};
    for (const auto& c : cases) {
        const platform::Rect r = text_window_size(c.width, c.height);
        EXPECT_EQ(r.width, c.window_width) << c.width;
        EXPECT_EQ(r.height, c.window_height) << c.width;
    }
    // A dialog font wider than the sizes were chosen for: the controls need 1,125 pixels.
    EXPECT_EQ(text_window_size(1600, 1000, 1125).width, 1125);
    EXPECT_EQ(text_window_size(1920, 1000, 1125).width, 1190);
    // 921 is raised to 1125 and then held to the desktop's 1024.
    EXPECT_EQ(text_window_size(1024, 700, 1125).width, 1024) << "never wider than the desktop";
    EXPECT_EQ(text_window_size(1600, 1000, 1125).height, 840);
    // 1920 - 300 - 20 = 1600: the window keeps its size and stands 20 pixels from the right edge
    // and 30 from the top.
    EXPECT_EQ(live_window_place({0, 0, 1920, 1040}, {0, 0, 300, 150}),
              (platform::Rect{1600, 30, 300, 150}));
}

TEST_F(Windows, SplashTextByEdition) {
    // One letter each, so that the text shows which title was chosen.
    KIVtitle = u"D";
    KIVtitleS = u"S";
    KIVtitleM = u"M";
    KIVtitleCorpus = u"C";
    KIVtitleAl = u"E";
    EXPECT_EQ(splash_text(), KIVtitleS + u" стартира…");
    // The flags are switched on one after another and never off again, so each step shows that the
    // newest outranks those before it: machine translation, corpus, the spell checker switched
    // off, the English tests and last the English edition.
    gl_MACHINE_TRANSLATION = 1;
    EXPECT_EQ(splash_text(), KIVtitleM + u" стартира…");
    gl_CORPUS_TRANSLATION = 1;
    EXPECT_EQ(splash_text(), KIVtitleCorpus + u" стартира…");
    test::set_option("SPELL_CHECKER", 0);
    EXPECT_EQ(splash_text(), KIVtitle + u" стартира…");
    gl_ENGLISH_TEST = 1;
    EXPECT_EQ(splash_text(), u"\"English tests\" стартира…");
    gl_ENGLISH_VERSION = 1;
    EXPECT_EQ(splash_text(), u"\t" + KIVtitleAl + u" starting...");
}

TEST_F(Windows, EscTogglesTheCancelAndSetsTheRunningJobsFlags) {
    create_main_window();
    create_text_window();
    const auto keys = accelerator_table(false);
    // The keys are passed on to the main window, as in the running program, so hMain must exist
    // before a key is pressed.
    mem().set_accelerators({keys.begin(), keys.end()}, [](int id) { hMain->command(id); });
    EXPECT_TRUE(mem().press_key(platform::KEY_ESCAPE, 0));
    EXPECT_EQ(gl_cancel, 1);
    EXPECT_EQ(hBigLabelUp->caption(), u"(cancel)");
    mem().press_key(platform::KEY_ESCAPE, 0);
    EXPECT_EQ(gl_cancel, 0);
    EXPECT_EQ(hBigLabelUp->caption(), u"");
    // press_key answers false when the table has no such key. The table was made with false, for
    // the ordinary mode.
    EXPECT_FALSE(mem().press_key(platform::KEY_F1 + 8,
                                 platform::MOD_CTRL | platform::MOD_ALT | platform::MOD_SHIFT))
        << "the About key is the maintainer's";

    // Three jobs are marked as running. Esc then sets the cancel flag of each one instead of
    // switching the "(cancel)" label.
    fg_rtf_running = 1;
    fg_audio_running = 1;
    fg_BG_in_c_running = 1;
    mem().press_key(platform::KEY_ESCAPE, 0);
    EXPECT_EQ(hBigLabelUp->caption(), u"") << "unchanged while a job runs";
    EXPECT_EQ(hBigLabel->caption(), u"AUDIO CANCELED!");
    EXPECT_EQ(gl_cancel_rtf, 1);
    EXPECT_EQ(gl_cancel_audio, 1);
    EXPECT_EQ(gl_cancel_BG_in_c, 1);
}

// The About dialog with the run count stays on the maintainer's key; the Help menu's item shows
// the About box: the title from its second character, three line ends, the year and the makers.
TEST_F(Windows, TheAboutBoxShowsTheRunCountAndEndsOnOk) {
    run_counter = 1;
    create_text_window();
    std::u16string runs;
    // Runs while the dialog is open. It has to press OK, or show_about would not come back, and it
    // reads the caption first, while the controls are sure to exist.
    mem().modal_hook = [&runs](platform::Window& box) {
        runs = box.child(1149)->caption();
        box.child(ID_ABOUT_OK)->click();
    };
    show_about();
    EXPECT_EQ(mem().modal_captions(), std::vector<std::u16string>{u"About"});
    EXPECT_EQ(runs, u"run 1 times");

    KIVtitleS = u" Проверка на правописа";
    hBig->choose_menu_item(ID_ABOUT);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"About");
    EXPECT_EQ(boxes()[0].owner, hBig);
    EXPECT_EQ(boxes()[0].text, u"Проверка на правописа\n\n\n2026, разработчиците на Slovo");
}

// The About text breaks into lines and shows whole; the box grows as far as the desktop lets it.
TEST_F(Windows, TheAboutBoxShowsItsWholeTextAndNoBareButton) {
    // get_sip is shared by the whole program and is put back at the end. Between here and there
    // only EXPECT is used, since a failed ASSERT would leave the test before the old text is
    // restored.
    const std::string kept = get_sip;
    std::string about = scrambled_about_text();
    get_sip = textunscramble(about);
    // The first height has room for the whole text. The second has not, and there the test asks
    // only that the box stays on the desktop and that the buttons remain below the text.
    for (const int desk_height : {1000, 300}) {
        SCOPED_TRACE(desk_height);
        mem().desktop = {0, 0, 1920, desk_height};
        // Without this flag the test would pass if the dialog never opened, because the other
        // checks stand inside the hook.
        bool seen = false;
        mem().modal_hook = [&](platform::Window& box) {
            seen = true;
            const platform::Window* text = box.child(1053);
            const platform::Rect t = text->geometry();
            EXPECT_TRUE(text->wrap());
            EXPECT_EQ(text->caption(), cp1251_to_utf16(get_sip));
            const int needed = text->wrapped_text_height(t.width);
            EXPECT_GT(needed, 4 * platform::dialog_font().char_height) << "a text of many lines";
            if (desk_height == 1000) {
                EXPECT_GE(t.height, needed) << "the whole text shows";
            }
            EXPECT_LE(box.geometry().height, desk_height) << "the box stays on the desktop";
            EXPECT_GE(box.geometry().y, 0);
            for (const int below : {ID_ABOUT_OK, 1149})
                EXPECT_GE(box.child(below)->geometry().y, t.y + t.height) << below;
            EXPECT_FALSE(box.child(1121)->visible()) << "the \"!\" button does nothing";
            box.child(ID_ABOUT_OK)->click();
        };
        show_about();
        EXPECT_TRUE(seen);
    }
    get_sip = kept;
}

TEST_F(Windows, TheDictionaryEditingGroupShowsAndHidesTogether) {
    EXPECT_EQ(dictionary_edit_group_ids().size(), 92u);
    // Declared before its controls, so that it is destroyed after them.
    platform::Window dialog;
    platform::Window first(&dialog, 1064, platform::Kind::button);
    platform::Window last(&dialog, 1177, platform::Kind::button);
    platform::Window other(&dialog, 1047, platform::Kind::pane);
    ShowHideDicEditControls(&dialog, false);
    EXPECT_FALSE(first.visible());
    EXPECT_FALSE(last.visible());
    EXPECT_TRUE(other.visible()) << "not of the group";
    // Two of the 92 controls exist, so 90 are reported. The pane 1047 is outside the group and
    // does not count.
    EXPECT_EQ(boxes().size(), 90u) << "each missing control is reported by its name";
    ShowHideDicEditControls(&dialog, true);
    EXPECT_TRUE(first.visible());
}

TEST_F(Windows, F5SendsTheTextPanesChangeToTheTextWindow) {
    create_main_window();
    int checks = 0;
    hMain->command(ID_REFRESH_KEY);  // no text window: nothing
    create_text_window();
    text_window_commands().add(ID_TEXT_PANE, [&] { ++checks; });
    hMain->command(ID_REFRESH_KEY);
    EXPECT_EQ(checks, 1);
}

TEST_F(Windows, ToolTipsNeedAControlAWindowAndAText) {
    create_text_window();
    // 0 means that no tooltip was set: there is no control, no window, no text or, in the last
    // case, no control with that id in the window. None of these stops the program.
    EXPECT_EQ(CreateToolTipW(0, hBig, u"x"), 0);
    EXPECT_EQ(CreateToolTipW(1263, nullptr, u"x"), 0);
    EXPECT_EQ(CreateToolTipW(1263, hBig, u""), 0);
    EXPECT_EQ(CreateToolTipW(4242, hBig, u"x"), 0);
    // The narrow version takes Windows-1251: E4 F3 EC E0 are the letters of "дума".
    EXPECT_EQ(CreateToolTip(1263, hBig, "\xE4\xF3\xEC\xE0"), 1);
    EXPECT_EQ(item(1263)->tooltip(), u"дума");
}

TEST_F(Windows, RemovingTheFirstLineOfAWorkList) {
    // The number passed along does not decide how much goes: with 2, 3 and 9 it is the first line
    // with its line end that is removed. A list without a line end, or with nothing after it,
    // becomes empty.
    EXPECT_EQ(RemoveTokenFromTheList(u"one", 2), u"");
    EXPECT_EQ(RemoveTokenFromTheList(u"one 1\r\ntwo\r\nthree", 3), u"two\r\nthree");
    EXPECT_EQ(RemoveTokenFromTheList(u"one\n", 9), u"");
    platform::Window owner;
    platform::MemoryPane pane(&owner, 1);
    pane.set_text(u"one\ntwo");
    // This form has its arguments the other way round and writes the shortened list back into the
    // pane.
    RemoveTokenFromTheList(3, &pane);
    EXPECT_EQ(pane.text(), u"two");
}

TEST_F(Windows, ActivationGivesTheFocusBackOnlyWhenNoPaneHasIt) {
    create_text_window();
    SetFocusKIV(hBigReBot);
    // Losing the activation stores the remembered pane in gl_hReFocus_lose; the later activation
    // takes it from there.
    text_window_activate(false);
    EXPECT_EQ(gl_hReFocus_lose, hBigReBot);
    gl_SPELLING_MODE = 0;
    text_window_activate(true);
    EXPECT_EQ(gl_SPELLING_MODE, 1);
    EXPECT_EQ(hReFocus, hBigReBot);

    // The stored pane is used only because hReFocus is empty. With a pane remembered, as just
    // above, activation leaves it alone.
    hReFocus = nullptr;
    text_window_activate(true);
    EXPECT_EQ(hReFocus, hBigReBot) << "the pane that had it";
    // A window that is none of the three panes is not given the focus back, even though it was the
    // last to have it.
    platform::Window other;
    SetFocusKIV(&other);
    text_window_activate(false);
    hReFocus = nullptr;
    text_window_activate(true);
    EXPECT_EQ(hReFocus, hBigReLeft) << "not one of the three panes: the result pane";
}

TEST_F(Windows, ClosingTheTextWindowEndsTheProgramOnlyWhenTheMainWindowIsHidden) {
    create_main_window();
    create_text_window();
    // The visible main window is what keeps the program running here: closing the text window
    // clears hBig and no exit code is recorded.
    hMain->set_visible(true);
    hBig->request_close();
    EXPECT_FALSE(platform::is_window(hBig));
    EXPECT_EQ(hBig, nullptr);
    EXPECT_TRUE(platform::is_window(hMain));
    EXPECT_TRUE(mem().exit_codes().empty());

    // The text window can be opened again after it has been closed, because hBig was set to null
    // and not left pointing at the old one.
    hMain->command(ID_OPEN_TEXT_WINDOW);
    ASSERT_TRUE(platform::is_window(hBig));
    EXPECT_EQ(hBig->geometry().x, 40);
    // With the main window hidden nothing would be left on the screen, so closing the text window
    // now closes the main window too and ends the program with code 0.
    hMain->set_visible(false);
    SetFocusKIV(hBigReRight);
    hBig->request_close();
    EXPECT_EQ(hReFocus, nullptr);
    EXPECT_FALSE(platform::is_window(hMain));
    EXPECT_EQ(mem().exit_codes(), std::vector<int>{0});
}

TEST_F(Windows, ClosingTheMainWindowHidesItWhileTheTextWindowIsOpen) {
    create_main_window();
    create_text_window();
    hMain->set_visible(true);
    // gl_icon_exists has to agree with the real icon, as the closing code uses both and is
    // expected to remove the icon and clear the flag.
    gl_icon_exists = mem().add_tray_icon([](platform::TrayEvent) {}) ? 1 : 0;
    hMain->request_close();
    EXPECT_TRUE(platform::is_window(hMain));
    EXPECT_FALSE(hMain->visible());
    EXPECT_FALSE(mem().tray_icon_shown());
    EXPECT_EQ(gl_icon_exists, 0);
    EXPECT_TRUE(mem().exit_codes().empty());

    // The same request now ends the program, although the main window is hidden already and the
    // text window is still open. The mode is read at the moment of closing. The text pane is
    // empty, so no question about saving comes first.
    set_maintainer(true);
    hMain->request_close();
    EXPECT_FALSE(platform::is_window(hMain));
    EXPECT_FALSE(platform::is_window(hBig)) << "every window goes";
    EXPECT_EQ(mem().exit_codes(), std::vector<int>{0});
}

// Ending the program took the text pane's unsaved text with it without a word.
TEST_F(Windows, EndingTheProgramWithAnUnsavedTextAsksAndOtkazKeepsEveryWindow) {
    create_main_window();
    create_text_window();
    hMain->set_visible(true);
    set_maintainer(true);
    gl_icon_exists = mem().add_tray_icon([](platform::TrayEvent) {}) ? 1 : 0;
    // Switches the change notification off, so that setting the text does not start a check of it.
    hBigReRight->set_event_mask(0);
    hBigReRight->set_text(u"Текст, който не е записан.");
    // The answer has to be waiting before the request, because the box takes it the moment it is
    // shown.
    mem().script_answers({platform::IDCANCEL});
    hMain->request_close();
    ASSERT_EQ(mem().boxes().size(), 1u);
    EXPECT_EQ(mem().boxes()[0].labels,
              (std::vector<std::u16string>{u"Запиши", u"Не записвай", u"Отказ"}));
    EXPECT_TRUE(platform::is_window(hMain));
    EXPECT_TRUE(hMain->visible());
    EXPECT_TRUE(platform::is_window(hBig));
    // The question comes before anything is taken down: after a refusal even the tray icon is
    // still there.
    EXPECT_TRUE(mem().tray_icon_shown());
    EXPECT_TRUE(mem().exit_codes().empty());

    // The text is still unsaved, so the question is asked a second time, and "no" lets the program
    // end.
    mem().script_answers({platform::IDNO});
    hMain->request_close();
    EXPECT_FALSE(platform::is_window(hBig));
    EXPECT_EQ(mem().exit_codes(), std::vector<int>{0});
}

TEST_F(Windows, TheClipboardWatcherPutsACopiedTextIntoTheTextPaneOnce) {
    create_main_window();
    create_text_window();
    platform::set_clipboard_listener(clipboard_changed);
    int checks = 0;
    text_window_commands().add(ID_TEXT_PANE, [&] { ++checks; });
    gl_TRANSLATE_CLIPBOARD = 1;
    gl_AUTO_CLIPBOARD_DISABLE = 1;
    gl_SPELLING_MODE = 1;
    // On a first run the watcher would stay on after the first text, which the next test covers;
    // here it must switch itself off.
    fg_run_first = 0;

    // False marks the coming change as the program's own copy. The watcher skips it and sets the
    // flag back to true, so the change after it counts again.
    isCopyTranslate_gl = false;
    platform::set_clipboard_text(u"наш текст");
    platform::pump_events(-1);
    EXPECT_TRUE(isCopyTranslate_gl) << "the program's own copy is skipped once";
    EXPECT_EQ(hBigReRight->text(), u"");

    // With the notification off, the single check counted below can only come from the watcher
    // switching it on before it puts the text in.
    hBigReRight->set_event_mask(0);
    // A clipboard without text leaves the pane alone and does not use up the one text the watcher
    // takes.
    platform::clear_clipboard();  // an image: no text
    platform::pump_events(-1);
    EXPECT_EQ(hBigReRight->text(), u"");

    platform::set_clipboard_text(u"Копиран текст");
    platform::pump_events(-1);
    EXPECT_EQ(hBigReRight->text(), u"Копиран текст");
    EXPECT_EQ(checks, 1) << "the change notification is switched on for it";
    EXPECT_EQ(fg_from_clipboard, 1);
    // This is the work of gl_AUTO_CLIPBOARD_DISABLE, and the check box has to follow, or it would
    // show a watcher that is no longer running.
    EXPECT_EQ(gl_TRANSLATE_CLIPBOARD, 0) << "switched off after one text";
    EXPECT_FALSE(item(1247)->checked());

    platform::set_clipboard_text(u"втори");
    platform::pump_events(-1);
    EXPECT_EQ(hBigReRight->text(), u"Копиран текст");
}

TEST_F(Windows, OnTheFirstRunTheFirstClipboardTextLeavesTheWatcherOn) {
    create_main_window();
    create_text_window();
    gl_TRANSLATE_CLIPBOARD = 1;
    gl_AUTO_CLIPBOARD_DISABLE = 1;
    // Makes this call count as the first run. Taking the text sets it to 0, so from the next text
    // on the rule of the test above applies.
    fg_run_first = 1;
    platform::set_clipboard_text(u"първи");
    clipboard_changed();
    EXPECT_EQ(hBigReRight->text(), u"първи");
    EXPECT_EQ(gl_TRANSLATE_CLIPBOARD, 1);
    EXPECT_EQ(fg_run_first, 0);
}

TEST_F(Windows, TheLiveWindowAndTheTrayIcon) {
    // Has to stand before the windows are created, since the place of the live window is computed
    // from the desktop's width.
    mem().desktop = {0, 0, 1920, 1040};
    create_main_window();
    create_live_window();
    EXPECT_FALSE(hLive->visible());
    EXPECT_EQ(hLive->caption(), u" Live clipboard");
    EXPECT_EQ(hLive->geometry().x, 1920 - hLive->geometry().width - 20);
    EXPECT_EQ(hLive->geometry().y, 30);
    EXPECT_TRUE(hLive->child(ID_LIVE_SHOW_MAIN)->enabled());

    // The remembered pane belongs to the window about to close. Were hReFocus kept, it would point
    // at a control that is gone.
    SetFocusKIV(hLiveRe);
    hLive->request_close();
    EXPECT_EQ(hLive, nullptr);
    EXPECT_EQ(hReFocus, nullptr);
    EXPECT_EQ(hMain->child(ID_SHOW_LIVE_BUTTON)->caption(), u"Show Live");

    // With no live window the click creates one and shows it. While it exists, further clicks only
    // hide and show it.
    tray_event(platform::TrayEvent::left_click);
    ASSERT_TRUE(platform::is_window(hLive));
    EXPECT_TRUE(hLive->visible());
    // The button and the menu item change together, whichever way the window was shown.
    EXPECT_EQ(hMain->child(ID_SHOW_LIVE_BUTTON)->caption(), u"Hide Live");
    EXPECT_EQ(platform::find_menu_item(hMain->menu(), ID_SHOW_LIVE_ITEM)->label, u"Hide Live");
    tray_event(platform::TrayEvent::left_click);
    EXPECT_FALSE(hLive->visible());
    tray_event(platform::TrayEvent::left_click);
    EXPECT_TRUE(hLive->visible());
    tray_event(platform::TrayEvent::right_click);
    EXPECT_TRUE(hMain->visible()) << "the right click shows the hidden main window";

    hLive->child(ID_LIVE_EXIT)->click();
    EXPECT_FALSE(platform::is_window(hMain)) << "Exit closes the main window, which ends all";
    EXPECT_EQ(mem().exit_codes(), std::vector<int>{0});
}

// Declared ahead because the fixture below calls it, while its body stands further down beside the
// test of the script.
void give_fresh_run_count(const fs::path& file);

// The whole start-up with windows on a small start folder.
class StartWithWindows : public Windows {
protected:
    // The settings passed in must end with a line end, because the fixed lines are joined straight
    // on to them. runs_before is the number of starts already counted, so 0 makes this start the
    // first one; -1 and -2 are explained inside.
    void start(std::string settings, int runs_before) {
        test::write_file(start_.path() / "settings.txt",
                         settings +
                             "LOAD_BG 0\r\nMAX_WORDS_IN_FILE 20000\r\n"
                             "MAX_UNIQUE_TOKENS 20000\r\nMAX_UNIQUE_TOKENS4 50000\r\n"
                             "MAX_TOKENS_IN_ALL_DICTIONARIES 2000000\r\n");
        fs::create_directories(start_.path() / "alt");
        // -1: the run count a fresh build gives; -2: the count the last start left.
        if (runs_before == -1) give_fresh_run_count(start_.path() / "alt" / "set.txt");
        // The count is stored masked, as runs times the factor plus the offset. With -2 nothing is
        // written and the file of the last start is read as it is.
        if (runs_before >= 0)
            std::ofstream(start_.path() / "alt" / "set.txt", std::ios::binary)
                << (runs_before * RUN_MASK_FACTOR + RUN_MASK_OFFSET);
        // start_with_windows is given no path, so the folder must be the current one before it
        // runs.
        fs::current_path(start_.path());
        start_with_windows();
    }
    // Finds the welcome box by how its text begins, since other boxes may have been shown. The
    // result points into the recorded boxes and must be used before these are cleared.
    const platform::MessageBoxRecord* welcome() const {
        for (const auto& b : boxes())
            if (b.text.starts_with(u"Вие стартирате версия")) return &b;
        return nullptr;
    }
    test::TempFolder start_{"start_windows"};
};

TEST_F(StartWithWindows, TheTextWindowOpensSizedOnTheDesktopWithTheWelcomeOnRunOne) {
    // Gives the window its 1190 by 800 below: 80 in 100 of the height, by the rule for wide
    // desktops.
    mem().desktop = {0, 0, 1920, 1000};
    start("", 0);
    EXPECT_FALSE(hStart) << "the splash has closed";
    ASSERT_TRUE(platform::is_window(hBig));
    EXPECT_TRUE(hBig->visible());
    EXPECT_EQ(hBig->geometry(), (platform::Rect{0, 0, 1190, 800}));
    EXPECT_EQ(hBig->caption(), KIVtitleS);
    EXPECT_FALSE(hMain->visible());
    EXPECT_FALSE(hLive->visible());
    EXPECT_EQ(hLive->child(ID_LIVE_SHOW_MAIN)->caption(), u"Show Main");
    EXPECT_FALSE(mem().tray_icon_shown()) << "the spell checker has no tray icon";
    EXPECT_EQ(gl_icon_exists, 0);
    EXPECT_EQ(hReFocus, hBigReRight) << "the welcome box's clear gives the text pane the focus";
    EXPECT_EQ(mem().accelerators().size(), 6u);
    const platform::MessageBoxRecord* box = welcome();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->owner, hBig);
    EXPECT_EQ(box->caption, KIVtitleS);
    EXPECT_TRUE(box->text.starts_with(u"Вие стартирате версия 1.0 на правописния коректор"));
}

// The build's start folder gets its run count from this script; a count there is kept.
void give_fresh_run_count(const fs::path& file) {
    // The paths are quoted because they may hold blanks. CMake wants the -D definitions before -P.
    // The count is joined to its neighbours by the compiler, so its macro has to be a string
    // literal.
    const std::string command = std::string("\"") + SLOVO_CMAKE_COMMAND + "\" -DFILE=\"" +
                                file.string() + "\" -DCOUNT=" SLOVO_FRESH_RUN_COUNT " -P \"" +
                                SLOVO_FRESH_RUN_SCRIPT + "\"";
    // A failed ASSERT leaves this function only; the test that called it goes on.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(FreshStartFolder, HoldsTheMaskedCountZeroAndKeepsACountThatIsThere) {
    // The script's count is a text fixed by the build, while the factor and the offset are
    // constants of the code. This line notices when one changes without the other.
    EXPECT_EQ(std::stoll(SLOVO_FRESH_RUN_COUNT), 0 * RUN_MASK_FACTOR + RUN_MASK_OFFSET);
    // The start folder the build assembled has its run count (later tests may have counted on).
    const fs::path built = fs::path(SLOVO_START_FOLDER) / "alt" / "set.txt";
    ASSERT_TRUE(fs::exists(built));
    const std::int64_t n = std::stoll(test::read_file(built));
    // A count is valid when taking off the offset leaves a multiple of the factor. The exact
    // number is left open because other tests may have started the program in that folder.
    EXPECT_TRUE(n >= RUN_MASK_OFFSET && (n - RUN_MASK_OFFSET) % RUN_MASK_FACTOR == 0) << n;

    test::TempFolder start("fresh_run_count");
    const fs::path file = start.path() / "alt" / "set.txt";
    give_fresh_run_count(file);
    EXPECT_EQ(test::read_file(file), SLOVO_FRESH_RUN_COUNT);
    // A count other than the fresh one, so that a script which overwrites the file would be
    // caught.
    test::write_file(file, "1000100");
    give_fresh_run_count(file);
    EXPECT_EQ(test::read_file(file), "1000100") << "a rebuild never resets the user's count";
}

TEST_F(StartWithWindows, AFreshStartFolderGreetsOnTheFirstStartOnlyAndCountsTwoRuns) {
    // Counts over every box recorded so far, the boxes of both starts together.
    const auto welcomes = [] {
        return std::ranges::count_if(boxes(), [](const platform::MessageBoxRecord& b) {
            return b.text.starts_with(u"Вие стартирате версия");
        });
    };
    start("", -1);
    EXPECT_EQ(welcomes(), 1);
    EXPECT_EQ(run_counter, 1);
    EXPECT_EQ(hBigLabel->caption(), u"") << "no message yet, so the status line is empty";

    reset_ui_state();
    settle(false, false);
    // Writes the settings again but leaves the run count alone, so this start reads what the first
    // one stored.
    start("", -2);
    // Still the box of the first start: reset_ui_state does not clear the records.
    EXPECT_EQ(welcomes(), 1) << "the second start does not greet again";
    ASSERT_TRUE(platform::is_window(hBig));
    std::u16string runs;
    mem().modal_hook = [&runs](platform::Window& box) {
        runs = box.child(1149)->caption();
        box.child(ID_ABOUT_OK)->click();
    };
    show_about();
    EXPECT_EQ(runs, u"run 2 times");
}

TEST_F(StartWithWindows, NoWelcomeAfterTheFirstRun) {
    // Three starts are behind it, so this is the fourth.
    start("", 3);
    EXPECT_EQ(welcome(), nullptr);
    // Without the welcome box nothing moves the focus to the text pane, as happens on run one.
    EXPECT_EQ(hReFocus, hAddReShort);
}

TEST_F(StartWithWindows, NoWelcomeInTheEnglishEdition) {
    // The count is 0 here too, so it is the edition and not the run that leaves the welcome out.
    start("ENGLISH_VERSION 1\r\n", 0);
    EXPECT_EQ(welcome(), nullptr);
    EXPECT_EQ(hBig->caption(), KIVtitleAl);
}

TEST_F(StartWithWindows, TheDictionaryEditionHasTheTrayIconAndTheMainWindow) {
    // With the spell checker off no text window is opened at the start; the main and the live
    // window show because of their own two settings.
    start("SPELL_CHECKER 0\r\nSTART_MAIN_WINDOW 1\r\nSTART_LIVE_CLIPBOARD 1\r\n", 5);
    EXPECT_FALSE(platform::is_window(hBig));
    EXPECT_TRUE(hMain->visible());
    EXPECT_TRUE(hLive->visible());
    EXPECT_EQ(hLive->child(ID_LIVE_SHOW_MAIN)->caption(), u"Hide Main");
    EXPECT_EQ(hMain->child(ID_SHOW_LIVE_BUTTON)->caption(), u"Hide Live");
    EXPECT_TRUE(mem().tray_icon_shown());
    EXPECT_EQ(gl_icon_exists, 1);
}

TEST_F(StartWithWindows, NoTrayIconInTheMachineTranslationEdition) {
    // The tray icon needs more than the spell checker being off: machine translation takes it away
    // again.
    start("SPELL_CHECKER 0\r\nMACHINE_TRANSLATION 1\r\n", 5);
    EXPECT_FALSE(mem().tray_icon_shown());
}

}  // namespace
