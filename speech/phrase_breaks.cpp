// SPDX-License-Identifier: GPL-2.0-or-later
#include "speech/phrase_breaks.h"

#include <algorithm>
#include <array>

#include "foundation/base/encoding.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_context.h"
#include "foundation/text/token_patterns.h"
#include "grammar/interjections.h"
#include "grammar/noun_agreement.h"
#include "grammar/predicates.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "morphology/type_classes.h"
#include "morphology/verb_slots.h"
#include "platform/message_box.h"
#include "stress/word/stress_marks.h"

namespace {

using BreakMarks = std::vector<std::uint8_t>;

std::string_view brk_word(const sen_array& a, std::ptrdiff_t i) { return sen_word(sen_read(a, i)); }
std::string_view brk_sep(const sen_array& a, std::ptrdiff_t i) { return sen_sep(sen_read(a, i)); }
sen_pos brk_pos(const sen_array& a, std::ptrdiff_t i) { return {&a, i}; }

bool brk_has(std::string_view s, std::string_view x) { return s.find(x) != std::string_view::npos; }

bool brk_upper(std::string_view w) { return !w.empty() && is_member(ascii_upper, w[0]); }

// Whether w equals one of the "|"-separated alternatives, without regard to case.
bool brk_one_of(std::string_view w, std::string_view alternatives) {
    // Without a further bar, substr(0, npos) is the whole rest, so the last alternative needs no
    // closing bar. Whole words are compared: "ил" is not found in "и|или".
    while (true) {
        const std::size_t bar = alternatives.find('|');
        if (equal_nocase(w, alternatives.substr(0, bar))) return true;
        if (bar == std::string_view::npos) return false;
        alternatives.remove_prefix(bar + 1);
    }
}

template <std::size_t N>
bool listed(const std::array<const char*, N>& table, std::string_view w) {
    return std::ranges::any_of(table, [&](const char* e) { return equal_nocase(w, e); });
}

// A named word of a clause: without its stress marks, cut.
std::string brk_plain(std::string_view w) {
    // The marks go before the cut, so they do not use up its length. Words that agree in their
    // first CLAUSE_WORD_CUT characters come out equal. Lists that hold stressed spellings have to
    // be compared with the raw word instead.
    std::string out;
    for (const char c : w)
        if (c != '`' && c != '\'') out += c;
    if (out.size() > CLAUSE_WORD_CUT) out.resize(CLAUSE_WORD_CUT);
    return out;
}

// The manual break marker in a separator: the mark it forces, or -1.
int manual_mark(std::string_view s) {
    // The order matters because the longer markers contain shorter ones: ",-," contains ",-" and
    // ".-." contains ".-". The -1 is distinct from BREAK_NONE, which ".+" asks for expressly.
    for (const std::string_view m : {",,", ",-,", ",;", ",:"})
        if (brk_has(s, m)) return BREAK_PUNCT;
    for (const std::string_view m : {",-", ",/", ",+"})
        if (brk_has(s, m)) return BREAK_JOINED;
    for (const std::string_view m : {",.", ".-."})
        if (brk_has(s, m)) return BREAK_STRONG;
    if (brk_has(s, ".-")) return BREAK_SILENT;
    if (brk_has(s, ".+")) return BREAK_NONE;
    return -1;
}

// The markers by which the user keeps a break that a join would remove.
bool forced_break(std::string_view s) {
    // The same four markers that manual_mark turns into BREAK_PUNCT; the two lists have to stay in
    // step, or a break the user forced could be joined away.
    return brk_has(s, ",,") || brk_has(s, ",-,") || brk_has(s, ",;") || brk_has(s, ",:");
}

// ---- word patterns, each converted once ----

constexpr auto P_CONJ_A = cp1251("но|а|'а|ала|ама");
constexpr auto P_CONJ_I = cp1251("и|или|ил`и|ил'и");
constexpr auto P_KOETO = cp1251("което|ако|че");
constexpr auto P_ZA_DA = cp1251("за|преди|без|б`ез да|д'а|д-да");
constexpr auto P_SLED_KATO = cp1251("след като");
constexpr auto P_NOT_BEFORE_I = cp1251(
    "не|н`е|но|а|'а|ала|ама|ами|както|но|пък|па|т.е.|тоест|та|уж|че|даже|дори|ако|защото|когато|"
    "колкото|където|макар|също|нали|нима|белким|дал`и|н`адали|дано|нека|нито|сиреч|хем|чунким|"
    "мигар|зер");
constexpr auto P_AKO_STRESSED = cp1251("ак`о");
// Matched two tokens before the conjunction: in "но понякога и който" the "и" opens no new clause.
constexpr auto P_A_NO_I_KATO = cp1251("а|но|и|като донякъде|понякога");
constexpr auto P_NITO_MORE = cp1251("нито|н`и|ни повече");
constexpr auto P_NITO_LESS = cp1251("нито|н`и|ни по-малко");
constexpr auto P_BRE = cp1251("бре|бр'е");
constexpr auto P_BE_MA_DE = cp1251("б'е|м'а|д'е");
constexpr auto P_BEZ_DA = cp1251("без|б`ез да|д'а|д-да");
constexpr auto P_C_OPENS =
    cp1251("а|или|ил'и|и|нито|ни|н'и|но|пък|тоест|т.е.|ту|хем|нали|защото|понеже");
constexpr auto P_TAI_KATO = cp1251("тъй като");
constexpr auto P_NISHTO_DRUGO = cp1251("нищо друго");
constexpr auto P_I_TAKA = cp1251("и така|тъй");
constexpr auto P_KAKVOTO_I_DA = cp1251("каквото и да|д'а е");
constexpr auto P_S_NADEZHDATA_XXX = cp1251("с надеждата XXX д'а|да");
constexpr auto P_SLEDSTVIE = cp1251("следствие на който|която|които|чийто|чиято|чието|чиито");
constexpr auto P_S_NADEZHDATA = cp1251("с надеждата д'а|да");
constexpr auto P_BEZ_DORI = cp1251("без|б`ез|преди дори|даже да|д'а|д-да");
constexpr auto P_DORI_BEZ = cp1251("дори|даже без|б`ез|преди да|д'а|д-да");
// A clause that begins with one of these is left apart by agreement(), even when the word agrees
// with the noun before it.
constexpr auto P_SKIP_1 = cp1251(
    "разправил|виждала|удушил|извадило|викали|пит|дали|дал`и|мил|мили|мила|мило|червен|червена|"
    "червено|червени");
constexpr auto P_SKIP_2 = cp1251("шарен|шарена|шарено|шарени|чул|чула|чуло|чули|пети|п`ети|п`ет`и");
constexpr auto P_NARECHEN =
    cp1251("наречен|наречена|наречено|наречени|наричан|наричана|наричано|наричани");
constexpr auto P_HILYADI = cp1251("хиляди пъти");
constexpr auto P_TOZI_DEN = cp1251("този|предния|предишния ден");
constexpr auto P_EDIN_DO_DRUG = cp1251("един до друг");
constexpr auto P_EDNA_DO_DRUGA = cp1251("една до друга");
constexpr auto P_EDNO_DO_DRUGO = cp1251("едно до друго");
constexpr auto P_OTKAKTO = cp1251("откакто|откак");
constexpr auto P_DOKATO = cp1251("докато|доколкото");
constexpr auto P_ZA_PREDI_DA = cp1251("за|преди да|д'а|д-да");
constexpr auto P_DOKOLKOTO = cp1251("доколкото");
// R13 tests this at clause C, but R14 tests it at clause B as well, so a change here affects both.
constexpr auto P_C_NOT_13 = cp1251("нито|ни|н'и|или|ил'и|и|тоест|т.е.|ту|хем|нали|че");
constexpr auto P_KOLKOTO = cp1251("колкото");
constexpr auto P_KATO_GROUP = cp1251("като|откакто|откак|докато|доколкото");
constexpr auto P_KOGATO_KOLKOTO = cp1251("когато|колкото");
constexpr auto P_AKO = cp1251("ако|понеже|щом");
constexpr auto P_TAI_KATO_KAKTO = cp1251("тъй като|както");
constexpr auto P_BECAUSE = cp1251("защото|щото|задето|ако|понеже");
constexpr auto P_NOT_R17 = cp1251("а|иначе|нали|но|пък|т.е.|тоест");
// Words that may stand before the real opening word of a clause. When A begins with one, R14 and
// R15 look for the subordinating word at the second token, as in "но когато".
constexpr auto P_OPENER_1 = cp1251(
    "и|но|а|'а|ала|ама|ами|дори|даже|едва|нали|само|пък|па|та|значи|сиреч|просто|навярно|именно|"
    "обикновено");
constexpr auto P_OPENER_2 = cp1251(
    "вероятно|естествено|тоест|т.е.|още|винаги|невинаги|всякога|невсякога|нито|предимно|"
    "практически|главно|защото|щото|затова|затуй");
constexpr auto P_OPENER_3 = cp1251("единствено|май|сякаш|тъй|така|тъкмо|точно|то|уж|чак|че");

// The patterns that hold the typographic apostrophe, which the compile-time converter does not
// take.
const std::string& p_titles() {
    static const std::string p = utf8_to_cp1251(
        "лейди|мисиз|мамзел|мадемоазел|мадемоашел|мадмуазел|гусин|мистър|мосю|мосьо|месю|месьо|"
        "м-мосю|пане|пан|сеньор|сеньора|сеньори|сеньорита|сеньорити|монсеньор|монсиньор|мусие|"
        "м’дам|м-мадам|медам|мем|мистъ|метр");
    return p;
}
const std::string& p_kvoto() {
    static const std::string p = utf8_to_cp1251(
        "каквото|каквато|какъвто|каквито|к’вото|к’вато|к’ъвто|к’вито|к'вото|к'вато|к'ъвто|к'вито");
    return p;
}
// After one of these, "пък" at the end of A does not count as a linking word in R11. The
// comparison uses a word passed through brk_plain, so "к'во" arrives there as "кво".
const std::string& w_not_pak() {
    static const std::string p = utf8_to_cp1251("какво|к’во|к'во|кво|нищо|няма");
    return p;
}

constexpr auto W_ETO_WORDS = cp1251(
    "е|нещо|нещото|всичко|нищо|онова|това|първото|второто|единственото|същото|малкото|"
    "най-малкото");
// R13 uses this list and R12 the one above. This one lacks "е", "същото" and "малкото" and has
// "третото" in addition.
constexpr auto W_ETO_WORDS_13 =
    cp1251("нещо|нещото|всичко|нищо|онова|това|първото|второто|третото|единственото|най-малкото");
constexpr auto W_LINK = cp1251("и|или|но|ако|защото|щото|понеже|щом|като|което");
// Compared with the raw word: brk_plain would turn the pronoun "и`" into the conjunction "и".
constexpr auto W_PRONOUNS = cp1251("ни|н'и|ви|в'и|ми|м'и|ти|т'и|му|й|и`|им");
constexpr auto W_DA = cp1251("да|д'а");
constexpr auto W_AFTER_B3 = cp1251("п'од|кр'ай|б'ез|помежд`у|помежд'у|да|д'а");
constexpr auto W_AUX = cp1251("беше|бе|са|сме|сте|бяха|бяхме|бяхте|били|биха|бихме|бихте|ли");
constexpr auto W_SO = cp1251("така|толкова|такъв|такава|такова|такива");

constexpr auto KAZANO = cp1251("казано");

bool eq(std::string_view w, const auto& literal) { return equal_nocase(w, literal.view()); }

void brk_oops(std::string_view text_cp1251) {
    platform::message_box(nullptr, cp1251_to_utf16(text_cp1251), u"Oops!", platform::MB_ICONERROR);
}

// ---- the mark pass ----

bool opens_with_dash(std::string_view s) {
    // The comma, a blank, the em dash (\x97 in Windows-1251) and a blank, with anything after
    // them. mark_breaks makes such a separator a strong break, so no clause is joined across it.
    return s.size() >= 4 && s[0] == ',' && is_blank(s[1]) && s[2] == '\x97' && is_blank(s[3]);
}

// Step 8: does a new clause begin at "и" / "или" of token i?
bool new_clause_after_and(const sen_array& a, std::ptrdiff_t i, const BreakMarks& m) {
    // The conjunction must be followed by a relative or subordinating word, and the words before
    // it must not already lead into it. The mark of token i - 1 is read too, so the marks have to
    // be set from left to right.
    if (!iz2(brk_pos(a, i), P_CONJ_I.c_str())) return false;
    const sen_pos next = brk_pos(a, i + 1);
    const bool follows = listed(gl_fixed_koito, brk_word(a, i + 1)) || iz2(next, P_KOETO.c_str()) ||
                         iz2(next, P_ZA_DA.c_str()) || iz2(next, P_SLED_KATO.c_str());
    if (!follows) return false;
    // A strong break just before the previous token means that a clause began only one word ago,
    // so no second one starts here.
    if (i > 0 && (iz3(brk_pos(a, i - 1), P_NOT_BEFORE_I.c_str()) ||
                  iz3(brk_pos(a, i - 1), P_AKO_STRESSED.c_str()) || m[i - 1] == BREAK_STRONG))
        return false;
    return i < 2 || !iz3(brk_pos(a, i - 2), P_A_NO_I_KATO.c_str());
}

bool ask_to_break(const sen_array& a, std::ptrdiff_t i) {
    std::string text = utf8_to_cp1251("Две думи преди - да разкъсам ли?") + "\r\n\r\n|";
    // Shows two tokens before the conjunction, the conjunction itself and the one after it. This
    // needs i >= 2, which the caller checks.
    for (std::ptrdiff_t k = i - 2; k <= i + 1; ++k) {
        text += brk_sep(a, k);
        text += brk_word(a, k);
    }
    text += '|';
    return platform::message_box(nullptr, cp1251_to_utf16(text), u"",
                                 platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

// ---- the joining pass ----

struct clause_measure {
    int words = 0;
    int vowels = 0;
};

// Counts over the half-open range from `from` up to but not including `to`. Tokens with an empty
// word add nothing. The limits in Joiner::position are set in these two totals.
clause_measure measure(const sen_array& a, std::ptrdiff_t from, std::ptrdiff_t to) {
    clause_measure c;
    for (std::ptrdiff_t i = from; i < to; ++i) {
        const std::string_view w = brk_word(a, i);
        if (w.empty()) continue;
        ++c.words;
        c.vowels += get_ct_stress(w);
    }
    return c;
}

// Whether the clause at token `at` of `words` words is one of the parenthetical expressions of a
// table for its own word count. `c1` is the first word of the clause after it (empty without one),
// `alast` the last word before it.
template <std::size_t N>
bool parenthetical(const sen_array& a, std::ptrdiff_t at, int words,
                   const std::array<arl_rec, N>& table, std::string_view c1,
                   std::string_view alast) {
    const std::string w1 = brk_plain(brk_word(a, at));
    // Two-word and three-word clauses with "казано" as their first or last word are accepted
    // without the table, for example "честно казано".
    if (words == 2 && (eq(w1, KAZANO) || eq(brk_plain(brk_word(a, at + 1)), KAZANO))) return true;
    if (words == 3 && (eq(w1, KAZANO) || eq(brk_plain(brk_word(a, at + 2)), KAZANO))) return true;
    for (const arl_rec& e : table) {
        // The value of a table row starts with the word count in digits. One separating character
        // follows, and the rest is the condition. A row with digits alone has an empty condition
        // and applies wherever its key matches.
        const std::string_view value = static_cast<const char*>(e.value);
        int count = 0;
        std::size_t k = 0;
        while (k < value.size() && value[k] >= '0' && value[k] <= '9')
            count = count * 10 + (value[k++] - '0');
        if (count != words) continue;
        const std::string_view condition =
            k < value.size() ? value.substr(k + 1) : std::string_view();
        if (!iz2(brk_pos(a, at), static_cast<const char*>(e.key))) continue;
        // A row with the condition "че" is passed over when the next clause itself begins with
        // "че". A row with "освен" needs that word just before the clause, so it cannot hold for
        // R17, which passes an empty `alast`.
        if (equal_nocase(condition, cp1251("че").view()) && equal_nocase(c1, cp1251("че").view()))
            continue;
        if (equal_nocase(condition, cp1251("освен").view()) &&
            !equal_nocase(alast, cp1251("освен").view()))
            continue;
        return true;
    }
    return false;
}

// Removes commas that should not be heard as phrase breaks. sweep() collects the boundaries
// between two strong or silent breaks, group() walks over them, and position() tries the rules at
// one boundary, with agreement() for participles. The marks are changed in place. The object keeps
// references to the tokens and marks, so both must outlive it. The log may be null.
class Joiner {
public:
    Joiner(const sen_array& a, BreakMarks& m, std::FILE* log) : a_(a), m_(m), log_(log) {}

    // One sweep; true when it joined something.
    bool sweep(int number) {
        sweep_ = number;
        joined_ = false;
        // The index `end`, the place after the last word, is included because mark_breaks sets a
        // mark there too, and that mark closes the last group.
        const std::ptrdiff_t end = sen_count(a_);
        std::ptrdiff_t start = 0;
        std::vector<std::ptrdiff_t> bounds;
        bool reported = false;
        for (std::ptrdiff_t i = 1; i <= end; ++i) {
            const std::uint8_t mark = m_[static_cast<std::size_t>(i)];
            if (!ends_phrase(mark)) continue;
            // At most CLS_LIMIT - 1 boundaries are kept for a group. Later ones are not offered to
            // the rules.
            if (bounds.size() + 1 >= CLS_LIMIT) {
                // Once per group: a box per further boundary of a long book is only noise.
                if (!reported) brk_oops("More than CLS_LIMIT clauses! The result will be broken!");
                reported = true;
            } else {
                bounds.push_back(i);
            }
            // A mark stands before its token, so token i is the first of the next group. The
            // closing boundary is the last entry of bounds. It only serves as the end of a clause:
            // the rules join at b0, or at c0 when a clause C follows, so strong and silent breaks
            // stay.
            if (mark == BREAK_STRONG || mark == BREAK_SILENT) {
                group(start, bounds);
                start = i;
                bounds.clear();
                reported = false;
            }
        }
        return joined_;
    }

private:
    std::string_view w(std::ptrdiff_t i) const { return brk_word(a_, i); }
    std::uint8_t& mark(std::ptrdiff_t i) { return m_[static_cast<std::size_t>(i)]; }
    sen_pos at(std::ptrdiff_t i) const { return brk_pos(a_, i); }
    bool iz(std::ptrdiff_t i, const auto& p) const { return iz2(at(i), p.c_str()) != 0; }
    bool izs(std::ptrdiff_t i, const std::string& p) const { return iz2(at(i), p.c_str()) != 0; }

    void group(std::ptrdiff_t start, const std::vector<std::ptrdiff_t>& b) {
        // One boundary means a single clause, with nothing to join it to.
        if (b.size() < 2) return;
        // True when the group opens with a one-word clause that is an interjection. position()
        // then treats the two clauses after it like a sentence of two clauses.
        const bool interjection = b[0] == start + 1 && is_mezhdumetie(w(start)) != 0;
        for (std::size_t p = 0; p + 1 < b.size(); ++p) {
            // With start = 0 and boundaries 3, 7 and 10, p = 0 compares A = 0..2 with B = 3..6 and
            // C = 7..9. For p = 1, A is 3..6 and B is 7..9, with no C. Both indexes are taken
            // before p is moved below.
            const std::ptrdiff_t ab = b[p];
            const std::ptrdiff_t bc = b[p + 1];
            position(start, b, p, interjection);
            if (mark(ab) == BREAK_JOINED) {
                // A join over a forced break is undone. joined_ is not set for it, since the same
                // join would come back in the next sweep and the sweeps would not end.
                if (forced_break(brk_sep(a_, ab))) {
                    mark(ab) = BREAK_PUNCT;
                } else {
                    joined_ = true;
                    // The next boundary is skipped, because its A would be only the second part of
                    // the clause just joined. A later sweep measures the joined clause as a whole.
                    ++p;
                }
            }
            // Only a join on both sides of B reaches this. The extra step passes over the boundary
            // after C for the same reason.
            if (mark(bc) == BREAK_JOINED) {
                if (forced_break(brk_sep(a_, bc)))
                    mark(bc) = BREAK_PUNCT;
                else
                    ++p;
            }
        }
    }

    bool relative_at(std::ptrdiff_t t, std::string_view alast, int nB, std::ptrdiff_t b0,
                     const auto& eto_words) const {
        // t is the first token of B, or the second when a preposition leads, as in "за който". B
        // is not relative when it has more than three words and opens with "каквото и да е". The
        // second test takes "което" after one of the given words, as in "нещо, което".
        const std::string_view word = w(t);
        if (listed(gl_fixed_koito, word) && !(nB > 3 && iz(b0, P_KAKVOTO_I_DA))) return true;
        return eq(brk_plain(word), cp1251("което")) && brk_one_of(alast, eto_words.view());
    }

    bool adverb(std::string_view x) const { return !x.empty() && TypeHas(po_nai(x), 480) != 0; }
    bool preposition(std::string_view x) const { return !x.empty() && TypeHas(x, 484) != 0; }

    void position(std::ptrdiff_t start, const std::vector<std::ptrdiff_t>& b, std::size_t p,
                  bool interjection);
    void agreement(std::ptrdiff_t b0, int nB, std::string_view alast, std::string_view b1,
                   std::string_view b2, std::string_view b3);

    const sen_array& a_;
    BreakMarks& m_;
    std::FILE* log_;
    int sweep_ = 1;
    bool joined_ = false;
};

// An agreeing participle after a noun: joins unless an exclusion holds; logs the match.
void Joiner::agreement(std::ptrdiff_t b0, int nB, std::string_view alast, std::string_view b1,
                       std::string_view b2, std::string_view b3) {
    // "Пол" is compared with its case, so the lower-case word is not skipped by this test.
    const bool skip = eq(alast, cp1251("сър")) || w(b0) == cp1251("Пол").view() ||
                      iz(b0, P_SKIP_1) || iz(b0, P_SKIP_2);
    // The second character of the separator before B2 an opening quote: B2 opens a quotation.
    const std::string_view s2 = brk_sep(a_, b0 + 1);
    const bool quoted = s2.size() >= 2 && (s2[1] == '\x84' || s2[1] == '"' || s2[1] == '\xAB');
    // The raw words are kept beside the plain ones because the pronoun and "да" lists hold
    // stressed spellings.
    const std::string_view raw2 = nB >= 2 ? w(b0 + 1) : std::string_view();
    const std::string_view raw3 = nB >= 3 ? w(b0 + 2) : std::string_view();
    const std::string b4 = nB >= 4 ? brk_plain(w(b0 + 3)) : std::string();
    const bool adv_or_pron2 = adverb(b2) || brk_one_of(raw2, W_PRONOUNS.view());
    const bool prep_or_da3 = preposition(b3) || brk_one_of(raw3, W_DA.view());
    // Whether B lacks the words that would show a participle phrase. With two words the second
    // must be an adverb. With three, an adverb or pronoun must be followed by a preposition, "да"
    // or another adverb. With four or more, that second adverb needs a preposition or a word of
    // W_AFTER_B3 after it.
    bool lacks = false;
    if (nB == 2) {
        lacks = !adverb(b2);
    } else if (nB == 3) {
        lacks = (!adv_or_pron2 || !prep_or_da3) && (!adv_or_pron2 || !adverb(b3));
    } else if (nB >= 4) {
        lacks = (!adv_or_pron2 || !prep_or_da3) &&
                (!adv_or_pron2 || !adverb(b3) ||
                 (!preposition(b4) && !brk_one_of(w(b0 + 3), W_AFTER_B3.view())));
    }
    // A suspect first word is still accepted when a preposition or "да" follows it, when a
    // quotation opens after it, or when one of the fixed phrases such as "един до друг" comes
    // next.
    const bool bad_an = nB > 1 && TypeVerbAN(b1) != 0 && !preposition(b2) &&
                        !brk_one_of(raw2, W_DA.view()) && lacks && !quoted && !iz(b0, P_NARECHEN) &&
                        !(nB == 3 && (iz(b0 + 1, P_HILYADI) || iz(b0 + 1, P_TOZI_DEN))) &&
                        !iz(b0 + 1, P_EDIN_DO_DRUG) && !iz(b0 + 1, P_EDNA_DO_DRUGA) &&
                        !iz(b0 + 1, P_EDNO_DO_DRUGO);
    // A verb or auxiliary as the second word means that B is a clause of its own and not a
    // description of the noun, unless that word opens a quotation.
    const bool bad_verb =
        nB > 1 && (TypeVerb_NO_PRICH_Only(b2) != 0 || brk_one_of(b2, W_AUX.view())) && !quoted;
    const bool excluded = skip || bad_an || bad_verb;
    // The first sweep logs all candidates with the reasons against them. Later sweeps log only
    // those that join, so a refused one is not repeated.
    if (log_ != nullptr && (sweep_ == 1 || !excluded)) {
        std::string line = "(" + std::to_string(sweep_) + ") " + std::string(w(b0)) + "\t";
        if (sweep_ == 1) {
            if (skip) line += "== (skip) ";
            if (bad_an)
                line += utf8_to_cp1251("!!! (BAD AN - липсва предлог/наречие+предлог след) ");
            if (bad_verb) line += "!!! (BAD VERB) ";
        }
        std::string context;
        // Line breaks are dropped from the context so that an entry stays on one line of the log.
        get_context_string_sent(11, at(b0), context);
        for (const char c : context)
            if (c != '\r' && c != '\n') line += c;
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), log_);
    }
    if (!excluded) mark(b0) = BREAK_JOINED;
}

// Decides whether the comma at b[p], between clause A and clause B, is joined; C is the clause
// after B, if there is one. The rules run in order, and after a join the later ones are not tried.
// It needs p + 1 < b.size(), which group() ensures, and it only sets marks: group() checks them
// against the forced breaks.
void Joiner::position(std::ptrdiff_t start, const std::vector<std::ptrdiff_t>& b, std::size_t p,
                      bool interjection) {
    const std::size_t count = b.size();
    const std::ptrdiff_t a0 = p == 0 ? start : b[p - 1];
    const std::ptrdiff_t b0 = b[p];
    const std::ptrdiff_t c0 = b[p + 1];
    const bool has_c = p + 2 < count;
    const std::ptrdiff_t c_end = has_c ? b[p + 2] : c0;
    // Since p + 1 is a valid index, this is exactly the opposite of has_c.
    const bool b_last = p + 1 == count - 1;
    const clause_measure A = measure(a_, a0, b0);
    const clause_measure B = measure(a_, b0, c0);
    const clause_measure C = has_c ? measure(a_, c0, c_end) : clause_measure{};
    const int nA = A.words, nB = B.words, nC = C.words;
    const int sA = A.vowels, sB = B.vowels, sC = C.vowels;
    const int nAB = nA + nB, sAB = sA + sB;
    const std::string A1 = brk_plain(w(a0));
    const std::string A2 = nA >= 2 ? brk_plain(w(a0 + 1)) : std::string();
    const std::string Alast = brk_plain(w(b0 - 1));
    const std::string Aprev = nA >= 2 ? brk_plain(w(b0 - 2)) : std::string();
    const std::string B1 = brk_plain(w(b0));
    const std::string B2 = nB >= 2 ? brk_plain(w(b0 + 1)) : std::string();
    const std::string B3 = nB >= 3 ? brk_plain(w(b0 + 2)) : std::string();
    const std::string Blast = brk_plain(w(c0 - 1));
    const std::string C1 = has_c ? brk_plain(w(c0)) : std::string();
    auto same = [](std::string_view x, std::string_view y) { return equal_nocase(x, y); };

    // A short A allows a longer total. With sA = 18, nA = 10 and sB = 22 the sum 40 passes by the
    // second test. With sA = 21 and sB = 19 the sum is the same, but A is too long for that test
    // and B for the last one, so it fails.
    const bool short3 = sAB <= 35 || (sA <= 20 && nA <= 15 && sAB <= 40) ||
                        (sA <= 9 && nA <= 6 && sAB <= 49) || (sB <= 9 && nB <= 6 && sAB <= 40);
    // Stricter than short3 and used by R15 and R16: the plain limit is 25 vowels and 15 words
    // together.
    const bool short2 = (sAB <= 25 && nAB <= 15) ||
                        (sA <= 15 && nA <= 15 && sAB <= 24 && nAB <= 19) ||
                        (sA <= 9 && nA <= 6 && sAB <= 49) || (sB <= 9 && nB <= 6 && sAB <= 34);
    const bool opener = iz(a0, P_OPENER_1) || iz(a0, P_OPENER_2) || iz(a0, P_OPENER_3);
    // The two clauses form the whole group, or the whole of it after an opening interjection.
    const bool two_first = (count == 2 && p == 0) || (count == 3 && interjection && p == 1);

    auto done = [&] { return mark(b0) == BREAK_JOINED; };
    auto join = [&] { mark(b0) = BREAK_JOINED; };
    auto join_both = [&] {
        mark(b0) = BREAK_JOINED;
        mark(c0) = BREAK_JOINED;
    };

    // R1: "нито повече, нито по-малко".
    if (nAB <= 24 && nA > 1 && iz(b0 - 2, P_NITO_MORE) && nB > 1 && iz(b0, P_NITO_LESS)) join();
    if (done()) return;

    // Every further rule: a comma and one blank, optionally after a closing quote.
    const std::string_view s = brk_sep(a_, b0);
    // The exact lengths keep out separators with a line break, a dash or a manual marker. The
    // quotes are the straight one, \xBB and \x93.
    const bool comma = (s.size() == 2 && s[0] == ',' && is_blank(s[1])) ||
                       (s.size() == 3 && (s[0] == '"' || s[0] == '\xBB' || s[0] == '\x93') &&
                        s[1] == ',' && is_blank(s[2]));
    if (!comma) return;
    if ((nA == 1 && eq(Alast, cp1251("звездичка"))) || (nA == 2 && eq(Alast, cp1251("звездички"))))
        return;
    // Clauses that begin with the same word, as in "ту плаче, ту се смее", form a list, and its
    // comma is kept.
    if (same(A1, B1)) return;
    // A may hold clauses joined by earlier sweeps. Their first words are compared with B1 too, so
    // a list is still recognised after its first part has grown.
    for (std::ptrdiff_t t = b0 - 1; t > a0; --t)
        if (mark(t) == BREAK_JOINED && same(brk_plain(w(t)), B1)) return;

    const bool length49 = sAB <= 49 && nAB <= 24;
    // R2: a form of address.
    if (length49) {
        // An address at the end of A blocks the rule, so two addresses in a row are not run
        // together.
        if (!same(Alast, B1) && !same(A1, B1) && !is_obrasht(Alast)) {
            if (is_obrasht(B1)) {
                join();
            } else if (nB <= 3 &&
                       (is_obrasht2(B1) ||
                        std::ranges::any_of(gl_phrase_address_phrases,
                                            [&](const char* e) { return iz2(at(b0), e) != 0; }))) {
                join();
            } else if (nB <= 2 && izs(b0, p_titles())) {
                join();
            }
        }
        // The address word may also be the second of B, when an adjective or a similar form stands
        // before it.
        if (!done() && !same(Alast, B2) && !same(A1, B1) && !is_obrasht(Alast) && nB > 1 &&
            is_obrasht(B2) &&
            (TypeHasAscii(B1, ascii_adj) != -1 || TypeVerbANAT_NECHLENUVANO(B1) != 0))
            join();
    }
    if (done()) return;
    // R3: a closing "бре".
    if (b_last && nB == 1 && iz(b0, P_BRE)) join();
    if (done()) return;
    if (length49) {
        // R4: a closing name.
        if (b_last && nB == 1 && (brk_upper(B1) || TypeHas(B1, 494)) &&
            (!brk_upper(Alast) || nA <= 1) && !(nA == 1 && eq(Alast, cp1251("кой"))) &&
            !same(Alast, B1))
            join();
        // R5
        else if (iz(b0, P_BE_MA_DE))
            join();
        // R6: a one-word address.
        else if (nB == 1 && !same(Alast, B1) &&
                 std::ranges::any_of(gl_phrase_address_words, [&](const char* e) {
                     // The raw and the plain word are both tried, so an entry with stress marks
                     // and one without can both match.
                     return equal_nocase(w(b0), e) || equal_nocase(B1, e);
                 }))
            join();
        // R7
        else if ((eq(B1, cp1251("когато")) &&
                  brk_one_of(Alast, cp1251("път|винаги|времето").view())) ||
                 (nB > 2 && iz(b0, P_BEZ_DA) && short3))
            join();
    }
    if (done()) return;

    // R8 to R16 share these limits: at most 49 vowels and 24 words in A and B together, and no
    // interjection at the end of A.
    if (length49 && !is_mezhdumetie(Alast)) {
        // R8: a parenthetical B.
        const bool case_a = has_c && sA + sB + sC <= 49 && !same(Alast, C1) && !iz(c0, P_C_OPENS) &&
                            !(nC >= 2 && iz(c0, P_TAI_KATO));
        if (case_a || b_last) {
            if (parenthetical(a_, b0, nB, gl_phrase_parenthetical_after_comma, C1, Alast)) {
                if (case_a)
                    join_both();
                else
                    join();
            } else if (nB == 1 && !b_last && eq(B1, cp1251("напротив"))) {
                join();
            }
        }
        if (done()) return;

        // R9: a comparison.
        auto a_word_begins = [&](std::string_view prefix) {
            for (std::ptrdiff_t t = a0; t < b0; ++t)
                if (w(t).size() >= prefix.size() &&
                    equal_nocase(w(t).substr(0, prefix.size()), prefix))
                    return true;
            return false;
        };
        // The second half of a comparison is joined only when A holds its first half: a word
        // beginning with "по-" or "пов" for "отколкото", as in "по-голям, отколкото", and one
        // beginning with "тол" for "колкото".
        if (eq(B1, cp1251("отколкото"))) {
            if (a_word_begins(cp1251("по-").view()) || a_word_begins(cp1251("пов").view())) join();
        } else if (eq(B1, cp1251("колкото"))) {
            if (a_word_begins(cp1251("тол").view())) join();
        } else if (eq(B1, cp1251("че"))) {
            bool so = false;
            for (std::ptrdiff_t t = a0; t < b0; ++t) {
                const std::string word = brk_plain(w(t));
                if (brk_one_of(word, W_SO.view()) ||
                    (eq(word, cp1251("тъй")) &&
                     !(t + 1 < b0 && eq(brk_plain(w(t + 1)), cp1251("като")))))
                    so = true;
            }
            // With "така", "толкова" or the like in A, A itself must be short: sA = 12 is refused
            // even if B has only five vowels. Without such a word the wider limits apply, and the
            // same pair would join.
            if (so ? (sA <= 11 && nA <= 5 && nAB <= 19)
                   : (sAB <= 35 || (sA <= 20 && nA <= 15 && sAB <= 40) ||
                      (sA <= 9 && nA <= 5 && sAB <= 49)))
                join();
        }
        if (done()) return;

        // R10: "нищо, което".
        if (p == 0 &&
            ((nA == 1 && eq(A1, cp1251("нищо"))) || (nA == 2 && iz(a0, P_NISHTO_DRUGO))) &&
            (eq(B1, cp1251("което")) || eq(B1, cp1251("освен")) ||
             (nB >= 2 && list_holds(LIST_B_BULGARIAN_COMMA1, B1) && eq(B2, cp1251("което")))))
            join();
        if (done()) return;

        // R11: A ends with a linking word.
        const bool link = brk_one_of(Alast, W_LINK.view()) || listed(gl_fixed_koito, Alast) ||
                          (eq(Alast, cp1251("затова")) && nA == 1) ||
                          (eq(Alast, cp1251("пък")) && nA == 1) ||
                          (eq(Alast, cp1251("пък")) && nA >= 2 && !brk_one_of(Aprev, w_not_pak()));
        if (link) {
            // With more clauses after C only the comma before B goes. When C is the last clause,
            // both go if the three fit in 49 vowels. When B is the last, nothing is joined here.
            if (p + 3 < count) {
                join();
            } else if (p + 3 == count) {
                if (sA + sB + sC <= 49)
                    join_both();
                else
                    join();
            }
        }
        if (done()) return;

        // R12: a relative clause, an agreeing participle, a short subordinate B.
        const bool r12 =
            (b_last || (has_c && same(Alast, C1) && !listed(gl_fixed_without_stress_ne, Alast)) ||
             (has_c && eq(C1, cp1251("иначе")))) &&
            !(nA >= 2 && iz(b0 - 2, P_I_TAKA)) && !(nA == 1 && eq(B1, cp1251("ако")));
        if (r12) {
            if (short3) {
                if (relative_at(b0, Alast, nB, b0, W_ETO_WORDS) || eq(B1, cp1251("щом"))) {
                    // When A is not the first clause of the group and its first word matches the
                    // relative word of B, the two count as parallel clauses and the comma stays.
                    if (!(p >= 1 && koito_ANAT_match(A1, B1))) join();
                }
                if (!done() && nB > 1 && list_holds(LIST_B_BULGARIAN_COMMA1, B1) &&
                    relative_at(b0 + 1, Alast, nB, b0, W_ETO_WORDS)) {
                    if (!(p >= 1 && koito_ANAT_match(A1, B2))) join();
                }
                // These fixed openings are not participles, so agreement() is not asked about
                // them. The word counts make sure that B is at least as long as the phrase looked
                // for.
                const bool agreement_skipped =
                    (nB >= 5 && iz(b0, P_S_NADEZHDATA_XXX)) ||
                    (nB >= 4 && (iz(b0, P_SLEDSTVIE) || iz(b0, P_S_NADEZHDATA) ||
                                 iz(b0, P_BEZ_DORI) || iz(b0, P_DORI_BEZ))) ||
                    (nB >= 3 && (iz(b0, P_ZA_DA) || iz(b0, P_SLED_KATO)));
                if (!done() && !agreement_skipped && nB > 1 && noun_ANAT_match(Alast, B1) &&
                    (TypeVerbANAT_NECHLENUVANO(A1) != TypeVerbANAT_NECHLENUVANO(B1) ||
                     listed(gl_fixed_buda, A1) || count == 2))
                    agreement(b0, nB, Alast, B1, B2, B3);
            }
            if (!done()) {
                bool gerund = false;
                for (std::ptrdiff_t t = b0; t < c0; ++t) {
                    // The search ends at the first boundary joined earlier inside B, so a gerund
                    // from a clause added later does not count.
                    if (t > b0 && mark(t) == BREAK_JOINED) break;
                    if (TypeVerbEIKI(brk_plain(w(t)))) {
                        gerund = true;
                        break;
                    }
                }
                // The limits are on A. With sA = 12, "откакто" is refused, "като" joins, and
                // "докато" joins only while both clauses have at most 41 vowels, that is, with sB
                // up to 29.
                if ((iz(b0, P_OTKAKTO) && sA < 10) ||
                    ((eq(B1, cp1251("като")) || (gerund && !eq(A1, cp1251("се")))) && sA < 16) ||
                    (iz(b0, P_DOKATO) && (sA < 10 || (sA <= 15 && sAB <= 41))))
                    join();
            }
        }
        if (done()) return;

        // R13: a short clause embedded before the last one.
        const bool c_last = has_c && p + 2 == count - 1;
        // Either the first of exactly three clauses is A, or C is the last clause and opens with
        // "за да", "след като", "доколкото" or the like.
        const bool r13 =
            has_c && ((count == 3 && p == 0) ||
                      (c_last && ((nC >= 3 && (iz(c0, P_ZA_PREDI_DA) || iz(c0, P_SLED_KATO))) ||
                                  (nC >= 2 && iz(c0, P_DOKOLKOTO)))));
        if (r13) {
            const int s3 = sA + sB + sC;
            // B may have at most 10 vowels and all three clauses fewer than 32, or up to 39 when C
            // begins with a word of gl_fixed_sum. Both commas around B are then removed.
            if ((s3 < 32 || (s3 <= 39 && listed(gl_fixed_sum, C1))) && sB <= 10 &&
                !same(C1, Alast) && !same(C1, Blast) && !iz(c0, P_C_NOT_13)) {
                if (relative_at(b0, Alast, nB, b0, W_ETO_WORDS_13) &&
                    !(p > 0 && koito_ANAT_match(A1, B1)))
                    join_both();
                else if ((nB > 1 && list_holds(LIST_B_BULGARIAN_COMMA1, B1) &&
                          relative_at(b0 + 1, Alast, nB, b0, W_ETO_WORDS_13) &&
                          !(p >= 1 && koito_ANAT_match(A1, B2))) ||
                         (nB > 2 && iz(b0, P_SLEDSTVIE)))
                    join_both();
            }
        }
        if (done()) return;

        // R14: a two-clause sentence opened by a subordinate clause.
        if (two_first && short3 && sA <= 15 && brk_sep(a_, a0) != " \x97 " && !same(Alast, B1) &&
            !iz(b0, P_C_NOT_13)) {
            bool gerund = false;
            for (std::ptrdiff_t t = a0; t < b0 && !gerund; ++t)
                gerund = TypeVerbEIKI(brk_plain(w(t))) != 0;
            // The least word count grows with the opening phrase, so that A holds more than the
            // phrase alone. An opener moves the test one token on: "но когато дойде" has three
            // words and passes with nA > 2.
            const bool opens =
                (nA > 1 &&
                 (listed(gl_fixed_koito, A1) || iz(a0, P_KOLKOTO) || iz(a0, P_KATO_GROUP))) ||
                (nA > 2 && ((opener && (izs(a0 + 1, p_kvoto()) || iz(a0 + 1, P_KOGATO_KOLKOTO) ||
                                        iz(a0 + 1, P_KATO_GROUP))) ||
                            iz(a0, P_ZA_DA) || iz(a0, P_SLED_KATO))) ||
                (nA > 3 && (iz(a0, P_S_NADEZHDATA) || iz(a0, P_BEZ_DORI) || iz(a0, P_DORI_BEZ) ||
                            (opener && (iz(a0 + 1, P_ZA_DA) || iz(a0 + 1, P_SLED_KATO))))) ||
                (nA > 4 && opener && (iz(a0 + 1, P_BEZ_DORI) || iz(a0 + 1, P_DORI_BEZ))) || gerund;
            if (opens) join();
        }
        if (done()) return;

        // R15: a two-clause conditional.
        if (two_first && short2 &&
            ((nA > 1 && iz(a0, P_AKO)) || (nA > 2 && opener && iz(a0 + 1, P_AKO)) ||
             (nA > 2 && iz(a0, P_TAI_KATO_KAKTO)) ||
             (nA > 3 && opener && iz(a0 + 1, P_TAI_KATO_KAKTO))))
            join();
        if (done()) return;

        // R16: a causal or conditional tail.
        const bool r16_group = two_first || (count == 3 && has_c && same(Alast, C1) &&
                                             !listed(gl_fixed_without_stress_ne, Alast));
        if (r16_group && !is_mezhdumetie(Alast) && !(nA >= 2 && iz(b0 - 2, P_I_TAKA)) &&
            !(nA == 1 && eq(B1, cp1251("ако"))) && short2 &&
            (iz(b0, P_BECAUSE) || (nB > 1 && iz(b0, P_TAI_KATO_KAKTO))))
            join();
        if (done()) return;
    }

    // R17: a parenthetical A at the start of the group.
    if (length49 && p == 0 && count >= 2 && !iz(b0, P_NOT_R17) &&
        parenthetical(a_, a0, nA, gl_phrase_parenthetical_group_start, C1, ""))
        join();
}

}  // namespace

