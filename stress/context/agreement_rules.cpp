// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/agreement_rules.cpp: number and gender of the words before, and the word looked
// up with one or two neighbours in the two- and three-word stress table.
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "morphology/noun_facts.h"
#include "morphology/type_classes.h"
#include "stress/context/concat_no.h"
#include "stress/context/phrase_match.h"
#include "stress/context/phrase_stress.h"
#include "stress/word/stress_marks.h"

#include <string>
#include <string_view>

namespace {

// Collects number and gender facts from the one or two words before the current word, then looks
// the word up with its neighbours and puts the chosen value into c.rule_result. The facts are set
// first, because checks made during the lookup read them back from the shared phrase_context.
// Three-word keys come before two-word keys, the risky two-word ones come last, and the first
// accepted value ends the search. The flags at the head of a value decide which kind of key may
// use it.
#define ANY(w, utf8) one_of(w, cp1251(utf8).view())

// An uncut risky key holds at most this many bytes.
constexpr std::size_t RISKY_KEY_MAX = 127;

// The defaults describe a word without an adjective reading, and slot stays at -1 for it.
struct adjective_facts {
    bool adjective = false;
    bool plural = false;
    bool feminine = false;
    int slot = -1;
};

// What the word, past a "по-" or "най-" prefix, says as an adjective.
adjective_facts adjective_of(std::string_view word) {
    adjective_facts f;
    const std::string_view x = po_nai(word);
    if (x.empty()) return f;
    const int r = TypeHasAscii(x, ascii_adj);
    // ROW_89A is turned away like a word of no adjective class, so its caller sees only the
    // defaults.
    if (r < 0 || r == ROW_89A) return f;
    grammar_facts g{};
    if (GetAdjInfo(g, r, x) == 0) return f;
    f.adjective = true;
    f.slot = g.slot;
    // In the three ROW_78 rows slot 0 counts as plural even when GetAdjInfo reports no plural.
    f.plural = g.plural != 0 || ((r == ROW_78 || r == ROW_78T || r == ROW_78N) && g.slot == 0);
    f.feminine = !f.plural && g.gender == GENDER_FEMININE;
    return f;
}

void agreement_facts(phrase_context& c) {
    // Cleared up front because the branches below may not run: the first word of a phrase gets no
    // facts, and the second gets p1_plural alone.
    c.p1_plural = c.p2_plural = c.p2_plural_definite = c.p2_feminine = c.plural_context = false;
    if (c.index >= 2) c.p1_plural = adjective_of(c.P(1)).plural;
    if (c.index >= 3) {
        const adjective_facts p2 = adjective_of(c.P(2));
        c.p2_plural = p2.plural;
        c.p2_plural_definite = p2.plural && p2.slot == LAST_ADJECTIVE_SLOT;
        c.p2_feminine = p2.adjective && p2.feminine;
        const bool p1_i = ANY(c.Pw(1), "и`");
        // Two routes lead here: a definite plural adjective or a plural determiner, each followed
        // by a short pronoun. "се" is accepted only on the adjective route. The marked "и`" is
        // tested on the written form, apart from the unmarked words.
        c.plural_context =
            (c.p2_plural_definite && (ANY(c.P(1), "ми|ти|й|му|ни|ви|им|си|се") || p1_i)) ||
            (find_sorted<cmp_simple>(c.P(2), gl_plural_determiners) != nullptr &&
             (ANY(c.P(1), "ми|ти|й|му|ни|ви|им|си") || p1_i));
    }
}

bool cyrillic_or_mark(char ch) {
    return is_member(ascii_cyrillic, ch) || ch == STRESS_MARK || ch == HALF_STRESS_MARK;
}

// The value of a three-word key as the table flags it, into out; false when it gives nothing.
// `refuse` set refuses a value flagged "@@".
bool accept_three(std::string_view v, bool refuse, std::string& out) {
    // The double flags are tested before the single ones. Otherwise "@@x" would lose only one sign
    // and come out as "@x", and "##x" would be refused as "#".
    if (v.starts_with("@@")) {
        if (refuse) return false;
        v.remove_prefix(2);
    } else if (v.starts_with("@")) {
        v.remove_prefix(1);
    } else if (v.starts_with("##")) {
        if (v.size() < 3 || !cyrillic_or_mark(v[2])) return false;
        v.remove_prefix(2);
    } else if (v.starts_with("#")) {
        return false;
    }
    // A value made of a flag alone, such as "@", leaves nothing here and counts as no value, so
    // the caller goes on to its next key.
    out.assign(v.substr(0, RULE_RESULT_MAX));
    return !out.empty();
}

// A two-word key takes an unflagged value, or one flagged "##" before a letter or a mark.
bool accept_two(std::string_view v, std::string& out) {
    // Values flagged "@" are left to the risky lookups, which take no others.
    if (v.starts_with("@")) return false;
    if (v.starts_with("#")) {
        if (!v.starts_with("##") || v.size() < 3 || !cyrillic_or_mark(v[2])) return false;
        v.remove_prefix(2);
    }
    out.assign(v.substr(0, RULE_RESULT_MAX));
    return !out.empty();
}

// A risky two-word key takes only a value flagged "@" or "@@".
bool accept_risky(std::string_view v, std::string& out) {
    if (!v.starts_with("@")) return false;
    v.remove_prefix(v.starts_with("@@") ? 2 : 1);
    out.assign(v.substr(0, RULE_RESULT_MAX));
    return !out.empty();
}

// The value of the key in b_str_concat_NO; empty when it has none.
std::string_view lookup(const std::string& key) { return list_value(LIST_B_STR_CONCAT_NO, key); }

std::string key3(char digit, std::string_view a, std::size_t ca, std::string_view b, std::size_t cb,
                 std::string_view d, std::size_t cd) {
    // The digit gives the place of the current word among the three: '2' with the words a, b and d
    // makes "2a_b_d", where b is the current word.
    return std::string(1, digit) + cut_copy(a, ca) + "_" + cut_copy(b, cb) + "_" + cut_copy(d, cd);
}

std::string key2(char digit, std::string_view a, std::size_t ca, std::string_view b,
                 std::size_t cb) {
    return std::string(1, digit) + cut_copy(a, ca) + "_" + cut_copy(b, cb);
}

bool participle_or_gerund(std::string_view w) { return verb_in_slots(w, 20, 57); }

// "мини" is the plural noun, not the verb, where the words before make a plural.
bool mini_plural(const phrase_context& c) {
    return ANY(c.written, "мини") && c.index >= 2 &&
           (c.typed == cp1251("Мини").view() || c.p1_plural || c.plural_context);
}

// The mind and body nouns before "<pronoun> спомена".
bool mind_noun(std::string_view written, std::string_view plain) {
    const arl_rec* r = find_sorted<cmp_g<arl_rec>>(plain, gl_spomena_mind_nouns);
    if (r == nullptr) return false;
    // A row valued "plain" is satisfied by the plain form; for other rows the written form must
    // equal the key too, apart from case.
    if (std::string_view(r->value) == "plain") return true;
    return equal_nocase(written, r->key);
}

// Lists the contexts in which a key ending in the current word must not take its risky value.
// Tests that look two words back depend on third, since the second word of a phrase has only one
// word before it.
bool risky_last_blocked(const phrase_context& c) {
    const std::string& w = c.written;
    const std::string& p1 = c.P(1);
    const std::string& p1w = c.Pw(1);
    const bool third = c.index >= 3;
    if (ANY(w, "заеми") && ANY(p1w, "се") && third && participle_or_gerund(c.P(2))) return true;
    if (ANY(w, "лъжа") && ANY(p1w, "се|те|т'е|го|я|'я|ги|ви") && third &&
        participle_or_gerund(c.P(2)) && !ANY(c.P(2), "дали"))
        return true;
    if (ANY(w, "спомена") && third) {
        if (!ANY(p1w, "като") && (ANY(p1, "ми|му|й|ти|ни|ви") || ANY(p1w, "и`")) &&
            (mind_noun(c.Pw(2), c.P(2)) || (only_verb(c.Pw(2)) && !ANY(c.Pw(2), "спомням"))))
            return true;
        if (ANY(p1, "ли") && has_verb_reading(c.Pw(2)) && !ANY(c.Pw(2), "ви|ми")) return true;
        if (ANY(p1w, "като") && ANY(c.Pw(2), "също")) return true;
    }
    if (ANY(w, "бели") && !c.Nw(1).empty() &&
        find_sorted<cmp_simple>(p1, gl_pravya_forms) != nullptr && has_class(c.N(1), ascii_noun))
        return true;
    // Typed exactly as lower-case "стоя" the word is let through; with a capital, for instance, it
    // is blocked after "ако".
    return ANY(w, "стоя") && ANY(p1w, "ако") && c.typed != cp1251("стоя").view();
}

// The counterpart for keys that begin with the current word: in "не спомена от" it returns true,
// and the risky value is passed over.
bool risky_first_blocked(const phrase_context& c) {
    const std::string& w = c.written;
    const bool second = c.index >= 2;
    if (ANY(w, "клони") && ANY(c.Nw(1), "към") && second && participle_or_gerund(c.P(1)))
        return true;
    if (mini_plural(c)) return true;
    return ANY(w, "спомена") && ANY(c.Nw(1), "от") && second && ANY(c.Pw(1), "не|н'е");
}

// "били" after "се" and a participle, before a preposition or a like word, is not the noun.
bool byli_refused(const phrase_context& c) {
    if (!ANY(c.written, "били") || c.index < 3 || !ANY(c.Pw(1), "се")) return false;
    if (find_sorted<cmp_simple>(c.Nw(1), gl_byli_block_next) == nullptr && !ANY(c.N(1), "помежду"))
        return false;
    // The participle stands right before "се", or one word further back with "сте" or "са" between
    // them, which needs a fourth word.
    return participle_or_gerund(c.P(2)) ||
           (c.index >= 4 && ANY(c.Pw(2), "сте|са") && participle_or_gerund(c.P(3)));
}

void ngram_keys(phrase_context& c) {
    constexpr std::size_t W = CONC_NO_WORD_CUT;
    constexpr std::size_t T = CONC_NO_TARGET_CUT;
    const std::string& w = c.written;
    std::string& out = c.rule_result;
    std::string_view v;
    if (c.index >= 3 && !(v = lookup(key3('3', c.P(2), W, c.P(1), W, w, T))).empty() &&
        accept_three(v, false, out))
        return;
    // byli_refused turns down only values flagged "@@"; another value of the same key still
    // applies. A refusal does not end the search, and the shorter keys follow.
    if (c.index >= 2 && !c.Nw(1).empty() &&
        !(v = lookup(key3('2', c.P(1), W, w, T, c.N(1), W))).empty() &&
        accept_three(v, byli_refused(c), out))
        return;
    if (!c.Nw(2).empty() && !(v = lookup(key3('1', w, T, c.N(1), W, c.N(2), W))).empty() &&
        accept_three(v, mini_plural(c), out))
        return;
    if (c.index >= 2 && !(v = lookup(key2('2', c.P(1), W, w, T))).empty() && accept_two(v, out))
        return;
    if (!c.Nw(1).empty() && !(v = lookup(key2('1', w, T, c.N(1), W))).empty() && accept_two(v, out))
        return;
    // Comes after the ordinary keys, so a value they accept wins over this fixed form.
    if (ANY(c.Nw(1), "че") && ANY(w, "твърдите")) {
        out.assign(cp1251("твърд`ите").view());
        return;
    }
    if (c.index >= 2) {
        if (ANY(w, "спомена") && ANY(c.P(1), "отново") && c.index >= 3 &&
            has_verb_reading(c.Pw(2))) {
            out.assign(cp1251("сп`омена").view());
            return;
        }
        // Here the whole key is cut, not each word to its own limit. With words of 100 and 60
        // bytes the key keeps the digit, the first word, the separator and 25 bytes of the second
        // word, 127 in all.
        if (!risky_last_blocked(c) &&
            !(v = lookup(
                  cut_copy(key2('2', c.P(1), RISKY_KEY_MAX, w, RISKY_KEY_MAX), RISKY_KEY_MAX)))
                 .empty() &&
            accept_risky(v, out))
            return;
    }
    if (!c.Nw(1).empty() && !risky_first_blocked(c) &&
        !(v = lookup(cut_copy(key2('1', w, RISKY_KEY_MAX, c.N(1), RISKY_KEY_MAX), RISKY_KEY_MAX)))
             .empty())
        accept_risky(v, out);
}

}  // namespace

void agreement_and_ngram_rules(phrase_context& c) {
    agreement_facts(c);
    ngram_keys(c);
}

#undef ANY
