// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/live_stress.h"

#include "engine/stress/adjective_flags.h"
#include "engine/list_lookup.h"
#include "engine/stress/homograph_tables.h"

#include <algorithm>
#include <string>

#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/type_classes.h"
#include "morphology/verb_slots.h"
#include "stress/context/preferred_stress.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/movable_stress.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_marks.h"

#include "homograph_tables.inc"

namespace {

// Works out how words near W0 are to be coloured for their stress and returns the paints as a
// list, without touching a pane. live_stress_paints first asks context_lookup, which tries keys
// made of two or three neighbouring words and may give an offset for W0, W-1 or W-2. Only when W0
// gets none, and the caller passes checked, do the word lists decide in per_word_paints.
// live_stress_checked is the matching test of a single word. A word's own colour comes before its
// stress letters in the list, so the paints have to be applied in order.
constexpr std::size_t KEY_WORD_CUT = 39;

// The first two colour a stress letter, in words of the prefer list and in others;
// COLOUR_UNDECIDED_FINAL takes the place of both when is_stress_reduction_THREE holds.
constexpr std::uint32_t PREF_COLOUR = 0xFF0099;
constexpr std::uint32_t PLAIN_COLOUR = 0x2AAAFF;
constexpr std::uint32_t COLOUR_UNDECIDED_FINAL = 0xFF55FF;
constexpr std::uint32_t COLOUR_PROBLEM = 0x2A00FF;
constexpr std::uint32_t COLOUR_PREFER = 0x271FCA;
constexpr std::uint32_t COLOUR_MANUAL = 0x007F00;
constexpr std::uint32_t COLOUR_OTHER = 0xFF55FF;
constexpr std::uint32_t COLOUR_MARKED = 0x888888;
constexpr std::uint32_t COLOUR_IMPERATIVE = 0xFF8CAD;
constexpr std::uint32_t COLOUR_FIXED_WORD = 0xB34517;

// Whether the word is one of the set's, without regard to case or byte for byte. The sets are data
// (data/homographs/live_stress.txt).
bool ls_in(std::string_view w, hd_group words) {
    return std::any_of(words.begin(), words.end(),
                       [w](const char* x) { return compare_nocase(w, x) == 0; });
}
// The byte comparison serves where letter case separates two words, such as a name and a common
// word.
bool ls_exactly(std::string_view w, hd_group words) {
    return std::any_of(words.begin(), words.end(), [w](const char* x) { return w == x; });
}

bool has_marks(std::string_view w) {
    return w.find('`') != std::string_view::npos || w.find('\'') != std::string_view::npos;
}

// The word without backquotes and apostrophes, cut for a table key.
std::string bare(std::string_view w) {
    // Marks are dropped before the cut, so they do not use up the 39 characters: 39 letters and a
    // backquote keep all their letters.
    std::string out;
    for (const char c : w)
        if (c != '`' && c != '\'') out += c;
    if (out.size() > KEY_WORD_CUT) out.resize(KEY_WORD_CUT);
    return out;
}

// A separator the table lookup reads across: one white character, or a comma marked for it.
bool lookup_separator(std::string_view s) {
    // Only a single white character passes the first test, so two blanks stop the lookup.
    return (s.size() == 1 && white_only(s) != 0) || s.find(",- ") != std::string_view::npos ||
           s.find(",/") != std::string_view::npos || s.find(",+") != std::string_view::npos;
}

// A missing neighbour reads as an empty word, which spares the callers a null test.
std::string_view word_of(const sen_rec* r) { return r == nullptr ? std::string_view() : r->word; }

// offset counts letters from the start of the unmarked word, and -1 means that the table gave
// none. preferred only affects the colouring in paint_context_word.
struct offset_found {
    int offset = -1;
    bool preferred = false;
};

// The entry of the key in b_str_concat_NO: an offset only for a "@@" value with a stress mark.
bool look_up(const std::string& key, std::string_view word, offset_found& out) {
    const arl_rec* e = b_entry(LIST_B_STR_CONCAT_NO, key);
    // The result tells whether the key is listed, not whether it gave an offset. A listed key
    // without a usable mark still ends the search in context_lookup, and the word keeps the offset
    // it had.
    if (e == nullptr) return false;
    const std::string_view value = e->value == nullptr ? std::string_view() : e->value;
    if (value.starts_with("@@")) {
        const std::string_view form = value.substr(2);
        const std::size_t mark = form.rfind('`');
        if (mark != std::string_view::npos) {
            // The mark stands before the stressed letter, so its index is that letter's index in
            // the unmarked word: "@@сп`омена" gives 2, the "о" of "спомена".
            out.offset = static_cast<int>(mark);
            std::string preferred;
            get_preferred_stress(word, preferred);
            out.preferred = !preferred.empty() && preferred == form;
        }
    }
    return true;
}

// The words before W0 as the lookup reads them: the chain of words joined to W0 by white
// separators, and what the analysis says of the words in it.
struct word_chain {
    // Only a reference, so the chain must not outlive the window it was made from.
    const live_stress_window& win;
    int depth = 1;

