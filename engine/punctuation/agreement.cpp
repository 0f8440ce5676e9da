// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/agreement.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/finding_colour.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/token_patterns.h"
#include "grammar/predicates.h"
#include "morphology/analysis.h"
#include "morphology/noun_facts.h"
#include "morphology/token_forms.h"
#include "morphology/type_classes.h"

namespace {

using std::string;
using std::string_view;
using ag_words = std::vector<string>;

// The most records the check counts back from the noun.
constexpr int AG_MAX_RUN = 6;

ag_words ag_list(std::initializer_list<const char*> utf8) {
    ag_words out;
    for (const char* w : utf8) out.push_back(utf8_to_cp1251(w));
    return out;
}

// The short closed sets of grammar words the rules name.
struct ag_texts {
    ag_words counting = ag_list({"няколко", "колко", "много"});
    string mili = utf8_to_cp1251("мили");
    ag_words mouth = ag_list({"уста", "устица"});
    string grey = utf8_to_cp1251("сиви");
    ag_words my_feminine = ag_list({"моя", "твоя", "своя", "нечия"});
    ag_words short_words = ag_list({"къса", "малко", "иска"});
    string little = utf8_to_cp1251("малко");
    string exercises = utf8_to_cp1251("учения");
    ag_words adjective_endings = ag_list({"им", "ем"});
    ag_words participle_endings = ag_list({"ящ", "ещ", "ащ", "ъщ"});
    ag_words many = ag_list({"множество", "общо"});
    ag_words names = ag_list({"Пит", "Сити"});  // compared exactly
    ag_words before_after = ag_list({"преди", "след", "по-късно", "по-рано"});
    string and_word = utf8_to_cp1251("и");
    ag_words will = ag_list({"да", "ще", "щом"});
    string claims = utf8_to_cp1251("твърди");
    ag_words as = ag_list({"както", "колкото"});
    ag_words past_born = ag_list({"минали", "родени"});
    ag_words were = ag_list({"били", "бяха", "са", "сме"});
    string past = utf8_to_cp1251("минало");
    ag_words near = ag_list({"близкото", "недалечното", "далечното"});
    string honour = utf8_to_cp1251("чест");
    ag_words with = ag_list({"с", "със"});
    string po = utf8_to_cp1251("по");
    string distance = utf8_to_cp1251("разстояние");
    ag_words in_to_with = ag_list({"в", "във", "до", "с", "със"});
    ag_words times = ag_list({"веднъж", "път", "пъти"});
    ag_words yearly = ag_list({"годишно", "дневно", "месечно", "седмично"});
    string kato = utf8_to_cp1251("като");
    string da = utf8_to_cp1251("да");
    ag_words if_words = ag_list({"ако", "да", "не", "ще", "щом"});
    ag_words clitics = ag_list({"ви", "им", "ми", "ме", "му", "ти"});
    ag_words da_ne_shte = ag_list({"да", "не", "ще"});
    string ni = utf8_to_cp1251("ни");
    ag_words is_forms = ag_list({"бе", "беше", "било", "е", "бъде"});
    ag_words is_or_very = ag_list({"бе", "беше", "било", "е", "бъде", "много", "съвсем"});
    ag_words is_or_were = ag_list({"бе", "беше", "било", "е", "бъде", "били", "бяха", "са", "сме"});
    ag_words extreme = ag_list({"извънредно", "немислимо"});
    ag_words ovi_endings = ag_list({"ови", "еви"});
    ag_words ov_endings = ag_list({"ов", "ев"});
};

const ag_texts& ag_text() {
    static const ag_texts texts;
    return texts;
}

bool ag_one_of(string_view w, const ag_words& words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const string& listed) { return equal_nocase(w, listed); });
}

bool ag_ends_in(string_view w, const ag_words& endings) {
    return std::any_of(endings.begin(), endings.end(),
                       [&](const string& e) { return ends_with_nocase(w, e); });
}

// Blanks and line ends only, and not empty.
bool ag_white(string_view s) { return !s.empty() && white_separator(s); }

bool ag_capital_first(string_view w) { return !w.empty() && is_member(ascii_upper, w.front()); }

bool ag_has_verb(string_view w) { return TypeHasAscii(w, ascii_verb) >= 0; }

bool ag_has_row(string_view w, int row) { return TypeHas(w, row) == 1; }

// The records around the noun: k < 0 before it, k > 0 after it.
using ag_walk = record_walk;

// Whether the words from the record at k on read like the pattern (iz2).
bool ag_reads(const ag_walk& t, std::ptrdiff_t k, const char* pattern) {
    return t.exists(k) && iz2(token_place(t.array, t.r + k), pattern) == 1;
}

