// SPDX-License-Identifier: GPL-2.0-or-later
// The indexed lookup in a main list as long as the real one finds exactly what the list's own
// bisection finds, and follows a list that is replaced.
#include "speller/main_list_index.h"

#include "foundation/text/case_tables.h"

#include "tests/speller/real_lists.h"
#include "tests/speller/speller_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

using test::cp;

class MainListIndex : public test::SpellerTest {
protected:
    // Words of one to twelve letters of а-з and А-З, many sharing their first six bytes.
    static test::TestList made_up_list(std::uint32_t seed, std::vector<std::string>& words) {
        std::mt19937 random(seed);
        test::TestList list;
        while (words.size() < LIST_WORDS) {
            std::string w(1 + random() % 12, '\0');
            for (char& c : w)
                c = static_cast<char>(0xE0 + random() % 8 - (random() % 4 == 0 ? 0x20 : 0));
            words.push_back(w);
            list.add(w, std::to_string(words.size()));
        }
        return list;
    }
    // The lookup agrees with the list's own bisection on its words, in other case, and on words
    // it lacks.
    static void expect_same_as_the_list(const std::vector<std::string>& words, std::uint32_t seed) {
        std::mt19937 random(seed);
        const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
        for (int i = 0; i < 20'000; ++i) {
            std::string w = words[random() % words.size()];
            switch (random() % 4) {
                case 0:
                    for (char& c : w) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x20);
                    break;
                case 1:
                    w.push_back('\xE9');
                    break;
                case 2:
                    w.pop_back();
                    break;
                default:
                    break;
            }
            ASSERT_EQ(find_in_main_list(w), find_in_list(d, w)) << test::u8_of_cp(w);
            ASSERT_EQ(find_near_in_main_list(w), find_in_list(d, w)) << test::u8_of_cp(w);
        }
        EXPECT_EQ(find_in_main_list(std::string("\xE0\0\xE0", 3)),
                  find_in_list(d, std::string("\xE0\0\xE0", 3)));
        EXPECT_EQ(find_in_main_list(""), find_in_list(d, ""));
        EXPECT_EQ(find_near_in_main_list(std::string("\xE0\0\xE0", 3)),
                  find_in_list(d, std::string("\xE0\0\xE0", 3)));
        EXPECT_EQ(find_near_in_main_list(""), find_in_list(d, ""));
    }

    static constexpr std::size_t LIST_WORDS = INDEXED_LIST_MIN + 4'000;
};

// The lowered bytes that follow w in the longer keys that begin with it, key by key.
std::bitset<256> next_bytes_by_reading_every_key(std::string_view w) {
    const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
    const auto lower = [](char c) { return to_lower_cp1251(static_cast<unsigned char>(c)); };
    std::bitset<256> next;
    for (const arl_rec& r : list_records(d)) {
        std::size_t i = 0;
        while (i < w.size() && r.key[i] != '\0' && lower(r.key[i]) == lower(w[i])) ++i;
        if (i == w.size() && r.key[i] != '\0') next.set(lower(r.key[i]));
    }
    return next;
}

// Every beginning of the word, in capitals too, and the word with a letter more: what follows
// each in the list's keys is what reading every key finds.
void expect_next_bytes_of_every_beginning(const std::string& word) {
    for (std::size_t n = 1; n <= word.size() + 1; ++n) {
        std::string w = n <= word.size() ? word.substr(0, n) : word + "\xE0";
        for (int capitals = 0; capitals < 2; ++capitals) {
            if (capitals == 1)
                for (char& c : w)
                    c = static_cast<char>(to_upper_cp1251(static_cast<unsigned char>(c)));
            const std::optional<std::bitset<256>> next = main_list_next_bytes(w);
            ASSERT_TRUE(next.has_value());
            ASSERT_EQ(*next, next_bytes_by_reading_every_key(w)) << test::u8_of_cp(w);
        }
    }
}

TEST_F(MainListIndex, FindsWhatTheListFinds) {
    std::vector<std::string> words;
    test::TestList list = made_up_list(1, words);
    list.install(b_glob[LIST_B_BULGARIAN]);
    expect_same_as_the_list(words, 2);
    EXPECT_EQ(gl_main_list_index.count, b_glob[LIST_B_BULGARIAN].count);

    // Another list of as many words in its place.
    std::vector<std::string> other_words;
    test::TestList other = made_up_list(3, other_words);
    other.install(b_glob[LIST_B_BULGARIAN]);
    expect_same_as_the_list(other_words, 4);
    expect_same_as_the_list(words, 5);
}

// Words of up to twelve letters, many of them sharing their first six bytes, so that both the
// bisection of the short beginnings and the reading of the keys of a long one are tried.
TEST_F(MainListIndex, TheBytesAfterAWordAreThoseOfTheLongerKeysThatBeginWithIt) {
    std::vector<std::string> words;
    test::TestList list = made_up_list(6, words);
    list.install(b_glob[LIST_B_BULGARIAN]);
    for (std::size_t i = 0; i < words.size(); i += words.size() / 60)
        expect_next_bytes_of_every_beginning(words[i]);
    // Before any byte: the first bytes of all keys. A byte after which no key goes on, and a list
    // searched as it stands.
    EXPECT_EQ(*main_list_next_bytes(""), next_bytes_by_reading_every_key(""));
    EXPECT_TRUE(main_list_next_bytes("\xFF")->none());
    b_glob[LIST_B_BULGARIAN].sorted = 0;
    EXPECT_FALSE(main_list_next_bytes(words[0]).has_value());
    b_glob[LIST_B_BULGARIAN].sorted = 1;
}

