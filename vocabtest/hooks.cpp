// SPDX-License-Identifier: GPL-2.0-or-later
#include "vocabtest/hooks.h"

test_hooks test_hook_standins() {
    test_hooks h{};
    h.make_G4_X = [](std::string_view, int, bool, bool, bool) {};
    h.check_in_G4_X = [](std::string_view, bool, int) { return 0; };
    return h;
}
