// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/homograph_rules.cpp: words written alike as a verb and as a noun or adjective
// ("спомена", "прояви", "боят"), or stressed apart in a main clause and after a conditional word,
// decided by their neighbours.
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/paradigm_rows.h"
#include "morphology/agreement.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "morphology/type_classes.h"
#include "stress/context/homograph_rules.h"
#include "stress/context/phrase_match.h"
#include "stress/context/phrase_stress.h"
#include "stress/context/preferred_stress.h"
#include "stress/context/word_predicates.h"
#include "stress/word/movable_stress.h"
#include "stress/word/stress_marks.h"

#include <span>
#include <string>
#include <string_view>

namespace {

// Words are held as CP1251 bytes, so the UTF-8 literals are converted before comparing; "|"
// separates the alternatives of ANY. Both macros are undefined at the end.
#define ANY(w, utf8) one_of(w, cp1251(utf8).view())
#define IS(w, utf8) equal_nocase(w, cp1251(utf8).view())

// Taking an empty form leaves rule_result empty, so a failed table lookup passed here simply lets
// homograph_rules go on to the next block.
void take(phrase_context& c, std::string_view form) {
    c.rule_result.assign(form.substr(0, RULE_RESULT_MAX));
}

// The value of the word in a pair table; empty when absent.
std::string_view table_value(std::string_view w, std::span<arl_rec> table) {
    // An absent word and a record with a null value look the same to the callers: both give an
    // empty view.
    if (w.empty()) return {};
    const arl_rec* r = find_sorted<cmp_g<arl_rec>>(w, table);
    return r == nullptr || r->value == nullptr ? std::string_view() : std::string_view(r->value);
}

bool name_only(std::string_view w) { return !w.empty() && IsTypeNameOnly(w) != 0; }

bool singular_definite_noun(std::string_view w) {
    return !w.empty() && only_class(w, ascii_noun) && IsNounEdinChisloChlenuvano(w) != 0;
}

bool has_adverb(std::string_view w) { return !w.empty() && TypeHas(w, ROW_ADVERB) != 0; }

bool conditional_word(std::string_view w) {
    return !w.empty() && find_sorted<cmp_simple>(w, gl_fixed_ako) != nullptr;
}

bool ends_with(std::string_view w, std::string_view tail) { return w.ends_with(tail); }

// Verb readings after "не", "т`и" and "ти".
void after_ne_ti(phrase_context& c) {
    const std::string& w = c.written;
    if (c.index >= 2 && ANY(c.Pw(1), "не|н'е")) {
        // The phrase "какви ли не" does not negate the word after it, so no verb reading is taken.
        const bool after_question = c.index >= 4 && IS(c.P(2), "ли") && IS(c.P(3), "какви");
        // A verb right before "не" blocks the reading too, except "значи" and "вие", which the
        // slot test would otherwise count.
        const bool after_verb =
            c.index >= 3 && verb_in_slots(c.P(2), 0, 19) && !ANY(c.P(2), "значи|вие");
        if (after_question || after_verb) return;
        // In "а не промените" the word is left to the later steps instead of getting the verb
        // form.
        if (IS(w, "промените") && c.index > 2 && IS(c.P(2), "а")) return;
        take(c, table_value(w, gl_homograph_after_ne));
    } else if (IS(c.Pw(1), "т`и")) {
        // The stressed "т`и" and the plain "ти" have separate tables, so the two spellings must
        // stay distinct.
        take(c, table_value(w, gl_homograph_after_ti));
    } else if (IS(c.Pw(1), "ти")) {
        take(c, table_value(w, gl_homograph_after_ti_plain));
    }
}

// Imperatives at the start of a clause.
void imperatives(phrase_context& c) {
    // The word opens the clause, follows one opening word, or follows an opening word plus "се" or
    // "си" ("сега се ..."). "хайде", "затова" and "затуй" count only directly before the word.
    const bool applies =
        c.index == 1 ||
        (c.index == 2 && ANY(c.Pw(1),
                             "веднага|незабавно|непременно|сега|после|бързо|тогава|"
                             "вие|хайде|затова|затуй")) ||
        (c.index == 3 && ANY(c.Pw(1), "се|си") &&
         ANY(c.Pw(2), "веднага|незабавно|непременно|сега|после|бързо|тогава|вие"));
    if (!applies || IS(c.Nw(1), "ли")) return;
    const std::string& w = c.written;
    // The size is in bytes, one per letter in CP1251, so "ете" alone does not qualify.
    if ((w.size() > 3 && ends_with(w, cp1251("ете").view())) || ANY(w, "отбележи|забележи")) {
        const std::string_view v = list_value(LIST_B_STR_VERB_IMPERATIVE, w);
        if (!v.empty() && !ANY(w, "лъжете|сучете") && !(IS(w, "плачете") && c.index == 2)) {
            take(c, v);
            return;
        }
    }
    // The comparison is exact, so only the capitalised spelling counts. A following word with a
    // noun class blocks it, since "Прости" may then be the adjective of that noun.
    if (c.typed == cp1251("Прости").view() && (c.N(1).empty() || !has_class(c.N(1), ascii_noun)))
        take(c, cp1251("прост`и").view());
}

// Verb readings after "се".
void after_se(phrase_context& c) {
    if (c.index < 2 || !IS(c.Pw(1), "се")) return;
    const std::string& w = c.written;
    const std::string& p2 = c.P(2);
    // "корени" and "весели" are settled here or left alone; they return before the table lookup.
    // Each needs a name or a singular definite noun before "се" to serve as the subject.
    if (IS(w, "корени")) {
        if (name_only(p2) || singular_definite_noun(p2)) take(c, cp1251("корен`и").view());
        return;
    }
    if (IS(w, "весели")) {
        if ((!p2.empty() && IsLemmaProperOnly(p2) != 0) || name_only(p2) ||
            singular_definite_noun(p2))
            take(c, cp1251("весел`и").view());
        return;
    }
    // Cases where "се" goes with what stands before it and not with this word: a verb directly
    // before it, a verb plus "ли", or a short pronoun after words such as "ще" and "иска" ("иска
    // ми се").
    const bool forbidden =
        (c.index >= 3 &&
         ((has_verb_reading(p2) && !ANY(p2, "ми|ви|вие|би|май|значи|изглежда")) || IS(p2, "ни"))) ||
        (c.index >= 4 && IS(p2, "ли") && has_verb_reading(c.P(3))) ||
        (c.index >= 4 && ANY(p2, "ми|ти|му|й|ни|ви|им") &&
         ANY(c.P(3), "ще|щеше|щяло|иска|искаше|искало|струва|струваше|струвало"));
    // These words may show a verb reading but introduce a clause here, as in "дали се ...", so
    // they lift the ban.
    const bool overruled = c.index >= 3 && ANY(p2, "дали|преди|значи");
    if (forbidden && !overruled) return;
    take(c, table_value(w, gl_homograph_after_se));
}

// "с почетен" ("with an honorary ...").
void honoured(phrase_context& c) {
    if (IS(c.written, "почетен") && ANY(c.Pw(1), "с|със")) take(c, cp1251("поч`етен").view());
}

// The main clause: no conditional, "нека" or "дано" before the word.
bool main_clause(const phrase_context& c) {
    if (ANY(c.Pw(2), "докато|додето|дорде|дордето") && IS(c.Pw(1), "се")) return false;
    if (IS(c.Pw(1), "ако")) return false;
    // An "ако" further back governs the word unless another conditional word stands between them.
    // With "ако" at 4 and such a word at 2, this "ако" is ignored and the search goes on to 8.
    for (int k = 2; k <= 8; ++k) {
        if (!IS(c.Pw(k), "ако")) continue;
        bool shielded = false;
        for (int j = 1; j < k && !shielded; ++j) shielded = conditional_word(c.Pw(j));
        if (!shielded) return false;
    }
    // "нека" and "дано" have no such shielding: one within the last PHRASE_PREV words is enough.
    for (int k = 1; k <= PHRASE_PREV; ++k)
        if (ANY(c.Pw(k), "нека|дано")) return false;
    return true;
}

// "и" + a verb that goes on a "да" clause ("да дойде и види").
bool continues_da_clause(const phrase_context& c) {
    // For "да дойде и види" the word is "види", "и" is at 1, "дойде" at 2 and "да" at 3. The other
    // two patterns allow one more word before the first verb, and then "не" as well. In each, the
    // word before "да" must fail is_zapochna.
    if (IS(c.written, "видя") || !IS(c.Pw(1), "и") || !verb_in_slot(c.P(2), 2)) return false;
    return (ANY(c.Pw(3), "д'а|да") && is_zapochna(c.Pw(4)) == 0) ||
           (ANY(c.Pw(4), "д'а|да") && is_zapochna(c.Pw(5)) == 0) ||
           (ANY(c.Pw(5), "д'а|да") && ANY(c.Pw(4), "н'е|не") && is_zapochna(c.Pw(6)) == 0);
}

// Subjunctive and conditional verbs.
void subjunctive(phrase_context& c) {
    // The stored form is used outside a main clause or where the verb continues a "да" clause. The
    // cheap exclusions by word and form come before the scan of the preceding words.
    const std::string& w = c.written;
    const std::string_view v = list_value(LIST_B_STR_AUTO_DA_STRICT, w);
    if (v.empty()) return;
    if (!only_verb(w) && !ANY(w, "налетите|уплете|изеде|преподнесе")) return;
    if (verb_in_slots(w, 18, 19) || is_preferred_stress(v) != 0) return;
    if (main_clause(c) && !continues_da_clause(c)) return;
    // "рече" is left to verb_or_noun, which accepts it under narrower conditions.
    if (ANY(w, "рече|пречеше")) return;
    // After "не се" the form is withheld, unless the word is "издаде" or "ако" or "само" stands
    // before "не".
    if (!IS(c.P(2), "не") || !IS(c.Pw(1), "се") || IS(w, "издаде") || ANY(c.P(3), "ако|само"))
        take(c, v);
}

bool prefixed(std::string_view w) { return po_nai(w).size() != w.size(); }

// A word the verb test may pass over as the subject of the verb: the next test decides.
bool may_be_subject(std::string_view w) {
    // False only for a capitalised Cyrillic word with no known type and no prefix; verb_by_context
    // then answers "verb" at once.
    return GetType(w) >= 0 || prefixed(w) || !cyrillic_capital_first(w);
}

}  // namespace