class RealMainListIndex : public test::RealMainList {};

// Short and long words of the real list, with their beginnings.
TEST_F(RealMainListIndex, TheBytesAfterAWordAreThoseOfTheLongerKeysThatBeginWithIt) {
    for (const char* utf8 : {"на", "изпълнителна", "противопоставяне"})
        expect_next_bytes_of_every_beginning(cp(utf8));
}

// Every key of the real main list, and for every fifth one the key in capitals, without its last
// byte, with one more letter and with a letter changed: both indexes find what the bisection
// finds.
TEST_F(RealMainListIndex, FindsWhatTheListFindsForEveryKey) {
    const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
    ASSERT_GE(d.count, INDEXED_LIST_MIN);
    std::size_t found = 0;
    std::size_t looked_up = 0;
    const auto same = [&](const std::string& w) {
        const arl_rec* by_index = find_in_main_list(w);
        ++looked_up;
        if (by_index != nullptr) ++found;
        const arl_rec* by_list = find_in_list(d, w);
        return by_index == by_list && find_near_in_main_list(w) == by_list;
    };
    std::int32_t n = 0;
    for (const arl_rec& r : list_records(d)) {
        const std::string key(r.key);
        ASSERT_TRUE(same(key)) << test::u8_of_cp(key);
        if (n++ % 5 != 0) continue;
        std::string capitals = key;
        for (char& c : capitals)
            c = static_cast<char>(to_upper_cp1251(static_cast<unsigned char>(c)));
        std::string changed = key;
        changed[changed.size() / 2] = '\xE0';
        for (const std::string& w :
             {capitals, key.substr(0, key.size() - 1), key + "\xE0", changed})
            ASSERT_TRUE(same(w)) << test::u8_of_cp(w);
    }
    // Most variants are words of their own or none: both kinds were looked up.
    EXPECT_GT(found, static_cast<std::size_t>(d.count));
    EXPECT_LT(found, looked_up);
}

// The runs of records split_main_list gives for `beginning` (of `depth` bytes) at `depth`, by
// reading every key: run[b] holds the records whose keys begin with it and then b, lowered.
main_list_split runs_by_reading_every_key(std::string_view beginning) {
    const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
    const auto lower = [](char c) { return to_lower_cp1251(static_cast<unsigned char>(c)); };
    main_list_split runs{};
    for (std::int32_t n = 0; n < d.count; ++n) {
        const char* key = d.items[n].key;
        std::size_t i = 0;
        while (i < beginning.size() && key[i] != '\0' && lower(key[i]) == lower(beginning[i])) ++i;
        if (i < beginning.size() || key[i] == '\0') continue;
        main_list_range& run = runs[lower(key[i])];
        if (run.empty()) run.first = n;
        EXPECT_TRUE(run.last == 0 || run.last == n) << "a run in one piece";
        run.last = n + 1;
    }
    return runs;
}

// The runs a misspelling's candidates are searched in, split byte by byte down a word as the
// candidates' generator splits them, are those of reading every key; a candidate searched in its
// run finds what the list's own bisection finds, by the heads for the first two bytes, by the
// prefixes for the next four and by the keys after them.
TEST_F(RealMainListIndex, TheRunsOfAWordsBeginningsAreThoseOfItsKeys) {
    const b_glob_rec& d = b_glob[LIST_B_BULGARIAN];
    const std::optional<main_list_range> all = indexed_main_list();
    ASSERT_TRUE(all.has_value());
    for (const char* utf8 : {"а", "изпълнителна", "противопоставяне", "ПРЕДСТАВИТЕЛКИТЕ"}) {
        const std::string word = cp(utf8);
        main_list_range within = *all;
        for (std::size_t depth = 0; depth < word.size() && !within.empty(); ++depth) {
            const std::string beginning = word.substr(0, depth);
            SCOPED_TRACE(test::u8_of_cp(beginning));
            main_list_split runs;
            split_main_list(within, depth, runs);
            const main_list_split expected = runs_by_reading_every_key(beginning);
            for (std::size_t b = 1; b < 256; ++b) {
                ASSERT_EQ(runs[b].empty(), expected[b].empty()) << b;
                if (runs[b].empty()) continue;
                ASSERT_EQ(runs[b].first, expected[b].first) << b;
                ASSERT_EQ(runs[b].last, expected[b].last) << b;
                if (depth == 1) {
                    const auto first = to_lower_cp1251(static_cast<unsigned char>(word[0]));
                    EXPECT_EQ(main_list_run_of_two(first, static_cast<unsigned char>(b)).last,
                              runs[b].last);
                }
            }
            within = runs[to_lower_cp1251(static_cast<unsigned char>(word[depth]))];
            // The word cut after the run's byte, the word itself, with a letter more and with a
            // letter after the run's byte changed, searched in that run.
            std::vector<std::string> words = {word.substr(0, depth + 1), word, word + "\xE0"};
            if (word.size() > depth + 1) {
                std::string changed = word;
                changed.back() = changed.back() == '\xFF' ? '\xE0' : '\xFF';
                words.push_back(changed);
            }
            for (const std::string& w : words)
                ASSERT_EQ(find_in_main_list_range(within, w), find_in_list(d, w))
                    << test::u8_of_cp(w);
        }
    }
}

}  // namespace
