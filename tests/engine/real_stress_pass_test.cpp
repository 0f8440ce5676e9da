// SPDX-License-Identifier: GPL-2.0-or-later
// The stressed-text pass on the start folder the build assembles: the imperative rules, the
// context tables and the clause boundaries of real Bulgarian.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/state.h"
#include "engine/stress/stress_pass.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/files/folders.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "session/startup.h"
#include "session/state.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/stress_window.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"

namespace {

using test::cp;
using test::u8_of_cp;

class RealStressPass : public test::RealStartTest {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        // The context tables' review files of the pass go here, not into the start folder.
        gl_dir_res = results_.path().string();
    }

    // The stressed text of the UTF-8 text, in UTF-8.
    std::string stressed(std::string_view utf8) {
        pane_.set_text(test::u16(utf8));
        std::string buffer;
        std::string out;
        translate_text(&pane_, nullptr, nullptr, buffer, 0, nullptr, &out, 0, "debug_stress1");
        return u8_of_cp(out);
    }

    // The number of clauses of the first sentence of the text.
    int first_sentence_clauses(std::string_view utf8) {
        pane_.set_text(test::u16(utf8));
        std::string buffer;
        translate_text(&pane_, nullptr, nullptr, buffer, 0, nullptr, nullptr, 1, "");
        int clauses = -1;
        stress_frame frame;
        cut_sentences(sen_small, frame, [&](stress_frame& f, std::ptrdiff_t) {
            if (clauses < 0) clauses = f.clause_count;
        });
        return clauses;
    }

    // The window of the first token spelt `word` of the UTF-8 text; its frame in frame_.
    stress_window window(std::string_view utf8, std::string_view word) {
        pane_.set_text(test::u16(utf8));
        std::string buffer;
        translate_text(&pane_, nullptr, nullptr, buffer, 0, nullptr, nullptr, 1, "");
        stress_window w;
        EXPECT_TRUE(test::window_of_word(sen_small, cp(word), w, frame_)) << word;
        return w;
    }

    stress_frame frame_;
    platform::MemoryPane pane_;  // a pane of no window: the small array
    test::TempFolder results_{"real_stress_pass"};
};

TEST_F(RealStressPass, AnImperativeBesideAnotherImperativeTakesItsStress) {
    EXPECT_EQ(stressed("Вземи и носи!"), "Вземи и нос`и!");
    EXPECT_EQ(stressed("Носи и вземи!"), "Нос`и и вземи!") << "the capital comes back";
}

TEST_F(RealStressPass, ANonImperativeNeedsAnotherVerbThatIsNoCommand) {
    // "носи" stands in the lists of forms read as a present or as a command; beside "пише" it is
    // the present, beside "трябва" nothing decides.
    test::TestList bulk{{"носи", "н`ос`и"}};
    bulk.install(b_glob[LIST_B_S3_BULK]);
    test::TestList nonimperative{{"носи", "н`оси"}};
    nonimperative.install(b_glob[LIST_B_STR_VERB_NONIMPERATIVE]);
    EXPECT_EQ(stressed("Пише и носи книги."), "Пише и н`оси книги.");
    EXPECT_EQ(stressed("Трябва носи книги."), "Трябва носи книги.");
}

TEST_F(RealStressPass, AParagraphComesBackWithTheWordsItsContextDecides) {
    const std::string typed =
        "Утре тя ще носи куфара, а после ги води на разходка. Минерални води има навсякъде.";
    EXPECT_EQ(stressed(typed),
              "Утре тя щ'е н`оси куфара, а после ги в`оди на разходка. Минерални вод`и има "
              "навсякъде.");
}

TEST_F(RealStressPass, AnAbbreviationBeforeANameEndsNoClause) {
    EXPECT_EQ(first_sentence_clauses("Беше през 2000 г. Иван дойде"), 1);
    EXPECT_EQ(first_sentence_clauses("Беше през 2000 г. Тогава дойде"), 2);
}

TEST_F(RealStressPass, TheFirstGroupsAndTheAgreementListsDecideInRealText) {
    const struct {
        const char* name;
        const char* text;
        const char* stressed;
    } cases[] = {
        {"a plural after тези ми", "Стигат ми тези ми бели.", "Стигат ми тези ми б`ели."},
        {"a plural after такива", "Направи такива опити.", "Направи такива `опити."},
        // The agreement lists leave an often other noun after няколко; the finite verb before
        // it then makes it the noun.
        {"an often other noun after няколко", "Направи няколко опити.", "Направи няколко `опити."},
        {"the imperative before ми", "Прости ми!", "Прост`и ми!"},
        {"a dialogue line", "Рече:\r— Носи вода!", "Рече:\r— Нос`и вода!"},
        {"a speaker's verb after a dash", "— Наистина? — учуди се той.",
         "— Наистина? — уч`уди се той."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stressed(c.text), c.stressed);
    }
}

