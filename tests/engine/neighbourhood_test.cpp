// SPDX-License-Identifier: GPL-2.0-or-later
// The stretch of a sorted list around a word: which entry is hit, how far the window reaches, how
// each line reads, and the text's limit.
#include "engine/neighbourhood.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/literals.h"

#include <cstdio>
#include <vector>

namespace {

// "k000" ... "k299", each with the value given.
class Neighbourhood : public test::EngineTest {
protected:
    // Refills keys, values and records together. The three digits are padded with zeros so that
    // the order of the numbers is also the sorted order of the keys, which a search in the list
    // needs; "k300" and beyond would still fit the buffer of 8.
    void make_list(const std::string& value) {
        keys.clear();
        values.clear();
        for (int i = 0; i < 300; ++i) {
            char key[8];
            std::snprintf(key, sizeof key, "k%03d", i);
            keys.emplace_back(key);
            values.push_back(value);
        }
        records.clear();
        // The records hold pointers into the strings of keys and values, so they are made only
        // after both vectors have stopped growing: a reallocation moves the strings and would
        // leave the pointers dangling. Any test that changes keys or values must set records
        // again.
        for (std::size_t i = 0; i < keys.size(); ++i)
            records.push_back({keys[i].c_str(), values[i].c_str()});
    }
    // Splits at each \n and also keeps what follows the last one, even when that is empty: "a\n"
    // gives "a" and "". A stray line end at the close of the text would thus show up as an empty
    // last line.
    static std::vector<std::string> lines_of(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (std::size_t nl = text.find('\n'); nl != std::string::npos;
             nl = text.find('\n', from)) {
            lines.push_back(text.substr(from, nl - from));
            from = nl + 1;
        }
        lines.push_back(text.substr(from));
        return lines;
    }
    std::vector<std::string> keys, values;
    std::vector<arl_rec> records;
};

// The window is cut off at the ends of the list and not shifted to keep its size: the hit 150
// shows 40 to 260, the hit 50 shows 0 to 160 and the hit 299 shows 189 to 299.
TEST_F(Neighbourhood, TheHitAndTheWindowAroundIt) {
    make_list("# v");
    const struct {
        const char* word;
        std::size_t hit;
        bool exact;
        const char* first;
        const char* last;
    } cases[] = {
        {"a", 0, false, "k000", "k110"},     // before the first key
        {"z", 299, false, "k189", "k299"},   // after the last
        {"K050", 50, true, "k000", "k160"},  // case is not regarded
        {"k150", 150, true, "k040", "k260"},
        {"k1509", 150, false, "k040", "k260"},  // a misspelt ending marks the key before
        {"k15", 150, false, "k040", "k260"},    // the first key not below it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const neighbourhood n = GetRichChunk(c.word, records, NEIGHBOURHOOD_RADIUS, true);
        EXPECT_EQ(n.hit_index, c.hit);
        EXPECT_EQ(n.exact, c.exact);
        const std::vector<std::string> lines = lines_of(n.text);
        EXPECT_EQ(lines.front().substr(0, 4), c.first);
        EXPECT_EQ(lines.back().substr(0, 4), c.last);
        EXPECT_EQ(lines.at(static_cast<std::size_t>(n.hit_line)).substr(0, 4), keys[c.hit]);
        EXPECT_EQ(n.text.substr(n.hit_offset, 4), keys[c.hit]);
        EXPECT_NE(n.text.back(), '\n');
    }
}

// A value with "@" gets Roman numerals for its groups and restarts the Arabic numbers in each; one
// with "#" alone gets Arabic numbers only. A null value leaves just the key, with no blank after
// it. A radius of 5 exceeds the list and shows all of it, while 0 shows the hit alone.
TEST_F(Neighbourhood, EnglishLinesAreNumberedAndLoseTheirOriginLabelsWhenAsked) {
    keys = {"bank", "bar", "base"};
    values = {test::cp("@ # брег [BULK] @ # банка"), "", test::cp("# основа (M)")};
    records = {{"bank", values[0].c_str()}, {"bar", nullptr}, {"base", values[2].c_str()}};
    EXPECT_EQ(test::u8_of_cp(GetRichChunk("bar", records, 5, true).text),
              "bank I. 1. брег II. 1. банка\nbar\nbase 1. основа");
    EXPECT_EQ(test::u8_of_cp(GetRichChunk("bar", records, 5, false).text),
              "bank I. 1. брег [BULK] II. 1. банка\nbar\nbase 1. основа (M)");
    EXPECT_EQ(test::u8_of_cp(GetRichChunk("bar", records, 0, true).text), "bar");
}

// A line is 4 letters of key, a blank and 30,000 letters of value, 30,005 in all, or 30,006 with
// its line end. The text must stay below the limit yet fall short of it by less than two such
// lines, so it is neither cut inside a line nor ended much too soon.
TEST_F(Neighbourhood, LongValuesEndTheWindowEarlyAtAWholeLineKeepingTheHit) {
    make_list(std::string(30'000, 'v'));
    for (const char* word : {"k150", "k000", "k299", "k1509"}) {
        SCOPED_TRACE(word);
        const neighbourhood n = GetRichChunk(word, records, NEIGHBOURHOOD_RADIUS, true);
        EXPECT_LT(n.text.size(), NEIGHBOURHOOD_BUFFER);
        EXPECT_GT(n.text.size(), NEIGHBOURHOOD_BUFFER - 2 * 30'006);
        const std::vector<std::string> lines = lines_of(n.text);
        for (const std::string& line : lines) ASSERT_EQ(line.size(), 30'005u) << line.substr(0, 4);
        // The offset must still find the hit when lines were dropped before it; the blank after
        // the key shows that the whole key was matched.
        EXPECT_EQ(n.text.substr(n.hit_offset, 5), keys[n.hit_index] + " ");
    }
}

}  // namespace
