// SPDX-License-Identifier: GPL-2.0-or-later
// The maintainer's corpus filing: the writer call of every filing command, checked against the
// names and families of c_glob; the nine filing menus as built; the filing buttons, their right
// clicks and the menu buttons with recording writers; "C"; and the right clicks of a normal run,
// which file nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/mini_corpus.h"
#include "foundation/base/options.h"
#include "ui/window_handles.h"
#include "foundation/store/word_store.h"
#include "platform/memory_backend.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/corpus_filing.h"
#include "ui/result_clicks.h"
#include "ui/window_state.h"

namespace {

using test::mem;
using test::u8;
using Writer = filing_call::Writer;

// Arguments land in the fields a, b and c in this order, so set_call(9, 1, 0) means set 9, filed
// as a whole synset, without the lower flag.
constexpr filing_call set_call(int set, int whole, int lower) {
    return {Writer::c, set, whole, lower};
}
// The third field stays 0 because call_text prints only the slot and the group for this writer.
constexpr filing_call table_call(int slot, int group) { return {Writer::cs, slot, group, 0}; }

// Turns a call into the text that the expectations compare, printing only the fields its writer
// uses: set_call(419, 1, 0) becomes "c 419 1 0" and table_call(8, 3) becomes "cs 8 3". The
// recording writers build their log entries with it too, so a change of format here also changes
// every expected string in the button tests.
std::string call_text(const filing_call& f) {
    switch (f.writer) {
        case Writer::c:
            return "c " + std::to_string(f.a) + " " + std::to_string(f.b) + " " +
                   std::to_string(f.c);
        case Writer::cs:
            return "cs " + std::to_string(f.a) + " " + std::to_string(f.b);
        case Writer::en:
            return "en " + std::to_string(f.a);
        case Writer::none:
            break;
    }
    return "none";
}

TEST(FilingCommands, TheIdsGiveTheirWriterCalls) {
    // The ids sit on the edges of the ranges. Those from 9693 on are sentence-table commands in
    // four blocks: 9693 to 9714 are slots 0 to 21 of group 0, 9715 to 9723 slots 0 to 8 of group
    // 3, 9724 to 9745 group 1, and 9746 to 9767 group 2. 8989 and 9768 lie just outside and must
    // give no writer.
    const struct {
        int id;
        filing_call call;
    } cases[] = {
        {8990, set_call(0, 1, 0)},
        {8991, set_call(0, 0, 0)},
        {8992, set_call(1, 0, 0)},
        {9000, set_call(9, 1, 0)},
        {9282, set_call(419, 1, 0)},
        {9451, set_call(133, 0, 0)},
        {9568, set_call(235, 0, 0)},
        {9692, set_call(318, 0, 0)},
        {9693, table_call(0, 0)},
        {9714, table_call(21, 0)},
        {9715, table_call(0, 3)},
        {9723, table_call(8, 3)},
        {9724, table_call(0, 1)},
        {9746, table_call(0, 2)},
        {9767, table_call(21, 2)},
        {8989, {}},
        {9768, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(call_text(filing_call_of(c.id)), call_text(c.call)) << c.id;
}

// A set is the first of its synset when the set before it belongs to another family or synset.
bool first_of_synset(const std::array<c_glob_rec, C_GLOB_CT>& sets, int s) {
    // Set 0 has no set before it, and the index s - 1 below would wrap round to a huge value.
    if (s == 0) return true;
    const c_glob_rec& a = sets[static_cast<std::size_t>(s - 1)];
    const c_glob_rec& b = sets[static_cast<std::size_t>(s)];
    // Both fields count: a synset number that comes again in the next family still starts a new
    // synset.
    return a.family != b.family || a.synset != b.synset;
}

// The rows follow the menus, so a slip in one number would file silently into a wrong set: every
// row's first and last set carry the names the menus mean, every set its row's family, every
// whole-synset command the first set of a synset, and no set is filed by two commands.
TEST(FilingCommands, EveryRowFilesIntoTheSetsItNames) {
    const auto sets = make_c_glob();
    // One entry for each filing row, in id order: the row's first id, the names of its first and
    // last set, and the lowest and highest family its sets may have. Most rows stay in one family;
    // the row at 9037, for instance, spans families 1 to 4.
    const struct {
        int first_id;
        const char* first;
        const char* last;
        int family_low;
        int family_high;
    } rows[] = {
        {8990, "c_c11", "c_c83", 0, 0},
        {9037, "c_c2", "c_c5", 1, 4},
        {9041, "c_two11", "c_two34", 5, 5},
        {9056, "c_three11", "c_three34", 6, 6},
        {9071, "c_adj11", "c_adj53", 7, 7},
        {9115, "c_adj_post11", "c_adj_post32", 9, 9},
        {9130, "c_one11", "c_one34", 42, 42},
        {9145, "c_not11", "c_not42", 60, 60},
        {9163, "c_notnot11", "c_notnot18", 61, 61},
        {9172, "c_notreal11", "c_notreal31", 62, 62},
        {9183, "c_r_n11", "c_r_misc24", 43, 57},
        {9268, "c_misc11", "c_misc34", 29, 29},
        {9287, "c_prep11", "c_prep42", 25, 25},
        {9302, "c_conj11", "c_pron51", 26, 28},
        {9337, "c_vn11", "c_vn42", 17, 17},
        {9352, "z_name1", "z_name8", 30, 30},
        {9361, "z_male1", "z_male6", 31, 31},
        {9368, "z_fem1", "z_fem8", 32, 32},
        {9377, "z_place1", "z_place6", 33, 33},
        {9384, "z_prop1", "z_prop5", 34, 34},
        {9390, "z_cult1", "z_cult4", 35, 35},
        {9395, "z_tran1", "z_tran4", 36, 36},
        {9400, "z_candidate1", "z_candidateM4", 37, 38},
        {9406, "c_abbm11", "c_abbpl12", 18, 21},
        {9414, "all_fem", "all_pl", 39, 41},
        {9417, "c_error_bg11", "c_susp_en22", 63, 65},
        {9440, "c_num11", "c_num14", 22, 22},
        {9445, "c_num21", "c_num24", 23, 23},
        {9450, "c_adv11", "c_adv53", 10, 10},
        {9488, "c_adv_when11", "c_adv_when26", 11, 11},
        {9505, "c_adv_where11", "c_adv_where32", 12, 12},
        {9519, "c_az11", "c_az63", 13, 13},
        {9567, "c_da11", "c_da63", 14, 14},
        {9615, "c_attr11", "c_attr33", 24, 24},
        {9631, "c_advadj11", "c_advadj34", 8, 8},
        {9646, "c_se11", "c_se36", 15, 15},
        {9679, "c_si11", "c_si26", 16, 16},
    };
    const auto table = filing_rows();
    // Stops the test on a mismatch, because the loop uses one index for both tables and would
    // otherwise read past the end of the shorter one.
    ASSERT_EQ(table.size(), std::size(rows));
    // Maps a set to the command that files into it alone. Whole-synset commands never enter it,
    // since they share their set with a single-set command: 8990 and 8991 both give set 0.
    std::map<int, int> filed_by;
    // The id the next row has to start with. It moves to last_id + 1 after each row, so a gap or
    // an overlap shows up at the following row.
    int next_id = FILING_FIRST;
    for (std::size_t r = 0; r < table.size(); ++r) {
        const filing_row& row = table[r];
        SCOPED_TRACE(row.first_id);
        EXPECT_EQ(row.first_id, rows[r].first_id);
        EXPECT_EQ(row.first_id, next_id) << "the rows cover the ids without a gap";
        next_id = row.last_id + 1;
        const filing_call first = filing_call_of(row.first_id);
        const filing_call last = filing_call_of(row.last_id);
        EXPECT_EQ(sets[static_cast<std::size_t>(first.a)].name, rows[r].first);
        EXPECT_EQ(sets[static_cast<std::size_t>(last.a)].name, rows[r].last);
        // filing_call_of has to arrive by itself at the last set the row declares; a whole-synset
        // command too many or too few within the row would shift this result.
        EXPECT_EQ(last.a, row.last_set) << "the walk ends on the row's last set";
        // The last single set seen in this row, or -1 before the first one. It starts afresh for
        // each row, since the sets of one row need not follow on from those of the row before.
        int previous = -1;
        for (int id = row.first_id; id <= row.last_id; ++id) {
            const filing_call f = filing_call_of(id);
            // An assertion rather than an expectation, because f.a is used as an index into the
            // sets right after it.
            ASSERT_EQ(f.writer, Writer::c) << id;
            const c_glob_rec& set = sets[static_cast<std::size_t>(f.a)];
            EXPECT_GE(set.family, rows[r].family_low) << id;
            EXPECT_LE(set.family, rows[r].family_high) << id;
            EXPECT_EQ(f.c, 0) << id;
            // A whole-synset command only has to point at the start of a synset. It leaves the
            // loop step here, so it neither advances the run of single sets nor counts as a second
            // command for the same set.
            if (f.b == 1) {
                EXPECT_TRUE(first_of_synset(sets, f.a)) << id;
                continue;
            }
            if (previous >= 0) {
                // Single sets go up one by one even across a whole-synset command between them:
                // 8991 gives set 0, 8992 gives set 1, and 9000, which files set 9 as a whole, does
                // not break the run.
                EXPECT_EQ(f.a, previous + 1) << id;
            }
            previous = f.a;
            // emplace keeps an entry that is already there, so on a duplicate the iterator still
            // points at the earlier command and the message can name both ids.
            const auto [at, fresh] = filed_by.emplace(f.a, id);
            EXPECT_TRUE(fresh) << "set " << f.a << " is filed by " << at->second << " and " << id;
        }
    }
    // After the last row the walk must stand on the first sentence-table id, so the rows and the
    // loop below together cover everything from FILING_FIRST to FILING_LAST.
    EXPECT_EQ(next_id, FILING_LAST_SET + 1);
    std::set<std::pair<int, int>> tables;
    for (int id = FILING_LAST_SET + 1; id <= FILING_LAST; ++id) {
        const filing_call f = filing_call_of(id);
        ASSERT_EQ(f.writer, Writer::cs) << id;
        // Group 3 has a slot limit of its own; the other groups share gl_csct.
        EXPECT_LT(f.a, f.b == 3 ? gl_cs_bulk_ct : gl_csct) << id;
        // The slot and the group together make a target: slot 0 occurs in every group, but each
        // pair may be filed by one command only.
        EXPECT_TRUE(tables.emplace(f.a, f.b).second) << id;
    }
}

TEST(FilingCommands, TheNotSetsAndTheFirstRMiscSetAreLookedUpAfterwards) {
    for (int id = FILING_FIRST; id <= FILING_LAST; ++id) {
        // 9145 to 9182 are the three rows of families 60 to 62; the row after them starts at 9183.
        // 9260 lies inside that next row and stands alone. The loop visits every id, so a lookup
        // too many fails as surely as a missing one.
        const bool expected = (id >= 9145 && id <= 9182) || id == 9260;
        EXPECT_EQ(lookup_after_filing(id), expected) << id;
    }
}

// ---- the menus ----

class FilingMenus : public ::testing::Test {
protected:
    // The menus are globals that this call fills, so each test builds them for itself and resets
    // the UI state afterwards.
    void SetUp() override { build_filing_menus(); }
    void TearDown() override { reset_ui_state(); }
};

// Separators are counted apart from items, and a menu with at least one item has at least one
// column.
struct menu_shape {
    int items = 0;
    int separators = 0;
    int columns = 0;
};

// Counts columns by their first items. The first item opens column one whether or not it carries a
// break, and each later break opens another: three items with a break on the third give two
// columns. A separator never opens a column.
menu_shape shape_of(const platform::Menu& menu) {
    menu_shape s;
    for (const platform::MenuItem& item : menu) {
        if (item.type == platform::MenuItem::Type::separator) {
            ++s.separators;
            continue;
        }
        ++s.items;
        if (item.column_break || s.columns == 0) ++s.columns;
    }
    return s;
}

// Returns the id of every item with exactly this label, in menu order. Comparing the result with a
// vector of one id therefore also proves that the label occurs once in that menu.
std::vector<int> ids_of(const platform::Menu& menu, std::u16string_view label) {
    std::vector<int> out;
    for (const platform::MenuItem& item : menu) {
        if (item.label == label) out.push_back(item.id);
    }
    return out;
}

TEST_F(FilingMenus, EachMenuHasItsItemsSeparatorsAndColumns) {
    // Each shape lists items, separators and columns. The menus are held by reference, so the
    // cases see the globals as SetUp built them.
    const struct {
        const char* name;
        const platform::Menu& menu;
        menu_shape shape;
    } cases[] = {
        {"hMenuVerbDa", hMenuVerbDa, {42, 0, 5}}, {"hMenuVerbSe", hMenuVerbSe, {42, 0, 5}},
        {"hMenuVerb", hMenuVerb, {126, 5, 8}},    {"hMenuC", hMenuC, {70, 5, 6}},
        {"hMenuAdj", hMenuAdj, {136, 10, 7}},     {"hMenuAdv", hMenuAdv, {33, 0, 5}},
        {"hMenuOne", hMenuOne, {74, 14, 5}},      {"hMenuMisc", hMenuMisc, {296, 18, 9}},
        {"hMenuCs", hMenuCs, {75, 6, 3}},
    };
    // Collects the ids of all nine menus. An id that several menus offer counts once, which is why
    // the total below is smaller than the sum of the item counts.
    std::set<int> ids;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const menu_shape s = shape_of(c.menu);
        EXPECT_EQ(s.items, c.shape.items);
        EXPECT_EQ(s.separators, c.shape.separators);
        EXPECT_EQ(s.columns, c.shape.columns);
        // Must stop here on an empty menu, as front() on an empty container is undefined.
        ASSERT_FALSE(c.menu.empty());
        EXPECT_FALSE(c.menu.front().column_break) << "the first column needs no break";
        for (const platform::MenuItem& item : c.menu) {
            if (item.type == platform::MenuItem::Type::command) ids.insert(item.id);
        }
    }
    // The range 8990 to 9767 holds 778 ids; without 9282, which has no item, 777 remain.
    EXPECT_EQ(ids.size(), 777u);
    EXPECT_EQ(ids.count(9282), 0u) << "the whole third misc synset has no item";
    EXPECT_EQ(*ids.begin(), FILING_FIRST);
    EXPECT_EQ(*ids.rbegin(), FILING_LAST);

    // Built again, the menus are the same.
    const platform::Menu misc = hMenuMisc;
    // A second build has to replace the items. If it appended them, hMenuMisc would be twice as
    // long as the copy taken before.
    build_filing_menus();
    EXPECT_EQ(hMenuMisc, misc);
}

TEST_F(FilingMenus, RepeatedItemsSendTheSameCommand) {
    // Verb and adverb items appear in more than one menu and must keep one id, or the same label
    // would file into different sets depending on the menu. The labels "c11 c" and "c11" are the
    // opposite case: the first files set 0 as a whole synset, the second as a single set, so their
    // ids differ.
    EXPECT_EQ(ids_of(hMenuVerbDa, u"da11"), std::vector<int>{9568});
    EXPECT_EQ(ids_of(hMenuVerb, u"da11"), std::vector<int>{9568});
    EXPECT_EQ(ids_of(hMenuAdv, u"adv11"), std::vector<int>{9451});
    EXPECT_EQ(ids_of(hMenuAdj, u"adv11"), std::vector<int>{9451});
    EXPECT_EQ(ids_of(hMenuOne, u"c11 c"), std::vector<int>{8990});
    EXPECT_EQ(ids_of(hMenuC, u"c11"), std::vector<int>{8991});
    EXPECT_EQ(ids_of(hMenuMisc, u"num11 broi"), std::vector<int>{9441});
    EXPECT_EQ(ids_of(hMenuCs, u"cs11 bulk"), std::vector<int>{9715});
}

// The end of a label's code (before a blank): its slot character, and the synset digit before
// it where there is one.
std::string label_end(std::string code) {
    // With a digit before the last character both are returned, so "adv11" gives "11"; otherwise
    // only the last one, so "male1" gives "1" and "candidateM4" gives "4". The cast is needed
    // because isdigit is undefined for negative values, which bytes of Cyrillic text can have
    // where char is signed. The code must not be empty.
    if (code.size() >= 2 && std::isdigit(static_cast<unsigned char>(code[code.size() - 2])))
        return code.substr(code.size() - 2);
    return code.substr(code.size() - 1);
}

// Every label names the set its command files into: the set's name ends in the label's synset
// digit and slot; a whole-synset item ("… c") files into its synset's first set; a sentence-table
// label names its table's group and slot.
TEST_F(FilingMenus, EveryLabelNamesTheTargetItsCommandFiles) {
    const auto sets = make_c_glob();
    const std::pair<const char*, const platform::Menu*> menus[] = {
        {"hMenuVerb", &hMenuVerb}, {"hMenuC", &hMenuC},       {"hMenuAdj", &hMenuAdj},
        {"hMenuOne", &hMenuOne},   {"hMenuMisc", &hMenuMisc}, {"hMenuCs", &hMenuCs},
    };
    int checked = 0;
    for (const auto& [name, menu] : menus) {
        SCOPED_TRACE(name);
        // Among these menus only hMenuOne holds whole-synset commands, so the menu alone decides
        // which value the second field must have.
        const bool whole = menu == &hMenuOne;
        for (const platform::MenuItem& item : *menu) {
            if (item.type != platform::MenuItem::Type::command) continue;
            const std::string label = u8(item.label);
            SCOPED_TRACE(label);
            const filing_call f = filing_call_of(item.id);
            // Without a blank, find returns npos and substr keeps the whole label; "c11 c" is cut
            // to "c11".
            const std::string code = label.substr(0, label.find(' '));
            if (menu == &hMenuCs) {
                ASSERT_EQ(f.writer, Writer::cs);
                // The bulk mark is tested first and on the full label, because the code has
                // already lost everything after the blank: "cs11 bulk" would otherwise pass for
                // group 0.
                const int group = label.ends_with(" bulk")   ? 3
                                  : code.starts_with("cust") ? 1
                                  : code.starts_with("cs,")  ? 2
                                                             : 0;
                // Synset and slot digits count from 1 and a synset has nine slots, so a code
                // ending in "11" gives slot 0 and one ending in "34" gives 2 * 9 + 3 = 21, the
                // highest slot of the larger groups.
                const int synset = code[code.size() - 2] - '1';
                const int slot = synset * 9 + (code.back() - '1');
                EXPECT_EQ(f.b, group);
                EXPECT_EQ(f.a, slot);
                ++checked;
                continue;
            }
            ASSERT_EQ(f.writer, Writer::c);
            EXPECT_EQ(f.b, whole ? 1 : 0);
            const std::string_view set = sets[static_cast<std::size_t>(f.a)].name;
            const std::string end = label_end(code);
            EXPECT_TRUE(set.ends_with(end)) << set;
            ++checked;
        }
    }
    // Guards against a loop that skipped items and so passed without checking them. The sum is
    // 777, equal to the number of distinct ids in all nine menus.
    EXPECT_EQ(checked, 126 + 70 + 136 + 74 + 296 + 75);
}

// ---- the buttons, with recording writers ----

std::vector<std::string> filed_calls;

// Swaps the corpus writers and the lookup for lambdas that append to filed_calls. Writers and
// lookup share one log, so a test sees their order as well as their arguments. The writers return
// true, as if the filing had succeeded.
void record_writers() {
    filed_calls.clear();
    corpus_writer_hook.write_to_c = [](int set, int whole, int lower) {
        filed_calls.push_back(call_text(set_call(set, whole, lower)));
        return true;
    };
    corpus_writer_hook.write_to_cs = [](int slot, int group) {
        filed_calls.push_back(call_text(table_call(slot, group)));
        return true;
    };
    corpus_writer_hook.write_to_en = [](int list) {
        filed_calls.push_back(call_text({Writer::en, list, 0, 0}));
        return true;
    };
    click_hook.GetCleanToken = [](platform::Pane* pane, int code) {
        // Every recorded lookup must read the right pane, whichever window is the current target.
        EXPECT_EQ(pane, hBigReRight);
        filed_calls.push_back("lookup " + std::to_string(code));
    };
}

class FilingButtons : public test::TextWindowTest {
protected:
    // The base fixture is set up first, then the menus are built, and the main window comes last.
    void SetUp() override {
        TextWindowTest::SetUp();
        build_context_menus();
        build_filing_menus();
        create_main_window();
    }
    // Opens the window as a maintainer or as a normal user, makes the right pane the target and
    // starts an empty log. The recorders go in last; a test that needs other writers replaces them
    // after this call.
    void open(bool maintainer) {
        open_text_window(maintainer);
        hReFocus = hBigReRight;
        record_writers();
    }
    // Takes a control id in place of a window. It hides the base method of the same name, hence
    // the qualified call.
    void right_click(int id) { TextWindowTest::right_click(hBig->child(id)); }
    // Hands over the log and leaves it empty, so each check sees only the calls made since the
    // previous one.
    std::vector<std::string> take() { return std::exchange(filed_calls, {}); }
};

TEST_F(FilingButtons, ClicksAndRightClicksFileIntoTheirTargets) {
    open(true);
    using V = std::vector<std::string>;
    // Expected log entries for the left and the right click, with a lookup after the filing where
    // the button asks for one. An empty right column marks a button that does nothing on a right
    // click.
    const struct {
        int id;
        V click;
        V right;
    } cases[] = {
        {1292, {"c 0 1 0"}, {"c 1 0 0"}},                              // "n"
        {1285, {"c 484 1 1"}, {}},                                     // "lo"
        {1277, {"c 434 1 0", "lookup 3"}, {"c 435 0 0"}},              // "nam"
        {1293, {"c 488 1 0"}, {"c 489 0 0"}},                          // "+"
        {1321, {"c 634 0 0"}, {"c 633 0 0", "lookup 3"}},              // "h3"
        {1355, {"c 477 0 0", "lookup 3"}, {"c 545 0 0", "lookup 3"}},  // "Cust"
        {1283, {"c 581 0 0"}, {"c 582 0 0"}},                          // "нач"
        {1275, {"cs 0 0"}, {"cs 1 0"}},                                // "изр"
        {1294, {"cs 0 1"}, {"cs 1 1"}},                                // "изр", custom
        {1317, {"cs 0 2"}, {"cs 1 2"}},                                // ","
        {1356, {"en 3", "lookup 3"}, {"en 7", "lookup 3"}},            // "name"
        {1357, {"en 6", "lookup 3"}, {}},                              // "place"
        {1366, {"en 20", "lookup 3"}, {"en 22", "lookup 3"}},          // "missp"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        hBig->child(c.id)->click();
        EXPECT_EQ(take(), c.click);
        // The target is moved away from the right pane and the previous one cleared, so that the
        // checks below can tell a button that took over the target from one that left it alone.
        hReFocus = hBigReLeft;
        hReFocusPrev = nullptr;
        right_click(c.id);
        EXPECT_EQ(take(), c.right);
        if (c.right.empty()) {
            EXPECT_EQ(hReFocus, hBigReLeft) << "a button without a right click is no target";
        } else {
            EXPECT_EQ(hReFocus, hBig->child(c.id)) << "the button becomes the target";
            EXPECT_EQ(hReFocusPrev, hBigReLeft);
        }
        // The next button's left click again starts with the right pane as target.
        hReFocus = hBigReRight;
    }
    EXPECT_TRUE(mem().popups().empty());
}

TEST_F(FilingButtons, EveryButtonOfTheStripFilesSomethingOnItsClick) {
    open(true);
    EXPECT_EQ(filing_buttons().size(), 29u + 8u + 15u);
    for (const filing_button& b : filing_buttons()) {
        SCOPED_TRACE(b.id);
        platform::Window* button = hBig->child(b.id);
        // Checked before the pointer is used; a button listed in filing_buttons but never created
        // would crash the test otherwise.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->caption(), b.caption);
        EXPECT_TRUE(button->visible());
        button->click();
        const std::vector<std::string> seen = take();
        ASSERT_FALSE(seen.empty());
        // Only the first entry is compared, because some buttons add a lookup after their filing.
        EXPECT_EQ(seen[0], call_text(b.click));
    }
}

TEST_F(FilingButtons, AMenuButtonOpensItsMenuAtThePointerAndTheChoiceFiles) {
    open(true);
    mem().cursor = {300, 40};
    const struct {
        int id;
        const platform::Menu& menu;
        int choice;
        std::vector<std::string> filed;
    } cases[] = {
        {ID_MENU_ADJ, hMenuAdj, 9451, {"c 133 0 0"}},
        {ID_MENU_C, hMenuC, 8991, {"c 0 0 0"}},
        {ID_MENU_ONE, hMenuOne, 9277, {"c 415 1 0"}},
        {ID_MENU_DASE, hMenuVerbDa, 9568, {"c 235 0 0"}},
        {ID_MENU_ADV, hMenuAdv, 9487, {"c 165 0 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Clears the popups recorded for the previous button, so exactly one is expected each
        // time. The pointer position is set again after the reset, as the popup must open there.
        mem().reset();
        mem().cursor = {300, 40};
        // The answer is queued before the click, since the popup takes its choice from this script
        // when it opens.
        mem().script_popups({c.choice});
        hBig->child(c.id)->click();
        ASSERT_EQ(mem().popups().size(), 1u);
        EXPECT_EQ(mem().popups()[0].menu, c.menu);
        EXPECT_EQ(mem().popups()[0].owner, hBig);
        EXPECT_EQ(mem().popups()[0].x, 300);
        EXPECT_EQ(mem().popups()[0].y, 40);
        // Pumps the pending events before the log is read, so a choice that arrives as a queued
        // command has been handled by then.
        platform::pump_events(-1);
        EXPECT_EQ(take(), c.filed);
    }
    // Closed without a choice, nothing is filed.
    hBig->child(ID_MENU_ADJ)->click();
    platform::pump_events(-1);
    EXPECT_TRUE(take().empty());
}

TEST_F(FilingButtons, TheMenuCommandsLookUpOnlyAfterTheNotSetsAndTheFirstRMisc) {
    open(true);
    using V = std::vector<std::string>;
    // The ids stand on both sides of each edge: 9182 is the last one with a lookup and 9183 the
    // first without, while 9260 has one and its neighbour 9261 has none.
    const std::pair<int, V> cases[] = {
        {9260, {"c 573 0 0", "lookup 3"}}, {9261, {"c 574 0 0"}}, {9145, {"c 585 1 0", "lookup 3"}},
        {9182, {"c 433 0 0", "lookup 3"}}, {9183, {"c 496 0 0"}}, {9714, {"cs 21 0"}},
    };
    for (const auto& [id, expected] : cases) {
        // Sends the command straight to the main window without a popup, so the lookup is shown to
        // depend on the id and not on the menu it came from.
        hBig->command(id);
        EXPECT_EQ(take(), expected) << id;
    }
}

TEST_F(FilingButtons, RightClicksOnTheMenuButtonsShowTheirSecondMenus) {
    open(true);
    const struct {
        int id;
        // A null pointer means that the button has no second menu: its right click opens nothing
        // and leaves the target where it was.
        const platform::Menu* menu;
    } cases[] = {
        {ID_MENU_ADJ, &hMenuCs},      {ID_MENU_C, &hMenuVerb}, {ID_MENU_ONE, &hMenuMisc},
        {ID_MENU_DASE, &hMenuVerbSe}, {ID_MENU_ADV, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        mem().reset();
        hReFocus = hBigReLeft;
        hReFocusPrev = nullptr;
        // The same choice is offered to every menu, but only hMenuCs contains it. The other menus
        // must file nothing although an answer is waiting.
        mem().script_popups({9715});
        right_click(c.id);
        if (c.menu == nullptr) {
            EXPECT_TRUE(mem().popups().empty());
            EXPECT_EQ(hReFocus, hBigReLeft);
            continue;
        }
        ASSERT_EQ(mem().popups().size(), 1u);
        EXPECT_EQ(mem().popups()[0].menu, *c.menu);
        EXPECT_EQ(hReFocus, hBig->child(c.id));
        // Unlike the filing buttons, which record the old target in hReFocusPrev, a menu button
        // changes hReFocus only.
        EXPECT_EQ(hReFocusPrev, nullptr) << "a menu button leaves the previous target alone";
        // 9715 is an item of hMenuCs only.
        EXPECT_EQ(take(), c.menu == &hMenuCs ? std::vector<std::string>{"cs 0 3"}
                                             : std::vector<std::string>{});
    }
}

// A right click on "h" appends the selection's translation line, then runs the button's own
// filing into "hard" with its lookup, and the lookup with code 17.
TEST_F(FilingButtons, TheRightClickOnHFilesIntoHardAfterTheTranslationLine) {
    open(true);
    gl_PRINT_DOWN = 1;
    test::MiniCorpus corpus;
    // The corpus entry is written with an underscore where the selected text has a blank:
    // characters 5 up to but not including 12 of the sentence are "give up".
    corpus.file("c_c11", "give_up", "предавам се");
    hBigReRight->set_text(u"They give up.");
    hBigReRight->set_selection(5, 12);
    right_click(1274);
    EXPECT_EQ(hBigReBot->text(), u"предавам се\r\r");
    EXPECT_EQ(take(), (std::vector<std::string>{"c 632 0 0", "lookup 3", "lookup 17"}));

    // With an empty selection there is nothing to translate, and the filing and both lookups have
    // to stay away together with the line.
    hBigReRight->set_selection(5, 5);
    right_click(1274);
    EXPECT_TRUE(take().empty()) << "no line, no filing";
}

// Regression: a stray right click where a hidden menu button lies opened the maintainer's filing
// menus in a normal run, and a choice there rewrote corpus files.
TEST_F(FilingButtons, InANormalRunTheHiddenStripOpensAndFilesNothing) {
    open(false);
    // Four menu buttons and three filing buttons, one for each of the writers c, cs and en.
    for (const int id : {ID_MENU_ADJ, ID_MENU_C, ID_MENU_ONE, ID_MENU_DASE, 1292, 1275, 1356}) {
        SCOPED_TRACE(id);
        ASSERT_FALSE(hBig->child(id)->visible());
        // A choice is kept ready so that a menu opening by mistake would also file, and the empty
        // log below means something.
        mem().script_popups({9715});
        right_click(id);
        EXPECT_TRUE(mem().popups().empty());
        EXPECT_TRUE(take().empty());
        EXPECT_EQ(hReFocus, hBigReRight);
    }
}

TEST_F(FilingButtons, TheCorpusEditorsFileAndADeletionIsLookedUpAgain) {
    open(true);
    // Puts the real writers in place of the recorders. The recording lookup stays installed, so
    // the log now holds lookups only.
    corpus_writer_hook = corpus_writers();
    const std::string rome = "Rome";
    // The list works on this local pool: one entry in use and room for three. Its first entry
    // points into the string above, so both must stay alive while the editor runs. Index 6 is the
    // list that the "place" button files into.
    std::vector<arl_rec> pool(3, arl_rec{nullptr, nullptr});
    pool[0] = {rome.c_str(), nullptr};
    m_glob_rec& place = m_glob[6];
    place.items = pool.data();
    place.count = 1;
    place.room = 3;
    hBigReRight->set_text(u"Rome");
    hBigReRight->set_selection(0, 4);
    mem().script_answers({platform::IDNO, platform::IDYES});  // no update: a deletion
    hBig->child(1357)->click();                               // "place"
    // The count drops from 1 to 0, the same figure that the closing message reports.
    EXPECT_EQ(place.count, 0);
    // The editor's own lookup after a deletion, then the button's.
    EXPECT_EQ(take(), (std::vector<std::string>{"lookup 3", "lookup 3"}));
    EXPECT_EQ(mem().boxes().back().text, u"\"Rome\" е изтрита!, place, 0 (total 0)");
    EXPECT_EQ(mem().boxes().back().caption, u"Done!");

    // An empty selection takes the other path through the editor: it shows a message asking for a
    // selection.
    hBigReRight->set_selection(0, 0);
    hBig->child(1356)->click();  // "name": nothing selected
    EXPECT_EQ(mem().boxes().back().text, u"Не сте избрали текст. Опитайте пак.");
}

TEST_F(FilingButtons, TheWritersStandInsFileNothing) {
    open(true);
    corpus_writer_hook = corpus_writer_standins();
    hBigReRight->set_text(u"give up");
    hBigReRight->set_selection(0, 7);
    hBig->child(1292)->click();
    hBig->command(9715);
    hBig->child(1356)->click();
    EXPECT_FALSE(corpus_writer_hook.write_to_c(0, 1, 0)) << "not available: nothing filed";
    EXPECT_EQ(hBigReRight->text(), u"give up");
    EXPECT_TRUE(boxes().empty());
}

// ---- "C" ----

TEST(ToggleFirstLetter, TheFirstCharacterChangesCase) {
    // The pairs run in both directions. ё and Ё lie outside the contiguous Unicode blocks а to я
    // and А to Я and differ by another offset, so they need a case of their own; я and Я are the
    // ends of those blocks. A first character without case and an empty text come back unchanged.
    const struct {
        std::u16string text;
        std::u16string expected;
    } cases[] = {
        {u"Жаба", u"жаба"},
        {u"жаба", u"Жаба"},
        {u"ёж", u"Ёж"},
        {u"Ёж", u"ёж"},
        {u"Give up", u"give up"},
        {u"give", u"Give"},
        {u"1 две", u"1 две"},
        {u"", u""},
        {u"Я", u"я"},
        {u"я", u"Я"},
    };
    for (const auto& c : cases) EXPECT_EQ(toggle_first_letter(c.text), c.expected) << u8(c.text);
}

TEST_F(FilingButtons, CTogglesTheSelectionsFirstLetterUpToItsLimit) {
    open(true);
    hBigReRight->set_text(u"Една Жаба скача.");
    hBigReRight->set_selection(5, 9);
    hBig->child(ID_CAPITALIZE)->click();
    EXPECT_EQ(hBigReRight->text(), u"Една жаба скача.");
    // The replaced text has the same length, and the word stays selected, so a second click would
    // act on it again.
    EXPECT_EQ(hBigReRight->selection(), (platform::Range{5, 9}));

    hBigReRight->set_selection(5, 5);
    hBig->child(ID_CAPITALIZE)->click();
    EXPECT_EQ(hBigReRight->text(), u"Една жаба скача.") << "nothing selected";

    // Tests both sides of the limit: a selection of exactly CAPITALIZE_MAX characters is toggled,
    // and one character more leaves the text as it was.
    for (const std::size_t n : {CAPITALIZE_MAX, CAPITALIZE_MAX + 1}) {
        SCOPED_TRACE(n);
        const std::u16string text = u"ж" + std::u16string(n - 1, u'a');
        hBigReRight->set_text(text);
        hBigReRight->set_selection(0, static_cast<std::int32_t>(n));
        hBig->child(ID_CAPITALIZE)->click();
        EXPECT_EQ(hBigReRight->text().front(), n == CAPITALIZE_MAX ? u'Ж' : u'ж');
        // The length is checked too, so a long selection that was cut at the limit would fail
        // here.
        EXPECT_EQ(hBigReRight->text().size(), n);
    }
    // The button shares the window with the filing buttons but must call neither a writer nor the
    // lookup.
    EXPECT_TRUE(take().empty());
}

}  // namespace
