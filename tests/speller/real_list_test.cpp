// SPDX-License-Identifier: GPL-2.0-or-later
// The Bulgarian suggestion generator on the real main list and full-form table of the start
// folder: common misspellings get their word among the first suggestions.
#include "speller/suggest_bg.h"

#include "bench/bulgarian_bench_data.h"
#include "bench/planted_misspellings.h"
#include "speller/main_list_index.h"
#include "tests/speller/real_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RealMainList : public test::RealMainList {
protected:
    // The first `n` alternatives of spelling_sh, in UTF-8.
    static std::vector<std::string> first(std::size_t n) {
        std::vector<std::string> out;
        const std::string all = sh();
        for (std::size_t from = 0; out.size() < n && from <= all.size();) {
            const std::size_t bar = all.find(" | ", from);
            out.push_back(all.substr(from, bar == std::string::npos ? bar : bar - from));
            if (bar == std::string::npos) break;
            from = bar + 3;
        }
        return out;
    }
};

TEST_F(RealMainList, CommonMisspellingsGetTheirWordAmongTheFirstThree) {
    struct Case {
        const char* kind;
        const char* typed;
        const char* meant;
    };
    const Case cases[] = {
        {"letter dropped", "благодря", "благодаря"},
        {"letter dropped", "хубво", "хубаво"},
        {"letter dropped", "страхтно", "страхотно"},
        {"letter dropped", "всъщнст", "всъщност"},
        {"letter dropped", "чвек", "човек"},
        {"letter dropped", "разбрам", "разбирам"},
        {"letter doubled", "доббре", "добре"},
        {"letter doubled", "времее", "време"},
        {"letter doubled", "ниищо", "нищо"},
        {"letter doubled", "каззах", "казах"},
        {"letter doubled", "трябваа", "трябва"},
        {"letter doubled", "ссега", "сега"},
        {"letters swapped", "защтоо", "защото"},
        {"letters swapped", "мился", "мисля"},
        {"letters swapped", "наситина", "наистина"},
        {"letters swapped", "момчие", "момиче"},
        {"letters swapped", "тярбва", "трябва"},
        {"letters swapped", "хроа", "хора"},
        {"wrong vowel", "отгувор", "отговор"},
        {"wrong vowel", "искъм", "искам"},
        {"wrong vowel", "мумче", "момче"},
        {"wrong vowel", "гувориш", "говориш"},
        {"wrong vowel", "тилефон", "телефон"},
        {"wrong vowel", "вичеря", "вечеря"},
        {"words glued", "незнам", "не знам"},
        {"words glued", "немога", "не мога"},
        {"words glued", "добредошли", "добре дошли"},
        {"words glued", "можеби", "може би"},
        {"words glued", "неискам", "не искам"},
        {"words glued", "нещодруго", "нещо друго"},
    };
    int hits = 0;
    std::string misses;
    for (const Case& c : cases) {
        suggest(LIST_B_BULGARIAN, c.typed);
        const std::vector<std::string> top = first(3);
        if (std::find(top.begin(), top.end(), c.meant) != top.end())
            ++hits;
        else
            misses += std::string(c.kind) + ": " + c.typed + " -> " + sh() + "\n";
    }
    std::printf("%d of %zu misspellings have their word among the first three\n%s", hits,
                std::size(cases), misses.c_str());
    EXPECT_GE(hits, 27) << misses;
}

// With the corpus list loaded, as start-up loads it, the word a writer meant comes first for the
// usual Bulgarian slips: the full article written as it sounds, "ъ" and "а", "я" and "е", a
// consonant voiced or devoiced, a silent consonant left out or put in, two letters swapped, a
// doubled letter, a key beside the right one.
TEST_F(RealMainList, UsualSlipsGetTheirWordFirst) {
    load_corpus_list();
    struct Case {
        const char* typed;
        const char* first;
    };
    const Case cases[] = {
        {"градат", "градът"},   {"кметат", "кметът"},     {"въпросат", "въпросът"},
        {"четът", "четат"},     {"служът", "служат"},     {"късетите", "касетите"},
        {"мъгазин", "магазин"}, {"бяли", "бели"},         {"оцянка", "оценка"},
        {"хляп", "хляб"},       {"слатко", "сладко"},     {"фсички", "всички"},
        {"чуство", "чувство"},  {"сърдце", "сърце"},      {"праздник", "празник"},
        {"умесно", "уместно"},  {"тилефон", "телефон"},   {"дилпома", "диплома"},
        {"кчаиш", "качиш"},     {"наситина", "наистина"}, {"ссега", "сега"},
        {"каззах", "казах"},    {"кфартира", "квартира"}, {"учебнците", "учебниците"},
    };
    std::string misses;
    for (const Case& c : cases) {
        suggest(LIST_B_BULGARIAN, c.typed);
        const std::vector<std::string> top = first(1);
        if (top.empty() || top[0] != c.first) misses += std::string(c.typed) + " -> " + sh() + "\n";
    }
    EXPECT_EQ(misses, "");
}

