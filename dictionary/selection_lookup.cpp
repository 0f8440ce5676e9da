// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/selection_lookup.h"

#include <string>

#include "corpus/aligner.h"
#include "corpus/bulgarian_search.h"
#include "corpus/hooks.h"
#include "corpus/match_weights.h"
#include "dictionary/bulgarian_blocks.h"
#include "dictionary/caret_paragraphs.h"
#include "dictionary/context_lines.h"
#include "dictionary/english_blocks.h"
#include "dictionary/english_definitions.h"
#include "dictionary/lookup_blocks.h"
#include "dictionary/lookup_hooks.h"
#include "dictionary/lookup_key.h"
#include "dictionary/maintainer_tools.h"
#include "dictionary/phrase_status.h"
#include "dictionary/rtf_articles.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/window_handles.h"
#include "foundation/panes/pane_text.h"
#include "foundation/panes/text_search.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/strings.h"
#include "foundation/text/tokens.h"

namespace {

// Silences both output panes for the call and gives everything back on every way out: the masks,
// the running flag and, unless the lookup ended before the panes were chosen, the focus.
class lookup_run {
public:
    explicit lookup_run(platform::Pane* source) : source_(source) { gl_GetCleanTokenRunning = 1; }
    lookup_run(const lookup_run&) = delete;
    lookup_run& operator=(const lookup_run&) = delete;
    ~lookup_run() {
        restore_masks();
        gl_GetCleanTokenRunning = 0;
        if (give_focus_back_) SetFocusKIV(source_);
    }
    void silence(platform::Pane* primary, platform::Pane* citation) {
        primary_ = platform::is_window(primary) ? primary : nullptr;
        citation_ = platform::is_window(citation) ? citation : nullptr;
        if (primary_ != nullptr) primary_mask_ = primary_->set_event_mask(0);
        if (citation_ != nullptr) citation_mask_ = citation_->set_event_mask(0);
    }
    void restore_masks() {
        // The citation pane first: when it is the primary pane too, the primary's mask is the one
        // it had before the lookup.
        if (citation_ != nullptr) citation_->set_event_mask(citation_mask_);
        if (primary_ != nullptr) primary_->set_event_mask(primary_mask_);
        primary_ = citation_ = nullptr;
    }
    void give_focus_back(bool on) { give_focus_back_ = on; }

private:
    platform::Pane* source_;
    platform::Pane* primary_ = nullptr;
    platform::Pane* citation_ = nullptr;
    std::uint32_t primary_mask_ = 0;
    std::uint32_t citation_mask_ = 0;
    bool give_focus_back_ = false;
};

bool english_audio_loaded() {
    for (int list :
         {LIST_B_ENGLISH_AO0, LIST_B_ENGLISH_AO1, LIST_B_ENGLISH_AO2, LIST_B_ENGLISH_AO8}) {
        if (descriptor(list).count != 0) return true;
    }
    return false;
}

const sen_array* token_array_of(const platform::Pane* source) {
    if (source == hBigReRight) return &sen_right;
    if (source == hBgTextRe) return &sen_bulgarian;
    return nullptr;
}

bool usable(const sen_array* a) { return a != nullptr && a->floor != nullptr && sen_count(*a) > 0; }

void set_quietly(platform::Pane* pane, std::u16string_view text) {
    if (!platform::is_window(pane)) return;
    const std::uint32_t mask = pane->set_event_mask(0);
    pane->set_text(text);
    pane->set_event_mask(mask);
}

void clear(platform::Pane* pane) { set_quietly(pane, u""); }

// The find-and-replace window takes a word looked up in the text pane or the test window.
void copy_to_find_window(const platform::Pane* source, std::string_view text) {
    if (source != hBigReRight && !in_test_window(source)) return;
    if (!platform::is_window(hRepl) || !platform::is_window(hReplCopy) || !hReplCopy->checked())
        return;
    set_quietly(hReplReFind, cp1251_to_utf16(text));
}

// The context lines of the selection, from the pane the source and the first letter choose.
void context_lines(platform::Pane* source, std::string_view text, bool& from_bulgarian) {
    if (source != hBigReRight && source != hBigReBot && source != hBgTextRe) return;
    if (gl_SHOW_CONTEXT == 0 || !platform::is_window(hMachine)) return;
    const platform::Range r = source->selection();
    std::u16string word = source->text_range(r.start, r.end);
    remove_extra_spacesW(word);
    const int flags =
        FIND_DOWN | FIND_WHOLE_WORD | (gl_CONTEXT_CASE_SENSITIVE != 0 ? FIND_MATCH_CASE : 0);
    if (source != hBigReBot) {
        print_context(word, source, hMachineRe, flags, false);
        return;
    }
    if (gl_CONTEXT_IN_BOTTOM_PANEL != 0) {
        print_context(word, hBigReBot, hMachineRe, flags, false);
        return;
    }
    const bool bulgarian_first = !text.empty() && is_member(ascii_cyrillic, text.front());
    const bool bg_text = usable(&sen_bulgarian) && platform::is_window(hBgTextRe);
    const bool right_text = usable(&sen_right) && platform::is_window(hBigReRight);
    if (bulgarian_first && bg_text) {
        from_bulgarian = true;
        print_context(word, hBgTextRe, hMachineRe, flags, false);
    } else if (right_text) {
        print_context(word, hBigReRight, hMachineRe, flags, false);
    } else if (!bulgarian_first && bg_text) {
        print_context(word, hBgTextRe, hMachineRe, flags, false);
    }
}

void clear_outputs(platform::Pane* source, const lookup_panes& panes) {
    if (output_mode_on()) clear(panes.primary);
    if (platform::is_window(hInfo) && hInfoReBot != panes.primary && hInfoReBot != source)
        clear(hInfoReBot);
    if (panes.citation == hTestReBot) clear(hTestReBot);
}

void finish(platform::Pane* source, const lookup_panes& panes, lookup_run& run) {
    platform::Pane* const primary = platform::is_window(panes.primary) ? panes.primary : nullptr;
    if (output_mode_on() && primary != nullptr) {
        move_carret_to_the_start(primary);
        primary->hide_selection(false);
    }
    if (panes.citation != panes.primary && platform::is_window(panes.citation) &&
        (gl_SEARCH_IN_BULK_BG != 0 || gl_SEARCH_IN_BULK_EN != 0 || in_test_window(source)))
        move_carret_to_the_start(panes.citation);
    run.restore_masks();
}

}  // namespace

