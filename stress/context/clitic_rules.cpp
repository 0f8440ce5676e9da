// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/clitic_rules.cpp: clitics and short function words stressed, unstressed,
// devoiced or merged with a neighbour as they are spoken, and the proper names and set phrases
// whose stress a neighbour decides.
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "stress/context/phrase_match.h"
#include "stress/context/phrase_stress.h"
#include "stress/word/stress_marks.h"
#include "morphology/comparatives.h"
#include "morphology/lemma_sets.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// A rule's text for the word, written as it stands.
#define SAY(c, utf8) phrase_write(c, cp1251(utf8).view())

// Chooses the spoken form of short words from their neighbours, either writing it into the shared
// phrase_context or setting a PHRASE_ bit there that leaves a mark of the case met. clitic_rules
// tries the chain in simple_rows, then the table of set phrases, then "щат", and falls back on
// rule_h. function_word_defaults is a separate entry that goes over some of the same words and
// mostly writes a definite form. Both read the words before and after, so the context must be
// filled in first.
bool is(std::string_view w, std::string_view alternatives) { return one_of(w, alternatives); }
#define ANY(w, utf8) is(w, cp1251(utf8).view())
#define EXACT(w, utf8) one_of_exact(w, cp1251(utf8).view())

// The first letter of a word is one of the voiced consonants "б", "в", "г", "д", "ж", "з".
bool voiced_first(std::string_view w) {
    return !w.empty() && is(w.substr(0, 1), cp1251("б|в|г|д|ж|з").view());
}

// N1 is "по" typed with a capital "П".
bool capital_po(const phrase_context& c) {
    // ANY ignores case, so the capital has to be checked on the first letter as typed; element 0
    // belongs to the next word and element 1 to the one after it.
    return ANY(c.N(1), "по") && c.next_typed_first[0] == cp1251("П").text[0];
}

// A Latin letter name, counted when its word is typed with a capital where the table says so.
bool latin_letter_name(std::string_view w, char typed_first) {
    const arl_rec* r = find_sorted<cmp_g<arl_rec>>(w, gl_si_letter_names);
    if (r == nullptr) return false;
    // A value starting with '1' is the table's demand for a capital; other rows match in either
    // case.
    return r->value[0] != '1' || is_member(ascii_upper, typed_first);
}

bool short_pronoun_exact(const phrase_context& c) {
    // The pronouns are compared with their case, so a capitalised one does not count. "и`" carries
    // a mark and is therefore looked for in the written form.
    return EXACT(c.N(1), "ти|ми|ви|ни|й|му|им") || ANY(c.Nw(1), "и`");
}

// ---- rule A: "не" ----

void rule_ne(phrase_context& c) {
    // At the end of the phrase nothing follows for "не" to lean on, so it is settled before the
    // tests of the next word.
    if (c.last()) return (void)SAY(c, "н`е");
    const std::string& n1 = c.N(1);
    const std::string& n1w = c.Nw(1);
    if (ANY(n1, "те|ти")) {
        c.bits |= PHRASE_NE_OPEN;
        return;
    }
    // Gets past this test when the next word is neither purely a verb, nor a clitic that goes with
    // "не", nor one of the listed exceptions. Such a word makes "не" either open or stressed.
    if (!only_verb(n1) && !clitic_after_ne(n1) && !ANY(n1, "бе|би") &&
        !ANY(n1w, "ще|щ`е|можал|проб`уди|проб`удите|срещна|стига|бил`а|щеше|рачи|рача|рачите") &&
        !in_store_list(LIST_B_STR_VERB, n1w)) {
        const bool prefixed = c.next1_po_nai;
        // The choice stays open only for a next word without a "по-" or "най-" prefix that may be
        // a verb or is absent from the main list, and that no noun list or exception claims. In
        // all other cases, a prefixed word included, "не" is stressed.
        if (!prefixed &&
            (has_verb_reading(n1) || ANY(n1w, "сака|с`ака") ||
             !in_store_list(LIST_B_BULGARIAN, n1)) &&
            !in_store_list(LIST_B_STR_NOUN, n1w) &&
            !ANY(n1w, "гл`авен|гол`еми|л`ети|л`етите|пар`и|преди|тв`ърди|тв`ърдите|зарад") &&
            !ANY(n1, "големи")) {
            c.bits |= PHRASE_NE_OPEN;
            return;
        }
        return (void)SAY(c, "н`е");
    }
    // Reached when a verb or clitic follows, as in "едва ли не" before a verb.
    // function_word_defaults tests for the same phrase, so that a clitic after it is not stressed
    // as well.
    if (c.index >= 2 && ANY(c.Pw(1), "ли") && ANY(c.Pw(2), "едва")) return (void)SAY(c, "н`е");
    // Before a participle "не" is spoken unstressed, as typed; the participle keeps its stress.
    if (only_verb_in_slots(n1, 38, 55)) phrase_write(c, c.typed);
}

