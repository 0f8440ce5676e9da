// SPDX-License-Identifier: GPL-2.0-or-later
// data/tools/shipped_store.h: what the build measured on the word lists it ships.
#pragma once
#include <cstdint>
#include <string_view>

// The built-in default of MAX_TOKENS_IN_ALL_DICTIONARIES, as a number and as the option's text:
// the records the shipped lists take in a start without "settings.txt", and room to spare below
// the size notice. Written by measure_store into the library shipped_store.
std::int32_t shipped_all_dictionaries();
std::string_view shipped_all_dictionaries_text();
// The built-in default of MAX_TOKENS_IN_SENTENCE_DICTIONARIES the same way: the pairs the shipped
// sentence tables take with their spare room in such a start, and room to spare, or the option's
// own default when that is larger.
std::int32_t shipped_sentence_dictionaries();
std::string_view shipped_sentence_dictionaries_text();
