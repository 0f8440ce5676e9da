// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/context/concat_no.h"

#include "tests/stress/context/conc_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include <string>
#include <vector>

namespace {

using test::cp;
using test::u8_of_cp;

// Tests how a stress entry is found from a word and its neighbours. Entries go into the context
// lists through lists_, and the tests compare the key that comes back, or its absence, with the
// expected one. Most calls get the words as text, while the last test lets the code read them from
// a token array. Literals are UTF-8 and pass through cp on the way in; key_of converts the result
// back and turns a null record into an empty string.
class ConcatNo : public test::ConcTest {
protected:
    static std::string key_of(const arl_rec* r) { return r == nullptr ? "" : u8_of_cp(r->key); }
    // Callers may pass all four neighbours; before and after say how many count on each side, so
    // with 1 and 0 the words after the target are ignored.
    static std::string lookup(int before, int after, const char* w_2, const char* w_1,
                              const char* t, const char* w1, const char* w2) {
        return key_of(is_tsen_in_concat_NO(before, after, cp(w_2), cp(w_1), cp(t), cp(w1), cp(w2)));
    }
};

TEST_F(ConcatNo, KeysByTheUsableNeighbours) {
    // The leading digit is the position of the stressed word, counted from 1: in "3с_много_пари"
    // it is the third.
    lists_.put(LIST_B_STR_CONCAT_NO, {{"1пари_няма", "п`ари"},
                                      {"1пари_няма_вече", "п`ари"},
                                      {"2много_пари", "п`ари"},
                                      {"3с_много_пари", "п`ари"}});
    lists_.put(LIST_B_STR_CONCAT, {{"2горят_пари_ми", "1пар`и"}});
    lists_.put(LIST_B_STR_CONCAT_ERR, {{"2бяло_платно", "пл`атно"}});
    // One word before and none after: only the two-word key before, then its po_nai form.
    EXPECT_EQ(lookup(1, 0, "с", "много", "пари", "няма", "вече"), "2много_пари");
    // No key holds "по-много", so this matches only once "по-" is dropped.
    EXPECT_EQ(lookup(1, 0, "с", "по-много", "пари", "няма", "вече"), "2много_пари");
    EXPECT_EQ(lookup(1, 0, "x", "y", "пари", "няма", "вече"), "");
    EXPECT_EQ(lookup(0, 1, "с", "много", "пари", "няма", "вече"), "1пари_няма");
    // The longer shapes come first; each key searches the three tables in turn.
    EXPECT_EQ(lookup(2, 2, "с", "много", "пари", "няма", "вече"), "3с_много_пари");
    EXPECT_EQ(lookup(2, 2, "с", "най-много", "пари", "няма", "вече"), "3с_много_пари");
    // With one word before, "с" is out of reach, and the three-word key wins over "2много_пари".
    EXPECT_EQ(lookup(1, 2, "с", "много", "пари", "няма", "вече"), "1пари_няма_вече");
    EXPECT_EQ(lookup(1, 1, "", "горят", "пари", "ми", ""), "2горят_пари_ми");
    EXPECT_EQ(lookup(1, 0, "", "бяло", "платно", "", ""), "2бяло_платно");
}

// Two long targets that begin alike share their entries.
TEST_F(ConcatNo, TargetCutTo22Bytes) {
    const std::string target = cp("противоконституционно");  // 21 letters
    ASSERT_EQ(target.size(), 21u);
    // The key holds 22 target bytes: the 21 letters and "с". A target ending in "ст" has 23 and is
    // cut to match, while the bare 21 do not. The parts are already converted, hence put_cp1251.
    lists_.put_cp1251(LIST_B_STR_CONCAT_NO, {{"2" + cp("е_") + target + cp("с"), cp("x`")}});
    EXPECT_NE(is_tsen_in_concat_NO(1, 0, "", cp("е"), target + cp("ст"), "", ""), nullptr);
    EXPECT_NE(is_tsen_in_concat_NO(1, 0, "", cp("е"), target + cp("стта"), "", ""), nullptr);
    EXPECT_EQ(is_tsen_in_concat_NO(1, 0, "", cp("е"), target, "", ""), nullptr);
}

TEST_F(ConcatNo, ConflictWithTheContextTables) {
    lists_.put(LIST_B_STR_CONCAT, {{"2а,_б_в", "2б`ъ"}, {"1под_масата", "п`од"}});
    // Without "x" the third word becomes the second, so this entry answers for "2y_z".
    lists_.put(LIST_B_S_LOG_CONC, {{"3x_y_z", "@z`ъ"}});
    // The comma after the entry's first word breaks the n-gram "а_б" but not "б_в".
    const char* contradicting = is_NO_in_stress_concat(cp("1б_в"), cp("б`е"));
    ASSERT_NE(contradicting, nullptr);
    EXPECT_EQ(u8_of_cp(contradicting), "2а,_б_в");
    EXPECT_EQ(is_NO_in_stress_concat(cp("1б_в"), cp("Б`Ъ")), nullptr);  // the same form
    EXPECT_EQ(is_NO_in_stress_concat(cp("2а_б"), cp("б`е")), nullptr);
    EXPECT_EQ(is_NO_in_stress_concat(cp("1б_г"), cp("б`е")), nullptr);
    EXPECT_NE(is_NO_in_stress_concat(cp("1б"), cp("б`е")), nullptr);  // "б" ends at the "_"
    // Another last consonant is no conflict here, but a mark in another place is.
    EXPECT_EQ(is_NO_in_stress_concat(cp("1под_масата"), cp("п`от")), nullptr);
    EXPECT_NE(is_NO_in_stress_concat(cp("1под_масата"), cp("под`")), nullptr);
    // The risk mark stays part of the form compared.
    EXPECT_EQ(is_NO_in_stress_concat(cp("2y_z"), cp("@z`ъ")), nullptr);
    EXPECT_NE(is_NO_in_stress_concat(cp("2y_z"), cp("z`ъ")), nullptr);
}

TEST_F(ConcatNo, IndexedWord) {
    std::string out = "stale";
    EXPECT_EQ(get_indexed_word(cp("2много_пари,_няма").c_str(), out), 3);
    EXPECT_EQ(u8_of_cp(out), "пари");
    // A position past the last word raises no box: the word count still comes back and out is
    // emptied.
    EXPECT_EQ(get_indexed_word(cp("5много_пари").c_str(), out), 2);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(test::boxes().empty());
    EXPECT_EQ(get_indexed_word(nullptr, out), 0);
    EXPECT_EQ(get_indexed_word(cp("много_пари").c_str(), out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(test::boxes(), (std::vector<std::string>{
                                 "Oops!: get_indexed_word: key is NULL",
                                 "Oops!: Token not starting with number in stress_concat "
                                 "много_пари\r\n",
                             }));
}

TEST_F(ConcatNo, NeighboursFromTheTokenArray) {
    // In the cases below a token is the separator before a word, then the word, so the second
    // token's separator decides whether the two words join.
    lists_.put(LIST_B_STR_CONCAT_NO, {{"2много_пари", "п`ари"}, {"1пари_няма", "п`ари"}});
    const struct {
        const char* name;
        // This is only a view of the tokens; initializing cases with braces keeps the arrays
        // behind it alive as long as cases.
        std::initializer_list<test::token_utf8> tokens;
        std::ptrdiff_t index;
        const char* expected;
    } cases[] = {
        {"a blank", {{"", "Много"}, {" ", "пари"}, {".", ""}}, 1, "2много_пари"},
        {"a full comma", {{"", "Много"}, {", ", "пари"}, {".", ""}}, 1, ""},
        {"the weak-break marker", {{"", "Много"}, {",- ", "пари"}, {".", ""}}, 1, "2много_пари"},
        {"a marked neighbour", {{"", "Мн`ого"}, {" ", "пари"}}, 1, "2много_пари"},
        {"a CR", {{"", "Пари"}, {"\r ", "няма"}}, 0, "1пари_няма"},
        {"a semicolon", {{"", "Пари"}, {"; ", "няма"}}, 0, ""},
        {"no neighbour", {{"", "Пари"}}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::put_tokens(sen_right, c.tokens);
        EXPECT_EQ(key_of(is_tsen_in_concat_NO2({&sen_right, c.index})), c.expected);
    }
}

}  // namespace