// ---- rule B: "ще" ----

void rule_shte(phrase_context& c) {
    // Set whether or not a stressed form is written below.
    c.bits |= PHRASE_SHTE;
    // The last two tests work as a pair: in "ще не ще" the first "ще" is stressed because of the
    // two words after it, the second because of the two before it.
    const bool stressed =
        ANY(c.P(1), "да") ||
        (ANY(c.Pw(1), "се") && ANY(c.Pw(2), "ми|ти|т'и|му|и|й|ни|н'и|ви|им") &&
         !ANY(c.Pw(3), "струва")) ||
        (ANY(c.Pw(1), "си") &&
         ANY(c.Pw(2),
             "колкото|каквото|каквито|когато|където|както|когото|който|която|които|"
             "докъдето|додето|дордето|закъдето|накъдето|откъдето|отдето")) ||
        (ANY(c.Nw(1), "не|н'е") && ANY(c.N(2), "ще")) ||
        (ANY(c.Pw(1), "не|н'е") && ANY(c.P(2), "ще"));
    if (stressed) SAY(c, "щ`е");
}

// ---- rule C: "по" ----

void rule_po(phrase_context& c) {
    const std::string& n1 = c.N(1);
    bool stressed = (ANY(c.P(1), "колкото") && ANY(n1, "се")) ||
                    ANY(n1, "ще|ви|в|във|пред|зад|ти") ||
                    (ANY(n1, "му") && !c.N(2).empty() &&
                     find_sorted<cmp_simple>(c.N(2), gl_po_direction_words) != nullptr);
    // A word that is only a verb, in slots 0 to 19, also stresses "по"; "рейте" is excepted.
    if (!stressed) stressed = only_verb(n1) && !ANY(n1, "рейте") && verb_in_slots(n1, 0, 19);
    // Tested before the general form is written, so that after these first names the capital is
    // kept: "Едгар По" gives "П`о".
    if (EXACT(c.typed, "По") && ANY(c.P(1), "Едгар|Алан|Алън")) return (void)SAY(c, "П`о");
    if (stressed) SAY(c, "п`о");
}

// ---- rule D: "ти" ----

void rule_ti(phrase_context& c) {
    const std::string& n1 = c.N(1);
    if (ANY(c.P(1), "не")) return (void)SAY(c, "т`и");
    // As the first word "ти" is stressed when nothing follows, when the next word is not a verb in
    // slot 0, or when that word is in slot 7 too. The listed verb forms are held back and leave
    // the choice open.
    if (c.index == 1 && (n1.empty() || !verb_in_slot(n1, 0) || verb_in_slot(n1, 7)) &&
        !ANY(n1, "казах|казаха|казваха|казваше|казвал|казвали|казвала"))
        return (void)SAY(c, "т`и");
    c.bits |= PHRASE_TI_OPEN;
}

// ---- rule E: "те" ----

