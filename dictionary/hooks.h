// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/hooks.h: what the dictionary displays give the full check in place of its stand-ins.
#pragma once

// Puts the dictionary's displays into check_hook (engine/check_hooks.h). Start-up calls it once
// the store is loaded, after install_corpus_hooks, whose membership queries the displays use.
void install_dictionary_hooks();
