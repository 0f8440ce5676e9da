// SPDX-License-Identifier: GPL-2.0-or-later
#include "session/messages.h"

#include <algorithm>

#include "foundation/base/options.h"

namespace {

#include "messages_table.inc"

// A slot below 0 or from GL_LANG_SLOTS up stops the build, which is why init_messages can index
// gl_lang without a range test of its own.
static_assert(std::ranges::all_of(MESSAGES, [](const message_text& m) {
    return m.slot >= 0 && m.slot < GL_LANG_SLOTS;
}));

}  // namespace

std::span<const message_text> message_texts() { return MESSAGES; }

void init_messages() {
    if (gl_ENGLISH_VERSION != 0) return;
    for (const message_text& m : message_texts())
        gl_lang[static_cast<std::size_t>(m.slot)] = m.text;
}