void GetCleanToken(platform::Pane* source, int) {
    if (!platform::is_window(source)) return;
    // 1. a lookup runs already: a click from its message pump only gets the focus back
    if (gl_GetCleanTokenRunning != 0) {
        SetFocusKIV(source);
        return;
    }
    lookup_run run(source);
    if (english_audio_loaded()) lookup_hook.GetCleanTokenAudio(source);
    if (gl_BIG_ACTIVE == 0) return;
    const lookup_panes panes = choose_lookup_panes(source, gl_PRINT_DOWN != 0);
    if (panes.stop) return;
    run.silence(panes.primary, panes.citation);

    // 7, 8. the selection and the caret's token
    const platform::Range r = source->selection();
    const std::int32_t length = r.end - r.start;
    const bool token_pane = source == hBigReRight || source == hBgTextRe;
    if (token_pane) {
        const sen_array* a = token_array_of(source);
        if (a->floor == nullptr) return;
        if (sen_count(*a) > 0) caret_paragraphs(*a, r.start, length);
    }
    run.give_focus_back(true);
    if (length == 0) return;
    if (!in_info_window(source) && platform::is_window(hInfo)) clear(hInfoReTop);

    // 11, 12. the size limit; the text, its trailing line breaks cut in the pane too
    const std::string selected = utf16_to_cp1251(source->text_range(r.start, r.end));
    lookup_key k = make_lookup_key(selected, length);
    if (k.outcome == LookupOutcome::too_big) {
        if (platform::is_window(hBigLabel)) hBigLabel->set_caption(selection_size_message(length));
        return;
    }
    if (k.line_ends > 0) source->set_selection(r.start, std::max(r.start, r.end - k.line_ends));
    std::string text = selected.substr(0, selected.size() - static_cast<std::size_t>(k.line_ends));
    if (text.empty()) return;
    remove_extra_spaces(text);

    // 13-18. what depends only on the source pane
    copy_to_find_window(source, text);
    lookup_hook.transfer_selection(source, text, k.stressed);
    bool context_from_bulgarian = false;
    context_lines(source, text, context_from_bulgarian);
    if (platform::is_window(hMachine) && sen_bulgarian.floor != nullptr &&
        (source == hBgTextRe || context_from_bulgarian) && is_member(ascii_cyrillic, text.front()))
        lookup_hook.get_increase_string(text);
    if (source == hBigReRight && platform::is_window(hBgText)) lookup_hook.align_at_caret(source);

    // 19-21. the key, the status line of a phrase, the long phrases
    if (k.outcome == LookupOutcome::empty) return;
    gl_info_printed = 0;
    if (k.latin_key) phrase_status_line(k.key, k.words);
    if (k.outcome == LookupOutcome::status_only) return;

    // 22-25. the outputs
    clear_outputs(source, panes);
    if (maintainer_mode()) {
        ACPtoREdefKill(hAddReShort, k.key);
        if (in_test_window(source)) ACPtoREdefKill(hBigReRight, k.key);
    }
    if (is_member(ascii_cyrillic_rus, k.key.front()))
        lookup_hook.print_bg_rtf_article(k.key, source);
    if (k.outcome == LookupOutcome::english)
        english_blocks(k.key, source, panes.primary, panes.citation);
    else
        lookup_hook.print_bulgarian_blocks(k.key, source, panes.primary, panes.citation,
                                           k.stressed);
    finish(source, panes, run);
}

