// SPDX-License-Identifier: GPL-2.0-or-later
// ui/menus.h: the text window's menu bar, built from the menu tree of the resources (generated
// from resources/text_window_menu.txt) for the edition, the mode and the data that loaded.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/window.h"

// One row of a menu tree: a sub-menu opens (with its handle name) and closes, a command, a
// separator. A label from a user-interface slot has label_slot >= 0.
struct MenuRow {
    enum Type : std::uint8_t { open, close, command, separator };
    Type type;
    int id;
    std::string_view handle;
    std::u16string_view label;
    std::u16string_view label_en;
    int label_slot;
    std::string_view condition;
    std::string_view mark;
};

std::span<const MenuRow> text_window_menu_rows();

// What decides the menu: the edition, the mode, which data loaded, the copies and the windows.
struct MenuContext {
    bool english = false;
    bool maintainer = false;
    // A word list, corpus set or sentence table by its name: loaded with entries.
    std::function<bool(std::string_view name)> loaded;
    // An option copy by its "gl_" name.
    std::function<std::int64_t(std::string_view name)> copy;
    bool english_rtf_open = false;
    bool main_visible = false;
    // The path of the recent-file record when it names an existing file.
    std::optional<std::u16string> recent_path;
    // Which of the panes' right-click menus is built: the general one, or the edit menu.
    bool general_menu = false;
};

// Whether a condition of the menu tree holds: "always", "bg", "maintainer", "audio", "rtf_en",
// "recent_file", "general" or "edit" (the right-click menu being built) or a list name; terms
// joined by "&", alternatives by "/".
bool menu_condition(std::string_view condition, const MenuContext& context);

// The menu bar: every entry whose condition holds, labelled by edition, with its initial mark;
// 9851 greyed while gl_TREAT_AS_UNKNOWN is 0; 9860 and 9863 only in maintainer mode; 9823 checked
// while the main window is shown.
platform::Menu build_text_window_menu(const MenuContext& context);

// The rows of the panes' right-click menus (generated from resources/context_menus.txt).
std::span<const MenuRow> context_menu_rows();
// One of the panes' right-click menus: the general menu or the edit menu by
// context.general_menu, every entry whose condition holds.
platform::Menu build_context_menu(const MenuContext& context);

// The rows of the inflection-type chooser (generated from resources/type_chooser.txt): its five
// sub-menus, then the chooser.
std::span<const MenuRow> type_chooser_rows();
// The rows of the dictionary window's menu bar (generated from resources/dictionary_menu.txt):
// the Insert menu with its six sub-menus, View, Format, Tools and Help.
std::span<const MenuRow> dictionary_menu_rows();
// The rows of the Bulgarian-text window's menu bar (generated from resources/bgtext_menu.txt):
// Файл, Старт and Опции, 8224 and the separator before it only in maintainer mode.
std::span<const MenuRow> bgtext_menu_rows();
// Every entry of the rows whose condition holds, in their order; the mark "column" starts a new
// column.
platform::Menu build_menu_rows(std::span<const MenuRow> rows, const MenuContext& context);

// The context of the running program: gl_ENGLISH_VERSION, maintainer mode, the descriptor
// tables, the option copies and start values, gl_rtf_opened, the main window's visibility and
// the recent-file record "recent_fileW.txt" of the data folder (created empty when missing; a
// record that cannot be opened is reported and gives no recent item).
MenuContext current_menu_context();

// The value of an option copy or start value by its name; nothing for a name the program lacks.
std::optional<std::int64_t> copy_by_name(std::string_view name);

// A list of b_glob, m_glob, c_glob or cs_glob_bulk by its name has entries.
bool list_loaded_by_name(std::string_view name);

// The menu ids of the text window.
inline constexpr int ID_OPEN = 9787;
inline constexpr int ID_SAVE = 9788;
inline constexpr int ID_SAVE_UTF8 = 9789;
inline constexpr int ID_SAVE_UTF16 = 9790;
inline constexpr int ID_CHECK_PUNCTUATION = 9826;
inline constexpr int ID_PRINT_DOWN = 9862;  // the info in the bottom pane
inline constexpr int ID_TREAT_AS_UNKNOWN_CASE = 9851;
inline constexpr int ID_SHOW_MESSAGES = 9860;
inline constexpr int ID_SHOW_ONCE = 9863;
inline constexpr int ID_DICTIONARY_WINDOW = 9823;
inline constexpr int ID_ABOUT = 9804;
