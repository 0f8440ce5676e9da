// SPDX-License-Identifier: GPL-2.0-or-later
// tools/stress_legend.h: the legend of the stress and spelling lists a word belongs to, shown in
// the phrase study's class labels.
#pragma once
#include <string>
#include <string_view>

// The stress legend of a word: one tag for each of the 21 stress and spelling lists that hold it,
// in their fixed order; when none does, the lists that hold its apostrophe spelling (0x92 as "'")
// with " 92" after each tag. out gets the whole legend; returns the number of tags.
int make_stress_legend(std::string_view word, std::string& out);
