// SPDX-License-Identifier: GPL-2.0-or-later
// The rule stage of the phrase study. Each rule reads the occurrence state that the study took
// and the morphology; the words, patterns and texts are in tools/phrase_data.h.
#include "tools/phrase_rules.h"

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/token_patterns.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "morphology/paradigms.h"
#include "morphology/type_classes.h"
#include "morphology/verb_slots.h"
#include "stress/context/type_codes.h"
#include "stress/context/verb_after_da.h"
#include "stress/context/verb_forbidden.h"
#include "tools/phrase_data.h"

namespace {

namespace pd = phrase_data;

// A capitalised word of at most this many bytes may be a name.
constexpr std::size_t CAPITAL_SHORT = 6;
// Looks at the first byte only, which holds a whole letter in the tables used here. An empty word
// is not capitalised, so a missing neighbour passes the name tests.
bool starts_capital(std::string_view w) {
    return !w.empty() && is_member(ascii_cyrillic_upper, w[0]);
}

// Words listed here do not count as a following noun even when they have a noun reading; next_noun
// and the flag n of the clitic rules both ask this.
bool one_of_fifteen(std::string_view w) {
    for (const char* x : pd::NEXT_NOUN_EXCEPTIONS)
        if (phrase_is(w, x)) return true;
    return false;
}

// The words and tokens of an occurrence by their distance back from the target.
class distances {
public:
    // The view keeps a reference to the occurrence and a copy of its blank run, so the occurrence
    // must outlive it, and a later change of blank_run_before would not reach r().
    explicit distances(const phrase_occurrence& o) : o_(o), r_(o.blank_run_before) {}

