// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/reduction.cpp: the pronunciation spelling of a stressed word.
#include "stress/word/reduction.h"

#include "foundation/base/messages.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/lemma_sets.h"
#include "morphology/noun_facts.h"
#include "morphology/paradigms.h"
#include "morphology/type_classes.h"
#include "stress/word/reduction_rules.h"
#include "stress/word/stress_marks.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr char LOWER_A = '\xE0';
constexpr char LOWER_T = '\xF2';
constexpr char APOSTROPHE = '\'';

// Rewrites of the word's ending: how many final bytes go and what is written in their place.
struct ending_rewrite {
    std::size_t replaces;
    std::string_view writes;
};
// Takes the stress mark and я together, because Й has to go before the mark: върв`я becomes
// вървЙ`Ъ. The mark must therefore stand right before the vowel, or another letter is lost.
constexpr ending_rewrite REWRITE_J{2, "\xC9`\xDA"};
// Replaces the vowel alone and leaves the mark before it in place: чет`а becomes чет`Ъ.
constexpr ending_rewrite REWRITE_A{1, "\xDA"};
constexpr ending_rewrite REWRITE_JT{3, "\xC9`\xDA\xD2"};
constexpr ending_rewrite REWRITE_AT{2, "\xDA\xD2"};
// Also drops the т before the stressed vowel: нощт`а becomes нощ`Ъ.
constexpr ending_rewrite REWRITE_TA{3, "`\xDA"};

void apply(std::string& word, const ending_rewrite& r) {
    // Without this test the unsigned subtraction below would wrap around for a word shorter than
    // the part to replace.
    if (word.size() < r.replaces) return;
    word.replace(word.size() - r.replaces, r.replaces, r.writes);
}

// Becomes the result of reduction(): none gives REDUCTION_PLAIN, reduced REDUCTION_FIXED,
// undecided REDUCTION_UNDECIDED. The value none does not mean an unchanged word, since unstressed
// endings, rewrites after a particle and assimilation all leave it as it is.
enum class decision { none, reduced, undecided };

// The devoicing partner of a lower-case voiced obstruent; 0 for any other byte.
char devoiced(char c) {
    switch (c) {
        case '\xE1':
            return '\xEF';  // б п
        case '\xE2':
            return '\xF4';  // в ф
        case '\xE3':
            return '\xEA';  // г к
        case '\xE4':
            return '\xF2';  // д т
        case '\xE6':
            return '\xF8';  // ж ш
        case '\xE7':
            return '\xF1';  // з с
        default:
            return 0;
    }
}

// Only the six lower-case letters above count. Vowels, sonorants and the capitals written by the
// ending rewrites are neither voiced nor voiceless, so assimilate() passes over them.
bool is_voiced(char c) { return devoiced(c) != 0; }

bool is_voiceless(char c) {
    static constexpr std::string_view set = "\xEA\xEF\xF1\xF2\xF4\xF5\xF6\xF7\xF8\xF9";
    return c != 0 && set.find(c) != std::string_view::npos;
}

// The state of one call: the word as it now stands, the measures taken once at the start and the
// decision so far.
struct call {
    // The neighbours are views while word is edited in place, and next is read after the rewrites,
    // so neither may point into the word's own buffer.
    std::string_view prev;
    std::string_view next;
    std::string& word;
    std::FILE* log;
    std::size_t len = 0;  // of the input word
    // The input without stress marks. It keeps the original ending after word has been rewritten,
    // so the morphology lookups must use it and not word.
    std::string plain;
    decision d = decision::none;

    bool ends(std::string_view ending) const { return ends_with_nocase(word, ending); }
    bool is(std::span<const char*> table) const { return in_fixed(table, word); }
    bool is(std::string_view other) const { return equal_nocase(word, other); }
    bool after_particle() const { return in_fixed(gl_red_particles, prev); }
    // Records a word that reached a point where no rule covers it; the digit tells which point.
    // The word itself is not changed by this.
    void note(char digit) const {
        if (log != nullptr) std::fprintf(log, "%c %s\r\n", digit, word.c_str());
    }
    void rewrite(const ending_rewrite& r, decision now) {
        apply(word, r);
        d = now;
    }
    // A rewrite that leaves the decision as it is.
    void rewrite(const ending_rewrite& r) { apply(word, r); }
};