void print_context_of_text_window(std::u16string_view key, platform::Pane* source, int flags,
                                  bool boundary) {
    print_context(key, source, hMachineRe, flags, boundary);
}

void install_lookup_blocks() {
    lookup_hook.print_EN_detailed = [](platform::Pane* pane, std::string_view key, int flag) {
        print_EN_detailed(pane, key, flag != 0);
    };
    lookup_hook.print_in_info = print_in_info;
    lookup_hook.print_English_definition = [](platform::Pane* pane, std::string_view key,
                                              int flag) {
        print_English_definition(pane, key, flag != 0);
    };
    // The caller has made sure the selection comes from the Bulgarian text.
    lookup_hook.get_increase_string = [](std::string_view word) {
        show_frequency_note(word, true);
    };
    // The caller has made sure the selection is in the right pane and the Bulgarian text is open.
    lookup_hook.align_at_caret = [](platform::Pane*) { find_bg_part(1, 0, 0, 0, gl_inc_method); };
    lookup_hook.rtf_word = rtf_word;
    lookup_hook.rtf_bg_word = rtf_bg_word;
    install_bulgarian_blocks();
    lookup_hook.search_BG_in_c_word = search_BG_in_c_word;
    corpus_hook.print_EN_detailed = lookup_hook.print_EN_detailed;
    corpus_hook.rtf_word = rtf_word;
    // The citations are the lookup's own slot, whoever fills it.
    corpus_hook.search_EN_in_bulk = [](std::string_view word, platform::Pane* pane,
                                       std::string_view heading, std::string_view more,
                                       std::uint32_t colour) {
        return lookup_hook.search_EN_in_bulk(word, pane, heading, more, colour);
    };
    // Each transfer decides for itself whether its window and source are there.
    lookup_hook.transfer_selection = [](platform::Pane* source, std::string_view text, bool) {
        stress_log_selection(source, text, [](platform::Pane* pane, std::string_view word) {
            rtf_bg_word(pane, word);
        });
        input_dialog_transfer(source, text);
    };
}

void reset_selection_lookup() {
    lookup_hook = lookup_standins();
    corpus_hook = corpus_standins();
}
