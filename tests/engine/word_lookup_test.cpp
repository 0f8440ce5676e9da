// SPDX-License-Identifier: GPL-2.0-or-later
// The lookup of a single English word or known phrase: what is looked up, the search log of exact
// hits, the neighbourhood in the report pane and the tray balloon.
#include "engine/check_hooks.h"
#include "engine/end/word_lookup.h"
#include "engine/full_check.h"
#include "foundation/files/output_files.h"
#include "foundation/store/word_store.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using test::cp;
using test::u16;

std::vector<std::string> lookup_words_asked;

// What a dictionary printer writes: its name and the word on a line of their own.
void lookup_append(platform::Pane* p, std::string_view what, std::string_view word) {
    p->set_selection(p->length(), p->length());
    p->replace_selection(u16(std::string(what) + ":" + std::string(word) + "\r"), false);
}

class WordLookup : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        install_full_check();
        lookup_words_asked.clear();
        dictionary_.install(b_glob[LIST_B_EN_BG]);
        // The status lines come first of what a lookup shows: they tell which key it took.
        check_hook.PrintH_Triple = [](platform::Pane*, std::string_view word) {
            lookup_words_asked.emplace_back(word);
        };
    }
    void TearDown() override {
        fl_searchlog.reset();
        EngineTest::TearDown();
    }

    // The text typed into the main window's lookup box, the caret at `caret` (-1: at the end).
    void type(std::string_view utf8, std::int32_t caret = -1) { type_into(lookup, utf8, caret); }
    // The same into the pane `src` (one of the fixture's).
    void type_into(platform::MemoryPane& src, std::string_view utf8, std::int32_t caret = -1) {
        put(src, utf8);
        const std::int32_t at = caret < 0 ? src.length() : caret;
        src.set_selection(at, at);
        translate_text(&src, &left, &label, buffer, 0, nullptr, nullptr, 0, "", windows_for(src));
        EXPECT_EQ(gl_translate_text_running, 0);
    }

    // The lookup called as the last exit calls it, for a text of two tokens that the exit would
    // not pass on: a word and its transcription.
    void look_up_directly(std::string_view utf8, std::int32_t caret) {
        put(lookup, utf8);
        lookup.set_selection(caret, caret);
        std::string text = cp(utf8);
        const check_windows around = windows_for(lookup);
        const engine_run run{&lookup, &left,      &label, text, nullptr, RunMode::full_check,
                             0,       &sen_small, around};
        english_lookup(run);
    }

    // The search log in a folder of the test's own, open as the dictionary window opens it.
    void open_log() {
        fl_searchlog.reset(std::fopen(log_path().string().c_str(), "w+b"));
        ASSERT_NE(fl_searchlog, nullptr);
        nologfile_fg = 0;
    }
    // What the log holds once closed.
    std::string closed_log_text() {
        fl_searchlog.reset();
        std::ifstream in(log_path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path log_path() const { return folder_.path() / "search_log.txt"; }

    test::TempFolder folder_{"search_log"};

    test::TestList dictionary_{{"hou", "x"},   {"hous", "x"},         {"house", "къща"},
                               {"mouse", "x"}, {"ho", "x"},           {"ice_cream", "x"},
                               {"tea", "чай"}, {"aaaa", std::nullopt}};
};

TEST_F(WordLookup, AWordTypedLetterByLetterIsLoggedOnceWhole) {
    open_log();
    for (const char* w : {"ho", "hou", "hous", "house", "mouse"}) type(w);
    EXPECT_EQ(closed_log_text(), "//RECENT SEARCHES:\r\n\r\nhouse\r\n");
}

TEST_F(WordLookup, NothingIsLoggedWhileTheLogIsNotOpen) {
    open_log();
    nologfile_fg = 1;
    for (const char* w : {"house", "mouse", "tea"}) type(w);
    EXPECT_EQ(closed_log_text(), "");
    EXPECT_EQ(previous_exact, "");
}

TEST_F(WordLookup, WhatIsLookedUp) {
    const std::string a64(64, 'a');
    const std::string a65(65, 'a');
    const struct {
        const char* name;
        std::string text;
        std::int32_t caret;
        std::int8_t from_main;
        bool direct;
        std::vector<std::string> asked;
    } cases[] = {
        {"64 bytes", a64, -1, 0, false, {a64}},
        {"65 bytes", a65, -1, 0, false, {}},
        {"caret before the bracket", "tea [ti:]", 4, 0, true, {"tea"}},
        {"caret after the bracket", "tea [ti:]", 6, 0, true, {}},
        {"caret after it from the main window", "tea [ti:]", 6, 1, true, {"tea"}},
        {"a bracket alone", "[ti:]", 0, 0, false, {}},
        {"a bracket alone from the main window", "[ti:]", 0, 1, false, {}},
        {"a label bracket", "tea [Brit]", 9, 0, true, {"tea"}},
        {"a known phrase", "ice  cream", -1, 0, false, {"ice_cream"}},
        {"a Cyrillic word", "къща", -1, 0, false, {}},
        {"two unknown words", "big house", -1, 0, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lookup_words_asked.clear();
        fg_from_add = c.from_main;
        left.set_text(u"отчет");
        if (c.direct)
            look_up_directly(c.text, c.caret);
        else
            type(c.text, c.caret);
        EXPECT_EQ(lookup_words_asked, c.asked);
        if (c.asked.empty()) {
            EXPECT_EQ(left.text(), u"отчет");
        }
    }
}

TEST_F(WordLookup, TheHitIsMarkedInTheNeighbourhood) {
    type("house");
    const std::int32_t at = static_cast<std::int32_t>(left.text().find(u"house"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(left.format_at(at).colour, 0x2900FFu);
    EXPECT_EQ(left.format_at(at + 4).colour, 0x2900FFu);
    EXPECT_TRUE(left.format_at(at).bold);
    EXPECT_EQ(left.format_at(at + 5).colour, 0u);
    // Not in the table: the two characters where it would stand are selected.
    type("hot");
    const std::int32_t place = static_cast<std::int32_t>(left.text().find(u"hou"));
    EXPECT_EQ(left.selection().start, place);
    EXPECT_EQ(left.selection().end, place + 2);
    EXPECT_EQ(left.format_at(place).colour, 0x2900FFu);
}

// A key that no entry begins as is still looked up, but its would-be place (the table's start
// or end) is no neighbourhood of it: the report stays.
TEST_F(WordLookup, AKeyThatNoEntryBeginsAsLeavesTheReport) {
    const struct {
        const char* typed;
        const char* asked;
        bool listed;
    } cases[] = {
        {"- Да.", "-_Да.", false}, {"123", "123", false}, {"", "", false},
        {"hot", "hot", true},      {"Hot", "Hot", true},  {"aaa", "aaa", true},
        {"house", "house", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        lookup_words_asked.clear();
        left.set_text(u"отчет");
        type(c.typed);
        EXPECT_EQ(lookup_words_asked, std::vector<std::string>{cp(c.asked)});
        EXPECT_EQ(left.text() != u"отчет", c.listed) << test::u8(left.text());
    }
}

TEST_F(WordLookup, WithoutADictionaryTableTheReportStays) {
    test::TestList empty;
    empty.install(b_glob[LIST_B_EN_BG]);
    left.set_text(u"отчет");
    type("house");
    EXPECT_EQ(left.text(), u"отчет");
}

TEST_F(WordLookup, TheBalloonShowsAtMost255CharactersOnce) {
    ASSERT_TRUE(platform::add_tray_icon([](platform::TrayEvent) {}));
    gl_icon_exists = 1;
    gl_TRANSLATE_IN_TRAY_BALLOON = 1;
    check_hook.print_DEL_HARD_data = [](platform::Pane*, std::string_view, bool) {
        harddelaccrue = std::string(400, 'h');
    };
    balloon.clear();
    type("house");
    const auto& shown = platform::memory_backend().tray_messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].size(), 255u);
    EXPECT_EQ(shown[0].substr(0, 3), u"\r\nh");
    gl_TRANSLATE_IN_TRAY_BALLOON = 0;
    type("house");
    EXPECT_EQ(platform::memory_backend().tray_messages().size(), 1u);
}

TEST_F(WordLookup, TheDefinitionsGoToTheInformationWindowOrTheMainWindow) {
    check_hook.print_multiline_english_definition_to_re =
        [](platform::Pane* p, std::string_view w) { lookup_append(p, "bg", w); };
    check_hook.print_EN_detailed_SHORTER = [](platform::Pane* p, std::string_view w) {
        lookup_append(p, "short", w);
    };
    saved.set_text(u"old");
    type("house");
    EXPECT_EQ(saved.text(), u"bg:house\rshort:house\r");
    EXPECT_TRUE(saved.redraw());
    EXPECT_EQ(saved.selection().start, 0);

    platform::Window info;
    platform::MemoryPane top{&info, 1};
    platform::MemoryPane bottom{&info, 2};
    windows.information = &top;
    windows.information_bottom = &bottom;
    saved.set_text(u"old");
    bottom.set_text(u"old");
    type("tea");
    EXPECT_EQ(top.text(), u"bg:tea\rshort:tea\r");
    EXPECT_EQ(bottom.text(), u"");
    EXPECT_EQ(saved.text(), u"old");
}

// Looked up from the main window, the definitions go after what the saved pane holds unless its
// check box asks for them alone; the lookup box's copy is checked without any definitions.
TEST_F(WordLookup, TheSavedPaneKeepsOrLosesItsTextAsTheMainWindowAsks) {
    check_hook.print_multiline_english_definition_to_re =
        [](platform::Pane* p, std::string_view w) { lookup_append(p, "bg", w); };
    platform::Window update{&main_, 1166};
    windows.update_after_add = &update;
    const struct {
        const char* name;
        std::int8_t from_main;
        bool update_ticked;
        std::u16string saved;
    } cases[] = {
        {"from the main window", 1, false, u"oldbg:house\r"},
        {"from the main window, the box ticked", 1, true, u"bg:house\r"},
        {"from elsewhere, the box ticked", 0, true, u"bg:house\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fg_from_add = c.from_main;
        update.set_checked(c.update_ticked);
        saved.set_text(u"old");
        short3.set_text(u"old");
        type("house");
        EXPECT_EQ(saved.text(), c.saved);
        EXPECT_EQ(short3.text(), u"");
    }
    fg_from_add = 1;
    update.set_checked(false);
    saved.set_text(u"old");
    type_into(lookup_copy, "house");
    EXPECT_EQ(saved.text().find(u"bg:"), std::u16string::npos) << test::u8(saved.text());
}

TEST_F(WordLookup, TheWordIsPronouncedOnlyWithEnglishAudio) {
    static int said = 0;
    said = 0;
    check_hook.say_word_outer = [](std::string_view) { ++said; };
    type("house");
    EXPECT_EQ(said, 0);
    test::TestList audio{{"house", "1"}};
    audio.install(b_glob[LIST_B_ENGLISH_AO1]);
    type("house");
    EXPECT_EQ(said, 1);
}

TEST_F(WordLookup, TheSearchLogGoesOnAfterTheLastExactHit) {
    open_log();
    for (const char* w : {"tea", "teapot", "House", "houses", "mouse"}) write_search_log(w);
    EXPECT_EQ(closed_log_text(), "//RECENT SEARCHES:\r\n\r\nteapot\r\nhouses\r\n");
    EXPECT_EQ(previous_exact, "mouse");
}

}  // namespace
