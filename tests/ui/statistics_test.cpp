// SPDX-License-Identifier: GPL-2.0-or-later
// The Help command "Статистика" on the start folder the build assembles: 25 lines of counts in
// their groups, shown in the box "Stats" and put on the clipboard without the clipboard watcher
// taking them for the user's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "ui/window_handles.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "morphology/full_form_records.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "session/startup.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "ui/state.h"
#include "ui/statistics.h"
#include "ui/windows.h"

namespace {

namespace fs = std::filesystem;
using test::mem;
using test::u8;

// The labels of a line of pairs "label: number" joined by ", ", one of them perhaps followed by
// more in parentheses; a number in parentheses alone has the empty label. Each number must be
// whole digits.
std::vector<std::u16string> labels_of(std::u16string line) {
    std::vector<std::u16string> labels;
    if (line.ends_with(u")")) {
        line.pop_back();
        const std::size_t open = line.find(u" (");
        if (open != std::u16string::npos) line.replace(open, 2, u", ");
    }
    std::u16string_view rest = line;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(u", "), rest.size());
        const std::u16string_view pair = rest.substr(0, end);
        const std::size_t colon = pair.rfind(u": ");
        const std::u16string_view number =
            colon == std::u16string_view::npos ? pair : pair.substr(colon + 2);
        EXPECT_FALSE(number.empty());
        EXPECT_EQ(number.find_first_not_of(u"0123456789"), std::u16string_view::npos)
            << u8(std::u16string(pair));
        labels.emplace_back(colon == std::u16string_view::npos ? u"" : pair.substr(0, colon));
        rest.remove_prefix(std::min(end + 2, rest.size()));
    }
    return labels;
}

// The lines of a text ended by CR LF.
std::vector<std::u16string> lines_of(std::u16string_view text) {
    std::vector<std::u16string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find(u"\r\n");
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::u16string_view::npos ? text.size() : end + 2);
    }
    return lines;
}

std::u16string number(std::int64_t n) { return decimal_utf16(n); }

class Statistics : public test::StateTest<reset_ui_state> {};

TEST_F(Statistics, TwentyFiveLinesOfCountsInTheBoxAndOnTheClipboard) {
    const RememberedFolder back_afterwards;
    fs::current_path(SLOVO_START_FOLDER);
    start_without_windows();
    create_text_window();
    mem().reset();
    // The clipboard watcher is on and would put a copied text into the text pane.
    platform::set_clipboard_listener(clipboard_changed);
    gl_TRANSLATE_CLIPBOARD = 1;
    gl_SPELLING_MODE = 1;
    hBig->choose_menu_item(ID_STATISTICS);
    platform::pump_events(-1);

    ASSERT_EQ(mem().boxes().size(), 1u);
    const platform::MessageBoxRecord& box = mem().boxes()[0];
    EXPECT_EQ(box.caption, u"Stats");
    EXPECT_EQ(box.owner, hBig);
    EXPECT_EQ(box.style, platform::MB_OK);
    EXPECT_EQ(platform::clipboard_text(), box.text);
    EXPECT_EQ(hBigReRight->text(), u"") << "the watcher let the program's own copy pass";

    // Each line's labels, in the order of the lines; a blank line has none, a count in
    // parentheses without a label of its own has the empty one.
    const std::vector<std::vector<std::u16string_view>> labels = {
        {u"Основни словоформи", u"с ударение"},
        {u"Всички словоформи", u"bg", u"в корпуса"},
        {u"Корпус"},
        {u"Рискови словоформи"},
        {},
        {u"Познати правописни грешки (от незнание)"},
        {u"Познати правописни грешки (от бързане)"},
        {u"Познати диалектни словоформи"},
        {u"Препоръки"},
        {},
        {u"single", u"risk", u"unsorted", u"sf", u"alt"},
        {u"broken", u"dialect", u"miss", u"miss fast"},
        {u"log", u"log2", u"log3"},
        {u"Извънбазови ударения общо"},
        {},
        {u"notf", u"wl общо", u"name", u"place", u"place_name"},
        {u"risky", u"propr", u"toponym", u"eponym", u"cult"},
        {u"abbr", u"foreign", u"multip", u"mixedcap", u"tech"},
        {u"informal", u"diacritic", u"miss", u"miss_french", u"miss_nn"},
        {},
        {u"engl"},
        {u"engl2"},
        {},
        {u"\"c\" общо"},
        {},
        {u"csX_XX"},
        {u"csX_cust_XX"},
        {u"cs,X_XX (comma)"},
        {u"csb_1X (bulk)"},
        {},
        {u"Array", u""},
        {u"Array3", u""},
    };
    ASSERT_TRUE(box.text.ends_with(u"\r\n"));
    const std::vector<std::u16string> lines = lines_of(box.text);
    ASSERT_EQ(lines.size(), labels.size()) << u8(box.text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(labels_of(lines[i]),
                  std::vector<std::u16string>(labels[i].begin(), labels[i].end()))
            << u8(lines[i]);

    // The counts of the lists that the build fills, each its own list's.
    ASSERT_GT(gl_a2_ct, 0);
    ASSERT_GT(m_glob[LIST_WL_ENGLISH].count, 0);
    ASSERT_GT(b_glob[LIST_B_BULGARIAN].count, 0);
    EXPECT_EQ(lines[0], u"Основни словоформи: " + number(gl_a2_ct) + u" (с ударение: " +
                            number(b_glob[LIST_B_STRESS_FILE3].count) + u")");
    EXPECT_TRUE(lines[1].starts_with(u"Всички словоформи: " + number(bgmul_ct) + u" (bg: " +
                                     number(b_glob[LIST_B_BULGARIAN].count) + u", "))
        << u8(lines[1]);
    EXPECT_EQ(lines[20], u"engl: " + number(m_glob[LIST_WL_ENGLISH].count));
    EXPECT_EQ(lines[21], u"engl2: " + number(m_glob[LIST_WL_ENGLISH2].count));
    EXPECT_EQ(lines[30], u"Array: " + number(arl_nd + 1) + u" (" +
                             number(OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value) + u")");

    // The stress total is the sum of the twelve stress lists above it.
    std::int64_t stress = 0;
    for (const int list : {LIST_B_S_SINGLE, LIST_B_S_RISK, LIST_B_S_UNSORTED, LIST_B_S_SF,
                           LIST_B_S_ALT, LIST_B_S_BROKEN, LIST_B_S_DIAL, LIST_B_S_MISSPELLING,
                           LIST_B_S_MISS_FAST, LIST_B_S_LOG, LIST_B_S_LOG2, LIST_B_S_LOG3})
        stress += b_glob[static_cast<std::size_t>(list)].count;
    ASSERT_GT(stress, 0);
    EXPECT_EQ(lines[13], u"Извънбазови ударения общо: " + number(stress));
}

}  // namespace
