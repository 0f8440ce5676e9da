// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/word_facts.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/base/window_handles.h"
#include "foundation/store/ranks.h"
#include "morphology/analysis.h"
#include "speller/stress_services.h"
#include "speller/suggestion_blocks.h"
#include "speller/word_verdict.h"

namespace {

// The pronunciation of a stressed text, with no neighbouring words.
std::string reduced(std::string_view stressed, int* result = nullptr) {
    // reduction rewrites s in place, so s is a cut copy that it may change, and the result is cut
    // again in case it grew.
    std::string s = cut_copy(std::string(stressed), WORD_FACT_CUT);
    const int r = stress_layer.reduction("", "", s, nullptr);
    if (result != nullptr) *result = r;
    return cut_copy(std::move(s), WORD_FACT_CUT);
}

// The reduction alone when it leaves the source as it was, else "source -> reduction".
std::string source_and_reduction(std::string_view source, std::string_view reduction) {
    // The comparison ignores case, so a reduction that differs from its source in capitals alone
    // is not shown as a change.
    if (equal_nocase(source, reduction)) return std::string(reduction);
    return std::string(source) + " -> " + std::string(reduction);
}

}  // namespace

// Tries its sources in a fixed order and stops at the first entry found: audio_reduction without
// the stress mark, audio_reduction as written, audio_replace, and last the stress found for the
// word. An entry with no value also ends the search, and out stays empty because it was cleared
// first.
void GetReductionInfo(std::string_view word, std::string& out) {
    out.clear();
    word = word.substr(0, WORD_FACT_CUT);
    // A word typed with its stress mark is first looked up without it, and a hit carries the extra
    // "(set: reduct)" note. When the bare form has no entry, the marked word goes on to the
    // lookups below.
    if (has_mark(word)) {
        std::string plain(word);
        remove_char(plain, STRESS_MARK);
        if (const arl_rec* e = list_entry(LIST_B_AUDIO_REDUCTION, plain); e != nullptr) {
            if (e->value == nullptr) return;
            const std::string_view v = e->value;
            const std::string r = reduced(v);
            out = (equal_nocase(r, v) ? std::string(v) : std::string(v) + " -> " + r) +
                  " (set: reduct)";
            out = cut_copy(std::move(out), WORD_FACT_CUT);
            return;
        }
    }
    if (const arl_rec* e = list_entry(LIST_B_AUDIO_REDUCTION, word); e != nullptr) {
        if (e->value == nullptr) return;
        const std::string_view v = e->value;
        const std::string r = reduced(v);
        out = cut_copy(equal_nocase(r, v) ? std::string(v) : std::string(v) + " -> " + r,
                       WORD_FACT_CUT);
        return;
    }
    if (const arl_rec* e = list_entry(LIST_B_AUDIO_REPLACE, word); e != nullptr) {
        if (e->value == nullptr) return;
        const std::string_view v = e->value;
        // A replacement that carries a stress mark is given as it stands, unless the word has a
        // hyphen or contains "горк"; then its reduction is worked out and added after an arrow
        // when it differs.
        if (has_mark(v)) {
            const bool respelled =
                word.find('-') != std::string_view::npos ||
                my_strcasestr(word, cp1251("горк").view()) != std::string_view::npos;
            out = cut_copy(respelled ? source_and_reduction(v, reduced(v)) : std::string(v),
                           WORD_FACT_CUT);
        } else if (find_sorted<cmp_simple>(word, gl_fixed_without_stress) != nullptr) {
            out = cut_copy(std::string(v), WORD_FACT_CUT);
        } else if (v.find(' ') == std::string_view::npos) {
            // An unmarked replacement is reduced when it is a single word. One with a blank in it
            // matches no branch, so out stays empty.
            out = cut_copy(source_and_reduction(v, reduced(v)), WORD_FACT_CUT);
        }
        return;
    }
    std::string form;
    // With no stressed form to be had (-1), the word itself is reduced. The stressed form just
    // feeds the reduction; the text shown before the arrow is the word as given.
    if (stress_layer.get_stress_from_nonlemma(word, form) == -1) form = word;
    out = cut_copy(source_and_reduction(word, reduced(form)), WORD_FACT_CUT);
}