// Gives each token a mark for the break before it, in one pass from left to right. A manual marker
// decides alone. Otherwise punctuation, sentence ends and full stops hidden in a word are looked
// at first, and then conjunctions that open a clause without a comma. join_clauses later removes
// some of the plain punctuation breaks.
std::vector<std::uint8_t> mark_breaks(const sen_array& a, const phrase_break_options& options) {
    const std::ptrdiff_t end = sen_count(a);
    // Two more than the count: the pass includes index `end`, and a hidden sentence end may write
    // to the mark after the current one.
    BreakMarks m(static_cast<std::size_t>(end) + 2, BREAK_NONE);
    for (std::ptrdiff_t i = 0; i <= end; ++i) {
        const std::string_view w = brk_word(a, i);
        const std::string_view s = brk_sep(a, i);
        std::uint8_t& mark = m[static_cast<std::size_t>(i)];
        if (const int manual = manual_mark(s); manual >= 0) {
            mark = static_cast<std::uint8_t>(manual);
            continue;
        }
        bool punct = white_only_plus(s) == 0;
        // An empty separator with an empty word is the end of the text. It counts as punctuation
        // so that the last clause is closed; a second empty word in a row ends the pass.
        if (s.empty() && w.empty()) {
            if (brk_word(a, i - 1).empty()) break;
            punct = true;
        }
        const bool conj =
            iz2(brk_pos(a, i), P_CONJ_A.c_str()) || iz2(brk_pos(a, i), P_CONJ_I.c_str());
        bool hidden = false;
        // A full stop kept inside the word, as in an abbreviation, may also end the sentence. A
        // capitalised next word that is not just a proper name shows it. A next word of one or two
        // letters with a full stop after it is taken for an initial, as "А" in "г. А. Петров".
        if (!w.empty() && w.back() == '.') {
            const std::string_view next = brk_word(a, i + 1);
            hidden = brk_upper(next) && IsTypeProperOnly(next) == 0 &&
                     !(i + 3 <= end && next.size() <= 2 && brk_sep(a, i + 2).starts_with('.'));
        }
        const bool sentence_end = IsEndOfSentence(s) != 0;
        if (punct || sentence_end)
            mark = BREAK_PUNCT;
        else if (hidden)
            m[static_cast<std::size_t>(i) + 1] = BREAK_PUNCT;
        // Strong breaks close a group, so clauses are not joined over them. A comma before "но" or
        // "и" becomes one, and so does an ellipsis before a capital letter.
        if ((conj && punct) || sentence_end || w.empty() || opens_with_dash(s) ||
            ((brk_has(s, "\x85") || brk_has(s, "...")) && brk_upper(w)))
            mark = BREAK_STRONG;
        // "После" after punctuation gets a silent break, which closes the group like a strong one,
        // so the rules cannot remove it.
        if (punct && mark != BREAK_STRONG && eq(w, cp1251("после"))) mark = BREAK_SILENT;
        if (mark != BREAK_PUNCT && mark != BREAK_STRONG && mark != BREAK_SILENT &&
            new_clause_after_and(a, i, m)) {
            // The question is shown only if all three options allow it. Otherwise, or when the
            // answer is no, the token keeps no mark.
            if (i >= 2 && m[static_cast<std::size_t>(i) - 2] == BREAK_STRONG) {
                // The clause began only two words earlier: only the user can tell.
                if (!options.stress_silent && options.whole_pane && options.window_active &&
                    ask_to_break(a, i))
                    mark = BREAK_SILENT;
            } else {
                mark = BREAK_SILENT;
            }
        }
        // The token after the full stop is passed over, so its own separator is not examined,
        // manual markers included.
        if (hidden) ++i;
    }
    return m;
}

