// SPDX-License-Identifier: GPL-2.0-or-later
// The paradigm table on the Qt half, headless: the same text, colours and weights as in memory.
#include "stress/word/paradigm_print.h"

#include "foundation/store/word_store.h"
#include "platform/memory_pane.h"
#include "tests/speller/speller_fixture.h"
#include "tests/support/pane_runs.h"
#include "tests/support/qt_pane_holder.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using ParadigmPrintQt = SpellerTest;

TEST_F(ParadigmPrintQt, TableOnTheQtPaneIsTheTableInMemory) {
    load(
        "жена 41\nдом 1\nкъща 41\nмама 41\nшапка 41\nочи 1\nщастие 1\nследен 76\nхубав 76\n"
        "добър 80\nвинаги 188\nчета 145az\n");
    TestList main{{"жена", "100"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    QtPaneTraits::Holder qt;
    platform::MemoryPane memory;
    PrintTypeFormsToRe(u"жена", ROW_41, "41", &memory);
    PrintTypeFormsToRe(u"жена", ROW_41, "41", &qt.pane());
    EXPECT_EQ(pane_lines(qt.pane()), pane_lines(memory));
    EXPECT_EQ(pane_runs(qt.pane()), pane_runs(memory));
    EXPECT_TRUE(has_run(pane_runs(qt.pane()), "FF00AB b: тип 41, същ. ж.р."));
}

}  // namespace
}  // namespace test
