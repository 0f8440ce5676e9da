// SPDX-License-Identifier: GPL-2.0-or-later
// A check of a text that is one Cyrillic word: its translation in the label and the information
// window, its neighbourhood in the report pane with the word or its would-be place marked.
#include "engine/check_hooks.h"
#include "engine/full_check.h"
#include "foundation/store/word_store.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/test_list.h"

#include <string>
#include <vector>

namespace {

using test::cp;
using test::u16;

// What the dictionary hooks were asked, in order, and whether the pane was drawing then.
std::vector<std::string> calls;
platform::Pane* asked_pane = nullptr;
bool drawing_while_asked = true;

void record(const char* what, platform::Pane* pane, std::string_view english) {
    calls.push_back(std::string(what) + ":" + std::string(english));
    asked_pane = pane;
    drawing_while_asked = drawing_while_asked && pane->redraw();
    pane->set_selection(-1, -1);
    pane->replace_selection(cp1251_to_utf16(std::string(what) + "\r"), false);
}

class OneCyrillicWord : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        install_full_check();
        gl_full_check_phases.phase_E = nullptr;  // the word lists would write below the chunk
        english_.install(b_glob[LIST_B_BULGARIAN_ENGLISH]);
        bulgarian_.install(b_glob[LIST_B_BULGARIAN]);
        check_hook.print_multiline_english_definition_to_re =
            [](platform::Pane* p, std::string_view e) { record("bg", p, e); };
        check_hook.print_English_definition = [](platform::Pane* p, std::string_view e) {
            record("en", p, e);
        };
        check_hook.print_EN_detailed_SHORTER = [](platform::Pane* p, std::string_view e) {
            record("short", p, e);
        };
        calls.clear();
        asked_pane = nullptr;
        drawing_while_asked = true;
        windows.information = &top_;
        top_.set_text(u"old");
        top_.set_selection(1, 2);
        label.set_caption(u"old");
    }

    void check(const char* word) {
        put(right, word);
        full_check(right);
    }
    std::int32_t at(const char* utf8) const {
        return static_cast<std::int32_t>(left.text().find(u16(utf8)));
    }

    test::TestList english_{{"къща", "house"}, {"дом", std::nullopt}};
    // The main list: "къща" on the second line, after a line with a stress mark; "къщт" would
    // stand at the start of the third.
    test::TestList bulgarian_{
        {"д`ом", "[дом]"}, {"къща", "[къща] (къща 41 същ. ж.р. suf:0)"}, {"къщата", "[къщата]"}};
    platform::Window info_;
    platform::MemoryPane top_{&info_, 1279};
};

TEST_F(OneCyrillicWord, TheTranslationRefillsTheInformationWindow) {
    for (const int english_english : {0, 1}) {
        SCOPED_TRACE(english_english);
        gl_PRINT_ENGLISH_ENGLISH_UP = static_cast<std::int8_t>(english_english);
        calls.clear();
        top_.set_text(u"old");
        top_.set_wrap(false);
        check("къща");
        EXPECT_EQ(label.caption(), u"house");
        const std::vector<std::string> expected =
            english_english != 0 ? std::vector<std::string>{"bg:house", "en:house", "short:house"}
                                 : std::vector<std::string>{"bg:house", "short:house"};
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(asked_pane, &top_);
        EXPECT_EQ(top_.text(), english_english != 0 ? u"bg\ren\rshort\r" : u"bg\rshort\r")
            << "emptied first";
        EXPECT_FALSE(drawing_while_asked);
        EXPECT_TRUE(top_.redraw());
        EXPECT_TRUE(top_.wrap());
        EXPECT_EQ(top_.selection(), (platform::Range{0, 0})) << "the caret at the start";
    }
}

TEST_F(OneCyrillicWord, TheInformationWindowIsLeftAloneWhenClosedOrTheWordHasNoTranslation) {
    const struct {
        const char* word;
        bool window_open;
        const char16_t* label;
        bool refilled;
    } cases[] = {
        {"къща", false, u"house", false},
        {"дом", true, u"", true},  // an entry without a value: the window shows nothing for it
        {"стол", true, u"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        calls.clear();
        top_.set_text(u"old");
        windows.information = c.window_open ? &top_ : nullptr;
        check(c.word);
        EXPECT_EQ(label.caption(), c.label);
        EXPECT_EQ(top_.text() != u"old", c.refilled);
    }
}

TEST_F(OneCyrillicWord, TheFoundWordIsMarkedWithItsTranscriptionsAndTheSelectionHidden) {
    gl_full_check_phases.phase_G = nullptr;  // the end of the check shows the selection again
    check("къща");
    const std::int32_t word = at("къща [");
    ASSERT_EQ(left.text_range(word, word + 4), u"къща") << test::u8(left.text());
    EXPECT_EQ(left.format_at(word - 1).colour, 0u) << "a stress mark before takes one place";
    for (std::int32_t i = word; i < word + 4; ++i) {
        EXPECT_EQ(left.format_at(i).colour, 0x0000FFu) << i;
        EXPECT_TRUE(left.format_at(i).bold) << i;
    }
    EXPECT_EQ(left.format_at(word + 4).colour, 0u);
    const std::int32_t own = at("[къща]");
    for (std::int32_t i = own; i < own + 6; ++i) EXPECT_EQ(left.format_at(i).colour, 0xFE5500u);
    EXPECT_EQ(left.format_at(at("(къща")).colour, 0u);
    EXPECT_EQ(left.format_at(at("[дом]")).colour, 0u) << "only the word's own line";
    EXPECT_EQ(left.format_at(at("[къщата]")).colour, 0u) << "only the word's own line";
    EXPECT_TRUE(left.selection_hidden());
}

TEST_F(OneCyrillicWord, AWordNotInTheListShowsItsPlaceSelected) {
    check("къщт");
    const std::int32_t place = at("къщата");
    EXPECT_EQ(left.selection(), (platform::Range{place, place + 2}));
    EXPECT_FALSE(left.selection_hidden());
    for (std::int32_t i = place; i < place + 2; ++i) {
        EXPECT_EQ(left.format_at(i).colour, 0x0000FFu);
        EXPECT_TRUE(left.format_at(i).bold);
    }
    EXPECT_EQ(left.format_at(place + 2).colour, 0u);
    EXPECT_EQ(left.format_at(at("[къщата]")).colour, 0u) << "no transcription marked";
}

// No entry of the list begins with "ё": the place the word would take is no neighbourhood of it,
// and the report keeps what the check wrote.
TEST_F(OneCyrillicWord, AWordThatNoEntryBeginsAsLeavesTheReport) {
    check("ёлка");
    EXPECT_EQ(left.text().find(u16("къщата")), std::u16string::npos) << test::u8(left.text());
    EXPECT_NE(left.text().find(u"1 words found (4 characters)"), std::u16string::npos)
        << test::u8(left.text());
}

}  // namespace
