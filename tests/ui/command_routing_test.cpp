// SPDX-License-Identifier: GPL-2.0-or-later
// Which commands reach the text window's handlers: the ranges in their order, ids outside them,
// and the greying of a command that has no handler.
#include <gtest/gtest.h>

#include <set>

#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "platform/memory_backend.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/command_routing.h"
#include "ui/window_state.h"
#include "ui/windows.h"

namespace {

// The table holds both edges of each range and the ids just beyond them: 1015 to 1370 for the
// controls, 8084 to 8138 for the context menu, 8200 to 9923 for the command table, and 40065 by
// itself for cancel.
TEST(CommandRouting, RangesAreTestedInTheirOrder) {
    struct Case {
        int id;
        CommandRoute route;
    };
    const Case cases[] = {
        {1014, CommandRoute::ignored},       {1015, CommandRoute::control_table},
        {1370, CommandRoute::control_table}, {1371, CommandRoute::ignored},
        {8083, CommandRoute::ignored},       {8084, CommandRoute::context_menu},
        {8138, CommandRoute::context_menu},  {8139, CommandRoute::ignored},
        {8199, CommandRoute::ignored},       {8200, CommandRoute::command_table},
        {9923, CommandRoute::command_table}, {9924, CommandRoute::ignored},
        {40064, CommandRoute::ignored},      {40065, CommandRoute::cancel},
        {40066, CommandRoute::ignored},      {65535, CommandRoute::ignored},
        {0, CommandRoute::ignored},          {-1, CommandRoute::ignored},
    };
    for (const Case& c : cases) EXPECT_EQ(text_window_route(c.id), c.route) << c.id;
}

class TextWindowRouting : public test::TextWindowTest {
protected:
    void SetUp() override {
        TextWindowTest::SetUp();
        open_text_window(false);
    }
};

// Every id, routed or not, gets a handler that notes it. An ignored id is thus stopped by its
// range and not by the lack of a handler, and the two sets can be compared exactly.
TEST_F(TextWindowRouting, OnlyRoutedIdsReachTheirHandlers) {
    const std::set<int> ignored = {8083, 8139, 40066, 9924, 1014, 1371};
    const std::set<int> routed = {9806, 1263, 9794, 8087, 40065, 1015, 8200};
    std::set<int> reached;
    for (const std::set<int>* ids : {&ignored, &routed}) {
        // The id is copied into the handler, since the loop variable is gone by the time the
        // command is sent; the set is shared by reference.
        for (int id : *ids) text_window_commands().add(id, [&reached, id] { reached.insert(id); });
    }
    for (const std::set<int>* ids : {&ignored, &routed}) {
        for (int id : *ids) hBig->command(id);
    }
    EXPECT_EQ(reached, routed);
}

// The result says whether a handler was found and not whether the button could be clicked, so a
// hidden button's command still gives true. 9800 lies inside the command range and gives false
// because nothing is registered for it.
TEST_F(TextWindowRouting, HiddenButtonsAndIdsWithoutAHandlerDoNothing) {
    // "R" waits hidden for the Bulgarian voice's piece lists; it reads once shown.
    EXPECT_FALSE(hBig->child(1320)->visible());
    EXPECT_TRUE(route_text_window_command(text_window_commands(), 1320));
    // The audio button waits hidden for an audio set; it speaks once shown.
    EXPECT_FALSE(hBig->child(1271)->visible()) << "no audio set loaded";
    EXPECT_TRUE(route_text_window_command(text_window_commands(), 1271));
    EXPECT_FALSE(route_text_window_command(text_window_commands(), 9800))
        << "a menu command without a handler";
    EXPECT_TRUE(route_text_window_command(text_window_commands(), 9807)) << "an option";
    EXPECT_EQ(gl_cancel, 0);
    // Cancel is a toggle: the first command sets gl_cancel to 1 and shows it in the label above
    // the panes.
    EXPECT_TRUE(route_text_window_command(text_window_commands(), CANCEL_COMMAND));
    EXPECT_EQ(gl_cancel, 1) << "the cancel toggle";
    EXPECT_EQ(hBigLabelUp->caption(), u"(cancel)");
}

}  // namespace
