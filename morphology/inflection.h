// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/inflection.h: a lemma turned into the form of any slot of its paradigm.
#pragma once
#include <string>
#include <string_view>

// A form is cut to this many characters, as in the 128-byte buffers of its callers.
inline constexpr std::size_t MAX_FORM_CHARS = 127;

// out = the form of `lemma` in slot `slot` of paradigm row `type`, by the rule of the full-form
// table but for every slot that has an ending, including the slots the table never holds (flag 2)
// and variants. out = the lemma unchanged for a slot outside the row, a slot whose ending is "-",
// a row outside the table, and a lemma shorter than the row's cut or letterpos. Cut to
// MAX_FORM_CHARS.
void GetBgForm(std::string_view lemma, int type, int slot, std::string& out);
