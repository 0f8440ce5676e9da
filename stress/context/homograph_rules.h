// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/homograph_rules.h: the verb test of the words written alike as a verb and as a
// noun ("записа", "покрива", "победи" ...).
#pragma once
#include "stress/context/phrase_stress.h"

// Whether the words before the current word make it a verb. Sets object_clitic when a clitic
// object stands before it ("го", "се", "ми" ...) and dative when that clitic is "си".
bool verb_by_context(const phrase_context& c, bool& object_clitic, bool& dative);
