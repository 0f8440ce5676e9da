// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/stress_log.h"

#include "speller/user_lists.h"
#include "stress/word/stress_lists.h"

#include <string>

// Passes known_as on empty when the word is empty or the log asks for no other source, so only a
// form found by stress_plus_setname can cause a refusal.
int add_to_log2(std::string_view text, std::string_view value, std::uint8_t backup,
                platform::Window* status_line) {
    const std::string_view word = stress_log_word(text);
    std::string known_as;
    if (!word.empty() && stress_log_asks_other_sources(word)) stress_plus_setname(word, known_as);
    return add_to_log2_unless_known(text, value, backup, known_as, status_line);
}
