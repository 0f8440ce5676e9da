// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/hooks.h: what the dictionary displays give the full check in place of its stand-ins.
#pragma once

#include <string_view>

#include "dictionary/entry_writers.h"

// Puts the dictionary's displays into check_hook (engine/check_hooks.h), echoing into no other
// pane. Start-up calls it once the store is loaded; the windows then put in the three displays
// that echo (the entry lines, the English-English blocks, the one-line entry) with their echoes.
void install_dictionary_hooks();

// The one-line entry of a word and its stem at the pane's end, for a word with an entry; the
// lines echoed into the live window's pane of `echoes`.
void key_plus_stem_echoed(platform::Pane* pane, std::string_view word, const entry_echoes& echoes);

// Makes now what the first lookup of a word would otherwise make on its way: the index of the
// full forms (read from the table file) and the hash indexes of the lists the displays of an
// English word and of its Bulgarian translations search (the dictionary, the grouped English forms,
// the two stress lists and the indexes of the first two audio sets). The windows' start has it
// run at the first idle moment after the windows show, so that the start stays as quick and the
// user's first lookup costs what any other does. Calling it again makes nothing new.
void warm_word_lookup();
