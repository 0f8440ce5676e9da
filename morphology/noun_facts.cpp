// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/noun_facts.cpp: gender, number and definiteness of noun, adjective and participle
// forms, and tests on verb participles.
#include "morphology/noun_facts.h"

#include "foundation/text/char_tables.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "morphology/verb_slots.h"

namespace {

// Reads gender, number and definiteness off the paradigm row and slot of an analysis. noun_facts
// and adj_facts do this for one analysis and refuse those they cannot place. facts_query walks the
// analyses of a word and chooses which one answers, while AnyReadingsAgree crosses the analyses of
// two words. The tests at the end need no facts record, since they look at row and slot directly.
grammar_facts facts_of(const bg_analysis& a, std::uint8_t gender, bool plural, bool definite) {
    return {gender, static_cast<std::uint8_t>(plural ? 1 : 0),
            static_cast<std::uint8_t>(definite ? 1 : 0), static_cast<std::uint16_t>(a.slot),
            static_cast<std::int16_t>(a.type)};
}

// False for a row outside the three genders. The masculine noun rows, as their slot tables are
// laid out, run from "1" up to the first feminine row "41", the feminine ones up to the first
// neuter row "54", the neuter ones up to the first adjective row "76"; "301" is neuter too.
bool noun_facts(const bg_analysis& a, grammar_facts& f) {
    const int t = a.type;
    const int s = a.slot;
    if (t >= ROW_1 && t < ROW_41) {
        // Masculine rows have two singular definite slots, 1 and 2, so their plural starts at 3,
        // one later than in the other genders: slot 3 is plural indefinite here but plural
        // definite in a feminine row.
        f = facts_of(a, GENDER_MASCULINE, s == 3 || s == 4, s == 1 || s == 2 || s == 4);
    } else if (t >= ROW_41 && t < ROW_54) {
        f = facts_of(a, GENDER_FEMININE, s == 2 || s == 3, s == 1 || s == 3);
    } else if ((t >= ROW_54 && t < ROW_76) || t == ROW_301) {
        f = facts_of(a, GENDER_NEUTER, s == 2 || s == 3, s == 1 || s == 3);
    } else {
        // f is overwritten even on refusal; its slot and type then name the refused analysis.
        f = facts_of(a, GENDER_UNCOVERED, false, false);
        return false;
    }
    return true;
}

// The nine slots from `first` on; the first slot of each gender is the indefinite one. False for
// a slot outside them.
bool nine_slot_facts(const bg_analysis& a, int first, grammar_facts& f) {
    const int s = a.slot - first;
    if (s >= ADJ_MASCULINE && s < ADJ_FEMININE) {
        f = facts_of(a, GENDER_MASCULINE, false, s != ADJ_MASCULINE);
    } else if (s >= ADJ_FEMININE && s < ADJ_NEUTER) {
        f = facts_of(a, GENDER_FEMININE, false, s != ADJ_FEMININE);
    } else if (s >= ADJ_NEUTER && s < ADJ_PLURAL) {
        f = facts_of(a, GENDER_NEUTER, false, s != ADJ_NEUTER);
    } else if (s >= ADJ_PLURAL && s <= LAST_ADJECTIVE_SLOT) {
        // Plural forms carry GENDER_PLURAL in place of a gender, and AnyReadingsAgree relies on
        // that.
        f = facts_of(a, GENDER_PLURAL, true, s != ADJ_PLURAL);
    } else {
        f = facts_of(a, GENDER_UNCOVERED, false, false);
        return false;
    }
    return true;
}

bool adj_facts(const bg_analysis& a, grammar_facts& f) {
    // Any row that is not an adjective is treated as a verb, so callers check is_adj_or_verb
    // first. Verb slots outside the nine passive participle ones are refused.
    return nine_slot_facts(a, in_class(ascii_adj, a.type) ? 0 : FIRST_PASSIVE_PARTICIPLE, f);
}

bool is_noun(const bg_analysis& a) { return in_class(ascii_noun, a.type); }
bool is_adj_or_verb(const bg_analysis& a) {
    return in_class(ascii_adj, a.type) || in_class(ascii_verb, a.type);
}

// The shared steps of GetNounInfo and GetAdjInfo.
template <class IsMember, class Fill>
int facts_query(grammar_facts& facts, int wanted, const bgmul_rec* rec, IsMember is_member,
                Fill fill) {
    if (rec == nullptr) return 0;
    // With a single analysis wanted is ignored: that analysis answers whatever its row.
    if (rec->count <= 1) {
        int result = 0;
        walk_analyses(*rec, [&](const bg_analysis& a) {
            if (is_member(a)) result = fill(a, facts) ? 1 : 0;
            return true;
        });
        return result;
    }
    bool filled = false;
    bool uncovered = false;
    grammar_facts first{};
    const bool wanted_found = walk_analyses(*rec, [&](const bg_analysis& a) {
        if (!is_member(a)) return false;
        // One member that cannot be placed ends the walk and makes the answer 0, even after
        // earlier members were filled in.
        if (!fill(a, facts)) {
            uncovered = true;
            return true;
        }
        if (!filled) {
            first = facts;
            filled = true;
        }
        // With -1 the first member is enough; otherwise the walk goes on until the wanted row
        // turns up.
        return wanted == -1 || wanted == a.type;
    });
    // Has to come before the wanted_found test, because the walk also returns true when it stops
    // on a refused member.
    if (uncovered) return 0;
    if (wanted_found) return 1;
    if (!filled) return 0;
    // facts now holds the last member met, so the first is put back. With members in rows "1" and
    // "41" and ROW_54 wanted, the answer is 1 with the facts of row "1".
    facts = first;
    return 1;
}

}  // namespace

