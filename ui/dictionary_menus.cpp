// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/dictionary_menus.h"

#include <string>
#include <vector>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/panes/pane_text.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "session/startup.h"
#include "stress/word/paradigm_print.h"
#include "ui/context_menus.h"
#include "ui/custom_words.h"
#include "ui/dictionary_window.h"
#include "ui/help_pages.h"
#include "ui/input_dialog.h"
#include "ui/type_chooser.h"
#include "ui/web_search.h"
#include "ui/window_state.h"

namespace {

using platform::Pane;
using platform::Window;

// The ten panes the Format menu's font goes to.
Pane* const* const FONT_PANES[] = {
    &hAddReInputFile, &hAddReShort, &hAddReShortCopy, &hAddReShort2,     &hAddReShort3,
    &hAddReHyphen,    &hAddReLong,  &hAddReBg,        &hAddReDictionary, &hAddReSaved};

// The keys F1 to F4 and F6 to F10, each the button of the character the Chars menu shows it with.
struct key_button {
    // The accelerator's command id, not a key code.
    int key;
    int button;
};
// Each pair becomes one command in add_dictionary_menu_commands, so a key does just what a click
// on its button does.
constexpr key_button PHONETIC_KEYS[] = {
    {40023, 1064}, {40019, 1065}, {40025, 1070}, {40026, 1068}, {40028, 1066},
    {40029, 1072}, {40030, 1067}, {40031, 1071}, {40032, 1073},
};
// The button that ID_REFRESH_KEY presses while there is no text window.
constexpr int PHONETIC_A_BUTTON = 1069;
// The workbench's commands the keys F12 and Ctrl+Enter run.
constexpr int ADD_TO_FILE1_BUTTON = 1044;
constexpr int WEB_SEARCH_BUTTON = 1131;

constexpr std::u16string_view CREDITS =
    u"Credits:\n"
    u"\n"
    u"English definitions: the FreeDict English-Bulgarian dictionary (FreeDict contributors, "
    u"WikDict, Wiktionary contributors) and WordNet 3.0 (Princeton University)\n"
    u"English pronunciations: the FreeDict English-Bulgarian dictionary\n"
    u"English word lists: SCOWL (Kevin Atkinson)\n"
    u"First names, surnames and places: bgoffice (Radostin Radnev and contributors)\n"
    u"Bulgarian morphology tables and word forms: bgoffice (Radostin Radnev and contributors)\n"
    u"Word frequencies: FrequencyWords (Hermit Dave, from OpenSubtitles 2018)\n"
    u"Bulgarian stress: a stress seed drawn from the FreeDict English-Bulgarian dictionary\n"
    u"\n"
    u"etc.";

void set_edit_mode_text(std::u16string_view text) {
    if (platform::is_window(hMain)) hMain->set_menu_label(ID_EDIT_MODE, text);
}

void remove_insert_menu() {
    platform::Menu bar = hMain->menu();
    // The menu is recognised by its label and only in first place, so this text must match the
    // label in the menu rows. A bar already without it is left alone.
    if (bar.empty() || bar.front().label != u"Insert") return;
    // Saved before it is erased: insert_insert_menu puts this copy back, and popup_label_menu
    // shows its sub-menus meanwhile.
    hMenuPopupInsert = bar.front();
    bar.erase(bar.begin());
    hMain->set_menu(std::move(bar));
}

void insert_insert_menu() {
    platform::Menu bar = hMain->menu();
    // Nothing is done while no copy has been saved or when the menu is already there, so a second
    // call cannot double it.
    if (hMenuPopupInsert.items.empty() || (!bar.empty() && bar.front().label == u"Insert")) return;
    bar.insert(bar.begin(), hMenuPopupInsert);
    hMain->set_menu(std::move(bar));
}

void choose_dictionary_font() {
    const std::optional<platform::Font> chosen = platform::choose_font(hMain, hFont);
    // A cancelled dialog leaves hFont and the panes as they were.
    if (!chosen) return;
    hFont = *chosen;
    for (Pane* const* pane : FONT_PANES) {
        if (platform::is_window(*pane)) (*pane)->set_font(hFont);
    }
}

}  // namespace

platform::Menu build_dictionary_menu(const MenuContext& context) {
    // The rows must yield at least one entry, since Edit is inserted behind the first.
    platform::Menu bar = build_menu_rows(dictionary_menu_rows(), context);
    // Insert, then the panes' Edit menu.
    bar.insert(bar.begin() + 1, platform::menu_submenu(u"Edit", hMenuPopupEdit));
    return bar;
}