// Works from the spelling alone and never touches the decision. The length tests keep the short
// words out of the apostrophe checks and of the -ат and -ят rules.
void unstressed_final(call& c) {
    std::string& w = c.word;
    if (c.ends("\xE0")) {
        // A lone "а" stays whole before a word that itself begins with а.
        if (w.size() == 1 && !c.next.empty() && lower_char(c.next[0]) == LOWER_A) return;
        if (c.len > 3 && w[w.size() - 2] == APOSTROPHE) return;
        w.back() = MARKER_REDUCED;
    } else if (c.ends("\xFF")) {
        // я is written as two letters, so the word grows by a byte: н`ея becomes н`еЙЪ. No stress
        // mark is involved, hence no use of REWRITE_J.
        w.replace(w.size() - 1, 1, "\xC9\xDA");
    } else if (c.len > 3 && c.ends("\xE0\xF2")) {
        if (c.len > 4 && w[w.size() - 3] == APOSTROPHE) return;
        apply(w, REWRITE_AT);
    } else if (c.len > 3 && c.ends("\xFF\xF2")) {
        w.replace(w.size() - 2, 2, "\xC9\xDA\xD2");
    }
}

// The word lists of a stressed final. True when one of them held the word.
bool listed_final(call& c) {
    // The first list that holds the word wins. The particle lists rewrite only after a particle
    // and then leave the decision at none; without one the word stays as it is and is undecided. A
    // word in gl_red_keep counts as found and is left alone, which stops the grammar rules from
    // reducing it.
    if (c.is(gl_red_rewrite_j))
        c.rewrite(REWRITE_J, decision::reduced);
    else if (c.is(gl_red_rewrite_a))
        c.rewrite(REWRITE_A, decision::reduced);
    else if (c.is(gl_red_particle_j))
        c.after_particle() ? c.rewrite(REWRITE_J) : void(c.d = decision::undecided);
    else if (c.is(gl_red_particle_a))
        c.after_particle() ? c.rewrite(REWRITE_A) : void(c.d = decision::undecided);
    else if (c.is(gl_red_keep))
        ;
    else if (c.is(gl_red_particle_at))
        c.after_particle() ? c.rewrite(REWRITE_AT) : void(c.d = decision::undecided);
    else if (c.is(gl_red_undecided))
        c.d = decision::undecided;
    else
        return false;
    return true;
}

// Readings of one part of speech: their number and the rows of the first two.
struct readings {
    int n = 0;
    int u = -1;
    int v = -1;
};

readings readings_of(std::string_view plain, const ascii_pos_array& cls) {
    std::array<std::string, MAX_LEMMA_LIST> lemmas;
    std::array<std::int32_t, MAX_LEMMA_LIST> rows{};
    // Entries the lookup does not fill stay -1, so u and v are defined even with fewer than two
    // readings.
    rows.fill(-1);
    readings r;
    r.n = GetLemmasSamePosExclusive(plain, cls, lemmas, rows);
    r.u = rows[0];
    r.v = rows[1];
    return r;
}

