// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/articles.h: the article categories of the punctuation phase: a full article
// after a preposition, a short article around a form of "съм" and at the start of a sentence.
#pragma once
#include "engine/punctuation/findings.h"
#include "engine/reporters.h"

// Each walk reads the tokens from ctx.first up to ctx.end (the last token is never tested: it has
// no word after it), asks the morphology about the words and returns its category with the
// findings in text order: the found text bold (0x2A00FF), the correction plain (0x007F00). None
// marks anything in the checked text or writes to a pane; the caller writes the category with
// write_category. A separator is white when it holds only blanks and CRs (the empty one too).

// "<предлог><пълен член>": a preposition of list 23 (b_bulgarian_comma1), a white separator and a
// masculine noun or adjective with the full article ("на столът"), corrected to the short article
// ("на стола"). Not for "лакът", nor for "без", "преди", "вместо" before a "да", nor for "като"
// as a conjunction ("тъй като", or a verb following).
punctuation_category find_preposition_full_article(const reporter_context& ctx);

// "непълен член след форма на \"съм\" (невинаги е грешка!)": a form of "съм", a white separator
// and a masculine noun or adjective with the short article ("е стола"), corrected to the full
// article. Not after a verb or "ли" ("видял е стола"), nor for the words of
// gl_article_exceptions, capitalised words, "моя" and "твоя" of a woman, and the forms "си",
// "са", "бяха", "били", "сме", "сте" but "ти си" and its kin.
punctuation_category find_short_article_after_sam(const reporter_context& ctx);

// "непълен член пред форма на \"съм\" (невинаги е грешка!)": inside a sentence, a masculine noun
// or adjective with the short article before a white separator and a form of "съм" ("че стола
// е"), corrected to the full article. Not after a preposition, a number, a numeral, a verb, "ли",
// "колко" and its kin, nor for capitalised words and gl_article_exceptions but "нечия" and
// "ничия". Reads gl_fg_subtitle: the first word after a subtitle's time line counts as inside a
// sentence. A line break before the form of "съм" prints the pair with a blank and marks the
// word's last letter (0x7F7FFF).
punctuation_category find_short_article_before_sam(const reporter_context& ctx);

// "непълен член в начало на изречение (невинаги е грешка!)": the first word of the text or of a
// sentence (after ".", "?", "!" or ";" and not after "..", an initial or an abbreviation ending in
// a capital), a masculine singular noun or adjective with the short article ("Отбора спечели"),
// corrected to the full article ("Отборът спечели"). A word the morphology reads in several ways
// is tested only with gl_FIND_ARTICLES on and found in grey (0x7F7F7F). Not before "се" that
// starts a clause, "го" (a fronted object), a time word after an ordinal ("Първия ден") and the
// fixed phrases of gl_start_article_phrases. Reads gl_fg_subtitle: a capitalised word after a
// subtitle's time line opens a sentence. A line break after the word prints the pair with a
// blank and marks the word's last letter (0x7F7FFF). The caller applies the LOAD_BG gate.
punctuation_category find_sentence_start_short_article(const reporter_context& ctx);
