// SPDX-License-Identifier: GPL-2.0-or-later
// The stress lists made from a small seed over a small lemma list: which list each seed word goes
// to, the lemma stress a form gives, and the guessed stresses of the other lemmas.
#include "data/stress/stress_data.h"

#include "stress/word/inflected_stress.h"
#include "stress/word/stress_marks.h"
#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using test::cp;
using test::u8_of_cp;

class StressListsFromSeed : public test::StressWordTest {
protected:
    // Seed lines "word<TAB>stressed" (UTF-8), read as the tool reads them.
    static std::vector<seed_word> seed(std::string_view utf8) {
        return read_seed("seed", utf8).value_or(std::vector<seed_word>{});
    }
    static std::map<std::string, std::string> u8_map(
        const std::vector<std::pair<std::string, std::string>>& lines) {
        std::map<std::string, std::string> out;
        for (const auto& [k, v] : lines) out[u8_of_cp(k)] = u8_of_cp(v);
        return out;
    }
};

// Besides the four that matter, lemmas of one syllable fill the list up to the length a lemma
// list must have.
constexpr std::string_view LEMMAS =
    "вода 41\nкнига 41\nработа 41\nград 1\nстол 1\nнож 1\nкон 1\nмост 1\nдъб 1\nзъб 1\n"
    "брод 1\nсвод 1\nплод 1\n";

TEST_F(StressListsFromSeed, EachSeedWordGoesWhereTheMorphologyPutsIt) {
    load(LEMMAS);
    ASSERT_GT(bgmul_ct, 0);
    // вода is a lemma, книги only a form of книга, абажур unknown to the morphology.
    const std::vector<seed_word> words = seed("абажур\tабаж`ур\nвода\tвод`а\nкниги\tкн`иги\n");
    ASSERT_EQ(words.size(), 3u);
    stress_lists lists;
    stress_guesser guesser;
    make_stress_lists(words, cp(LEMMAS), lists, guesser);

    EXPECT_EQ(u8_map(lists.checked),
              (std::map<std::string, std::string>{{"вода_41", "вод`а"}, {"книга_41", "кн`ига"}}));
    EXPECT_EQ(u8_map(lists.single), (std::map<std::string, std::string>{{"абажур", "абаж`ур"}}));
    // The other lemma of two syllables or more is guessed; град has one.
    ASSERT_EQ(lists.guessed.size(), 1u);
    EXPECT_EQ(u8_of_cp(lists.guessed[0].first), "работа_41");
    std::string plain = lists.guessed[0].second;
    EXPECT_EQ(count_stress(plain), 1);
    EXPECT_EQ(is_stress_wrong(plain), 0);
    std::erase(plain, STRESS_MARK);
    EXPECT_EQ(u8_of_cp(plain), "работа");
    EXPECT_TRUE(lists.unplaced.empty());

    // With the lists in the store, the program gives every seed word of the morphology its stress.
    std::vector<arl_rec> checked;
    std::vector<arl_rec> guessed;
    put_stress_list(LIST_B_STRESS_FILE3, lists.checked, checked);
    put_stress_list(LIST_B_STRESS_FILE32, lists.guessed, guessed);
    EXPECT_TRUE(seed_mismatches(words).empty());
    std::string out;
    ASSERT_EQ(get_stress_from_nonlemma(cp("водата"), out), 1);
    EXPECT_EQ(u8_of_cp(out), "вод`ата");
}

TEST_F(StressListsFromSeed, ASeedLemmaWinsOverItsFormsAndTheFirstFormWinsOverLaterOnes) {
    load(LEMMAS);
    // The lemma's own line comes later in the seed but is placed first; of two forms of работа
    // that disagree, the first one read places the lemma and the other is reported.
    const std::vector<seed_word> words =
        seed("книги\tкниг`и\nкнига\tкн`ига\nработи\tр`аботи\nработата\tраб`отата\n");
    stress_lists lists;
    stress_guesser guesser;
    make_stress_lists(words, cp(LEMMAS), lists, guesser);
    const auto checked = u8_map(lists.checked);
    EXPECT_EQ(checked.at("книга_41"), "кн`ига");
    EXPECT_EQ(checked.at("работа_41"), "р`абота");
    std::vector<arl_rec> records;
    put_stress_list(LIST_B_STRESS_FILE3, lists.checked, records);
    const std::vector<std::string> faults = seed_mismatches(words);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("книги"), std::string::npos);
    EXPECT_NE(faults[1].find("работата"), std::string::npos);
}

