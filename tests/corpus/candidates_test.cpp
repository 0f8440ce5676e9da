// SPDX-License-Identifier: GPL-2.0-or-later
// The translation candidates of an English word, built from the corpus sets through the real
// morphology of the start folder, and the Bulgarian words matched, collected and marked against
// them. The fixtures hide the start folder's sets and file small ones of their own; the lists that
// ship empty (b_bulgarian_lemma, b_english_types, the not sets) are filled only here.
#include "corpus/candidates.h"
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "foundation/text/collectors.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "tests/corpus/corpus_marks.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/mini_corpus.h"
#include "tests/support/test_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using test::cp;
using Strings = std::vector<std::string>;

constexpr int SLOT = 5;

// The strings of a slot's records (UTF-8), in the slot's order.
Strings slot_strings(int slot) {
    Strings out;
    for (const g_rec& r : slot_records(slot)) out.push_back(test::u8_of_cp(r.str));
    return out;
}

// The record check_in_G4_X returns, as its string (UTF-8); "-" for none.
std::string matched(const char* utf8, bool short_match, int slot = SLOT) {
    const g_rec* r = check_in_G4_X(cp(utf8), short_match, slot);
    return r == nullptr ? "-" : test::u8_of_cp(r->str);
}

// A slot made of the given strings (UTF-8), finished as a builder finishes it.
void fill_slot(int slot, const Strings& words) {
    ResetGmake4(slot);
    for (const std::string& w : words) PutInG4(slot, cp(w));
    FinishGmakeAlphaCase4(slot);
}

// The start folder's program, its corpus sets emptied, so that each test files its own.
class Candidates : public test::RealStartTest, public test::MiniCorpus {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        for (c_glob_rec& d : c_glob) d.count = 0;
        // Start-up's own boxes (a version notice after so many runs) are not the builders'.
        platform::memory_backend().reset();
    }
    // The candidates the word gets in slot 5.
    static Strings of(const char* word, bool broad = false, bool with_not = true) {
        make_G4_X(cp(word), SLOT, false, broad, with_not);
        return slot_strings(SLOT);
    }
    static Strings boxes() {
        Strings out;
        for (const auto& b : platform::memory_backend().boxes())
            out.push_back(test::u8(b.caption) + ": " + test::u8(b.text));
        return out;
    }

    test::TestList lemma_list_;
    test::TestList english_types_;
};

TEST_F(Candidates, StopWordsGiveAnEmptySlotThatIsNotFinished) {
    for (const char* w : {"the", "a", "an", "of"}) file("c_misc11", w, "определение");
    struct row {
        const char* word;
        bool broad;
        bool empty;
    };
    for (const row& r : {row{"the", false, true}, row{"THE", false, true}, row{"the", true, false},
                         row{"a", true, true}, row{"An", true, true}, row{"OF", true, true}}) {
        SCOPED_TRACE(std::string(r.word) + (r.broad ? " broad" : ""));
        EXPECT_EQ(of(r.word, r.broad).empty(), r.empty);
    }
    // Appending, a stop word leaves what is pending as it was: nothing is merged.
    ResetGmake4(SLOT);
    PutInG4(SLOT, cp("вода"));
    make_G4_X("of", SLOT, true, true, true);
    EXPECT_TRUE(slot_records(SLOT).empty());
    EXPECT_EQ(tok_nd4[SLOT] - tok_floor4[SLOT], 1);
}

TEST_F(Candidates, APossessiveIsLookedUpWithoutItsEnding) {
    for (const auto& [key, name] : {std::pair{"Smith", "Смит"},
                                    {"Bob", "Боб"},
                                    {"Al", "Ал"},
                                    {"Al's", "Алов"},
                                    {"it", "Ит"},
                                    {"it's", "Итс"},
                                    {"boys", "Бойс"},
                                    {"boys'", "Бойсов"}})
        file("z_name1", key, name);
    for (const auto& [word, expected] : {std::pair{"Smith's", "Смит"},
                                         {"Smith’s", "Смит"},
                                         {"SMITH'S", "Смит"},
                                         {"Bob's", "Боб"},
                                         {"Al's", "Алов"},
                                         {"it's", "Итс"},
                                         {"boys'", "Бойс"}}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(of(word), Strings{expected});
    }
}

