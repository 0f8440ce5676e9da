// SPDX-License-Identifier: GPL-2.0-or-later
// ui/options_menu.h: the text window's Options menu and the option boxes of its top strip: each
// command flips one option copy with the check mark or box that shows it; none checks the text.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

class CommandRouter;
namespace platform {
class Window;
}

// The sub-menu whose commands leave the keyboard focus where it is.
inline constexpr std::string_view WORD_SELECTION_MENU = "hMenuPopupSetWord";

// The window's layout routine.
using layout_routine = void (*)(platform::Window* window);

// One command of the Options menu: its id, the option copy its mark shows and the handle of the
// (sub-)menu that holds it.
struct option_item {
    int id;
    std::string_view copy;
    std::string_view menu;
};

// Every command of the Options menu and its sub-menus in the menu tree (ui/menus.h), in menu
// order, with the copy named by its mark.
std::vector<option_item> option_items();

// The one-byte option copy or start value of this name; nullptr for a name the program lacks.
std::int8_t* option_flag(std::string_view name);

// Registers the Options menu's commands and the boxes 1015, 1243, 1246, 1247, 1265, 1267, 1268
// and the "On" box 1208. A menu command flips its copy and the item's check mark (9826 and 9862
// also their "_save" copies; 9862 lays the text window out again with lay_out; 9850 enables or
// greys 9851) and puts the focus into the text pane, except the items of the sub-menu
// WORD_SELECTION_MENU. A box sets its copy from its new state and puts the focus into the text
// pane: "Реално време" also adds or removes the text pane's change notification, "Редки думи" shows
// or hides the legend 1270; "Word Wrap" only wraps the text pane or not and keeps the focus. "On"
// sets gl_BIG_ACTIVE, lets the result pane report its changes, selections, clicks and drops or
// nothing, and puts the focus there.
void add_option_commands(CommandRouter& router, layout_routine lay_out);
