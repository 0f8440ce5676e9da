// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/bulgarian_blocks.h"

#include <algorithm>

#include "corpus/bulgarian_search.h"
#include "dictionary/explanatory_probe.h"
#include "dictionary/lookup_blocks.h"
#include "dictionary/lookup_hooks.h"
#include "dictionary/lookup_key.h"
#include "dictionary/maintainer_tools.h"
#include "dictionary/rtf_articles.h"
#include "foundation/base/program_windows.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"
#include "morphology/agreement.h"
#include "morphology/analysis.h"
#include "morphology/inflection.h"
#include "morphology/paradigms.h"
#include "stress/word/paradigm_print.h"
#include "stress/word/suggestion_blocks.h"
#include "stress/word/word_facts.h"
#include "stress/context/word_stress_lines.h"
#include "stress/word/word_line.h"
#include "stress/word/stress_lists.h"

namespace {

// Writes the results for one looked-up Bulgarian word into the panes of the dictionary windows.
// print_bulgarian_blocks runs the blocks in a fixed order: notes and explanatory entries, stress
// and suggestions, word parts, then corpus hits, citations and English equivalents;
// print_bg_rtf_article is a separate entry point for the article. The corpus and citation searches
// follow one pattern: the key first, then either the forms from filtered_forms or, when the key
// found nothing, a single base form. The gl_ options and the window the lookup came from decide
// which blocks run.
void bg_empty_line(platform::Pane* pane) { KivShowMessage(pane, "", 1); }

// Decides whether a slot of an inflection type yields a form worth searching. Slots flagged 1 or 2
// and slots whose ending is "-" are dropped for every type. Types with more than
// VERB_TYPE_SLOTS_ABOVE slots are also thinned: past VERB_PLAIN_SLOTS_LAST a slot stays only if
// VERB_EXTRA_SLOTS lists it, unless gl_SEARCH_ALL_BG_VERB_FORMS lifts that limit.
bool bg_kept_slot(const bgtype_rec& type, int slot) {
    const bgtype_suff_rec& s = type.suffs[slot];
    if (s.flag == 1 || s.flag == 2 || std::u16string_view(s.ending) == u"-") return false;
    if (type.suff_ct <= VERB_TYPE_SLOTS_ABOVE || gl_SEARCH_ALL_BG_VERB_FORMS != 0 ||
        slot <= VERB_PLAIN_SLOTS_LAST)
        return true;
    return std::find(std::begin(VERB_EXTRA_SLOTS), std::end(VERB_EXTRA_SLOTS), slot) !=
           std::end(VERB_EXTRA_SLOTS);
}

// The citations the first set hit of a search from the text pane brings up in the text window's
// bottom pane.
constexpr std::string_view EN_CITATIONS_HEADING = "-------- citations --------\n";
constexpr std::string_view EN_CITATIONS_MORE_HEADING = "-------- citations+ --------\n";
constexpr std::uint32_t COLOUR_EN_CITATIONS = 0xBD7ABD;

// From the text pane into the info window's bottom pane, the info window's top pane takes the
// English lookup of every set hit; the first hit also brings up the key's article, or else its
// citations, in the text window's bottom pane.
void bg_english_of_hits(const std::vector<std::string>& keys, const lookup_windows& w) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string_view key = keys[i];
        print_EN_detailed(w.info_top, key, true);
        // Every key gets its English lookup above; what follows is for index 0 alone. The index
        // restarts with each search, so when several forms are searched, each search that ran has
        // its own first hit.
        if (i != 0) continue;
        // Bulgarian citations count as off when the option is 0 or when the first bulk set holds
        // nothing. Only then may the English article or citations go to the text window's bottom
        // pane.
        const bool bulk_bg_off = gl_SEARCH_IN_BULK_BG == 0 || cs_glob_bulk[0].count == 0;
        if (!bulk_bg_off || gl_SEARCH_IN_BULK_EN == 0 || key.size() <= 1) continue;
        // When forced, the || stops before rtf_word is called, so the citations come without the
        // article. Otherwise they are searched only if rtf_word returned 0.
        const bool forced = gl_SEARCH_IN_BULK_FORCED != 0;
        if (forced || rtf_word(w.text_bottom, key) == 0)
            lookup_hook.search_EN_in_bulk(key, citation_panes_of(w.text_bottom, w),
                                          EN_CITATIONS_HEADING, EN_CITATIONS_MORE_HEADING,
                                          COLOUR_EN_CITATIONS);
        if (platform::is_window(w.text_bottom)) {
            w.text_bottom->scroll_to_top();
            move_carret_to_the_start(w.text_bottom);
        }
    }
    if (platform::is_window(w.info_top)) move_carret_to_the_start(w.info_top);
}