// Tests run from the nearest evidence outwards: pronoun subject, clitic object, relative or
// question word, subject directly before, subject one word further back, then "и" with what
// follows. The first that succeeds returns true.
bool verb_by_context(const phrase_context& c, bool& object_clitic, bool& dative) {
    // Cleared first because most returns come before or after the clitic test; the flags are set
    // only when that test itself decides.
    object_clitic = dative = false;
    const std::string& p1 = c.P(1);
    const std::string& p1w = c.Pw(1);
    const std::string& p2 = c.P(2);
    const std::string& p2w = c.Pw(2);
    // False for a subject "ти": the stressed form anywhere, the plain one only as the first word
    // before this one. "са" or a slot 1 verb further back cancels that.
    const bool a = ((c.index != 2 || !IS(p1w, "ти")) && !IS(p1w, "т`и")) || IS(p2w, "са") ||
                   verb_in_slot(p2, 1);
    if (!a) return true;
    // A clitic right after another verb may belong to that verb, so it counts only when p2 has no
    // verb reading or is one of the listed exceptions.
    if (!IS(p2w, "ето") && (!has_verb_reading(p2) || ANY(p2, "си|значи|май|изглежда"))) {
        if (!ANY(p1, "се|го") && !ANY(p1w, "я|'я|т'е|ги|ме")) {
            // "ми", "ви" and "си" can also mark possession, as in "поредицата си", hence the
            // excluded nouns. Only "си" sets dative.
            if (ANY(p1w, "ми|ви|си") && !ANY(p2w, "поредицата|редицата|множеството|всичките")) {
                object_clitic = true;
                dative = IS(p1w, "си");
            }
        } else {
            object_clitic = true;
        }
        if (object_clitic) return true;
    }
    // A relative word with an adverb between it and this word ("който бързо записа") makes it a
    // verb; the question words below also allow "ли" in between.
    const bool no_relative =
        p2w.empty() || !has_adverb(p1) || !ANY(p2w, "който|която|което|които|някой|някои");
    const bool no_question =
        p2w.empty() || (!has_adverb(p1) && !IS(p1, "ли")) || !ANY(p2w, "кой|кои");
    if (!no_relative || !no_question) return true;
    static constexpr auto collective =
        cp1251("поредица|поредицата|редица|редицата|множеството|множество|куп");
    // A slot 1 verb two words back skips the test of p1 as subject.
    bool subject = verb_in_slot(p2, 1);
    if (!subject) {
        if (IS(p1, "тя") || IS(p1w, "той") || name_only(p1)) return true;
        // A collective is often followed by what it counts, as in "редицата победи", so it is no
        // evidence of a verb.
        if (singular_definite_noun(p1) && !one_of(p1, collective.view()) && !IS(p1w, "маса"))
            return true;
        if (!may_be_subject(p1)) return true;
    }
    // The subject test: the word before the one before.
    bool final_test = p2w.empty() || verb_in_slot(c.P(3), 1) || (!has_adverb(p1) && !IS(p2w, "ли"));
    // p2 is tried as the subject only when p1 can be passed over as an adverb, or p2 is "ли". In
    // "той бързо записа" p1 is "бързо" and p2 "той", so the answer is verb.
    if (!final_test) {
        if (IS(p2w, "той") || IS(p2w, "тя") || name_only(p2)) return true;
        if (singular_definite_noun(p2) && !one_of(p2, collective.view()) && !IS(p2, "маса"))
            return true;
        if (!may_be_subject(p2)) return true;
    }
    // The final test: "и" + the word + a noun or adjective is the verb.
    if (!IS(p1, "и") || c.Nw(1).empty()) return false;
    // With "и" before it, the word is a verb when a noun, adjective or name follows, as its object
    // would.
    return only_class(c.N(1), ascii_noun) || only_class(c.N(1), ascii_adj) || name_only(c.N(1));
}

