// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/candidates.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "corpus/anchor_window.h"
#include "corpus/sets/catalogue.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "morphology/lemma_sets.h"

namespace {

// The families whose translations are reduced by a treatment of their own; every other family
// is taken word by word.
constexpr int FAMILY_REFLEXIVE = 15;
constexpr int FAMILY_VERB_RARE = 48;

enum class treatment : std::uint8_t {
    noun,
    adjective,
    verb,
    reflexive,
    adverb,
    name,
    word_by_word
};

treatment treatment_of(int family) {
    switch (family) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case FAMILY_RARE_FIRST:
            return treatment::noun;
        case FAMILY_ADJ:
        case 24:
        case 45:
        case 46:
        case 11:
        case 12:
            return treatment::adjective;
        case FAMILY_VERB_AZ:
        case FAMILY_VERB_DA:
        case FAMILY_VERB_RARE:
            return treatment::verb;
        case FAMILY_REFLEXIVE:
            return treatment::reflexive;
        case FAMILY_ADV:
        case 47:
            return treatment::adverb;
        default:
            break;
    }
    if ((family >= FAMILY_NAME && family <= 36) || (family >= 49 && family <= 56))
        return treatment::name;
    return treatment::word_by_word;
}

// Whether a treatment reached a step that adds (perhaps nothing); a translation whose treatment
// did not is added as it stands.
enum class outcome : std::uint8_t { reached, none };

bool stop_word(std::string_view w, bool keep_the) {
    if (equal_nocase(w, "a") || equal_nocase(w, "an") || equal_nocase(w, "of")) return true;
    return !keep_the && equal_nocase(w, "the");
}

// The sets make_G4_X searches: not the summaries of genders and plurals, the hard words, the
// sentence starts and ends and the not-not family; the not family only with with_not and the
// not-real one only when broad.
bool set_searched(int set, int family, bool broad, bool with_not) {
    if (set == SET_ALL_FEM || set == SET_ALL_NEU || set == SET_ALL_PL || set == SET_HARD ||
        set == SET_HARD2 || set == SET_HARD3)
        return false;
    if (family == FAMILY_NOT) return with_not;
    if (family == FAMILY_NOT_REAL) return broad;
    return family != FAMILY_SENTENCE_START && family != FAMILY_SENTENCE_END &&
           family != FAMILY_NOTNOT;
}

// The translation of the key in the set; empty when the set does not hold the key.
std::string_view translation_in(int set, std::string_view key) {
    const arl_rec* r = find_in_set(set, key);
    if (r == nullptr || r->value == nullptr) return {};
    return r->value;
}

void put_candidate(int slot, std::string_view s) {
    if (!s.empty()) PutInG4(slot, s);
}

std::string_view cut_lemma(std::string_view s) { return s.substr(0, CANDIDATE_LEMMA_BYTES); }

// The lemma of the first analysis of a known form, else the form itself.
std::string first_lemma_or_form(std::string_view w) {
    std::string lemma;
    if (GetBgLemma(w, -1, lemma) < 0 || lemma.empty()) lemma = w;
    return std::string(cut_lemma(lemma));
}

void put_class_lemmas(int slot, std::string_view w, const ascii_pos_array& cls) {
    std::array<std::string, CANDIDATE_LEMMAS_SAME_CLASS> lemmas;
    const int n = GetLemmasSamePos(w, cls, lemmas);
    for (int i = 0; i < n; ++i) put_candidate(slot, lemmas[static_cast<std::size_t>(i)]);
}

// Word n (from 1) of a translation, blank-separated; false, after the box of Get_Nth_TokenA,
// when the translation has no such word.
bool nth_word(std::string_view v, int n, std::string& out) {
    return Get_Nth_TokenA(n, v, out, CANDIDATE_WORD_BYTES + 1) == 1;
}

// The lemma or the form of words `from` to `count` of the translation. Once a word cannot be
// taken, no later one can: the walk stops there, so its box shows once.
void put_rest_as_lemmas(int slot, std::string_view v, int from, int count) {
    std::string w;
    for (int n = from; n <= count && nth_word(v, n, w); ++n)
        put_candidate(slot, first_lemma_or_form(w));
}

