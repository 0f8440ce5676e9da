// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/command_routing.h"

#include "ui/window_state.h"

// Classifies an id by its range first and lets the router look for a handler only afterwards, so
// an id that falls in a gap, such as 5000 or 8150, is refused whatever has been registered for it.
CommandRoute text_window_route(int id) {
    if (id >= CONTEXT_MENU_FIRST && id <= CONTEXT_MENU_LAST) return CommandRoute::context_menu;
    if (id == CANCEL_COMMAND) return CommandRoute::cancel;
    if (id > CANCEL_COMMAND) return CommandRoute::ignored;
    if (id >= COMMAND_TABLE_FIRST && id <= COMMAND_TABLE_LAST) return CommandRoute::command_table;
    if (id >= CONTROL_TABLE_FIRST && id <= CONTROL_TABLE_LAST) return CommandRoute::control_table;
    return CommandRoute::ignored;
}

bool route_text_window_command(const CommandRouter& router, int id) {
    if (text_window_route(id) == CommandRoute::ignored) return false;
    return router.dispatch(id);
}
