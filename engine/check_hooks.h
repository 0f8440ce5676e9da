// SPDX-License-Identifier: GPL-2.0-or-later
// engine/check_hooks.h: the services of the dictionary folder that a full check
// calls, reached through hooks that start-up fills; until then each answers as if its data were
// absent.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/base/records.h"
#include "foundation/text/tokens.h"
#include "platform/pane.h"

struct check_hooks {
    // The status lines, the deleted and hard markers and the corpus data of an English word,
    // written into the pane (which may be missing); the last two also collect the balloon's notes
    // in harddelaccrue and corpusaccrue when balloon is set. Stand-ins: nothing written.
    void (*PrintH_Triple)(platform::Pane* pane, std::string_view word);
    void (*print_DEL_HARD_data)(platform::Pane* pane, std::string_view word, bool balloon);
    void (*print_corpus_data_Double)(platform::Pane* pane, std::string_view word, bool balloon);
    // Pronounces an English word. Stand-in: nothing.
    void (*say_word_outer)(std::string_view word);
    // Dictionary displays written into a pane. Stand-ins: nothing written.
    void (*print_multiline_english_definition_to_re)(platform::Pane* pane, std::string_view word);
    void (*print_English_definition)(platform::Pane* pane, std::string_view word);
    void (*print_EN_detailed_SHORTER)(platform::Pane* pane, std::string_view word);
    // Appends the one-line dictionary entry of an English word to the pane. Stand-in: nothing.
    void (*WriteOneLineKeyPlusStem)(platform::Pane* pane, std::string_view word);
};

// The table of stand-ins.
check_hooks check_hook_standins();

// ---- state (defined in engine/state.cpp) ----

// What the full check calls; the stand-ins until start-up or a test installs others.
extern check_hooks check_hook;
