// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/phase_f.h"

#include "engine/full_check.h"
#include "engine/punctuation/agreement.h"
#include "engine/punctuation/articles.h"
#include "engine/punctuation/compound_commas.h"
#include "engine/punctuation/consecutive_nouns.h"
#include "engine/punctuation/glued_marks.h"
#include "engine/punctuation/line_edges.h"
#include "engine/punctuation/mid_capitals.h"
#include "engine/punctuation/missing_commas.h"
#include "engine/punctuation/paragraphs.h"
#include "engine/punctuation/separator_patterns.h"
#include "engine/punctuation/split_words.h"
#include "engine/punctuation/word_checks.h"
#include "engine/punctuation/word_forms.h"
#include "engine/punctuation/word_order.h"
#include "engine/reporters.h"
#include "engine/state.h"
#include "engine/word_lists.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/text/tokens.h"
#include "grammar/warning_passes.h"
#include "morphology/token_forms.h"

std::int32_t gl_punctuation_report_start = -1;

namespace {

// The title of everything the phase found.
constexpr std::u16string_view PUNCTUATION_TITLE = u"ПУНКТУАЦИОННИ И ДРУГИ ГРЕШКИ:\n\n";

// Puts the title at the start of the findings when the phase wrote any, plain in the heading
// colour, and leaves the selection collapsed where it began.
void put_punctuation_title(platform::Pane* out) {
    if (!platform::is_window(out)) return;
    const platform::Range was = out->selection();
    if (was.end == gl_punctuation_report_start) return;
    const std::uint32_t mask = out->set_event_mask(0);
    out->set_selection(gl_punctuation_report_start, gl_punctuation_report_start);
    platform::CharFormat heading;
    heading.colour = COLOUR_HEADING;
    heading.bold = false;
    out->replace_selection_formatted(PUNCTUATION_TITLE, false,
                                     platform::FORMAT_COLOUR | platform::FORMAT_BOLD, heading);
    out->set_selection(was.start, was.start);
    out->set_event_mask(mask);
}

// The array the grammar passes walk: the lookup box and its copy keep their tokens in the small
// array, every other text in the right-pane array.
const sen_array& grammar_tokens(const engine_run& run) {
    const bool lookup = run.windows.source == check_source::lookup_box ||
                        (run.windows.source == check_source::lookup_copy && run.src != nullptr);
    return lookup ? sen_small : sen_right;
}

void punctuation_phase(const engine_run& run) {
    // The checks may change the working folder; the one current now comes back.
    const RememberedFolder back_afterwards;
    // The checks ask the full-form table about the same tokens over and over.
    const token_forms_scope forms(tok_floor, tok_end);
    reporter_context ctx;
    ctx.first = tok_floor;
    ctx.end = tok_end;
    ctx.out = run.out;
    ctx.src = run.src;
    ctx.source = run.windows.source;
    ctx.status = run.windows.status;
    ctx.kept = run.windows.findings;
    gl_punctuation_report_start = platform::is_window(run.out) ? run.out->length() : 0;
    print_paragraph_statistics(ctx);
    if (token_no < 2) return;
    if (platform::is_window(run.out)) KivShowMessage(run.out, "", 1);
    // The findings follow the empty line: their title goes there.
    gl_punctuation_report_start = platform::is_window(run.out) ? run.out->length() : 0;
    print_unbalanced_paragraphs(ctx);
    write_category(ctx, find_preposition_full_article(ctx));
    write_category(ctx, find_short_article_after_sam(ctx));
    write_category(ctx, find_short_article_before_sam(ctx));
    // The sentence-start article needs the Bulgarian dictionary.
    if (OP[OPT_LOAD_BG].value != 0) write_category(ctx, find_sentence_start_short_article(ctx));
    for (const punctuation_category& c : glued_mark_categories(ctx)) write_category(ctx, c);
    write_separator_patterns(ctx);
    for (const punctuation_category& c : word_check_categories(ctx)) write_category(ctx, c);
    // What stands at the line breaks, with the dashes at line ends among it.
    write_category(ctx, paragraph_end_without_mark(ctx));
    write_category(ctx, paragraph_start_without_tab(ctx));
    write_category(ctx, trailing_blank(ctx));
    write_category(ctx, glued_line_end_hyphen(ctx));
    write_category(ctx, wrong_dash(ctx));
    write_category(ctx, leading_blank(ctx));
    // The word forms and the split words need the Bulgarian dictionary.
    if (OP[OPT_LOAD_BG].value != 0) {
        write_word_forms(ctx);
        write_split_checks(ctx);
    }
    // Commas missing before conjunctions and standing inside them, capitals inside sentences.
    write_category(ctx, missing_commas(ctx));
    write_category(ctx, compound_conjunction_commas(ctx));
    write_mid_capitals(ctx);
    check_letter_pairs(ctx);
    // The grammar of word pairs.
    write_category(ctx, consecutive_nouns(ctx));
    run_grammar_passes(grammar_tokens(run), run.out);
    // Adjective and noun agreement.
    write_category(ctx, adjective_noun_agreement(ctx));
    // Word order.
    if (OP[OPT_LOAD_BG].value != 0)
        for (const punctuation_category& c : word_order_categories(ctx)) write_category(ctx, c);

    put_punctuation_title(run.out);
}

}  // namespace

void phase_F(const engine_run& run) {
    gl_punctuation_report_start = -1;
    if (gl_CHECK_PUNCTUATION != 0 && gl_STRESS_MODE == 0 && run.out_buf == nullptr)
        punctuation_phase(run);
}