    int r() const { return r_; }
    // Distances grow towards the start of the text: at(2) is two tokens before the target, and
    // at(-1) is the token after it.
    sen_pos at(int j) const { return o_.tok - j; }
    // W(j): the word as written; empty before the array.
    std::string_view W(int j) const {
        // Distances 0 to 4 come from the fields the study has already taken; farther ones are read
        // from the token array through record(), which yields an empty view outside its bounds.
        switch (j) {
            case 0:
                return o_.target_word;
            case 1:
                return o_.prev_word;
            case 2:
                return o_.prev2_word;
            case 3:
                return o_.prev3_word;
            case 4:
                return o_.prev4_word;
            default:
                return record(j) == nullptr ? std::string_view() : sen_word(*record(j));
        }
    }
    // U(j): without stress marks for j 1 to 4.
    std::string_view U(int j) const {
        // Only distances 1 to 4 have a plain copy. The target and words from distance 5 on fall
        // back to W(j), so they may still carry stress marks.
        switch (j) {
            case 1:
                return o_.prev_plain;
            case 2:
                return o_.prev2_plain;
            case 3:
                return o_.prev3_plain;
            case 4:
                return o_.prev4_plain;
            default:
                return W(j);
        }
    }
    // S(j): the separator in front of W(j).
    std::string_view S(int j) const {
        // S(j) lies between word j+1 and word j. The gaps between a verb at distance 3 and the
        // target are therefore S(2), S(1) and S(0); S(3) stands before the verb.
        switch (j) {
            case 0:
                return o_.sep_before;
            case 1:
                return o_.prev_sep;
            case 2:
                return o_.prev2_sep;
            case 3:
                return o_.prev3_sep;
            case 4:
                return o_.prev4_sep;
            default:
                return record(j) == nullptr ? std::string_view() : sen_sep(*record(j));
        }
    }
    bool iz1_at(int j, const char* p) const { return iz1(at(j), p) != 0; }
    bool iz2_at(int j, const char* p) const { return iz2(at(j), p) != 0; }
    bool iz3_at(int j, const char* p) const { return iz3(at(j), p) != 0; }
    template <std::size_t N>
    bool iz2_any(int j, const std::array<const char*, N>& ps) const {
        for (const char* p : ps)
            if (iz2_at(j, p)) return true;
        return false;
    }
    // The same tests with the grammar's agreement words (UTF-8).
    bool agree2(int j, const char* utf8) const { return iz2_at(j, pd::agreement_cp(utf8)); }
    bool agree3(int j, const char* utf8) const { return iz3_at(j, pd::agreement_cp(utf8)); }
    template <std::size_t N>
    bool agree2_any(int j, const std::array<const char*, N>& utf8) const {
        for (const char* p : utf8)
            if (agree2(j, p)) return true;
        return false;
    }
    // A test at distance d is made only when the run reaches it.
    bool reached(int d) const { return r_ >= d; }

private:
    const sen_rec* record(int j) const {
        const sen_array* a = o_.tok.array;
        const std::ptrdiff_t i = o_.tok.index - j;
        // The index counts from floor, and nd is one past the last record. A missing array or an
        // index on either side gives nullptr, which W and S turn into an empty view.
        if (a == nullptr || a->floor == nullptr || i < 0 || i >= a->nd - a->floor) return nullptr;
        return a->floor + i;
    }
    const phrase_occurrence& o_;
    int r_;
};

// ---- the forbidden-verb test ----

bool gate_blocks(const distances& d) {
    // One match at any of these tests ends the search before a verb is looked for. Distance 1 is
    // tested without reached(): with a run of 0 the loop in phrase_forbidden_verb makes no step,
    // so the answer is the same.
    if (d.iz2_any(0, pd::GATE_TARGET)) return true;
    // Distance -1 is the word after the target, the one test of the gate that looks forward.
    if (d.iz1_at(-1, pd::GATE_NEXT)) return true;
    if (d.iz2_any(0, pd::GATE_TARGET2)) return true;
    if (d.iz2_any(1, pd::GATE_D1)) return true;
    if (d.reached(2) && d.iz2_any(2, pd::GATE_D2)) return true;
    if (d.reached(2))
        for (const char* p : pd::GATE_D2_IZ3)
            if (d.iz3_at(2, p)) return true;
    if (d.iz2_any(1, pd::GATE_D1_SE)) return true;
    if (d.iz2_any(1, pd::GATE_D1_CLITIC)) return true;
    // Both parts are needed: a word at distance 2 with no reading but noun, and a listed word
    // between it and the target.
    return d.reached(2) && IsOnlyAsciiType(d.U(2), ascii_noun) != 0 &&
           d.iz2_at(1, pd::GATE_D1_AFTER_NOUN);
}

std::string lemma_of(const distances& d, int k) {
    std::string out;
    // The nearest word is looked up without stress marks, the farther ones as written.
    GetBgLemma(k == 1 ? d.U(1) : d.W(k), -1, out);
    return out;
}

bool lemma_is(const std::string& lemma, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (phrase_is(lemma, w)) return true;
    return false;
}

// F2: the verbs of being able, looking, seeing and hearing.
bool lemma_path(const distances& d, int k) {
    // From distance 5 on no lemma is looked up; two patterns on the word itself decide.
    if (k >= 5) return !d.iz2_at(k, pd::F2_FAR[0]) && !d.iz2_at(k, pd::F2_FAR[1]);
    const std::string lemma = lemma_of(d, k);
    if (k == 1) return !phrase_is(lemma, pd::F2_MOGA);
    // The blocking lemmas depend on the distance: distances 2 and 3 share three, distance 4 has
    // two of its own, and distance 1 was decided above by a single one.
    const bool blocked =
        k == 4
            ? lemma_is(lemma, {pd::F2_K4_BLOCK[0], pd::F2_K4_BLOCK[1]})
            : lemma_is(lemma, {pd::F2_NEAR_BLOCK[0], pd::F2_NEAR_BLOCK[1], pd::F2_NEAR_BLOCK[2]});
    if (blocked) return false;
    if (!lemma_is(lemma, {pd::F2_NEEDS_SE[0], pd::F2_NEEDS_SE[1]})) return true;
    // These lemmas count only with the F2_SE word next to them on either side. For a verb at
    // distance 3 that means distance 2 or 4, and distance 4 is tried only if the run reaches it.
    return d.iz2_at(k - 1, pd::F2_SE) || (d.reached(k + 1) && d.iz2_at(k + 1, pd::F2_SE));
}

template <class Table>
bool fixed_between(const distances& d, int from, int to, const Table& table) {
    // Both ends are included, and a range with from above to is empty and gives false. Callers
    // pass 1 to k - 1 for the words strictly between verb and target.
    for (int j = from; j <= to; ++j)
        if (in_fixed(table, d.W(j))) return true;
    return false;
}

bool pattern_between(const distances& d, int from, int to, const char* p) {
    for (int j = from; j <= to; ++j)
        if (d.iz2_at(j, p)) return true;
    return false;
}

bool quote_or_underscore(std::string_view sep, bool underscore) {
    // Only the first two bytes of the separator are examined; a quote further on is not seen. The
    // underscore counts just when the caller asks for it, which free_path does from distance 2 on.
    for (std::size_t i = 0; i < 2 && i < sep.size(); ++i) {
        if (is_member(ascii_left_quote, sep[i]) || is_member(ascii_right_quote, sep[i]))
            return true;
        if (underscore && sep[i] == '_') return true;
    }
    return false;
}

bool li_between(const distances& d, int from, int to) {
    for (int j = from; j <= to; ++j)
        if (phrase_is(d.W(j), pd::W_LI)) return true;
    return false;
}

// F: nothing between the verb at distance k and the target keeps it from governing the target.
bool free_path(const distances& d, int k) {
    // F1
    if (d.reached(k + 1) && starts_capital(d.W(k))) return false;
    // From here on each rule can only reject. The path is free when none of them does, so a new
    // rule must return false to block and fall through otherwise.
    if (!lemma_path(d, k)) return false;
    // F3, F4
    const auto none_at = [&](std::initializer_list<int> ds, auto&& matches) {
        // Distances beyond the blank run are skipped, so a short run passes: words across
        // punctuation have no say.
        for (const int x : ds)
            if (d.reached(x) && matches(x)) return false;
        return true;
    };
    const auto f3 = [&](int x) { return d.iz2_at(x, pd::F3[0]) || d.iz2_at(x, pd::F3[1]); };
    const auto f4 = [&](int x) { return d.iz2_at(x, pd::F4); };
    // At distance 2 the F4 test reaches one word farther back (3, 4 and 5) than the general form
    // below would give (3 and 4). A verb at distance 1 skips both tests.
    if (k == 2 && !(none_at({4, 5}, f3) && none_at({3, 4, 5}, f4))) return false;
    // For a verb at distance 4, F3 is tried at 6 and 7 and F4 at 5 and 6.
    if (k >= 3 && !(none_at({k + 2, k + 3}, f3) && none_at({k + 1, k + 2}, f4))) return false;
    // F5
    if (k >= 3 && d.iz2_at(2, pd::F5)) return false;
    // A verb at distance 1 has no words between it and the target, so these tests start at
    // distance 2.
    if (k >= 2) {
        // F6
        if (fixed_between(d, 1, k - 1, gl_fixed_quest)) return false;
        // F8
        if (pattern_between(d, 1, k - 1, pd::F8[0]) || pattern_between(d, 1, k - 1, pd::F8[1]))
            return false;
        // F9
        if (d.iz2_any(1, pd::F9_D1)) return false;
        if (k >= 3 && pattern_between(d, 2, k - 1, pd::F9_NADPIS)) return false;
        // F10
        bool numeral = false;
        // A number word anywhere between blocks only together with a target from gl_fx_broini; the
        // loop just collects the first half of that condition.
        for (int j = 1; j <= k - 1; ++j)
            numeral = numeral || in_fixed(gl_fx_num00_chlen, d.W(j)) ||
                      in_fixed(gl_fx_num1, d.W(j)) || d.iz3_at(j, pd::F10_NYAKOLKO);
        if (numeral && in_fixed(gl_fx_broini, d.W(0))) return false;
        // F11
        if (fixed_between(d, 1, k - 1, gl_fx_num_sina) && d.iz2_at(0, pd::F11_SINA)) return false;
        // F23
        if (d.iz2_at(k, pd::F23)) return false;
    }
    // F7
    if (k >= 3 && (pattern_between(d, 1, k - 1, pd::F7_DANO) ||
                   pattern_between(d, 2, k - 1, pd::F7_VSE_EDNO)))
        return false;
    // F12, F13, F14
    if (d.iz2_at(k, pd::F12[k == 1 ? 0 : k == 2 ? 1 : 2])) return false;
    if (d.iz2_any(k, pd::F13)) return false;
    if (k == 1   ? d.iz2_any(k, pd::F14_K1)
        : k == 2 ? d.iz2_any(k, pd::F14_K2)
                 : d.iz2_any(k, pd::F14_K3))
        return false;
    // F15, F16
    if (k >= 3 && d.iz2_at(2, pd::F15[k == 8 ? 1 : 0])) return false;
    // The adverb reading at distance 2 is not enough alone; the word next to the target must match
    // as well.
    if (k >= 3 && TypeHas(d.W(2), ROW_ADVERB) != 0 && d.iz2_at(1, pd::F16)) return false;
    // F17
    if (d.reached(k + 1)) {
        // The word before the verb is judged here, with another grouping than F14: distance 1,
        // distances 2 and 3, and distance 4 onwards.
        if (k == 1   ? d.iz2_any(k + 1, pd::F17_K1)
            : k <= 3 ? d.iz2_any(k + 1, pd::F17_K2)
                     : d.iz2_any(k + 1, pd::F17_K4))
            return false;
    }
    // F18
    if (k == 2 && (d.iz2_any(2, pd::F18) || (d.reached(3) && d.iz2_at(3, pd::F18_D3))))
        return false;
    // F19
    for (int j = 0; j <= k - 1; ++j)
        if (quote_or_underscore(d.S(j), k >= 2)) return false;
    // F20
    if (k == 2 && phrase_is(d.W(1), pd::W_LI) &&
        ((d.reached(3) && d.iz2_at(3, pd::F20_DA)) || (d.reached(4) && d.iz2_at(4, pd::F20_DA))))
        return false;
    // At distance 3 this covers both words between. At distance 4 it leaves out the word right
    // after the verb, and so does the next line: for distance 5 it covers 1 to 3.
    if ((k == 3 || k == 4) && li_between(d, 1, 2)) return false;
    if (k >= 5 && li_between(d, 1, k - 2)) return false;
    // F21
    if (in_fixed(gl_fixed_verb_name, d.W(k))) {
        // A form that is also in gl_fixed_verb_name counts as a verb only in lower case, and from
        // distance 2 on only if it does not match F21_PI_CHIEN either.
        const bool exempt = !starts_capital(d.W(k)) && (k == 1 || !d.iz2_at(k, pd::F21_PI_CHIEN));
        if (!exempt) return false;
    }
    // F22
    if (k >= 2) {
        // A noun-only word right before the target would take the verb's place as its neighbour,
        // so it blocks unless one of the exceptions holds. At distance 1 that word is the verb
        // itself, hence the guard above.
        const bool noun_allowed =
            IsOnlyAsciiType(d.W(1), ascii_noun) == 0 || in_fixed(gl_fixed_2nouns, d.W(1)) ||
            phrase_has_reading(d.W(0), ascii_adj) ||
            (k >= 3 && (TypeHas(d.W(2), ROW_192) != 0 || d.iz2_at(2, pd::F22)));
        if (!noun_allowed) return false;
    }
    return true;
}

// Either of the two rows is enough; no_participle_clash builds its decisions on this test.
bool b_reading(std::string_view w) { return TypeHas(w, ROW_142) != 0 || TypeHas(w, ROW_143) != 0; }

bool si_or_bil(std::string_view w) {
    // These two forms are compared byte for byte, while W_SI goes through phrase_is.
    const std::string_view bil = pd::W_BIL;
    const std::string_view bili = pd::W_BILI;
    return phrase_is(w, pd::W_SI) || w == bil || w == bili;
}

// P: a participle reading of the target does not clash with the words between.
bool no_participle_clash(const distances& d, int k, bool q) {
    // No word beyond distance 3 is examined, even when the verb stands farther away.
    const int last = k >= 3 ? 3 : k;
    bool listed = false;
    for (int j = 1; j <= last; ++j) listed = listed || si_or_bil(d.W(j));
    // The clash is looked for only if the target has a participle reading (q) or one of the
    // examined words is W_SI, W_BIL or W_BILI.
    if (!q && !listed) return true;
    // With q the reading of word j is enough; without it the word after it, at j - 1, must also
    // match PAT_CL.
    const auto clash = [&](int j) {
        return b_reading(d.W(j)) && (d.iz2_at(j - 1, pd::PAT_CL) || q);
    };
    if (k == 1) return !b_reading(d.W(1));
    if (k == 2) return !clash(2);
    // The word next to the target clashes by its reading alone, while words 2 and 3 go through the
    // fuller test.
    return !b_reading(d.W(1)) && !clash(2) && !clash(3);
}

// ---- the stress rules ----

struct rule_texts {
    // The methods are const because they change the occurrence behind the reference, not this
    // struct.
    phrase_occurrence& o;
    void label(const char* text) const {
        // Texts of several rules pile up in the order the rules run, and the result is cut to its
        // limit after each addition, so a late text may be lost in part.
        o.rule_label += text;
        phrase_cut(o.rule_label, PHRASE_RULE_LABEL_MAX);
    }
    void tag(std::string_view t) const {
        o.rule_tag += t;
        phrase_cut(o.rule_tag, PHRASE_RULE_TAG_MAX);
    }
    void settled(const char* note) const {
        // rule_known is set here and never cleared by the rules in these functions, so one settled
        // rule is enough whatever runs after it.
        label(note);
        tag(pd::TAG_SETTLED);
        o.rule_known = true;
    }
};

// The capital test of the agreement rules: a short capitalised word inside the run, or right
// after a comma, is taken for a name and not for an agreeing word.
bool capital_passes(const phrase_occurrence& o) {
    const std::string_view w = o.prev_word;
    // The limit is in bytes. With a run of 3, a capitalised word of 5 bytes fails, while one of 7
    // bytes passes.
    if (!starts_capital(w) || w.size() > CAPITAL_SHORT) return true;
    const bool after_comma =
        o.prev_sep.size() >= 2 && o.prev_sep[0] == ',' && is_member(ascii_space, o.prev_sep[1]);
    // A short capitalised word still passes when it opens the run and no comma with a blank stands
    // before it, since there the capital may only mark a sentence start.
    return !(o.blank_run_before >= 2 || after_comma);
}

// When this holds, the word before may agree with the following noun rather than with the target,
// so the agreement rules then add a tag without settling the reading. The caller passes in its own
// exclusions.
bool next_noun(const phrase_occurrence& o, bool excluded) {
    return o.blank_run_after >= 1 && phrase_has_reading(o.next_plain, ascii_noun) && !excluded &&
           !one_of_fifteen(o.next_plain);
}

void agreement_rules(phrase_occurrence& o, const distances& d) {
    const rule_texts t{o};
    const std::string_view target = o.target_word;
    // The four blocks are independent: a target held by several lists can collect a tag from each.
    if (list_holds(LIST_B_STR_ADJ_NOUN_PL, target)) {
        // Agreement comes from the flag the study took or from a pattern on the word before; the
        // weaker PL_AGREE_FEW pattern is refused for some targets.
        const bool agrees =
            o.prev_pl || d.agree3(1, pd::PL_AGREE) ||
            (d.agree3(1, pd::PL_AGREE_FEW) && !d.agree2_any(0, pd::PL_FEW_EXCLUDED));
        // A word before with an adverb reading does not count as agreeing unless it matches
        // PL_BEZBROY.
        if (agrees && capital_passes(o) &&
            (TypeHas(d.W(1), ROW_ADVERB) == 0 || d.agree2(1, pd::PL_BEZBROY)) &&
            !d.agree2_any(1, pd::PL_PREV_EXCLUDED) && !d.agree2_any(0, pd::PL_TARGET_EXCLUDED)) {
            if (next_noun(o, d.agree2(0, pd::PL_NEXT_EXCLUDED))) {
                t.tag(pd::PL_TAGS[0]);
            } else {
                t.tag(pd::PL_TAGS[1]);
                o.rule_known = true;
            }
        }
    }
    if (list_holds(LIST_B_STR_ADJ_NOUN_FEM, target)) {
        if ((o.prev_f || d.agree3(1, pd::FEM_AGREE)) && capital_passes(o) &&
            !d.agree2_any(1, pd::FEM_PREV_EXCLUDED)) {
            if (next_noun(o, d.agree2(0, pd::FEM_NEXT_EXCLUDED))) {
                t.tag(pd::FEM_TAGS[0]);
            } else {
                t.tag(pd::FEM_TAGS[1]);
                o.rule_known = true;
            }
        }
    }
    if (list_holds(LIST_B_STR_ADJ_NOUN_SREDEN, target)) {
        if ((o.prev_n || d.agree3(1, pd::NEUT_AGREE)) && capital_passes(o)) {
            // The adverb reading is asked first: such a word gets its own tag and the reading
            // stays open, whether or not a noun follows.
            if (TypeHas(d.U(1), ROW_ADVERB) != 0) {
                t.tag(pd::NEUT_ADVERB_TAG);
            } else if (next_noun(o, false)) {
                t.tag(pd::NEUT_TAGS[0]);
            } else {
                t.tag(pd::NEUT_TAGS[1]);
                o.rule_known = true;
            }
        }
    }
    if (list_holds(LIST_B_STR_ADJ_NOUN_MALE, target)) {
        if ((o.prev_m || d.agree3(1, pd::MALE_AGREE)) && capital_passes(o) &&
            !d.agree2(1, pd::MALE_PREV_EXCLUDED) && !d.agree2(0, pd::MALE_TARGET_EXCLUDED)) {
            // An adjective flagged prev_adj_78 without the definite flag is too weak to settle the
            // reading. Of the four tags only the last, with no noun after and no such adjective,
            // sets rule_known.
            const bool risky_78 = o.prev_adj_78 && !o.prev_m_def;
            if (next_noun(o, false)) {
                t.tag(pd::MALE_TAGS[risky_78 ? 0 : 1]);
            } else if (risky_78) {
                t.tag(pd::MALE_TAGS[2]);
            } else {
                t.tag(pd::MALE_TAGS[3]);
                o.rule_known = true;
            }
        }
    }
}

// ---- the adjective-clitic rules ----

struct clitic_list {
    int list;
    bool definite_flag;
    bool indefinite_flag;
    const char* determiners;
    // Stops the definite part only; the indefinite tag is still given.
    bool excluded;
    bool extra;         // with the noun test for the risky definite text
    bool indefinite_n;  // the indefinite sub-rule's noun test is N (else N2)
    bool indefinite_also;
    // Index 0 is the definite text left open before a noun, 1 the settled definite text, 2 the
    // indefinite text with a noun after, and 3 the one without.
    const std::array<const char*, 4>& texts;
};

void clitic_rule(phrase_occurrence& o, const distances& d, const clitic_list& l, bool capital,
                 bool n, bool n2) {
    if (!list_holds(l.list, o.target_word)) return;
    const rule_texts t{o};
    // A determiner pattern at distance 2 stands in for the definite flag, but not when the word
    // between is W_SE. The flag itself needs no such check.
    const bool det = d.iz3_at(2, l.determiners) && !d.iz2_at(1, pd::W_SE);
    if ((l.definite_flag || det) && !capital && !l.excluded) {
        // A following noun leaves the definite case open only where the list asks for that test;
        // otherwise the tag settles the reading.
        if (n && l.extra) {
            t.tag(l.texts[0]);
        } else {
            t.tag(l.texts[1]);
            o.rule_known = true;
        }
    }
    // Runs regardless of the capital test and of the definite part, so one list may add two tags.
    // It never sets rule_known.
    if (l.indefinite_flag || l.indefinite_also) t.tag(l.texts[(l.indefinite_n ? n : n2) ? 2 : 3]);
}

// ---- the next word's class ----

void next_label(phrase_occurrence& o, std::string_view label, bool append) {
    // Without append the old class is replaced; with it the labels run together up to the limit.
    if (!append) o.next_class.clear();
    o.next_class += label;
    phrase_cut(o.next_class, PHRASE_NEXT_CLASS_MAX);
}

}  // namespace

