// SPDX-License-Identifier: GPL-2.0-or-later
// The rule groups that run before the homograph cascade: nouns whose stress a determiner two
// words back decides ("тези ми ..."), the signals of the word before and of a dash before W0,
// the imperatives of a dialogue line, the verbs of a speaker after a dash, and "прост`и".
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/stress/homograph_dictionary.h"
#include "engine/stress/homograph_tables.h"
#include "engine/stress/rule_words.h"
#include "engine/stress/stress_pass.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"
#include "morphology/analysis.h"

#include "homograph_tables.inc"

namespace {

constexpr char FG_EM_DASH = '\x97';
constexpr char FG_TAB = '\t';
constexpr char FG_CR = '\r';

// One agreement family: the nouns of its list take the list's stress after a definite adjective
// of the family's gender or number two words back, or after one of its determiners two words
// back, a clitic between them ("тези ми ризи", "всяка ти дума").
struct fg_family {
    int list;
    bool adjective_flags::*definite;  // the flag of W-2 that marks such an adjective
    std::string determiners;          // iz3 at T-2
    hd_group t2_exclusions;           // iz2 at T-2
    hd_group t0_exclusions;           // iz2 at T0
    hd_group before_noun;             // iz2 at T0: written even when a noun follows
};

struct fg_patterns {
    std::array<fg_family, 4> families;
};

// The patterns of the families and the rules below are data (data/homographs/first_groups.txt).
const fg_patterns& fg_pats() {
    // Plural, feminine, masculine, neuter: a later family may overwrite an earlier one's form.
    static const fg_patterns p = {{{
        {LIST_B_STR_ADJ_NOUN_PL,
         &adjective_flags::pl_def,
         hd_data::group_fg_plural_determiners[0],
         hd_data::group_fg_plural_t2_excluded,
         hd_data::group_fg_plural_t0_excluded,
         {}},
        {LIST_B_STR_ADJ_NOUN_FEM,
         &adjective_flags::f_def,
         feminine_determiners(),
         hd_data::group_fg_feminine_t2_excluded,
         {},
         hd_data::group_fg_feminine_before_noun},
        {LIST_B_STR_ADJ_NOUN_MALE,
         &adjective_flags::m_def,
         masculine_determiners(),
         hd_data::group_fg_masculine_t2_excluded,
         hd_data::group_fg_masculine_t0_excluded,
         {}},
        {LIST_B_STR_ADJ_NOUN_SREDEN, &adjective_flags::n_def, neuter_determiners(), {}, {}, {}},
    }}};
    return p;
}

// The word is one of the set's, without regard to case.
bool fg_in(std::string_view word, hd_group set) {
    return std::any_of(set.begin(), set.end(),
                       [word](const char* x) { return equal_nocase(word, std::string_view(x)); });
}

bool fg_white(char c) { return white_only(std::string_view(&c, 1)) != 0; }

// A white character, an em dash and a white character at position 0 or 1 of the separator, or
// at position 2 of one of five or more characters.
bool fg_spaced_dash(std::string_view sep) {
    const auto at = [sep](std::size_t i) {
        return sep.size() >= i + 3 && fg_white(sep[i]) && sep[i + 1] == FG_EM_DASH &&
               fg_white(sep[i + 2]);
    };
    return at(0) || at(1) || (sep.size() >= 5 && at(2));
}

// A line end followed by an em dash, directly or after a tab: W0 opens a line of dialogue.
bool fg_opens_dialogue_line(std::string_view sep) {
    for (std::size_t i = 0; i + 1 < sep.size(); ++i) {
        if (sep[i] != FG_CR) continue;
        if (sep[i + 1] == FG_EM_DASH) return true;
        if (sep[i + 1] == FG_TAB && i + 2 < sep.size() && sep[i + 2] == FG_EM_DASH) return true;
    }
    return false;
}

std::optional<std::string_view> fg_list_form(int list, std::string_view w0) {
    std::optional<std::string_view> form = list_entry_value(list, w0);
    if (form && form->empty()) form.reset();
    return form;
}

// ---- agreement with a determiner two words back ----

bool fg_family_writes(const stress_window& w, const fg_family& f) {
    const sen_pos t = w.t0;
    const bool adjective_context =
        w.a[2].*f.definite && hd_any_pattern(iz3, t - 1, hd_data::group_fg_clitics_se);
    const bool determiner_context = iz3(t - 2, f.determiners.c_str()) != 0 &&
                                    hd_any_pattern(iz3, t - 1, hd_data::group_fg_clitics);
    if (!adjective_context && !determiner_context) return false;
    if (looks_like_a_name(w, 2)) return false;
    if (hd_any_pattern(iz2, t - 2, f.t2_exclusions) || hd_any_pattern(iz2, t, f.t0_exclusions))
        return false;
    return !noun_could_agree_instead(w) || hd_any_pattern(iz2, t, f.before_noun);
}

void fg_determiner_agreement(stress_window& w) {
    if (w.before < 2 || !w.stress_slot.empty()) return;
    for (const fg_family& f : fg_pats().families) {
        const std::optional<std::string_view> form = fg_list_form(f.list, w.w0);
        if (!form) continue;
        w.concat_verdict = concat_verdict_of(w, *form);
        if (fg_family_writes(w, f) && w.concat_verdict != '+') w.stress_slot = *form;
    }
}

// ---- what the word before signals ----

bool fg_w1_signal(const stress_window& w) {
    const std::string_view w1 = w.w_minus[1];
    const sen_pos t1 = w.t0 - 1;
    if (fg_in(w1, hd_data::words_fg_li)) return false;
    return list_holds(LIST_B_BULGARIAN_192_VERB, w1) || (w.a[1].sg && !w.a[1].special0) ||
           fg_in(w1, hd_data::words_fg_so_then) ||
           (TypeHas(w1, ROW_189) != 0 && !hd_any_pattern(iz2, t1, hd_data::group_fg_ni)) ||
           (TypeHas(w1, ROW_191) != 0 &&
            !hd_any_pattern(iz2, t1, hd_data::group_fg_not_after_191)) ||
           TypeHas(w1, ROW_192) != 0;
}

// ---- the imperatives of a dialogue line ----

bool fg_no_command_here(const stress_window& w) {
    const sen_pos t = w.t0;
    if (fg_in(w.w_plus[1], hd_data::words_fg_li)) return true;
    if (fg_in(w.w0, hd_data::words_fg_never_commands)) return true;
    if (w.clause_len == 1 && fg_in(w.w0, hd_data::words_fg_alone_no_command)) return true;
    if (hd_any_pattern(iz2, t, hd_data::group_fg_no_command_phrases)) return true;
    // "— Обади се Иван": the verb of the one who calls, not a command.
    const auto named_or_unknown = [](std::string_view word, bool adjective_counts) {
        return TypeHasAscii(word, ascii_proper) >= 0 || TypeHasAscii(word, ascii_noun) >= 0 ||
               (adjective_counts && TypeHasAscii(word, ascii_adj) >= 0) ||
               !list_holds(LIST_B_BULGARIAN, word);
    };
    if (hd_any_pattern(iz2, t, hd_data::group_fg_called) && w.after >= 2 &&
        named_or_unknown(w.bare_plus[2], true))
        return true;
    return hd_any_pattern(iz2, t, hd_data::group_fg_called_me) && w.after >= 3 &&
           (named_or_unknown(w.bare_plus[3], false) ||
            TypeHasAscii(w.bare_plus[2], ascii_adj) >= 0);
}

void fg_dialogue_imperative(stress_window& w) {
    if (!w.stress_slot.empty() || gl_AUTO_STRESS_AGGRESSIVE == 0 || !fg_opens_dialogue_line(w.s0))
        return;
    const std::optional<std::string_view> form = fg_list_form(LIST_B_STR_VERB_IMPERATIVE, w.w0);
    if (form && !fg_no_command_here(w)) w.stress_slot = *form;
}

// ---- a speaker's verb after a dash ----

void fg_speaker_verb_after_dash(stress_window& w, const stress_frame& frame) {
    if (!w.stress_slot.empty()) return;
    const bool after_adverb_se = w.before >= 2 && fg_spaced_dash(w.s_minus[2]) &&
                                 TypeHas(w.w_minus[2], ROW_ADVERB) != 0 &&
                                 fg_in(w.w_minus[1], hd_data::words_fg_se);
    if (!w.dash_before && !after_adverb_se) return;
    if (homograph_rows(hd_data::table_fg_speaker_after_dash, w, frame)) return;
    if (after_adverb_se) homograph_rows(hd_data::table_fg_speaker_after_adverb, w, frame);
}

}  // namespace

void first_rule_groups(stress_window& w, const stress_frame& frame) {
    fg_determiner_agreement(w);
    if (w.stress_slot.empty() && w.before >= 1) w.w1_signal = fg_w1_signal(w);
    // The noun flags of W+1 are only for the rules of a word still undecided.
    if (!w.stress_slot.empty()) w.n_plus1 = noun_flags{};
    w.dash_before = fg_spaced_dash(w.s0);
    fg_dialogue_imperative(w);
    fg_speaker_verb_after_dash(w, frame);
    if (w.stress_slot.empty() && fg_in(w.w0, hd_data::words_fg_prosti) &&
        hd_any_pattern(iz1, w.t0 + 1, hd_data::group_fg_me))
        w.stress_slot = hd_data::words_fg_prosti_form[0];
    w.count_context = false;
    w.count_context_strict = false;
}
