// SPDX-License-Identifier: GPL-2.0-or-later
#include "vocabtest/hooks.h"

test_hooks test_hook_standins() {
    test_hooks h{};
    h.make_G4_X = [](std::string_view, int, bool, bool, bool) {};
    h.check_in_G4_X = [](std::string_view, bool, int) { return 0; };
    h.rtf_word = [](platform::Pane*, std::string_view) { return 0; };
    h.print_EN_detailed = [](platform::Pane*, std::string_view, int) {};
    h.print_in_info = [](std::string_view) {};
    h.GetCleanToken = [](platform::Pane*) {};
    h.timer = [](int, bool) {};
    return h;
}
