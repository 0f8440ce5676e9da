// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/phrase_fallbacks.cpp: the homograph rules and the per-word fallbacks of the
// phrase stress, in their plain form: no homograph is recognised, and every word still open is
// written as it stands, through the pronunciation rewrite.
#include "stress/context/phrase_stress.h"

void homograph_rules(phrase_context&) {}

void word_fallbacks(phrase_context& c) { phrase_write_reduced(c, c.written); }