// One word of a translation taken word by word: a word of gl_fixed03 as it stands, a word of
// gl_fixed_forced_bg as its forced lemma, else its lemmas that are no function word or form of
// "съм", "бъда", "имам" and "свой".
void put_word_lemmas(int slot, std::string_view w) {
    if (in_fixed(gl_fixed03, w)) {
        put_candidate(slot, w);
        return;
    }
    if (const arl_rec* forced = find_sorted<cmp_g<arl_rec>>(w, gl_fixed_forced_bg);
        forced != nullptr && forced->value != nullptr) {
        put_candidate(slot, forced->value);
        return;
    }
    std::array<std::string, CANDIDATE_LEMMAS_ALL> lemmas;
    const int n = GetLemmasAll(w, lemmas);
    for (int i = 0; i < n; ++i) {
        const std::string& l = lemmas[static_cast<std::size_t>(i)];
        if (!in_fixed(gl_sum_buda_fixed06, l)) put_candidate(slot, l);
    }
}

// Word by word: a word starts at a Latin or Bulgarian letter and runs over letters and hyphens.
void put_word_by_word(int slot, std::string_view v) {
    std::size_t i = 0;
    while (i < v.size()) {
        if (!is_member(ascii_latin_cyrillic, v[i])) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < v.size() && (is_member(ascii_latin_cyrillic, v[j]) || v[j] == '-')) ++j;
        put_word_lemmas(slot, v.substr(i, std::min(j - i, CANDIDATE_WORD_BYTES)));
        i = j;
    }
}

// A translation of several words headed by its first word: the head's candidates, then the lemma
// or the form of every further word. Word by word for one word or a first word that heads
// nothing; no outcome when the first word cannot be taken.
template <class Heads, class PutHead>
outcome put_headed(int slot, std::string_view v, Heads heads, PutHead put_head) {
    const int count = GetWordCountA(v);
    if (count <= 1) {
        put_word_by_word(slot, v);
        return outcome::reached;
    }
    std::string first;
    if (!nth_word(v, 1, first)) return outcome::none;
    if (!heads(first)) {
        put_word_by_word(slot, v);
        return outcome::reached;
    }
    put_head(first);
    put_rest_as_lemmas(slot, v, 2, count);
    return outcome::reached;
}

outcome put_noun_phrase(int slot, std::string_view v) {
    return put_headed(
        slot, v, [](std::string_view w) { return TypeHasAscii(w, ascii_noun) >= 0; },
        [slot](std::string_view w) { put_class_lemmas(slot, w, ascii_noun); });
}

outcome put_noun(int slot, std::string_view key, std::string_view v) {
    const int paradigm = noun_paradigm_of(key, v);
    if (paradigm < 0) return put_noun_phrase(slot, v);
    if (gl_CORPUS_STRICT_NOUN == 0) {
        put_class_lemmas(slot, v, ascii_noun);
        return outcome::reached;
    }
    std::string form;
    const int got = strict_noun_form(v, paradigm, form);
    if (got == 0) return put_noun_phrase(slot, v);
    if (got != 1 || form.empty()) return outcome::none;
    put_candidate(slot, cut_lemma(form));
    return outcome::reached;
}

outcome put_adjective(int slot, int family, std::string_view v) {
    const std::string_view s = without_degree(v);
    const bool adjective_family = family != 11 && family != 12;
    if (adjective_family && TypeHasAscii(s, ascii_adj) >= 0)
        put_class_lemmas(slot, s, ascii_adj);
    else if (!adjective_family && TypeHas(s, ROW_ADVERB) != 0)
        put_candidate(slot, s);
    else
        put_word_by_word(slot, v);
    return outcome::reached;
}

const ascii_pos_array& verb_class(int family) {
    if (family == FAMILY_VERB_AZ) return ascii_verb_az;
    if (family == FAMILY_VERB_DA) return ascii_verb_da;
    return ascii_verb;
}

// A verb of rows 250 or 251 adds nothing unless broad; family 48 never takes row 251.
bool verb_row_left_out(int family, int row, bool broad) {
    if (row == ROW_142) return !broad && (family == FAMILY_VERB_AZ || family == FAMILY_VERB_RARE);
    if (row == ROW_143) return family == FAMILY_VERB_RARE || (!broad && family == FAMILY_VERB_DA);
    return false;
}