void rule_te(phrase_context& c) {
    const std::string& n1 = c.N(1);
    // A verb form in any of the excluded slots does not count as a following verb. Before a slot 5
    // form, a first-word "те" is thus still stressed, unless the LIST_B_STR_AUTO_TE_0 list holds
    // that form.
    const bool verb_after = !n1.empty() && has_verb_reading(n1) && !verb_in_slot(n1, 5) &&
                            !verb_in_slot(n1, 11) && !verb_in_slot(n1, 17) &&
                            !verb_in_slot(n1, 27) && !verb_in_slot(n1, 36) && !ANY(n1, "няма");
    const bool te_0 = !n1.empty() && in_store_list(LIST_B_STR_AUTO_TE_0, n1);
    if (ANY(c.P(1), "не") || (c.index == 1 && !te_0 && !verb_after)) return (void)SAY(c, "т`е");
    // "бяха" after "те" is not enough: the word after it must be in the list and must have no
    // adjective reading.
    if (!c.Nw(2).empty() && ANY(c.Nw(1), "бяха") && in_store_list(LIST_B_STR_AUTO_TE_100, c.N(2)) &&
        !has_class(c.N(2), ascii_adj))
        return (void)SAY(c, "т`е");
    c.bits |= PHRASE_TE_OPEN;
}

// ---- rule F: "без" ----

void rule_bez(phrase_context& c) {
    const std::string& n1 = c.N(1);
    const std::string& n2 = c.N(2);
    if (c.last() || ANY(n1, "да|и|с|дори|обаче|съмнение|изключение") ||
        (ANY(n1, "много|изобщо|нищо|някой|никой") && ANY(n2, "да")) ||
        (ANY(n1, "много") && ANY(n2, "приказки|думи|пазарене")) ||
        (ANY(n1, "изобщо") && ANY(n2, "някой|никой")))
        return (void)SAY(c, "б`ез");
    // "много" arrives here only if the phrases above did not match: "без много приказки" is
    // already settled without the bit, while "без много шум" gets both the bit and the stress.
    if (ANY(n1, "много|значение") || (ANY(c.Pw(1), "и") && ANY(n1, "това"))) {
        c.bits |= PHRASE_BEZ;
        return (void)SAY(c, "б`ез");
    }
    // The bit is withheld only between two numerals, as in "пет без десет"; one numeral alone does
    // not prevent it.
    if (!has_class(c.P(1), ascii_numeral) || !has_class(n1, ascii_numeral)) c.bits |= PHRASE_BEZ;
}

// ---- rule G: "допреди" ----

void rule_dopredi(phrase_context& c) {
    const std::string& n1 = c.N(1);
    // Stress falls on "допреди" before a listed pronoun or particle, or before a preposition. The
    // four excepted prepositions and a capitalised "По" do not count.
    if (!c.Nw(1).empty() &&
        (ANY(n1, "да|не|това|аз|ти|той|тя|то|ние|ви|те|ми|го|й|нас|вас|тях|ме|му|я|ни|ги|и|или") ||
         (can_be_preposition(n1) && !ANY(n1, "около|низ|свръх|помимо") && !capital_po(c))))
        return (void)SAY(c, "допред`и");
    if (c.last()) SAY(c, "допред`и");
}

// ---- rule H: the "де", "ди" and "ле" families and a few names ----

void rule_h(phrase_context& c) {
    const std::string& w = c.written;
    const std::string& t = c.typed;
    if (EXACT(t, "Ди|ДИ|дИ")) {
        // Before this name the word stays unstressed and is kept out of the "де" family, so the
        // test must come before the bit is set.
        if (ANY(c.N(1), "Стефано")) return (void)SAY(c, "Ди");
        c.bits |= PHRASE_DE_FAMILY;
    } else if (EXACT(t, "ди") || ANY(w, "дьо|дю|дер|дез")) {
        c.bits |= PHRASE_DE_FAMILY;
    } else if (ANY(t, "дел")) {
        c.bits |= PHRASE_DE_FAMILY;
        // Only the lower-case typing has its written form confirmed; any other case of the word
        // just gets the bit.
        if (EXACT(t, "дел")) phrase_write(c, w);
    } else if (ANY(w, "де")) {
        if (ANY(c.N(1), "да")) return (void)SAY(c, "д`е");
        c.bits |= PHRASE_DE_FAMILY;
    } else if (ANY(w, "ле|ла|льо|лез")) {
        c.bits |= PHRASE_LE_FAMILY;
    } else if (ANY(w, "п`од")) {
        // A stressed "п`од" has its last consonant devoiced, and the mark stays where it was.
        SAY(c, "п`от");
    } else if (EXACT(t, "Ли")) {
        SAY(c, "Л`и");
    } else if (EXACT(t, "Кара") && ANY(c.N(1), "Танас|Колю|Фейзи")) {
        SAY(c, "Кар`а");
    }
}

