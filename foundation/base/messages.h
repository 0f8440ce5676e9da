// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/messages.h: appending output to a pane, pumping messages, finding dialog
// controls, and the error boxes every routine below the windows shows.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/window.h"

#include "platform/pane.h"

// The longest a pump of a long job may take, in microseconds.
inline constexpr std::int64_t PUMP_LIMIT_US = 20'000;
// unfreeze waits at least this long, looking every UNFREEZE_SLEEP_US while nothing is pending.
inline constexpr std::int64_t UNFREEZE_US = 10'000;
inline constexpr std::int64_t UNFREEZE_SLEEP_US = 50'000;
// The error number the box of a missing dialog control reports.
inline constexpr int CONTROL_NOT_FOUND = 1421;

// Appends the text at the very end of the pane (whatever was selected), then n line ends, each at
// the end, and scrolls to the bottom. The caret stays at the end. Returns 0. The three take
// Windows-1251, UTF-16 and UTF-8 text.
int KivShowMessage(platform::Pane* pane, std::string_view text, int n);
int KivShowMessageW(platform::Pane* pane, std::u16string_view text, int n);
int KivShowMessageUTF8(platform::Pane* pane, std::string_view text, int n);

// Runs pending events until none is left or 20 ms have passed.
void unfreeze2();
// Runs pending events until none is left.
void unfreeze3();
// Runs pending events for at least 10 ms, sleeping 50 ms whenever none is pending.
void unfreeze();

// The control of the dialog with this id; when it has none, the box "Creating handle of <name>
// failed, error code: 1421" and nullptr.
platform::Window* KIV_GetDlgItem(platform::Window* dialog, int id, std::string_view name);

// The error box of the routines below the windows: caption "Oops!", an OK button, the error icon.
void oops_box(platform::Window* owner, std::u16string_view text);

// The same box, then the program ends through platform::fatal_exit with the code and the text.
[[noreturn]] void oops_exit(platform::Window* owner, std::u16string_view text, int code = -1);

// The box "The option "<key>" (<value>) is not big enough. Put a bigger value in settings.txt and
// try again. Now exiting...", then the fatal exit with code -1. The key is Windows-1251; the
// second form names the option of "settings.txt" with this number and its present value.
[[noreturn]] void option_too_small(platform::Window* owner, std::string_view key,
                                   std::int64_t value);
[[noreturn]] void option_too_small(platform::Window* owner, int option);

// The number of tokens a long run handles between two message pumps: set at start-up from
// RESPOND_TOKEN (ten times it), later by the settings dialog; 0 before start-up.
extern std::int32_t respond_token;