// Walks back from the target through the blank run for a verb that would govern it. The default
// result means no such verb was found, or that the target was not eligible. A candidate carries
// its distance; a forbidden outcome carries 0.
forbidden_verb_result phrase_forbidden_verb(const phrase_occurrence& o) {
    const std::string_view target = o.target_word;
    if (!list_holds(LIST_B_STR_VERB_FORBIDDEN, target)) return {};
    const distances d(o);
    // A target with only its first letter capitalised may be a name and is left alone; one written
    // wholly in capitals is still studied.
    const bool lower_start = !target.empty() && is_member(ascii_lower, target[0]);
    if (!(lower_start || is_all_upper(target) != 0) || gate_blocks(d)) return {};

    const bool q = TypeVerb_PRICH(target) != 0;
    bool any = false;
    int candidate = 0;
    bool accepted = false;
    // The nearest word comes first, and the loop ends at the run's length, at the search limit, or
    // at the first accepted finite verb.
    for (int k = 1; k <= PHRASE_VERB_SEARCH_MAX && k <= d.r() && !accepted; ++k) {
        // The word must be a verb in each of its readings or match PAT_E, and the word before it,
        // if the run reaches it, must not be in LIST_B_BULGARIAN_192_VERB.
        const bool v = (IsTypeVerbOnly(d.U(k)) != 0 || d.iz2_at(k, pd::PAT_E)) &&
                       !(d.reached(k + 1) && list_holds(LIST_B_BULGARIAN_192_VERB, d.W(k + 1)));
        if (!v || !free_path(d, k) || !no_participle_clash(d, k, q)) continue;
        any = true;
        // A finite form ends the search. Any other form is only remembered, the nearest one
        // winning, and the search goes on.
        const bool finite = TypeVerb_NO_PRICH(d.U(k)) != 0 || d.iz2_at(k, pd::N_IMALI);
        if (finite)
            accepted = true;
        else if (candidate == 0)
            candidate = k;
    }
    if (!any) return {};
    // A remembered candidate takes precedence over a finite verb found farther back. With a
    // non-finite form at 1 and a finite one at 3 the result is candidate 1; with the finite form
    // at 1 it is forbidden.
    if (candidate != 0) return {verb_outcome::candidate, candidate};
    return {verb_outcome::forbidden, 0};
}

