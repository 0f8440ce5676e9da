// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/pronunciation.h"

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
#include "foundation/store/ranks.h"
#include "morphology/analysis.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_lists.h"
#include "speller/word_verdict.h"

namespace {

// The pronunciation of a stressed text, with no neighbouring words.
std::string reduced(std::string_view stressed, int* result = nullptr) {
    // The cut is made twice because reduction() can lengthen the word, for instance when a final я
    // turns into ЙЪ. With empty neighbours a final voiced consonant is devoiced, so гр`ад gives
    // гр`ат.
    std::string s = cut_copy(std::string(stressed), WORD_FACT_CUT);
    const int r = reduction("", "", s, nullptr);
    if (result != nullptr) *result = r;
    return cut_copy(std::move(s), WORD_FACT_CUT);
}

// The reduction alone when it leaves the source as it was, else "source -> reduction".
std::string source_and_reduction(std::string_view source, std::string_view reduction) {
    // The comparison ignores case, so a reduction that differs from its source only in capitals is
    // shown alone.
    if (equal_nocase(source, reduction)) return std::string(reduction);
    return std::string(source) + " -> " + std::string(reduction);
}

}  // namespace

// Tries the sources in a fixed order, and the first list that holds the word ends the search, even
// when its entry yields no text. word must not view into out, which is cleared before word is
// read.
void GetReductionInfo(std::string_view word, std::string& out) {
    out.clear();
    word = word.substr(0, WORD_FACT_CUT);
    if (has_mark(word)) {
        // The lists may hold the plain spelling only, so a stressed word is looked up without its
        // marks first and as it came afterwards.
        std::string plain(word);
        remove_char(plain, STRESS_MARK);
        if (const arl_rec* e = list_entry(LIST_B_AUDIO_REDUCTION, plain); e != nullptr) {
            if (e->value == nullptr) return;
            const std::string_view v = e->value;
            const std::string r = reduced(v);
            out = (equal_nocase(r, v) ? std::string(v) : std::string(v) + " -> " + r) +
                  " (set: reduct)";
            // The cut comes after the suffix is added, so a long note loses part of the suffix
            // rather than exceed the limit.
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
        if (has_mark(v)) {
            // A stressed replacement is shown as stored; only words with a hyphen or containing
            // "горк" have it put through the reduction as well.
            const bool respelled =
                word.find('-') != std::string_view::npos ||
                my_strcasestr(word, cp1251("горк").view()) != std::string_view::npos;
            out = cut_copy(respelled ? source_and_reduction(v, reduced(v)) : std::string(v),
                           WORD_FACT_CUT);
        } else if (find_sorted<cmp_simple>(word, gl_fixed_without_stress) != nullptr) {
            out = cut_copy(std::string(v), WORD_FACT_CUT);
        } else if (v.find(' ') == std::string_view::npos) {
            // An unstressed replacement of several words, seen by its space, gets no note: out
            // stays empty and the return below keeps the general reduction from running.
            out = cut_copy(source_and_reduction(v, reduced(v)), WORD_FACT_CUT);
        }
        return;
    }
    std::string form;
    if (get_stress_from_nonlemma(word, form) == -1) form = word;
    // The source shown is the word as given while the reduction comes from its stressed form, so
    // an unstressed град with the form гр`ад gives "град -> гр`ат".
    out = cut_copy(source_and_reduction(word, reduced(form)), WORD_FACT_CUT);
}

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
        // Marks where the pronunciation ends and the note begins, for the two colours below.
        spoken = text.size();
    } else if (const arl_rec* replaced = list_entry(LIST_B_AUDIO_REPLACE, word);
               replaced != nullptr && replaced->value != nullptr) {
        // Unlike in GetReductionInfo, an entry without a value does not stop here but falls
        // through to the reduction of the stressed form.
        text = replaced->value;
        spoken = text.size();
    } else {
        std::string form;
        if (get_stress_from_nonlemma(word, form) == -1 || !has_mark(form)) return;
        int result = 0;
        text = reduced(form, &result);
        if (result == -1) return;
        spoken = text.size();
    }
    text += note;
    // The end of the pane must be taken before the text is appended, since the coloured ranges
    // count from it. The text has one byte per character, so byte offsets serve as pane positions:
    // with start 100 and a pronunciation of 5 letters, 100 to 105 is crimson and the 15 characters
    // of the note, 105 to 120, are grey.
    const std::int32_t start = SelectReEnd(pane).end;
    KivShowMessage(pane, text, 1);
    const auto at = [&](std::size_t n) { return start + static_cast<std::int32_t>(n); };
    ColorRangeOn(pane, at(0), at(spoken), COLOUR_AND_BOLD, COL_PRONUNCIATION, 0);
    ColorRangeOn(pane, at(spoken), at(text.size()), COLOUR_AND_BOLD, COL_FACT_NOTES, 0);
}