// One search of the corpus sets, 1 when it printed.
int bg_search_sets(std::string_view key, bool english_of_hits, platform::Pane* primary,
                   const lookup_windows& w) {
    // hits.ran and hits.printed are separate answers: the first lets the English lookups go ahead,
    // the second is what the caller takes as "found".
    const bg_search_hits hits = search_BG_in_c_word(key, primary, {w.text, w.text_label});
    if (english_of_hits && hits.ran) bg_english_of_hits(hits.keys, w);
    return hits.printed;
}

// The corpus-set searches of block H.
void bg_corpus_sets(std::string_view key, LookupSource from, const lookup_panes& panes,
                    const lookup_windows& w) {
    platform::Pane* const primary = panes.primary;
    const bool english_of_hits =
        from == LookupSource::text_right && panes.primary_is == LookupPane::info_bottom;
    const bool found = bg_search_sets(key, english_of_hits, primary, w) != 0;
    // With all forms wanted, the result for the key itself no longer matters, and the base-form
    // fallback below is never reached. filtered_forms leaves the key out, so it is not searched a
    // second time.
    if (gl_SEARCH_ALL_BG_FORMS != 0) {
        bool has_lemma = false;
        for (const filtered_form& f : filtered_forms(key, has_lemma))
            bg_search_sets(f.form, english_of_hits, primary, w);
        // has_lemma was set by filtered_forms before the loop began, so "Done!" also appears when
        // a lemma exists but no form was left to search.
        if (has_lemma) show_status_line(w.text_label, "Done!");
        return;
    }
    if (found) return;
    std::string other;
    // The adjective lemma is tried only when the noun step gives no form. A noun form that is
    // found but has no hits ends the search.
    if (GetNechlenuvanNoun(key, other) != 0 && !other.empty())
        bg_search_sets(other, english_of_hits, primary, w);
    else if (GetAdjLemma(key, other) != 0 && !other.empty())
        bg_search_sets(other, english_of_hits, primary, w);
}

// The citations of block I.
void bg_citations(std::string_view key, const lookup_panes& panes, platform::Window* label,
                  const lookup_windows& w) {
    platform::Pane* const primary = panes.primary;
    const citation_panes citation = citation_panes_of(panes.citation, w);
    if (panes.citation_is == LookupPane::test_bottom && platform::is_window(primary))
        move_carret_to_the_start(primary);
    const bool found = lookup_hook.search_BG_in_bulk(key, citation, BG_CITATIONS_HEADING,
                                                     COLOUR_BG_CITATIONS) != 0;
    // The single-word option stops here whatever was found: neither the forms nor the base form
    // are searched.
    if (gl_SEARCH_IN_BULK_BG_SINGLE != 0) return;
    if (gl_SEARCH_ALL_BG_FORMS != 0) {
        bool has_lemma = false;
        int n = 0;
        for (const filtered_form& f : filtered_forms(key, has_lemma)) {
            ++n;
            // The blanks shrink as the ending grows, so the bullets start in the same column for
            // forms that differ only in an ending of up to 7 characters: an ending of 2 gets
            // FORM_PROGRESS_PAD - 2 blanks, one of 9 gets FORM_PROGRESS_PAD - 7. The subtraction
            // is unsigned, so FORM_PROGRESS_PAD must be at least 7.
            const std::size_t pad = FORM_PROGRESS_PAD - std::min<std::size_t>(f.ending_length, 7);
            // Shown before the form's search starts, with one bullet per form reached: the third
            // form carries three.
            show_status_line(label, f.form + " " + std::string(pad, ' ') +
                                        std::string(static_cast<std::size_t>(n), BULLET));
            lookup_hook.search_BG_in_bulk(f.form, citation, BG_CITATIONS_FORM_HEADING,
                                          COLOUR_BG_CITATIONS);
        }
        if (has_lemma) show_status_line(label, "Done!");
        return;
    }
    if (found) return;
    std::string other;
    if (GetNechlenuvanNoun(key, other) != 0 && !other.empty())
        lookup_hook.search_BG_in_bulk(other, citation, BG_CITATIONS_INDEFINITE_HEADING,
                                      COLOUR_BG_CITATIONS);
    else if (GetAdjLemma(key, other) != 0 && !other.empty())
        lookup_hook.search_BG_in_bulk(other, citation, BG_CITATIONS_LEMMA_HEADING,
                                      COLOUR_BG_CITATIONS);
}

