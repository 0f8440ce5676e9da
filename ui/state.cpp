// SPDX-License-Identifier: GPL-2.0-or-later
// ui/state.cpp: the globals of start-up and the windows, each defined with its start value, and the
// reset of everything.
#include "ui/state.h"

#include "foundation/base/state.h"
#include "foundation/state.h"
#include "morphology/state.h"
#include "speller/state.h"
#include "ui/messages.h"

// -- option copies: no work buffer yet --
std::string bf_GL;

// -- messages: "-" in every slot --
namespace {
std::array<std::u16string_view, GL_LANG_SLOTS> unfilled_messages() {
    std::array<std::u16string_view, GL_LANG_SLOTS> slots;
    slots.fill(gl_LH);
    return slots;
}
}  // namespace
std::array<std::u16string_view, GL_LANG_SLOTS> gl_lang = unfilled_messages();

void reset_ui_state() {
    // -- option copies --
    restart(bf_GL);
    // -- messages --
    gl_lang = unfilled_messages();

    reset_speller_state();
    reset_morphology_state();
    reset_foundation_state();
}
