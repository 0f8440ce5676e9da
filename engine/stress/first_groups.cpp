// SPDX-License-Identifier: GPL-2.0-or-later
// The rule groups that run before the homograph cascade: nouns whose stress a determiner two
// words back decides ("тези ми ..."), the signals of the word before and of a dash before W0,
// the imperatives of a dialogue line, the verbs of a speaker after a dash, and "прост`и".
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/stress/rule_words.h"
#include "engine/stress/stress_pass.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"
#include "morphology/analysis.h"

namespace {

constexpr char FG_EM_DASH = '\x97';
constexpr char FG_TAB = '\t';
constexpr char FG_CR = '\r';

// One agreement family: the nouns of its list take the list's stress after a definite adjective
// of the family's gender or number two words back, or after one of its determiners two words
// back, a clitic between them ("тези ми ризи", "всяка ти дума").
struct fg_family {
    int list;
    bool adjective_flags::*definite;  // the flag of W-2 that marks such an adjective
    std::string determiners;          // iz3 at T-2
    pattern_list t2_exclusions;       // iz2 at T-2
    pattern_list t0_exclusions;       // iz2 at T0
    pattern_list before_noun;         // iz2 at T0: written even when a noun follows
};

// A verb of a speaker after a dash ("— Учуди се той"), with the stress of its aorist.
struct fg_speaker_verb {
    std::string word;
    std::string form;
    bool after_adverb_only;  // only after an adverb and "се" ("— Тихо се примоли")
};

struct fg_patterns {
    std::string clitics_se = utf8_to_cp1251("ми|ти|т'и|й|и`|му|ни|н'и|ви|в'и|им|си|се");
    std::string clitics = utf8_to_cp1251("ми|ти|т'и|й|и`|му|ни|н'и|ви|в'и|им|си");
    // Plural, feminine, masculine, neuter: a later family may overwrite an earlier one's form.
    std::array<fg_family, 4> families = {{
        {LIST_B_STR_ADJ_NOUN_PL,
         &adjective_flags::pl_def,
         utf8_to_cp1251("всичките|някакви|някои|онези|ония|тези|тез|тия|няколкото"),
         {"опитите", "въглени|въглените"},
         {"пристъпи към", "пари", "манта", "главни|казани|ръжени|тъкани|тюлени",
          "канели|носила|обнови|подслади|предусети|хвали|шири", "пили"},
         {}},
        {LIST_B_STR_ADJ_NOUN_FEM,
         &adjective_flags::f_def,
         feminine_determiners(),
         {"кос`ата|косата"},
         {},
         {"класа"}},
        {LIST_B_STR_ADJ_NOUN_MALE,
         &adjective_flags::m_def,
         masculine_determiners(),
         {"опит"},
         {"имам|казах|чуваш"},
         {}},
        {LIST_B_STR_ADJ_NOUN_SREDEN, &adjective_flags::n_def, neuter_determiners(), {}, {}, {}},
    }};

    // The word before that signals what W0 is.
    std::string li = utf8_to_cp1251("ли");
    std::string ni = utf8_to_cp1251("ни|н'и");
    std::string not_after_191 = utf8_to_cp1251("ли|ми|му|ни|н'и|ти|т'и|си");
    std::string so_then = utf8_to_cp1251("значи");

    // Verb forms that open a line of dialogue more often as a statement than as a command.
    word_set never_commands = {
        "лъжете",    "свърши",     "наложи",   "зависи",   "губи",      "плаши",      "уплаши",
        "мрази",     "получи",     "пуши",     "измъчи",   "мъчи",      "изгуби",     "гложди",
        "свети",     "миришете",   "печели",   "сконфузи", "учуди",     "храни",      "изпроси",
        "мъти",      "надуши",     "разсърди", "подразни", "пресили",   "присъни",    "настъпи",
        "проговори", "перчи",      "счупи",    "заслужи",  "справи",    "движи",      "тревожи",
        "удави",     "капризничи", "дращи",    "улучи",    "завари",    "чуди",       "ограби",
        "отели",     "пречи",      "изплаши",  "уцели",    "изпревари", "гъгнете",    "заплаши",
        "влюби",     "вози",       "подмами",  "сгази",    "нахвърли",  "сътрудничи", "ужили",
        "кърти",     "тули",       "пули",     "мели",     "Хили",      "Беси"};
    // Not commands when they stand alone in their clause.
    word_set alone_no_command = {"моли", "спечели"};
    pattern_list no_command_phrases = {
        "моли каза",
        "стори ми|ти|т'и|й|и`|му|ни|н'и|ви|в'и|им се",
        "извади лош късмет",
        "носи се слух",
        "носи дата|дълъг",
        "носи ми|ти|т'и|ви щастие|нещастие|късмет",
        "търси ви|те|т'е",
        "помоли|моли ме|ви|те|т'е да|д'а|д-да",
        "изплаши се|ме",
        "върши работа",
        "запали от раз",
        "гази ви|те|т'е",
        "готви се женитба|бунт",
        "счупи се",
        "счупи си крака",
        "търси се|те|т'е|ви|в'и",
        "води до",
        "обади се че|мистър|мис|сър|господин|мисис|мисиз|мосю|мосьо|месю|месьо|мусие|пан|някоя|"
        "някой|някакъв|някаква|някакво",
        "обади ми се че|мистър|мис|сър|господин|мисис|мисиз|мосю|мосьо|месю|месьо|мусие|пан|някоя|"
        "някой|някакъв|някаква|някакво",
        "позабави се нещо",
        "омъжи се вчера",
        "извади ми нож",
        "извади голям късмет",
        "научи ме човек",
        "изхвърли ме",
        "ходи ми",
        "спечели си",
        "учи в|във"};
    std::string called = utf8_to_cp1251("обади се");
    std::string called_me = utf8_to_cp1251("обади ми се");