// The order matters: the plural flag is corrected before the agreement rules read it, and the
// preposition and "да" rules run before the verb search because either can make it needless.
void apply_phrase_stress_rules(phrase_occurrence& o) {
    // With no blank run before the target there is no neighbour for these rules to judge.
    if (o.blank_run_before < 1) return;
    const distances d(o);
    const rule_texts t{o};
    const int r = o.blank_run_before;

    // 0: "прави" (and "правите" unless a preposition follows it back) is no plural adjective.
    if (phrase_is(d.W(1), pd::W_PRAVI) ||
        (phrase_is(d.W(1), pd::W_PRAVITE) &&
         !(r >= 2 && list_holds(LIST_B_BULGARIAN_192_VERB, d.W(2)))))
        o.prev_pl = false;

    // The preposition rule.
    bool preposition_settled = false;
    if (list_holds(LIST_B_BULGARIAN_192_VERB, d.W(1)) ||
        (r >= 2 && d.iz2_at(2, pd::P_BEZ_POVECHE))) {
        // The buffer is emptied first because verb_forbidden is handed it and it may hold text
        // from earlier use.
        o.legend_buf.clear();
        if (verb_forbidden(o.target_word, o.legend_buf) == 1) {
            t.settled(pd::RULE_PREPOSITION);
            preposition_settled = true;
        } else {
            // An open preposition case only adds a label, so the verb search below still runs.
            t.label(pd::RULE_PREPOSITION_OPEN);
        }
    }
    // After "да".
    const bool after_da = stress_after_da(o.tok) != 0;
    if (after_da) t.settled(pd::RULE_AFTER_DA);
    // The forbidden verb, unless a rule above settled the reading.
    if (!preposition_settled && !after_da) {
        const forbidden_verb_result v = phrase_forbidden_verb(o);
        if (v.outcome == verb_outcome::candidate) {
            t.tag(pd::TAG_CANDIDATE);
            // The distance is written into the tag: a candidate at distance 3 adds "3_" after
            // TAG_CANDIDATE.
            t.tag(std::to_string(v.distance) + "_");
        } else if (v.outcome == verb_outcome::forbidden) {
            t.settled(pd::RULE_FORBIDDEN);
        }
    }
    // A verb after a phrase.
    if (!after_da && stress_verb_after_phrase(o.tok) != 0) t.settled(pd::RULE_AFTER_PHRASE);
    // The agreement of the word before with the target, by number and gender.
    agreement_rules(o, d);
}

