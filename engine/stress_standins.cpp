// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/stress_standins.h"

// Every query here ignores its word and gives the empty answer: the int functions return 0, the
// bool functions false, and each out string is cleared, so a buffer that a caller reuses does not
// keep an earlier word's text.
int hyphenated_parts_with_stress(std::string_view word, std::string& out) {
    (void)word;
    out.clear();
    return 0;
}

int get_multihyphens_stress(std::string_view word, std::string& out) {
    return hyphenated_parts_with_stress(word, out);
}

int get_stutter_stress(std::string_view word, std::string& out) {
    return hyphenated_parts_with_stress(word, out);
}

bool is_chislo_redno(std::string_view word) {
    (void)word;
    return false;
}

bool is_chislo_secondpart(std::string_view word) { return is_chislo_redno(word); }

int guess_stress_from_suggestion(std::string_view word) {
    (void)word;
    return 0;
}

void latin_to_bg_translit(std::string_view word, std::string& out) {
    (void)word;
    out.clear();
}
