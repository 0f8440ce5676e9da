// SPDX-License-Identifier: GPL-2.0-or-later
// session/messages.h: the user-interface texts that menus, tooltips, message boxes and report
// headings look up by slot.
#pragma once
#include "foundation/base/ui_texts.h"

#include <array>
#include <span>
#include <string_view>

// One text of the Bulgarian interface and its slot.
struct message_text {
    int slot;
    std::u16string_view text;
};

// The texts of the Bulgarian interface, in slot order (generated from data/builtin/messages.txt).
std::span<const message_text> message_texts();

// Points every slot of gl_lang that has a text at it; in the English-language edition
// (gl_ENGLISH_VERSION) leaves the table as it is. Start-up calls it once, after every slot has
// been set to gl_LH.
void init_messages();
