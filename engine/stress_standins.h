// SPDX-License-Identifier: GPL-2.0-or-later
// engine/stress_standins.h: the stress services the full check asks that the stress layers do not
// provide yet; each answers "no stress known" (no form, no offset, no placements).
#pragma once
#include <string>
#include <string_view>

// The stressed form of a hyphenated word from the stresses of its parts: 1 when every part has
// one. Stand-in: 0, out empty.
int hyphenated_parts_with_stress(std::string_view word, std::string& out);
// The stressed form of a word of several hyphens, and of a stuttered word ("з-з-защо"): 1 and
// out. Stand-ins: 0, out empty.
int get_multihyphens_stress(std::string_view word, std::string& out);
int get_stutter_stress(std::string_view word, std::string& out);
// Whether a word that begins with a digit is an ordinal form ("5-ти"), or a number whose part
// after the hyphen can be stressed. Stand-ins: false.
bool is_chislo_redno(std::string_view word);
bool is_chislo_secondpart(std::string_view word);
// The syllable (from 1) whose vowel the suggestions of the word stress; 0 for none. Stand-in: 0.
int guess_stress_from_suggestion(std::string_view word);
// The word written in Cyrillic letters. Stand-in: empty.
void latin_to_bg_translit(std::string_view word, std::string& out);
