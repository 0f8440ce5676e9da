// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/collectors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/base/options.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/state.h"
#include "platform/fatal.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/resident_pages.h"
#include "tests/support/temp_folder.h"

namespace {

using test::cp;
using Records = std::vector<std::pair<std::string, std::uint32_t>>;

using test::set_option;

// Takes a half-open range, so equal pointers give an empty list. The strings are copied out of the
// collector, and the result stays usable after the collector is emptied or filled again.
Records records_of(const g_rec* from, const g_rec* to) {
    Records out;
    for (const g_rec* r = from; r != to; ++r) out.emplace_back(r->str, r->count);
    return out;
}

std::string numbered(const char* prefix, int k) { return prefix + std::to_string(k); }

// One family of collectors, used through the same calls.
struct Family {
    const char* name;
    // Each member hides the collector's number, so the tests can run the same steps on the single
    // collector and on the two numbered kinds.
    std::function<void()> make;
    std::function<void(std::string_view)> put;
    std::function<void()> finish, finish_case, finish_alpha, finish_alpha_case, reset;
    // A function rather than a stored pair of pointers, because the end pointer moves as records
    // are added and merged.
    std::function<Records()> records;
};

// Part of the expected message texts below, such as "(7: 50)", so a change of this number has to
// be made there too.
constexpr int SLOT = 7;

std::vector<Family> families() {
    return {
        {"G", gmake1, PutInG, FinishGmake, FinishGmakeCase, FinishGmakeAlpha, FinishGmakeAlphaCase,
         ResetGmake, [] { return records_of(g_floor, g_nd); }},
        {"G3", [] { gmake3(1); }, [](std::string_view s) { PutInG3(1, s); },
         [] { FinishGmake3(1); }, [] { FinishGmakeCase3(1); }, [] { FinishGmakeAlpha3(1); },
         [] { FinishGmakeAlphaCase3(1); }, [] { ResetGmake3(1); },
         [] { return records_of(g_floor3[1], g_nd3[1]); }},
        {"G4", [] { gmake4(SLOT); }, [](std::string_view s) { PutInG4(SLOT, s); },
         [] { FinishGmake4(SLOT); }, [] { FinishGmakeCase4(SLOT); },
         [] { FinishGmakeAlpha4(SLOT); }, [] { FinishGmakeAlphaCase4(SLOT); },
         [] { ResetGmake4(SLOT); }, [] { return records_of(g_floor4[SLOT], g_nd4[SLOT]); }},
    };
}

class Collectors : public test::StateTest<reset_text_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        set_option("MAX_UNIQUE_TOKENS", 1'000);
        set_option("MAX_UNIQUE_TOKENS4", 1'000);
        set_option("TOKENS_IN_SECTION", 100);
        set_option("TOKENS_IN_SECTION4", 100);
        // Must follow the options: it brings the numbered collectors' own limits into line with
        // them, and a test that changes those options calls it again.
        set_gmake4_limits();
    }

    // Runs the call, which must end the program with exit code `code`; returns the box text.
    template <typename Call>
    std::u16string expect_exit(Call call, int code) {
        try {
            call();
            ADD_FAILURE() << "the program should have ended";
            return {};
        } catch (const platform::FatalExit& e) {
            EXPECT_EQ(e.code, code);
        }
        const auto& boxes = platform::memory_backend().boxes();
        if (boxes.empty()) {
            ADD_FAILURE() << "no box";
            return {};
        }
        EXPECT_EQ(boxes.back().caption, u"Oops!");
        EXPECT_EQ(boxes.back().style & platform::MB_ICONS, platform::MB_ICONERROR);
        // The last box is the one that announced the end; earlier ones may be questions to the
        // user.
        return boxes.back().text;
    }
};

TEST_F(Collectors, ExactAndCaseInsensitiveFinishers) {
    const std::string capital = cp("Дума"), small = cp("дума"), other = cp("друга");
    for (const Family& f : families()) {
        SCOPED_TRACE(f.name);
        f.make();
        for (const std::string& s : {capital, small, other, small}) f.put(s);
        f.finish();
        // Highest count first, and equal counts by byte value: the capital Д is C4 and the small д
        // is E4, so "Дума" comes before "друга".
        EXPECT_EQ(f.records(), (Records{{small, 2}, {capital, 1}, {other, 1}}));

        f.reset();
        for (const std::string& s : {capital, small, other, small}) f.put(s);
        f.finish_case();
        const Records r = f.records();
        ASSERT_EQ(r.size(), 2u);
        // Either spelling may stand for the merged record, so the test accepts both. Its count is
        // the sum, 2 for the small form and 1 for the capital one.
        EXPECT_TRUE(r[0].first == small || r[0].first == capital) << test::u8_of_cp(r[0].first);
        EXPECT_EQ(r[0].second, 3u);
        EXPECT_EQ(r[1], (std::pair<std::string, std::uint32_t>{other, 1}));

        f.reset();
        for (const char* s : {"b", "a", "A"}) f.put(s);
        f.finish_alpha();
        const Records alpha = f.records();
        ASSERT_EQ(alpha.size(), 3u);
        EXPECT_EQ(alpha[2], (std::pair<std::string, std::uint32_t>{"b", 1}));
        // The order of "a" and "A" is left open here; what counts is that they remain two records
        // and that both come before "b".
        EXPECT_EQ(alpha[0].second + alpha[1].second, 2u);
        EXPECT_EQ(
            alpha[0].first + alpha[1].first == "aA" || alpha[0].first + alpha[1].first == "Aa",
            true);

        f.reset();
        for (const char* s : {"b", "a", "A"}) f.put(s);
        f.finish_alpha_case();
        const Records alpha_case = f.records();
        ASSERT_EQ(alpha_case.size(), 2u);
        EXPECT_EQ(alpha_case[0].second, 2u);
        EXPECT_EQ(alpha_case[1], (std::pair<std::string, std::uint32_t>{"b", 1}));
    }
}

TEST_F(Collectors, CountingGoesOnAfterAFinisherUntilEmptied) {
    for (const Family& f : families()) {
        SCOPED_TRACE(f.name);
        f.make();
        f.finish();  // nothing to finish: nothing changes
        EXPECT_TRUE(f.records().empty());
        // More occurrences than a section holds become one record.
        for (int k = 0; k < 250; ++k) f.put("x");
        f.put("y");
        f.finish();
        EXPECT_EQ(f.records(), (Records{{"x", 250}, {"y", 1}}));
        f.put("y");
        f.put("y");
        f.finish();
        // The finished records remain the base for later counting: the 1 already held for "y" and
        // the two new calls make 3.
        EXPECT_EQ(f.records(), (Records{{"x", 250}, {"y", 3}}));
        f.reset();
        f.finish();
        EXPECT_TRUE(f.records().empty());
        f.put("y");
        f.finish();
        EXPECT_EQ(f.records(), (Records{{"y", 1}}));
    }
}

TEST_F(Collectors, WhatIsNotCounted) {
    gmake1();
    set_option("MAX_TOKEN_LENGTH", 235);
    const struct {
        std::string s;
        bool counted;
    } cases[] = {
        {"123", false},
        {"12-34", false},
        {"-", false},
        {"123a", true},
        {"1,5", true},
        {std::string(235, 'a'), true},
        {std::string(236, 'b'), false},
        {"", true},
    };
    for (const auto& c : cases) PutInG(c.s);
    FinishGmakeAlpha();
    Records expected;
    for (const auto& c : cases)
        if (c.counted) expected.emplace_back(c.s, 1);
    // Each counted string has count 1, so sorting the pairs is sorting by bytes, the order the
    // alphabetical finisher should give: the empty string, "1,5", "123a", then the run of 235
    // letters. The comma, 2C, sorts before the digit 2, 32.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(records_of(g_floor, g_nd), expected);

    set_option("DIGITS_ONLY_TOKENS", 1);
    ResetGmake();
    // The same string was dropped at the start of the test. The option takes effect after a mere
    // reset, without making the collector anew.
    PutInG("123");
    FinishGmake();
    EXPECT_EQ(records_of(g_floor, g_nd), (Records{{"123", 1}}));

    set_option("DIGITS_ONLY_TOKENS", 0);
    gmake4(SLOT);
    PutInG4(SLOT, "2024");
    // With the option off, the plain call drops "2024", while this variant takes a digits-only
    // string all the same.
    PutInG4_digits(SLOT, "2025");
    FinishGmake4(SLOT);
    EXPECT_EQ(records_of(g_floor4[SLOT], g_nd4[SLOT]), (Records{{"2025", 1}}));
}

TEST_F(Collectors, ManySectionsAndCompactionsCountLikeAPlainTally) {
    // Strings that are prefixes of each other, bytes above 0x7F and case partners, in sections
    // small enough that records overflow and are compacted again and again.
    set_option("MAX_UNIQUE_TOKENS", 2'500);
    set_option("TOKENS_IN_SECTION", 500);
    set_option("AVER_LEN", 40);
    const std::string alphabet = "aAb\xE0\xC0\xE1";
    // The seed is fixed and the standard defines the output of mt19937, so each run uses the same
    // strings.
    std::mt19937 gen(7);
    std::vector<std::string> pool;
    for (int k = 0; k < 1'500; ++k) {
        std::string s;
        // Gives each string 1 to 10 bytes. Short strings from six characters often repeat, which
        // does no harm because the tally counts them under the same key.
        for (std::size_t len = 1 + gen() % 10; s.size() < len;)
            s += alphabet[gen() % alphabet.size()];
        pool.push_back(s);
    }
    std::map<std::string, std::uint32_t> exact;
    std::map<std::string, std::uint32_t> lowered;
    gmake1();
    for (int k = 0; k < 30'000; ++k) {
        // The smaller of two draws favours the front of the pool, so the counts range from
        // frequent to rare. It makes no difference which argument is evaluated first, since the
        // minimum of the two is the same.
        const std::string& s = pool[std::min(gen() % pool.size(), gen() % pool.size())];
        PutInG(s);
        ++exact[s];
        std::string low = s;
        for (char& c : low) c = static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(c)));
        ++lowered[low];
    }
    auto by_count = [](const auto& a, const auto& b) {
        // The order expected of the plain finisher: larger counts first, ties by string.
        // std::string compares chars as unsigned bytes, so E0 sorts after b even where plain char
        // is signed.
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    };
    Records expected(exact.begin(), exact.end());
    std::sort(expected.begin(), expected.end(), by_count);
    FinishGmake();
    EXPECT_EQ(records_of(g_floor, g_nd), expected);

