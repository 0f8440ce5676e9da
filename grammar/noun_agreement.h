// SPDX-License-Identifier: GPL-2.0-or-later
// grammar/noun_agreement.h: does a participle agree with the noun before it?
#pragma once
#include <string_view>

// 1 when the participle after the noun has the noun's gender and number (жени, облечени), else 0.
// A noun the full-form table lacks (one in stressed spelling, say) agrees only through the
// stressed-noun list of the participle's class (gl_stressed_nouns_1 to _4). A known noun is
// accepted when all its readings are of one noun paradigm, it is exactly "ангел" or "гида", it is
// in gl_noun_participle_accepted, or gl_noun_participle_pairs pairs it with this participle; then
// the facts of its first noun reading decide, an auxiliary participle ("бил", "щял" ...) agreeing
// with nothing. Both words Windows-1251.
int noun_ANAT_match(std::string_view noun, std::string_view participle);