// ---- the proper-name and set-phrase rows ----

// The neighbour a row of gl_phrase_set_rows names.
std::string neighbour(const phrase_context& c, std::string_view which) {
    if (which == "P1") return c.P(1);
    if (which == "P1w") return c.Pw(1);
    if (which == "N1") return c.N(1);
    if (which == "N1w") return c.Nw(1);
    // The two words are joined by an underscore, so the alternatives of such a row must be spelled
    // that way too. An unknown selector yields an empty string.
    if (which == "N1_N2") return c.N(1) + "_" + c.N(2);
    return {};
}

// Whether the word triggers a row; when it does, writes the row's spelling if a row holds.
bool set_phrase_rows(phrase_context& c) {
    const builtin_table* table = find_builtin_table("gl_phrase_set_rows");
    if (table == nullptr) return false;
    bool triggered = false;
    for (const pair_given& row : table->pairs_given) {
        std::string_view trigger(row.key);
        // A leading '=' asks for the word exactly as typed, case included; without it the written
        // form is compared and case is ignored.
        const bool matches = trigger.starts_with('=') ? c.typed == trigger.substr(1)
                                                      : equal_nocase(c.written, trigger);
        if (!matches) continue;
        triggered = true;
        const std::string_view value(row.value);
        // A value is a selector, the alternatives and the spelling, split at the first and last
        // blank. In "N1 a|b c" these stand at 2 and 6, which gives the alternatives "a|b" and the
        // spelling "c".
        const std::size_t a = value.find(' ');
        const std::size_t b = value.rfind(' ');
        // A value with fewer than two blanks cannot be split and is passed over, though its row
        // has already counted as a trigger.
        if (a == std::string_view::npos || b == a) continue;
        if (one_of(neighbour(c, value.substr(0, a)), value.substr(a + 1, b - a - 1))) {
            phrase_write(c, value.substr(b + 1));
            break;
        }
    }
    // True even when no row held, which keeps rule_h from being tried for a word the table names.
    return triggered;
}