template <class Table>
bool ag_reads_any(const ag_walk& t, std::ptrdiff_t k, const Table& patterns) {
    return std::any_of(std::begin(patterns), std::end(patterns),
                       [&](const char* p) { return ag_reads(t, k, p); });
}

// What the two readings of the pair say.
struct ag_pair {
    grammar_facts adjective{};
    grammar_facts noun{};
    bool special = false;  // an adjective of "78", "78t" or "78n" in slot 0
};

// How many of T0, T-1, ... (at most AG_MAX_RUN) lie after the array's first record with a white
// separator and a word, up to the first that does not.
int ag_run(const ag_walk& t) {
    int k = 0;
    while (k < AG_MAX_RUN && t.index() - k > 0 && ag_white(t.S(-k)) && !t.W(-k).empty()) ++k;
    return k;
}

// Whether the word at k counts what follows it and the pair is then a counted form ("два големи
// стола") or an address after "мили".
bool ag_counts(const ag_walk& t, std::ptrdiff_t k, const ag_pair& p) {
    const ag_texts& x = ag_text();
    const string_view w = t.W(k);
    const bool counting = (ag_one_of(w, x.counting) && ag_white(t.S(k + 1))) ||
                          TypeHasAscii(w, ascii_numeral) >= 0 || IsNumber(w) != 0;
    if (!counting) return false;
    const string_view noun = t.W(0);
    const int counted_slot = ag_has_row(noun, ROW_38C) || ag_has_row(noun, ROW_38D) ? 0 : 1;
    return (p.adjective.plural == 1 && p.noun.gender == GENDER_MASCULINE &&
            p.noun.slot == counted_slot) ||
           equal_nocase(t.W(-1), x.mili);
}

// Whether the readings themselves make the pair agree or no pair.
bool ag_readings_agree(const ag_walk& t, const ag_pair& p) {
    const ag_texts& x = ag_text();
    const string_view adj = t.W(-1), noun = t.W(0);
    const grammar_facts& a = p.adjective;
    const grammar_facts& n = p.noun;
    if (a.gender == n.gender && !(a.definite == 1 && n.definite == 1)) return true;
    // The neuter form without the article is also the adverb of the adjective: before a noun
    // with the article, which the adjective would have taken itself, a plural, or a noun that
    // is also an adverb or a verb, it is that adverb ("прочете бързо вестника", "покорно
    // приема", "безусловно визи", "късно следобед"); "малко" before a noun is a quantity
    // ("малко супа").
    if (a.gender == GENDER_NEUTER && a.definite == 0 && a.slot == ADJ_NEUTER &&
        (n.definite == 1 || n.plural == 1 || TypeHas(noun, ROW_ADVERB) != 0 || ag_has_verb(noun) ||
         equal_nocase(adj, x.little)))
        return true;
    // A form with several readings agrees when one of them does ("трети страни", "ценови бум").
    if (AnyReadingsAgree(token_form(t.r[-1]), token_form(*t.r)) != 0) return true;
    if (p.special && has_noun_plural(noun) != 0) return true;
    if ((a.slot == 5 || a.slot == 43 || p.special) && list_holds(LIST_B_BULGARIAN_PRONOUN, adj))
        return true;
    if (a.gender == GENDER_PLURAL && (has_noun_plural(noun) != 0 || (a.slot == 7 && n.slot == 6) ||
                                      n.slot == 5 || ag_one_of(noun, x.mouth)))
        return true;
    if ((a.gender == GENDER_PLURAL || p.special) && ag_white(t.S(0)) && equal_nocase(noun, x.grey))
        return true;
    return ag_has_row(adj, ROW_89A) ||
           (n.gender == GENDER_FEMININE && ag_one_of(adj, x.my_feminine));
}

// Capitals, and the nouns and adjectives whose forms read like another number.
bool ag_form_excuses(const ag_walk& t, const ag_pair& p) {
    const string_view adj = t.W(-1), noun = t.W(0);
    if (t.index() >= 3 && ag_white(t.S(-1)) && ag_capital_first(adj)) return true;
    return ag_capital_first(noun) || (ag_has_row(noun, ROW_22) && p.noun.slot == 1) ||
           ((ag_has_row(adj, ROW_87) || ag_has_row(adj, ROW_88)) && p.adjective.slot == 0) ||
           ((ag_has_row(noun, ROW_32) || ag_has_row(noun, ROW_32A)) && p.noun.slot == 1) ||
           ((ag_has_row(noun, ROW_38C) || ag_has_row(noun, ROW_38D)) && p.noun.slot == 0);
}