outcome put_verb(int slot, int family, std::string_view v, bool broad) {
    const ascii_pos_array& cls = verb_class(family);
    if (const int row = TypeHasAscii(v, cls); row >= 0) {
        if (!verb_row_left_out(family, row, broad)) put_class_lemmas(slot, v, cls);
        return outcome::reached;
    }
    return put_headed(
        slot, v, [&cls](std::string_view w) { return TypeHasAscii(w, cls) >= 0; },
        [slot](std::string_view w) { put_class_lemmas(slot, w, ascii_verb); });
}

// "се" and the verb: the verb's lemmas, then the further words; "се" itself is no candidate.
outcome put_reflexive(int slot, std::string_view v) {
    const int count = GetWordCountA(v);
    if (count >= 2) {
        std::string verb;
        if (!nth_word(v, 2, verb)) return outcome::none;
        if (TypeHasAscii(verb, ascii_verb) >= 0) {
            put_class_lemmas(slot, verb, ascii_verb);
            put_rest_as_lemmas(slot, v, 3, count);
            return outcome::reached;
        }
    }
    put_word_by_word(slot, v);
    return outcome::reached;
}

outcome put_adverb(int slot, std::string_view v) {
    if (TypeHas(v, ROW_ADVERB) != 0) {
        put_candidate(slot, v);
        return outcome::reached;
    }
    return put_headed(
        slot, v, [](std::string_view w) { return TypeHas(w, ROW_ADVERB) != 0; },
        [slot](std::string_view w) { put_candidate(slot, first_lemma_or_form(w)); });
}

// Every word of a name of several words as it stands; a one-word name is added whole.
outcome put_name(int slot, std::string_view v) {
    const int count = GetWordCountA(v);
    std::string w;
    if (count < 2 || !nth_word(v, 1, w)) return outcome::none;
    put_candidate(slot, w);
    for (int n = 2; n <= count && nth_word(v, n, w); ++n) put_candidate(slot, w);
    return outcome::reached;
}

outcome put_by_family(int slot, int family, std::string_view key, std::string_view v, bool broad) {
    switch (treatment_of(family)) {
        case treatment::noun:
            return put_noun(slot, key, v);
        case treatment::adjective:
            return put_adjective(slot, family, v);
        case treatment::verb:
            return put_verb(slot, family, v, broad);
        case treatment::reflexive:
            return put_reflexive(slot, v);
        case treatment::adverb:
            return put_adverb(slot, v);
        case treatment::name:
            return put_name(slot, v);
        case treatment::word_by_word:
            break;
    }
    put_word_by_word(slot, v);
    return outcome::reached;
}

// The lemma that b_bulgarian_lemma gives the translation; false when it gives none.
bool put_listed_lemma(int slot, std::string_view v) {
    const auto lemma = list_entry_value(LIST_B_BULGARIAN_LEMMA, v);
    if (!lemma.has_value() || lemma->empty()) return false;
    put_candidate(slot, *lemma);
    return true;
}

void finish_slot(int slot) {
    FinishGmakeAlphaCase4(slot);
    g_rec* floor = g_floor4[static_cast<std::size_t>(slot)];
    g_rec* nd = g_nd4[static_cast<std::size_t>(slot)];
    if (floor != nullptr && nd > floor) std::sort(floor, nd, sort_less<cmp_g_strcasecmp_nm_ct>{});
}

std::span<g_rec> slot_span(int slot) {
    g_rec* floor = g_floor4[static_cast<std::size_t>(slot)];
    g_rec* nd = g_nd4[static_cast<std::size_t>(slot)];
    if (floor == nullptr || nd == nullptr || nd <= floor) return {};
    return {floor, static_cast<std::size_t>(nd - floor)};
}

g_rec* short_match_in(std::span<g_rec> records, std::string_view word) {
    for (g_rec& r : records) {
        const std::string_view s = r.str;
        if (s.size() >= word.size() && equal_nocase(s.substr(0, word.size()), word)) return &r;
        if (s.size() == SHORT_MATCH_BYTES && equal_nocase(s, word.substr(0, SHORT_MATCH_BYTES)))
            return &r;
    }
    return nullptr;
}

