// SPDX-License-Identifier: GPL-2.0-or-later
#include "vocabtest/hooks.h"

#include "corpus/candidates.h"

test_hooks test_hook_standins() {
    test_hooks h{};
    h.make_G4_X = [](std::string_view, int, bool, bool, bool) {};
    h.check_in_G4_X = [](std::string_view, bool, int) { return 0; };
    return h;
}

void install_test_candidate_hooks() {
    test_hook.make_G4_X = make_G4_X;
    test_hook.check_in_G4_X = [](std::string_view answer, bool short_input, int slot) {
        return check_in_G4_X(answer, short_input, slot) != nullptr ? 1 : 0;
    };
}