namespace {

// Verb or noun by the words before.
void verb_or_noun(phrase_context& c) {
    // The words tested by name return from their own branches and never reach the table; "ужаси"
    // alone continues to it.
    const std::string& w = c.written;
    if (IS(w, "рече")) {
        if (ANY(c.Pw(1), "ако|нека|дано") || (ANY(c.Pw(2), "ако|нека|дано") && !IS(c.P(1), "и")))
            take(c, cp1251("реч`е").view());
        return;
    }
    if (ANY(w, "причини|прояви")) {
        if (IS(c.Pw(1), "т`и") || name_only(c.P(1)) || singular_definite_noun(c.P(1)))
            take(c, IS(w, "причини") ? cp1251("причин`и").view() : cp1251("прояв`и").view());
        return;
    }
    if (IS(w, "пеша")) {
        if (in_store_list(LIST_B_BULGARIAN_192_VERB, c.P(1)) && !ANY(c.P(1), "освен|за"))
            take(c, cp1251("п`еша").view());
        return;
    }
    if (IS(w, "свети")) {
        const std::string& n1 = c.N(1);
        // A capitalised "Свети" inside a sentence is left alone, as it may be a title before a
        // name; at the start the capital says nothing, so the next word decides.
        if ((c.index == 1 || c.typed == cp1251("свети").view()) && !c.Nw(1).empty() &&
            (((TypeHas(n1, ROW_189) != 0 || TypeHas(n1, ROW_191) != 0) && !ANY(n1, "да|ни")) ||
             can_be_preposition(n1) || TypeHas(n1, ROW_131) != 0 ||
             ANY(n1, "само|право|все|газена|газената|достатъчно")))
            take(c, cp1251("св`ети").view());
        return;
    }
    // A value is a group digit followed by the stressed form, so one shorter than two bytes holds
    // no form.
    const std::string_view reading = table_value(w, gl_homograph_verb_by_context);
    if (reading.size() < 2) return;
    if (IS(w, "ужаси") && !c.Nw(1).empty() && !IS(c.Nw(1), "се")) {
        const std::string& n2 = c.N(2);
        // The listed names and words have verb readings too, and must not count as a verb two
        // words ahead. There is no return after this step: the table form taken at the end
        // replaces this one.
        const bool verb_follows = !n2.empty() && has_verb_reading(n2) &&
                                  !ANY(n2,
                                       "Бил|Вили|Вини|Лиза|Мили|Олян|Пит|ученият|Попи|Сера|"
                                       "Степан|Теса");
        if (!verb_follows) take(c, cp1251("ужас`и").view());
    }
    bool object_clitic = false;
    bool dative = false;
    if (!verb_by_context(c, object_clitic, dative)) return;
    const char group = reading[0];
    // The group digit vetoes verbs found through a clitic: '1' after "си", '2' with a plural p2,
    // '3' with a feminine p2, where the clitic may be a possessive of p2. Other digits have no
    // veto.
    if (group == '1' && dative) return;
    if (group == '2' && c.p2_plural && object_clitic) return;
    if (group == '3' && c.p2_feminine && object_clitic) return;
    take(c, reading.substr(1));
}

// A stressed final after "макар да": written at once, without the pronunciation rewrite.
void final_after_makar_da(phrase_context& c) {
    const std::string& w = c.written;
    if (c.index < 3 || !IS(c.P(1), "да") || w.find(STRESS_MARK) != std::string::npos ||
        is_stress_reduction(w) == 0)
        return;
    auto makar = [&](int k) { return IS(c.Pw(k), "макар"); };
    auto da = [&](int k) { return IS(c.P(k), "да"); };
    auto che = [&](int k) { return IS(c.Pw(k), "че"); };
    const bool za2 = IS(c.Pw(2), "за");
    // "макар" may stand up to six words back. "че" right after it, a "да" in between at 3 or
    // further, or "за" before the last "да" means that "да" opens another construction. "макар и
    // да" passes through makar(3).
    const bool applies = makar(2) || (makar(3) && !che(2) && !za2) ||
                         (makar(4) && !che(3) && !da(3) && !za2) ||
                         (makar(5) && !che(4) && !da(4) && !da(3) && !za2) ||
                         (makar(6) && !che(5) && !da(5) && !da(4) && !da(3) && !za2);
    if (!applies) return;
    std::string x = w.substr(0, RULE_RESULT_MAX);
    auto replace_tail = [&](std::size_t n, std::string_view tail) {
        x.replace(x.size() - n, n, tail);
    };
    // The ending gets a backquote and capitals: "чета" becomes "чет`А". The minimum sizes keep at
    // least two bytes before the ending. A word with none of these endings is still written,
    // unchanged.
    if (x.size() >= 3 && ends_with(x, cp1251("я").view()))
        replace_tail(1, cp1251("`Я").view());
    else if (x.size() >= 3 && ends_with(x, cp1251("а").view()))
        replace_tail(1, cp1251("`А").view());
    else if (x.size() >= 4 && ends_with(x, cp1251("ят").view()))
        replace_tail(2, cp1251("`ЯТ").view());
    else if (x.size() >= 3 && ends_with(x, cp1251("ат").view()))
        replace_tail(2, cp1251("`АТ").view());
    phrase_write(c, x);
}

}  // namespace

void homograph_rules(phrase_context& c) {
    using block = void (*)(phrase_context&);
    // The order is the priority: a block runs only while no earlier one has set rule_result or
    // decided the word. final_after_makar_da comes last because it writes output directly.
    static constexpr block blocks[] = {
        after_ne_ti,  imperatives,         after_se, honoured, subjunctive,
        verb_or_noun, final_after_makar_da};
    for (block b : blocks) {
        if (!c.rule_result.empty() || c.decided) return;
        b(c);
    }
}

#undef ANY
#undef IS