// The key under which a noun form is looked up: its lemma for its first noun paradigm, with the
// strict-noun flag the form its gender and slot choose; empty when the flag is on and the noun
// information cannot be had.
std::string noun_key(std::string_view word, int paradigm) {
    std::string lemma;
    GetBgLemma(word, paradigm, lemma);
    if (gl_CORPUS_STRICT_NOUN == 0) return lemma;
    std::string form;
    const int got = strict_noun_form(word, paradigm, form);
    if (got == 0) return {};
    return got == 1 ? form : lemma;
}

// Calls f on each Bulgarian word of the text (a run of Bulgarian letters and hyphens, a lone
// hyphen too) with its byte offset in the text.
template <class F>
void for_each_bulgarian_word(std::string_view text, F f) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (!is_member(ascii_cyrillic, text[i]) && text[i] != '-') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && (is_member(ascii_cyrillic, text[j]) || text[j] == '-')) ++j;
        f(text.substr(i, j - i), i);
        i = j;
    }
}

// The lemma a word of a sentence adds as missing, or empty when the word is explained.
std::string missing_lemma(std::string_view word, std::span<const g_rec> known) {
    const auto is_known = [known](std::string_view x) {
        return find_sorted<cmpcase_in_g>(x, known) != nullptr;
    };
    const std::string_view s = po_nai(word);
    if (s.size() != word.size() && is_known(word)) return {};
    std::array<std::string, CANDIDATE_LEMMAS_ALL> found;
    const auto lemmas = std::span(found).first(static_cast<std::size_t>(GetLemmasAll(s, found)));
    for (const std::string& l : lemmas)
        if (in_fixed(gl_sum_buda_fixed06, l) || is_known(l)) return {};
    if (lemmas.empty()) return {};
    if (lemmas.size() == 1) return lemmas[0];
    std::string_view preferred;
    for (const std::string& l : lemmas)
        if (const arl_rec* p = find_sorted<cmp_g<arl_rec>>(l, gl_fixed_preferred_lemma);
            p != nullptr && p->value != nullptr)
            preferred = p->value;
    const bool among = std::ranges::any_of(
        lemmas, [preferred](const std::string& l) { return equal_nocase(l, preferred); });
    return !preferred.empty() && among ? std::string(preferred) : lemmas[0];
}

constexpr auto MI = cp1251("ми");

}  // namespace

void make_G4_X(std::string_view word, int slot, bool append, bool broad, bool with_not) {
    if (!append) ResetGmake4(slot);
    if (stop_word(word, broad)) return;
    const std::string key = possessive_key(word);
    for (int set = 0; set < C_GLOB_CT; ++set) {
        const int family = family_of(set);
        if (!set_searched(set, family, broad, with_not)) continue;
        const std::string_view v = translation_in(set, key);
        if (v.empty()) continue;
        if (!broad && ((family == FAMILY_VERB_AZ && in_fixed(gl_fixed_sum, v)) ||
                       (family == FAMILY_VERB_DA && in_fixed(gl_fixed_buda, v))))
            continue;
        if (put_listed_lemma(slot, v)) continue;
        if (put_by_family(slot, family, key, v, broad) == outcome::none) put_candidate(slot, v);
    }
    if (!append) finish_slot(slot);
}

void make_G4_X_Real_NotNot(std::string_view word, int slot, bool append, int which) {
    if (!append) ResetGmake4(slot);
    if (stop_word(word, false)) return;
    const std::string key = possessive_key(word);
    const int family = which == WHICH_NOT_REAL ? FAMILY_NOT_REAL
                       : which == WHICH_NOTNOT ? FAMILY_NOTNOT
                       : which == WHICH_NOT    ? FAMILY_NOT
                                               : -1;
    if (family < 0) oops_box(nullptr, u"DDD");
    for (int set = 0; set < C_GLOB_CT && family >= 0; ++set) {
        if (family_of(set) != family) continue;
        const std::string_view v = translation_in(set, key);
        if (!v.empty() && !put_listed_lemma(slot, v)) put_word_by_word(slot, v);
    }
    if (!append) finish_slot(slot);
}

