// SPDX-License-Identifier: GPL-2.0-or-later
// platform/message_box.h: the one message-box call, with Windows-style button and icon flags.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

class Window;

// Button sets (the low four bits of the style).
inline constexpr std::uint32_t MB_OK = 0x0;
inline constexpr std::uint32_t MB_OKCANCEL = 0x1;
inline constexpr std::uint32_t MB_ABORTRETRYIGNORE = 0x2;
inline constexpr std::uint32_t MB_YESNOCANCEL = 0x3;
inline constexpr std::uint32_t MB_YESNO = 0x4;
inline constexpr std::uint32_t MB_RETRYCANCEL = 0x5;
inline constexpr std::uint32_t MB_BUTTONS = 0xF;

// Icons (the next four bits).
inline constexpr std::uint32_t MB_ICONERROR = 0x10;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x20;
inline constexpr std::uint32_t MB_ICONWARNING = 0x30;
inline constexpr std::uint32_t MB_ICONINFORMATION = 0x40;
inline constexpr std::uint32_t MB_ICONS = 0xF0;

// The buttons a box returns.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The buttons of a box of this style, in their order.
std::span<const int> style_buttons(std::uint32_t style);

// The button a box of this style returns when the user just confirms it (its first button).
int default_button(std::uint32_t style);

// Whether a box of this style has the button.
bool style_has_button(std::uint32_t style, int button);

// Shows a modal box and returns the button pressed. The owner may be nullptr or a destroyed
// window (the box then has no owner).
int message_box(Window* owner, std::u16string_view text, std::u16string_view caption,
                std::uint32_t style);
// The same box with buttons that say what they do ("Запиши", "Не записвай", "Отказ"): the labels
// go to the style's buttons in their order; a button without a label keeps its usual one.
int message_box(Window* owner, std::u16string_view text, std::u16string_view caption,
                std::uint32_t style, std::span<const std::u16string_view> labels);

// How many boxes message_box has shown in this process. Work that keeps what it worked out tells
// by it whether the working out showed a box, and then works it out again the next time, so that
// the box comes again as it would have.
std::uint64_t message_boxes_shown();

}  // namespace platform