// The words of the pair themselves: verbal nouns, addresses, participles, fixed phrases and the
// words that are no adjective or no noun here.
bool ag_words_excuse(const ag_walk& t, const ag_pair& p) {
    const ag_texts& x = ag_text();
    const string_view adj = t.W(-1), noun = t.W(0);
    const grammar_facts& a = p.adjective;
    if (ag_one_of(noun, x.short_words) || in_fixed(gl_agree_verbal_nouns, adj)) return true;
    if (equal_nocase(noun, x.exercises) ||
        (in_fixed(gl_agree_address_adjectives, adj) && ag_white(t.S(0)) &&
         in_fixed(gl_agree_address_nouns, noun)))
        return true;
    string lemma;
    GetBgLemma(adj, -1, lemma);
    if (ag_ends_in(adj, x.adjective_endings) || ag_ends_in(lemma, x.participle_endings))
        return true;
    if (ag_reads_any(t, -1, gl_agree_pair_phrases)) return true;
    if ((ag_one_of(adj, x.many) && p.noun.plural == 1) ||
        (a.plural == 1 && in_fixed(gl_agree_collective_nouns, noun)) ||
        (a.plural == 0 && in_fixed(gl_agree_singular_verbs, noun)))
        return true;
    if (a.gender == GENDER_MASCULINE &&
        (has_noun_male_singular(noun) != 0 || in_fixed(gl_agree_masculine_extra, noun)))
        return true;
    if (a.gender == GENDER_FEMININE &&
        (has_noun_female_singular(noun) != 0 || in_fixed(gl_agree_feminine_extra, noun)))
        return true;
    // A relative adjective in -ов/-ев has its masculine in -ови/-еви too ("ценови бум",
    // "кадрови офицер"), spelled as its plural.
    const bool ovi =
        in_fixed(gl_agree_ovi_adjectives, adj) ||
        (a.slot == ADJ_PLURAL && ag_ends_in(adj, x.ovi_endings) && ag_ends_in(lemma, x.ov_endings));
    if ((a.gender == GENDER_NEUTER && has_noun_neut_singular(noun) != 0) ||
        (p.noun.gender == GENDER_MASCULINE && ag_white(t.S(0)) && ovi))
        return true;
    return in_fixed(gl_agree_first_exceptions, adj) ||
           std::find(x.names.begin(), x.names.end(), adj) != x.names.end() ||
           in_fixed(gl_agree_lemma_exceptions, lemma) || in_fixed(gl_agree_second_exceptions, noun);
}

// The words after the noun: another noun, a time before "преди", a verb or adverb of a phrase,
// or "и" and a second noun.
bool ag_next_excuses(const ag_walk& t, const ag_pair& p) {
    const ag_texts& x = ag_text();
    const string_view next = t.W(1);
    if (next.empty() || !ag_white(t.S(1))) return false;
    if (IsOnlyAsciiType(next, ascii_noun) != 0) return true;
    if (ag_one_of(next, x.before_after) && in_fixed(gl_agree_time_nouns, t.W(0))) return true;
    if (ag_reads_any(t, 0, gl_agree_following_phrases)) return true;
    return ag_white(t.S(2)) && (p.adjective.plural == 1 || p.special) &&
           equal_nocase(next, x.and_word) && TypeHasAscii(t.W(2), ascii_noun) >= 0;
}

// With W-2 before the adjective.
bool ag_two_before_excuse(const ag_walk& t, const ag_pair& p) {
    const ag_texts& x = ag_text();
    const string_view w1 = t.W(-1), w2 = t.W(-2);
    if (ag_one_of(w2, x.will) && ag_has_verb(w1)) return true;
    if ((equal_nocase(w1, x.claims) && ag_one_of(w2, x.as)) ||
        (ag_one_of(w1, x.past_born) && ag_one_of(w2, x.were)) ||
        (equal_nocase(w1, x.past) && ag_one_of(w2, x.near)) ||
        (equal_nocase(w1, x.honour) && ag_one_of(w2, x.with)))
        return true;
    if (ag_counts(t, -2, p)) return true;
    if (equal_nocase(w2, x.po) || ag_reads_any(t, -2, gl_agree_before_phrases) ||
        (equal_nocase(t.W(0), x.distance) && ag_reads_any(t, -2, gl_agree_distance_phrases)))
        return true;
    return (ag_one_of(w2, x.in_to_with) && in_fixed(gl_agree_colour_adverbs, w1)) ||
           (ag_one_of(w2, x.times) && ag_one_of(w1, x.yearly));
}