void make_G4_X_from_array(std::string_view sentence, int slot, std::string_view except_word,
                          bool skip_except) {
    ResetGmake4(slot);
    const auto in_word = [](char c) { return is_member(ascii_latin, c) || c == '-'; };
    std::size_t i = 0;
    while (i < sentence.size()) {
        if (!in_word(sentence[i])) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < sentence.size() && in_word(sentence[j])) ++j;
        const std::string_view word = sentence.substr(i, j - i);
        if (!skip_except || !equal_nocase(word, except_word))
            make_G4_X(word, slot, true, true, true);
        i = j;
    }
    finish_slot(slot);
}

g_rec* check_in_G4_X(std::string_view word, bool short_match, int slot) {
    const std::span<g_rec> records = slot_span(slot);
    if (word.empty() || records.empty()) return nullptr;
    if (short_match && word.size() >= SHORT_MATCH_BYTES)
        if (g_rec* r = short_match_in(records, word)) return r;
    const auto look_up = [records](std::string_view x) -> g_rec* {
        return x.empty() ? nullptr : find_sorted<cmpcase_in_g>(cut_lemma(x), records);
    };
    if (g_rec* r = find_sorted<cmpcase_in_g>(word, records)) return r;
    if (const arl_rec* forced = find_sorted<cmp_g<arl_rec>>(word, gl_fixed_forced_bg);
        forced != nullptr && forced->value != nullptr)
        if (g_rec* r = look_up(forced->value)) return r;
    if (const int p = TypeHasAscii(word, ascii_noun); p >= 0)
        if (g_rec* r = look_up(noun_key(word, p))) return r;
    std::string lemma;
    const std::string_view s = without_degree(word);
    if (const int q = TypeHasAscii(s, ascii_adj); q >= 0) {
        if (equal_nocase(s, MI.view())) {
            if (g_rec* r = look_up(s)) return r;
        } else if (GetBgLemma(s, q, lemma) >= 0) {
            if (g_rec* r = look_up(lemma)) return r;
        }
    }
    if (TypeHas(s, ROW_ADVERB) != 0)
        if (g_rec* r = find_sorted<cmpcase_in_g>(s, records)) return r;
    for (const ascii_pos_array* cls : {&ascii_verb_az, &ascii_verb_da})
        if (const int t = TypeHasAscii(word, *cls); t >= 0 && GetBgLemma(word, t, lemma) >= 0)
            if (g_rec* r = look_up(lemma)) return r;
    if (GetBgLemma(word, -1, lemma) >= 0) return look_up(lemma);
    return nullptr;
}

void accrue_missing_bg_lemmas_from_string_to_G4(std::string_view text, int slot, int known_slot) {
    const std::span<const g_rec> known = slot_span(known_slot);
    for_each_bulgarian_word(text, [&](std::string_view word, std::size_t) {
        put_candidate(slot, missing_lemma(word, known));
    });
}

bool color_cyrillic_from_array(platform::Pane* pane, std::string_view text, std::string_view base,
                               std::int32_t base_pos, int slot, bool following) {
    if (gl_RTF_NEIGHBOR == 0) return false;
    const auto text_at = static_cast<std::int32_t>(text.data() - base.data());
    bool marked = false;
    for_each_bulgarian_word(text, [&](std::string_view word, std::size_t at) {
        if (check_in_G4_X(word, false, slot) == nullptr || in_fixed(gl_sum_buda_fixed06, word))
            return;
        const std::int32_t p = base_pos + text_at + static_cast<std::int32_t>(at);
        const auto l = static_cast<std::int32_t>(word.size());
        const std::int32_t first = following && l > 1 ? p + 1 : p;
        const std::int32_t end = !following && l > 1 ? p + l - 1 : p + l;
        ColorRangeOn(pane, first, end, platform::FORMAT_COLOUR,
                     following ? COLOUR_FOLLOWING_CANDIDATE : COLOUR_PRECEDING_CANDIDATE, 0);
        const std::int32_t letter = following ? p : p + l - 1;
        ColorRangeOn(pane, letter, letter + 1, platform::FORMAT_UNDERLINE, 0, EFFECT_UNDERLINE);
        marked = true;
    });
    return marked;
}
