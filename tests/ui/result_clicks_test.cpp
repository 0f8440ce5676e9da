// SPDX-License-Identifier: GPL-2.0-or-later
// Clicks on the check report in the text window's result pane, on a report written by the
// engine's own writer, and what the three panes tell the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/finding_colour.h"
#include "engine/report.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/base/ui_texts.h"
#include "ui/window_handles.h"
#include "foundation/files/run_counter.h"
#include "foundation/text/char_tables.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "ui/check_path.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "ui/result_clicks.h"
#include "ui/state.h"
#include "ui/windows.h"

namespace {

using test::mem;

// Gives the CP1251 bytes of a literal, one byte for a Cyrillic letter; the report writer, the
// search keys and the log below are compared in these bytes.
std::string cp(std::u16string_view s) { return utf16_to_cp1251(s); }

int engine_runs = 0;
// Takes the place of the real engine through check_engine. It leaves the panes and the text alone
// and only counts the run, so a test can tell whether an action started a check.
check_outcome counting_engine(platform::Pane*, platform::Pane*, platform::Window*, std::string&,
                              std::int8_t, std::u16string*, std::string*, std::int8_t,
                              std::string_view, const check_windows&) {
    ++engine_runs;
    return {};
}

// The paths and the lookup count stand at file scope because the hooks set in SetUp are lambdas
// without captures; SetUp empties them so that nothing carries over from the test before.
std::vector<std::u16string> dropped;
int lookups = 0;

class ResultClicks : public test::StateTest<reset_ui_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        dir_alt = test::u16(data_.path().string());
        copy_option_globals();
        gl_lang.fill(gl_LH);
        init_messages();
        init_ascii_LETTERS_arrays();
        engine_runs = 0;
        lookups = 0;
        dropped.clear();
        create_main_window();
        create_text_window();
        check_engine = counting_engine;
        click_hook.GetCleanToken = [](platform::Pane*, int) { ++lookups; };
        // Answering false refuses the file, so a drop test sees the path arrive while the text
        // pane stays empty.
        click_hook.dropped_file = [](platform::Pane*, std::u16string_view path) {
            dropped.emplace_back(path);
            return false;
        };
        gl_SPELL_CHECKER_LOG = 1;
    }
    // The cast holds because the panes come from the in-memory backend; it opens the user_ calls
    // that play the user's mouse and keyboard.
    platform::MemoryPane& left() { return *static_cast<platform::MemoryPane*>(hBigReLeft); }
    platform::MemoryPane& right() { return *static_cast<platform::MemoryPane*>(hBigReRight); }

    // The text pane's text, set without a check.
    void text(std::u16string_view t) {
        // With the mask at 0 the new text raises no change notification. Otherwise setting up a
        // test could start a check and spoil engine_runs. The former mask comes back afterwards,
        // so later edits are reported as usual.
        const std::uint32_t m = right().set_event_mask(0);
        right().set_text(t);
        right().set_event_mask(m);
    }
    // A report of the engine's word-list writer: numbered lines with occurrence counts.
    void report() {
        // The strings are named locals that outlive the write_word_list call, so the entries stay
        // valid for as long as the writer reads them.
        const std::string k1 = cp(u"грешкк"), s1 = cp(u" -> грешка | гречка");
        const std::string k2 = cp(u"думъ"), s2 = cp(u" -> дума");
        const std::string k3 = cp(u"ффф"), s3 = " -> no suggestions";
        const std::string k4 = cp(u"рибъ"), s4 = cp(u" -> рибъ");
        // The second field is the occurrence count. The 7 of "думъ" is deliberately not the number
        // found in the test texts, which shows where a logged count is taken from. "ффф" has no
        // alternative, and "рибъ" has one equal to itself.
        const WordListEntry entries[] = {
            {k1, 1, COLOUR_FOUND, s1, COLOUR_SUGGESTION},
            {k2, 7, COLOUR_FOUND, s2, COLOUR_SUGGESTION},
            {k3, 1, COLOUR_FOUND, s3, gl_col_nosug},
            {k4, 1, COLOUR_FOUND, s4, COLOUR_SUGGESTION},
        };
        write_word_list(hBigReLeft, {u"ГРЕШКИ", u"грешка"}, entries);
    }
    // The position of the n-th occurrence of what in the result pane.
    std::int32_t at(std::u16string_view what, int n = 0) {
        // n counts from 0, and the search resumes one character after the last hit. In "рибъ ->
        // рибъ" n = 0 is therefore the key and n = 1 the alternative. A missing text fails the
        // test and yields -1 instead of stopping it.
        const std::u16string all = left().text();
        std::size_t p = all.find(what);
        while (n-- > 0 && p != std::u16string::npos) p = all.find(what, p + 1);
        EXPECT_NE(p, std::u16string::npos) << test::u8(std::u16string(what));
        return static_cast<std::int32_t>(p);
    }
    // The user clicks inside the n-th occurrence of what.
    void click(std::u16string_view what, int n = 0) { left().user_clicks(at(what, n) + 1); }
    // Reads the text pane, not the report: after a click on a key or an alternative this is the
    // occurrence the program stands on.
    std::u16string selected_text() {
        const platform::Range r = right().selection();
        return right().text_range(r.start, r.end);
    }

    // Its path becomes dir_alt in SetUp, so the program's data folder is a temporary one.
    test::TempFolder data_{"clicks"};
};

