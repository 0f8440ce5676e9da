// SPDX-License-Identifier: GPL-2.0-or-later
// The phrase study's word classes, forbidden-verb test and stress rules with the full-form table
// of the start folder the build assembles; the lists the rules read are the tests' own.
#include "tools/phrase_rules.h"
#include "tools/phrase_study.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "morphology/analysis.h"
#include "morphology/full_form_records.h"
#include "morphology/type_classes.h"
#include "tests/stress/word/stress_word_fixture.h"
#include "tests/support/token_filler.h"
#include "tests/tools/phrase_start_fixture.h"
#include "tools/state.h"

namespace {

using test::cp;
using test::u8_of_cp;

class PhraseRules : public test::PhraseStartTest {
protected:
    void SetUp() override {
        PhraseStartTest::SetUp();
        ASSERT_GT(bgmul_ct, 0);
        lists_.put(LIST_B_STR_VERB_FORBIDDEN, {{"дума", std::nullopt}, {"ДУМА", std::nullopt}});
        lists_.put(LIST_B_BULGARIAN_192_VERB, {{"в", std::nullopt}});
        lists_.put(LIST_B_STR_ADJ_NOUN_PL, {{"ябълки", std::nullopt}});
        lists_.put(LIST_B_STR_ADJ_NOUN_FEM, {});
        lists_.put(LIST_B_STR_ADJ_NOUN_MALE, {});
        lists_.put(LIST_B_STR_ADJ_NOUN_SREDEN, {});
    }

    // The occurrence of the last token of the UTF-8 text (one-word mode), its classes taken as
    // the study takes them.
    static phrase_occurrence occurrence(std::string_view utf8, std::ptrdiff_t back = 0) {
        phrase_occurrence o = phrase_context_of(utf8, -1 - back);
        if (o.blank_run_before >= 1) classify_before_word(o, false);
        if (o.blank_run_before >= 2) classify_before_word(o, true);
        return o;
    }
    static std::string outcome(std::string_view utf8) {
        const forbidden_verb_result r = phrase_forbidden_verb(occurrence(utf8));
        switch (r.outcome) {
            case verb_outcome::none:
                return "none";
            case verb_outcome::forbidden:
                return "forbidden";
            case verb_outcome::candidate:
                return "candidate " + std::to_string(r.distance);
        }
        return "?";
    }

