// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/suggestion_blocks.h"

#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "morphology/candidate_forms.h"
#include "stress/word/derived_words.h"
#include "stress/word/hyphenated_stress.h"
#include "stress/word/stress_lists.h"
#include "stress/word/stress_marks.h"
#include "stress/word/stress_variants.h"
#include "stress/word/option_flip.h"
#include "stress/word/suggestion_guess.h"
#include "stress/word/word_line.h"
#include "speller/suggest_bg.h"
#include "speller/suggestion_buffers.h"
#include "speller/suggestion_text.h"
#include "speller/word_check.h"
#include "speller/word_verdict.h"

#include <span>
#include <string>

namespace {

// Appends a text with n line ends and returns where it starts.
std::int32_t append(platform::Pane* pane, std::string_view text, int lines) {
    // The end of the text is read before writing, because the write moves it. The returned offset
    // is what colour() needs later, so keep this order.
    const std::int32_t start = SelectReEnd(pane).end;
    KivShowMessage(pane, text, lines);
    return start;
}

// from and to are byte offsets inside the appended text and start is where that text begins in the
// pane. With start 200, a range of 0 to 5 colours 200 to 205. This relies on the texts being one
// byte per character.
void colour(platform::Pane* pane, std::int32_t start, std::size_t from, std::size_t to,
            std::uint32_t c, bool bold = false) {
    ColorRangeOn(pane, start + static_cast<std::int32_t>(from),
                 start + static_cast<std::int32_t>(to), COLOUR_AND_BOLD, c, bold ? EFFECT_BOLD : 0);
}

void empty_line(platform::Pane* pane) { KivShowMessage(pane, "", 1); }

// A line of two parts: the first in its colour, the rest in another, both plain.
void two_part_line(platform::Pane* pane, std::string_view text, std::size_t split,
                   std::uint32_t first, std::uint32_t rest) {
    // The two ranges meet at split, so a split equal to the text's length leaves nothing for the
    // second colour; heading_line uses that to paint a whole line in one colour.
    const std::int32_t start = append(pane, text, 1);
    colour(pane, start, 0, split, first);
    colour(pane, start, split, text.size(), rest);
}

bool shows_blocks(BlockPane where) { return where == BlockPane::info_bottom || maintainer_mode(); }

// The headword, bold in its colour, its Latin letters bright green when asked; returns its colour.
std::uint32_t write_headword(platform::Pane* pane, std::string_view word, bool latin) {
    // The accepted colour is tested first, so with gl_ALLWAYS_SUGGEST on, a capitalised word of
    // the main list gets COL_HEAD_ACCEPTED and not COL_HEAD_UPPER. word.front() needs a word of at
    // least one byte; both callers come here only after turning empty words away.
    std::uint32_t c = COL_HEAD_LOWER;
    if (gl_ALLWAYS_SUGGEST != 0 && in_list(LIST_B_BULGARIAN, word))
        c = COL_HEAD_ACCEPTED;
    else if (is_member(ascii_cyrillic_upper, word.front()))
        c = COL_HEAD_UPPER;
    // No line end is written, so that the caller's annotation or suggestion list continues on the
    // headword's line. The Latin letters are coloured one by one after the whole word, since the
    // later colour has to replace the earlier one.
    const std::int32_t start = append(pane, word, 0);
    colour(pane, start, 0, word.size(), c, true);
    if (latin)
        for (std::size_t i = 0; i < word.size(); ++i)
            if (is_member(ascii_latin, word[i]))
                colour(pane, start, i, i + 1, COL_HEAD_LATIN, true);
    return c;
}

bool in_slot(int slot, std::string_view w) {
    return find_sorted<cmpcase_in_g>(w, slot_records(slot)) != nullptr;
}

// The stress guess of maintainer mode: by a foreign ending, else by the suggestions; a compound
// stressing follows it. Empty when neither of the first two ways found one.
std::string stress_guess(std::string_view word) {
    std::string guess;
    std::string suffix;
    if (has_foreign_suffix(word, &suffix) == 1)
        make_word_with_foreign_siffix_with_stress(word, suffix, guess);
    if (guess.empty()) {
        // This way runs only when no foreign ending gave a spelling. It makes
        // guess_stress_from_suggestion refill glSug, so a caller that still needs the earlier
        // annotation must have copied it. A mark that add_stress does not place leaves the guess
        // empty.
        std::string stressed(word);
        const int syllable = static_cast<int>(guess_stress_from_suggestion(word));
        if (syllable != 0 && add_stress(stressed, syllable) == 1) guess = stressed;
    }
    // A compound stressing is only an addition: without a first guess it is not even built. The
    // cut below applies to the joined text, so with a long first guess it is the end of the
    // compound that is lost.
    if (guess.empty()) return guess;
    std::string compound;
    make_complex_word_with_stress(word, compound);
    if (!compound.empty()) guess += ", " + compound;
    if (guess.size() > BLOCK_GUESS_CUT) guess.resize(BLOCK_GUESS_CUT);
    return guess;
}

// One display line per one-word suggestion of the annotation; in maintainer mode the first is
// paired with the word.
void suggestion_lines(platform::Pane* pane, std::string_view word, std::string_view annotation) {
    // The annotation must be at least as long as SUG_ARROW, since substr throws for a start past
    // the end; print_suggestions_for_one_word tests this before calling.
    empty_line(pane);
    int counted = 0;
    for (const sug_alternative<char>& alt : sug_alternatives(annotation.substr(SUG_ARROW.size()))) {
        if (alt.text.starts_with('(')) break;
        // Splits into several words are skipped before counting, so the maintainer pair is made
        // with the first one-word alternative even when a split stands ahead of it.
        if (alt.text.empty() || alt.text.find(' ') != std::string_view::npos) continue;
        ++counted;
        std::string line;
        word_PLUS_rank_PLUS_type_string(alt.text, line);
        if (maintainer_mode() && counted == 1) {
            const std::size_t blank = line.find(' ');
            if (blank != std::string::npos && blank < BLOCK_PAIR_BLANK_LIMIT) {
                const std::string pair = std::string(word) + " " + line.substr(0, blank);
                const std::int32_t start = append(pane, pair, 1);
                colour(pane, start, 0, pair.size(), COL_BLOCK_PAIR);
            }
        }
        const std::int32_t start = append(pane, line, 1);
        // The notes begin at the first parenthesis. A line without one keeps the pane's own
        // colour.
        if (const std::size_t paren = line.find('('); paren != std::string::npos) {
            colour(pane, start, 0, paren, COL_HEAD_ACCEPTED);
            colour(pane, start, paren, line.size(), COL_BLOCK_NOTES);
        }
    }
}

// The lines of the lemma lists b_bulgarian_n ("X" without a value) and b_bulgarian_olvek ("O").
void lemma_list_lines(platform::Pane* pane, std::string_view word) {
    for (const auto& [list, mark] :
         {std::pair{LIST_B_BULGARIAN_N, " X"}, std::pair{LIST_B_BULGARIAN_OLVEK, " O"}}) {
        // A list without records is passed over before the lookup. For a found word without a
        // value the mark brings its own blank: "abc" in the first list becomes "abc X", split at 3
        // so that only the mark takes the notes colour.
        if (b_glob[static_cast<std::size_t>(list)].count == 0) continue;
        const arl_rec* e = list_entry(list, word);
        if (e == nullptr) continue;
        empty_line(pane);
        const std::string text =
            std::string(word) + (e->value != nullptr ? " " + std::string(e->value) : mark);
        two_part_line(pane, text, word.size(), COL_BLOCK_LIST_WORD, COL_BLOCK_NOTES);
    }
}

// The stress placements of a form and the marker of a hyphenated word whose parts were not all
// found.
struct form_stresses {
    std::string text;
    std::string marker;
};

form_stresses stresses_of(std::string_view form) {
    form_stresses s;
    int r = 0;
    // make_all_stress is the fallback when the hyphen routine does not answer 1. It empties the
    // text first, so nothing of the first attempt stays in it. r keeps 0 when the fallback is not
    // needed, which leaves the marker empty.
    if (hyphenated_parts_with_stress(form, s.text, 0, 1, 0) != 1)
        r = make_all_stress(form, s.text, 0);
    // Only -1 is a status for missing stresses; a positive result is a number of placements and 0
    // needs no marker. The text is kept beside the marker, since it can still hold the parts
    // joined by hyphens.
    if (r == -1) s.marker = cp1251("(БЕЗ) ").c_str();
    return s;
}

std::uint32_t rest_colour(std::string_view form) {
    return in_list(LIST_B_BULGARIAN_RTF, form) ? COL_CORPUS_ARTICLE : COL_CORPUS_REST;
}

// The corpus line of a form: its count ("1" for an entry without one) and, in stress mode, its
// stresses.
void corpus_line(platform::Pane* pane, std::string_view form, const arl_rec& entry,
                 std::uint32_t form_colour) {
    // The line is built as form, blank, count, then marker and stresses. The marker is shown only
    // together with a stress text, and the colour split stands right after the form, so count and
    // stresses share the rest colour.
    const form_stresses s = stresses_of(form);
    std::string text = std::string(form) + " " +
                       (entry.value != nullptr ? static_cast<const char*>(entry.value) : "1");
    if (gl_STRESS_MODE != 0 && !s.text.empty()) text += " " + s.marker + s.text;
    two_part_line(pane, text, form.size(), form_colour, rest_colour(form));
}

// The corpus line of a form unless a stress list shows it.
void listed_form_line(platform::Pane* pane, std::string_view form, std::uint32_t form_colour) {
    // An answer of 1 means the form's line is already written, so the corpus line would show it
    // twice. A form found neither there nor in the corpus list writes nothing.
    if (print_stress_setname(pane, form) == 1) return;
    if (const arl_rec* e = list_entry(LIST_B_BULGARIAN_CORPUS, form); e != nullptr)
        corpus_line(pane, form, *e, form_colour);
}

void missing_word(platform::Pane* pane, std::string_view word) {
    empty_line(pane);
    const std::string heading = cp1251("(липсва в корпуса)").c_str();
    two_part_line(pane, heading, heading.size(), COL_CORPUS_FORM, COL_CORPUS_FORM);
    // There is no count to show here, so the stresses follow the word directly. In stress mode the
    // marker is added even when no placement was found, unlike in corpus_line.
    const form_stresses s = stresses_of(word);
    std::string text(word);
    if (gl_STRESS_MODE != 0) text += " " + s.marker + s.text;
    two_part_line(pane, text, word.size(), COL_CORPUS_FORM, rest_colour(word));
}

void heading_line(platform::Pane* pane, std::string_view heading) {
    empty_line(pane);
    two_part_line(pane, heading, heading.size(), COL_BLOCK_NOTES, COL_BLOCK_NOTES);
}

void same_paradigm_forms(platform::Pane* pane, std::string_view word) {
    const bool short_word = word.size() <= 5;
    // Words of up to five bytes ask for the forms with the flag 1 and get the heading that
    // excludes verb forms; a word of six bytes passes 0 and gets the plain heading. Flag and
    // heading both hang on short_word and must change together.
    get_all_possible_forms_SAMETYPE(word, short_word ? 1 : 0);
    bool first = true;
    for (const g_rec& r : slot_records(SAMETYPE_SLOT)) {
        const std::string_view form = r.str;
        if (form.empty() || !in_list(LIST_B_BULGARIAN_CORPUS, form)) continue;
        // The heading waits for the first form that passes the corpus test, so a word without such
        // forms leaves no bare heading.
        if (first)
            heading_line(
                pane, short_word
                          ? cp1251("потенциално еднотипови в корпуса (БЕЗ ГЛАГОЛНИ ФОРМИ):").view()
                          : cp1251("потенциално еднотипови в корпуса:").view());
        first = false;
        listed_form_line(pane, form, equal_nocase(form, word) ? COL_HEAD_LOWER : COL_CORPUS_FORM);
    }
}

void other_paradigm_forms(platform::Pane* pane, std::string_view word) {
    get_all_possible_forms_MULTITYPES(word);
    bool first = true;
    for (const g_rec& r : slot_records(MULTITYPES_SLOT)) {
        const std::string_view form = r.str;
        // Forms already in SAMETYPE_SLOT are left out, so same_paradigm_forms must have filled
        // that slot for this same word before. The word itself is left out too, as it belongs to
        // the earlier block.
        if (form.empty() || in_slot(SAMETYPE_SLOT, form) || equal_nocase(form, word) ||
            !in_list(LIST_B_BULGARIAN_CORPUS, form))
            continue;
        if (first) heading_line(pane, cp1251("потенциално разнотипови в корпуса:").view());
        first = false;
        listed_form_line(pane, form, COL_CORPUS_FORM);
    }
}

void close_spellings(platform::Pane* pane, std::string_view word) {
    // The search leaves its count in gl_suggest_ct and its text in spelling_sh, and both are read
    // right after it. A count of zero or less ends the block before its heading is written.
    spellcheck_bg(LIST_B_BULGARIAN_CORPUS, word);
    if (gl_suggest_ct <= 0) return;
    heading_line(pane, cp1251("близки в корпуса:").view());
    write_headword(pane, word, true);
    KivShowMessage(pane, " ", 0);
    // The alternatives are views into this copy, so they stay valid while the lines below are
    // printed, whatever those calls do with the shared buffer.
    const std::string list = spelling_sh;
    const std::int32_t start = append(pane, list, 1);
    colour(pane, start, 0, list.size(), COL_BLOCK_USER);
    bool first = true;
    for (const sug_alternative<char>& alt : sug_alternatives(list)) {
        if (alt.text.starts_with('(')) break;
        if (alt.text.empty() || alt.text.find(' ') != std::string_view::npos) continue;
        if (first) empty_line(pane);
        first = false;
        listed_form_line(pane, alt.text, COL_CORPUS_FORM);
    }
}

// The entry the neighbours stand around: the word's own, else the place where it would stand.
std::size_t anchor_of(std::span<const arl_rec> list, std::string_view word) {
    // The position comes from pointer arithmetic, so the search must return a record inside this
    // same list and not a copy.
    const auto index = [&](const arl_rec* r) { return static_cast<std::size_t>(r - list.data()); };
    if (const arl_rec* r = find_sorted<cmp_g<arl_rec>>(word, list); r != nullptr) return index(r);
    // The longest listed prefix is only a starting point; the loop after it walks to the first key
    // not before the word, or stops at the last entry. With the keys a, ab, abd, b and the word
    // abc, the prefix ab gives 1, ab sorts before abc, and abd at 2 becomes the anchor. An empty
    // word would make size() - 1 wrap around, so callers must exclude it.
    std::size_t anchor = 0;
    for (std::size_t n = word.size() - 1; n > 0; --n) {
        if (const arl_rec* r = find_sorted<cmp_g<arl_rec>>(word.substr(0, n), list); r != nullptr) {
            anchor = index(r);
            break;
        }
    }
    while (anchor + 1 < list.size() && compare_nocase(list[anchor].key, word) < 0) ++anchor;
    return anchor;
}

// This reads both collector slots as the paradigm blocks left them, so it is meaningful only after
// same_paradigm_forms and other_paradigm_forms have run for the word.
bool in_forms(std::string_view w) {
    return in_slot(SAMETYPE_SLOT, w) || in_slot(MULTITYPES_SLOT, w);
}

void alphabetical_neighbours(platform::Pane* pane, std::string_view word) {
    heading_line(pane,
                 cp1251("други съседни в корпуса (без потенц. еднотипови/разнотипови):").view());
    const std::span<const arl_rec> list = list_records(b_glob[LIST_B_BULGARIAN_CORPUS]);
    const std::size_t anchor = anchor_of(list, word);
    const int limit = maintainer_mode() ? CORPUS_NEIGHBOURS_MAINTAINER : CORPUS_NEIGHBOURS;
    std::size_t begin = anchor;
    // Paradigm forms are walked over without being counted, so the range grows until it holds
    // enough real neighbours or reaches the end of the list. With a limit of 14 and three such
    // forms on the way, begin ends 17 entries before the anchor.
    for (int counted = 0; begin > 0 && counted < limit;)
        if (!in_forms(list[--begin].key)) ++counted;
    std::size_t end = anchor + 1;
    for (int counted = 0; end < list.size() && counted < limit;)
        if (!in_forms(list[end++].key)) ++counted;
    for (std::size_t i = begin; i < end; ++i) {
        const std::string_view key = list[i].key;
        // The paradigm forms inside the range are dropped here by the same test that left them
        // uncounted above. The anchor is exempt, so the word's own entry stays visible among its
        // neighbours.
        if (i != anchor && in_forms(key)) continue;
        if (print_stress_setname(pane, key) == 1) continue;
        corpus_line(pane, key, list[i], i == anchor ? COL_HEAD_LOWER : COL_CORPUS_FORM);
    }
}

}  // namespace