TEST_F(RealStressPass, ANounAfterTheWordTakesTheAgreementInstead) {
    // "бели" is the plural of "беля" after "тези ми" or "всички", but not before "ризи".
    const struct {
        const char* text;
        const char* slot;
    } cases[] = {
        {"Стигат ми тези ми бели.", "б`ели"},
        {"Стигат ми старите ми бели.", "б`ели"},  // a plural definite adjective two back
        {"Нося тези ми бели ризи.", ""},
        {"Стигат ми всички бели.", "б`ели"},
        {"Имам всички бели ризи.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        stress_window w = window(c.text, "бели");
        first_rule_groups(w, frame_);
        if (w.stress_slot.empty()) count_and_agreement(w, frame_);
        EXPECT_EQ(u8_of_cp(w.stress_slot), c.slot);
    }
}

TEST_F(RealStressPass, ASpeakersVerbAfterADashAnAdverbAndSe) {
    const struct {
        const char* text;
        const char* word;
        const char* slot;
    } cases[] = {
        {"Рече той. — Тихо се примоли.", "примоли", "прим`оли"},
        {"Рече той. — Тихо се учуди.", "учуди", "уч`уди"},
        {"Рече той. — Той се примоли.", "примоли", ""},
        {"Рече той. Тихо се примоли.", "примоли", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        stress_window w = window(c.text, c.word);
        first_rule_groups(w, frame_);
        EXPECT_EQ(u8_of_cp(w.stress_slot), c.slot);
    }
}

TEST_F(RealStressPass, PluralAdjectivesAdverbsAndDativesBetweenANumeralAndTheNoun) {
    const struct {
        const char* text;
        bool count;
    } cases[] = {
        {"Видях три хубави коня.", true},      {"Видях двата му стари коня.", true},
        {"Видях три много стари коня.", true}, {"Видях три стари и нови коня.", true},
        {"Видях хубави стари коня.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        stress_window w = window(c.text, "коня");
        count_and_agreement(w, frame_);
        EXPECT_EQ(w.count_context, c.count);
    }
}

TEST_F(RealStressPass, PraviBeforeTheWordIsNoPluralAdjective) {
    stress_window w = window("Какво прави хората?", "хората");
    ASSERT_TRUE(w.a[1].pl) << "the adjective reading of прави";
    count_and_agreement(w, frame_);
    EXPECT_FALSE(w.a[1].pl);

    w = window("Минах през правите улици.", "улици");
    ASSERT_TRUE(w.a[1].pl);
    count_and_agreement(w, frame_);
    EXPECT_TRUE(w.a[1].pl) << "after a preposition правите stays the adjective";
    w = window("Минах по правите улици.", "улици");
    count_and_agreement(w, frame_);
    EXPECT_FALSE(w.a[1].pl) << "по is no word of b_bulgarian_192_verb";
}

TEST_F(RealStressPass, AVerbPairIsDecidedAfterTheHomographCascade) {
    EXPECT_EQ(stressed("Аз ще сваля картината."), "Аз щ'е свал`я картината.");
    EXPECT_EQ(stressed("Той започна да сваля багажа."), "Той започна д'а св`аля багажа.");
    // The first groups see the dash; the end of the cascade reads the verb of saying.
    EXPECT_EQ(stressed("— Стига! — скастри той детето."), "— Стига! — ск`астри той детето.");
}

TEST_F(RealStressPass, TheFreeStressListHoldsTheWordsTheTablesWrite) {
    const struct {
        const char* word;
        const char* value;
    } cases[] = {{"сваля", "св`ал`я"},
                 {"скастри", "ск`астри"},
                 {"власта", "власт`а"},
                 {"учуди", "уч`уди"},
                 // The forms after "да" and "ще", with those of the entries of the same
                 // spelling: "зова" after a numeral is the count form of "зов".
                 {"зова", "з`ов`а"},
                 {"уплете", "уплет`е"}};
    for (const auto& c : cases) {
        const std::optional<std::string_view> value =
            list_entry_value(LIST_B_S3_MANUAL, cp(c.word));
        ASSERT_TRUE(value.has_value()) << c.word;
        EXPECT_EQ(u8_of_cp(*value), c.value);
    }
    EXPECT_FALSE(list_holds(LIST_B_S3_MANUAL, cp("грижи"))) << "a stop entry writes no form";
}

TEST_F(RealStressPass, AWordAfterDaShteAndNekaOrAfterAFiniteVerbTakesItsForm) {
    EXPECT_NE(stressed("Искам да стоя тук.").find("д'а стоЙ`Ъ тук"), std::string::npos);
    EXPECT_NE(stressed("Макар да стоя тук, не виждам нищо.").find("д'а стоя тук"),
              std::string::npos);
    EXPECT_NE(stressed("Вчера дойдоха гости.").find("г`ости."), std::string::npos);
    EXPECT_NE(stressed("Нека пече хляба.").find("Нека печ`е"), std::string::npos);
}

TEST_F(RealStressPass, TheFiniteVerbSearchStopsAtTheNearestVerbThatNothingBlocks) {
    const struct {
        const char* text;
        int finite_at;  // the position found, 0 for none
    } cases[] = {
        {"Вчера дойдоха гости.", 1},
        {"Дойдоха тук гости.", 2},
        {"Мисля че дойдоха гости.", 1},
        // Between the verb and W0: a conjunction, a question word, a quotation mark.
        {"Дойдоха но гости.", 0},
        {"Дойдоха и гости.", 0},
        {"Дойдоха „гости“.", 0},
        // A capitalised verb is a verb only as the clause's first word.
        {"Вчера Дойдоха тук гости.", 0},
        // "ли" right after the candidate blocks it at position 3, not farther back.
        {"Дойдоха тук ли гости.", 0},
        {"Дойдоха ли тук вчера гости.", 4},
        // A test that reads before the clause holds nothing: "ако" there does not block.
        {"Ако, дойдоха тук гости.", 2},
        {"Ако дойдоха тук гости.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        stress_window w = window(c.text, "гости");
        forbidden_verb_group(w, frame_);
        EXPECT_EQ(w.search.finite_seen, c.finite_at != 0);
        for (int k = 1; k <= FINITE_SEARCH_BACK; ++k) {
            const auto i = static_cast<std::size_t>(k);
            EXPECT_EQ(w.search.finite_at[i], k == c.finite_at ? 1 : 0) << k;
            if (c.finite_at != 0 && k > c.finite_at) {
                EXPECT_EQ(w.search.cand_verb[i], 0) << k;
                EXPECT_EQ(w.search.cand_finite[i], 1) << k;
            }
        }
    }
}

TEST_F(RealStressPass, AfterASubjectTheVerbTakesTheStressOfItsOneLemma) {
    stress_window w = window("Той води децата.", "води");
    EXPECT_FALSE(forbidden_verb_group(w, frame_)) << "the subject gate hands it on";
    present_or_aorist(w, frame_);
    EXPECT_EQ(u8_of_cp(w.stress_slot), "в`оди");
    EXPECT_NE(stressed("Той води децата.").find("Той в`оди"), std::string::npos);
    // A capitalised word that the form table lacks is a subject too.
    EXPECT_NE(stressed("Вчера Гошко води децата.").find("Гошко в`оди"), std::string::npos);
    // "ли" two words back keeps the rule out.
    w = window("Нима ли той води децата.", "води");
    EXPECT_FALSE(forbidden_verb_group(w, frame_));
    present_or_aorist(w, frame_);
    EXPECT_TRUE(w.stress_slot.empty()) << u8_of_cp(w.stress_slot);
}

TEST_F(RealStressPass, TheNonVerbFormComesAfterACompoundTenseButNotWhereTheVerbIsKept) {
    // A participle after a form of "съм" that is no finite verb of its own.
    EXPECT_NE(stressed("Ти си поканил гости.").find("поканил г`ости"), std::string::npos);
    // A finite verb before the word, unless a collocation keeps the verb reading.
    EXPECT_NE(stressed("Направиха две смени.").find("две см`ени."), std::string::npos);
    EXPECT_NE(stressed("Видях го смени колата.").find("го см`ени колата"), std::string::npos);
    EXPECT_NE(stressed("Видях го смени посоката.").find("го смени посоката"), std::string::npos);
    // A capitalised word in mid-text keeps its verb reading (after "дойдоха" the entry of
    // "гости" makes it the noun, capital or not).
    EXPECT_NE(stressed("Вчера пристигнаха Гости.").find("пристигнаха Гости."), std::string::npos);
}

TEST_F(RealStressPass, AfterBihMogalDaAWordOfTwoVerbLemmasTakesItsOwnStress) {
    EXPECT_NE(stressed("Бих могъл да не ги заменя.").find("ги замен`я."), std::string::npos);
    EXPECT_NE(stressed("Бих могъл, да не ги заменя.").find("ги заменя."), std::string::npos)
        << "a separator in the run that is not white";
    // Two verbs and a third reading: the form, and a box that comes once for its text however
    // often the rule meets it.
    stress_window w = window("Бих могъл да не ги наема.", "наема");
    int ambiguous = 0;
    default_stress_of(w.w0, w.default_stress, ambiguous);
    ASSERT_FALSE(w.default_stress.empty());
    const std::size_t shown = platform::memory_backend().boxes().size();
    for (int pass = 0; pass < 2; ++pass) {
        w.stress_slot.clear();
        could_do_rule(w, frame_);
        EXPECT_EQ(w.stress_slot, w.default_stress);
    }
    const auto& boxes = platform::memory_backend().boxes();
    ASSERT_EQ(boxes.size(), shown + 1);
    EXPECT_EQ(boxes.back().text, u"3 |" + cp1251_to_utf16(w.default_stress) + u"|");
    EXPECT_EQ(boxes.back().caption, u"Oops!");
    // A new run shows it again.
    forget_could_do_boxes();
    w.stress_slot.clear();
    could_do_rule(w, frame_);
    EXPECT_EQ(platform::memory_backend().boxes().size(), shown + 2);
}

}  // namespace
