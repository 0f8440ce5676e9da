// SPDX-License-Identifier: GPL-2.0-or-later
// Reading and rewriting suggestion lists: alternatives, splits, counts in the text, padding, the
// words that are not Bulgarian, and removing words and splits from a window's UTF-16 copy.
#include "speller/suggestion_text.h"

#include "foundation/text/collectors.h"
#include "tests/speller/speller_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using test::cp;
using test::u16;
using test::u8;
using test::u8_of_cp;

// A list and a word in, a text out.
struct ListWordCase {
    const char* name;
    const char* list;
    const char* word;
    const char* out;
};

class SuggestionText : public test::SpellerTest {
protected:
    // glSug as the word check leaves it.
    static void set_glsug(std::string_view utf8) {
        const std::string text = cp(utf8);
        // The fill wipes a longer text left by an earlier call and supplies the zero that ends
        // this one, so the text passed in must be shorter than glSug.
        glSug.fill('\0');
        std::memcpy(glSug.data(), text.data(), text.size());
    }
};

TEST_F(SuggestionText, AlternativesEndBeforeTheirBlankOnlyWhenItIsThere) {
    struct Case {
        const char* name;
        const char* list;
        std::vector<std::string> alternatives;
    };
    const Case cases[] = {
        {"plain", "дом | къща | дом къща", {"дом", "къща", "дом къща"}},
        // Written without the blank before "|", the alternative keeps its last letter.
        {"no blank before the bar", "дом| къща |кът", {"дом", "къща", "кът"}},
        {"note dropped", "дом (dialect) | къща (mixed Latin 2)", {"дом", "къща"}},
        {"blanks after the bar skipped", "дом |   къща", {"дом", "къща"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> got;
        // The list needs a name: before C++23 a temporary inside the range expression is gone when
        // the loop body runs, which matters as soon as an alternative refers to the text it was
        // read from.
        const std::string list = cp(c.list);
        for (const auto& a : sug_alternatives(list)) got.push_back(u8_of_cp(a.text));
        EXPECT_EQ(got, c.alternatives);
    }
    // An alternative is read into 128 bytes.
    const std::string long_one(300, '\xE0');
    // The entry at index 1 comes out with SUG_ALTERNATIVE_CUT bytes although alternatives of 300
    // bytes went in.
    EXPECT_EQ(sug_alternatives(long_one + " | " + long_one)[1].text.size(), SUG_ALTERNATIVE_CUT);
}

TEST_F(SuggestionText, SplitsOnly) {
    struct Case {
        const char* list;
        // 1 when the list has at least one alternative and each of them contains a blank. One
        // whole word gives 0, whether it stands first or last, and so does an empty list.
        int expected;
    };
    const Case cases[] = {
        {"не знам | не зная", 1},
        {"не знам | незнание", 0},
        {"незнание | не знам", 0},
        {"не знам", 1},
        {"", 0},
        // A note is no part of the alternative.
        {"не знам | знам (dialect)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(suggestion_is_splits_only(cp(c.list)), c.expected);
    }
}

TEST_F(SuggestionText, CountsInTheTextAreSearchedWithTheExactSpelling) {
    // The text's words as G holds them, in exact byte order: "Дом" only with a capital.
    const std::string dom = cp("Дом"), kat = cp("кът"), kashta = cp("къща");
    // The records hold bare pointers into the three strings above, so those must outlive the use
    // of the vector. The order counts too: "Дом" comes before the small letters, and "кът" before
    // "къща" because т precedes щ.
    std::vector<g_rec> words{{dom.c_str(), 2}, {kat.c_str(), 1}, {kashta.c_str(), 3}};
    g_floor = words.data();
    g_nd = words.data() + words.size();
    set_glsug(" -> къща | дом");
    std::string out = "untouched";
    EXPECT_EQ(add_rank_to_all_sugg(cp("къща | дом"), out), 0);
    // къща is found with its count of 3. дом has no record in small letters, just "Дом" does, so
    // it gets a note about the other capitalisation instead of the 2 of that record.
    EXPECT_EQ(u8_of_cp(out), "къща (3) | дом (друга капитализация)");
    // The note of an alternative goes, with its blank.
    add_rank_to_all_sugg(cp("кът (better) | къща"), out);
    // glSug still shows къща and дом here, yet кът is ranked: the alternatives come from the
    // argument, while glSug decides whether there is anything to rank.
    EXPECT_EQ(u8_of_cp(out), "кът (1) | къща (3)");

    out = "untouched";
    add_rank_to_all_sugg("", out);
    EXPECT_EQ(out, "untouched");
    set_glsug(" -> no suggestions (dialect)");
    add_rank_to_all_sugg(cp("къща"), out);
    EXPECT_EQ(out, "untouched");
    set_glsug(" (custom)");
    add_rank_to_all_sugg(cp("къща"), out);
    EXPECT_EQ(out, "untouched");
    // The vector dies with this test, so the globals must let go of it before a later test reads
    // them.
    g_floor = g_nd = nullptr;
}

TEST_F(SuggestionText, PaddingAroundAlternatives) {
    struct Case {
        int start;
        int end;
        const char* list;
        const char* out;
    };
    // The added blanks come on top of those around the bar, so "a | b" with start 1 has two blanks
    // after the bar. With a note, the end blank goes before the bracket: "a (x)" becomes "a  (x)".
    const Case cases[] = {
        {1, 0, "a | b", " a |  b"},
        {0, 1, "a | b", "a  | b "},
        {1, 1, "a | b", " a  |  b "},
        {0, 1, "a (x) | b (y)", "a  (x) | b  (y)"},
        // The first character of an alternative only gets the start blank.
        {0, 1, "a | (x)", "a  | (x)"},
        {0, 0, "a | b", "a | b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + std::to_string(c.start) + std::to_string(c.end));
        std::string out;
        fix_sugg_start_end(c.list, static_cast<std::uint8_t>(c.start),
                           static_cast<std::uint8_t>(c.end), out);
        EXPECT_EQ(out, c.out);
    }
}

TEST_F(SuggestionText, AlternativesThatAreNoBulgarianWords) {
    set_gmake4_limits();
    test::TestList main{{"дом", "10"}, {"къща", "20"}, {"добър", "30"}, {"не", "1"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    test::TestList single{{"кът", std::nullopt}};
    single.install(b_glob[LIST_B_S_SINGLE]);
    // кът passes through the single-word list alone, and по-добър because добър is listed. The
    // word decides how a split of three is read: for "недомкъща" what follows the first blank is
    // reported in one piece, "дом къщаа", while the "_" in "не_дом" has the parts looked up one by
    // one, leaving "къщаа". A word missing twice is written twice, then once more with its count.
    const ListWordCase cases[] = {
        {"single words", "дом | дмо | кът", "дмо", "дмо "},
        {"after a comparison prefix", "по-добър | по-дубър", "подобър", "по-дубър "},
        {"both parts of a split of two", "не дом | нее къщаа", "недом", "нее къщаа "},
        {"rest of a long split untested", "не дом къщаа | ддд", "недомкъща", "дом къщаа ддд "},
        {"long split with _ tested", "не дом къщаа", "не_дом", "къщаа "},
        {"repeated", "дмо | дом | дмо", "х", "дмо дмо (дмо  2) "},
        {"nothing for no suggestions", "no suggestions", "х", ""},
    };
    for (const ListWordCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "old";
        check_missing_bg_in_sugg(cp(c.list), cp(c.word), out);
        EXPECT_EQ(u8_of_cp(out), c.out);
    }
}

TEST_F(SuggestionText, BulgarianExtraListsFourLists) {
    test::TestList main{{"дом", "10"}}, single{{"кът", std::nullopt}}, risk{{"бе", std::nullopt}},
        unsorted{{"ала", std::nullopt}}, other{{"бала", std::nullopt}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    single.install(b_glob[LIST_B_S_SINGLE]);
    risk.install(b_glob[LIST_B_S_RISK]);
    unsorted.install(b_glob[LIST_B_S_UNSORTED]);
    // This list is installed as the counter-example: бала stands in it and is still refused below.
    other.install(b_glob[LIST_B_S_ALT]);
    for (const char* w : {"дом", "ДОМ", "кът", "бе", "ала"})
        EXPECT_EQ(IsBulgarianExtra(cp(w)), 1) << w;
    EXPECT_EQ(IsBulgarianExtra(cp("бала")), 0);
}

TEST_F(SuggestionText, RemovingAWordTakesWholeAlternativesOnly) {
    // A matching alternative goes together with one of its separators, so that no bar is left at
    // either end. Two adjacent matches both go: "кот | кот | а" ends as "а".
    const ListWordCase cases[] = {
        {"the whole list", "кот", "кот", ""},
        {"inner", "а | кот | б", "кот", "а | б"},
        {"first", "кот | а | б", "кот", "а | б"},
        {"last", "а | б | кот", "кот", "а | б"},
        {"inner and then first", "кот | кот | а", "кот", "а"},
        {"with its note", "а | кот (dialect) | б", "кот", "а | б"},
        // A plain substring search would cut "бакот" down to "а |".
        {"part of another word", "а | бакот", "кот", "а | бакот"},
        {"part of the first word", "кото | а", "кот", "кото | а"},
        {"other case kept", "Кот | а", "кот", "Кот | а"},
        {"absent", "а | б", "кот", "а | б"},
    };
    for (const ListWordCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string list = u16(c.list);
        remove_word_from_suggestionW(list, u16(c.word));
        EXPECT_EQ(u8(list), c.out);
    }
}

TEST_F(SuggestionText, RemovingSplits) {
    struct Case {
        const char* list;
        const char* out;
    };
    // An alternative counts as a split when a blank stands inside it before its note: "не знам"
    // goes, "дом (mixed Latin 1)" stays. When nothing but splits was there, the list ends empty,
    // without a leftover bar.
    const Case cases[] = {
        {"дом | не знам | къща", "дом | къща"},
        {"не знам | дом", "дом"},
        {"дом | не знам", "дом"},
        {"не знам", ""},
        {"не знам | не мога", ""},
        {"дом | къща", "дом | къща"},
        {"дом (mixed Latin 1) | къща", "дом (mixed Latin 1) | къща"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        std::u16string list = u16(c.list);
        remove_split_from_suggestionW(list);
        EXPECT_EQ(u8(list), c.out);
    }
}

}  // namespace