bool dictionary_edit_mode() {
    // The mode has no variable of its own: it is read from the control, so it cannot drift from
    // what the window shows.
    const Window* phonetic = platform::is_window(hMain) ? hMain->child(ID_PHONETIC_FIRST) : nullptr;
    return phonetic != nullptr && phonetic->visible();
}

void start_dictionary_face(platform::Window* window) {
    if (!platform::is_window(window) || window->menu().empty()) return;
    // This takes whatever stands first, so the bar must still be whole, with Insert in front. The
    // copy is needed in both faces, because the label buttons open their menus from it.
    hMenuPopupInsert = window->menu().front();
    if (maintainer_mode() && option_value(OPT_START_DICTIONARY_EDIT_MODE) == 1) {
        set_edit_mode_text(EDIT_MODE_ON_TEXT);
        return;
    }
    set_edit_mode_text(EDIT_MODE_OFF_TEXT);
    remove_insert_menu();
}

void switch_dictionary_edit_mode() {
    if (!platform::is_window(hMain)) return;
    // The mode is asked before any control changes, since the change itself alters the answer.
    if (dictionary_edit_mode()) {
        ShowHideDicEditControls(hMain, false);
        set_edit_mode_text(EDIT_MODE_OFF_TEXT);
        remove_insert_menu();
        return;
    }
    ShowHideDicEditControls(hMain, true);
    set_edit_mode_text(EDIT_MODE_ON_TEXT);
    insert_insert_menu();
}

void popup_label_menu(int button, std::size_t submenu) {
    // submenu indexes the saved Insert menu, so a number past its end, or a call before
    // start_dictionary_face has filled it, opens nothing.
    if (!platform::is_window(hMain) || submenu >= hMenuPopupInsert.items.size()) return;
    const Window* b = hMain->child(button);
    if (b == nullptr) return;
    const platform::Rect corner = b->screen_rect();
    const int id = platform::popup_menu(hMain, hMenuPopupInsert.items[submenu].items,
                                        corner.x + LABEL_MENU_OFFSET, corner.y + LABEL_MENU_OFFSET);
    // An id of 0 means that nothing was chosen. The window is tested again because the menu has
    // been open in between.
    if (id != 0 && platform::is_window(hMain)) hMain->command(id);
}

std::u16string dictionary_about_text() {
    std::u16string_view title = KIVtitle;
    // Only one blank goes, and the view is shortened rather than KIVtitle itself.
    if (title.starts_with(u' ')) title.remove_prefix(1);
    return std::u16string(title) + u"\n\n\n" + std::u16string(CREDITS);
}

std::u16string new_version_address() {
    return web_host(OPTC_NEW_VERSION_HOST) + std::u16string(NEW_VERSION_QUERY);
}

void add_dictionary_menu_commands(CommandRouter& router) {
    router.add(ID_EDIT_MODE, switch_dictionary_edit_mode);
    router.add(ID_DICTIONARY_FONT, choose_dictionary_font);
    router.add(ID_ABOUT_DICTIONARY, [] {
        platform::message_box(hMain, dictionary_about_text(), u"About", platform::MB_OK);
    });
    router.add(ID_DICTIONARY_NEW_VERSION, [] { open_web_address(new_version_address()); });
    // The same question and emptying as button 1250 of the text window, but with hMain as the
    // owner of the boxes that follow.
    router.add(ID_EMPTY_USER_DICTIONARY, [] { ask_and_erase_custom_words(hMain); });
    router.add(ID_SHOW_SEARCH_LOG, show_search_log);
    add_dictionary_help_commands(router);
    // The lambda takes a copy of the button number, since k lasts only for one pass of the loop.
    for (const key_button& k : PHONETIC_KEYS)
        router.add(k.key, [button = k.button] { hMain->command(button); });
    // With the text window open this key runs that window's ID_TEXT_PANE command; otherwise it
    // presses the phonetic button 1069.
    router.add(ID_REFRESH_KEY, [] {
        if (platform::is_window(hBig))
            text_window_commands().dispatch(ID_TEXT_PANE);
        else
            hMain->command(PHONETIC_A_BUTTON);
    });
    router.add(ID_ADD_TO_FILE1_KEY, [] { hMain->command(ADD_TO_FILE1_BUTTON); });
    router.add(ID_WEB_SEARCH_KEY, [] { hMain->command(WEB_SEARCH_BUTTON); });
}