// Skipping the candidates no main-list key begins like must change no suggestion: the 10,000
// misspellings of the suggestion benchmark get the same suggestions in the same order, and the
// same long texts, as when every candidate is looked up on its own.
TEST_F(RealMainList, SkippingCandidatesGivesTheSameSuggestionsAsLookingUpEach) {
    const std::vector<bench::misspelling> words =
        bench::make_misspellings(10'000, 20'000, 20240611);
    ASSERT_EQ(words.size(), 10'000u);
    ASSERT_TRUE(indexed_main_list().has_value());
    std::size_t differ = 0;
    std::string first_difference;
    for (const bench::misspelling& m : words) {
        gl_main_list_index.offers_ranges = true;
        spellcheck_bg(LIST_B_BULGARIAN, m.typed);
        const std::string skipping_sh = spelling_sh, skipping_long = spelling_long;
        const std::int32_t skipping_ct = gl_suggest_ct;
        gl_main_list_index.offers_ranges = false;
        spellcheck_bg(LIST_B_BULGARIAN, m.typed);
        if (skipping_sh != spelling_sh || skipping_long != spelling_long ||
            skipping_ct != gl_suggest_ct) {
            if (differ++ == 0)
                first_difference = cp1251_to_utf8(m.typed) + ": " + cp1251_to_utf8(skipping_sh) +
                                   " / " + cp1251_to_utf8(spelling_sh);
        }
    }
    EXPECT_EQ(differ, 0u) << first_difference;
}

// The planted misspellings of the suggestion benchmark: each kind finds its 400 words among the
// 20,000 most frequent, none of them a word of the main list, each a misspelling of its word, and a
// second run plants the same ones.
TEST_F(RealMainList, PlantedMisspellingsAreNoWordsAndComeBackTheSame) {
    const std::vector<std::string> source = bench::listed_frequency_words(20'000).words;
    const auto sets = bench::plant_misspellings(source, bench::listed, 400, 20240612);
    ASSERT_EQ(sets.size(), bench::planted_kinds().size());
    for (const bench::planted_set& s : sets) {
        SCOPED_TRACE(s.kind);
        EXPECT_EQ(s.words.size(), 400u);
        for (const bench::misspelling& m : s.words) {
            EXPECT_FALSE(bench::listed(m.typed)) << cp1251_to_utf8(m.typed);
            EXPECT_NE(m.typed, m.meant);
        }
    }
    const auto again = bench::plant_misspellings(source, bench::listed, 400, 20240612);
    for (std::size_t k = 0; k < sets.size(); ++k)
        for (std::size_t i = 0; i < sets[k].words.size(); ++i)
            ASSERT_EQ(sets[k].words[i].typed, again[k].words[i].typed);
    // A few of each kind, as planted.
    const auto find = [&](const char* kind, const char* typed, const char* meant) {
        for (const bench::planted_set& s : sets)
            if (std::string(s.kind) == kind)
                for (const bench::misspelling& m : s.words)
                    if (m.typed == utf8_to_cp1251(typed)) return m.meant == utf8_to_cp1251(meant);
        return false;
    };
    EXPECT_TRUE(find("-ът/-ат ending", "градат", "градът"));
    EXPECT_TRUE(find("consonant cluster", "сърдце", "сърце") ||
                find("consonant cluster", "чуство", "чувство") ||
                find("consonant cluster", "часно", "частно"));
}

}  // namespace
