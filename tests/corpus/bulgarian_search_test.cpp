// SPDX-License-Identifier: GPL-2.0-or-later
// The Bulgarian word search of the corpus on a miniature catalogue and sentence tables: which
// families the facts of a word admit, the hit lines with their summaries, the cancel request, the
// re-entry guard, the sentence hits and the name-family readers.
#include "corpus/bulgarian_search.h"

#include "corpus/sets/catalogue.h"
#include "corpus/state.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/text/char_tables.h"
#include "platform/backend.h"
#include "platform/memory_pane.h"
#include "tests/corpus/mini_catalogue.h"
#include "tests/support/pane_runs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using test::cp;
using test::pane_lines;
using strings = std::vector<std::string>;

// Probes the family numbers 0 to 68 one by one, so a family above 68 would go unnoticed here until
// the bound is raised.
std::set<int> admitted(const bg_word_facts& f) {
    std::set<int> families;
    for (int family = 0; family <= 68; ++family)
        if (family_admitted(f, family)) families.insert(family);
    return families;
}

// Both ends are included: range(30, 38) gives nine numbers.
std::set<int> range(int from, int to) {
    std::set<int> s;
    for (int n = from; n <= to; ++n) s.insert(n);
    return s;
}

std::set<int> joined(std::initializer_list<std::set<int>> parts) {
    std::set<int> s;
    for (const auto& p : parts) s.insert(p.begin(), p.end());
    return s;
}