TEST_F(Candidates, EachFamilyReducesItsTranslationItsOwnWay) {
    file("z_name1", "John_Smith", "Джон Смит");
    file("z_name1", "Sofia", "София");
    file("c_misc11", "indoors", "в къщата");
    file("c_misc11", "people", "хора");
    file("c_c11", "books", "книгите");
    file("c_c11", "ice_cream", "сладолед с плодове");
    file("c_adj11", "better", "по-добър");
    file("c_az11", "water", "поливам");
    file("c_se11", "laugh", "се смея");
    file("c_adv11", "quickly", "бързо");
    file("c_adv11", "very_quickly", "много бързо");
    file("c_adv_when11", "now", "сега");
    file("c_adv_when11", "then", "тогава пък");
    struct row {
        const char* word;
        Strings expected;
    };
    for (const row& r : {
             row{"John_Smith", {"Джон", "Смит"}},  // each word of a name
             row{"Sofia", {"София"}},              // a one-word name whole
             row{"indoors", {"къща"}},             // "в" is a function word
             row{"people", {"хора"}},              // gl_fixed03: not "хор" and "хоро"
             row{"books", {"книга"}},              // the noun's lemma
             row{"ice_cream", {"плод", "с", "сладолед"}},  // the head, then lemma or word
             row{"better", {"добър"}},                     // past "по-"
             row{"water", {"поливам"}},                    // the verb's lemma
             row{"laugh", {"смея"}},                       // "се" is not taken
             row{"quickly", {"бързо"}},                    // an adverb as it stands
             row{"very_quickly", {"бърз", "много"}},       // the head, then the lemma
             row{"now", {"сега"}},                         // an adverb of time as it stands
             row{"then", {"пък", "тогава"}},               // else word by word
         }) {
        SCOPED_TRACE(r.word);
        EXPECT_EQ(of(r.word), r.expected);
    }
}

TEST_F(Candidates, ACandidateFromSeveralSetsIsOneRecordCountedOncePerSet) {
    file("c_c11", "book", "книга");
    file("c_c12", "book", "Книгата");
    file("c_misc11", "book", "том");
    make_G4_X("book", SLOT, false, false, true);
    const auto records = slot_records(SLOT);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(test::u8_of_cp(records[0].str), "книга");
    EXPECT_EQ(records[0].count, 2u);
    EXPECT_EQ(test::u8_of_cp(records[1].str), "том");
}

// Words joined by "_" count as several words but are not cut there: the words counted past the
// last one cannot be taken, and their box shows once, not once for each.
TEST_F(Candidates, AWordCountedPastTheLastOneShowsOneBox) {
    file("c_c11", "thing", "книга с_твърди_корици");
    EXPECT_EQ(of("thing"), (Strings{"книга", "с_твърди_корици"}));
    EXPECT_EQ(boxes(), Strings{"Oops!: Няма толкова думи в дефиницията. Опитайте пак."});
}

TEST_F(Candidates, TheStrictNounFlagKeepsTheNumberOfTheTranslation) {
    file("c_c11", "the_books", "книгите");
    file("c_c11", "the_book", "книгата");
    file("c_c11", "books", "книги");
    gl_CORPUS_STRICT_NOUN = 1;
    EXPECT_EQ(of("the_books"), Strings{"книги"});
    EXPECT_EQ(of("the_book"), Strings{"книга"});
    EXPECT_EQ(of("books"), Strings{"книги"});
    gl_CORPUS_STRICT_NOUN = 0;
    EXPECT_EQ(of("the_books"), Strings{"книга"});
}

TEST_F(Candidates, EnglishTypesWithoutAValueLeaveTheNounParadigmUnknown) {
    file("c_c11", "books", "книгите");
    english_types_.add("books", std::nullopt);
    english_types_.install(b_glob[LIST_B_ENGLISH_TYPES]);
    gl_CORPUS_STRICT_NOUN = 1;
    // Word by word: the lemma, not the strict plural.
    EXPECT_EQ(of("books"), Strings{"книга"});
}

TEST_F(Candidates, ALemmaListedForATranslationIsItsOnlyCandidate) {
    file("c_c11", "speaker", "високоговорител");
    file("c_misc11", "speaker", "говорещ");
    lemma_list_.add(cp("високоговорител"), cp("говорител"));
    lemma_list_.add(cp("говорещ"), std::nullopt);
    lemma_list_.install(b_glob[LIST_B_BULGARIAN_LEMMA]);
    EXPECT_EQ(of("speaker"), (Strings{"говорител", "говоря"}));
}

