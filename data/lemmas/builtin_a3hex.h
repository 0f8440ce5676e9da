// SPDX-License-Identifier: GPL-2.0-or-later
// data/lemmas/builtin_a3hex.h: the packed lemma list built into the program.
#pragma once
#include <string_view>

// The lemma list in the packed form of "_a3.d" (the packed text and its four numbers), generated
// from data/lemmas/lemmas.txt; start-up points a3hex at it, and the full-form table falls back to
// it when the data folder has neither lemma-list file. Lives in the library lemma_list_builtin.
std::string_view builtin_a3hex();