int print_suggestions_for_one_word(platform::Pane* pane, std::string_view word, BlockPane where) {
    // The word is cut at its first zero byte, so a view over a longer zero-padded buffer works as
    // well; a buffer starting with zero counts as empty.
    word = word.substr(0, word.find('\0'));
    if (word.empty() || !platform::is_window(pane)) return 0;
    lensug_result result;
    result.value = "0";
    std::int32_t n = 0;
    {
        // The flip lasts only for this block. The second check that stress_guess may start runs
        // with the caller's own gl_TREAT_AS_UNKNOWN again.
        const option_flip unknown(gl_TREAT_AS_UNKNOWN, 0);
        n = get_lensug(word, glSug, result);
    }
    if (gl_ALLWAYS_SUGGEST == 0 &&
        (result.known != 0 || gl_found_risk != 0 || gl_found_synonym != 0 || gl_found_dialect != 0))
        return 0;
    // The stress guess asks for suggestions again, into glSug: the annotation is kept first.
    const std::string annotation(glSug.data());
    std::string copy = annotation.substr(0, BLOCK_ANNOTATION_CUT);
    const std::string guess = maintainer_mode() ? stress_guess(word) : std::string();
    std::string count;
    std::string added;
    // Count and guess share one pair of parentheses: the count 57 with a guess gives " (57,
    // guess)", either one alone gives just itself, and neither gives nothing.
    if (rank5000corpus(word, count) == 1)
        added = " (" + count + (guess.empty() ? "" : ", " + guess) + ")";
    else if (!guess.empty())
        added = " (" + guess + ")";
    copy += added;
    // n grows by the added text so that the verdict colour below also covers the count and the
    // guess.
    n += static_cast<std::int32_t>(added.size());
    const std::uint32_t head = write_headword(pane, word, result.has_latin != 0);
    const std::int32_t start = append(pane, copy, 1);
    colour(pane, start, 0, static_cast<std::size_t>(n),
           result.user_list != 0 || result.upper_skipped != 0 ? COL_BLOCK_USER : result.colour);
    // The length test has to stand before the substr call, which throws when the arrow is longer
    // than the annotation. An annotation offering nothing but splits is left out, since
    // suggestion_lines would find no one-word alternative in it.
    if (shows_blocks(where) && n >= static_cast<std::int32_t>(SUG_MIN_WITH_SUGGESTION) &&
        !sug_has_no_suggestions(annotation) && annotation.size() >= SUG_ARROW.size() &&
        suggestion_is_splits_only(annotation.substr(SUG_ARROW.size())) == 0)
        suggestion_lines(pane, word, annotation);
    if (head != COL_HEAD_ACCEPTED) lemma_list_lines(pane, word);
    return 1;
}

int print_suggestions_for_corpus_word(platform::Pane* pane, std::string_view word,
                                      BlockPane where) {
    word = word.substr(0, word.find('\0'));
    if (b_glob[LIST_B_BULGARIAN_CORPUS].count == 0 || word.empty()) return 0;
    // The answer is 1 even when this pane shows no block: 0 is kept for an empty word or corpus
    // list, so the result does not tell whether anything was written.
    if (!shows_blocks(where) || !platform::is_window(pane)) return 1;
    if (!in_list(LIST_B_BULGARIAN_CORPUS, word) && !in_list(LIST_B_BULGARIAN, word))
        missing_word(pane, word);
    // The order matters: the second call excludes what the first collected, and the neighbours
    // exclude what both collected.
    same_paradigm_forms(pane, word);
    other_paradigm_forms(pane, word);
    close_spellings(pane, word);
    alphabetical_neighbours(pane, word);
    return 1;
}
