// SPDX-License-Identifier: GPL-2.0-or-later
// The stress colouring of the text as it is read, on the start folder the build assembles: the
// exceptions of the two- and three-word table that read the analysis of the words around, and
// the adjective flags they rest on.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/stress/adjective_flags.h"
#include "engine/live_stress.h"
#include "engine/state.h"
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/test_list.h"
#include "tests/support/token_filler.h"
#include "session/startup.h"
#include "session/state.h"

namespace {

using test::cp;

class RealStress : public test::RealStartTest {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        gl_TEXT_COLORING = 1;
    }
};

// ---- adjective flags ----

struct flags_case {
    const char* word;
    int distance;
    adjective_flags expected;
};

// Sets adj in any case, so a row names just the flags beyond it. A word that is no adjective is
// expected as F{} instead.
adjective_flags flags(std::initializer_list<bool adjective_flags::*> set) {
    adjective_flags f;
    f.adj = true;
    for (bool adjective_flags::*member : set) f.*member = true;
    return f;
}

// Serves the failure message. Names come out in table order, each followed by a blank, as in "adj
// pl pl_def "; a flag left out of the table would not be shown.
std::string shown(const adjective_flags& f) {
    std::string out;
    const std::pair<bool adjective_flags::*, const char*> names[] = {
        {&adjective_flags::adj, "adj"},
        {&adjective_flags::special, "special"},
        {&adjective_flags::special0, "special0"},
        {&adjective_flags::pl, "pl"},
        {&adjective_flags::pl_indef, "pl_indef"},
        {&adjective_flags::pl_def, "pl_def"},
        {&adjective_flags::sg, "sg"},
        {&adjective_flags::m, "m"},
        {&adjective_flags::m_def, "m_def"},
        {&adjective_flags::f, "f"},
        {&adjective_flags::f_def, "f_def"},
        {&adjective_flags::n, "n"},
        {&adjective_flags::n_def, "n_def"}};
    for (const auto& [member, name] : names)
        if (f.*member) out += std::string(name) + " ";
    return out;
}

using F = adjective_flags;

// "български" comes twice because the distance changes the answer: at 1 it is both plural and
// masculine singular, at 2 it is an indefinite plural.
TEST_F(RealStress, AdjectiveFlagsGiveNumberGenderAndArticle) {
    const flags_case cases[] = {
        {"новите", 2, flags({&F::pl, &F::pl_def})},
        {"нови", 3, flags({&F::pl, &F::pl_indef})},
        {"по-новите", 2, flags({&F::pl, &F::pl_def})},
        {"новия", 1, flags({&F::sg, &F::m, &F::m_def})},
        {"нов", 4, flags({&F::sg, &F::m})},
        {"новата", 1, flags({&F::sg, &F::f, &F::f_def})},
        {"ново", 2, flags({&F::sg, &F::n})},
        {"самия", 1, flags({&F::sg, &F::m_def})},
        {"български", 1, flags({&F::special, &F::special0, &F::pl, &F::sg, &F::m})},
        {"български", 2, flags({&F::special, &F::pl, &F::pl_indef})},
        {"къща", 1, F{}},
        {"тичам", 1, F{}},
    };
    for (const flags_case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.distance));
        const adjective_flags got = adjective_flags_of(cp(c.word), c.distance);
        EXPECT_TRUE(got == c.expected) << shown(got) << "instead of " << shown(c.expected);
    }
}

// ---- the table's exceptions ----

// A text whose last word is W0, with the next word of the text after it.
class colouring_window {
public:
    // The records hold bare pointers into seps_ and words_. These are deques because appending
    // leaves earlier elements in place, while a growing vector could move the strings and leave
    // the pointers dangling. The window points into this object as well, so a copy would still
    // refer to the source's records.
    colouring_window(const char* utf8, const char* next_utf8) : next_(cp(next_utf8)) {
        test::cut_tokens(cp(utf8),
                         [&](std::string_view sep, std::string_view word, std::int32_t at) {
                             // A separator with no word after it must not become a record, or it
                             // would take the place of W0.
                             if (word.empty()) return;
                             seps_.emplace_back(sep);
                             words_.emplace_back(word);
                             records_.push_back({words_.back().c_str(), seps_.back().c_str(), at});
                         });
        // Waits until the records are complete, as a growing vector may move them. The last word
        // comes first: for "Той ми спомена" w[0] is "спомена" and w[2] is "Той".
        for (std::size_t k = 0; k < window_.w.size() && k < records_.size(); ++k)
            window_.w[k] = &records_[records_.size() - 1 - k];
        window_.next_word = next_;
    }
    // The stressed letter the table lookup gives W-k (its index in the word), or -1.
    int stressed_letter(int k) const {
        // k must name a word the text has, because the slot is dereferenced straight away.
        const sen_rec* r = window_.w[static_cast<std::size_t>(k)];
        // Paints are placed in the whole text, so the word's offset is subtracted: in "Той прави
        // бели" the last word starts at 10, and a paint at 13 gives letter 3. Paints longer than
        // one letter are passed over.
        for (const pane_paint& p : live_stress_paints(window_, false))
            if (p.length == 1 && p.start >= r->offset &&
                p.start < r->offset + static_cast<std::int32_t>(std::string_view(r->word).size()))
                return p.start - r->offset;
        return -1;
    }

private:
    std::string next_;
    std::deque<std::string> seps_;
    std::deque<std::string> words_;
    std::vector<sen_rec> records_;
    live_stress_window window_;
};