    // W-k is a participle; never for a word beyond the chain.
    bool participle(int k) const {
        // The test against depth also guards the pointer, since every word within the chain is
        // known to exist.
        return k <= depth && TypeVerb_PRICH(win.w[static_cast<std::size_t>(k)]->word) != 0;
    }
    // The adjective flags of W-k; none for a word beyond the chain.
    adjective_flags adjective(int k) const {
        return k <= depth ? adjective_flags_of(win.w[static_cast<std::size_t>(k)]->word, k)
                          : adjective_flags{};
    }
    // A plural context ending at W-(k-1): W-k a plural definite adjective followed by a short
    // pronoun, or a plural determiner followed by one (without "се"). The separators inside the
    // chain are white, so a word test reads as the patterns do.
    bool plural_context(int k) const {
        // k - 1 is the pronoun's place: for a word at W-2 the caller passes 4, and the pattern is
        // then W-4 followed by W-3.
        if (k > depth) return false;
        const std::string_view wk = sen_word(*win.w[static_cast<std::size_t>(k)]);
        const std::string_view next = sen_word(*win.w[static_cast<std::size_t>(k - 1)]);
        const auto clitic = [next](bool with_se) {
            return ls_in(next, hd_data::words_ls_clitics) ||
                   (with_se && ls_in(next, hd_data::words_ls_se));
        };
        return (clitic(true) && adjective(k).pl_def) ||
               (clitic(false) && ls_in(wk, hd_data::words_ls_plural_determiners));
    }
};

word_chain chain_of(const live_stress_window& win) {
    word_chain c{win};
    // A word's sep is the text before it, so w[k-1]->sep is what joins W-k to the chain. With a
    // blank before W-1 and a comma before W-2 the depth is 2. The caller must have made sure that
    // W-1 exists.
    for (int k = 2; k <= 4 && win.w[static_cast<std::size_t>(k)] != nullptr &&
                    white_only_plus(win.w[static_cast<std::size_t>(k - 1)]->sep) != 0;
         ++k)
        c.depth = k;
    return c;
}

// The next word of the text, without its marks, is a noun.
bool next_is_noun(std::string_view next_word) {
    const std::string plain = bare(next_word);
    return !plain.empty() && TypeHasAscii(plain, ascii_noun) >= 0;
}

bool is_verb(std::string_view w) { return !w.empty() && TypeHasAscii(w, ascii_verb) >= 0; }

// Where the two-word table must not decide W0, which its neighbours show to be another word.
bool two_word_w0_exception(const live_stress_window& win, const word_chain& chain) {
    // The first set that contains W0 decides alone, and later sets are not tried. W-1 must exist;
    // W-2 may be missing and then reads as empty.
    const std::string_view w0 = sen_word(*win.w[0]), w1 = sen_word(*win.w[1]),
                           w2 = word_of(win.w[2]);
    if (ls_in(w0, hd_data::words_ls_zaemi))
        return ls_in(w1, hd_data::words_ls_se) && chain.participle(2);
    if (ls_in(w0, hd_data::words_ls_lazha))
        return ls_in(w1, hd_data::words_ls_lazha_pronouns) && chain.participle(2) &&
               !ls_in(w2, hd_data::words_ls_dali);
    // The spelling exactly as listed is no exception; only one that differs from it in case can
    // be.
    if (ls_in(w0, hd_data::words_ls_stoya))
        return !ls_exactly(w0, hd_data::words_ls_stoya) && ls_in(w1, hd_data::words_ls_ako);
    if (ls_in(w0, hd_data::words_ls_beli))
        return ls_in(w1, hd_data::words_ls_pravi_forms) && next_is_noun(win.next_word);
    if (!ls_in(w0, hd_data::words_ls_spomena)) return false;
    if (ls_in(w1, hd_data::words_ls_kato)) return ls_in(w2, hd_data::words_ls_sashto);
    if (ls_in(w1, hd_data::words_ls_spomena_clitics))
        return ls_in(w2, hd_data::words_ls_spomena_minds) ||
               (IsTypeVerbOnly(w2) != 0 && !ls_in(w2, hd_data::words_ls_spomnyam));
    if (ls_in(w1, hd_data::words_ls_li)) return is_verb(w2) && !ls_in(w2, hd_data::words_ls_vi_mi);
    return false;
}

// The table lookup: the offsets it gives W-2, W-1 and W0 (index 2, 1, 0).
std::array<offset_found, 3> context_lookup(const live_stress_window& win) {
    std::array<offset_found, 3> found{};
    const auto& w = win.w;
    // Everything below reads W-1, so a missing neighbour or an unsuitable separator ends the
    // lookup here with no offsets.
    if (w[1] == nullptr || !lookup_separator(w[0]->sep)) return found;
    const word_chain chain = chain_of(win);
    const int depth = chain.depth;
    const std::string_view w0 = sen_word(*w[0]), w1 = sen_word(*w[1]), w2 = word_of(w[2]),
                           w3 = word_of(w[3]);
    bool any = false;
    if (w[2] != nullptr && lookup_separator(w[1]->sep)) {
        // The digit in front says which word of the key is stressed. For the words a, b and c,
        // "3a_b_c" asks about c, "2a_b_c" about b and "1a_b_c" about a. W0 is asked about first,
        // and the first listed key wins.
        const std::string words = bare(w2) + "_" + bare(w1) + "_" + bare(w0);
        // A word that already carries a mark is left out, as its stress needs no table.
        if (!has_marks(w0)) any = look_up("3" + words, w0, found[0]);
        const bool bili_exception =
            ls_in(w1, hd_data::words_ls_bili) && depth >= 2 && ls_in(w2, hd_data::words_ls_se) &&
            ls_in(w0, hd_data::words_ls_bili_w0) &&
            (chain.participle(3) || (chain.participle(4) && ls_in(w3, hd_data::words_ls_ste_sa)));
        if (!any && !has_marks(w1) && !bili_exception) any = look_up("2" + words, w1, found[1]);
        // W-2 is not looked up when it is spelled as the name, or when the words before it call
        // for a plural.
        const bool mini_exception = ls_in(w2, hd_data::words_ls_mini) && depth >= 3 &&
                                    (ls_exactly(w2, hd_data::words_ls_mini_name) ||
                                     chain.adjective(3).pl || chain.plural_context(4));
        // Here W-2 must be joined by white space alone; the two lookups above also accept the
        // marked commas.
        if (!any && depth >= 2 && !has_marks(w2) && !mini_exception)
            any = look_up("1" + words, w2, found[2]);
    }
    // A listed three-word key rules out the two-word keys, even if it gave no offset.
    if (any) return found;
    // With two words the digits shift: "2" now asks about W0 and "1" about W-1.
    const std::string words = bare(w1) + "_" + bare(w0);
    const bool w0_exception = two_word_w0_exception(win, chain);
    // "спомена" after "ли" or after "отново" and a verb is the aorist, stressed on its "о",
    // unless the table says otherwise.
    if (ls_in(w0, hd_data::words_ls_spomena) && !w0_exception &&
        (ls_in(w1, hd_data::words_ls_li) || (ls_in(w1, hd_data::words_ls_otnovo) && is_verb(w2))))
        found[0].offset = 2;
    // If this key is not listed, an offset set just above stays and W-1 is still looked up, so
    // both words can end up with one.
    if (!has_marks(w0) && !w0_exception && look_up("2" + words, w0, found[0])) return found;
    const bool w1_exception =
        (ls_in(w1, hd_data::words_ls_kloni) && ls_in(w0, hd_data::words_ls_kam) &&
         chain.participle(2)) ||
        (ls_in(w1, hd_data::words_ls_mini) && depth >= 3 &&
         (ls_exactly(w1, hd_data::words_ls_mini_name) || chain.adjective(2).pl ||
          chain.plural_context(3))) ||
        (ls_in(w1, hd_data::words_ls_spomena) && ls_in(w0, hd_data::words_ls_ot) && depth >= 2 &&
         ls_in(w2, hd_data::words_ls_ne));
    if (!has_marks(w1) && !w1_exception) look_up("1" + words, w1, found[1]);
    return found;
}

// Callers may pass the -1 of a missing stress, which adds nothing. A length beyond the word is
// cut: from letter 5 of a 7-letter word at most 2 are painted.
void paint(std::vector<pane_paint>& out, const sen_rec* r, int at, int length, std::uint32_t colour,
           Effect effect) {
    const auto n = static_cast<int>(sen_word(*r).size());
    if (at < 0 || at >= n) return;
    out.push_back({r->offset + at, std::min(length, n - at), colour, effect});
}

void paint_context_word(std::vector<pane_paint>& out, const sen_rec* r, const offset_found& f) {
    const std::string_view w = sen_word(*r);
    const bool prefer = in_b(LIST_B_S3_PREFER, w);
    // A word may be on several lists; the first match in this order gives the colour.
    const std::uint32_t colour = in_b(LIST_B_S3_PROBLEM, w)  ? COLOUR_PROBLEM
                                 : prefer                    ? COLOUR_PREFER
                                 : in_b(LIST_B_S3_MANUAL, w) ? COLOUR_MANUAL
                                                             : COLOUR_OTHER;
    paint(out, r, 0, static_cast<int>(w.size()), colour, Effect::bold);
    int second = -1;
    const int first = get_preferred_stress_offset(w, second);
    // A preferred form takes its letter from get_preferred_stress_offset, any other form from the
    // table's own offset.
    if (f.preferred)
        paint(out, r, first, 1, prefer ? PREF_COLOUR : PLAIN_COLOUR, Effect::bold);
    else
        paint(out, r, f.offset, 1, COLOUR_MARKED, Effect::bold);
}

bool imperative_likely(const live_stress_window& win) {
    const auto& w = win.w;
    const std::string_view w0 = sen_word(*w[0]), w1 = word_of(w[1]);
    if (ls_exactly(w0, hd_data::words_ls_prosti_name)) return true;
    // W0 counts as near the start when it opens the sentence, when one listed opening word stands
    // before it, or when a listed opening word and then one of words_ls_se_si do.
    const bool after_start =
        IsEndOfSentence(w[0]->sep) != 0 ||
        (w[1] != nullptr && IsEndOfSentence(w[1]->sep) != 0 &&
         ls_in(w1, hd_data::words_ls_opening_w1)) ||
        (w[2] != nullptr && IsEndOfSentence(w[2]->sep) != 0 && ls_in(w1, hd_data::words_ls_se_si) &&
         ls_in(word_of(w[2]), hd_data::words_ls_opening_w2));
    if (!after_start || !in_b(LIST_B_STR_VERB_IMPERATIVE, w0)) return false;
    const bool ete = w0.size() >= 4 && w0.ends_with(hd_data::words_ls_imperative_ending[0]);
    if (!ete && !ls_in(w0, hd_data::words_ls_zabelezhi)) return false;
    if (ls_in(w0, hd_data::words_ls_not_imperative_ete)) return false;
    // This last set is refused only when W-1 opens the sentence; directly after a sentence end the
    // word still counts.
    return !(ls_in(w0, hd_data::words_ls_plachete) && w[1] != nullptr &&
             IsEndOfSentence(w[1]->sep) != 0);
}

bool imperative_word(const live_stress_window& win) {
    if (win.quoted) return false;
    const std::string_view w0 = sen_word(*win.w[0]);
    bool imperative =
        in_b(LIST_B_STR_VERB_IMPERATIVE, w0) || in_b(LIST_B_STR_VERB_NONIMPERATIVE_NONVERB, w0);
    // A listed imperative whose value is marked as the preferred stress is not treated as one,
    // though words_ls_imperative_extra below can still bring it back.
    if (const arl_rec* e = b_entry(LIST_B_STR_VERB_IMPERATIVE, w0);
        imperative && e != nullptr && e->value != nullptr && is_preferred_stress(e->value) != 0)
        imperative = false;
    if (!imperative) return ls_in(w0, hd_data::words_ls_imperative_extra);
    // Only words from the two lists are held against this set; those from
    // words_ls_imperative_extra have already returned.
    return !ls_in(w0, hd_data::words_ls_not_imperative);
}

void per_word_paints(const live_stress_window& win, std::vector<pane_paint>& out) {
    const sen_rec* r = win.w[0];
    const std::string_view w = sen_word(*r);
    const int n = static_cast<int>(w.size());
    // A word already marked, or one of the fixed drop-stress words, never gets stress letters, and
    // is coloured only with gl_STRESS_COLORING_CONCAT on.
    if (w.find('`') != std::string_view::npos || in_fixed(gl_fixed_drop_stress, w)) {
        if (gl_STRESS_COLORING_CONCAT != 0) paint(out, r, 0, n, COLOUR_MARKED, Effect::bold);
        return;
    }
    // The two answers serve different ends: likely only underlines the stress letters, while
    // imperative changes the colours.
    const bool likely = imperative_likely(win);
    const bool imperative = imperative_word(win);
    int second = -1;
    const int first = get_preferred_stress_offset(w, second);
    const bool prefer = in_b(LIST_B_S3_PREFER, w);
    // A word whose final stays undecided however it is stressed shows both stress colours alike.
    const bool undecided = is_stress_reduction_THREE(w) != 0;
    const std::uint32_t pref_colour = undecided ? COLOUR_UNDECIDED_FINAL : PREF_COLOUR;
    const std::uint32_t plain_colour = undecided ? COLOUR_UNDECIDED_FINAL : PLAIN_COLOUR;
    const Effect stress_effect =
        in_fixed(gl_fixed_last_phase, w) || likely ? Effect::underline : Effect::bold;
    // Bold and underline go in as separate paints of the same letter. second may be -1, which
    // paint ignores; the callers test first themselves.
    const auto stress_letters = [&](std::uint32_t colour, bool second_underlined) {
        paint(out, r, first, 1, colour, Effect::bold);
        if (stress_effect == Effect::underline) paint(out, r, first, 1, colour, Effect::underline);
        paint(out, r, second, 1, colour, Effect::bold);
        if (stress_effect == Effect::underline || second_underlined)
            paint(out, r, second, 1, colour, Effect::underline);
    };
    // The cases from here on are tried in order and each one returns, so a word on several lists
    // is painted by the first that fits.
    if (ls_exactly(w, hd_data::words_ls_dyo) || ls_in(w, hd_data::words_ls_fixed_words)) {
        paint(out, r, 0, n, COLOUR_FIXED_WORD, Effect::bold);
        return;
    }
    if (in_b(LIST_B_S3_PROBLEM, w) || ls_in(w, hd_data::words_ls_problem_words)) {
        paint(out, r, 0, n, imperative ? COLOUR_IMPERATIVE : COLOUR_PROBLEM, Effect::bold);
        if (ls_in(w, hd_data::words_ls_no_stress_letters) || first < 0) return;
        // An imperative gets the problem colour on its letter because the word itself has just
        // been given the imperative colour.
        const std::uint32_t colour = imperative ? COLOUR_PROBLEM
                                     : !prefer  ? plain_colour
                                                : pref_colour;
        // The second stress is underlined only when neither the prefer list nor an imperative
        // reading favours one of the two.
        stress_letters(colour, !prefer && !imperative);
        return;
    }
    if (prefer) {
        paint(out, r, 0, n, imperative ? COLOUR_IMPERATIVE : COLOUR_PREFER, Effect::bold);
        const arl_rec* e = b_entry(LIST_B_S3_PREFER, w);
        if (first >= 0 && e != nullptr && e->value != nullptr) stress_letters(pref_colour, false);
        return;
    }
    if (in_b(LIST_B_S3_MANUAL, w)) {
        std::uint32_t colour = COLOUR_PROBLEM;
        if (ls_in(w, hd_data::words_ls_manual_green))
            colour = COLOUR_MANUAL;
        else if (ls_in(w, hd_data::words_ls_manual_other))
            colour = COLOUR_OTHER;
        else if (ls_in(w, hd_data::words_ls_pomezhdu))
            colour = COLOUR_PREFER;
        paint(out, r, 0, n, colour, Effect::bold);
        // Only the words_ls_pomezhdu case sets this colour, and it shows no stress letters.
        if (colour == COLOUR_PREFER) return;
        // A manual word shows its letters only when it has at least two possible stresses; with
        // one there is nothing to choose.
        if (get_ct_stress(w) >= 2 && first >= 0) stress_letters(plain_colour, false);
        return;
    }
    // Reached by words on none of the three lists, for instance one checked only for its ambiguous
    // ending.
    paint(out, r, 0, n, COLOUR_OTHER, Effect::bold);
    if (first >= 0) stress_letters(plain_colour, false);
}

}  // namespace