// Handles the pattern of an agreeing word, a clitic and the target, which takes two blanks in a
// row and a word at distance 2.
void apply_adjective_clitic_rules(phrase_occurrence& o) {
    if (o.blank_run_before < 2 || !o.has_prev2) return;
    const distances d(o);
    if (!d.iz3_at(1, pd::CLITIC)) return;
    const std::string_view w2 = o.prev2_word;
    const bool after_comma =
        o.prev2_sep.size() >= 2 && o.prev2_sep[0] == ',' && is_member(ascii_space, o.prev2_sep[1]);
    // The same idea as capital_passes, moved one word back: the agreeing word is at distance 2, so
    // the run must exceed 2 for another word to stand before it.
    const bool capital =
        starts_capital(w2) && w2.size() <= CAPITAL_SHORT && (o.blank_run_before > 2 || after_comma);
    const bool n2 = o.blank_run_after != 0 && phrase_has_reading(o.next_plain, ascii_noun);
    // The two flags differ only for the excepted nouns: for such a word n2 is true and n false, so
    // the plural rule takes text 3 where the feminine one takes text 2.
    const bool n = n2 && !one_of_fifteen(o.next_plain);

    // The values are given by position and must follow the field order of clitic_list. A word
    // matching PL_VSICHKI gets the indefinite tag even without the flag.
    clitic_rule(
        o, d,
        {LIST_B_STR_ADJ_NOUN_PL, o.prev2_pl_def, o.prev2_pl_indef, pd::PL_DET,
         d.iz2_any(2, pd::PL_CLITIC_PREV2_EXCLUDED) || d.iz2_at(0, pd::PL_CLITIC_TARGET_EXCLUDED),
         true, true, d.iz3_at(2, pd::PL_VSICHKI), pd::PL_CLITIC_TEXTS},
        capital, n, n2);
    // Targets matching FEM_CLITIC_EXTRA switch the noun test off, so their definite case is
    // settled even before a noun.
    clitic_rule(o, d,
                {LIST_B_STR_ADJ_NOUN_FEM, o.prev2_f_def, o.prev2_f_indef, pd::FEM_DET,
                 d.iz2_at(2, pd::FEM_CLITIC_PREV2_EXCLUDED), !d.iz2_at(0, pd::FEM_CLITIC_EXTRA),
                 false, false, pd::FEM_CLITIC_TEXTS},
                capital, n, n2);
    clitic_rule(o, d,
                {LIST_B_STR_ADJ_NOUN_MALE, o.prev2_m_def, o.prev2_m_indef, pd::MALE_DET,
                 d.iz2_at(2, pd::MALE_CLITIC_PREV2_EXCLUDED) ||
                     d.agree2(0, pd::MALE_CLITIC_TARGET_EXCLUDED),
                 true, true, false, pd::MALE_CLITIC_TEXTS},
                capital, n, n2);
    clitic_rule(o, d,
                {LIST_B_STR_ADJ_NOUN_SREDEN, o.prev2_n_def, o.prev2_n_indef, pd::NEUT_DET, false,
                 true, false, false, pd::NEUT_CLITIC_TEXTS},
                capital, n, n2);
}