TEST_F(ResultClicks, ReportLinesSplitIntoKeyAndAlternative) {
    // Offsets count bytes from 0. In "word -> ward | wort" the first alternative covers 8 to 11
    // and the second 15 to 18, so clicks at 9 and 16 fall inside them. One blank after the bar
    // belongs to the separator: with two blanks the alternative starts at 15 and keeps the second
    // one, " wort". Two blanks before a number set off a count, while three leave it in the key.
    const struct {
        const char* name;
        std::string line;
        int offset;
        std::string key;
        std::string alt;  // "" when no alternative is clicked
        // True for a click on the digits or the full stop, and then the key runs from the start of
        // the line, "12. word". At offset 3, the blank behind the full stop, the click already
        // belongs to the key "word".
        bool number;
    } cases[] = {
        {"key", "word -> ward", 1, "word", "", false},
        {"first alternative", "word -> ward | wort", 9, "word", "ward", false},
        {"second alternative", "word -> ward | wort", 16, "word", "wort", false},
        {"two blanks after the bar", "word -> ward |  wort", 17, "word", " wort", false},
        {"count is not the key", "12. word  7 -> ward", 5, "word", "", false},
        {"count with an alternative", "12. word  7 -> ward (note)", 16, "word", "ward", false},
        {"three blanks keep the count", "word   7 -> ward", 1, "word   7", "", false},
        {"click on the number", "12. word -> ward", 1, "12. word", "", true},
        {"click on the full stop", "12. word -> ward", 2, "12. word", "", true},
        {"click on the blank after the number", "12. word -> ward", 3, "word", "", false},
        {"no arrow: the whole line", "just a line", 5, "just a line", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const report_line_parts p = parse_report_line(c.line, c.offset);
        // key_end is exclusive, so the difference of the two positions is the key's length.
        EXPECT_EQ(c.line.substr(static_cast<std::size_t>(p.key_start),
                                static_cast<std::size_t>(p.key_end - p.key_start)),
                  c.key);
        EXPECT_EQ(p.number_click, c.number);
        if (c.alt.empty()) {
            // -1 is the mark for a click that hit no alternative.
            EXPECT_EQ(p.alt_start, -1);
        } else {
            // Has to stop the test here: a start of -1 cast to std::size_t would make substr
            // throw.
            ASSERT_GE(p.alt_start, 0);
            EXPECT_EQ(c.line.substr(static_cast<std::size_t>(p.alt_start),
                                    static_cast<std::size_t>(alternative_end(c.line, p.alt_start) -
                                                             p.alt_start)),
                      c.alt);
        }
    }
}

TEST_F(ResultClicks, SearchFlagsByKindOfKey) {
    // The rows show how the value is built up. A fragment, a key with a blank or a full stop
    // inside, and the punctuation keys give 5, while a whole word has the 2 as well. The 4 is
    // missing, giving 3, when the treat option is on with its case option off and stress mode is
    // off. The englist pair counts for "word" but not for the Cyrillic "дума", which stays at 7.
    const struct {
        std::u16string key;
        bool fragment;
        int stress, treat, treat_case, englist, englist_case;
        int flags;
    } cases[] = {
        {u"дума", true, 0, 0, 0, 0, 0, 5},  {u"две думи", false, 0, 0, 0, 0, 0, 5},
        {u"т.е", false, 0, 0, 0, 0, 0, 5},  {u"—!", false, 1, 0, 0, 0, 0, 5},
        {u"……", false, 0, 0, 0, 0, 0, 5},   {u",“", false, 0, 0, 0, 0, 0, 5},
        {u"№", false, 0, 0, 0, 0, 0, 5},    {u"\u00A0", false, 0, 0, 0, 0, 0, 5},
        {u"дума", false, 1, 1, 0, 1, 0, 7}, {u"дума", false, 0, 1, 0, 0, 0, 3},
        {u"дума", false, 0, 1, 1, 0, 0, 7}, {u"дума", false, 0, 0, 0, 1, 0, 7},
        {u"word", false, 0, 1, 0, 1, 0, 3}, {u"word", false, 0, 0, 0, 1, 1, 7},
        {u"!!", false, 0, 0, 0, 0, 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::u8(c.key));
        // All five options are written for each row, so no row inherits a setting from the one
        // before.
        gl_STRESS_MODE = static_cast<std::int8_t>(c.stress);
        gl_TREAT_AS_UNKNOWN = static_cast<std::int8_t>(c.treat);
        gl_TREAT_AS_UNKNOWN_CASE = static_cast<std::int8_t>(c.treat_case);
        gl_ENGLIST_ALL = static_cast<std::int8_t>(c.englist);
        gl_ENGLIST_CASE = static_cast<std::int8_t>(c.englist_case);
        EXPECT_EQ(search_flags(cp(c.key), c.fragment), c.flags);
    }
    int keys = 0;
    // Tries each byte value as a key of length one, the zero byte included, since the
    // count-and-character constructor does not stop at it. The total pins the size of the set, so
    // a character added or lost shows up here.
    for (int b = 0; b < 256; ++b) keys += is_punctuation_key(std::string(1, static_cast<char>(b)));
    EXPECT_EQ(keys, 28) << "the one-character punctuation keys";
}

TEST_F(ResultClicks, AKeyThenItsAlternativeCorrectsEveryOccurrenceAndLogsTheLine) {
    // The listener and the clipboard option together give the copy made by a key click a way back
    // into the text pane. Without them the later check that the text is unchanged would prove
    // nothing.
    platform::set_clipboard_listener(clipboard_changed);
    gl_TRANSLATE_CLIPBOARD = 1;
    gl_SPELLING_MODE = 1;
    text(u"Една думъ, втора думъ и край.");
    report();
    click(u"думъ");
    // "Една " takes positions 0 to 4, so the first "думъ" is 5 to 9 with the end exclusive.
    // gl_search_start then holds that end, and the next search goes on behind the match.
    EXPECT_EQ(right().selection(), (platform::Range{5, 9}));
    EXPECT_EQ(gl_search_start, 9);
    EXPECT_EQ(mem().clipboard_text(), u"думъ");
    // Lets the pending clipboard notification be handled before the text is compared.
    platform::pump_events(-1);
    EXPECT_EQ(right().text(), u"Една думъ, втора думъ и край.")
        << "the program's own copy never comes back into the text";
    EXPECT_TRUE(isCopyTranslate_gl);
    // The clicked key is selected in the report too, four characters from its start.
    EXPECT_EQ(left().selection(), (platform::Range{at(u"думъ"), at(u"думъ") + 4}));

    // The alternative replaces the occurrence the key click selected and moves on to the next one,
    // so the same alternative can be clicked again for each further occurrence.
    click(u"дума");
    EXPECT_EQ(right().text(), u"Една дума, втора думъ и край.");
    EXPECT_EQ(right().format_at(5).colour, 0x00A900u);
    EXPECT_EQ(selected_text(), u"думъ") << "the next occurrence";
    EXPECT_EQ(engine_runs, 0) << "a correction starts no check";

    click(u"дума");
    // The second replacement finds no further "думъ". That ends the round: the label says so, key
    // and alternative turn grey, the log has its line and the search start returns to 0.
    EXPECT_EQ(right().text(), u"Една дума, втора дума и край.");
    EXPECT_EQ(hBigLabel->caption(), u"Това е последното \"думъ\" в текста. Почвате отначало.");
    EXPECT_EQ(left().format_at(at(u"думъ")).colour, 0xC3C3C3u);
    EXPECT_EQ(left().format_at(at(u"дума")).colour, 0xC3C3C3u);
    // The 7 comes from the report's count column, not from the two replacements made here.
    EXPECT_EQ(gl_log, cp(u"думъ -> дума (7 пъти)\r\n"));
    // One line was logged, so this counter is 1, while gl_log_ct2 holds the 7 occurrences the line
    // stands for.
    EXPECT_EQ(gl_log_ct, 1);
    EXPECT_EQ(gl_log_ct2, 7);
    EXPECT_EQ(gl_search_start, 0);

    // Takes back the last replacement alone; the first one stays. Unlike the corrections, it is
    // reported as a change and starts a check.
    EXPECT_TRUE(right().undo());
    EXPECT_EQ(right().text(), u"Една дума, втора думъ и край.") << "each correction undoes";
    EXPECT_EQ(engine_runs, 1) << "the user's undo is a change of the text";
}

TEST_F(ResultClicks, ACountOfOneLogsWithoutItAndTheSecondAlternativeIsTaken) {
    text(u"Тук грешкк.");
    report();
    click(u"грешкк");
    // The alternative is applied to the selected occurrence, so the test is pointless to continue
    // without it.
    ASSERT_EQ(selected_text(), u"грешкк");
    click(u"гречка");
    EXPECT_EQ(right().text(), u"Тук гречка.");
    // With a count of 1 the log line ends after the alternative, where a larger count would follow
    // in brackets.
    EXPECT_EQ(gl_log, cp(u"грешкк -> гречка\r\n"));
    EXPECT_EQ(gl_log_ct, 1) << "the report shows a count column: 1 is a count";
    EXPECT_EQ(gl_log_ct2, 1);
}

TEST_F(ResultClicks, NumbersNoSuggestionsEqualAlternativesAndInertColours) {
    text(u"ффф рибъ");
    report();
    // Kept to show at the end that none of these clicks altered the text.
    const std::u16string before = right().text();

    // A click on the number marks the number itself, digit and full stop, in its own colour and
    // bold, and leaves the text pane's selection where it was.
    left().user_clicks(at(u"2.") + 1);
    EXPECT_EQ(left().format_at(at(u"2.")).colour, 0xFF5500u);
    EXPECT_EQ(left().format_at(at(u"2.") + 1).colour, 0xFF5500u);
    EXPECT_TRUE(left().format_at(at(u"2.")).bold);
    EXPECT_EQ(right().selection(), (platform::Range{0, 0})) << "nothing is searched";

    click(u"no suggestions");
    // The click turns "ффф -> no suggestions" into "ффф -> ффф", which puts a copy of the key
    // where an alternative can be edited. The copy is the second occurrence, hence the index 1.
    EXPECT_EQ(left().text_range(at(u"ффф", 1), at(u"ффф", 1) + 3), u"ффф");
    EXPECT_EQ(left().format_at(at(u"ффф", 1)).colour, 0x7F7FFFu);
    EXPECT_EQ(left().text().find(u"no suggestions"), std::u16string::npos);

    // Taken just before the two clicks, so that the comparison counts the boxes they raise and no
    // earlier ones.
    const std::size_t boxes_before = boxes().size();
    // The first click selects the key in the text and the second hits the equal alternative behind
    // the arrow. Replacing a word by itself would change nothing, so a message box answers
    // instead.
    click(u"рибъ");
    click(u"рибъ", 1);
    ASSERT_EQ(boxes().size(), boxes_before + 1);
    EXPECT_EQ(boxes().back().text,
              u"Предложението \"рибъ\" е еднакво с думата. Изключете \"On\" и коригирайте ръчно "
              u"предложението. После включете \"On\" и опитайте пак");
    EXPECT_EQ(right().text(), before);

    // A caption that no click would write, so any status set by the click on the heading would be
    // noticed.
    hBigLabel->set_caption(u"(status)");
    const std::int32_t heading = at(u"ГРЕШКИ");
    left().user_clicks(heading + 1);
    EXPECT_EQ(hBigLabel->caption(), u"(status)") << "a heading is inert: not even the status";
    EXPECT_EQ(left().format_at(heading).colour, COLOUR_HEADING);
}

TEST_F(ResultClicks, AKeyWithNoOccurrenceLeavesTheLastOccurrenceMessageAndGreys) {
    text(u"Нищо общо.");
    report();
    // The text holds no such word, yet the outcome is that of a finished round: the same label
    // message and the same grey key.
    click(u"грешкк");
    EXPECT_EQ(hBigLabel->caption(), u"Това е последното \"грешкк\" в текста. Почвате отначало.");
    EXPECT_EQ(left().format_at(at(u"грешкк")).colour, 0xC3C3C3u);
    EXPECT_TRUE(gl_log.empty()) << "a key click logs nothing";

    right().set_selection(0, 4);  // another selection: the key is reported not found
    click(u"думъ");
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().caption, u"Oops!");
}