    std::array<fg_speaker_verb, 8> speaker_verbs = {{
        {utf8_to_cp1251("учуди"), utf8_to_cp1251("уч`уди"), false},
        {utf8_to_cp1251("очуди"), utf8_to_cp1251("оч`уди"), false},
        {utf8_to_cp1251("зачуди"), utf8_to_cp1251("зач`уди"), false},
        {utf8_to_cp1251("намръщи"), utf8_to_cp1251("намр`ъщи"), false},
        {utf8_to_cp1251("изкикоти"), utf8_to_cp1251("изкик`оти"), false},
        {utf8_to_cp1251("разкрещя"), utf8_to_cp1251("разкрещ`Я"), false},
        {utf8_to_cp1251("примоли"), utf8_to_cp1251("прим`оли"), true},
        {utf8_to_cp1251("замоли"), utf8_to_cp1251("зам`оли"), true},
    }};
    std::string se = utf8_to_cp1251("се");
    std::string prosti = utf8_to_cp1251("прости");
    std::string prosti_form = utf8_to_cp1251("прост`и");
    std::string me = utf8_to_cp1251("ми|м'и");
};

const fg_patterns& fg_pats() {
    static const fg_patterns p;
    return p;
}

bool fg_white(char c) { return white_only(std::string_view(&c, 1)) != 0; }

// A white character, an em dash and a white character at position 0 or 1 of the separator, or
// at position 2 of one of five or more characters.
bool fg_spaced_dash(std::string_view sep) {
    const auto at = [sep](std::size_t i) {
        return sep.size() >= i + 3 && fg_white(sep[i]) && sep[i + 1] == FG_EM_DASH &&
               fg_white(sep[i + 2]);
    };
    return at(0) || at(1) || (sep.size() >= 5 && at(2));
}

// A line end followed by an em dash, directly or after a tab: W0 opens a line of dialogue.
bool fg_opens_dialogue_line(std::string_view sep) {
    for (std::size_t i = 0; i + 1 < sep.size(); ++i) {
        if (sep[i] != FG_CR) continue;
        if (sep[i + 1] == FG_EM_DASH) return true;
        if (sep[i + 1] == FG_TAB && i + 2 < sep.size() && sep[i + 2] == FG_EM_DASH) return true;
    }
    return false;
}

std::optional<std::string_view> fg_list_form(int list, std::string_view w0) {
    std::optional<std::string_view> form = list_entry_value(list, w0);
    if (form && form->empty()) form.reset();
    return form;
}

// ---- agreement with a determiner two words back ----

bool fg_family_writes(const stress_window& w, const fg_family& f) {
    const fg_patterns& pt = fg_pats();
    const sen_pos t = w.t0;
    const bool adjective_context = w.a[2].*f.definite && iz3(t - 1, pt.clitics_se.c_str()) != 0;
    const bool determiner_context =
        iz3(t - 2, f.determiners.c_str()) != 0 && iz3(t - 1, pt.clitics.c_str()) != 0;
    if (!adjective_context && !determiner_context) return false;
    if (looks_like_a_name(w, 2)) return false;
    if (f.t2_exclusions.any_iz2(t - 2) || f.t0_exclusions.any_iz2(t)) return false;
    return !noun_could_agree_instead(w) || f.before_noun.any_iz2(t);
}

void fg_determiner_agreement(stress_window& w) {
    if (w.before < 2 || !w.stress_slot.empty()) return;
    for (const fg_family& f : fg_pats().families) {
        const std::optional<std::string_view> form = fg_list_form(f.list, w.w0);
        if (!form) continue;
        w.concat_verdict = concat_verdict_of(w, *form);
        if (fg_family_writes(w, f) && w.concat_verdict != '+') w.stress_slot = *form;
    }
}

// ---- what the word before signals ----

bool fg_w1_signal(const stress_window& w) {
    const fg_patterns& pt = fg_pats();
    const std::string_view w1 = w.w_minus[1];
    const sen_pos t1 = w.t0 - 1;
    if (equal_nocase(w1, pt.li)) return false;
    return list_holds(LIST_B_BULGARIAN_192_VERB, w1) || (w.a[1].sg && !w.a[1].special0) ||
           equal_nocase(w1, pt.so_then) ||
           (TypeHas(w1, ROW_189) != 0 && iz2(t1, pt.ni.c_str()) == 0) ||
           (TypeHas(w1, ROW_191) != 0 && iz2(t1, pt.not_after_191.c_str()) == 0) ||
           TypeHas(w1, ROW_192) != 0;
}

// ---- the imperatives of a dialogue line ----

bool fg_no_command_here(const stress_window& w) {
    const fg_patterns& pt = fg_pats();
    const sen_pos t = w.t0;
    if (equal_nocase(w.w_plus[1], pt.li)) return true;
    if (pt.never_commands.holds(w.w0)) return true;
    if (w.clause_len == 1 && pt.alone_no_command.holds(w.w0)) return true;
    if (pt.no_command_phrases.any_iz2(t)) return true;
    // "— Обади се Иван": the verb of the one who calls, not a command.
    const auto named_or_unknown = [](std::string_view word, bool adjective_counts) {
        return TypeHasAscii(word, ascii_proper) >= 0 || TypeHasAscii(word, ascii_noun) >= 0 ||
               (adjective_counts && TypeHasAscii(word, ascii_adj) >= 0) ||
               !list_holds(LIST_B_BULGARIAN, word);
    };
    if (iz2(t, pt.called.c_str()) != 0 && w.after >= 2 && named_or_unknown(w.bare_plus[2], true))
        return true;
    return iz2(t, pt.called_me.c_str()) != 0 && w.after >= 3 &&
           (named_or_unknown(w.bare_plus[3], false) ||
            TypeHasAscii(w.bare_plus[2], ascii_adj) >= 0);
}

void fg_dialogue_imperative(stress_window& w) {
    if (!w.stress_slot.empty() || gl_AUTO_STRESS_AGGRESSIVE == 0 || !fg_opens_dialogue_line(w.s0))
        return;
    const std::optional<std::string_view> form = fg_list_form(LIST_B_STR_VERB_IMPERATIVE, w.w0);
    if (form && !fg_no_command_here(w)) w.stress_slot = *form;
}

// ---- a speaker's verb after a dash ----

void fg_speaker_verb_after_dash(stress_window& w) {
    if (!w.stress_slot.empty()) return;
    const bool after_adverb_se = w.before >= 2 && fg_spaced_dash(w.s_minus[2]) &&
                                 TypeHas(w.w_minus[2], ROW_ADVERB) != 0 &&
                                 equal_nocase(w.w_minus[1], fg_pats().se);
    if (!w.dash_before && !after_adverb_se) return;
    for (const fg_speaker_verb& v : fg_pats().speaker_verbs) {
        if ((v.after_adverb_only && !after_adverb_se) || !equal_nocase(w.w0, v.word)) continue;
        w.stress_slot = v.form;
        return;
    }
}

}  // namespace

void first_rule_groups(stress_window& w, const stress_frame& /*frame*/) {
    const fg_patterns& pt = fg_pats();
    fg_determiner_agreement(w);
    if (w.stress_slot.empty() && w.before >= 1) w.w1_signal = fg_w1_signal(w);
    // The noun flags of W+1 are only for the rules of a word still undecided.
    if (!w.stress_slot.empty()) w.n_plus1 = noun_flags{};
    w.dash_before = fg_spaced_dash(w.s0);
    fg_dialogue_imperative(w);
    fg_speaker_verb_after_dash(w);
    if (w.stress_slot.empty() && equal_nocase(w.w0, pt.prosti) && iz1(w.t0 + 1, pt.me.c_str()) != 0)
        w.stress_slot = pt.prosti_form;
    w.count_context = false;
    w.count_context_strict = false;
}
