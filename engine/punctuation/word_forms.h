// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/word_forms.h: words whose form gives a slip away: a word known only as a name
// but written with a small letter, "по" and "най" written apart from the adjective they make a
// comparative of, and a participle in "-щ" and a verb form in "-ш" typed for each other.
#pragma once
#include <cstddef>

#include "engine/punctuation/findings.h"
#include "engine/reporters.h"

// The frequency collector (G4) slot the three lists share, one list at a time.
inline constexpr int G4_WORD_FORMS = 25;
// Lengths of a word that can be a name written small.
inline constexpr std::size_t SMALL_NAME_MIN = 2;
inline constexpr std::size_t SMALL_NAME_MAX = 63;
// The щ/ш checks pass over a longer word.
inline constexpr std::size_t SHT_WORD_MAX = 127;

// "собствено име с малка буква": a word of SMALL_NAME_MIN to SMALL_NAME_MAX characters that
// begins with a small Cyrillic letter and that the morphology knows only as a proper name
// ("иван"), offered with a capital and the rest small. Not "д'..." nor "паспал". Marks the first
// letter (underlined, 0x2A00FF).
punctuation_category proper_name_small_letter(const reporter_context& ctx);

// Each list check walks ctx.first..ctx.end, collects its findings in slot G4_WORD_FORMS and,
// when it found any, writes its list into ctx.out; it returns the number of findings.

// "по" (with FIND_PO_NAI on) or "най" (always), a white separator and a word that can take the
// prefix (an adjective, an adverb, a form of row "105", an adjectival participle): "по добър",
// offered as "по-добър". Not for the words of b_bulgarian_po_nai after "по", nor in the fixed
// phrases where the word is no comparative ("по бойното поле").
int write_comparatives_without_hyphen(const reporter_context& ctx);
// With FIND_SHT_SH on: a word known only as the present active participle in "-щ" whose last "щ"
// made "ш" gives a known word ("четящ", "четяш"); after "да" it is sure, and coloured in the
// checked text. Not after a preposition, "на", "един" or a word known only as a verb.
int write_sht_for_sh(const reporter_context& ctx);
// With FIND_SH_SHT on: a verb form whose last "ш" made "щ" gives a known word ("пишеш",
// "пишещ"); not after "да", "ще", "се", "ли", the short pronouns and "какво", nor before "ли".
// The list is a numbered summary.
int write_sh_for_sht(const reporter_context& ctx);

// The four checks in their order: the names written small as a category, then the three lists.
void write_word_forms(reporter_context& ctx);