TEST(BulgarianAdmission, TheFactsOfAWordChooseItsFamilies) {
    // A capitalised unknown word and a word known only as a proper name share this set of 23
    // families: 29, 30 to 38, 49 to 57, and four single ones.
    const std::set<int> names = joined({{29}, range(30, 38), range(49, 57), {60, 61, 63, 65}});
    // Expected for the noun, da verb and place cases on top of their own families. The proper-name
    // case does not get it: 8, 11, 12 and 62 are missing from names.
    const std::set<int> always{62, 29, 57, 60, 61, 63, 65, 11, 12, 8};
    bg_word_facts capitalised_unknown;
    capitalised_unknown.upper_first = true;
    bg_word_facts lower_unknown;
    // No flag is set, so this case also checks what default facts admit.
    bg_word_facts proper_only;
    proper_only.known = proper_only.proper_only = proper_only.upper_first = true;
    bg_word_facts noun;
    noun.known = noun.noun = true;
    bg_word_facts da_verb;
    da_verb.known = da_verb.verb_da = true;
    bg_word_facts place;
    place.known = place.place = true;
    struct Case {
        const char* name;
        bg_word_facts facts;
        std::set<int> families;
    };
    const Case cases[] = {
        {"capitalised unknown", capitalised_unknown, names},
        {"lower-case unknown", lower_unknown,
         [] {
             // 68 of the 69 probed families remain once 64 is taken out.
             std::set<int> all = range(0, 68);
             all.erase(64);
             return all;
         }()},
        {"known, proper names only", proper_only, names},
        {"known noun", noun, joined({always, range(0, 4), {17, 43, 5, 44, 6, 9}})},
        {"known da verb", da_verb, joined({always, {14, 48, 15, 16, 9, 24, 46}})},
        {"known place", place, joined({always, {33, 54}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(admitted(c.facts), c.families);
    }
}

// Adds to the miniature catalogue what a search writes to or reads from: a pane for the lines, a
// label for the status, and sentence tables whose text the fixture itself owns.
class BulgarianSearch : public test::MiniCatalogue {
protected:
    void SetUp() override {
        MiniCatalogue::SetUp();
        reset_corpus_state();
        init_ascii_LETTERS_arrays();
    }
    void TearDown() override {
        reset_corpus_state();
        MiniCatalogue::TearDown();
    }
    // Appends one sentence pair to a table. The table holds bare pointers into texts_ and
    // records_, so both must outlive every search that reads it.
    void pair(cs_array& tables, int table, const char* en, const char* bg) {
        auto& texts = texts_.emplace_back(cp(en), cp(bg));
        auto& records = records_[&tables[static_cast<std::size_t>(table)]];
        // The two full stops are kept apart from the texts; the sentence line prints them after
        // each half, as in "The cat sleeps. Котка спи."
        records.push_back({texts.first.c_str(), texts.second.c_str(), '.', '.'});
        // push_back may move the records to a new block, so the pointer is set again after each
        // one, together with the count.
        tables[static_cast<std::size_t>(table)].items = records.data();
        tables[static_cast<std::size_t>(table)].count = static_cast<std::int32_t>(records.size());
    }
    std::string status() const { return test::u8(label_.caption()); }

    platform::Window big_;
    // Declared after big_ and before where_, because members are built in this order and each
    // takes the address of an earlier one.
    platform::Window label_{&big_, 1207, platform::Kind::label};
    const bg_search_status where_{&big_, &label_};
    platform::MemoryPane pane_;

private:
    // A deque leaves its elements in place when it grows at the end. In a vector the strings would
    // move, and the c_str() pointers of short ones would dangle.
    std::deque<std::pair<std::string, std::string>> texts_;
    std::map<cs_glob_rec*, std::vector<arl3_rec>> records_;
};

// The word is filed in five sets, but only the two name sets may answer; the common, error and
// hard ones hold the same translation to show that they are passed over.
TEST_F(BulgarianSearch, ACapitalisedUnknownWordIsSearchedInTheNameFamiliesOnly) {
    file("c_c11", "ivan_common", "Иван");
    file("z_name1", "John", "Иван");
    file("c_r_name11", "Jack", "Иван Петров");
    file("c_error_en11", "ivan_error", "Иван");
    file("hard", "ivan_hard", "Иван");
    // printed is 1 although two hit lines follow, so it is not the number of hits; the status
    // carries that.
    EXPECT_EQ(search_BG_in_c_word(cp("Иван"), &pane_, where_).printed, 1);
    // A hit line is the set's label, the key, its translation and then the summary. The second one
    // shows that a word inside a longer translation counts too.
    EXPECT_EQ(pane_lines(pane_), (strings{"", "Иван:", "name: John Иван Иван (име)",
                                          "r name11: Jack Иван Петров Иван Петров (име)"}));
    EXPECT_EQ(status(), "DONE! (2)");
    EXPECT_EQ(fg_BG_in_c_running, 0);
}

TEST_F(BulgarianSearch, ALowerCaseUnknownWordIsSearchedEverywhereButTheLeftOutSets) {
    file("c_c11", "cat", "котка");
    file("c_da11", "cat_v", "котка");
    file("all_fem", "cat_f", "котка");
    file("hard3", "cat_h", "котка");
    file("c_error_en11", "cat_e", "котка");
    file("c_c12", "tomcat", "котарак");  // not the whole word
    EXPECT_EQ(search_BG_in_c_word(cp("котка"), &pane_, where_).printed, 1);
    EXPECT_EQ(pane_lines(pane_),
              (strings{"", "котка:", "11: cat котка котка n", "da11: cat v котка котка v"}));
}

// gl_cancel set before the call is no request to stop: the common set, skipped for this same word
// without the flag, now gives a line. The search uses the flag up and leaves it at 0.
TEST_F(BulgarianSearch, TheCancelFlagAtTheStartLiftsTheFilter) {
    file("c_c11", "ivan_common", "Иван");
    file("z_name1", "John", "Иван");
    gl_cancel = 1;
    search_BG_in_c_word(cp("Иван"), &pane_, where_);
    EXPECT_EQ(pane_lines(pane_),
              (strings{"", "Иван:", "11: ivan common Иван Иван n", "name: John Иван Иван (име)"}));
    EXPECT_EQ(gl_cancel, 0);
}

TEST_F(BulgarianSearch, EscDuringTheSetsEndsTheWalkButNotTheBulkLinesAndSentences) {
    file("c_c11", "cat", "котка");
    file("c_c12", "puss", "котка");
    test::TestList bulk;
    bulk.add("kitty", cp("котка"));
    bulk.install(b_glob[LIST_B_ENGLISH_BULGARIAN]);
    pair(cs_glob, 0, "The cat sleeps", "Котка спи");
    // The first set's event is Esc: the walk stops before the second set.
    bool pumped = false;
    // The event is only queued here and runs when the search pumps events, so the flag goes up
    // after the search has begun.
    platform::post_event([&] {
        pumped = true;
        gl_cancel_BG_in_c = 1;
    });
    EXPECT_EQ(search_BG_in_c_word(cp("котка"), &pane_, where_).printed, 1);
    EXPECT_TRUE(pumped);
    // The count covers hits from the sets alone: it is 0 although a bulk line and a sentence were
    // printed.
    EXPECT_EQ(status(), "BG CANCELED! (0)");
    EXPECT_EQ(gl_cancel_BG_in_c, 0);
    const strings lines = pane_lines(pane_);
    // The bulk line comes before the blank line and the heading. The sentence matches "Котка" for
    // "котка", so case does not count there.
    EXPECT_EQ(lines, (strings{"bulk: kitty котка", "", "котка:", "-------- sentence --------",
                              "s11: The cat sleeps. Котка спи."}));
}

TEST_F(BulgarianSearch, ASearchStartedInsideARunningOneLeavesTheGuardSet) {
    file("c_c11", "cat", "котка");
    // Starts at -1 so that an event that never ran cannot pass for the inner search's 0.
    int inner = -1;
    platform::post_event([&] {
        // Runs while the outer search is at work. The inner call must return without printing and
        // without clearing the guard, which the outer search still needs and clears at its own
        // end.
        inner = search_BG_in_c_word(cp("котка"), &pane_, where_).printed;
        EXPECT_EQ(fg_BG_in_c_running, 1);
    });
    EXPECT_EQ(search_BG_in_c_word(cp("котка"), &pane_, where_).printed, 1);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(fg_BG_in_c_running, 0);
    EXPECT_EQ(pane_lines(pane_), (strings{"", "котка:", "11: cat котка котка n"}));
}

TEST_F(BulgarianSearch, TheHitLineColoursAndASummaryThatIsOnlyTheTranslation) {
    file("c_c11", "cat", "котка");
    file("c_c11", "kit", "коте");
    // Contains the word as part of a longer translation, so it gives the second hit line and makes
    // the summary differ from "коте" alone.
    file("c_c21", "kit", "малко коте");
    EXPECT_EQ(search_BG_in_c_word(cp("коте"), &pane_, where_).printed, 1);
    const strings lines = pane_lines(pane_);
    // Stops the test here on a wrong count, since the lines are indexed below.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "коте:");
    EXPECT_EQ(lines[2].rfind("11: kit коте ", 0), 0u) << lines[2];  // the summary follows
    const strings runs = test::pane_line_runs(pane_);
    EXPECT_TRUE(test::has_run(runs, "0000FF:коте:")) << testing::PrintToString(runs);
    EXPECT_TRUE(test::has_run(runs, "FF3800 b:коте")) << testing::PrintToString(runs);

    // A summary that is the translation itself is not shown; one of its length but other text
    // is (the first abbreviation set lacks "zz", so that family adds nothing to the summary).
    pane_.set_text(u"");
    file("c_abbm12", "zz", "котка мачка");
    file("c_abbf11", "zz", "мачка котка");
    EXPECT_EQ(search_BG_in_c_word(cp("мачка"), &pane_, where_).printed, 1);
    // "котка мачка" and "мачка котка" are both 11 characters long, so comparing lengths alone
    // would also drop the summary of the first line.
    EXPECT_EQ(pane_lines(pane_), (strings{"", "мачка:", "abbm12: zz котка мачка мачка котка",
                                          "abbf11: zz мачка котка"}));
}

TEST_F(BulgarianSearch, OneLetterAndShorterAreNotSearched) {
    // Filed so that a search for "и" would have something to find; the empty pane then shows that
    // not even a heading was written.
    file("c_c11", "and", "и");
    EXPECT_EQ(search_BG_in_c_word(cp("и"), &pane_, where_).printed, 0);
    EXPECT_EQ(search_BG_in_c_word("", &pane_, where_).printed, 0);
    EXPECT_EQ(pane_.length(), 0);
    EXPECT_EQ(fg_BG_in_c_running, 0);
}

TEST_F(BulgarianSearch, TheHitsComeBackWithTheirKeysInTheOrderPrinted) {
    // Filed before c_c11 on purpose: the keys must still come back as cat, then puss, following
    // the sets and not the order of filing.
    file("c_c12", "puss", "котка");
    file("c_c11", "cat", "котка");
    file("c_c11", "kitty", "котенце");
    const bg_search_hits hits = search_BG_in_c_word(cp("котка"), &pane_, where_);
    EXPECT_TRUE(hits.ran);
    EXPECT_EQ(hits.keys, (strings{"cat", "puss"}));
    EXPECT_FALSE(search_BG_in_c_word(cp("и"), &pane_, where_).ran);
}

TEST_F(BulgarianSearch, TheNameFamilyReaders) {
    // An ordinary set with the same key, which the name reader must pass over: the answer below
    // comes from z_name2.
    file("c_c11", "John", "Джон");
    file("z_male1", "John", "Джон");
    file("z_name2", "John", "Йоан");
    file("c_abbm11", "Dr", "Джон");
    // The lower-case key finds "John", so case does not count; a key without a name record gives
    // null, as "Mary" does.
    const arl_rec* r = first_bg_word_from_c("john");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(test::u8_of_cp(r->value), "Йоан");  // z_name2 comes before z_male1
    EXPECT_EQ(first_bg_word_from_c("Mary"), nullptr);
    std::string keys;
    get_EN_from_BG_in_c_word(cp("Джон"), keys);
    // Position 0 means that the text opens with the abbreviation block; the male name's block need
    // only follow somewhere later.
    EXPECT_EQ(test::u8_of_cp(keys).find("/Dr 600K abbm11:\r\n"), 0u) << test::u8_of_cp(keys);
    EXPECT_NE(test::u8_of_cp(keys).find("\r\n/John 600K male: Джон n; "), std::string::npos)
        << test::u8_of_cp(keys);
}

}  // namespace
