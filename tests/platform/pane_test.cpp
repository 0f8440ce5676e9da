// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/memory_pane.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/memory_backend.h"
#include "tests/platform/pane_behaviour.h"
#include "tests/platform/window_behaviour.h"
#include "tests/support/memory_pane_holder.h"

namespace platform {
namespace behaviour {
INSTANTIATE_TYPED_TEST_SUITE_P(Memory, PaneBehaviour, test::MemoryPaneTraits);

// The in-memory half: the user's acts are the layer's own calls.
struct MemoryWindowTraits {
    struct Holder {
        Holder() { memory_backend().reset(); }
        ~Holder() { memory_backend().reset(); }
    };
    static void click(Holder&, Window& control) { control.click(); }
    static void choose(Holder&, Window& window, int id) { window.choose_menu_item(id); }
    static void press(Holder&, Window&, int key, std::uint32_t modifiers) {
        memory_backend().press_key(key, modifiers);
    }
    static void mouse(Holder&, Window& dialog, const MouseEvent& e) { dialog.mouse(e); }
    static void shows(Holder&, Window&) {}
    static void right_click(Holder&, Window& control, int x, int y) {
        const Rect r = control.screen_rect();
        control.context_menu(r.x + x, r.y + y);
    }
    static void pick(Holder&, int id) { memory_backend().script_popups({id}); }
    static void type(Holder&, Window& edit, std::u16string_view text) { edit.set_caption(text); }
    static void focus(Holder&, Window& edit) { note_focus(&edit); }
    // In memory a test is the desktop: every running timer ticks once for each interval passed.
    static void let_timers_run(Holder&, Window& window, int ms) {
        const std::map<int, int> running = window.timers();
        for (const auto& [id, interval] : running)
            for (int t = interval; t <= ms; t += interval) window.timer_tick(id);
    }
    // A plain click selects the line alone; with Ctrl it flips the line and keeps the others.
    static void select(Holder&, Window& list, int index, bool ctrl) {
        if (ctrl) {
            list.set_item_selected(index, !list.item_selected(index));
            return;
        }
        for (int i = 0; i < static_cast<int>(list.items().size()); ++i)
            list.set_item_selected(i, i == index);
    }
    static void double_click(Holder&, Window& list, int index) { list.double_click(index); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Memory, WindowBehaviour, MemoryWindowTraits);
}  // namespace behaviour

namespace {

TEST(MemoryPane, UndoRestoresTextFormatsAndSelection) {
    MemoryPane pane;
    pane.set_text(u"base");
    CharFormat blue;
    blue.colour = 0xFF0000;
    pane.set_format(0, 4, FORMAT_COLOUR, blue);
    pane.set_selection(0, 4);
    pane.replace_selection(u"BASE", true);
    EXPECT_EQ(pane.format_at(0).colour, 0xFF0000u);  // inherited from the first character
    pane.set_format(0, 4, FORMAT_COLOUR, CharFormat{});

    ASSERT_TRUE(pane.undo());  // the colour change
    EXPECT_EQ(pane.format_at(0).colour, 0xFF0000u);
    ASSERT_TRUE(pane.undo());  // the replacement
    EXPECT_EQ(pane.text(), u"base");
    EXPECT_EQ(pane.selection(), (Range{0, 4}));
    EXPECT_EQ(pane.format_at(3).colour, 0xFF0000u);
    ASSERT_TRUE(pane.undo());  // the first colouring
    EXPECT_EQ(pane.format_at(3), CharFormat{});
    EXPECT_FALSE(pane.undo());
}

// A format change over characters of several formats keeps them in runs: undo and redo must
// give every character its own format back, and leave the text in place.
TEST(MemoryPane, UndoAndRedoOfAFormatChangeOverMixedFormatsRestoreEachCharacter) {
    MemoryPane pane;
    pane.set_text(u"abcdefgh");
    CharFormat red;
    red.colour = 0x0000FF;
    CharFormat bold;
    bold.bold = true;
    pane.set_format(1, 4, FORMAT_COLOUR, red);
    pane.set_format(3, 6, FORMAT_BOLD, bold);
    const auto formats = [&pane] {
        std::vector<CharFormat> out;
        for (std::int32_t i = 0; i < pane.length(); ++i) out.push_back(pane.format_at(i));
        return out;
    };
    const std::vector<CharFormat> mixed = formats();
    pane.set_format(0, pane.length(), FORMAT_COLOUR | FORMAT_BOLD, CharFormat{});
    const std::vector<CharFormat> plain = formats();
    EXPECT_EQ(plain, std::vector<CharFormat>(8, CharFormat{}));

    ASSERT_TRUE(pane.undo());
    EXPECT_EQ(formats(), mixed);
    EXPECT_EQ(pane.text(), u"abcdefgh");
    ASSERT_TRUE(pane.redo());
    EXPECT_EQ(formats(), plain);
    ASSERT_TRUE(pane.undo());
    EXPECT_EQ(formats(), mixed);
    ASSERT_TRUE(pane.undo());
    ASSERT_TRUE(pane.undo());
    EXPECT_EQ(formats(), plain);
    EXPECT_EQ(pane.text(), u"abcdefgh");
}

// A pane keeps a small number for each character's format while it holds few formats; past 256
// formats every character must still keep its own, through text changes, undo and a new text.
TEST(MemoryPane, ManyMoreFormatsThanAByteCountsKeepEachCharacterItsOwn) {
    constexpr std::int32_t N = 600;
    MemoryPane pane;
    pane.set_text(std::u16string(N, u'a'));
    CharFormat look;
    for (std::int32_t i = 0; i < N; ++i) {
        look.colour = static_cast<std::uint32_t>(i + 1);
        pane.set_format(i, i + 1, FORMAT_COLOUR, look);
    }
    for (std::int32_t i = 0; i < N; i += 37) EXPECT_EQ(pane.format_at(i).colour, i + 1u);
    EXPECT_EQ(pane.format_at(N - 1).colour, static_cast<std::uint32_t>(N));

    // Typed text takes the format before it and moves the rest along.
    pane.set_selection(300, 300);
    ASSERT_TRUE(pane.user_types(u"xyz"));
    EXPECT_EQ(pane.format_at(301).colour, 300u);
    EXPECT_EQ(pane.format_at(303).colour, 301u);
    EXPECT_EQ(pane.format_at(N + 2).colour, static_cast<std::uint32_t>(N));
    ASSERT_TRUE(pane.undo());
    EXPECT_EQ(pane.format_at(300).colour, 301u);
    // Undoing the colouring of the last characters gives them the default format back.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(pane.undo());
    EXPECT_EQ(pane.format_at(N - 1), CharFormat{});
    EXPECT_EQ(pane.format_at(N - 4).colour, static_cast<std::uint32_t>(N - 3));

    RichText rich = pane.rich_text();
    MemoryPane copy;
    copy.set_rich_text(rich);
    EXPECT_EQ(copy.rich_text(), rich);

    pane.set_text(u"bb");
    EXPECT_EQ(pane.format_at(1), CharFormat{});
    look.colour = 7;
    pane.set_format(0, 1, FORMAT_COLOUR, look);
    EXPECT_EQ(pane.format_at(0).colour, 7u);
    EXPECT_EQ(pane.format_at(1), CharFormat{});
}

// Many changes of text and formats, undone and made again in turns, against the plain model of
// one format a character and a whole copy a step: the pane keeps each format once and the steps
// as runs, which must give back every character's format.
TEST(MemoryPane, FormatsFollowEveryChangeUndoAndRedoAsOneFormatACharacterWould) {
    std::vector<CharFormat> looks(4);
    looks[1].colour = 0x0000FF;
    looks[2].bold = true;
    looks[3].colour = 0x00FF00;
    looks[3].underline = true;
    const std::uint32_t masks[] = {FORMAT_COLOUR, FORMAT_BOLD, FORMAT_COLOUR | FORMAT_UNDERLINE,
                                   FORMAT_COLOUR | FORMAT_BOLD | FORMAT_UNDERLINE};
    const std::u16string texts[] = {u"", u"x", u"yz", u"line\r\nnext", u"abcdefghij"};

    MemoryPane pane;
    RichText model{u"0123456789abcdefghij", std::vector<CharFormat>(20, looks[1])};
    model.formats[3] = looks[2];
    pane.set_rich_text(model);
    std::vector<RichText> undo;
    std::vector<RichText> redo;
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 3000; ++step) {
        const auto length = static_cast<std::int32_t>(model.text.size());
        auto a = static_cast<std::int32_t>(next(static_cast<std::uint32_t>(length) + 1));
        auto b = static_cast<std::int32_t>(next(static_cast<std::uint32_t>(length) + 1));
        if (a > b) std::swap(a, b);
        switch (next(5)) {
            case 0: {  // a format over a range: one step when the range holds characters
                const CharFormat& look = looks[next(4)];
                const std::uint32_t mask = masks[next(4)];
                if (a < b) {
                    undo.push_back(model);
                    redo.clear();
                    for (std::int32_t i = a; i < b; ++i)
                        merge_format(model.formats[static_cast<std::size_t>(i)], mask, look);
                }
                pane.set_format(a, b, mask, look);
                break;
            }
            case 1:
            case 2: {  // the selection replaced, undoable or not
                const bool undoable = next(4) != 0;
                const std::u16string with = to_pane_line_ends(texts[next(5)]);
                const CharFormat& look = looks[next(4)];
                const std::uint32_t mask = masks[next(4)];
                pane.set_selection(a, b);
                if (undoable) {
                    undo.push_back(model);
                    redo.clear();
                } else {
                    undo.clear();
                    redo.clear();
                }
                CharFormat inherit =
                    length == 0 ? CharFormat{}
                                : model.formats[static_cast<std::size_t>(std::max(a - 1, 0))];
                merge_format(inherit, mask, look);
                model.text.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a),
                                   with);
                auto& f = model.formats;
                f.erase(f.begin() + a, f.begin() + b);
                f.insert(f.begin() + a, with.size(), inherit);
                pane.replace_selection_formatted(with, undoable, mask, look);
                break;
            }
            case 3:  // undo
                ASSERT_EQ(pane.undo(), !undo.empty());
                if (!undo.empty()) {
                    redo.push_back(model);
                    model = undo.back();
                    undo.pop_back();
                }
                break;
            case 4:  // redo
                ASSERT_EQ(pane.redo(), !redo.empty());
                if (!redo.empty()) {
                    undo.push_back(model);
                    model = redo.back();
                    redo.pop_back();
                }
                break;
        }
        ASSERT_EQ(pane.rich_text(), model) << "step " << step;
    }
}