// With W-3 as well.
bool ag_three_before_excuse(const ag_walk& t, const ag_pair& p) {
    const ag_texts& x = ag_text();
    const string_view w1 = t.W(-1), w2 = t.W(-2), w3 = t.W(-3);
    if (ag_counts(t, -3, p)) return true;
    if (equal_nocase(w2, x.kato) && ag_has_verb(w3)) return true;
    const bool verb = ag_has_verb(w1);
    if ((equal_nocase(w3, x.da) && verb) ||
        (ag_one_of(w3, x.in_to_with) && in_fixed(gl_agree_colour_adverbs, w1)) ||
        (verb && ((ag_one_of(w3, x.if_words) && ag_one_of(w2, x.clitics)) ||
                  (ag_one_of(w3, x.da_ne_shte) && equal_nocase(w2, x.ni)))))
        return true;
    const auto before = [&](const ag_words& words) {
        return ag_one_of(w2, words) || ag_one_of(w3, words);
    };
    if ((in_fixed(gl_agree_copula_adverbs, w1) && before(x.is_or_very)) ||
        (in_fixed(gl_agree_passive_adverbs, w1) && before(x.is_forms)) ||
        (ag_one_of(w1, x.extreme) && before(x.is_or_were)))
        return true;
    if (ag_reads_any(t, -3, gl_agree_three_word_phrases)) return true;
    return std::any_of(
        gl_agree_phrase_before.begin(), gl_agree_phrase_before.end(),
        [&](const arl_rec& e) { return equal_nocase(w1, e.key) && ag_reads(t, -3, e.value); });
}

// "W-1 W0 -> no suggestions", the last letter of W-1 marked before a line break.
punctuation_finding ag_finding(const ag_walk& t) {
    const string adj(t.W(-1));
    const string rest = " " + string(t.W(0));
    punctuation_finding f;
    const string_view s0 = t.S(0);
    if (!s0.empty() && is_line_end(s0.front()) && adj.size() >= 2) {
        f.parts.push_back({adj.substr(0, adj.size() - 1), COLOUR_FOUND, Effect::bold});
        f.parts.push_back({adj.substr(adj.size() - 1), COLOUR_FAULT_CHAR, Effect::bold});
        f.parts.push_back({rest, COLOUR_FOUND, Effect::bold});
    } else {
        f.parts.push_back({adj + rest, COLOUR_FOUND, Effect::bold});
    }
    f.parts.push_back({" -> no suggestions", gl_col_nosug, Effect::plain});
    return f;
}

// Whether the word reads as an adjective, and as a noun, of the walk's facts.
bool ag_adjective(string_view w) {
    grammar_facts facts{};
    return GetAdjInfo(facts, -1, w) == 1;
}
bool ag_noun(string_view w) {
    grammar_facts facts{};
    return GetNounInfo(facts, -1, w) == 1;
}

std::optional<punctuation_finding> ag_test(const ag_walk& t) {
    const string_view noun = t.W(0);
    ag_pair p;
    // A pair apart (the run before the noun is empty) is never reported: that is seen before
    // either word is looked up.
    if (noun.empty() || t.index() == 0 || !ag_white(t.S(0))) return std::nullopt;
    // The word facts first: most pairs are no adjective and noun.
    if (!token_fact(t.r[-1], word_fact::adjective_reading, ag_adjective) ||
        !token_fact(*t.r, word_fact::noun_reading, ag_noun))
        return std::nullopt;
    if (GetAdjInfoOf(p.adjective, -1, token_form(t.r[-1])) != 1 ||
        GetNounInfoOf(p.noun, -1, token_form(*t.r)) != 1)
        return std::nullopt;
    p.special =
        p.adjective.slot == 0 &&
        (p.adjective.type == ROW_78 || p.adjective.type == ROW_78T || p.adjective.type == ROW_78N);
    if (ag_readings_agree(t, p)) return std::nullopt;
    const int k = ag_run(t);
    if (k == 0 || ag_form_excuses(t, p) || ag_words_excuse(t, p) || ag_next_excuses(t, p))
        return std::nullopt;
    if (k >= 2 && ag_two_before_excuse(t, p)) return std::nullopt;
    if (k >= 3 && ag_three_before_excuse(t, p)) return std::nullopt;
    if ((k >= 4 && ag_counts(t, -4, p)) || (k >= 5 && ag_counts(t, -5, p))) return std::nullopt;
    return ag_finding(t);
}

}  // namespace

punctuation_category adjective_noun_agreement(const reporter_context& ctx) {
    static constexpr char16_t HEADING[] = u"потенциално несъгласувани прилагателно и съществително";
    if (gl_FIND_CONCORD == 0 || OP[OPT_LOAD_BG].value == 0)
        return punctuation_category{HEADING, 0, {}};
    ag_walk t{ctx.first, ctx.end, token_array_of(ctx)};
    return walk_array(ctx, HEADING, false, [&](const sen_rec* r) {
        t.r = r;
        return ag_test(t);
    });
}
