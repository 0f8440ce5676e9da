// SPDX-License-Identifier: GPL-2.0-or-later
// ui/messages.h: the user-interface texts that menus, tooltips, message boxes and report headings
// look up by slot.
#pragma once
#include <array>
#include <span>
#include <string_view>

// One text of the Bulgarian interface and its slot.
struct message_text {
    int slot;
    std::u16string_view text;
};

// The slots of the table, 0 to GL_LANG_SLOTS - 1.
inline constexpr int GL_LANG_SLOTS = 200;

// The text of every slot that has none, in both encodings.
inline constexpr std::string_view gl_H = "-";
inline constexpr std::u16string_view gl_LH = u"-";

// The texts of the Bulgarian interface, in slot order (generated from data/builtin/messages.txt).
std::span<const message_text> message_texts();

// Points every slot of gl_lang that has a text at it; in the English-language edition
// (gl_ENGLISH_VERSION) leaves the table as it is. Start-up calls it once, after every slot has
// been set to gl_LH.
void init_messages();

// ---- state (defined in ui/state.cpp) ----

// The text of each slot; gl_LH in every slot before start-up and in every slot without a text.
extern std::array<std::u16string_view, GL_LANG_SLOTS> gl_lang;
