// SPDX-License-Identifier: GPL-2.0-or-later
// ui/dictionary_menus.h: the dictionary window's menu bar (Insert with its six label menus, the
// panes' Edit menu, View, Format, Tools, Help), the switch between its normal face and Dictionary
// Edit Mode, its menu commands and the accelerator commands every window's keys reach it with.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window.h"
#include "ui/menus.h"

class CommandRouter;

// The menu commands.
inline constexpr int ID_EDIT_MODE = 9773;
inline constexpr int ID_DICTIONARY_FONT = 9774;
inline constexpr int ID_HELP_PAGE = 9775;
inline constexpr int ID_ABOUT_DICTIONARY = 9776;
inline constexpr int ID_DICTIONARY_NEW_VERSION = 9777;
inline constexpr int ID_HELP_VERB_TYPES = 9778;
inline constexpr int ID_HELP_NOUN_TYPES = 9779;
inline constexpr int ID_HELP_COLOR_FILTER = 9780;
inline constexpr int ID_EMPTY_USER_DICTIONARY = 9783;
inline constexpr int ID_SHOW_SEARCH_LOG = 9784;
// The accelerator commands of the phonetic keys F1 to F4 and F6 to F10, F12 and Ctrl+Enter.
inline constexpr int ID_ADD_TO_FILE1_KEY = 40041;
inline constexpr int ID_WEB_SEARCH_KEY = 40035;

// The texts of item 9773 in the two faces.
inline constexpr std::u16string_view EDIT_MODE_ON_TEXT = u"Switch to Normal Mode";
inline constexpr std::u16string_view EDIT_MODE_OFF_TEXT = u"Switch to Dictionary Edit Mode";

// "Проверете за нова версия" searches the program's name and the word dictionary as one quoted
// phrase behind the host of the setting NEW_VERSION_HOST.
inline constexpr std::u16string_view NEW_VERSION_QUERY = u"/search?&hl=en&q=%22Slovo+dictionary%22";
// The label menus pop up this many pixels right of and below their button's corner.
inline constexpr int LABEL_MENU_OFFSET = 10;

// The whole menu bar, Insert first, every entry whose condition holds (9773 in maintainer mode
// only); the Edit menu is hMenuPopupEdit.
platform::Menu build_dictionary_menu(const MenuContext& context);

// Dictionary Edit Mode is on exactly while the phonetic button 1064 is visible.
bool dictionary_edit_mode();
// The face the window starts with: in maintainer mode with START_DICTIONARY_EDIT_MODE 1 the
// Insert menu stays and 9773 reads "Switch to Normal Mode"; otherwise 9773 reads "Switch to
// Dictionary Edit Mode" and the Insert menu leaves the bar (kept in hMenuPopupInsert to come
// back). The controls are the window creation's.
void start_dictionary_face(platform::Window* window);
// 9773: the edit-mode controls hidden or shown, the item's text and the Insert menu with them.
void switch_dictionary_edit_mode();

// Shows one of the Insert menu's sub-menus (0 POS ... 5 Чуждици) as a popup at the button's
// top-left corner + LABEL_MENU_OFFSET; a chosen label goes to the main window as its command.
void popup_label_menu(int button, std::size_t submenu);

// The text of "За речника": the title without its leading blank and the credits of our sources.
std::u16string dictionary_about_text();
// The address of "Проверете за нова версия".
std::u16string new_version_address();

// The menu and accelerator commands of the dictionary window.
void add_dictionary_menu_commands(CommandRouter& router);

// ---- state (defined in ui/state.cpp) ----

// The Insert popup while the bar is without it.
extern platform::MenuItem hMenuPopupInsert;