void classify_next_word(phrase_occurrence& o) {
    // Both results are cleared before the early return, so an occurrence with no next word does
    // not keep values from an earlier one.
    o.next_class.clear();
    o.next_types.clear();
    if (!o.has_next) return;
    // Lookup and readings use the form po_nai returns; the fallback at the end takes the word as
    // written.
    const std::string_view w = po_nai(o.next_word);
    const bgmul_rec* rec = find_bgmul(w);
    if (rec != nullptr && rec->count <= 1) {
        next_label(o, phrase_single_label(rec->type, pd::NEXT_SINGLE_LABELS), false);
    } else if (rec != nullptr) {
        const auto& l = pd::NEXT_MULTI_LABELS;
        // The order must match NEXT_MULTI_LABELS, since the loop below uses one index for both. A
        // word with none of these readings keeps an empty class.
        const std::array<bool, 10> has = {phrase_has_reading(w, ascii_noun),
                                          phrase_has_reading(w, ascii_adj),
                                          phrase_has_reading(w, ascii_verb),
                                          TypeHas(w, ROW_ADVERB) != 0,
                                          phrase_has_reading(w, ascii_proper),
                                          TypeHas(w, ROW_76N) != 0 || TypeHas(w, ROW_78N) != 0,
                                          TypeHas(w, ROW_78T) != 0,
                                          TypeHas(w, ROW_TRANS) != 0,
                                          TypeHas(w, ROW_CULT) != 0,
                                          TypeHas(w, ROW_ABBR) != 0};
        for (std::size_t i = 0; i < has.size(); ++i)
            if (has[i]) next_label(o, l[i], true);
    }
    // The type string is filled only for a word found in the table, whether it has one record type
    // or several.
    if (rec != nullptr) {
        get_types_string(w, o.next_types);
        phrase_cut(o.next_types, PHRASE_TYPES_MAX);
        return;
    }
    // For a word not in the table the legend is asked, and LABEL_MISSING stands when that gives
    // nothing; next_types stays empty.
    const std::string shown = phrase_legend_label(o.next_word, o.legend_buf);
    if (!shown.empty()) {
        next_label(o, shown, false);
    } else {
        next_label(o, pd::LABEL_MISSING, false);
    }
}