TEST_F(ResultClicks, AKeyOverTwoLinesIsNotReplaced) {
    text(u"ab\rd");
    // Writing the report with notifications on could set off the pane's click handling, so the
    // mask is 0 until the line is complete.
    const std::uint32_t m = left().set_event_mask(0);
    // The key is spread over three parts because the faulty character has a colour of its own. The
    // program has to join them, and the message quotes the whole "abcd". In the text a line end
    // stands between "ab" and "d", so there is no such word on one line to replace.
    const ReportPart parts[] = {{"ab", COLOUR_FOUND, Effect::bold},
                                {"c", COLOUR_FAULT_CHAR, Effect::bold},
                                {"d", COLOUR_FOUND, Effect::bold},
                                {" -> no suggestions", gl_col_nosug, Effect::plain}};
    write_report_line(hBigReLeft, parts);
    left().set_event_mask(m);
    click(u"no suggestions");
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().text, u"\"abcd\" е на два реда, коригирайте го ръчно в десния панел.");
}

TEST_F(ResultClicks, StressModeSkipsGluedMatchesAndTwoDotsSkipThree) {
    gl_STRESS_MODE = 1;
    // The first "мама", at 1 to 5, follows a stress mark directly and is not taken as a match. The
    // selection lands on the free-standing one at 8 to 12.
    text(u"`мама и мама");
    const std::uint32_t m = left().set_event_mask(0);
    left().set_text(u"2 words found\r");  // as every report begins
    const std::string key = cp(u"мама");
    const std::string suggestion = cp(u" -> ма`ма");
    const ReportPart line[] = {{key, COLOUR_FOUND, Effect::bold},
                               {suggestion, COLOUR_SUGGESTION, Effect::plain}};
    write_report_line(hBigReLeft, line);
    const ReportPart dots[] = {{"..", COLOUR_FOUND, Effect::bold},
                               {" -> .", COLOUR_SUGGESTION, Effect::plain}};
    write_report_line(hBigReLeft, dots);
    left().set_event_mask(m);
    click(u"мама");
    EXPECT_EQ(right().selection(), (platform::Range{8, 12}));

    // Off again, so that the skip below is owed to the dots and not to stress mode.
    gl_STRESS_MODE = 0;
    // The three dots cover 4 to 7 and contain ".." as well, but they are another mark. The search
    // passes them and selects the pair at 9 to 11.
    text(u"Край... и.. още");
    left().user_clicks(at(u"..") + 1);
    EXPECT_EQ(right().selection(), (platform::Range{9, 11}));
}