TEST_F(StressListsFromSeed, AFormOfALemmaOfOneSyllableIsGuessedThroughItsLemma) {
    load(LEMMAS);
    stress_lists lists;
    stress_guesser guesser;
    make_stress_lists(seed("вода\tвод`а\n"), cp(LEMMAS), lists, guesser);
    // Only the lemma's one syllable can carry its stress; the rules place it in the forms.
    for (const char* form : {"града", "градове", "градът"}) {
        const std::string stressed = guess_stressed(guesser, cp(form));
        EXPECT_EQ(count_stress(stressed), 1) << form;
        EXPECT_EQ(is_stress_wrong(stressed), 0) << form;
    }
}

TEST_F(StressListsFromSeed, RuleTableWordsFillOnlyTheLemmasTheSeedLeavesOpen) {
    load(LEMMAS);
    const std::vector<seed_word> words = seed("вода\tвод`а\n");
    // работа is a lemma, книгите only a form of книга; вода the seed stresses otherwise, абажур
    // the morphology does not know.
    const std::vector<seed_word> table =
        seed("# a note\nработа\tр`абота\nкнигите\tкн`игите\nвода\tв`ода\nабажур\tабаж`ур\n");
    ASSERT_EQ(table.size(), 4u);
    stress_lists lists;
    stress_guesser guesser;
    make_stress_lists(words, cp(LEMMAS), lists, guesser, table);

    EXPECT_EQ(u8_map(lists.checked),
              (std::map<std::string, std::string>{
                  {"вода_41", "вод`а"}, {"книга_41", "кн`ига"}, {"работа_41", "р`абота"}}));
    EXPECT_EQ(lists.from_tables, 2u);
    EXPECT_TRUE(lists.single.empty());
    EXPECT_TRUE(lists.guessed.empty());
    ASSERT_EQ(lists.unplaced_table.size(), 2u);
    EXPECT_NE(lists.unplaced_table[0].find("the seed stresses the lemma вод`а"), std::string::npos);
    EXPECT_NE(lists.unplaced_table[1].find("not a form of the morphology"), std::string::npos);
    // They teach the guesser nothing.
    EXPECT_FALSE(guesser.known.contains(cp("работа")));

    // The same words stressed from grammar teach it the lemmas they stress, and only those: the
    // lemma of a form, not the form; never a lemma the seed stresses, nor a word the morphology
    // lacks.
    std::vector<seed_word> grammar = table;
    for (seed_word& w : grammar) w.from_grammar = true;
    stress_lists from_grammar;
    stress_guesser taught;
    make_stress_lists(words, cp(LEMMAS), from_grammar, taught, grammar);
    EXPECT_EQ(u8_map(from_grammar.checked), u8_map(lists.checked));
    EXPECT_EQ(taught.known,
              (std::map<std::string, int>{{cp("вода"), 1}, {cp("книга"), 2}, {cp("работа"), 3}}));
}

