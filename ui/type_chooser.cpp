// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/type_chooser.h"

#include <array>

#include "ui/window_handles.h"
#include "morphology/paradigms.h"
#include "stress/word/paradigm_print.h"
#include "ui/context_menus.h"
#include "ui/menus.h"

// Maps a paradigm command to its table row, builds the chooser's menu tree and prints the listings
// of the row picked. build_type_chooser fills the menu variables; type_chooser_command then sends
// an id through type_chooser_row (8252 gives row 0, 8260 row 8) and prints only when a row comes
// back.
std::optional<int> type_chooser_row(int id) {
    if (id < ID_BGTYPE_FIRST || id > ID_BGTYPE_LAST) return std::nullopt;
    const int row = id - ID_BGTYPE_FIRST;
    if (row >= BGTYPE_ROWS) return std::nullopt;
    return row;
}

void build_type_chooser() {
    platform::Menu built = build_menu_rows(type_chooser_rows(), MenuContext{});
    // The tree holds the five sub-menus, then the chooser, each as one sub-menu.
    const std::array<platform::Menu*, 6> menus = {&hMenuPopupBgMale,    &hMenuPopupBgFemale,
                                                  &hMenuPopupBgNeutral, &hMenuPopupBgVerb,
                                                  &hMenuPopupBgAdj,     &hMenuPopupBgType};
    // A sub-menu the tree does not supply leaves its variable empty, so no items of an earlier
    // build survive.
    for (std::size_t i = 0; i < menus.size(); ++i)
        *menus[i] = i < built.size() ? std::move(built[i].items) : platform::Menu{};
    // The chooser's sub-menus, in order: the five above, then the edit menu.
    std::size_t next = 0;
    // next counts sub-menus only, so a plain item between them does not shift the pairing with
    // menus.
    for (platform::MenuItem& item : hMenuPopupBgType) {
        if (item.type != platform::MenuItem::Type::submenu) continue;
        item.items = next < 5 ? *menus[next] : hMenuPopupEdit;
        ++next;
    }
}

void type_chooser_command(int id) {
    const std::optional<int> row = type_chooser_row(id);
    if (!row) return;
    PrintBgType(paradigm_listing_windows(), 0, 1, *row);
    PrintBgType(paradigm_listing_windows(), 1, 1, *row);
}

paradigm_windows paradigm_listing_windows() {
    paradigm_windows w;
    w.short_pane = hAddReShort;
    w.input = hInput;
    w.input_first = hInputRe1;
    w.input_second = hInputRe2;
    w.input_down = hInputReDown;
    w.type_first = hInputEdit1;
    w.type_second = hInputEdit2;
    return w;
}