void join_clauses(const sen_array& tokens, std::vector<std::uint8_t>& marks, std::FILE* match_log) {
    Joiner joiner(tokens, marks, match_log);
    // The sweeps repeat because a joined clause can make a new rule apply or push a pair over a
    // limit. They end with the first sweep that joins nothing. The marks must come from
    // mark_breaks for the same tokens, since they are indexed by token.
    for (int sweep = 1; joiner.sweep(sweep); ++sweep) {
    }
}

// Writes the text back with the computed marks as manual markers: ".-" before a silent break and
// ",-" for a joined comma, the forms that manual_mark reads.
std::string marked_text(const sen_array& a, const std::vector<std::uint8_t>& marks,
                        std::string_view line_end) {
    std::string out;
    const std::ptrdiff_t end = sen_count(a);
    for (std::ptrdiff_t i = 0; i < end; ++i) {
        const std::string_view s = brk_sep(a, i);
        const std::uint8_t mark = marks[static_cast<std::size_t>(i)];
        // A separator that already begins with the marker does not get a second one.
        if (mark == BREAK_SILENT && !s.starts_with(".-")) out += ".-";
        for (std::size_t k = 0; k < s.size(); ++k) {
            const char c = s[k];
            // A CR, alone or with the LF after it, becomes one line_end. An LF without a CR is
            // copied as it stands.
            if (c == '\r') {
                out += line_end;
                if (k + 1 < s.size() && s[k + 1] == '\n') ++k;
                continue;
            }
            out += c;
            // A joined ", " becomes ",- ". A comma that already has "-", "/" or "+" after it is
            // left as it is, so writing the text again adds no further dash.
            if (c == ',' && mark == BREAK_JOINED &&
                !(k + 1 < s.size() && (s[k + 1] == '-' || s[k + 1] == '/' || s[k + 1] == '+')))
                out += '-';
        }
        out += brk_word(a, i);
    }
    return out;
}