// Prints one coloured line, or nothing when no stressed form or reduction can be had. It differs
// from GetReductionInfo in two ways: a replacement from audio_replace is shown without being
// reduced, and one with no value falls through to the stress lookup instead of ending the search.
void PrintReductionInfo(platform::Pane* pane, std::string_view word) {
    word = word.substr(0, WORD_FACT_CUT);
    const std::string note = cp1251(" (произношение)").c_str();
    std::string text;
    std::size_t spoken = 0;
    if (const arl_rec* e = list_entry(LIST_B_AUDIO_REDUCTION, word); e != nullptr) {
        if (e->value == nullptr) {
            oops_box(nullptr,
                     cp1251_to_utf16("Comment missing in audio_reduction! " + std::string(word)));
            return;
        }
        const std::string_view v = e->value;
        const std::string r = reduced(v);
        text = equal_nocase(r, v) ? std::string(v) : std::string(v) + " -> " + r;
        // spoken is the length before the note is added; it marks where the pronunciation's colour
        // ends and the note's begins.
        spoken = text.size();
    } else if (const arl_rec* replaced = list_entry(LIST_B_AUDIO_REPLACE, word);
               replaced != nullptr && replaced->value != nullptr) {
        text = replaced->value;
        spoken = text.size();
    } else {
        std::string form;
        // A form without a stress mark is dropped here, so an unstressed guess does not appear as
        // a pronunciation.
        if (stress_layer.get_stress_from_nonlemma(word, form) == -1 || !has_mark(form)) return;
        int result = 0;
        text = reduced(form, &result);
        if (result == -1) return;
        spoken = text.size();
    }
    text += note;
    // The end of the pane must be read before the message is printed, since both colour ranges
    // count from it. With a pronunciation of 6 characters the first range covers 0 to 6 and the
    // 15-character note 6 to 21.
    const std::int32_t start = SelectReEnd(pane).end;
    KivShowMessage(pane, text, 1);
    const auto at = [&](std::size_t n) { return start + static_cast<std::int32_t>(n); };
    ColorRangeOn(pane, at(0), at(spoken), COLOUR_AND_BOLD, COL_PRONUNCIATION, 0);
    ColorRangeOn(pane, at(spoken), at(text.size()), COLOUR_AND_BOLD, COL_FACT_NOTES, 0);
}

namespace {

// The display line of a word part: the word up to the first "(" in blue-violet, its notes grey.
void part_line(platform::Pane* pane, std::string_view part) {
    std::string line;
    stress_layer.word_PLUS_rank_PLUS_type_string(part, line);
    // The cut comes before printing, so that the offsets used for colouring fit the text in the
    // pane. A line without "(" keeps the colour it was printed in.
    if (line.size() > WORD_FACT_LINE_CUT) line.resize(WORD_FACT_LINE_CUT);
    const std::int32_t start = SelectReEnd(pane).end;
    KivShowMessage(pane, line, 1);
    if (const std::size_t paren = line.find('('); paren != std::string::npos) {
        const auto at = [&](std::size_t n) { return start + static_cast<std::int32_t>(n); };
        ColorRangeOn(pane, at(0), at(paren), COLOUR_AND_BOLD, COL_WORD_PART, 0);
        ColorRangeOn(pane, at(paren), at(line.size()), COLOUR_AND_BOLD, COL_FACT_NOTES, 0);
    }
}

// Fills type_name even when the answer is false. An ending needs a type and must be in neither of
// the two stop tables.
bool shown_as_part(std::string_view ending, std::string& type_name) {
    GetFirstTypeSlab(ending, type_name);
    return !type_name.empty() && find_sorted<cmp_simple>(ending, gl_fixed_splitting) == nullptr &&
           find_sorted<cmp_simple>(ending, gl_fixed_word_part_stop) == nullptr;
}

// The Input dialog proposes the ending's type for the word, a variant type as its usual one.
void propose_types(std::string_view type_name) {
    // A type that the table does not map is proposed unchanged. The second edit box gets the type
    // as found, the first its usual form, and a box whose window is gone is skipped.
    const arl_rec* mapped = find_sorted<cmp_g<arl_rec>>(type_name, gl_fixed_word_part_type);
    const std::string_view usual = mapped != nullptr ? mapped->value : type_name;
    if (platform::is_window(hInputEdit2)) hInputEdit2->set_caption(cp1251_to_utf16(type_name));
    if (platform::is_window(hInputEdit1)) hInputEdit1->set_caption(cp1251_to_utf16(usual));
}

}  // namespace