TEST_F(Candidates, FormsOfSumAndBudaCountOnlyWhenBroad) {
    file("c_az11", "be", "съм");
    file("c_da11", "be", "бъда");
    EXPECT_EQ(of("be"), Strings{});
    EXPECT_EQ(of("be", true), (Strings{"бъда", "съм"}));
}

TEST_F(Candidates, VerbsOfTheRowsOfSumAndBudaAddNothingUnlessBroad) {
    // "пребъда" is of the row of "бъда" but no form of it.
    file("c_da11", "endure", "пребъда");
    file("c_r_v11", "be", "съм");
    file("c_r_v11", "become", "бъда");
    struct row {
        const char* word;
        bool broad;
        Strings expected;
    };
    for (const row& r : {row{"endure", false, {}}, row{"endure", true, {"пребъда"}},
                         row{"be", false, {}}, row{"be", true, {"съм"}},
                         // the rare verbs never take the row of "бъда"
                         row{"become", true, {}}}) {
        SCOPED_TRACE(std::string(r.word) + (r.broad ? " broad" : ""));
        EXPECT_EQ(of(r.word, r.broad), r.expected);
    }
}

TEST_F(Candidates, TheNegativeFamiliesAreSearchedOnlyWhenAsked) {
    file("c_c11", "cat", "котка");
    file("c_not11", "cat", "заек");
    file("c_notreal11", "cat", "мишка");
    file("c_notnot11", "cat", "лъв");
    EXPECT_EQ(of("cat", false, false), Strings{"котка"});
    EXPECT_EQ(of("cat", false, true), (Strings{"заек", "котка"}));
    EXPECT_EQ(of("cat", true, false), (Strings{"котка", "мишка"}));
    for (const auto& [which, expected] :
         {std::pair{WHICH_NOT_REAL, "мишка"}, {WHICH_NOTNOT, "лъв"}, {WHICH_NOT, "заек"}}) {
        SCOPED_TRACE(which);
        make_G4_X_Real_NotNot("cat", SLOT, false, which);
        EXPECT_EQ(slot_strings(SLOT), Strings{expected});
    }
    make_G4_X_Real_NotNot("the", SLOT, false, WHICH_NOT);
    EXPECT_TRUE(slot_strings(SLOT).empty());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Candidates, AnUnknownNegativeFamilyShowsOneBoxAndSearchesNothing) {
    file("c_not11", "cat", "заек");
    make_G4_X_Real_NotNot("cat", SLOT, false, 3);
    EXPECT_EQ(boxes(), Strings{"Oops!: DDD"});
    EXPECT_TRUE(slot_strings(SLOT).empty());
}

TEST_F(Candidates, ASentenceGivesTheCandidatesOfEachOfItsLatinWords) {
    file("c_misc11", "he", "той");
    file("c_misc11", "gave-up", "отказ");
    file("c_misc11", "-", "тире");
    const std::string sentence = "He gave-up, - he said.";
    make_G4_X_from_array(sentence, SLOT, "he", true);
    EXPECT_EQ(slot_strings(SLOT), (Strings{"отказ", "тире"}));
    make_G4_X_from_array(sentence, SLOT, "he", false);
    EXPECT_EQ(slot_strings(SLOT), (Strings{"отказ", "тире", "той"}));
}

class RealCandidates : public test::RealStartTest {};

TEST_F(RealCandidates, TheStartFolderTranslatesWater) {
    make_G4_X("water", SLOT, false, false, true);
    const Strings c = slot_strings(SLOT);
    EXPECT_NE(std::find(c.begin(), c.end(), "вода"), c.end());
    EXPECT_NE(std::find(c.begin(), c.end(), "поливам"), c.end());
    EXPECT_NE(check_in_G4_X(cp("водата"), false, SLOT), nullptr);
    EXPECT_EQ(check_in_G4_X(cp("огън"), false, SLOT), nullptr);
}

// ---- matching ----