    ResetGmake();
    // Feeds the same tally again, this time grouped by string instead of mixed, so a section often
    // holds a single string many times.
    for (const auto& [s, count] : exact)
        for (std::uint32_t k = 0; k < count; ++k) PutInG(s);
    FinishGmakeCase();
    Records got = records_of(g_floor, g_nd);
    // Which spelling a merged record keeps is not fixed, so both sides are compared in lower case.
    // The order is not touched, and so it is tested as the finisher left it.
    for (auto& [s, count] : got)
        for (char& c : s) c = static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(c)));
    Records expected_case(lowered.begin(), lowered.end());
    std::sort(expected_case.begin(), expected_case.end(), by_count);
    EXPECT_EQ(got, expected_case);
}

// A long run fills a collector's pending area section after section, and its records and their
// strings before each merge of repeats: once it is finished, those pages are given back, and the
// collector still counts on into the same records afterwards.
TEST_F(Collectors, AFinishedCollectorGivesBackThePagesItsRunWroteAndCountsOn) {
    set_option("MAX_UNIQUE_TOKENS", 100'000);
    set_option("TOKENS_IN_SECTION", 20'000);
    gmake1();
    // A reference, so the pointers and sizes read below are the collector's current ones after
    // each call.
    const g_list& c = collector_g;
    // Three sections of the same 20,000 strings: 60,000 records before they are merged to 20,000.
    for (int round = 0; round < 3; ++round)
        for (int k = 0; k < 20'000; ++k) PutInG(numbered("word", k));
    // Shows that the run did touch these pages; without it the zero counts after the finisher
    // would prove nothing.
    ASSERT_GT(test::resident_pages_inside(c.maltok, c.maltok_size), 20u);
    FinishGmake();
    ASSERT_EQ(g_nd - g_floor, 20'000);
    EXPECT_EQ(g_floor[0].count, 3u);
    EXPECT_EQ(test::resident_pages_inside(c.tok_floor, c.tok_max * sizeof(char*)), 0u);
    EXPECT_EQ(test::resident_pages_inside(c.maltok, c.maltok_size), 0u);
    // The checks begin at g_nd and malg_offset, where the used part ends. The pages that hold
    // finished records and their strings have to stay.
    EXPECT_EQ(test::resident_pages_inside(
                  g_nd, (c.g_max - static_cast<std::size_t>(g_nd - g_floor)) * sizeof(g_rec)),
              0u);
    EXPECT_EQ(test::resident_pages_inside(
                  c.malg_offset, c.malg_size - static_cast<std::size_t>(c.malg_offset - c.malg)),
              0u);
    // Adds one to the even numbers, so word0 goes from 3 to 4 and word1 stays at 3. Writing here
    // again also shows that the pages given back can still be used.
    for (int k = 0; k < 20'000; k += 2) PutInG(numbered("word", k));
    PutInG("new");
    FinishGmakeAlpha();
    ASSERT_EQ(g_nd - g_floor, 20'001);
    std::map<std::string, std::uint32_t> counts;
    for (const g_rec* r = g_floor; r != g_nd; ++r) counts[r->str] = r->count;
    EXPECT_EQ(counts["word0"], 4u);
    EXPECT_EQ(counts["word1"], 3u);
    EXPECT_EQ(counts["word19998"], 4u);
    EXPECT_EQ(counts["new"], 1u);
}

TEST_F(Collectors, RecordCapacityExactlyFullAndOneOver) {
    set_option("MAX_UNIQUE_TOKENS", 100);
    // Larger than the 101 strings put in, so nothing is merged while they arrive and the overflow
    // appears in the finisher, where the test waits for it.
    set_option("TOKENS_IN_SECTION", 200);
    set_option("AVER_LEN", 40);
    gmake1();
    for (int k = 0; k < 100; ++k) PutInG(numbered("w", k));
    FinishGmake();
    EXPECT_EQ(g_nd - g_floor, 100);

    ResetGmake();
    for (int k = 0; k < 101; ++k) PutInG(numbered("w", k));
    const std::u16string text = expect_exit([] { FinishGmake(); }, 1);
    EXPECT_EQ(text,
              u"\r\nThe available tokens excede the number specified by the \"Max unique tokens\" "
              u"option (100)\r\nPlease increase \"Max unique tokens\" and start again\r\n");
}

TEST_F(Collectors, AFullSectionOfHeldStringsStillOverflows) {
    // Every distinct string of a section needs a record of its own before records merge.
    set_option("MAX_UNIQUE_TOKENS", 100);
    set_option("TOKENS_IN_SECTION", 60);
    set_option("AVER_LEN", 40);
    gmake3(1);
    for (int k = 0; k < 60; ++k) PutInG3(1, numbered("w", k));
    // The full section has become records without a finisher being called.
    EXPECT_EQ(g_nd3[1] - g_floor3[1], 60);
    // The second 60 strings equal the first, but 60 records held and 60 to come make 120, more
    // than the 100 allowed. Merging the held ones first frees nothing, because they are all
    // different.
    expect_exit(
        [] {
            for (int k = 0; k < 60; ++k) PutInG3(1, numbered("w", k));
        },
        1);
}

TEST_F(Collectors, CompactionMakesRoomForTheNextSection) {
    set_option("MAX_UNIQUE_TOKENS", 100);
    set_option("TOKENS_IN_SECTION", 40);
    set_option("AVER_LEN", 40);
    gmake1();
    // Two sections of the same 40 strings hold 80 records; 40 new ones overflow until the first
    // 80 are merged into 40.
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < 40; ++k) PutInG(numbered("old", k));
    for (int k = 0; k < 40; ++k) PutInG(numbered("new", k));
    // 80 held and 40 to come would be 120; after the merge it is 40 and 40. The count is read
    // before the finisher, so it is the merge on the way that is tested.
    EXPECT_EQ(g_nd - g_floor, 80);
    FinishGmakeAlpha();
    const Records r = records_of(g_floor, g_nd);
    ASSERT_EQ(r.size(), 80u);
    for (const auto& [s, count] : r) EXPECT_EQ(count, s.starts_with("old") ? 2u : 1u) << s;
    EXPECT_TRUE(platform::memory_backend().boxes().empty());
}

TEST_F(Collectors, LongStringsNeverOverrunThePendingArea) {
    // The pending arenas are sized for strings of AVER_LEN bytes: here 1, so sections of
    // 235-byte strings need over twice the room they have.
    set_option("AVER_LEN", 1);
    set_option("TOKENS_IN_SECTION", 5'000);
    set_option("TOKENS_IN_SECTION4", 1'000);
    set_option("MAX_UNIQUE_TOKENS", 200'000);
    set_option("MAX_UNIQUE_TOKENS4", 200'000);
    set_gmake4_limits();
    gmake1();
    gmake4(SLOT);
    std::vector<std::string> longs;
    // Ten strings, from "a" to "j", already in the order the alphabetical finishers give. With
    // 5,000 calls going round them, each is counted 500 times.
    for (char c = 'a'; c < 'k'; ++c) longs.emplace_back(235, c);
    for (int k = 0; k < 5'000; ++k) {
        PutInG(longs[static_cast<std::size_t>(k) % longs.size()]);
        PutInG4(SLOT, longs[static_cast<std::size_t>(k) % longs.size()]);
    }
    FinishGmakeAlpha();
    FinishGmakeAlpha4(SLOT);
    Records expected;
    for (const std::string& s : longs) expected.emplace_back(s, 500);
    EXPECT_EQ(records_of(g_floor, g_nd), expected);
    EXPECT_EQ(records_of(g_floor4[SLOT], g_nd4[SLOT]), expected);
}

TEST_F(Collectors, NumberedCollectorsAreMadeByTheirFirstUser) {
    EXPECT_FALSE(gl_fg_gmake4_created[3]);
    // A reset of a number not used before makes the collector, with the limits that hold at that
    // moment.
    ResetGmake4(3);
    EXPECT_TRUE(gl_fg_gmake4_created[3]);
    EXPECT_EQ(collectors_g4[3].g_max, 1'000u);
    PutInG4(3, "a");
    // A string put in waits in the pending list until its section is merged, so this pointer has
    // moved while there is no record yet.
    EXPECT_NE(tok_nd4[3], tok_floor4[3]);
    gmake4(3);  // a later call empties
    EXPECT_EQ(tok_nd4[3], tok_floor4[3]);
    FinishGmake4(3);
    EXPECT_EQ(g_nd4[3], g_floor4[3]);
    // A collector's own limits: a raised average length before its first use.
    AVER4[4] = 60;
    MAX4[4] = 500;
    PutInG4(4, "b");
    EXPECT_TRUE(gl_fg_gmake4_created[4]);
    EXPECT_EQ(collectors_g4[4].malg_size, 60u * 500u);
    FinishGmake4(99);  // never made: nothing happens
    EXPECT_FALSE(gl_fg_gmake4_created[99]);
}

TEST_F(Collectors, ReadyRecordsAreBoundedByTheRecordSpace) {
    MAX4[SLOT] = 3;
    AVER4[SLOT] = 500;
    gmake4(SLOT);
    // A ready record goes in with its count and takes a place at once, without waiting in the
    // pending list. The "a" put in normally afterwards is merged with the ready one: 2 + 1 = 3.
    PutInG4_ct(SLOT, "b", 5);
    PutInG4_ct(SLOT, "a", 2);
    PutInG4(SLOT, "a");
    FinishGmake4(SLOT);
    EXPECT_EQ(records_of(g_floor4[SLOT], g_nd4[SLOT]), (Records{{"b", 5}, {"a", 3}}));
    PutInG4_ct(SLOT, "c", 1);
    EXPECT_EQ(g_nd4[SLOT] - g_floor4[SLOT], 3);
    // A fourth record has no place: the collector's overflow message, not a write past the array.
    const std::u16string text = expect_exit([] { PutInG4_ct(SLOT, "d", 1); }, 1);
    EXPECT_TRUE(
        text.starts_with(u"\r\n(SHORT 4 only!) The available tokens excede the number "
                         u"specified by the \"Max unique tokens 4\" option (7: 3)"))
        << test::u8(text);
}

TEST_F(Collectors, NumberedCollectorOverflowMessage) {
    MAX4[SLOT] = 50;
    AVER4[SLOT] = 100;
    set_option("MAX_TOKEN_LENGTH4", 235);
    gmake4(SLOT);
    for (int k = 0; k < 51; ++k) PutInG4(SLOT, numbered("w", k));
    // The arena holds 5,000 bytes and its limit stands 1,235 bytes below that; the 50 strings
    // stored before the overflow (all but "w9", in sorted order) use 191 of them.
    const std::u16string text = expect_exit([] { FinishGmake4(SLOT); }, 1);
    EXPECT_EQ(text,
              u"\r\n(SHORT 4 only!) The available tokens excede the number specified by the \"Max "
              u"unique tokens 4\" option (7: 50) (malg_offset4 to malg_limit4 = 3574)\r\nPlease "
              u"increase \"Max unique tokens\" and start again\r\n");
}

TEST_F(Collectors, NumberedCollectorLowersItsCapacityWhenMemoryRunsShort) {
    // 20,000 records of a million bytes each are out of reach; a sixteenth less each time
    // reaches 9,999 before anything fits.
    set_option("TOKENS_IN_SECTION4", 1);
    AVER4[SLOT] = 1'000'000;
    MAX4[SLOT] = 20'000;
    const std::u16string text = expect_exit([] { gmake4(SLOT); }, 1);
    EXPECT_TRUE(text.starts_with(u"Insufficient memory")) << test::u8(text);
    // The lowered capacity is written back to MAX4, so the caller's own limit shows how far the
    // attempts went.
    EXPECT_LE(MAX4[SLOT], G_LOWEST_CAPACITY);

    // The maintainer is asked at each lowering, and No ends the program.
    reset_text_state();
    // Drops the boxes of the first attempt; the count of two further down covers the second one
    // alone.
    platform::memory_backend().reset();
    OPCOMMON[OPTC_MAINTAINER_CODE].value = 4242;
    OP[OPT_REGKEY].value = 4242;
    set_option("TOKENS_IN_SECTION4", 1);
    AVER4[SLOT] = 1'000'000;
    MAX4[SLOT] = 20'000;
    platform::memory_backend().script_answers({platform::IDNO});
    expect_exit([] { gmake4(SLOT); }, 1);
    const auto& boxes = platform::memory_backend().boxes();
    // One box for the question and one for the end of the program.
    ASSERT_EQ(boxes.size(), 2u);
    // A sixteenth of 20,000 is 1,250, which leaves 18,750. The new capacity is already stored when
    // the question is asked, as the last check shows.
    EXPECT_EQ(boxes[0].text, u"(malg4) MAX_UNIQUE_TOKENS4 (7) reduced to: 18750. Continue?");
    EXPECT_EQ(boxes[0].caption, u"Oops!");
    EXPECT_EQ(boxes[0].style & platform::MB_BUTTONS, platform::MB_YESNO);
    EXPECT_EQ(MAX4[SLOT], 18'750);
}

TEST_F(Collectors, MaintainerSeesEachMergeOfANumberedCollector) {
    platform::MemoryPane pane;
    // The global points to a local object, so it has to be cleared before the test returns. The
    // check in between is an EXPECT, which lets the test run on to that line even when it fails.
    g4_merge_report_pane = &pane;
    OPCOMMON[OPTC_MAINTAINER_CODE].value = 4242;
    OP[OPT_REGKEY].value = 4242;
    gmake4(3);
    for (int k = 0; k < 10; ++k) PutInG4(3, numbered("w", k));
    FinishGmake4(3);
    for (int k = 0; k < 30; ++k) PutInG4(3, numbered("v", k));
    // Merges the pending strings without finishing. The 10 and the 30 strings both stay below a
    // section of 100, so just the two explicit calls merge and report. The second finds 10 records
    // in a space for 1,000, hence 1.00%.
    g_to_g4(3);
    EXPECT_EQ(pane.text(),
              u"BIG ARRAY 3, loop 1, old perc 0.00%, old base: 0, 0 < 1000 (g - g_floor4) < "
              u"MAX_UNIQUE_TOKENS4\r"
              u"BIG ARRAY 3, loop 2, old perc 1.00%, old base: 10, 0 < 1000 (g - g_floor4) < "
              u"MAX_UNIQUE_TOKENS4\r");
    g4_merge_report_pane = nullptr;
}

TEST_F(Collectors, RawListOfTheSingleCollector) {
    const test::TempFolder folder("collectors_test");
    // The list is written to the working directory, so the test moves into a folder of its own
    // first.
    std::filesystem::current_path(folder.path());
    gmake1();
    for (const std::string& s : {cp("дума"), std::string("b"), cp("дума")}) PutInG(s);
    FinishGmake();
    write_raw(u"_words.txt");
    // The name given is a suffix, to which "raw" is added in front. Each line has a running
    // number, the string in its Windows-1251 bytes, two spaces, the count with a "c", and CR LF.
    EXPECT_EQ(test::read_file("raw_words.txt"), cp("1 дума  2c\r\n2 b  1c\r\n"));
}

}  // namespace