void verb_final(call& c) {
    const int first_slot = GetFirstTypeSuf(c.plain);
    // The -ят and -ат endings are reduced only in slot 5. A word rewritten here ends in Т and so
    // leaves at the test for я and а below.
    if (first_slot == 5 && c.len > 3) {
        if (c.ends("\xFF\xF2"))
            c.rewrite(REWRITE_JT, decision::reduced);
        else if (c.ends("\xE0\xF2"))
            c.rewrite(REWRITE_AT, decision::reduced);
    }
    const bool ja = c.ends("\xFF");
    const bool a = c.ends("\xE0");
    if (!ja && !a) return;
    const readings r = readings_of(c.plain, ascii_verb);
    // The particle settles a single reading before the general groups are asked, and the rewrite
    // leaves the decision at none because it depends on the neighbour.
    if (r.n == 1 && c.after_particle()) {
        if (in_group(verb_group::particle_keeps, r.u)) return;
        if (ja)
            c.rewrite(REWRITE_J);
        else if (equal_nocase(c.plain, "\xEF\xF0\xEE\xE7\xE2\xF3\xF7\xE0"))  // прозвуча
            c.d = decision::undecided;
        else if (first_slot != 7)
            c.rewrite(REWRITE_A);
        return;
    }
    // The order of the tests matters: a row in the reduce_ja group ends the chain even when the
    // word ends in а, and the slot test lets only slot 0 through to the groups after it.
    if (r.n == 1) {
        if (c.plain.find("\xF8\xF3\xEC\xEE\xEB") != std::string::npos)  // шумол
            c.d = decision::undecided;
        else if (in_group(verb_group::reduce_ja, r.u)) {
            if (ja) c.rewrite(REWRITE_J, decision::reduced);
        } else if (in_group(verb_group::undecided, r.u))
            c.d = decision::undecided;
        else if (first_slot != 0)
            ;
        else if (in_group(verb_group::reduce_a, r.u)) {
            if (a) c.rewrite(REWRITE_A, decision::reduced);
        } else if (in_group(verb_group::greb_griz_vez, r.u)) {
            if (c.is(gl_red_greb_griz_vez))
                c.rewrite(REWRITE_A, decision::reduced);
            else
                c.d = decision::undecided;
        }
        return;
    }
    if (r.n == 2) {
        // Two readings may call for different endings, so the pair of rows, in the order the
        // lookup gave them, selects the rule. A pair without a rule is logged and the ending
        // stays.
        const verb_pair_rule* rule = find_verb_pair_rule(r.u, r.v);
        if (rule == nullptr) {
            c.note('1');
            return;
        }
        const ending_rewrite& rw = rule->rewrite == pair_rewrite::j ? REWRITE_J : REWRITE_A;
        switch (rule->action) {
            case pair_action::reduce:
                c.rewrite(rw, decision::reduced);
                break;
            case pair_action::reduce_ja:
                if (ja) c.rewrite(rw, decision::reduced);
                break;
            case pair_action::after_particle:
                c.after_particle() ? c.rewrite(rw) : void(c.d = decision::undecided);
                break;
            case pair_action::keep:
                break;
        }
        return;
    }
    // Reached with no reading or with more than two.
    c.note('2');
}

constexpr std::string_view ABDALA = "\xE0\xE1\xE4\xE0\xEB`\xE0";  // абдал`а
constexpr std::string_view ZHAKA = "\xE6\xE0\xEA`\xE0";           // жак`а
constexpr std::string_view VRATA = "\xE2\xF0\xE0\xF2`\xE0";       // врат`а
constexpr std::string_view SINA = "\xF1\xE8\xED`\xE0";            // син`а

void noun_final(call& c) {
    const int t = TypeHasAscii(c.plain, ascii_noun);
    if (t >= 0) {
        grammar_facts facts{};
        GetNounInfo(facts, t, c.plain);
        const readings r = readings_of(c.plain, ascii_noun);
        // The two exceptions are taken out here, so none of the rules for а below can reduce them.
        const bool a = c.ends("\xE0") && !c.is(ABDALA) && !c.is(ZHAKA);
        if (a && r.n == 1) {
            if (c.is(gl_red_nomer))
                ;
            else if (facts.gender == GENDER_MASCULINE && facts.slot == 1)
                c.rewrite(REWRITE_A, decision::reduced);
            else if (in_group(noun_group::article_ta, r.u)) {
                // After стт, ртт or щт the т is dropped along with the rewrite: радостт`а becomes
                // радост`Ъ. Other words of the group keep it and change only the vowel. The
                // lengths count the stress mark.
                const bool ta = (c.len >= 7 && (c.ends("\xF1\xF2\xF2`\xE0") ||    // стт`а
                                                c.ends("\xF0\xF2\xF2`\xE0"))) ||  // ртт`а
                                (c.len >= 6 && c.ends("\xF9\xF2`\xE0"));          // щт`а
                c.rewrite(ta ? REWRITE_TA : REWRITE_A, decision::reduced);
            }
        } else if (a && r.n == 2) {
            if (in_group(noun_group::ta_first, r.u) && in_group(noun_group::ta_second, r.v))
                c.rewrite(REWRITE_TA, decision::reduced);
            else if (c.is(gl_red_noun2_reduce))
                c.rewrite(REWRITE_A, decision::reduced);
            else if (c.is(gl_red_noun2_keep))
                ;
            else if (c.is(VRATA)) {
                // врат`а has two readings that only the word before can tell apart: after one of
                // the door words it is kept, otherwise it is undecided.
                if (!in_fixed(gl_red_door_words, c.prev)) c.d = decision::undecided;
            } else if (c.is(gl_red_noun2_undecided))
                c.d = decision::undecided;
        } else if (a && r.n > 2) {
            if (c.is(gl_red_noun_many_keep))
                ;
            else if (c.is(SINA))
                c.rewrite(REWRITE_A, decision::reduced);
            else
                c.note('4');
        }
    }
    // Runs after the rules for а whatever they did. A word they rewrote ends in Ъ and cannot match
    // here, so no word is rewritten twice.
    const int first = GetType(c.plain);
    if (!in_group(noun_group::glide, first)) return;
    if (c.ends("\xFF"))
        c.rewrite(REWRITE_J, decision::reduced);
    else if (c.len > 3 && c.ends("\xFF\xF2"))
        c.rewrite(REWRITE_JT, decision::reduced);
}

