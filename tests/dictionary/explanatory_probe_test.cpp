// SPDX-License-Identifier: GPL-2.0-or-later
// The maintainer's probe of the explanatory dictionary on a fixture list: the stress mark at every
// place and the series of endings, the headings of further lemmas, the second pass over the forms
// of a word the main list lacks, the layout of an entry, and the cancel flag.
#include "dictionary/explanatory_probe.h"

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/store/word_store.h"
#include "foundation/text/collectors.h"
#include "platform/memory_pane.h"
#include "tests/morphology/full_form_fixture.h"
#include "tests/support/literals.h"
#include "tests/support/pane_runs.h"
#include "tests/support/test_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::cp;
using test::pane_lines;
using strings = std::vector<std::string>;

class ExplanatoryProbe : public test::FullFormTest {
protected:
    void SetUp() override {
        FullFormTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        // The key in OP equals the code in OPCOMMON, which puts the probe in maintainer mode. The
        // last test sets the key to 0 and the probe then writes nothing.
        OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
        OP[OPT_REGKEY].value = 4711;
        set_gmake4_limits();
    }
    void explanatory(test::TestList list) {
        explanatory_ = std::move(list);
        explanatory_.install(b_glob[LIST_B_BULGARIAN_M]);
    }
    void main_list(test::TestList list) {
        main_ = std::move(list);
        main_.install(b_glob[LIST_B_BULGARIAN]);
    }
    void probe(const char* utf8_key) {
        lookup_windows w;
        w.text_bottom = &bottom_;
        lookup_panes panes;
        panes.primary_is = LookupPane::text_left;
        panes.primary = &primary_;
        print_explanatory_entries(cp(utf8_key), LookupSource::text_right, w, panes, false);
    }

    // Declared before the panes because they take its address: members are built in this order and
    // destroyed in the reverse one.
    platform::Window window_;
    platform::MemoryPane primary_{&window_};
    platform::MemoryPane bottom_{&window_};
    test::TestList explanatory_, main_;
};

TEST_F(ExplanatoryProbe, TheEndingSeries) {
    const auto endings = probe_endings();
    EXPECT_EQ(endings[0], "");
    EXPECT_EQ(endings[8], "2.");                      // ending 9
    EXPECT_EQ(test::u8_of_cp(endings[23]), "_СЕ1.");  // ending 24
    EXPECT_EQ(test::u8_of_cp(endings[32]), "_СИ.");
}

// The bare key котка has to reach ко`тка2., with a stress mark after the о and the ending 2., and
// смея has to reach смея_СЕ1. An entry without a value still prints, with a note in place of its
// text.
TEST_F(ExplanatoryProbe, AHeadwordWithItsMarkAndHomonymNumberIsFound) {
    main_list({{"котка", std::nullopt}, {"смея", std::nullopt}});
    explanatory({{"ко`тка2.", "домашно животно"}, {"смея_СЕ1.", std::nullopt}});
    probe("котка");
    EXPECT_EQ(pane_lines(primary_), (strings{"тълковен:", "ко`тка2. домашно животно", ""}));
    EXPECT_EQ(pane_lines(bottom_), pane_lines(primary_));
    EXPECT_EQ(primary_.selection().start, 0);
    const strings runs = test::pane_runs(primary_);
    EXPECT_TRUE(test::has_run(runs, "878787:тълковен:")) << testing::PrintToString(runs);

    primary_.set_text(u"");
    probe("смея");
    EXPECT_EQ(pane_lines(primary_), (strings{"тълковен:", "смея_СЕ1. (липсва коментар)", ""}));
}

TEST_F(ExplanatoryProbe, ASecondLemmaComesUnderItsOwnHeading) {
    // пера can be a form of перо or a lemma itself, so two entries answer one key. Each takes
    // three lines, heading, entry and blank, which gives the six lines expected below.
    load_analyses({{"пера", "перо", 41, 1}, {"пера", "пера", 41, 0}});
    main_list({{"пера", std::nullopt}});
    explanatory({{"перо", "писец"}, {"пера", "глагол"}});
    probe("пера");
    const strings lines = pane_lines(primary_);
    ASSERT_EQ(lines.size(), 6u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "тълковен:");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "тълковен (друга лема):");
}

TEST_F(ExplanatoryProbe, TheFormsOfAnUnlistedWordComeOnlyWhenItFindsNothing) {
    // No main list is installed here, so котки counts as unlisted. It has no entry of its own
    // either, and the probe goes on to its form котка.
    explanatory({{"котка", "животно"}});
    probe("котки");
    EXPECT_EQ(pane_lines(primary_), (strings{"тълковен:", "котка животно", ""}));

    primary_.set_text(u"");
    // Now котки has an entry, so котка is no longer reached although it is still in the list.
    explanatory({{"котка", "животно"}, {"котки", "мн.ч."}});
    probe("котки");
    EXPECT_EQ(pane_lines(primary_), (strings{"тълковен:", "котки мн.ч.", ""}));
}

TEST_F(ExplanatoryProbe, AnEntryIsLaidOutBySenses) {
    main_list({{"ток", std::nullopt}});
    // The sign 1. turns into #. on a new line, while 2. stays within the line; # and @ each open a
    // line of their own.
    explanatory({{"ток", "1. електричество 2. пета # на обувка @ израз"}});
    probe("ток");
    EXPECT_EQ(pane_lines(primary_), (strings{"тълковен:", "ток", "#. електричество 2. пета",
                                             "# на обувка", "@ израз", ""}));
}

TEST_F(ExplanatoryProbe, NothingWhileCancelIsSetOrOutsideMaintainerMode) {
    main_list({{"котка", std::nullopt}});
    explanatory({{"котка", "животно"}});
    // Each condition is tried alone: cancel is set while the key still matches, then cleared
    // before the key is zeroed, or the second check would pass for the wrong reason.
    gl_cancel = 1;
    probe("котка");
    EXPECT_EQ(primary_.length(), 0);
    gl_cancel = 0;
    OP[OPT_REGKEY].value = 0;
    probe("котка");
    EXPECT_EQ(primary_.length(), 0);
}

}  // namespace