// The rows of the first pass that need no rule of their own; false when the word is none of them.
bool simple_rows(phrase_context& c) {
    const std::string& w = c.written;
    const std::string& n1 = c.N(1);
    const std::string& n1w = c.Nw(1);
    if (ANY(w, "да")) {
        if (c.last() || only_adverb(n1) || ANY(n1, "защото|щото|де")) SAY(c, "д`а");
    } else if (ANY(w, "на")) {
        if (c.last()) {
            SAY(c, "н`а");
        } else if (ANY(n1, "ми|му|й|и|им")) {
            c.bits |= PHRASE_NA_PRONOUN;
            SAY(c, "н`а");
        } else if (ANY(n1, "ти|ви|ни")) {
            // Before these pronouns "на" gets the same bit as before the ones above, but its form
            // stays unstressed.
            c.bits |= PHRASE_NA_PRONOUN;
            SAY(c, "на");
        }
    } else if (ANY(w, "в")) {
        // The "в" is devoiced unless б, в, г, д, ж or з follows, so "в парка" gives "ф". Without a
        // next word nothing is written.
        if (!n1w.empty() && !voiced_first(n1w)) SAY(c, "ф");
    } else if (ANY(w, "не")) {
        rule_ne(c);
    } else if (ANY(w, "за")) {
        if (ANY(n1, "и|или") && ANY(c.N(2), "против")) SAY(c, "з`а");
    } else if (ANY(w, "ще")) {
        rule_shte(c);
    } else if (ANY(w, "й|и`")) {
        if (ANY(c.Pw(1), "не|н'е"))
            SAY(c, "`и");
        else
            SAY(c, "и");
    } else if (ANY(w, "по")) {
        rule_po(c);
    } else if (ANY(w, "а")) {
        if (c.last()) SAY(c, "`а");
    } else if (ANY(w, "бе")) {
        if (ANY(c.Pw(1), "д`а") || ANY(n1w, "д`а") || (ANY(c.P(1), "да") && ANY(n1w, "да"))) {
            c.bits |= PHRASE_BE;
            SAY(c, "бе");
        } else if (ANY(c.Pw(1), "д'а|н'е")) {
            SAY(c, "б`е");
        } else {
            c.bits |= PHRASE_BE;
        }
    } else if (ANY(w, "аз")) {
        // The two words are spoken as one and the whole of it is written here; the "съм" that
        // follows is only marked as decided in its own branch.
        if (ANY(n1, "съм")) SAY(c, "`асъм");
    } else if (ANY(w, "само")) {
        if (ANY(c.P(1), "от") && ANY(n1, "себе")) SAY(c, "само");
    } else if (ANY(w, "ти")) {
        rule_ti(c);
    } else if (ANY(w, "те")) {
        rule_te(c);
    } else if (ANY(w, "съм")) {
        // Written with "аз" before it.
        if (ANY(c.P(1), "аз")) c.decided = true;
    } else if (ANY(w, "със")) {
        if (ANY(n1, "или|и") && ANY(c.N(2), "без")) SAY(c, "с`ъс");
    } else if (ANY(w, "ни")) {
        // After "да", or with no next word, "ни" is left alone. The stressed form is for "ни в
        // клин" and "ни в ръкав".
        if (!ANY(c.P(1), "да") && !n1w.empty()) {
            c.bits |= PHRASE_NI;
            if (ANY(n1w, "в") && ANY(c.Nw(2), "клин|ръкав")) SAY(c, "н`и");
        }
    } else if (EXACT(c.typed, "Ви|ВИ")) {
        // Letter names read in a row, such as "ай", "ти", "Ви", put the stress on the last one.
        if (EXACT(c.P(1), "ти") && ANY(c.P(2), "ай|си|ем|би")) SAY(c, "В`и");
    } else if (EXACT(c.typed, "Си|СИ")) {
        // Both following words must be letter names, each checked against its own typed first
        // letter.
        if (!c.last() && latin_letter_name(c.N(1), c.next_typed_first[0]) &&
            latin_letter_name(c.N(2), c.next_typed_first[1]))
            SAY(c, "С`и");
    } else if (ANY(w, "без")) {
        rule_bez(c);
    } else if (ANY(w, "във")) {
        // Unlike "в", this word is devoiced at the end of the phrase as well.
        if (n1w.empty() || !voiced_first(n1w)) SAY(c, "въф");
    } else if (ANY(w, "върху")) {
        if (ANY(n1w, "му|ми|й|и`|им|ви") || ANY(n1, "ни|ти|си")) SAY(c, "върх`у");
    } else if (ANY(w, "над")) {
        if (in_store_list(LIST_B_BULGARIAN_192_VERB, c.P(1)) && !ANY(c.P(1), "освен"))
            SAY(c, "н`ад");
    } else if (ANY(w, "под|п'од")) {
        // Only the final position is settled here; otherwise function_word_defaults picks "пот" or
        // "под" by the next word.
        if (c.last())
            SAY(c, "п`от");
        else
            c.bits |= PHRASE_POD;
    } else if (ANY(w, "ден")) {
        if (ANY(n1, "Линден")) SAY(c, "ден");
    } else if (ANY(w, "край")) {
        if ((!n1w.empty() && can_be_preposition(n1) && !ANY(n1, "пряко|преди|низ|свръх|помимо") &&
             !capital_po(c)) ||
            c.last())
            SAY(c, "кр`ай");
        else
            c.bits |= PHRASE_KRAI_OPEN;
    } else if (ANY(w, "допреди")) {
        rule_dopredi(c);
    } else if (ANY(w, "добър")) {
        if (ANY(n1, "ден|вечер")) SAY(c, "д`обър");
    } else if (ANY(w, "помежду")) {
        if (c.last() || ANY(n1w, "си|им") || ANY(n1, "ви|ни")) SAY(c, "помежд`у");
    } else if (ANY(w, "около")) {
        if (short_pronoun_exact(c)) SAY(c, "`около");
    } else if (ANY(w, "срещу")) {
        if (short_pronoun_exact(c)) SAY(c, "срещ`у");
    } else if (ANY(w, "во")) {
        if (ANY(n1w, "веки|`истина")) SAY(c, "во");
    } else {
        return false;
    }
    // Recognising the word is enough, even if no form was written: clitic_rules then stops, and
    // neither the set phrases nor rule_h see it.
    return true;
}

}  // namespace