// Handles words that can be a noun or a verb but are not solely one of them. Grammar alone does
// not settle the ending, so word lists decide and an unlisted word is logged and kept.
void homograph_final(call& c) {
    std::array<std::string, MAX_LEMMA_LIST> lemmas;
    const int count = GetLemmasAll(c.plain, lemmas);
    if (c.len > 3 && c.ends("\xFF\xF2")) {
        if (c.is(gl_red_hom_jat_reduce))
            c.rewrite(REWRITE_JT, decision::reduced);
        else if (c.is(gl_red_hom_jat_keep))
            ;
        else if (c.is("\xE4\xE8\xEC`\xFF\xF2"))  // дим`ят
            c.d = decision::undecided;
        else
            c.note('5');
    }
    // A word the -ят step has just rewritten ends in ЪТ, so it does not match here.
    if (c.len > 2 && c.ends("\xE0\xF2")) {
        if (c.is(gl_red_hom_at_keep))
            ;
        else if (c.is("\xF9`\xE0\xF2"))  // щ`ат
            c.d = decision::undecided;
        else
            c.note('6');
    }
    const bool ja = c.ends("\xFF");
    if (!ja && !c.ends("\xE0")) return;
    if (equal_nocase(c.plain, "\xE1\xEB\xE0\xE3\xEE\xE4\xE0\xF0\xFF") ||  // благодаря
        c.is(gl_red_hom_reduce))
        c.rewrite(ja ? REWRITE_J : REWRITE_A, decision::reduced);
    else if (c.is(gl_red_hom_undecided))
        c.d = decision::undecided;
    else if (!(count > 0 && in_group(noun_group::known_lemma, IsLemma(lemmas[0]))) &&
             !c.is(gl_red_hom_known))
        c.note('7');
}

void stressed_final(call& c) {
    // The lists come first because they hold the exceptions to the grammar rules below. A word
    // that has neither a noun nor a verb reading keeps its ending.
    if (listed_final(c)) return;
    if (IsOnlyAsciiType(c.plain, ascii_verb))
        verb_final(c);
    else if (IsOnlyAsciiType(c.plain, ascii_noun))
        noun_final(c);
    else if (TypeHasAscii(c.plain, ascii_noun) >= 0 || TypeHasAscii(c.plain, ascii_verb) >= 0)
        homograph_final(c);
}

