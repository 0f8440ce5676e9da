// SPDX-License-Identifier: GPL-2.0-or-later
// ui/settings.h: the settings dialog: the run's copies of the spelling, colouring, clipboard,
// definition-length and rank options, and a note kept for the rest of the run.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pane.h"
#include "platform/window.h"

inline constexpr int TEMPLATE_SETTINGS = 119;
inline constexpr int ID_SETTINGS_OK = 1189;
inline constexpr int ID_SETTINGS_CANCEL = 1190;
inline constexpr int ID_SETTINGS_CLIPBOARD = 1195;
inline constexpr int ID_SETTINGS_BALLOON = 1196;
inline constexpr int ID_SETTINGS_UPPERCASE = 1192;
inline constexpr int ID_SETTINGS_COLOURING = 1207;
inline constexpr int ID_SETTINGS_RANK_IN_LINE = 1200;
inline constexpr int ID_SETTINGS_FILTERED = 1201;
inline constexpr int ID_SETTINGS_RANK_FILTER = 1204;
inline constexpr int ID_SETTINGS_DEFINITION_LENGTH = 1197;
inline constexpr int ID_SETTINGS_NOTE = 1194;
// The main window's command that opens the dialog.
inline constexpr int ID_OPEN_SETTINGS = 9785;

// The number of a number box: digits only, blanks around them allowed, at most 2,147,483,647
// (the largest the options hold); nothing otherwise.
std::optional<std::int32_t> settings_number(std::u16string_view text);

// Opens the dialog (hSettings) with the option copies and the kept note; while it is open,
// nothing.
void open_settings_dialog();
// OK: applies the check boxes, then each number box in turn (a box that holds no number is
// named in an error box, reset, and the dialog stays open), the message-pump interval and the
// note; then closes the dialog. True when it closed.
bool settings_ok();
// Closes it without applying anything: hSettings and a hReFocus inside it are cleared.
void close_settings_dialog();

// ---- state ----

extern platform::Window* hSettings;
extern platform::Pane* hSettingsRe;
// The note, CR LF line ends; empty: none kept.
extern std::u16string gl_belezhnik;
// Closes the dialog and forgets the note.
void reset_settings();