void clitic_rules(phrase_context& c) {
    if (simple_rows(c) || set_phrase_rows(c)) return;
    if (ANY(c.written, "щат")) {
        if (ANY(c.P(1), "да"))
            SAY(c, "щ`Ът");
        else
            c.bits |= PHRASE_SHTAT;
        return;
    }
    rule_h(c);
}

void function_word_defaults(phrase_context& c) {
    const std::string& w = c.written;
    const std::string& t = c.typed;
    if (ANY(w, "де")) {
        if (ANY(c.N(1), "да")) return (void)SAY(c, "д`е");
        c.bits |= PHRASE_DE_FAMILY;
        return phrase_write(c, w);
    }
    if (EXACT(t, "Ди|ДИ|дИ")) {
        if (ANY(c.N(1), "Стефано")) return (void)SAY(c, "Ди");
        c.bits |= PHRASE_DE_FAMILY;
        return (void)SAY(c, "Д`и");
    }
    if (EXACT(t, "ди") || ANY(w, "дьо|дю|дер|дез")) {
        c.bits |= PHRASE_DE_FAMILY;
        return phrase_write(c, w);
    }
    if (ANY(w, "ле|ла|льо|лез")) {
        c.bits |= PHRASE_LE_FAMILY;
        return phrase_write(c, w);
    }
    if (ANY(w, "под|п'од")) {
        // The first pass writes "п`от" for this position, and a default must not replace it.
        if (c.last()) return;
        const std::string_view n1 = c.N(1);
        // The first letter of the next word decides: "под камък" gives "пот", "под мост" gives
        // "под".
        if (!n1.empty() && ANY(n1.substr(0, 1), "к|п|с|ч|ш|щ")) return (void)SAY(c, "пот");
        return (void)SAY(c, "под");
    }
    if (ANY(w, "те")) {
        if (c.Nw(2).empty() || !ANY(c.Nw(1), "бяха")) return;
        // The prefix is taken off so that "най-добри" is judged as "добри"; the numeral and noun
        // tests below use the whole word.
        const std::string n2(po_nai(c.N(2)));
        std::array<std::string, 2> lemmas;
        if (only_class(n2, ascii_adj) || only_adverb(n2) || GetLemmasAdjAdvPairs(n2, lemmas) != 0 ||
            verb_in_slots(n2, 38, 55) || only_class(c.N(2), ascii_numeral) ||
            only_class(c.N(2), ascii_noun))
            SAY(c, "т`е");
        return;
    }
    if (ANY(w, "допреди")) return (void)SAY(c, "допреди");
    if (ANY(w, "помежду")) return (void)SAY(c, "помежду");

    // A clitic after "не" takes the stress.
    if (c.index >= 2 && clitic_after_ne(w) && ANY(c.Pw(1), "не|н'е") &&
        !(c.index >= 3 && ANY(c.Pw(2), "ли") && ANY(c.Pw(3), "едва"))) {
        // These words are spelled out because their spoken form is not just the written one with a
        // mark: "са" becomes "с`Ъ". The remaining clitics keep their letters and gain a stress
        // through add_stress.
        if (ANY(w, "са")) return (void)SAY(c, "с`Ъ");
        if (ANY(w, "сьм")) return (void)SAY(c, "с`ъм");
        if (ANY(w, "й")) return (void)SAY(c, "`и");
        std::string stressed = w;
        add_stress(stressed, 1);
        phrase_write(c, stressed);
    }
}

#undef SAY
#undef ANY
#undef EXACT