TEST_F(ResultClicks, TheTextPaneTellsTheWindowOfDropsClicksAndDraggedText) {
    // The options and boxes start out opposite to what the drop should leave behind, so each of
    // the changes checked below is a real one.
    gl_REAL_TIME = 1;
    gl_TRANSLATE_CLIPBOARD = 1;
    hBig->child(1246)->set_checked(true);
    hBig->child(1247)->set_checked(true);
    hBig->child(1208)->set_checked(false);
    // A drop switches real time and clipboard checking off, boxes and globals alike, even though
    // the hook refuses the file.
    right().user_drops_files({u"/книги/текст.txt"});
    EXPECT_EQ(dropped, std::vector<std::u16string>{u"/книги/текст.txt"});
    EXPECT_TRUE(hBig->child(1208)->checked());
    EXPECT_FALSE(hBig->child(1246)->checked());
    EXPECT_FALSE(hBig->child(1247)->checked());
    EXPECT_EQ(gl_REAL_TIME, 0);
    EXPECT_EQ(gl_TRANSLATE_CLIPBOARD, 0);
    EXPECT_EQ(right().text(), u"") << "a refused file loads nothing";
    EXPECT_EQ(engine_runs, 0);

    // This edit must come before the press below, which takes the change notification out of the
    // mask; typing after it would start no check.
    right().user_types(u"влачен текст");
    EXPECT_EQ(engine_runs, 1) << "dragged text is an ordinary edit";

    // Press, drag and release form one selection from 0 to 6, and the three together cause a
    // single lookup.
    right().user_presses(0);
    EXPECT_EQ(right().event_mask() & platform::EVENT_CHANGE, 0u)
        << "outside real time a click stops the checks of typing";
    right().user_drags_to(6);
    right().user_releases();
    EXPECT_EQ(lookups, 1) << "a new selection is looked up";
    // The pane the user selected in becomes the target of later commands.
    EXPECT_EQ(hReFocus, hBigReRight);
    // Position 6 is the end of the existing selection, so the click collapses it to a caret. The
    // same click repeated finds the caret already there.
    right().user_clicks(6);
    EXPECT_EQ(lookups, 2) << "a click that ends the selection changes it";
    right().user_clicks(6);
    EXPECT_EQ(lookups, 2) << "an unchanged selection is not looked up";

    // The result pane passes its drops to the same hook.
    left().user_drops_files({u"/книги/отчет.rtf"});
    EXPECT_EQ(dropped.size(), 2u);
}

}  // namespace
