// SPDX-License-Identifier: GPL-2.0-or-later
// ui/command_routing.h: where the text window sends a command by its identifier, in front of its
// router.
#pragma once
#include <cstdint>

class CommandRouter;

// The ranges of the text window's commands.
inline constexpr int CONTEXT_MENU_FIRST = 8084;
inline constexpr int CONTEXT_MENU_LAST = 8138;
inline constexpr int CANCEL_COMMAND = 40065;
inline constexpr int COMMAND_TABLE_FIRST = 8200;
// The table ends with the phrase export (9923), the one command added after the audio switches.
inline constexpr int COMMAND_TABLE_LAST = 9923;
inline constexpr int CONTROL_TABLE_FIRST = 1015;
inline constexpr int CONTROL_TABLE_LAST = 1370;

enum class CommandRoute : std::uint8_t {
    context_menu,
    cancel,
    ignored,
    command_table,
    control_table
};

// The route of a command identifier, tested in this order: the context-menu commands 8084 to
// 8138, the cancel toggle 40065, anything above it ignored, the menu commands 8200 to 9922, the
// controls 1015 to 1370, anything else ignored.
CommandRoute text_window_route(int id);

// Runs the handler the router holds for an identifier that is not ignored (the context-menu
// commands register theirs there too); false when the id is ignored or has no handler.
bool route_text_window_command(const CommandRouter& router, int id);