    test::StressLists lists_;
};

TEST_F(PhraseRules, TheWordsBeforeTheTargetAreClassed) {
    const struct {
        const char* text;
        const char* prev_class;
        const char* prev2_class;
    } cases[] = {
        {"хубавите ябълки", "(ПРИЛ-МН_ЧЛЕН)", ""},
        {"хубавите зелени ябълки", "(ПРИЛ-МН_НЕЧЛ)", "(МИНУС_ПРИЛ-МН_ЧЛЕН)"},
        {"Зуфрулка ябълки", "(НЕПОЗНАТО ИМЕ)", ""},
        {"зуфрулка ябълки", "(НЕПОЗНАТА ДУМА)", ""},
        {"зуфрулка зуфрулка ябълки", "(НЕПОЗНАТА ДУМА)", "(НЕПОЗНАТА ДУМА)"},
        {"по-добре ябълки", "(ПО-НАЙ)", ""},
        // Classes only across blanks: the word two before is not classed after a comma.
        {"хубавите, зелени ябълки", "(ПРИЛ-МН_НЕЧЛ)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const phrase_occurrence o = occurrence(c.text);
        EXPECT_EQ(u8_of_cp(o.prev_class), c.prev_class);
        EXPECT_EQ(u8_of_cp(o.prev2_class), c.prev2_class);
    }
    const phrase_occurrence o = occurrence("хубавите ябълки");
    EXPECT_TRUE(o.prev_adj && o.prev_pl && o.prev_pl_def);
    EXPECT_FALSE(o.prev_sg || o.prev_pl_indef);
}

TEST_F(PhraseRules, AnUnknownWordOfAStressListShowsItsLegend) {
    lists_.put(LIST_B_S_LOG, {{"зуфрулка", std::nullopt}});
    lists_.put(LIST_B_S_RISK, {{"зуфрулка", std::nullopt}});
    EXPECT_EQ(u8_of_cp(occurrence("зуфрулка ябълки").prev_class), "(STRESS_RISK LOG)");
    lists_.put(LIST_B_S_DIAL, {{"зуфрулка", std::nullopt}});
    // Cut at 19 characters, the closing bracket too.
    EXPECT_EQ(u8_of_cp(occurrence("зуфрулка ябълки").prev_class), "(STRESS_RISK STRESS");
}

TEST_F(PhraseRules, TheForbiddenVerbTest) {
    const struct {
        const char* text;
        const char* outcome;
    } cases[] = {
        {"той казва дума", "forbidden"},
        {"той казва ДУМА", "forbidden"},  // capitals only pass the gate
        {"той казва Дума", "none"},
        {"казва дума ли", "none"},
        {"дума", "none"},
        // The verb two back is found only along blanks.
        {"казва бързо дума", "forbidden"},
        {"казва, бързо дума", "none"},
        // A verb form that is no finite verb makes a candidate, even when a verb further back
        // is accepted.
        {"казва казвайки дума", "candidate 1"},
        // A preposition after the verb takes the verb reading away, but only inside the run.
        {"в казва дума", "none"},
        {"в, казва дума", "forbidden"},
        // Eight words back at most.
        {"казва aa bb cc dd ee ff gg дума", "forbidden"},
        {"казва aa bb cc dd ee ff gg hh дума", "none"},
        // Lower-case "бил" is not the participle "Бил" of the clash test.
        {"бил дума", "candidate 1"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome(c.text), c.outcome) << c.text;
    // A word outside the list is never tested.
    lists_.put(LIST_B_STR_VERB_FORBIDDEN, {});
    EXPECT_EQ(outcome("той казва дума"), "none");
}

TEST_F(PhraseRules, AQuoteBetweenTheVerbAndTheTargetBlocksIt) {
    phrase_occurrence o = occurrence("казва бързо дума");
    o.prev_sep = "\x84";  // „ before the word before the target
    EXPECT_EQ(phrase_forbidden_verb(o).outcome, verb_outcome::none);
    o = occurrence("казва бързо дума");
    o.prev_sep = "_";
    EXPECT_EQ(phrase_forbidden_verb(o).outcome, verb_outcome::none);
    // For the verb right before the target only quotes count.
    o = occurrence("той казва дума");
    o.sep_before = "_";
    EXPECT_EQ(phrase_forbidden_verb(o).outcome, verb_outcome::forbidden);
    o.sep_before = "\x93";
    EXPECT_EQ(phrase_forbidden_verb(o).outcome, verb_outcome::none);
}

TEST_F(PhraseRules, TheForbiddenVerbRuleSettlesTheOccurrence) {
    phrase_occurrence o = occurrence("той казва дума");
    apply_phrase_stress_rules(o);
    EXPECT_EQ(u8_of_cp(o.rule_label), "(ЗАБРАНЕН ГЛАГОЛ)");
    EXPECT_EQ(o.rule_tag, "___");
    EXPECT_TRUE(o.rule_known);
    o = occurrence("казва казвайки дума");
    apply_phrase_stress_rules(o);
    EXPECT_EQ(u8_of_cp(o.rule_tag), "ПРИЧАСТИЕ КАНДИДАТ1_");
    EXPECT_EQ(o.rule_label, "");
    EXPECT_FALSE(o.rule_known);
    // After punctuation no rule runs.
    o = occurrence("казва. дума");
    apply_phrase_stress_rules(o);
    EXPECT_EQ(o.rule_tag, "");
    EXPECT_FALSE(o.rule_known);
}

TEST_F(PhraseRules, APrepositionSettlesTheNounReadingBeforeTheVerbTestRuns) {
    const struct {
        const char* text;
        const char* label;
        const char* tag;
    } cases[] = {
        // "дума" has a noun reading besides the verb: settled, and no verb test.
        {"казва в дума", "(ПРЕДЛОГ С У-Е)", "___"},
        // Without a reading to settle, the verb test still runs.
        {"казва в коли", "(ПРЕДЛОГ-НЕОПРЕДЕЛЕНО У-Е)(ЗАБРАНЕН ГЛАГОЛ)", "___"},
        {"казва бързо коли", "(ЗАБРАНЕН ГЛАГОЛ)", "___"},
    };
    lists_.put(LIST_B_STR_VERB_FORBIDDEN, {{"дума", std::nullopt}, {"коли", std::nullopt}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        phrase_occurrence o = occurrence(c.text);
        apply_phrase_stress_rules(o);
        EXPECT_EQ(u8_of_cp(o.rule_label), c.label);
        EXPECT_EQ(o.rule_tag, c.tag);
        EXPECT_TRUE(o.rule_known);
    }
}

TEST_F(PhraseRules, AfterDaTheVerbReadingIsSettled) {
    lists_.put(LIST_B_STR_AUTO_DA, {{"дума", std::nullopt}});
    phrase_occurrence o = occurrence("да дума");
    apply_phrase_stress_rules(o);
    EXPECT_EQ(u8_of_cp(o.rule_label), "(У-Е СЛЕД ДА)");
    EXPECT_EQ(o.rule_tag, "___");
    EXPECT_TRUE(o.rule_known);
}

TEST_F(PhraseRules, AfterDaBlocksTheVerbRulesAndASettlingPrepositionOnlyTheForbiddenVerb) {
    // "дума" has a noun reading, "коли" none that settles; both can be verbs after a phrase.
    lists_.put(LIST_B_STR_VERB_FORBIDDEN, {{"дума", std::nullopt}, {"коли", std::nullopt}});
    lists_.put(LIST_B_STR_VERB_UNIQUE, {{"дума", std::nullopt}, {"коли", std::nullopt}});
    // A clitic in this test's preposition list lets the word before the target start both the
    // preposition rule and the verb after "той го", as no real preposition can.
    lists_.put(LIST_B_BULGARIAN_192_VERB, {{"в", std::nullopt}, {"го", std::nullopt}});
    const struct {
        const char* text;
        bool after_da;  // the target in b_str_auto_da
        const char* label;
        const char* tag;
    } cases[] = {
        // The longest label of the rules: all three notes, 62 characters.
        {"казва той го коли", false,
         "(ПРЕДЛОГ-НЕОПРЕДЕЛЕНО У-Е)(ЗАБРАНЕН ГЛАГОЛ)(ГЛАГОЛ СЛЕД ИЗРАЗ)", "______"},
        // A settling preposition: no forbidden-verb test, the verb after a phrase still counts.
        {"казва той го дума", false, "(ПРЕДЛОГ С У-Е)(ГЛАГОЛ СЛЕД ИЗРАЗ)", "______"},
        // The same contexts without and with the after-"да" rule.
        {"казва ще дума", false, "(ЗАБРАНЕН ГЛАГОЛ)", "___"},
        {"казва ще дума", true, "(У-Е СЛЕД ДА)", "___"},
        {"да не ми дума", false, "(ГЛАГОЛ СЛЕД ИЗРАЗ)", "___"},
        {"да не ми дума", true, "(У-Е СЛЕД ДА)", "___"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.after_da ? ", after да" : ""));
        if (c.after_da)
            lists_.put(LIST_B_STR_AUTO_DA, {{"дума", std::nullopt}});
        else
            lists_.put(LIST_B_STR_AUTO_DA, {});
        phrase_occurrence o = occurrence(c.text);
        apply_phrase_stress_rules(o);
        EXPECT_EQ(u8_of_cp(o.rule_label), c.label);
        EXPECT_EQ(o.rule_tag, c.tag);
        EXPECT_TRUE(o.rule_known);
    }
    phrase_occurrence o = occurrence("казва той го коли");
    apply_phrase_stress_rules(o);
    EXPECT_EQ(o.rule_label.size(), 62U) << "one byte a letter";
}

TEST_F(PhraseRules, ThePlainPluralAgreement) {
    const struct {
        const char* text;
        const char* tag;
        bool known;
    } cases[] = {
        {"хубавите ябълки", "__adj_pl_", true},
        {"хубавите ябълки книги", "СЛЕДВА_СЪЩ-РИСКОВО__adj_pl_", false},
        {"хубавите ябълки доста", "__adj_pl_", true},
        {"тези ябълки", "__adj_pl_", true},
        // A short capitalised word inside the run, or right after a comma, may be a name.
        {"и Тези ябълки", "", false},
        {"край, Тези ябълки", "", false},
        {"край. Тези ябълки", "__adj_pl_", true},
        // "прави" is no plural adjective here.
        {"прави ябълки", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        phrase_occurrence o = occurrence(c.text, std::string_view(c.text).ends_with("книги") ||
                                                         std::string_view(c.text).ends_with("доста")
                                                     ? 1
                                                     : 0);
        apply_phrase_stress_rules(o);
        EXPECT_EQ(u8_of_cp(o.rule_tag), c.tag);
        EXPECT_EQ(o.rule_known, c.known);
    }
    phrase_occurrence o = occurrence("прави ябълки");
    apply_phrase_stress_rules(o);
    EXPECT_FALSE(o.prev_pl);
}

TEST_F(PhraseRules, TheAdjectiveCliticRules) {
    const struct {
        const char* text;
        const char* tag;
        bool known;
    } cases[] = {
        {"тези ми ябълки книги", "СЛЕДВА_СЪЩ-РИСКОВО__adj_pl_chlen_MINUS_", false},
        {"тези ми ябълки доста", "__adj_pl_chlen_MINUS_", true},
        {"всички ми ябълки книги", "ЧЕК_adj_pl_nechlen_MINUS_СЛЕДВА_СЪЩ-РИСКОВО_", false},
        {"всички ми ябълки доста", "ЧЕК_adj_pl_nechlen_MINUS_", false},
        {"тези, ми ябълки книги", "", false},
        {"тези ми, ябълки книги", "", false},
        // "се" keeps the determiner from counting.
        {"тези се ябълки книги", "", false},
        // A short capitalised determiner inside the run stops the definite text only.
        {"и Тези ми ябълки книги", "", false},
        {"край. Тези ми ябълки книги", "СЛЕДВА_СЪЩ-РИСКОВО__adj_pl_chlen_MINUS_", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        phrase_occurrence o = occurrence(c.text, 1);
        apply_adjective_clitic_rules(o);
        EXPECT_EQ(u8_of_cp(o.rule_tag), c.tag);
        EXPECT_EQ(o.rule_known, c.known);
    }
}

TEST_F(PhraseRules, TheClassOfTheNextWord) {
    // A word of one analysis of the abbreviations' row, from the table itself.
    std::string abbreviation;
    for (const bgmul_rec& r : bgmul_bottom)
        if (r.count == 1 && r.type == ROW_ABBR &&
            std::string_view(bgmul_form(r)).find(' ') == std::string_view::npos) {
            abbreviation = bgmul_form(r);
            break;
        }
    ASSERT_FALSE(abbreviation.empty());
    smakeR();
    test::put_tokens(sen_right, {{"", "дума"}, {" ", u8_of_cp(abbreviation)}});
    phrase_run run;
    run.array = &sen_right;
    run.tok_end = sen_right.nd - sen_right.floor;
    phrase_occurrence o;
    take_phrase_context(run, {&sen_right, 0}, o);
    classify_next_word(o);
    EXPECT_EQ(u8_of_cp(o.next_class), "(съкр)");
    EXPECT_FALSE(o.next_types.empty());

    o = occurrence("дума зуфрулка", 1);
    classify_next_word(o);
    EXPECT_EQ(u8_of_cp(o.next_class), "(ЛИПСВА В БГ)");
    EXPECT_EQ(o.next_types, "");
    o = occurrence("дума", 0);
    classify_next_word(o);
    EXPECT_EQ(o.next_class, "");

    // A word of many kinds of reading is cut at 31 characters.
    std::string many;
    for (const bgmul_rec& r : bgmul_bottom) {
        const std::string_view w = bgmul_form(r);
        if (r.count > 1 && TypeHasAscii(w, ascii_noun) != -1 && TypeHasAscii(w, ascii_adj) != -1 &&
            TypeHasAscii(w, ascii_verb) != -1 && TypeHasAscii(w, ascii_proper) != -1 &&
            w.find(' ') == std::string_view::npos && w.find('-') == std::string_view::npos) {
            many = w;
            break;
        }
    }
    ASSERT_FALSE(many.empty());
    smakeR();
    test::put_tokens(sen_right, {{"", "дума"}, {" ", u8_of_cp(many)}});
    run.tok_end = sen_right.nd - sen_right.floor;
    take_phrase_context(run, {&sen_right, 0}, o);
    classify_next_word(o);
    EXPECT_EQ(o.next_class.size(), PHRASE_NEXT_CLASS_MAX) << u8_of_cp(many);
    EXPECT_TRUE(u8_of_cp(o.next_class).starts_with("(СЪЩ)(ПРИЛ)(ГЛАГОЛ)")) << u8_of_cp(many);
}

}  // namespace