bool live_stress_checked(std::string_view word) {
    const bool has_mark =
        word.find('`') != std::string_view::npos || in_fixed(gl_fixed_drop_stress, word);
    // Marked and listed words skip the costlier test of the ending below.
    const bool listed = in_b(LIST_B_S3_BULK, word) || in_b(LIST_B_S3_MANUAL, word);
    bool ending_ambiguous = false;
    if (!has_mark && !listed) {
        const auto ends = [word](std::size_t k, std::size_t min) {
            return word.size() >= min && word.ends_with(hd_data::words_ls_endings[k]);
        };
        // The second number is the shortest word accepted for that ending, so the first ending
        // needs a word of at least 4 letters.
        if (ends(0, 4) || ends(1, 3) || ends(2, 1) || ends(3, 1)) {
            std::string stressed;
            if (get_stress_from_nonlemma(word, stressed) != 0 &&
                stressed.find('`') != std::string::npos)
                ending_ambiguous = reduction({}, {}, stressed, nullptr) == REDUCTION_UNDECIDED;
        }
    }
    // The skip list overrides all the reasons above, even a mark in the word, except for
    // words_ls_dosaden.
    if (in_b(LIST_B_S3_SKIP, word) && !ls_in(word, hd_data::words_ls_dosaden)) return false;
    return has_mark || ending_ambiguous || listed;
}

std::vector<pane_paint> live_stress_paints(const live_stress_window& window, bool checked) {
    std::vector<pane_paint> out;
    // W0 has to be tested here, because context_lookup reads its separator at once.
    if (gl_TEXT_COLORING == 0 || window.w[0] == nullptr) return out;
    const std::array<offset_found, 3> found = context_lookup(window);
    for (std::size_t k = 0; k < found.size(); ++k)
        if (found[k].offset >= 0 && window.w[k] != nullptr)
            paint_context_word(out, window.w[k], found[k]);
    // Paints from the context do not depend on checked; only this fallback does. A key that was
    // listed without an offset leaves W0 at -1 and so also ends up here.
    if (checked && found[0].offset < 0) per_word_paints(window, out);
    return out;
}
