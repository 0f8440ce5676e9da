// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/word_predicates.h: small word tests the context rules ask about neighbouring
// words, and the UTF-8 form of the phrase-export lines.
#pragma once
#include <string>
#include <string_view>

// 1 when the word ends like a Bulgarian adjective or noun form: longer than 4 characters and
// ending in "ия", "ен", "на", "но" or "ни", or longer than 5 and ending in "ият", "ата", "ото",
// "ите" or "ния" (without regard to case); else 0.
int is_unknown_adj(std::string_view word);
// 1 for "преди" and "ми" (without regard to case), which count as non-verbs although the
// full-form table reads them as verbs too; 0 otherwise and for an empty word.
int is_fake_verb(std::string_view word);
// 1 when the word is one of the forms of "започна", "почна", "престана", "продължи", "умее" and
// "зае" (with their imperfective partners) or "недейте" listed in gl_zapochna_forms, without
// regard to case; else 0.
int is_zapochna(std::string_view word);
// The UTF-8 form of a Windows-1251 text, whole. A missing text shows the box "DDD 12" and gives
// the empty string.
std::string ansi_to_utf8(const char* text);
