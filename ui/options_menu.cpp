// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/options_menu.h"

#include <variant>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "platform/pane.h"
#include "session/option_copies.h"
#include "ui/menus.h"
#include "ui/window_state.h"

namespace {

// Connects the Options menu and the boxes of the top strip to the one-byte option copies they
// show. option_items collects the menu's commands from the menu rows, option_flag finds the byte
// behind a name, and add_option_commands registers a handler for each command and box. A menu
// command flips its byte and then sets the mark, while a box has already changed when its handler
// runs, so the byte is set from it.
constexpr std::string_view OPTIONS_MENU = "hMenuSetS";
// Menu ids with more than a flip of their copy.
constexpr int ID_TREAT_AS_UNKNOWN = 9850;
// The top strip's boxes and the legend of the rare-word colours.
constexpr int ID_UPPERCASE_BOX = 1015;
constexpr int ID_WRAP_BOX = 1243;
constexpr int ID_COLOR_RARE_BOX = 1268;
constexpr int ID_RARE_LEGEND = 1270;
constexpr int ID_COLORING_BOX = 1265;
constexpr int ID_LATIN_BOX = 1267;

// The result pane's notifications while "On" is ticked.
constexpr std::uint32_t ACTIVE_RESULT_PANE_EVENTS =
    platform::EVENT_CHANGE | platform::EVENT_SELECTION | platform::EVENT_MOUSE |
    platform::EVENT_DROP_FILES;

// The boxes that only set their copy (and the focus), with the extras of two of them.
struct option_box {
    int id;
    std::int8_t* copy;
    // Called with the new state after the copy is written; nullptr when the box has no further
    // effect.
    void (*extra)(bool on);
};

void real_time(bool on) {
    if (!platform::is_window(hBigReRight)) return;
    // Changes the one bit and keeps the pane's other notifications as they are.
    const std::uint32_t mask = hBigReRight->event_mask();
    hBigReRight->set_event_mask(on ? mask | platform::EVENT_CHANGE
                                   : mask & ~platform::EVENT_CHANGE);
}

void rare_legend(bool on) {
    if (!platform::is_window(hBig)) return;
    if (platform::Window* legend = hBig->child(ID_RARE_LEGEND)) legend->set_visible(on);
}

const option_box BOXES[] = {
    {ID_UPPERCASE_BOX, &gl_SPELL_UPPERCASE, nullptr},
    {ID_REAL_TIME, &gl_REAL_TIME, real_time},
    {ID_CLIPBOARD, &gl_TRANSLATE_CLIPBOARD, nullptr},
    {ID_COLORING_BOX, &gl_TEXT_COLORING, nullptr},
    {ID_LATIN_BOX, &gl_PARSE_LATIN_WORDS, nullptr},
    {ID_COLOR_RARE_BOX, &gl_COLOR_RARE, rare_legend},
};

bool box_checked(int id) {
    // A missing window or box counts as not ticked, so set_from_box then stores 0.
    if (!platform::is_window(hBig)) return false;
    const platform::Window* box = hBig->child(id);
    return box != nullptr && box->checked();
}

void set_from_box(const option_box& b) {
    const bool on = box_checked(b.id);
    *b.copy = on ? 1 : 0;
    if (b.extra != nullptr) b.extra(on);
    SetFocusKIV(hBigReRight);
}

void wrap_box() {
    if (platform::is_window(hBigReRight)) hBigReRight->set_wrap(box_checked(ID_WRAP_BOX));
}

void active_box() {
    const bool on = box_checked(ID_ACTIVE);
    gl_BIG_ACTIVE = on ? 1 : 0;
    // A mask of 0 silences the result pane completely, mouse and dropped files included, so clicks
    // on findings have no effect while the box is clear.
    if (platform::is_window(hBigReLeft))
        hBigReLeft->set_event_mask(on ? ACTIVE_RESULT_PANE_EVENTS : 0);
    SetFocusKIV(hBigReLeft);
}

// What a menu command does beyond its copy and its mark.
void menu_extras(int id, std::int8_t on, layout_routine lay_out) {
    switch (id) {
        case ID_CHECK_PUNCTUATION:
            // The Modules views restore this option from its copy when they end. Writing the copy
            // here makes a choice made during a view outlast it; the same holds for print_down
            // below.
            gl_CHECK_PUNCTUATION_save = on;
            break;
        case ID_PRINT_DOWN:
            gl_PRINT_DOWN_save = on;
            if (lay_out != nullptr) lay_out(hBig);
            break;
        case ID_TREAT_AS_UNKNOWN:
            if (platform::is_window(hBig))
                hBig->set_menu_enabled(ID_TREAT_AS_UNKNOWN_CASE, on != 0);
            break;
        default:
            break;
    }
}

// The item's own mark decides the new value; an item the menu lacks goes by its copy.
void flip_menu_option(const option_item& item, layout_routine lay_out) {
    std::int8_t* flag = option_flag(item.copy);
    // An item whose mark names no known byte does nothing at all, not even change its mark.
    if (flag == nullptr) return;
    const platform::MenuItem* entry =
        platform::is_window(hBig) ? platform::find_menu_item(hBig->menu(), item.id) : nullptr;
    const bool was = entry != nullptr ? entry->checked : *flag != 0;
    const std::int8_t now = was ? 0 : 1;
    *flag = now;
    if (platform::is_window(hBig)) hBig->set_menu_checked(item.id, now != 0);
    // The extras come after the flag and the mark, so the layout routine already finds the new
    // value.
    menu_extras(item.id, now, lay_out);
    if (item.menu != WORD_SELECTION_MENU) SetFocusKIV(hBigReRight);
}

}  // namespace

