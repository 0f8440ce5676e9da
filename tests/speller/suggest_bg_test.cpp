// SPDX-License-Identifier: GPL-2.0-or-later
// The Bulgarian suggestion generator on small lists: its stages, ranks, casing, order and output.
#include "speller/suggest_bg.h"

#include "morphology/full_forms.h"
#include "speller/suggest_candidates.h"
#include "speller/text_words.h"
#include "tests/speller/speller_fixture.h"
#include "tests/support/message_boxes.h"
#include "tests/support/options.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using test::cp;

class SuggestBg : public test::SpellerTest {};

TEST_F(SuggestBg, OneLetterWordsTakeTheirOwnTableAndNothingElse) {
    test::TestList main{{"и", "3"}, {"на", "5"}, {"й", "900"}, {"в", "4"}, {"а", "2"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    struct Case {
        const char* word;
        const char* sh;
        const char* long_list;
    };
    const Case cases[] = {
        {"н", "и | на | й",
         "1. и (н -> и) (rank -5) 2. на (н -> на) (rank -4) 3. й (н -> й) (rank -3)"},
        {"Н", "И | На | Й",
         "1. И (Н -> И) (rank -5) 2. На (Н -> На) (rank -4) 3. Й (Н -> Й) (rank -3)"},
        {"з", "в", "1. в (з -> в) (rank 4)"},
        {"Б", "В", "1. В (Б -> В) (rank 4)"},
        {"м", "и", "1. и (м -> и) (rank 3)"},
        {"Ф", "В", "1. В (Ф -> В) (rank 4)"},
        // "а" is listed, yet no insertion, drop or replacement is tried for a one-letter word.
        {"к", "", ""},
        {"я", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        suggest(LIST_B_BULGARIAN, c.word);
        EXPECT_EQ(sh(), c.sh);
        EXPECT_EQ(long_list(), c.long_list);
    }
}

TEST_F(SuggestBg, OneLetterCandidatesMissingFromTheListNeedTheFullFormTableFlag) {
    test::TestList main{{"и", "3"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    suggest(LIST_B_BULGARIAN, "н");
    EXPECT_EQ(sh(), "и");
    suggest(LIST_B_BULGARIAN, "з");
    EXPECT_EQ(gl_suggest_ct, 0);

    gl_fg_bulg_cut = 1;
    suggest(LIST_B_BULGARIAN, "н");
    EXPECT_EQ(sh(), "и | на | й");
    suggest(LIST_B_BULGARIAN, "з");
    EXPECT_EQ(long_list(), "1. в (з -> в) (rank 5000)");
    // Only the main list takes unfound one-letter words.
    test::TestList corpus{{"и", "3"}};
    corpus.install(b_glob[LIST_B_BULGARIAN_CORPUS]);
    suggest(LIST_B_BULGARIAN_CORPUS, "н");
    EXPECT_EQ(sh(), "и");
}

TEST_F(SuggestBg, OneLetterWordOfTheTextRunsTheOrdinaryStages) {
    test::TestCollector g{"и", "на"};
    g.install();
    suggest(0, "н");
    EXPECT_EQ(long_list(), "1. на (add а 2) (rank 5000) 2. и (change и 1) (rank 5000)");
}

TEST_F(SuggestBg, MistypedNaiAndPoParticles) {
    test::TestList main{{"добър", "30"}, {"къща", "50"}, {"къ", "60"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    struct Case {
        const char* word;
        const char* first;  // the first entry of spelling_long
    };
    const Case cases[] = {
        {"ней-добър", "1. най-добър (най?) (rank -1)"},
        {"Ней-добър", "1. Най-добър (Най?) (rank -1)"},
        {"нaй-добър", "1. най-добър (най?) (rank -1)"},  // Latin "a"
        {"пу-добър", "1. по-добър (по?) (rank -1)"},
        {"Пу-добър", "1. По-добър (По?) (rank -1)"},
        {"ко-добър", "1. по-добър (по?) (rank -1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        suggest(LIST_B_BULGARIAN, c.word);
        EXPECT_EQ(long_list().substr(0, std::string(c.first).size()), c.first) << long_list();
    }
    // Five bytes are too few.
    suggest(LIST_B_BULGARIAN, "пу-къ");
    EXPECT_EQ(long_list().find("(по?)"), std::string::npos);
}

TEST_F(SuggestBg, NaiRepairRanksLastWhenTheGluedFormIsAWordToo) {
    test::TestList main{{"добър", "30"}, {"нейдобър", "7000"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    suggest(LIST_B_BULGARIAN, "ней-добър");
    EXPECT_NE(long_list().find("най-добър (най?) (rank 500000)"), std::string::npos) << long_list();
    // Not for the words of a text.
    test::TestCollector g{"добър"};
    g.install();
    suggest(0, "ней-добър");
    EXPECT_EQ(long_list().find("(най?)"), std::string::npos) << long_list();
}

TEST_F(SuggestBg, SubstitutionTakesTheLeftmostPlaceThatGivesAWord) {
    struct Case {
        const char* name;
        std::vector<const char*> listed;  // each with the value "100"
        const char* word;
        const char* expected;  // the substitution's entry of spelling_long
    };
    const Case cases[] = {
        {"right place only", {"штабя"}, "штабиа", "штабя (я 4) (rank -1)"},
        {"left place wins", {"щабиа", "штабя"}, "штабиа", "щабиа (щ 0) (rank -1)"},
        {"one letter for two, capital", {"яков"}, "Иаков", "Яков (я 0) (rank -1)"},
        {"two for one, first capital", {"шчом"}, "Щом", "Шчом (шч 0) (rank -1)"},
        {"two for one, all capitals", {"шчом"}, "ЩОМ", "ШЧОМ (шч 0) (rank -1)"},
        {"two for one at the end", {"яшч"}, "ЯЩ", "ЯШЧ (шч 1) (rank -1)"},
        {"list rank", {"юнак"}, "ьонак", "юнак (ю 0) (rank 100)"},
        {"е when ю is no word", {"енак"}, "ьонак", "енак (е 0) (rank 500000)"},
        {"дс when тс is no word", {"бадс"}, "бац", "бадс (дс 2) (rank 500000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestList main;
        for (const char* w : c.listed) main.add(cp(w), cp("100"));
        main.install(b_glob[LIST_B_BULGARIAN]);
        suggest(LIST_B_BULGARIAN, c.word);
        const std::string all = long_list();
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
        // At most one substitution.
        int notes = 0;
        for (const char* label : {"(я ", "(щ ", "(шч ", "(ю ", "(е ", "(дс ", "(тс "})
            for (std::size_t at = all.find(label); at != std::string::npos;
                 at = all.find(label, at + 1))
                ++notes;
        EXPECT_EQ(notes, 1) << all;
    }
}

TEST_F(SuggestBg, FixedRankMinusOneGoesBeforeEveryRankedWord) {
    test::TestList main{{"правим", "3000"}, {"правите", "1"}, {"пием", "2000"}, {"ядим", "77"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    struct Case {
        const char* word;
        const char* long_list;
    };
    const Case cases[] = {
        {"правиме", "1. правим (drop last е 7) (rank -1) 2. правите (change т 6) (rank 1)"},
        {"пиеме", "1. пием (drop last е 5) (rank -1)"},
        // Five bytes in -име keep the list rank.
        {"ядиме", "1. ядим (drop last е 5) (rank 77)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        suggest(LIST_B_BULGARIAN, c.word);
        EXPECT_EQ(long_list(), c.long_list);
    }
}

TEST_F(SuggestBg, CandidatesFollowTheCaseOfTheWord) {
    test::TestList main{{"къща", "10"}, {"азо", "20"}, {"ах", "30"}, {"кът", "40"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    struct Case {
        const char* word;
        const char* expected;
    };
    const Case cases[] = {
        {"Нкъща", "Къща (drop Н 1)"},
        {"Ъща", "Къща (add к 1)"},
        {"Ъкща", "Къща (swap Ъ-К 1-2)"},
        {"Ъщка", "Къща (triple Ъщк->Къщ 1-3)"},
        {"КЪЩ", "КЪЩА (add а 4)"},
        {"КЪЩО", "КЪЩА (change а 4)"},
        {"къщо", "къща (change а 4)"},
        // A small last letter of a two-letter word keeps new letters after it small.
        {"Аз", "Азо (add о 3)"},
        {"АЗ", "АЗО (add о 3)"},
        {"Аш", "Ах (change х 2)"},
        {"Кт", "Кът (add ъ 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        suggest(LIST_B_BULGARIAN, c.word);
        EXPECT_NE(long_list().find(c.expected), std::string::npos) << long_list();
    }
}

TEST_F(SuggestBg, ReplacementsOfConfusedLettersRankOneInTheMainList) {
    test::TestList main{{"пиша", "900"}, {"пища", "800"}, {"мач", std::nullopt}, {"маз", "700"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    suggest(LIST_B_BULGARIAN, "пиша");  // ш for щ: rank 1, not 800
    EXPECT_NE(long_list().find("пища (change щ 3) (rank 1)"), std::string::npos) << long_list();
    suggest(LIST_B_BULGARIAN, "мас");  // с for з; an unranked word keeps 500000
    EXPECT_NE(long_list().find("маз (change з 3) (rank 1)"), std::string::npos) << long_list();
    suggest(LIST_B_BULGARIAN, "маш");
    EXPECT_NE(long_list().find("мач (change ч 3) (rank 500000)"), std::string::npos);
    // In another list the rank is the list's.
    main.install(b_glob[LIST_B_BULGARIAN_CORPUS]);
    suggest(LIST_B_BULGARIAN_CORPUS, "пиша");
    EXPECT_NE(long_list().find("пища (change щ 3) (rank 800)"), std::string::npos);
}

TEST_F(SuggestBg, TranspositionsRotationsAndRepetitions) {
    test::TestList main{
        {"дума", "10"}, {"вратар", "20"}, {"лопата", "30"}, {"мама", "50"}, {"баба", "60"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    struct Case {
        const char* word;
        const char* long_list;
    };
    const Case cases[] = {
        {"дмуа", "1. дума (swap м-у 2-3) (rank 10)"},
        {"травар", "1. вратар (swap т-в 1-4) (rank 5001)"},  // consonants three apart
        {"умда", "1. дума (triple умд->дум 1-3) (rank 10)"},
        {"лопалопата", "1. лопата (syllable 1-4) (rank 30)"},
        {"маммма", "1. мама (repeated \"м\" 3-5) (rank 50)"},
        {"бааааба", "1. баба (repeated \"а\" 2-5) (rank 60)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        suggest(LIST_B_BULGARIAN, c.word);
        EXPECT_EQ(long_list(), c.long_list);
    }
}

TEST_F(SuggestBg, VowelsFourApartSwapOnlyAcrossThreeConsonants) {
    test::TestList main{{"истрал", "10"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    suggest(LIST_B_BULGARIAN, "астрил");
    EXPECT_EQ(long_list(), "1. истрал (swap а-и 1-5) (rank 5001)");
}

TEST_F(SuggestBg, HyphenAndApostropheAreAddedBetweenLettersOnly) {
    test::TestList main{{"по-добре", "100"}, {"д'ор", "200"}, {"добре-", "300"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    suggest(LIST_B_BULGARIAN, "подобре");
    EXPECT_EQ(long_list(), "1. по-добре (add - 3) (rank -1)");
    suggest(LIST_B_BULGARIAN, "дор");
    EXPECT_EQ(long_list(), "1. д'ор (add apostrophe 2) (rank 200)");
    suggest(LIST_B_BULGARIAN, "добре");
    EXPECT_EQ(gl_suggest_ct, 0) << long_list();
}

TEST_F(SuggestBg, EqualRanksInTheMainListPutTheLikelierSlipFirst) {
    // Every candidate unranked; the stages would offer each pair the other way round.
    test::TestList main{
        {"писак", std::nullopt}, {"нисък", std::nullopt},  // п for н; ъ for а
        {"сали", std::nullopt},  {"скали", std::nullopt},  // к left out; к and а swapped
        {"кола", std::nullopt},  {"кота", std::nullopt},   // л for ф; т, the key above ф
        {"амма", std::nullopt},  {"мама", std::nullopt},   // first м left out; м doubled
        {"аб", std::nullopt},    {"абвг", std::nullopt},   // в too many; г missing
    };
    main.install(b_glob[LIST_B_BULGARIAN]);
    struct Case {
        const char* word;
        const char* long_list;
    };
    const Case cases[] = {
        // A sound Bulgarian spelling confuses before any other letter.
        {"нисак", "1. нисък (change ъ 4) (rank 500000) 2. писак (change п 1) (rank 500000)"},
        // Two neighbours swapped before a letter too many.
        {"сакли", "1. скали (swap а-к 2-3) (rank 500000) 2. сали (drop к 3) (rank 500000)"},
        // A key beside the right one before any other key.
        {"кофа", "1. кота (change т 3) (rank 500000) 2. кола (change л 3) (rank 500000)"},
        // A doubled letter before any other letter too many.
        {"мамма", "1. мама (drop м 4) (rank 500000) 2. амма (drop м 1) (rank 500000)"},
        // A letter missing before a letter too many.
        {"абв", "1. абвг (add г 4) (rank 500000) 2. аб (drop last в 3) (rank 500000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        suggest(LIST_B_BULGARIAN, c.word);
        EXPECT_EQ(long_list(), c.long_list);
    }
}

TEST_F(SuggestBg, EqualRanksAndSlipsInTheMainListPutTheMoreFrequentWordFirst) {
    test::TestList main{
        {"каза", std::nullopt}, {"коза", std::nullopt}, {"на", std::nullopt}, {"да", std::nullopt}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    // Without the corpus list the stages' order stands: left to right, letter by letter.
    suggest(LIST_B_BULGARIAN, "кза");
    EXPECT_EQ(sh(), "каза | коза");
    suggest(LIST_B_BULGARIAN, "дна");
    EXPECT_EQ(sh(), "на | да");
    // With it, the word it counts more often; a word it does not hold counts least.
    test::TestList corpus{{"коза", "500"}, {"каза", "20"}, {"да", "90000"}};
    corpus.install(b_glob[LIST_B_BULGARIAN_CORPUS]);
    suggest(LIST_B_BULGARIAN, "кза");
    EXPECT_EQ(sh(), "коза | каза");
    suggest(LIST_B_BULGARIAN, "дна");
    EXPECT_EQ(sh(), "да | на");
    // The rank still decides first: a ranked word comes before a more frequent unranked one.
    test::TestList ranked{{"каза", "4000"}, {"коза", std::nullopt}};
    ranked.install(b_glob[LIST_B_BULGARIAN]);
    suggest(LIST_B_BULGARIAN, "кза");
    EXPECT_EQ(sh(), "каза | коза");
}

TEST_F(SuggestBg, OtherListsKeepTheStagesOrderForEqualRanks) {
    test::TestList words{{"писак", "5"}, {"нисък", "5"}};
    words.install(b_glob[LIST_B_BULGARIAN_CORPUS]);
    suggest(LIST_B_BULGARIAN_CORPUS, "нисак");
    EXPECT_EQ(sh(), "писак | нисък");
    test::TestCollector g{"писак", "нисък"};
    g.install();
    suggest(0, "нисак");
    EXPECT_EQ(sh(), "писак | нисък");
}

TEST_F(SuggestBg, FullArticleWrittenAsItSoundsGoesBeforeEveryRankedWord) {
    test::TestList main{{"градът", std::nullopt}, {"града", "409"},  {"четат", std::nullopt},
                        {"чета", "300"},          {"мъжът", "1170"}, {"лъжат", std::nullopt},
                        {"брат", "286"},          {"братът", "2000"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    struct Case {
        const char* word;
        const char* first;  // the first entry of spelling_long
    };
    const Case cases[] = {
        {"градат", "1. градът (change ъ 5) (rank -1)"},  // not града, dropping the т
        {"Градат", "1. Градът (change ъ 5) (rank -1)"},
        {"четът", "1. четат (change а 4) (rank -1)"},  // the verb's -ат written -ът
        {"лъжът", "1. лъжат (change а 4) (rank -1)"},  // not мъжът
        {"братат", "1. братът (change ъ 5) (rank -1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        suggest(LIST_B_BULGARIAN, c.word);
        EXPECT_EQ(long_list().substr(0, std::string(c.first).size()), c.first) << long_list();
    }
    // Elsewhere "ъ" for "а" keeps the rank of the list.
    test::TestList other{{"маса", "100"}};
    other.install(b_glob[LIST_B_BULGARIAN]);
    suggest(LIST_B_BULGARIAN, "мъса");
    EXPECT_EQ(long_list(), "1. маса (change а 2) (rank 100)");
    // Other lists keep their ranks.
    main.install(b_glob[LIST_B_BULGARIAN_CORPUS]);
    suggest(LIST_B_BULGARIAN_CORPUS, "градат");
    EXPECT_EQ(long_list().find("(rank -1)"), std::string::npos) << long_list();
}

TEST_F(SuggestBg, OtherListsSortByFallingRank) {
    test::TestList corpus{{"дума", "7"}, {"думи", "90"}};
    corpus.install(b_glob[LIST_B_BULGARIAN_CORPUS]);
    suggest(LIST_B_BULGARIAN_CORPUS, "думо");
    EXPECT_EQ(sh(), "думи | дума");
    EXPECT_EQ(long_list(), "1. думи (change и 4) (rank 90) 2. дума (change а 4) (rank 7)");
}

TEST_F(SuggestBg, WordsOfTheTextAreFoundExactlyWithRank5000InFallingOrder) {
    test::TestCollector g{"подобре", "по-добр", "дума", "20ти"};
    g.install();
    // The fixed -1 of the hyphen stands last when the order falls.
    suggest(0, "подобр");
    EXPECT_EQ(long_list(), "1. подобре (add е 7) (rank 5000) 2. по-добр (add - 3) (rank -1)");
    // Exactly: a word in capitals finds no small-letter word.
    suggest(0, "ДМА");
    EXPECT_EQ(gl_suggest_ct, 0) << long_list();
    suggest(0, "дма");
    EXPECT_EQ(sh(), "дума");
    // Digits are added for the text's words only.
    suggest(0, "2ти");
    EXPECT_EQ(long_list(), "1. 20ти (add 0 2) (rank 5000)");
    test::TestList main{{"20ти", "4"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    suggest(LIST_B_BULGARIAN, "2ти");
    EXPECT_EQ(gl_suggest_ct, 0) << long_list();
}

TEST_F(SuggestBg, WordsOfTheTextAreNeverSplit) {
    test::TestCollector g{"добре", "дошли"};
    g.install();
    suggest(0, "добредошли");
    EXPECT_EQ(gl_suggest_ct, 0) << long_list();
    test::TestList main{{"добре", "40"}, {"дошли", "900"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    suggest(LIST_B_BULGARIAN, "добредошли");
    EXPECT_EQ(sh(), "добре дошли");
}

// The text's words are looked up through a hash table and the runs of words that begin like the
// misspelling while an index is up; the answers are those of the bisection without it, for runs
// long (more than 16 words begin with "д", "до" or "дом") and short, capitals and digits.
TEST_F(SuggestBg, IndexedWordsOfTheTextGiveTheSameSuggestionsAsTheBisection) {
    test::TestCollector g{"дом",      "дома",          "домът",   "домове",   "домовете",
                          "домашен",  "домашна",       "домашно", "домакин",  "домакиня",
                          "домино",   "доминика",      "домати",  "доматът",  "домен",
                          "домейн",   "домоуправител", "добре",   "добро",    "добър",
                          "довечера", "довиждане",     "дойде",   "дойдох",   "дума",
                          "думи",     "Дунав",         "дъжд",    "дете",     "а",
                          "ад",       "Ана",           "20ти",    "по-добре", "подобре"};
    g.install();
    const char* typed[] = {"домм",    "дмоа",    "доомът", "домовте", "домашнаа", "Домакни",
                           "доммино", "домтаи",  "додре",  "дбро",    "довечра",  "дойдо",
                           "дума",    "Дунва",   "ддъжд",  "дтее",    "аб",       "Аан",
                           "2ти",     "по-дбре", "подоре", "ДОМ",     "xyz",      "д"};
    for (const char* t : typed) {
        suggest(0, t);
        const std::string bisected = long_list();
        const std::int32_t count = gl_suggest_ct;
        {
            const text_words_indexed indexed;
            ASSERT_TRUE(indexed_text_words().has_value());
            suggest(0, t);
            EXPECT_EQ(long_list(), bisected) << t;
            EXPECT_EQ(gl_suggest_ct, count) << t;
        }
        EXPECT_FALSE(indexed_text_words().has_value()) << "the index outlived its scope";
    }
    suggest(0, "домм");
    EXPECT_NE(gl_suggest_ct, 0) << "the fixture finds nothing";
}

// The list of suggestions from the text takes each word of the text in turn, so the word itself is
// among the text's words: it is no candidate of its own, and the other words that begin like it,
// down to a late letter, are still found. Each misspelling of the text is a word of it.
TEST_F(SuggestBg, AWordOfTheTextFindsItsTwinsThoughItIsAmongTheWordsItself) {
    test::TestCollector g{"домакинство", "домакинсвто",  "домакинстов", "домакинтсво",
                          "домакиство",  "домакинствоо", "дом",         "дома",
                          "до",          "Дом",          "2ти",         "20ти"};
    g.install();
    const char* typed[] = {"домакинство", "домакинсвто",  "домакинстов", "домакинтсво",
                           "домакиство",  "домакинствоо", "дом",         "дома",
                           "до",          "Дом",          "2ти",         "20ти"};
    for (const char* t : typed) {
        suggest(0, t);
        const std::string bisected = long_list();
        {
            const text_words_indexed indexed;
            suggest(0, t);
            EXPECT_EQ(long_list(), bisected) << t;
        }
    }
    suggest(0, "домакинство");
    EXPECT_EQ(sh(), "домакиство | домакинствоо | домакинтсво | домакинсвто | домакинстов");
}

// An index built for one set of records is not used for others that take G's place.
TEST_F(SuggestBg, AnIndexOfOtherRecordsIsNotUsed) {
    test::TestCollector first{"дума"};
    first.install();
    gl_text_word_index.build(
        std::span<const g_rec>(g_floor, static_cast<std::size_t>(g_nd - g_floor)));
    test::TestCollector second{"дом", "дума", "думи"};
    second.install();
    EXPECT_FALSE(indexed_text_words().has_value());
    ASSERT_NE(find_text_word(cp("думи")), nullptr);
    EXPECT_EQ(find_text_word(cp("думи"))->count, 1u);
    EXPECT_EQ(find_text_word(cp("думата")), nullptr);
    gl_text_word_index.clear();
}

TEST_F(SuggestBg, WordLimit) {
    test::TestList main{{"а", "1"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    const std::string a = cp("а");
    std::string word;
    for (int i = 0; i < 63; ++i) word += a;
    spellcheck_bg(LIST_B_BULGARIAN, word);
    EXPECT_EQ(sh(), "а");
    word += a;
    spellcheck_bg(LIST_B_BULGARIAN, word);
    EXPECT_EQ(spelling_sh, "");
    EXPECT_EQ(spelling_long, "");
    EXPECT_EQ(gl_suggest_ct, 0);
}

TEST_F(SuggestBg, EveryCallStartsWithEmptyOutputs) {
    test::TestList main{{"дума", "10"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    false_positive = 1;
    suggest(LIST_B_BULGARIAN, "дума");
    suggest(LIST_B_BULGARIAN, "думa");  // Latin "a"
    EXPECT_EQ(sh(), "дума");
    EXPECT_EQ(false_positive, 0);
    suggest(LIST_B_BULGARIAN, "хххх");
    EXPECT_EQ(spelling_sh, "");
    EXPECT_EQ(spelling_long, "");
    EXPECT_EQ(gl_suggest_ct, 0);
}

TEST_F(SuggestBg, CandidateTextBeginningWithAParenthesisIsReported) {
    test::TestList main{{"(аб", "5"}, {"аб", "6"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    suggest(LIST_B_BULGARIAN, "(абв");
    EXPECT_EQ(sh(), "(FALSE POS)");
    EXPECT_EQ(long_list(), "");
    EXPECT_EQ(gl_suggest_ct, 1);
    const auto& boxes = platform::memory_backend().boxes();
    ASSERT_EQ(boxes.size(), 1u);
    test::expect_error_box(boxes[0], test::u16("|(абв| |(аб (drop last в 4)|"), nullptr);
}

// The fuzzy pass gives candidates whose texts come from the list's keys, so keys that differ
// only in case reach the output as two candidates.
class Deduplication : public test::SpellerTest {
protected:
    void SetUp() override {
        SpellerTest::SetUp();
        test::set_option("DEEP_SPELL", 1);
    }
};

TEST_F(Deduplication, OneWordCandidatesDifferingInCaseGiveOneSuggestionAndKeepTheirPlaces) {
    test::TestList main{{"абвгдежзий", "10"}, {"Абвгдежзий", "20"}, {"абвгдежзиий", "30"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    suggest(LIST_B_BULGARIAN, "абвхдежфий");
    EXPECT_EQ(sh(), "абвгдежзий | абвгдежзиий");
    EXPECT_EQ(long_list(), "1. абвгдежзий (EXTRA) (rank 10) 3. абвгдежзиий (EXTRA) (rank 30)");
    EXPECT_EQ(gl_suggest_ct, 2);
}

TEST_F(Deduplication, AlwaysSuggestDropsTheWordItself) {
    test::TestList main{{"абвгдежзий", "10"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    suggest(LIST_B_BULGARIAN, "Абвгдежзий");
    EXPECT_EQ(sh(), "абвгдежзий");
    gl_ALLWAYS_SUGGEST = 1;
    suggest(LIST_B_BULGARIAN, "Абвгдежзий");
    EXPECT_EQ(gl_suggest_ct, 0);
    EXPECT_EQ(spelling_sh, "");
    EXPECT_EQ(spelling_long, "");
}

// A candidate's text is put together as printf would write its parts: cut at 255 bytes, and
// before a NUL that a %c would write.
TEST(CandidateText, IsWhatPrintfMakesOfItsParts) {
    const std::string long_word(300, 'a');
    struct row {
        const char* name;
        std::string expected;
        candidate_text made;
    };
    std::vector<row> rows;
    const auto printed = [](const char* format, auto... args) {
        std::array<char, CANDIDATE_TEXT_BUF> b{};
        std::snprintf(b.data(), b.size(), format, args...);
        return std::string(b.data());
    };
    const auto made = [](auto... parts) {
        candidate_text t;
        (t.add(parts), ...);
        return t;
    };
    rows.push_back(
        {"note", printed("%s (swap %c-%c %i-%i)", "ab", 'b', 'a', 1, 2),
         made("ab", " (swap ", static_cast<unsigned char>('b'), "-", 'a', " ", 1, "-", 2, ")")});
    rows.push_back({"numbers", printed("%s (split at %i, %i & %i)", "a b", -5, 0, 2147483647),
                    made("a b", " (split at ", -5, ", ", 0, " & ", 2147483647, ")")});
    rows.push_back({"cut at 255", printed("%s (drop %c %i)", long_word.c_str(), 'x', 3),
                    made(long_word.c_str(), " (drop ", 'x', " ", 3, ")")});
    rows.push_back({"a NUL byte ends it", printed("%s (drop %c %i)", "ab", '\0', 3),
                    made("ab", " (drop ", '\0', " ", 3, ")")});
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(std::string(r.made.view()), r.expected);
    }
}

TEST(CandidateTable, KeepsAtMost1024CandidatesIn16KiB) {
    reset_speller_state();
    lar_clear();
    for (int i = 0; i < 1100; ++i) lar_add("ab (x)", i);
    EXPECT_EQ(lar_ct, LAR_MAX);
    EXPECT_EQ(lar_ar[LAR_MAX - 1].rank, 1023);

    lar_clear();
    const std::string text(99, 'a');  // 100 bytes with its NUL
    int kept = 0;
    while (lar_add(text, 0)) ++kept;
    EXPECT_EQ(kept, 163);
    EXPECT_EQ(lar_text_nd, 16'300u);
    EXPECT_TRUE(lar_add(std::string(83, 'b'), 1));  // exactly the last 84 bytes
    EXPECT_EQ(lar_text_nd, LAR_TEXT_SIZE);
    EXPECT_FALSE(lar_add("", 2));
    EXPECT_EQ(lar_ct, 164u);
    EXPECT_EQ(std::string(lar_ar[163].text), std::string(83, 'b'));
    reset_speller_state();
}

}  // namespace