void assimilate(call& c) {
    std::string& w = c.word;
    // Only the first зсп loses its з: безсп`орен becomes бесп`орен.
    if (const std::size_t at = w.find("\xE7\xF1\xEF"); at != std::string::npos) w.erase(at, 1);
    // One pass from left to right, each letter judged by its right neighbour as it stands: кн`ижка
    // becomes кн`ишка.
    for (std::size_t i = 0; i + 1 < w.size(); ++i)
        if (is_voiced(w[i]) && is_voiceless(w[i + 1])) w[i] = devoiced(w[i]);
    // Finds how the next word begins in speech, since that decides this word's last consonant. A
    // lone в counts as ф, and a voiced letter before a voiceless one is devoiced first, so все
    // also begins with ф. With no next word a1 is 0, neither voiced nor voiceless.
    char a1 = c.next.empty() ? '\0' : lower_char(c.next[0]);
    const char a2 = c.next.size() < 2 ? '\0' : lower_char(c.next[1]);
    if (a1 == '\xE2' && a2 == '\0')
        a1 = '\xF4';
    else if (is_voiceless(a2) && is_voiced(a1))
        a1 = devoiced(a1);
    if (!w.empty() && is_voiced(w.back())) {
        const bool preposition = in_fixed(gl_red_prepositions, c.plain);
        // A preposition loses its voicing only before a voiceless sound, any other word unless a
        // voiced one follows. Before a vowel or at the end of the text под thus keeps its д while
        // град becomes грат.
        if (preposition ? is_voiceless(a1) : !is_voiced(a1)) w.back() = devoiced(w.back());
    }
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
        if (w[i] == '\xF9' && w[i + 1] == '\xED') w[i] = '\xF8';   // щн: шн
        if (w[i] == LOWER_T && w[i + 1] == '\xE4') w[i] = '\xE4';  // тд: дд
    }
}

}  // namespace

// Edits word in place: first the ending, by the stressed or the unstressed rules, then the
// consonants. An empty or overlong word comes back untouched as REDUCTION_PLAIN.
int reduction(std::string_view prev, std::string_view next, std::string& word, std::FILE* log) {
    if (word.empty() || word.size() > MAX_REDUCTION_WORD) return REDUCTION_PLAIN;
    std::string plain = word;
    std::erase(plain, STRESS_MARK);
    call c{.prev = prev,
           .next = next,
           .word = word,
           .log = log,
           .len = word.size(),
           .plain = std::move(plain),
           .d = decision::none};
    // Words whose two stress values agree go to the rules for a stressed ending, which need the
    // grammar; the others need only the spelling.
    if (get_ct_stress(word) != get_last_stress(word)) {
        unstressed_final(c);
    } else {
        // A listed word takes its stored spelling whole and returns at once, so neither the ending
        // rules nor assimilate() alter it.
        if (const arl_rec* whole = find_sorted<cmp_g<arl_rec>>(word, gl_red_whole)) {
            word = whole->value;
            return REDUCTION_FIXED;
        }
        stressed_final(c);
    }
    // Must follow the ending rules, which compare the word with lists and endings in its original
    // spelling. An undecided word still gets its consonants assimilated.
    assimilate(c);
    return c.d == decision::undecided ? REDUCTION_UNDECIDED
           : c.d == decision::reduced ? REDUCTION_FIXED
                                      : REDUCTION_PLAIN;
}

// A result of 1 says only that the ending is a candidate. A new rule that sets undecided for some
// other ending needs that ending added here.
int reduction_may_be_undecided(std::string_view word) {
    // Every rule that leaves a word to its neighbours stands behind one of these finals, and so
    // does every entry of the lists that do (gl_red_particle_j, gl_red_particle_a,
    // gl_red_particle_at, gl_red_undecided, gl_red_noun2_undecided, gl_red_hom_undecided).
    return ends_with_nocase(word, "\xE0") || ends_with_nocase(word, "\xFF") ||
                   ends_with_nocase(word, "\xE0\xF2") || ends_with_nocase(word, "\xFF\xF2")
               ? 1
               : 0;
}

// Reduces the ending without asking lists, grammar or neighbours, and leaves the consonants alone.
// The word must be stressed on its last vowel, as the я rewrites overwrite the byte before it.
// Returns 1 after a rewrite and -1 when the word is empty, too short or has another ending.
int force_reduction(std::string& word) {
    if (word.empty()) {
        oops_box(nullptr, u"DDD");
        return -1;
    }
    const std::size_t len = word.size();
    if (len > 2 && ends_with_nocase(word, "\xFF"))
        apply(word, REWRITE_J);
    else if (len > 2 && ends_with_nocase(word, "\xE0"))
        apply(word, REWRITE_A);
    else if (len > 3 && ends_with_nocase(word, "\xFF\xF2"))
        apply(word, REWRITE_JT);
    else if (len > 2 && ends_with_nocase(word, "\xE0\xF2"))
        apply(word, REWRITE_AT);
    else
        return -1;
    return 1;
}