TEST_F(Candidates, AWordMatchesThroughItsFormsLemmasAndPrefixes) {
    fill_slot(SLOT, {"добър", "дом", "книга", "мой", "поливам", "форма"});
    struct row {
        const char* word;
        bool short_match;
        const char* expected;
    };
    for (const row& r : {
             row{"", true, "-"},
             row{"Книга", false, "книга"},        // case does not count
             row{"книгите", false, "книга"},      // the noun's lemma
             row{"по-добър", false, "добър"},     // past the comparative prefix
             row{"най-добрата", false, "добър"},  // past the superlative prefix
             row{"поливаше", false, "поливам"},   // the verb's lemma
             row{"формата", false, "форма"},      // gl_fixed_forced_bg
             row{"моя", false, "мой"},            // the adjective's lemma
             row{"ми", false, "-"},               // "ми" only as it stands
             row{"кни", true, "книга"},           // short: a candidate begins with it
             row{"кни", false, "-"},
             row{"домът", true, "дом"},  // short: a 3-byte candidate begins it
             row{"кн", true, "-"},       // 2 bytes: no prefix matching
             row{"огън", true, "-"},
         }) {
        SCOPED_TRACE(r.word);
        EXPECT_EQ(matched(r.word, r.short_match), r.expected);
    }
    // The match is the slot's own record: a caller counts in it.
    EXPECT_EQ(check_in_G4_X(cp("книгите"), false, SLOT), check_in_G4_X(cp("книга"), false, SLOT));
}

TEST_F(Candidates, AnEmptySlotMatchesNothing) {
    ResetGmake4(SLOT);
    EXPECT_EQ(matched("книга", true), "-");
}

TEST_F(Candidates, MissingLemmasAreThoseNoCandidateExplains) {
    fill_slot(SLOT, {"книга", "по-добрият"});
    ResetGmake4(15);
    const std::string text =
        cp("Ваната, книгите и по-добрият дом беше тук, вана имаше. Каква вана! Хора.");
    accrue_missing_bg_lemmas_from_string_to_G4(text, 15, SLOT);
    FinishGmakeAlphaCase4(15);
    // "книгите" is a candidate's form, "по-добрият" one whole, "и", "беше", "имаше" function words
    // and forms of "съм" and "имам"; of the lemmas "хор", "хоро" and "хора" the preferred one.
    EXPECT_EQ(slot_strings(15), (Strings{"вана", "дом", "какъв", "тук", "хора"}));
    const auto records = slot_records(15);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].count, 3u) << "вана";
}

class CandidateMarks : public Candidates {
protected:
    // The marks of the text (UTF-8), scanned from `from` bytes on, its first character at pane
    // position 0.
    Strings marks(const char* utf8, bool following, std::size_t from = 0) {
        pane_.set_text(test::u16(utf8));
        const std::string base = cp(utf8);
        marked_ = color_cyrillic_from_array(&pane_, std::string_view(base).substr(from), base, 0,
                                            SLOT, following);
        return test::marked_runs(pane_);
    }
    platform::MemoryPane pane_;
    bool marked_ = false;
};

TEST_F(CandidateMarks, FollowingAndPrecedingCandidatesAreMarkedApart) {
    fill_slot(SLOT, {"книга", "съм", "а"});
    EXPECT_EQ(marks("Книгите беше тук.", true), (Strings{"К:u", "нигите:00C000"}));
    EXPECT_TRUE(marked_);
    EXPECT_EQ(marks("Книгите беше тук.", false), (Strings{"Книгит:006800", "е:u"}));
    // A one-letter word is coloured whole and underlined.
    EXPECT_EQ(marks("x а y", true), (Strings{"а:00C000u"}));
    EXPECT_EQ(marks("x а y", false), (Strings{"а:006800u"}));
    // Only the part from `from` on is scanned; positions stay those of the whole text.
    EXPECT_EQ(marks("книга и книга", true, 6), (Strings{"к:u", "нига:00C000"}));
}

TEST_F(CandidateMarks, FunctionWordsAndAnOffSettingMarkNothing) {
    fill_slot(SLOT, {"беше", "книга"});
    EXPECT_EQ(marks("беше", true), Strings{});
    EXPECT_FALSE(marked_);
    gl_RTF_NEIGHBOR = 0;
    EXPECT_EQ(marks("книга", true), Strings{});
    EXPECT_FALSE(marked_);
}

}  // namespace
