// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/check_hooks.h"

#include <algorithm>

#include "foundation/panes/pane_colour.h"

// Fills a table whose eight hooks are lambdas with empty bodies, so code can call through any of
// them without a null test. The lambdas capture nothing, which is what lets them convert to plain
// function pointers.
check_hooks check_hook_standins() {
    // Value-initialised, so a hook added to the struct but not set below would be null, and
    // calling it would be undefined.
    check_hooks h{};
    h.PrintH_Triple = [](platform::Pane*, std::string_view) {};
    h.print_DEL_HARD_data = [](platform::Pane*, std::string_view, bool) {};
    h.print_corpus_data_Double = [](platform::Pane*, std::string_view, bool) {};
    h.say_word_outer = [](std::string_view) {};
    h.print_multiline_english_definition_to_re = [](platform::Pane*, std::string_view) {};
    h.print_English_definition = [](platform::Pane*, std::string_view) {};
    h.print_EN_detailed_SHORTER = [](platform::Pane*, std::string_view) {};
    h.WriteOneLineKeyPlusStem = [](platform::Pane*, std::string_view) {};
    return h;
}
