// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/verb_forbidden.h: the noun or adjective reading of a word the full-form table
// also knows as a verb form, for a context that rules the verb reading out.
#pragma once
#include <string>
#include <string_view>

// out = the stressed spelling of the word's non-verb reading, and 1; out empty and 0 when there is
// none. Tried in turn: the one noun reading of a word whose other readings (at most three) are
// verbs, from its paradigm (slots 0, 1, 3, 4, then slot 2, which a verb form of slot 39 spelled
// alike with another stress refuses); likewise the one adjective reading of rows "76" to "89a"
// (slots 0 to 8); then gl_verb_forbidden_fixed. The gl_verb_forbidden_* exclusion tables keep words
// and lemmas away from the two rules. Three noun results end in the reduced-vowel mark (рев`Ъ,
// зов`Ъ, рид`Ъ). At most MAX_STRESS_FORM bytes.
int verb_forbidden(std::string_view word, std::string& out);
