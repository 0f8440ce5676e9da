// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/stress_log.h: the user's stress entries, checked against the other stress sources.
#pragma once
#include "platform/window.h"

#include <cstdint>
#include <string_view>

// Adds or changes the entry of the text's word in b_S_log2 (add_to_log2_unless_known, with the
// status line). Unless
// gl_ALLWAYS_SUGGEST is on, a word not yet in the list that the main list or another stress list
// stresses (stress_plus_setname) is refused with a box naming that form and its source.
int add_to_log2(std::string_view text, std::string_view value, std::uint8_t backup,
                platform::Window* status_line);