TEST_F(StressListsFromSeed, ACorrectionComesBeforeTheSeedAndTheReportNamesEveryDisagreement) {
    load(LEMMAS);
    // книги disagrees with its lemma's stress; води is corrected, and the correction's stress of
    // вода comes before the seed's own line of вода.
    const std::vector<seed_word> words =
        seed("вода\tвод`а\nводи\tвод`и\nкнига\tкн`ига\nкниги\tкниг`и\n");
    const std::vector<seed_word> corrections = seed("# why\nводи\tв`оди\n");
    stress_lists lists;
    stress_guesser guesser;
    make_stress_lists(words, cp(LEMMAS), lists, guesser, {}, corrections);
    const auto checked = u8_map(lists.checked);
    EXPECT_EQ(checked.at("вода_41"), "в`ода");
    EXPECT_EQ(checked.at("книга_41"), "кн`ига");
    ASSERT_EQ(lists.corrected.size(), 2u);
    EXPECT_EQ(lists.corrected[0],
              "1\tвода\tthe seed's вод`а gives way to в`ода (41), the stress "
              "of the corrections line 2");
    EXPECT_EQ(lists.corrected[1],
              "2\tводи\tthe seed's вод`и is corrected to в`оди (corrections line 2)");

    std::vector<arl_rec> records;
    put_stress_list(LIST_B_STRESS_FILE3, lists.checked, records);
    const std::vector<std::string> report = derivation_disagreements(words, {}, corrections);
    EXPECT_EQ(report,
              (std::vector<std::string>{
                  "seed\t1\tвода\tвод`а\tвода (41) gives\tв`ода\tthe correction of води "
                  "holds for the lemma",
                  "seed\t2\tводи\tвод`и\tвода (41) gives\tв`оди\tthe correction holds: в`оди",
                  "seed\t4\tкниги\tкниг`и\tкнига (41) gives\tкн`иги\tthe derivation holds: "
                  "no reading is stressed as the line"}));
    // The same words, the same lines.
    EXPECT_EQ(derivation_disagreements(words, {}, corrections), report);
}

// "гимнастика" is a noun of its own and the short-article form of "гимнастик" (the first reading,
// row 14 before row 41); "добри" the plural of "добър" and the name "Добри"; "книги" only a form.
constexpr std::string_view HOMOGRAPH_LEMMAS =
    "гимнастика 41\nгимнастик 14\nдобър 80\nДобри 206\nкнига 41\nград 1\nстол 1\nнож 1\n"
    "кон 1\nмост 1\nдъб 1\nзъб 1\nброд 1\n";

TEST_F(StressListsFromSeed, AWordWhoseReadingsAreStressedApartPrefersItsOwnOrItsLinesStress) {
    load(HOMOGRAPH_LEMMAS);
    const std::vector<std::pair<std::string, std::string>> lemma_stresses = {
        {cp("гимнастик_14"), cp("гимнаст`ик")},
        {cp("гимнастика_41"), cp("гимн`астика")},
        {cp("добър_80"), cp("доб`ър")},
        {cp("Добри_206"), cp("Д`обри")},
        {cp("книга_41"), cp("кн`ига")}};
    std::vector<arl_rec> records;
    put_stress_list(LIST_B_STRESS_FILE3, lemma_stresses, records);
    const std::string lemmas = cp(HOMOGRAPH_LEMMAS);

    // The noun's own stress over the form of "гимнастик"; "добри" has no reading of its own in
    // small letters, "книги" none of its own at all.
    EXPECT_EQ(u8_map(make_prefer_list({}, {}, lemmas)),
              (std::map<std::string, std::string>{{"гимнастика", "гимн`астика"}}));
    // A seed line that the first reading gives takes the word out; the name's stress is no
    // reading to prefer.
    EXPECT_TRUE(
        make_prefer_list(seed("гимнастика\tгимнаст`ика\nдобри\tд`обри\n"), {}, lemmas).empty());
    // A correction is preferred even when no reading gives it, and comes before the seed's line.
    EXPECT_EQ(
        u8_map(make_prefer_list(seed("гимнастика\tгимнаст`ика\n"),
                                seed("книги\tкниг`и\nгимнастика\tгимн`астика\n"), lemmas)),
        (std::map<std::string, std::string>{{"гимнастика", "гимн`астика"}, {"книги", "книг`и"}}));
}

TEST_F(StressListsFromSeed, WordsThatShareALemmaAreHeldOutTogether) {
    load(HOMOGRAPH_LEMMAS);
    // "гимнастика" joins "гимнастик" through its reading as a form of it; "добри" is a form of
    // "добър" and the name "Добри"; "абажур" is unknown and stands alone.
    const std::vector<seed_word> words = seed(
        "абажур\tабаж`ур\nгимнастик\tгимнаст`ик\nдобри\tдобр`и\nкниги\tкн`иги\n"
        "добър\tдоб`ър\nгимнастика\tгимн`астика\nкнига\tкн`ига\nград\tгр`ад\n");
    EXPECT_EQ(lemma_group_lines(words), (std::vector<int>{1, 2, 3, 4, 3, 2, 4, 8}));
}

}  // namespace
