// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/selection_lookup.h"

#include <string>

#include "corpus/aligner.h"
#include "corpus/bulgarian_search.h"
#include "corpus/sets/match_weights.h"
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
#include "foundation/base/program_windows.h"
#include "platform/pane.h"
#include "foundation/panes/pane_text.h"
#include "foundation/panes/text_search.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/strings.h"
#include "foundation/text/tokens.h"
#include "platform/memory_pane.h"

namespace {

// Silences both output panes for the call and gives everything back on every way out: the masks,
// the running flag and, unless the lookup ended before the panes were chosen, the focus.
class lookup_run {
public:
    // While the flag is 1, look_up_selection turns further calls away. The object must therefore
    // be made after that test, and copying is barred because a second destructor would clear the
    // flag early.
    explicit lookup_run(platform::Pane* source) : source_(source) { gl_GetCleanTokenRunning = 1; }
    lookup_run(const lookup_run&) = delete;
    lookup_run& operator=(const lookup_run&) = delete;
    ~lookup_run() {
        restore_masks();
        gl_GetCleanTokenRunning = 0;
        if (give_focus_back_) SetFocusKIV(source_);
    }
    void silence(platform::Pane* primary, platform::Pane* citation) {
        // What is not a window is kept as null, so restore_masks passes over it.
        primary_ = platform::is_window(primary) ? primary : nullptr;
        citation_ = platform::is_window(citation) ? citation : nullptr;
        if (primary_ != nullptr) primary_mask_ = primary_->set_event_mask(0);
        // If both are the same pane, this call reads back the 0 set a line earlier. With a mask of
        // 5 before the lookup, primary_mask_ is 5 and citation_mask_ is 0; restoring writes 0 and
        // then 5.
        if (citation_ != nullptr) citation_mask_ = citation_->set_event_mask(0);
    }
    void restore_masks() {
        // The citation pane first: when it is the primary pane too, the primary's mask is the one
        // it had before the lookup.
        if (citation_ != nullptr) citation_->set_event_mask(citation_mask_);
        if (primary_ != nullptr) primary_->set_event_mask(primary_mask_);
        // Makes a second call harmless: finish restores the masks early, and the destructor then
        // finds nothing to do.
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

const sen_array* token_array_of(LookupSource from) {
    if (from == LookupSource::text_right) return &sen_right;
    if (from == LookupSource::bulgarian_text) return &sen_bulgarian;
    return nullptr;
}

// The floor is tested first, so sen_count is not asked about an array without one.
bool usable(const sen_array* a) { return a != nullptr && a->floor != nullptr && sen_count(*a) > 0; }

void set_quietly(platform::Pane* pane, std::u16string_view text) {
    if (!platform::is_window(pane)) return;
    const std::uint32_t mask = pane->set_event_mask(0);
    pane->set_text(text);
    pane->set_event_mask(mask);
}

void clear(platform::Pane* pane) { set_quietly(pane, u""); }

// The find-and-replace window takes a word looked up in the text pane or the test window.
void copy_to_find_window(LookupSource from, const lookup_windows& w, std::string_view text) {
    if (from != LookupSource::text_right && !in_test_window(from)) return;
    if (!platform::is_window(w.replace) || !platform::is_window(w.replace_copy) ||
        !w.replace_copy->checked())
        return;
    set_quietly(w.replace_find, cp1251_to_utf16(text));
}

// The context lines of the selection, from the pane the source and the first letter choose.
void context_lines(platform::Pane* source, LookupSource from, const lookup_windows& w,
                   std::string_view text, bool& from_bulgarian) {
    // Other sources have no context lines. For the text and Bulgarian panes the search runs in the
    // source itself; for the bottom pane the choice is made below.
    if (from != LookupSource::text_right && from != LookupSource::text_bottom &&
        from != LookupSource::bulgarian_text)
        return;
    if (gl_SHOW_CONTEXT == 0 || !platform::is_window(w.machine)) return;
    const platform::Range r = source->selection();
    // Read from the pane again as UTF-16 instead of using the Windows-1251 text, so characters
    // that code page lacks are still searched for.
    std::u16string word = source->text_range(r.start, r.end);
    remove_extra_spacesW(word);
    const int flags =
        FIND_DOWN | FIND_WHOLE_WORD | (gl_CONTEXT_CASE_SENSITIVE != 0 ? FIND_MATCH_CASE : 0);
    if (from != LookupSource::text_bottom) {
        print_context(word, source, w.machine_pane, flags, false, w.text_right, w.machine);
        return;
    }
    if (gl_CONTEXT_IN_BOTTOM_PANEL != 0) {
        print_context(word, w.text_bottom, w.machine_pane, flags, false, w.text_right, w.machine);
        return;
    }
    // A Cyrillic word goes to the Bulgarian text, if there is one, else to the right pane. Another
    // word prefers the right pane and falls back to the Bulgarian text. With neither text loaded
    // nothing is printed.
    const bool bulgarian_first = !text.empty() && is_member(ascii_cyrillic, text.front());
    const bool bg_text = usable(&sen_bulgarian) && platform::is_window(w.bulgarian_text_pane);
    const bool right_text = usable(&sen_right) && platform::is_window(w.text_right);
    if (bulgarian_first && bg_text) {
        // Tells look_up_selection to show the frequency note although the source was the bottom
        // pane.
        from_bulgarian = true;
        print_context(word, w.bulgarian_text_pane, w.machine_pane, flags, false, w.text_right,
                      w.machine);
    } else if (right_text) {
        print_context(word, w.text_right, w.machine_pane, flags, false, w.text_right, w.machine);
    } else if (!bulgarian_first && bg_text) {
        print_context(word, w.bulgarian_text_pane, w.machine_pane, flags, false, w.text_right,
                      w.machine);
    }
}

void clear_outputs(LookupSource from, const lookup_windows& w, const lookup_panes& panes) {
    // With output mode off the primary pane keeps what earlier lookups left in it.
    if (output_mode_on()) clear(panes.primary);
    // The bottom info pane is spared when it is the primary pane, which the line above decides on,
    // or the source, where clearing would wipe out the text being looked up.
    if (platform::is_window(w.info) && panes.primary_is != LookupPane::info_bottom &&
        from != LookupSource::info_bottom)
        clear(w.info_bottom);
    if (panes.citation_is == LookupPane::test_bottom) clear(w.test_bottom);
}

// The maintainer's transfers of the raw selection (the stress log, the Input dialog); each
// decides for itself whether its window and source are there.
void transfer_selection(platform::Pane* source, LookupSource from, const lookup_windows& w,
                        std::string_view text) {
    // The lambda captures nothing, so it converts to the plain function pointer
    // bg_article_printer. It drops the result of rtf_bg_word and leaves the target at its default,
    // the pane itself.
    stress_log_selection(source, from, text, w, [](platform::Pane* pane, std::string_view word) {
        rtf_bg_word(pane, word);
    });
    input_dialog_transfer(source, from, text, w);
}

// 19-25: the status line of a phrase, then the outputs of the key.
void print_key(lookup_key& k, LookupSource from, const lookup_windows& w,
               const lookup_panes& panes) {
    // Must come before phrase_status_line, which sets it to 1 when a sentence goes into the info
    // window.
    gl_info_printed = 0;
    if (k.latin_key) phrase_status_line(k.key, k.words, w);
    if (k.outcome == LookupOutcome::status_only) return;
    clear_outputs(from, w, panes);
    if (maintainer_mode()) {
        ACPtoREdefKill(w.main_short, k.key);
        if (in_test_window(from)) ACPtoREdefKill(w.text_right, k.key);
    }
    // Reads the first character, so the key must not be empty: look_up_selection returns on an
    // empty outcome, and lookup lets through just the two language outcomes.
    if (is_member(ascii_cyrillic_rus, k.key.front())) print_bg_rtf_article(k.key, from, w);
    if (k.outcome == LookupOutcome::english)
        english_blocks(k.key, from, w, panes);
    else
        print_bulgarian_blocks(k.key, from, w, panes, k.stressed);
}

// Moves the carets while both panes are still silent and gives the masks back last, so the moves
// raise no notifications.
void finish(LookupSource from, const lookup_panes& panes, lookup_run& run) {
    platform::Pane* const primary = platform::is_window(panes.primary) ? panes.primary : nullptr;
    if (output_mode_on() && primary != nullptr) {
        move_carret_to_the_start(primary);
        primary->hide_selection(false);
    }
    // A citation pane that is also the primary pane was dealt with above.
    if (panes.citation != panes.primary && platform::is_window(panes.citation) &&
        (gl_SEARCH_IN_BULK_BG != 0 || gl_SEARCH_IN_BULK_EN != 0 || in_test_window(from)))
        move_carret_to_the_start(panes.citation);
    run.restore_masks();
}

// A pane's text with every run of one colour and weight as a range.
display_block block_of(const platform::Pane& pane) {
    const platform::RichText rich = pane.rich_text();
    display_block block{rich.text, {}};
    std::size_t from = 0;
    // Runs one step past the last character so that the final run is closed too; the size test in
    // front keeps formats[i] in range. "abcd" with its first two letters bold gives the ranges 0
    // to 2 and 2 to 4. An empty text gives no ranges.
    for (std::size_t i = 1; i <= rich.text.size(); ++i) {
        if (i < rich.text.size() && rich.formats[i].colour == rich.formats[from].colour &&
            rich.formats[i].bold == rich.formats[from].bold)
            continue;
        block.ranges.push_back({static_cast<std::int32_t>(from), static_cast<std::int32_t>(i),
                                rich.formats[from].colour, rich.formats[from].bold});
        from = i;
    }
    return block;
}

}  // namespace

// Chooses the panes, shows the paragraphs at the caret, turns the selection into a key, serves the
// steps that need just the source, then prints the outputs. From the making of lookup_run on, an
// early return is enough to restore masks and flag.
void look_up_selection(platform::Pane* source, LookupSource from, const lookup_windows& w) {
    if (!platform::is_window(source)) return;
    // 1. a lookup runs already: a click from its message pump only gets the focus back
    if (gl_GetCleanTokenRunning != 0) {
        SetFocusKIV(source);
        return;
    }
    // Made after the test above: a nested call that created one would clear the flag of the lookup
    // still running.
    lookup_run run(source);
    // Comes before the gl_BIG_ACTIVE test, so the audio hook is called even when the rest of the
    // lookup is off.
    if (english_audio_loaded()) lookup_hook.GetCleanTokenAudio(source);
    if (gl_BIG_ACTIVE == 0) return;
    const lookup_panes panes = choose_lookup_panes(from, gl_PRINT_DOWN != 0, w);
    if (panes.stop) return;
    run.silence(panes.primary, panes.citation);

    // 7, 8. the selection and the caret's token
    const platform::Range r = source->selection();
    const std::int32_t length = r.end - r.start;
    if (const sen_array* a = token_array_of(from); a != nullptr) {
        // Leaves before the focus is promised back. An array that has a floor but no sentences
        // skips the paragraphs and the lookup goes on.
        if (a->floor == nullptr) return;
        if (sen_count(*a) > 0)
            caret_paragraphs(*a, r.start, length, w.text_bottom, w.text_label_up);
    }
    // Later returns, including the one for a bare caret, hand the focus back to the source.
    run.give_focus_back(true);
    if (length == 0) return;
    if (!in_info_window(from) && platform::is_window(w.info)) clear(w.info_top);

    // 11, 12. the size limit; the text, its trailing line breaks cut in the pane too
    const std::string selected = utf16_to_cp1251(source->text_range(r.start, r.end));
    lookup_key k = make_lookup_key(selected, length);
    if (k.outcome == LookupOutcome::too_big) {
        if (platform::is_window(w.text_label))
            w.text_label->set_caption(selection_size_message(length));
        return;
    }
    // A selection from 10 to 17 with 2 trailing line ends shrinks to 10 to 15. The maximum keeps
    // the end from falling before the start.
    if (k.line_ends > 0) source->set_selection(r.start, std::max(r.start, r.end - k.line_ends));
    std::string text = selected.substr(0, selected.size() - static_cast<std::size_t>(k.line_ends));
    // A selection made of nothing but line ends stops here, which also lets the calls to front()
    // below rely on a first character.
    if (text.empty()) return;
    remove_extra_spaces(text);

    // 13-18. what depends only on the source pane
    copy_to_find_window(from, w, text);
    transfer_selection(source, from, w, text);
    bool context_from_bulgarian = false;
    context_lines(source, from, w, text, context_from_bulgarian);
    // The frequency note of a Bulgarian word goes into the machine-translation window's filter
    // pane.
    if (platform::is_window(w.machine) && sen_bulgarian.floor != nullptr &&
        (from == LookupSource::bulgarian_text || context_from_bulgarian) &&
        is_member(ascii_cyrillic, text.front()))
        show_frequency_note(text, true, w.machine_filter);
    if (from == LookupSource::text_right && platform::is_window(w.bulgarian_text))
        find_bg_part(1, 0, 0, 0, gl_inc_method,
                     {w.text, w.text_right, w.bulgarian_text, w.bulgarian_text_pane,
                      w.bulgarian_text_label, w.machine, w.machine_pane});

    // 19-25. the key, the status line of a phrase, the outputs
    if (k.outcome == LookupOutcome::empty) return;
    print_key(k, from, w, panes);
    // Skips finish, since no output pane was written; the destructor of run restores the masks.
    if (k.outcome == LookupOutcome::status_only) return;
    finish(from, panes, run);
}

// Runs the same print_key as the window lookup, but on panes held in memory, and returns their
// contents. It uses no lookup_run, so masks, focus and running flag are untouched, while print_key
// still resets gl_info_printed.
word_lookup lookup(std::string_view word, LookupTarget target) {
    // Declared before the panes that point to them, so they are destroyed after those panes.
    platform::Window text_window, info_window;
    platform::MemoryPane right(&text_window), left(&text_window), bottom(&text_window);
    platform::Window label(&text_window, 0, platform::Kind::label);
    platform::Window label_up(&text_window, 0, platform::Kind::label);
    platform::MemoryPane info_top(&info_window), info_bottom(&info_window);
    lookup_windows w = text_window_lookup(&text_window, &right, &left, &bottom, &label, &label_up);
    if (target == LookupTarget::with_info_window) {
        w.info = &info_window;
        w.info_top = &info_top;
        w.info_bottom = &info_bottom;
        // The info panes are entered twice, because w.echoes keeps its own pointers.
        w.echoes.info = &info_window;
        w.echoes.info_top = &info_top;
        w.echoes.info_bottom = &info_bottom;
    }
    right.set_text(cp1251_to_utf16(word));
    // The length is taken from the pane after the word was set there, as in a real selection.
    lookup_key k = make_lookup_key(word, right.length());
    // Empty, oversized and status-only keys give an empty result.
    if (k.outcome != LookupOutcome::english && k.outcome != LookupOutcome::bulgarian) return {};
    const lookup_panes panes = choose_lookup_panes(LookupSource::text_right, gl_PRINT_DOWN != 0, w);
    print_key(k, LookupSource::text_right, w, panes);
    // The order is bottom, left, info top, info bottom. Without the info target the last two panes
    // were not handed to the lookup, so their blocks are empty.
    return {block_of(bottom), block_of(left), block_of(info_top), block_of(info_bottom)};
}

void reset_selection_lookup() { lookup_hook = lookup_standins(); }
