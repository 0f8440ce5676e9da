// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/word_facts.h"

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
#include "stress/word/option_flip.h"
#include "stress/word/stress_lists.h"
#include "stress/word/word_line.h"
#include "stress/word/suggestion_blocks.h"
#include "speller/word_verdict.h"

namespace {

// The display line of a word part: the word up to the first "(" in blue-violet, its notes grey.
void part_line(platform::Pane* pane, std::string_view part) {
    std::string line;
    word_PLUS_rank_PLUS_type_string(part, line);
    if (line.size() > WORD_FACT_LINE_CUT) line.resize(WORD_FACT_LINE_CUT);
    // The end is read before the line is appended, because the offsets found in the line become
    // pane positions only once this start is added to them.
    const std::int32_t start = SelectReEnd(pane).end;
    KivShowMessage(pane, line, 1);
    if (const std::size_t paren = line.find('('); paren != std::string::npos) {
        const auto at = [&](std::size_t n) { return start + static_cast<std::int32_t>(n); };
        ColorRangeOn(pane, at(0), at(paren), COLOUR_AND_BOLD, COL_WORD_PART, 0);
        ColorRangeOn(pane, at(paren), at(line.size()), COLOUR_AND_BOLD, COL_FACT_NOTES, 0);
    }
}

bool shown_as_part(std::string_view ending, std::string& type_name) {
    GetFirstTypeSlab(ending, type_name);
    return !type_name.empty() && find_sorted<cmp_simple>(ending, gl_fixed_splitting) == nullptr &&
           find_sorted<cmp_simple>(ending, gl_fixed_word_part_stop) == nullptr;
}

// The Input dialog proposes the ending's type for the word, a variant type as its usual one.
void propose_types(const type_boxes& boxes, std::string_view type_name) {
    // A type without an entry in the table goes to both boxes unchanged. Each box is tested by
    // itself, so either may be missing.
    const arl_rec* mapped = find_sorted<cmp_g<arl_rec>>(type_name, gl_fixed_word_part_type);
    const std::string_view usual = mapped != nullptr ? mapped->value : type_name;
    if (platform::is_window(boxes.variant)) boxes.variant->set_caption(cp1251_to_utf16(type_name));
    if (platform::is_window(boxes.usual)) boxes.usual->set_caption(cp1251_to_utf16(usual));
}

}  // namespace

int PrintWordParts(platform::Pane* pane, std::string_view word, const type_boxes& boxes) {
    word = word.substr(0, WORD_FACT_CUT);
    if (word.size() <= 3 || word.find('-') != std::string_view::npos) return 0;
    int shown = 0;
    // k is where the ending starts: in a word of 6 characters it runs over 2, 3 and 4, which gives
    // endings of 4, 3 and 2 characters.
    for (std::size_t k = 2; k + 2 <= word.size(); ++k) {
        const std::string_view ending = word.substr(k);
        std::string type_name;
        if (!shown_as_part(ending, type_name)) continue;
        // The flag is also the return value. The longest accepted ending sets it, so the types are
        // proposed and the empty line is written once, before the first part.
        if (shown == 0) {
            shown = 1;
            propose_types(boxes, type_name);
            KivShowMessage(pane, "", 1);
        }
        part_line(pane, ending);
    }
    KivShowMessage(pane, "", 1);
    for (std::size_t i = 1; i + 3 <= word.size(); ++i) {
        const std::string_view beginning = word.substr(0, word.size() - i);
        std::string type_name;
        GetFirstTypeSlab(beginning, type_name);
        if (!type_name.empty()) {
            // The longest beginning is not shown when it has an analysis, but it still ends its
            // turn here, so it does not fall through to the stress list and the corpus.
            if (i != 1) part_line(pane, beginning);
            continue;
        }
        std::string corpus;
        // The order matters: print_stress_setname writes to the pane itself, and the corpus is
        // asked only when that call does not return 1.
        if (print_stress_setname(pane, beginning) != 1 &&
            word_plus_rank_from_corpus(beginning, corpus) == 1) {
            const std::int32_t start = SelectReEnd(pane).end;
            KivShowMessage(pane, corpus, 1);
            ColorRangeOn(pane, start, start + static_cast<std::int32_t>(corpus.size()),
                         COLOUR_AND_BOLD, COL_FACT_PLAIN, 0);
        }
    }
    return shown;
}

void Blizki_dumi(platform::Pane* pane, std::string_view word, BlockPane where) {
    // The heading is converted to cp1251 first, so that its size counts one byte for each letter
    // and can serve as a length in the pane.
    const std::string heading = cp1251("близки думи:").c_str();
    const std::int32_t start = SelectReEnd(pane).end;
    KivShowMessage(pane, heading, 1);
    ColorRangeOn(pane, start, start + static_cast<std::int32_t>(heading.size()), COLOUR_AND_BOLD,
                 COL_FACT_NOTES, 0);
    // Both flips are named locals, so the changed options hold until the function returns, after
    // the suggestions have been printed.
    const option_flip stress(gl_STRESS_MODE, 0);
    const option_flip always(gl_ALLWAYS_SUGGEST, 1);
    print_suggestions_for_one_word(pane, word, where);
}
