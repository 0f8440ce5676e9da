// SPDX-License-Identifier: GPL-2.0-or-later
// The grammar warning passes, the address test, the preposition list, the list of words that open a
// clause and the list of words written with a capital on the real main list, full-form table and
// built-in lists of the start folder the build makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/options.h"
#include "foundation/text/case_tables.h"
#include "foundation/store/word_store.h"
#include "grammar/predicates.h"
#include "grammar/warning_passes.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "tests/speller/real_lists.h"
#include "tests/support/options.h"
#include "tests/support/token_filler.h"

namespace {

using test::cp;
using test::u8_of_cp;

class RealWarningPasses : public test::RealMainList {
protected:
    void SetUp() override {
        RealMainList::SetUp();
        test::set_option("MAX_WORDS_IN_FILE", 2'100);
        OP[OPT_LOAD_BG].value = 1;
        smake();
        load_builtin(LIST_B_BULGARIAN_OBRASHT);
    }

    static std::vector<std::string> found(std::vector<grammar_hit> (*find)(const sen_array&)) {
        std::vector<std::string> out;
        for (const grammar_hit& h : find(sen_small)) out.push_back(u8_of_cp(h.found));
        return out;
    }
};

using Strings = std::vector<std::string>;

// Correct sentences around one planted error of each kind.
constexpr std::string_view TEXT =
    "Днес времето е хубаво и децата играят в парка. Книгите са продават навсякъде. "
    "Родителите им седят на пейките и разговарят. Хората, които дойдоха са от селото. "
    "Вечерта ще гледаме филм с приятелите си. Тук е момче играе с топка. "
    "Трябва да кажи истината. Той написа писмото и го изпрати. Утре ще дойде ще донесе "
    "книгата. Познавам писалия писмото. Баба ни разказа една стара приказка.";

TEST_F(RealWarningPasses, EachPassReportsItsPlantedErrorAndNothingElse) {
    sen_rewind(sen_small);
    test::put_text(sen_small, cp(TEXT));
    EXPECT_EQ(found(find_sum_plus_noun_verb_hits), Strings{"е момче играе"});
    EXPECT_EQ(found(find_sa_hits), Strings{"са продават"});
    EXPECT_EQ(found(find_sa2_hits), Strings{"дойдоха са"});
    EXPECT_EQ(found(find_suffix21_hits), Strings{"писалия"});
    EXPECT_EQ(found(find_wrong_imperative_hits), Strings{"Трябва да кажи"});
    EXPECT_EQ(found(find_xyx_hits), Strings{"ще дойде ще"});
}

TEST_F(RealWarningPasses, AddressTest) {
    for (const char* w : {"приятелю", "мамо", "Господине", "колего", "сине", "мадам"})
        EXPECT_EQ(is_obrasht(cp(w)), 1) << w;
    for (const char* w : {"приятели", "майка", "дядо", "писано", "стол", "господин"})
        EXPECT_EQ(is_obrasht(cp(w)), 0) << w;
}

// Every word of the address list is a vocative and nothing else: each reading the full-form table
// knows of it is a vocative slot of a noun, or the word's own entry in a row of one form
// (indeclinable nouns "65", interjections "190", address words "306"); never a form of another
// word.
TEST_F(RealWarningPasses, AddressListHoldsOnlyVocatives) {
    const b_glob_rec& list = b_glob[LIST_B_BULGARIAN_OBRASHT];
    ASSERT_GT(list.count, 40);
    for (const arl_rec& r : list_records(list)) {
        const bgmul_rec* rec = find_bgmul(r.key);
        if (rec == nullptr) continue;
        walk_analyses(*rec, [&](const bg_analysis& a) {
            const bool vocative = (a.slot == 6 && a.type < ROWS_FEMININE_VOCATIVE[0].first) ||
                                  (a.slot == 4 && a.type >= ROWS_FEMININE_VOCATIVE[0].first);
            const bool own_entry =
                a.slot == 0 && equal_nocase(a.lemma, r.key) &&
                (a.type_name == "65" || a.type_name == "190" || a.type_name == "306");
            EXPECT_TRUE(vocative || own_entry)
                << u8_of_cp(r.key) << ": " << u8_of_cp(std::string(a.lemma)) << " "
                << u8_of_cp(std::string(a.type_name)) << " slot " << a.slot;
            return false;
        });
    }
}

// The preposition list is made from the lemma list: every word in it is a preposition there
// (type "192"), but for the eight the lemma list classes otherwise; no relative pronoun.
TEST_F(RealWarningPasses, PrepositionListHoldsThePrepositionsOfTheLemmaList) {
    load_builtin(LIST_B_BULGARIAN_COMMA1);
    const b_glob_rec& list = b_glob[LIST_B_BULGARIAN_COMMA1];
    EXPECT_EQ(list.count, 72);
    for (const char* w : {"в", "на", "от", "по", "отвъд", "подир", "чрез", "със", "В", "съгласно"})
        EXPECT_TRUE(list_holds(LIST_B_BULGARIAN_COMMA1, cp(w))) << w;
    for (const char* w : {"който", "която", "че", "и"})
        EXPECT_FALSE(list_holds(LIST_B_BULGARIAN_COMMA1, cp(w))) << w;
    const std::vector<std::string> added = {cp("от"),       cp("подир"),   cp("по"),
                                            cp("отвъд"),    cp("относно"), cp("посредством"),
                                            cp("съгласно"), cp("отпреди")};
    for (const arl_rec& r : list_records(list)) {
        if (std::find(added.begin(), added.end(), std::string(r.key)) != added.end()) continue;
        const bgmul_rec* rec = find_bgmul(r.key);
        ASSERT_NE(rec, nullptr) << u8_of_cp(r.key);
        const bool preposition = walk_analyses(*rec, [&](const bg_analysis& a) {
            return a.type_name == "192" && equal_nocase(a.lemma, r.key);
        });
        EXPECT_TRUE(preposition) << u8_of_cp(r.key);
    }
}

// The words that open a clause: the relative pronoun in its forms, and none of the words the comma
// check names itself with their own exceptions, which the list would report a second time. No
// entry may be a preposition of list 23 either: the check would read it as the preposition before
// the clause word.
TEST_F(RealWarningPasses, ClauseListHoldsTheRelativeWordsButNoneTheCheckNamesItself) {
    load_builtin(LIST_B_BULGARIAN_COMMA1);
    load_builtin(LIST_B_BULGARIAN_COMMA2);
    const b_glob_rec& list = b_glob[LIST_B_BULGARIAN_COMMA2];
    ASSERT_GT(list.count, 0);
    for (const char* w : {"който", "които", "Която", "чиито", "ако"})
        EXPECT_TRUE(list_holds(LIST_B_BULGARIAN_COMMA2, cp(w))) << w;
    for (const char* w :
         {"а",     "ала",       "ама",       "но",     "па",       "та",     "тоест",
          "т.е.",  "сиреч",     "доколкото", "където", "накъдето", "когато", "макар",
          "освен", "отколкото", "че",        "понеже", "защото",   "щото"})
        EXPECT_FALSE(list_holds(LIST_B_BULGARIAN_COMMA2, cp(w))) << w;
    for (const arl_rec& r : list_records(list)) {
        EXPECT_TRUE(list_holds(LIST_B_BULGARIAN, r.key)) << u8_of_cp(r.key);
        EXPECT_FALSE(list_holds(LIST_B_BULGARIAN_COMMA1, r.key)) << u8_of_cp(r.key);
    }
}

// Whether the main list holds w written exactly so: a word in small letters there is a common
// word, while a name keeps its capital.
bool main_list_holds_exactly(std::string_view w) {
    const std::span<arl_rec> records = list_records(b_glob[LIST_B_BULGARIAN]);
    const arl_rec* r = find_in_list(b_glob[LIST_B_BULGARIAN], w);
    for (; r != nullptr && r != records.data() + records.size() && compare_nocase(r->key, w) == 0;
         ++r)
        if (compare_exact(r->key, w) == 0) return true;
    return false;
}

// The words written with a capital: the check looks a pair up as "first_second", so a key has at
// most one "_" with a word on both sides, and its first word is a common word (in small letters
// in the main list), else the morphology would call it a name and the entry would do nothing.
TEST_F(RealWarningPasses, CapitalListHoldsACommonWordOrAPairThatBeginsWithOne) {
    load_builtin(LIST_B_BULGARIAN_CAPIT);
    const b_glob_rec& list = b_glob[LIST_B_BULGARIAN_CAPIT];
    ASSERT_GT(list.count, 0);
    for (const char* w : {"Стара_Загора", "Народното_събрание", "Велико_Търново", "Червен_бряг"})
        EXPECT_TRUE(list_holds(LIST_B_BULGARIAN_CAPIT, cp(w))) << w;
    for (const char* w : {"Стара", "Загора", "Народното", "Бяла"})
        EXPECT_FALSE(list_holds(LIST_B_BULGARIAN_CAPIT, cp(w))) << w;
    for (const arl_rec& r : list_records(list)) {
        const std::string_view key(r.key);
        const std::size_t cut = key.find('_');
        const std::string_view first = key.substr(0, cut);
        if (cut != std::string_view::npos) {
            const std::string_view second = key.substr(cut + 1);
            EXPECT_FALSE(second.empty() || second.find('_') != std::string_view::npos)
                << u8_of_cp(key);
        }
        std::string small(first);
        for (char& c : small) c = static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(c)));
        EXPECT_FALSE(small.empty()) << u8_of_cp(key);
        EXPECT_TRUE(main_list_holds_exactly(small)) << u8_of_cp(key);
    }
}

}  // namespace