// Colours part of a line just written. p is the pane position where the line begins; from and to
// are byte offsets into the line, which match pane positions only while one byte is one character
// in the pane.
void bg_colour(platform::Pane* pane, std::int32_t p, std::size_t from, std::size_t to,
               std::uint32_t c) {
    ColorRangeOn(pane, p + static_cast<std::int32_t>(from), p + static_cast<std::int32_t>(to),
                 COLOUR_AND_BOLD, c, 0);
}

// The bulk lines of block J.
void bg_bulk_lines(std::string_view key, LookupSource from, platform::Pane* primary) {
    const arl_rec* hit = find_listed(LIST_B_BULGARIAN_ENGLISH, key);
    if (hit == nullptr) return;
    bg_empty_line(primary);
    if (hit->value == nullptr) return;
    const std::string_view value = hit->value;
    const std::string bulk = "bulk: " + std::string(key) + " " + std::string(value);
    // The end of the pane has to be read before the line is added: it becomes the line's start,
    // from which bg_colour counts.
    std::int32_t p = SelectReEnd(primary).end;
    KivShowMessage(primary, bulk, 1);
    bg_colour(primary, p, 0, bulk.size(), COLOUR_BULK_BLUE);
    if (from == LookupSource::text_bottom && gl_PRINT_DOWN != 0) return;
    bg_empty_line(primary);
    int position = 0;
    for (const arl_rec& r : list_records(descriptor(LIST_B_BULGARIAN_ENGLISH_UNSORTED))) {
        // Counted before the filter, so the printed number is the record's zero-based place in the
        // unsorted list, not a count of matches: matches at records 0 and 5 print as "0." and
        // "5.".
        const int n = position++;
        if (r.value == nullptr || !equal_nocase(r.value, value)) continue;
        const std::string number = std::to_string(n) + ".";
        const std::string_view k = r.key;
        const std::string line = number + " " + std::string(k) + " " + std::string(r.value);
        p = SelectReEnd(primary).end;
        KivShowMessage(primary, line, 1);
        // The offsets follow "number key value". With "12." and a key of 4 letters, the number
        // ends at 3 and the key at 3 + 1 + 4 = 8. The looked-up key's own line is blue up to 8 and
        // dark red after it; other lines change colour at 3 and at 8.
        if (equal_nocase(k, key)) {
            bg_colour(primary, p, 0, number.size() + 1 + k.size(), COLOUR_BULK_BLUE);
            bg_colour(primary, p, number.size() + 1 + k.size(), line.size(), COLOUR_BULK_DARK_RED);
        } else {
            bg_colour(primary, p, 0, number.size(), COLOUR_BULK_BLUE);
            bg_colour(primary, p, number.size(), number.size() + 1 + k.size(), COLOUR_BULK_KEY);
            bg_colour(primary, p, number.size() + 1 + k.size(), line.size(), COLOUR_BULK_GREY);
        }
    }
}

// The English entry of the word's English equivalent (block K).
void bg_english_equivalent(std::string_view key, LookupSource from, const lookup_windows& w) {
    // A lookup made from within the info window leaves that window as it is, and the block needs
    // both the info and the machine window to exist.
    if (in_info_window(from) || !platform::is_window(w.info) || !platform::is_window(w.machine))
        return;
    const arl_rec* hit = find_listed(LIST_B_BULGARIAN_ENGLISH, key);
    if (hit == nullptr) {
        if (platform::is_window(w.info_top)) ACPtoREdefKill(w.info_top, "");
        return;
    }
    // A record may have no value; the empty text stands in because a string_view must not be built
    // from a null pointer. Both panes are still written in that case.
    const std::string_view value = hit->value != nullptr ? hit->value : "";
    print_in_info(w.info, w.info_top, value, w.echoes);
    if (platform::is_window(w.info_bottom)) bg_empty_line(w.info_bottom);
    print_EN_detailed(w.info_bottom, value, false);
}

}  // namespace

