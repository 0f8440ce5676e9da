// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/ui_texts.h: the table of user-interface texts by slot, which menus, boxes and
// report headings of every layer read; the windows' start-up fills it.
#pragma once
#include "foundation/base/encoding.h"

#include <array>
#include <string>
#include <string_view>

// The slots of the table, 0 to GL_LANG_SLOTS - 1.
inline constexpr int GL_LANG_SLOTS = 200;

// The text of every slot that has none, in both encodings.
inline constexpr std::string_view gl_H = "-";
inline constexpr std::u16string_view gl_LH = u"-";

// Slots read below the windows: the warning about soft hyphens in a text, and the word
// "occurrences" of the word-list headings.
inline constexpr int LANG_SOFT_HYPHENS = 70;
inline constexpr int LANG_OCCURRENCES = 92;

// Every slot holding gl_LH: the table before start-up.
inline std::array<std::u16string_view, GL_LANG_SLOTS> unfilled_ui_texts() {
    std::array<std::u16string_view, GL_LANG_SLOTS> slots;
    slots.fill(gl_LH);
    return slots;
}

// ---- state (defined in foundation/base/state.cpp) ----

// The text of each slot; gl_LH in every slot before start-up and in every slot without a text.
extern std::array<std::u16string_view, GL_LANG_SLOTS> gl_lang;

// The text of a slot in Windows-1251.
inline std::string lang_cp1251(int slot) {
    return utf16_to_cp1251(gl_lang[static_cast<std::size_t>(slot)]);
}