// Lists the typed endings from longest to shortest, then the beginnings in the same order. The
// result is 1 when at least one ending was shown; beginnings do not count towards it.
int PrintWordParts(platform::Pane* pane, std::string_view word) {
    word = word.substr(0, WORD_FACT_CUT);
    if (word.size() <= 3 || word.find('-') != std::string_view::npos) return 0;
    int shown = 0;
    // Both pieces keep at least two characters: a word of 6 is tried with endings of 4, 3 and 2.
    for (std::size_t k = 2; k + 2 <= word.size(); ++k) {
        const std::string_view ending = word.substr(k);
        std::string type_name;
        if (!shown_as_part(ending, type_name)) continue;
        // The first ending shown is the longest that qualifies, and it alone supplies the types
        // for the Input dialog. An empty message goes before it, so a word with no endings does
        // not get one here.
        if (shown == 0) {
            shown = 1;
            if (pane == hInputReDown) propose_types(type_name);
            KivShowMessage(pane, "", 1);
        }
        part_line(pane, ending);
    }
    KivShowMessage(pane, "", 1);
    // Beginnings keep at least three characters: a word of 6 is tried with its first 5, 4 and 3.
    for (std::size_t i = 1; i + 3 <= word.size(); ++i) {
        const std::string_view beginning = word.substr(0, word.size() - i);
        std::string type_name;
        GetFirstTypeSlab(beginning, type_name);
        if (!type_name.empty()) {
            // A typed beginning just one character short of the word is passed over without a
            // line, and it skips the fallback below as well.
            if (i != 1) part_line(pane, beginning);
            continue;
        }
        std::string corpus;
        // For a beginning without a type, print_stress_setname is tried first; the corpus rank is
        // looked up and printed when that does not return 1.
        if (stress_layer.print_stress_setname(pane, beginning) != 1 &&
            word_plus_rank_from_corpus(beginning, corpus) == 1) {
            const std::int32_t start = SelectReEnd(pane).end;
            KivShowMessage(pane, corpus, 1);
            ColorRangeOn(pane, start, start + static_cast<std::int32_t>(corpus.size()),
                         COLOUR_AND_BOLD, COL_FACT_PLAIN, 0);
        }
    }
    return shown;
}

void Blizki_dumi(platform::Pane* pane, std::string_view word) {
    const std::string heading = cp1251("близки думи:").c_str();
    const std::int32_t start = SelectReEnd(pane).end;
    KivShowMessage(pane, heading, 1);
    ColorRangeOn(pane, start, start + static_cast<std::int32_t>(heading.size()), COLOUR_AND_BOLD,
                 COL_FACT_NOTES, 0);
    // The two flips are named objects, not temporaries, so they live until the function returns
    // and thus through the call that prints the suggestions.
    const option_flip stress(gl_STRESS_MODE, 0);
    const option_flip always(gl_ALLWAYS_SUGGEST, 1);
    print_suggestions_for_one_word(pane, word);
}