// Builds the inflected forms of the key's lemma that bg_kept_slot lets through, in slot order.
// has_lemma is always set, and can be true with an empty list. Forms that equal the key in either
// case are left out, but two slots giving the same form both stay. Each form carries the length of
// its type's ending, which bg_citations uses to align its progress line.
std::vector<filtered_form> filtered_forms(std::string_view key, bool& has_lemma) {
    std::vector<filtered_form> forms;
    std::string lemma;
    // A row below 0 means no type was found, so it must be checked before it is used as an index
    // into bgtype_ar.
    const int row = GetBgLemma(key, -1, lemma);
    has_lemma = row >= 0 && !lemma.empty();
    if (!has_lemma) return forms;
    const bgtype_rec& type = bgtype_ar[static_cast<std::size_t>(row)];
    for (int slot = 0; slot < type.suff_ct; ++slot) {
        if (!bg_kept_slot(type, slot)) continue;
        std::string form;
        GetBgForm(lemma, row, slot, form);
        if (form.empty() || equal_nocase(form, key)) continue;
        forms.push_back({form, std::u16string_view(type.suffs[slot].ending).size()});
    }
    return forms;
}

// Prints the key's article in one pane other than the one the lookup came from. The top pane of
// the info window is preferred; the machine window serves when there is no info window or the
// lookup started in that top pane. Lookups from the left text pane print nothing unless
// gl_PRINT_BG_RTF_FROM_LEFT or the stress mode is on.
void print_bg_rtf_article(std::string_view key, LookupSource from, const lookup_windows& w) {
    if (from == LookupSource::text_left && gl_PRINT_BG_RTF_FROM_LEFT == 0 && gl_STRESS_MODE == 0)
        return;
    platform::Pane* target = nullptr;
    article_target place = article_target::pane;
    if (platform::is_window(w.info) && from != LookupSource::info_top) {
        target = w.info_top;
    } else if (platform::is_window(w.machine) && from != LookupSource::machine) {
        target = w.machine_pane;
        place = article_target::machine_window;
    }
    if (target == nullptr) return;
    rtf_bg_word(target, key, place);
}

void print_bulgarian_blocks(std::string_view key, LookupSource from, const lookup_windows& w,
                            const lookup_panes& panes, bool stressed) {
    platform::Pane* const primary = panes.primary;
    const bool stressed_in_info_bottom = stressed && from == LookupSource::info_bottom;
    // Notes and explanatory entries come before the check of the primary pane, so they are still
    // handled when that pane is missing; everything after the check needs it.
    print_bg_notes(from, w, panes, key, stressed_in_info_bottom);
    print_explanatory_entries(key, from, w, panes, stressed_in_info_bottom);
    if (!platform::is_window(primary)) return;
    const bool from_left = from == LookupSource::text_left;
    const BlockPane where =
        panes.primary_is == LookupPane::info_bottom ? BlockPane::info_bottom : BlockPane::other;
    // B, C
    if (print_stress_setname(primary, key) != 0) bg_empty_line(primary);
    if (std::string notes; print_stress_prefer_problem_skip_manual(key, notes) != 0)
        KivShowMessage(primary, notes, 2);
    // D
    if (print_suggestions_for_one_word(primary, key, where) == 0) {
        // The type and the similar words are reached only when print_suggestions_for_one_word
        // returned 0, and never for a lookup from the left text pane.
        if (gl_PRINT_BG_TYPE != 0 && !from_left) {
            if (panes.primary_is != LookupPane::text_bottom) primary->set_wrap(false);
            std::string line;
            word_PLUS_rank_PLUS_type_string(key, line);
            KivShowMessage(primary, line, 2);
            PrintBgTypeAuto(primary, key, {w.main_long, w.main_hyphen});
        }
        if (gl_PRINT_BG_SIMILAR != 0 && !from_left) {
            bg_empty_line(primary);
            Blizki_dumi(primary, key, where);
        }
    }
    // E, F, G
    if (panes.primary_is == LookupPane::info_bottom || maintainer_mode())
        PrintWordParts(primary, key);
    if (!stressed_in_info_bottom &&
        (platform::is_window(w.info) || from == LookupSource::text_right || in_test_window(from)))
        print_suggestions_for_corpus_word(primary, key, where);
    bg_empty_line(primary);
    PrintReductionInfo(primary, key);
    // H, I, J, K
    if (gl_SEARCH_IN_C_BG != 0 && !from_left) bg_corpus_sets(key, from, panes, w);
    // One-letter keys are not searched for citations. Unlike the corpus search above, this one
    // also runs for lookups from the left text pane.
    if (gl_SEARCH_IN_BULK_BG != 0 && key.size() >= 2) bg_citations(key, panes, w.text_label, w);
    if (gl_SEARCH_BG_IN_UNSORTED != 0 && descriptor(LIST_B_BULGARIAN_ENGLISH).count != 0)
        bg_bulk_lines(key, from, primary);
    if (descriptor(LIST_B_BULGARIAN_ENGLISH).count != 0) bg_english_equivalent(key, from, w);
}
