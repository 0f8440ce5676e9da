// SPDX-License-Identifier: GPL-2.0-or-later
// grammar/interjections.h: interjections, and the agreement of a relative pronoun with a
// participle.
#pragma once
#include <string_view>

// Words are Windows-1251 as a token array holds them, possibly in stressed spelling; listed words
// are compared without regard to case, a backquote, hyphen or apostrophe exactly.

// 1 when some analysis of the word is of the interjection paradigm (ROW_190), or the word is one
// of gl_interjections ("да", "н`е", "тц", "напротив" ...); else 0.
int is_mezhdumetie(std::string_view word);

// 1 when the participle is one of gl_auxiliary_participles ("щял", "бил", "бил`а" ...), which
// agree with nothing; else 0.
int is_auxiliary_participle(std::string_view participle);

// 1 when the relative pronoun has the gender and number of the participle's indefinite form
// (TypeVerbANAT_NECHLENUVANO): masculine "който", "чийто", "какъвто", "когото"; feminine "която",
// "чиято", "каквато"; neuter "което", "чието", "каквото", "к’вото", "к'вото"; plural "които",
// "чиито", "каквито". 0 for an auxiliary participle and a word of no participle class.
int koito_ANAT_match(std::string_view participle, std::string_view pronoun);