TEST(MemoryPane, SettingTheSameSelectionSendsNoNotification) {
    MemoryPane pane;
    pane.set_text(u"abc");
    pane.set_selection(1, 2);
    behaviour::Recorder rec;
    rec.attach(pane);
    pane.set_event_mask(EVENT_SELECTION);
    pane.set_selection(2, 1);
    EXPECT_TRUE(rec.events.empty());
}

TEST(MemoryPane, FormatAtClampsAndAnEmptyPaneHasTheDefault) {
    MemoryPane pane;
    EXPECT_EQ(pane.format_at(0), CharFormat{});
    pane.set_text(u"ab");
    CharFormat bold;
    bold.bold = true;
    pane.set_format(1, 2, FORMAT_BOLD, bold);
    EXPECT_TRUE(pane.format_at(99).bold);
    EXPECT_FALSE(pane.format_at(-5).bold);
}

TEST(Window, DestroyedWindowFailsTheHandleTestAndLosesFocus) {
    Window* gone = nullptr;
    {
        Window dialog;
        MemoryPane pane(&dialog, 1179);
        EXPECT_EQ(dialog.child(1179), &pane);
        EXPECT_EQ(dialog.child(1), nullptr);
        set_focus(&pane);
        EXPECT_TRUE(pane.has_focus());
        gone = &pane;
        EXPECT_TRUE(is_window(gone));
    }
    EXPECT_FALSE(is_window(gone));
    EXPECT_EQ(focused_window(), nullptr);
    set_focus(gone);
    EXPECT_EQ(focused_window(), nullptr);
}

}  // namespace
}  // namespace platform