std::vector<option_item> option_items() {
    std::vector<option_item> items;
    std::vector<std::string_view> open;
    bool inside = false;
    for (const MenuRow& row : text_window_menu_rows()) {
        if (row.type == MenuRow::open) {
            // Only a menu opened at the top level decides whether rows count; sub-menus inherit
            // the answer. The stack supplies the handle of the innermost open menu for each item.
            if (open.empty()) inside = row.handle == OPTIONS_MENU;
            open.push_back(row.handle);
        } else if (row.type == MenuRow::close) {
            if (!open.empty()) open.pop_back();
        } else if (inside && row.type == MenuRow::command && !row.mark.empty() && row.mark != "-") {
            items.push_back({row.id, row.mark, open.back()});
        }
    }
    return items;
}

std::int8_t* option_flag(std::string_view name) {
    // The option copies are searched before the start values, so a name found in both gives the
    // copy.
    for (const option_copy& c : option_copies()) {
        if (c.name == name) return c.byte;
    }
    for (const start_value& s : start_values()) {
        if (s.name != name) continue;
        // Both signed and unsigned bytes are handed out as std::int8_t pointers. A start value of
        // another type gives nullptr, since writing one byte into it would not set it properly.
        if (std::int8_t* const* p = std::get_if<std::int8_t*>(&s.global)) return *p;
        if (std::uint8_t* const* p = std::get_if<std::uint8_t*>(&s.global))
            return reinterpret_cast<std::int8_t*>(*p);
        return nullptr;
    }
    return nullptr;
}

void add_option_commands(CommandRouter& router, layout_routine lay_out) {
    // The items are copied into the handlers because the returned vector ends with the loop; the
    // entries of BOXES are static, so a reference to them stays valid.
    for (const option_item& item : option_items())
        router.add(item.id, [item, lay_out] { flip_menu_option(item, lay_out); });
    for (const option_box& b : BOXES) router.add(b.id, [&b] { set_from_box(b); });
    router.add(ID_WRAP_BOX, wrap_box);
    router.add(ID_ACTIVE, active_box);
}
