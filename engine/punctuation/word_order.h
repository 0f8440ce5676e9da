// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/word_order.h: words in an order Bulgarian does not have, which is mostly a
// typing error: a preposition before a verb, "да" before a word that is no verb, a verb before
// "е", doubtful clitic phrases, two prepositions in a row, and "не" before an articled noun
// (typed for "на").
#pragma once
#include <cstddef>
#include <vector>

#include "engine/punctuation/findings.h"
#include "engine/reporters.h"

// A preposition and a verb joined into one text this long or longer is not looked up.
inline constexpr std::size_t WORD_ORDER_JOINED_MAX = 127;

// Every category walks ctx.first..ctx.end from the second record (the doubtful phrases from the
// records their patterns need) and returns its findings: the found words joined by single
// blanks, bold in COLOUR_FOUND, then the suggestion plain in its colour. Where a line break stands
// between two found words, the last letter of the word before it is COLOUR_FAULT_CHAR. Words are
// compared without regard to case. A separator is white when it holds only blanks and CRs; a word
// is a capital when it begins with a Cyrillic capital. The prepositions are b_bulgarian_comma1,
// the known words b_bulgarian. Where a category marks the checked text, it colours the found
// words COLOUR_FOUND, colour only.

// "предлог пред глагол (обикновено е грешка)": a preposition right before a form that is only a
// verb form other than a participle ("за пиша"); "под" only when joined to the verb it makes a
// known word ("под писвам"), "по" not before the forms of "съм" that follow it in correct text.
punctuation_category preposition_before_verb(const reporter_context& ctx);
// "да пред неглагол (обикновено е грешка)": "да" or "да не" before a known word that is no verb
// but a participle or gerund at most ("да книга"), offered with a comma and with the prepositions
// it may stand for; "да и" is offered as "да й".
punctuation_category da_before_non_verb(const reporter_context& ctx);
// "глагол пред е (...)": a form that is only a verb form before "е", where "с", "в", "и" or a
// comma may have been meant. Marks nothing.
punctuation_category verb_before_e(const reporter_context& ctx);
// "съмнителни изрази (обикновено е грешка)": a conjunction and a clitic before a known word that is
// no verb ("ако ги книга"), the same with one of и, се, ли, ги, го, я between, and an imperative
// where the words before it rule an imperative out.
punctuation_category doubtful_phrases(const reporter_context& ctx);
// "съседни предлози (обикновено е грешка)": two different prepositions in a row but the pairs
// correct text has ("до след", "в по", "от към").
punctuation_category adjacent_prepositions(const reporter_context& ctx);
// "не пред членувано съществително (...)": "не" before an articled noun that is no verb, offered
// as "на"; not in "какви ли не", after "а", "ала" or "но", nor before ", а" or ", ами" further on.
// Marks nothing.
punctuation_category ne_before_articled_noun(const reporter_context& ctx);

// The six categories above in the order the punctuation phase writes them.
std::vector<punctuation_category> word_order_categories(const reporter_context& ctx);