int GetNounInfo(grammar_facts& facts, int wanted, std::string_view w) {
    return GetNounInfoOf(facts, wanted, find_bgmul(w));
}

int GetAdjInfo(grammar_facts& facts, int wanted, std::string_view w) {
    return GetAdjInfoOf(facts, wanted, find_bgmul(w));
}

int GetNounInfoOf(grammar_facts& facts, int wanted, const bgmul_rec* rec) {
    return facts_query(facts, wanted, rec, is_noun, noun_facts);
}

int GetAdjInfoOf(grammar_facts& facts, int wanted, const bgmul_rec* rec) {
    return facts_query(facts, wanted, rec, is_adj_or_verb, adj_facts);
}

int AnyReadingsAgree(const bgmul_rec* adjective, const bgmul_rec* noun) {
    if (adjective == nullptr || noun == nullptr) return 0;
    const bool agree = walk_analyses(*adjective, [&](const bg_analysis& a) {
        grammar_facts af{};
        // Unlike in facts_query, a reading that cannot be placed is passed over and the next one
        // tried.
        if (!is_adj_or_verb(a) || !adj_facts(a, af)) return false;
        return walk_analyses(*noun, [&](const bg_analysis& n) {
            grammar_facts nf{};
            if (!is_noun(n) || !noun_facts(n, nf)) return false;
            // A plural noun needs a plural adjective and its own gender is ignored; a singular one
            // needs the same gender.
            const bool same = nf.plural != 0 ? af.gender == GENDER_PLURAL : af.gender == nf.gender;
            // Two definite forms do not agree; one definite form, on either side, or none does.
            return same && !(af.definite != 0 && nf.definite != 0);
        });
    });
    return agree ? 1 : 0;
}

int HasOtherThanMasculineSingularNoun(std::string_view w) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return 0;
    return walk_analyses(*rec,
                         [](const bg_analysis& a) {
                             grammar_facts f{};
                             // Noun rows outside the three genders are passed over, so they cannot
                             // make the answer 1.
                             return is_noun(a) && noun_facts(a, f) &&
                                    (f.gender != GENDER_MASCULINE || f.plural != 0);
                         })
               ? 1
               : 0;
}

int IsTypeVerbSHTOnly(std::string_view w) {
    return every_analysis(w, [](const bg_analysis& a) {
        return in_class(ascii_verb, a.type) && a.slot == FIRST_PRESENT_PARTICIPLE;
    });
}

int IsTypeVerbSHTOnlyAll(std::string_view w) {
    return every_analysis(w, [](const bg_analysis& a) {
        return in_class(ascii_verb, a.type) && a.slot >= FIRST_PRESENT_PARTICIPLE &&
               a.slot <= LAST_PRESENT_PARTICIPLE;
    });
}

int IsTypeVerbNotAdjOnly(std::string_view w) {
    return every_analysis(w, [](const bg_analysis& a) {
        return in_class(ascii_verb, a.type) && !is_adjectival_participle(a.slot);
    });
}