struct lookup_case {
    const char* text;
    const char* next;
    int k;       // the word the entry is for: W-k
    int letter;  // the stressed letter it gets, -1 for none
};

class TableExceptions : public RealStress {
protected:
    void SetUp() override {
        RealStress::SetUp();
        table_.install(b_glob[LIST_B_STR_CONCAT_NO]);
    }
    static void expect(std::initializer_list<lookup_case> cases) {
        for (const lookup_case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " | " + c.next);
            EXPECT_EQ(colouring_window(c.text, c.next).stressed_letter(c.k), c.letter);
        }
    }

    // The leading digit tells which word of the key gets the stress, and the backtick stands
    // before the stressed letter. Thus "2прави_бели" with "@@бел`и" gives index 3 in the second
    // word, and "1мини_има" with "@@м`ини" index 1 in the first.
    test::TestList table_{{"2прави_бели", "@@бел`и"},        {"2ми_спомена", "@@спомен`а"},
                          {"2отново_спомена", "@@спомен`а"}, {"1мини_има", "@@м`ини"},
                          {"1мини_са_тук", "@@м`ини"},       {"2се_заеми", "@@заем`и"}};
};

// The same entry matches in each row and the next word decides: the noun "ризи" cancels the
// stress, even with a stress mark inside it, while "на" or no word keeps it.
TEST_F(TableExceptions, WhiteBeforeANounIsNoMischief) {
    expect({
        {"Той прави бели", "ризи", 0, -1},
        {"Той прави бели", "", 0, 3},
        {"Той прави бели", "на", 0, 3},
        {"Той прави бели", "ри`зи", 0, -1},
    });
}

// The word before "ми" decides here: after "каза" or "паметта" the entry gives no stress, after
// "Той" or "спомням" it does.
TEST_F(TableExceptions, SpomenaAfterAShortPronounAndAVerbIsTheVerb) {
    expect({
        {"Той ми спомена", "", 0, 6},
        {"каза ми спомена", "", 0, -1},
        {"спомням ми спомена", "", 0, 6},
        {"паметта ми спомена", "", 0, -1},
    });
}

// No planted key contains "ли", so the expected 2 is not read from an entry; the 6 in the last row
// is, from "2отново_спомена".
TEST_F(TableExceptions, SpomenaAfterLiAndOtnovoIsStressedOnItsO) {
    expect({
        {"Той каза ли спомена", "", 0, -1},
        {"Той ви ли спомена", "", 0, 2},
        {"домът ли спомена", "", 0, 2},
        {"каза отново спомена", "", 0, 6},
    });
}

// k is 2 in the rows with "са тук" because two words follow "мини" there. "Мини" and "мини" after
// "аз и" differ in the capital alone, and that is enough to cancel the stress.
TEST_F(TableExceptions, MiniAfterAPluralIsTheNoun) {
    expect({
        {"в новите мини има", "", 1, -1},
        {"тези ми мини има", "", 1, -1},
        {"новите ми мини има", "", 1, -1},
        {"аз и Мини има", "", 1, -1},
        {"аз и мини има", "", 1, 1},
        {"новите мини има", "", 1, 1},  // the chain is too short to tell
        {"новите мини са тук", "", 2, -1},
        {"тези ми мини са тук", "", 2, -1},
        {"и мини са тук", "", 2, 1},
    });
}

// The rows differ by one comma, which reaches the check through the separator kept in the word
// records.
TEST_F(TableExceptions, AParticipleCountsOnlyJoinedByAWhiteSeparator) {
    expect({
        {"решил се заеми", "", 0, -1},
        {"решил, се заеми", "", 0, 4},
    });
}

}  // namespace
