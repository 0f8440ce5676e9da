// SPDX-License-Identifier: GPL-2.0-or-later
// What follows the homograph cascade: the verb pairs and verbs of saying that its entries
// prepared without deciding, the maintainer's check of the form a rule wrote, and the verb forms
// that only one reading has, after a clitic. The words and patterns the steps read are data
// (data/homographs/cascade_end.txt).
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/stress/homograph_tables.h"
#include "engine/stress/stress_pass.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"
#include "morphology/agreement.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "platform/backend.h"
#include "stress/word/movable_stress.h"

#include "homograph_tables.inc"

namespace {

constexpr char CE_EM_DASH = '\x97';

using ce_group = hd_group;

bool ce_any3(sen_pos at, ce_group group) { return hd_any_pattern(iz3, at, group); }

// The phasal tests: the groups of a family at T-2, T-3 and T-4.
bool ce_phasal(sen_pos t0, ce_group at2, ce_group at3, ce_group at4) {
    return ce_any3(t0 - 2, at2) || ce_any3(t0 - 3, at3) || ce_any3(t0 - 4, at4);
}

void ce_verb_pair(stress_window& w) {
    const sen_pos t = w.t0;
    if (w.verb_pair_mode == 3) {
        if (ce_any3(t - 1, hd_data::group_pair_because_at1) ||
            ce_phasal(t, hd_data::group_pair_plural_at2, hd_data::group_pair_plural_at3,
                      hd_data::group_pair_plural_at4))
            w.stress_slot = w.verb_pair_form_a;
        return;
    }
    const bool first_person =
        ce_any3(t - 1, hd_data::group_pair_first_at1) ||
        ce_phasal(t, hd_data::group_pair_first_at2, hd_data::group_pair_first_at3,
                  hd_data::group_pair_first_at4) ||
        (ce_any3(t - 2, hd_data::group_pair_first_would_at2) &&
         !ce_any3(t - 3, hd_data::group_pair_first_would_not_at3));
    if (first_person) {
        w.stress_slot = w.verb_pair_form_b;
        return;
    }
    if (ce_any3(t - 1, hd_data::group_pair_third_at1) ||
        (w.verb_pair_mode == 1 && ce_any3(t - 1, hd_data::group_pair_because_at1)) ||
        ce_phasal(t, hd_data::group_pair_third_at2, hd_data::group_pair_third_at3,
                  hd_data::group_pair_third_at4))
        w.stress_slot = w.verb_pair_form_a;
}

bool ce_white(char c) { return white_only(std::string_view(&c, 1)) != 0; }

// A white character, an em dash and a white character from place `at` of the separator.
bool ce_spaced_dash_at(std::string_view sep, std::size_t at) {
    return sep.size() >= at + 3 && ce_white(sep[at]) && sep[at + 1] == CE_EM_DASH &&
           ce_white(sep[at + 2]);
}

// A spaced dash opens S-1: at its characters 0-2 or 1-3, or 2-4 when it is five long or more.
bool ce_dash_before_w1(const stress_window& w) {
    const std::string_view s = w.s_minus[1];
    return ce_spaced_dash_at(s, 0) || ce_spaced_dash_at(s, 1) ||
           (s.size() >= 5 && ce_spaced_dash_at(s, 2));
}

// An adverb: a word of the paradigm row "188" (looked for again until the paradigms are there).
bool ce_adverb(std::string_view word) {
    static int adverb_row = -1;
    if (adverb_row < 0) adverb_row = find_bgtype("188");
    return adverb_row >= 0 && !word.empty() && TypeHas(word, adverb_row) != 0;
}

bool ce_upper(std::string_view word) { return !word.empty() && is_member(ascii_upper, word[0]); }

// The speaker after the verb at W+k: a capitalised word or a personal pronoun; with `wide`, also
// a singular noun with the article or a word of address.
bool ce_speaker(const stress_window& w, int k, bool wide) {
    const std::string_view word = w.w_plus[static_cast<std::size_t>(k)];
    const sen_pos at = w.t0 + k;
    if (ce_upper(word) || hd_any_pattern(iz1, at, hd_data::group_speaker_pronoun)) return true;
    return wide && ((!word.empty() && IsNounEdinChisloChlenuvano(word) != 0) ||
                    hd_any_pattern(iz2, at, hd_data::group_speaker_address));
}

// The speaker right after the verb, or after the word that the test lets stand between them.
bool ce_speaker_after(const stress_window& w, bool wide, bool (*between)(const stress_window&)) {
    return (w.after >= 1 && ce_speaker(w, 1, wide)) ||
           (w.after >= 2 && between(w) && ce_speaker(w, 2, wide));
}

bool ce_adverb_between(const stress_window& w) { return ce_adverb(w.w_plus[1]); }
bool ce_clitic_or_adverb_after_dash(const stress_window& w) {
    return hd_any_pattern(iz1, w.t0 + 1, hd_data::group_speaker_clitic_dash) ||
           ce_adverb(w.w_plus[1]);
}
bool ce_clitic_or_adverb_after_adverb(const stress_window& w) {
    return hd_any_pattern(iz1, w.t0 + 1, hd_data::group_speaker_clitic_adverb) ||
           ce_adverb(w.w_plus[1]);
}

bool ce_speech_verb_decided(const stress_window& w) {
    const int mode = w.speech_verb_mode;
    const bool after_adverb_after_dash =
        w.before >= 1 && ce_dash_before_w1(w) && ce_adverb(w.w_minus[1]);
    if (mode == 1 || mode == 2) {
        const bool wide = mode == 2;
        if (w.dash_before && ce_speaker_after(w, wide, ce_adverb_between)) return true;
        return after_adverb_after_dash && w.after >= 1 && ce_speaker(w, 1, wide);
    }
    if (mode == 3 || mode == 4) {
        const bool wide = mode == 3;
        if (w.dash_before && ce_speaker_after(w, wide, ce_clitic_or_adverb_after_dash)) return true;
        return after_adverb_after_dash &&
               ce_speaker_after(w, wide, ce_clitic_or_adverb_after_adverb);
    }
    if (mode == 5 && w.dash_before) {
        if (w.after >= 1 && hd_any_pattern(iz1, w.t0 + 1, hd_data::group_speaker_pronoun))
            return true;
        return w.after >= 2 && hd_any_pattern(iz1, w.t0 + 1, hd_data::group_speaker5_clitic) &&
               (ce_upper(w.w_plus[2]) ||
                hd_any_pattern(iz2, w.t0 + 2, hd_data::group_speaker5_after_clitic));
    }
    return false;
}

template <std::size_t N>
bool ce_listed(const std::array<hd_pair, N>& pairs, std::string_view form, std::string_view word) {
    for (const hd_pair& p : pairs)
        if (compare_nocase(form, p.form) == 0 && compare_nocase(word, p.word) == 0) return true;
    return false;
}

// The form in the slot spells W0, or the pair is one the check knows to be right.
bool ce_form_passes(std::string_view form, std::string_view word) {
    const bool marked = form.find_first_of("`'") != std::string_view::npos;
    if (!marked) return ce_listed(hd_data::plain_pairs, form, word);
    std::string plain(form);
    std::erase(plain, '`');
    std::erase(plain, '\'');
    return compare_nocase(plain, word) == 0 || ce_listed(hd_data::marked_pairs, form, word);
}

void ce_self_check(const stress_window& w) {
    if (ce_form_passes(w.stress_slot, w.w0)) return;
    const bool marked = w.stress_slot.find_first_of("`'") != std::string::npos;
    platform::open_document((fs_pathw(dir_alt) / "rainbow.opus").u16string());
    std::string text = marked ? "2 rp |" : "1 rp |";
    text.append(w.stress_slot).append(marked ? "| |" : "| p0 |");
    text.append(w.w_minus[1]).append(" ").append(w.w0).append(" ").append(w.w_plus[1]).append("|");
    oops_box(nullptr, cp1251_to_utf16(text));
}

// W0 stands after a clitic that only a verb follows.
bool ce_after_clitic(const stress_window& w) {
    const sen_pos t = w.t0;
    if (ce_any3(t - 2, hd_data::group_unique_at2)) return true;
    return w.before >= 2 && ce_adverb(w.w_minus[2]) &&
           !ce_any3(t - 2, hd_data::group_unique_adverb_not) &&
           ce_any3(t - 1, hd_data::group_unique_clitic_at1);
}

}  // namespace

void end_of_cascade(stress_window& w, const stress_frame& /*frame*/) {
    if (w.stress_slot.empty() && w.verb_pair_mode != 0) ce_verb_pair(w);
    if (w.stress_slot.empty() && w.speech_verb_mode != 0 && ce_speech_verb_decided(w))
        w.stress_slot = w.speech_verb_form;
    if (!w.stress_slot.empty() && maintainer_mode() && !w.conc_hit && is_stress_movable(w.w0) != 0)
        ce_self_check(w);
    if (w.stress_slot.empty() && ce_after_clitic(w)) {
        const std::optional<std::string_view> form = list_entry_value(LIST_B_STR_VERB_UNIQUE, w.w0);
        if (form) w.stress_slot = *form;
    }
}
