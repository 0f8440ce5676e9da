// SPDX-License-Identifier: GPL-2.0-or-later
// The text window's menu after a start in the start folder the build assembles.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/window.h"
#include "tests/ui/real_start_fixture.h"
#include "ui/menus.h"

namespace {

namespace fs = std::filesystem;

// Walks the menu depth first and returns the first submenu whose label matches; an item of another
// type with the same label is passed over, though its own items are still searched. The pointer
// refers into the menu passed in, and nullptr means that no level holds the label.
const platform::MenuItem* submenu_named(const platform::Menu& menu, std::u16string_view label) {
    for (const platform::MenuItem& item : menu) {
        if (item.type == platform::MenuItem::Type::submenu && item.label == label) return &item;
        if (const platform::MenuItem* inner = submenu_named(item.items, label)) return inner;
    }
    return nullptr;
}

using RealStartMenu = test::RealStartTest;

TEST_F(RealStartMenu, TheAudioSetsTheBuildMadeBringThePronunciationSubmenu) {
    if (!fs::exists(fs::path(SLOVO_START_FOLDER) / "alt" / "audio0" / "audio"))
        GTEST_SKIP() << "the build made no audio sets (the synthesiser, sox or opusenc missing)";
    // Kept in a named local because speech points into it until the end of the test.
    const platform::Menu menu = build_text_window_menu(current_menu_context());
    const platform::MenuItem* speech = submenu_named(menu, u"Изговаряне");
    ASSERT_NE(speech, nullptr);
    ASSERT_FALSE(speech->items.empty());
    EXPECT_EQ(speech->items[0].id, 9856);
    EXPECT_EQ(speech->items[0].label, u"Произнасяй избраните думи (говорещ речник)");
}

}  // namespace
