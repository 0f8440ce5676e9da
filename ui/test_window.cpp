// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/test_window.h"
#include "ui/speech_commands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "platform/pane.h"
#include "session/startup.h"
#include "ui/command_routing.h"
#include "ui/context_menus.h"
#include "ui/dictionary_window.h"
#include "ui/find_replace.h"
#include "ui/result_clicks.h"
#include "ui/splitters.h"
#include "ui/templates.h"
#include "ui/window_state.h"
#include "vocabtest/test.h"
#include "vocabtest/tested_lists.h"

// Runs the vocabulary test dialog: it builds the window from its template, turns its clicks, ticks
// and timer events into calls on the test run, lists and empties the tested-word lists, and lays
// out the panes. Everything goes through the global window handles, which open_steps fills and
// end_test_window clears, and through the flags that mirror the check boxes. open_test_window sets
// hTest before its steps, because the helpers here look the controls up through it. On closing,
// what needs the controls is done first, then the handles are cleared, and only then is the window
// destroyed.
int gl_test_splitter_width = 0;

namespace {

using platform::Pane;
using platform::Window;

// These ids must agree with the template's rows, since both the command routing and the handle
// lookup go by them. Boxes that need no extra step keep a bare number in the tables below.
constexpr int ID_OK = 1309, ID_NEXT = 1308, ID_NEW = 1312, ID_CLEAR_TEST = 1350;
constexpr int ID_ANSWER = 1311;
constexpr int ID_EMPTY = 1317, ID_SHOW = 1318, ID_EMPTY_ALL = 1328, ID_SHOW_ALL = 1329;
constexpr int ID_SOUND = 1327, ID_BLIND = 1331, ID_BLIND_EN = 1332;
constexpr int ID_SHOW_TRANS = 1348, ID_MORE = 1351, ID_EXAMPLE = 1352, ID_PRESET = 1349;
constexpr int ID_LABEL_4 = 1337, ID_LABEL_MIN = 1335, ID_LABEL_SHOW = 1338, ID_INFO_TEST = 1353;
constexpr int ID_FIND_TEST = 1326;
// The word lookup's caller code of the window's panes.
constexpr int TEST_LOOKUP_CALLER = 0;
constexpr std::u16string_view EMPTY_LISTS = u"Няма добавени думи (празен файл).";
constexpr std::u16string_view REALLY_EMPTY_ALL = u"Изтрива думите от всички сесии! Сигурни ли сте?";
constexpr std::u16string_view PANE_FACE = u"Microsoft Sans Serif";
constexpr int PANE_POINTS = 8;
constexpr int PANE_WEIGHT = 500;
// Change events are needed for the answer pane's answer_event; the others feed the word lookup. A
// pane reports changes made by the program too unless its mask is taken off first, as empty_pane
// does.
constexpr std::uint32_t PANE_EVENTS =
    platform::EVENT_CHANGE | platform::EVENT_SELECTION | platform::EVENT_MOUSE;

// Sole owner of the window. hTest and the control handles are plain pointers into it, so they have
// to be cleared whenever it is released.
std::unique_ptr<Window> test_dialog;
// The find window this window opened: it belongs to this window and goes with it.
const Window* test_find_dialog = nullptr;

// The check boxes that only set their flag.
struct flag_box {
    int id;
    std::int8_t* flag;
};
// Serves both directions: open_steps ticks each box from its flag, and test_command writes the
// flag back when the box is clicked. A new plain box needs only a row here, provided that its id
// lies in the 1300 to 1359 range that test_command searches.
const flag_box FLAG_BOXES[] = {
    {1320, &gl_TEST_HARD},
    {1324, &gl_TEST_REPEAT_SESSION},
    {1325, &gl_TEST_REPEAT_EASY},
    {1333, &gl_TEST_SHORT},
    {1334, &gl_TEST_RETEST_HARD},
    {1339, &gl_TEST_CONSECUTIVE},
    {1342, &gl_TEST_AUTO},
    {1345, &gl_TEST_SEARCH_IN_BULK_FORCED},
    {1346, &gl_TEST_SEARCH_IN_BULK_LEMMA},
    {1347, &gl_SEARCH_IN_C_LIMITED},
    {ID_SOUND, &gl_TEST_SOUND},
    {ID_BLIND, &gl_TEST_BLIND},
    {ID_BLIND_EN, &gl_TEST_BLIND_EN},
    {ID_SHOW_TRANS, &gl_TEST_SHOW_TRANS},
    {ID_MORE, &gl_TEST_SHOWMORE_TRANS},
    {ID_EXAMPLE, &gl_TEST_SHOW_RTF},
    {ID_PRESET, &gl_TEST_PRESET},
};

// Gives nullptr when the window is gone, so callers test the result before using it.
Window* control(int id) { return platform::is_window(hTest) ? hTest->child(id) : nullptr; }

// The controls the run reads and writes, and the windows beside the test that a word reaches.
test_controls run_controls() {
    // Copies the handles as they are at this moment. It is called anew for every action instead of
    // being kept, because a stored copy would still point at destroyed controls after the window
    // closes. The lookup windows are likewise asked for each time.
    test_controls c;
    c.window = hTest;
    c.history = hTestReTop;
    c.word = hTestReWord;
    c.answer = hTestReMid;
    c.left = hTestReLeft;
    c.bottom = hTestReBot;
    c.from = hTestFrom;
    c.to = hTestTo;
    c.seconds = hTestSeconds;
    c.correct_only = hTestCorrectOnly;
    c.verdict = hTestLabel;
    c.score = hTestResult;
    c.session_counts = hTestLabelCt;
    c.all_counts = hTestLabelCtAll;
    c.test_clock = hTestClock;
    c.word_clock = hTestClock2;
    c.time_sum = hTestClock3;
    c.time_average = hTestClock4;
    c.text_window = hBig;
    c.text_pane = hBigReRight;
    c.info_window = hInfo;
    c.info_bottom = hInfoReBot;
    c.lookup = open_lookup_windows();
    return c;
}

// A missing control counts as unticked, so its flag would become 0.
bool box_ticked(int id) {
    const Window* c = control(id);
    return c != nullptr && c->checked();
}

void tick(int id, bool on) {
    if (Window* c = control(id)) c->set_checked(on);
}

// The event mask is zero while the text goes, so that emptying the answer pane does not reach
// answer_event as if the user had typed. The old mask is then put back, whatever it was.
void empty_pane(Pane* pane) {
    if (!platform::is_window(pane)) return;
    const std::uint32_t mask = pane->set_event_mask(0);
    pane->set_text(u"");
    pane->set_event_mask(mask);
}

// Shows in colour whether translations are wanted: grey when off, the normal pane colour when on.
// The two boxes that refine the translation output can be used only while it is on, though they
// keep their own ticks and flags.
void show_bottom_state() {
    const bool show = gl_TEST_SHOW_TRANS != 0;
    if (platform::is_window(hTestReBot))
        hTestReBot->set_background(show ? bkgcolor3 : TEST_BOTTOM_OFF_COLOUR);
    if (Window* c = control(ID_EXAMPLE)) c->set_enabled(show);
    if (Window* c = control(ID_MORE)) c->set_enabled(show);
}

// The list's entries, one a line: "n. word count" (the count only when asked and present).
void list_lines(std::u16string& out, int list, bool counts) {
    // Appends to the text already in out and numbers from 1 for each list. A first record with key
    // "cat" and value "3" gives "1. cat 3" with counts, "1. cat" without; each entry ends in a
    // carriage return. A record with no value gets no count even when counts are asked for.
    int n = 0;
    for (const arl_rec& r : list_records(descriptor(list))) {
        out += decimal_utf16(++n) + u". " + cp1251_to_utf16(r.key);
        if (counts && r.value != nullptr) out += u" " + cp1251_to_utf16(r.value);
        out += u"\r";
    }
}

// The session view covers three lists (hard, easy and all), the all-time view two. The message
// appears only if every list of the chosen view is empty, and the bottom pane then keeps its text.
// One filled list is enough for a listing, in which an empty one shows as a heading with 0.
void show_lists(bool all_time) {
    auto count = [](int list) { return descriptor(list).count; };
    const bool empty =
        all_time ? count(LIST_B_ENGLISH_TESTED_EASY) == 0 && count(LIST_B_ENGLISH_TESTED_HARD) == 0
                 : count(LIST_B_ENGLISH_TESTED_SESSION_HARD) == 0 &&
                       count(LIST_B_ENGLISH_TESTED_SESSION_EASY) == 0 &&
                       count(LIST_B_ENGLISH_TESTED_SESSION) == 0;
    if (empty) {
        platform::message_box(nullptr, EMPTY_LISTS, u"", platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    const int hard = all_time ? LIST_B_ENGLISH_TESTED_HARD : LIST_B_ENGLISH_TESTED_SESSION_HARD;
    const int easy = all_time ? LIST_B_ENGLISH_TESTED_EASY : LIST_B_ENGLISH_TESTED_SESSION_EASY;
    // With two hard words and no easy ones the text reads "H A R D: 2", the two numbered lines, a
    // blank line and "E A S Y: 0". Only the session view passes true for the counts after the
    // words.
    std::u16string text = u"H A R D: " + decimal_utf16(count(hard)) + u"\r";
    list_lines(text, hard, !all_time);
    text += u"\rE A S Y: " + decimal_utf16(count(easy)) + u"\r";
    list_lines(text, easy, !all_time);
    if (!all_time) {
        text += u"\rA L L: " + decimal_utf16(count(LIST_B_ENGLISH_TESTED_SESSION)) + u"\r";
        list_lines(text, LIST_B_ENGLISH_TESTED_SESSION, true);
    }
    empty_pane(hTestReBot);
    KivShowMessageW(hTestReBot, text, 0);
}

// Leaves the all-time lists alone. The labels are refreshed after the erasing, as they would
// otherwise go on showing the old counts.
void empty_session_lists() {
    for (int list : {LIST_B_ENGLISH_TESTED_SESSION, LIST_B_ENGLISH_TESTED_SESSION_EASY,
                     LIST_B_ENGLISH_TESTED_SESSION_HARD})
        erase_english_tested(list);
    refresh_test_count_labels(run_controls());
}

// Any answer but Yes leaves everything as it was. After Yes the three session lists go together
// with the two all-time ones.
void empty_all_lists() {
    if (platform::message_box(nullptr, REALLY_EMPTY_ALL, u"",
                              platform::MB_ICONQUESTION | platform::MB_YESNO) != platform::IDYES)
        return;
    for (int list : {LIST_B_ENGLISH_TESTED_SESSION, LIST_B_ENGLISH_TESTED_SESSION_EASY,
                     LIST_B_ENGLISH_TESTED_SESSION_HARD, LIST_B_ENGLISH_TESTED_EASY,
                     LIST_B_ENGLISH_TESTED_HARD})
        erase_english_tested(list);
    refresh_test_count_labels(run_controls());
}

// Clears what is on show, in the info window's two panes as well, but erases no tested-word list
// and changes no flag.
void clear_test() {
    for (Pane* p : {hTestReWord, hTestReTop, hTestReMid, hTestReBot, hTestReLeft}) empty_pane(p);
    if (platform::is_window(hTestLabelBot)) hTestLabelBot->set_caption(u"");
    if (platform::is_window(hInfo)) {
        empty_pane(hInfoReTop);
        empty_pane(hInfoReBot);
    }
    // The timers stop before the clocks are reset; a timer still running would go on calling the
    // tick functions after the reset.
    stop_test_timers(run_controls());
    for (Window* clock : {hTestClock, hTestClock2, hTestClock3, hTestClock4})
        if (platform::is_window(clock)) clock->set_caption(TEST_CLOCK_RESET);
    if (platform::is_window(hTestResult)) hTestResult->set_caption(u"0 / 0");
}

void minimise_all() {
    for (Window* w : {hTest, hMachine, hBig, hMain, hInfo})
        if (platform::is_window(w) && w->visible()) w->minimise();
}

// The label's caption is the only record of the state: "show" means the two windows were hidden by
// the last click. Any other caption makes the click hide them and turns the label to "show". Which
// of them was visible before is not remembered, so the next click shows each one that exists.
void show_or_hide_others() {
    Window* label = control(ID_LABEL_SHOW);
    if (label == nullptr) return;
    const bool showing = label->caption() == u"show";
    label->set_caption(showing ? u"hide" : u"show");
    for (Window* w : {hMachine, hMain}) {
        if (!platform::is_window(w)) continue;
        if (!showing)
            w->set_visible(false);
        else if (!w->visible())
            w->set_visible(true);
    }
}

// Takes the ids in three stages: context menu items go to ContextMenu, check boxes are found in
// FLAG_BOXES, and the rest reach the switch. Buttons share the number range of the boxes, so an id
// with no row in the table has to fall through to the switch.
void test_command(int id) {
    if (id >= CONTEXT_MENU_FIRST && id <= CONTEXT_MENU_LAST) {
        ContextMenu(id);
        return;
    }
    if (id >= 1300 && id < 1360) {
        for (const flag_box& b : FLAG_BOXES) {
            if (b.id != id) continue;
            *b.flag = box_ticked(id) ? 1 : 0;
            // The blind modes depend on sound: ticking either one turns sound on, and turning
            // sound off clears both. Box and flag are written side by side so that they stay
            // equal.
            if ((id == ID_BLIND || id == ID_BLIND_EN) && *b.flag != 0) {
                tick(ID_SOUND, true);
                gl_TEST_SOUND = 1;
            }
            if (id == ID_SOUND && gl_TEST_SOUND == 0) {
                tick(ID_BLIND, false);
                tick(ID_BLIND_EN, false);
                gl_TEST_BLIND = gl_TEST_BLIND_EN = 0;
            }
            // The colour and the enabled state follow the new flag in both directions, but the
            // panes are emptied only when translations go off. Turning them on leaves the panes as
            // they are.
            if (id == ID_SHOW_TRANS) {
                show_bottom_state();
                if (gl_TEST_SHOW_TRANS == 0) {
                    empty_pane(hTestReBot);
                    empty_pane(hTestReLeft);
                }
            }
            if ((id == ID_MORE || id == ID_EXAMPLE) && *b.flag == 0) {
                empty_pane(hTestReBot);
                empty_pane(hTestReLeft);
            }
            // The from and to boxes can be edited only while the preset is off; open_steps applies
            // the same rule when the window opens.
            if (id == ID_PRESET) {
                for (Window* box : {hTestFrom, hTestTo})
                    if (platform::is_window(box)) box->set_enabled(gl_TEST_PRESET == 0);
            }
            // The focus goes back to the answer pane after any box, so that typing can continue.
            // The return keeps a handled box out of the switch below.
            SetFocusKIV(hTestReMid);
            return;
        }
    }
    switch (id) {
        case ID_NEW:
            test_new(run_controls());
            break;
        case ID_NEXT:
            test_next(run_controls());
            break;
        case ID_OK:
            test_ok(run_controls());
            break;
        case ID_EMPTY:
            empty_session_lists();
            break;
        case ID_SHOW:
            show_lists(false);
            break;
        case ID_EMPTY_ALL:
            empty_all_lists();
            break;
        case ID_SHOW_ALL:
            show_lists(true);
            break;
        // The caption serves as the state again: "4" changes to "3" with the maintainer's minimum,
        // and anything else changes to "4" with the ordinary minimum. open_steps sets the same
        // pairs, so caption and gl_TEST_4 have to change together.
        case ID_LABEL_4: {
            const bool four = platform::is_window(hTestLabel4) && hTestLabel4->caption() == u"4";
            if (platform::is_window(hTestLabel4)) hTestLabel4->set_caption(four ? u"3" : u"4");
            gl_TEST_4 = four ? TEST_SHORT_MINIMUM_MAINTAINER : TEST_SHORT_MINIMUM;
            break;
        }
        case ID_LABEL_MIN:
            minimise_all();
            break;
        case ID_LABEL_SHOW:
            show_or_hide_others();
            break;
        case ID_INFO_TEST:
            if (platform::is_window(hBig)) hBig->command(ID_INFO);
            break;
        case ID_CLEAR_TEST:
            clear_test();
            break;
        case ID_FIND_TEST: {
            // Whether a find window already exists must be asked before the call, since afterwards
            // the two cases look alike. Only one that this click opened is remembered, so closing
            // the test does not take away a find window opened from elsewhere.
            const bool opens = !platform::is_window(hRepl);
            find_dialog_from_menu();
            if (opens && platform::is_window(hTest)) test_find_dialog = hRepl;
            break;
        }
        case ID_CM_AUDIO:
            AudioFromMenuOrButton();
            break;
        default:
            break;
    }
}

// The right-click presets of the window's controls, and the edit menu of its panes.
bool test_context_menu(int x, int y) {
    // The panes are asked first, and the first one that takes the click ends the search. The
    // labels and the button after them act as hidden presets, and true means the click was used.
    for (Pane* p : {hTestReTop, hTestReWord, hTestReMid, hTestReLeft, hTestReBot})
        if (platform::is_window(p) && IsThisRETheContext(hTest, p, hMenuPopupAll, x, y) != 0)
            return true;
    if (point_in_client(hTestLabelBot, x, y)) {
        gl_cancel = 1;
        hTestLabelBot->set_caption(u"Canceled!");
        return true;
    }
    if (point_in_client(hTestClear, x, y)) {
        // Restores the default size without moving the window, puts the captions back and lays out
        // the panes. The last step sends the button's own command, so the contents are cleared by
        // the same path as a left click.
        platform::Rect r = hTest->geometry();
        hTest->set_geometry({r.x, r.y, 960, 720});
        hTest->set_caption(KIVtitleT);
        if (platform::is_window(hTestFind)) hTestFind->set_caption(u"Find");
        if (platform::is_window(hInfo)) hInfo->set_caption(u"En-Bg");
        size_test(hTest);
        hTest->command(ID_CLEAR_TEST);
        return true;
    }
    if (point_in_client(hTestClock2, x, y)) {
        hTest->set_geometry({0, 0, 806, 800});
        size_test(hTest);
        // The negative delta widens the left pane by 120 pixels and takes the same from the bottom
        // pane. It comes after size_test because it shifts the panes from the layout made there.
        size_test_less(hTest, -120);
        const platform::Font big{std::u16string(PANE_FACE), gl_TEST_FONT_SIZE, PANE_WEIGHT};
        for (Pane* p : {hTestReLeft, hTestReBot})
            if (platform::is_window(p)) p->set_font(big);
        // Box and flag of the Auto mode are set together, as in test_command. The interval is
        // written to its box and read back, which gives 20; a box with no readable number would
        // give 0.
        tick(1342, true);
        gl_TEST_AUTO = 1;
        if (platform::is_window(hTestSeconds)) hTestSeconds->set_caption(u"20");
        gl_test_seconds = static_cast<std::int32_t>(box_number(hTestSeconds).value_or(0));
        return true;
    }
    // This size holds only until the next size_test, which works out the bottom pane's width and
    // height afresh. The larger font stays.
    if (point_in_client(hTestClock4, x, y) && platform::is_window(hTestReBot)) {
        platform::Rect r = hTestReBot->geometry();
        hTestReBot->set_geometry({r.x, r.y, 800, 480});
        hTestReBot->set_font({std::u16string(PANE_FACE), 10, PANE_WEIGHT});
        return true;
    }
    return false;
}

void timer_ticked(int id) {
    if (id == TIMER_TEST_CLOCK) test_clock_tick(run_controls());
    if (id == TIMER_WORD_CLOCK) test_word_tick(run_controls());
}

// The answer pane has this listener in place of pane_event, so selecting text in it starts no
// lookup.
void answer_event(Pane&, platform::PaneEvent event) {
    if (event == platform::PaneEvent::change) test_answer_changed(run_controls());
}

// A selection made with the mouse in the history, word, left or bottom pane is looked up.
void pane_event(Pane& pane, platform::PaneEvent event) {
    lookup_pane_event(pane, event, TEST_LOOKUP_CALLER);
}

// The mouse on the window's background: over the status line (left of the left pane's right edge,
// below its bottom) it cancels a long citation search; in the gap right of the left pane it drags
// the splitter.
void test_mouse(const platform::MouseEvent& e) {
    using A = platform::MouseEvent::Action;
    if (!platform::is_window(hTest) || !platform::is_window(hTestReLeft)) return;
    switch (e.action) {
        case A::left_down:
            splitter_down(hTestReLeft, gl_test_splitter_width, e.x, e.y);
            break;
        case A::move: {
            const platform::Rect left = My_GetRect(hTest, hTestReLeft);
            // Moving over this area is enough, no button is needed. If the left pane ends at x 200
            // and y 600, a move at (150, 605) cancels, while one at (202, 300) only reaches the
            // splitter, which is called in both cases.
            if (e.x < left.right() && e.y > left.bottom()) {
                if (platform::is_window(hTestLabelBot)) hTestLabelBot->set_caption(u"CANCELED!");
                gl_cancel = 1;
            }
            splitter_move(hTestReLeft, left, gl_test_splitter_width, e.keys, e.x, e.y);
            break;
        }
        case A::left_up:
            // Laid out while the drag still holds the new boundary, then the drag ends.
            if (gl_xSizing != 0) {
                size_test(hTest);
                splitter_up(hTestReLeft, gl_test_splitter_width);
            }
            break;
        default:
            break;
    }
}

// The maintainer sees the sizes of every new layout in the status line.
void resized(Window* w) {
    // The layout comes first for everyone. For the maintainer the sizes then replace whatever the
    // status line held: a client area of 800 by 600 in a window of 816 by 639 gives "client: x800
    // y600  window: x816 y639".
    size_test(w);
    if (!maintainer_mode() || !platform::is_window(hTestLabelBot)) return;
    const platform::Rect client = w->client_rect();
    const platform::Rect outer = w->geometry();
    hTestLabelBot->set_caption(u"client: x" + decimal_utf16(client.width) + u" y" +
                               decimal_utf16(client.height) + u"  window: x" +
                               decimal_utf16(outer.width) + u" y" + decimal_utf16(outer.height));
}

// The handles of the window's controls, by their template rows.
void fetch_handles(Window* w) {
    // The cast gives nullptr for a control that is not a pane, and the callers' is_window tests
    // then pass over it. A handle added here also has to be added to forget_handles, or it would
    // outlive its control.
    auto pane = [w](int id, std::string_view name) {
        return dynamic_cast<Pane*>(KIV_GetDlgItem(w, id, name));
    };
    auto get = [w](int id, std::string_view name) { return KIV_GetDlgItem(w, id, name); };
    hTestReTop = pane(1306, "IDC_TEST_RE_TOP");
    hTestReWord = pane(1316, "IDC_TEST_RE_WORD");
    hTestReMid = pane(ID_ANSWER, "IDC_TEST_RE_MID");
    hTestReLeft = pane(1322, "IDC_TEST_RE_LEFT");
    hTestReBot = pane(1307, "IDC_TEST_RE_BOT");
    hTestOk = get(ID_OK, "IDC_TEST_OK");
    hTestNext = get(ID_NEXT, "IDC_TEST_NEXT");
    hTestNew = get(ID_NEW, "IDC_TEST_NEW");
    hTestClear = get(ID_CLEAR_TEST, "IDC_TEST_CLEAR");
    hTestFrom = get(1310, "IDC_TEST_FROM");
    hTestTo = get(1313, "IDC_TEST_TO");
    hTestLabel = get(1314, "IDC_TEST_LABEL");
    hTestResult = get(1315, "IDC_TEST_RESULT");
    hTestEmpty = get(ID_EMPTY, "IDC_TEST_EMPTY");
    hTestShow = get(ID_SHOW, "IDC_TEST_SHOW");
    hTestLabelCt = get(1319, "IDC_TEST_LABEL_CT");
    hTestEmptyAll = get(ID_EMPTY_ALL, "IDC_TEST_EMPTY_ALL");
    hTestShowAll = get(ID_SHOW_ALL, "IDC_TEST_SHOW_ALL");
    hTestLabelCtAll = get(1330, "IDC_TEST_LABEL_CT_ALL");
    hTestCorrectOnly = get(1321, "IDC_TEST_CORRECT_ONLY");
    hTestCons = get(1339, "IDC_TEST_CONSECUTIVE");
    hTestShort = get(1333, "IDC_TEST_SHORT");
    hTestLabel4 = get(ID_LABEL_4, "IDC_TEST_LABEL_4");
    hTestRepeatEasy = get(1325, "IDC_TEST_REPEAT_EASY");
    hTestRepeatSession = get(1324, "IDC_TEST_REPEAT_SESSION");
    hTestHard = get(1320, "IDC_TEST_HARD");
    hTestSound = get(ID_SOUND, "IDC_TEST_SOUND");
    hTestRetestHard = get(1334, "IDC_TEST_RETEST_HARD");
    hTestBlind = get(ID_BLIND, "IDC_TEST_BLIND");
    hTestBlindEn = get(ID_BLIND_EN, "IDC_TEST_BLIND_EN");
    hTestPreset = get(ID_PRESET, "IDC_TEST_PRESET");
    hTestFind = get(1326, "IDC_TEST_FIND");
    hTestInfo = get(ID_INFO_TEST, "IDC_TEST_INFO");
    hTestLabelShow = get(ID_LABEL_SHOW, "IDC_TEST_LABEL_SHOW");
    hTestLabelMin = get(ID_LABEL_MIN, "IDC_TEST_LABEL_MIN");
    hTestClock = get(1323, "IDC_TEST_CLOCK");
    hTestClock2 = get(1340, "IDC_TEST_CLOCK2");
    hTestClock3 = get(1341, "IDC_TEST_CLOCK3");
    hTestClock4 = get(1343, "IDC_TEST_CLOCK4");
    hTestAuto = get(1342, "IDC_TEST_AUTO");
    hTestSeconds = get(1344, "IDC_TEST_SECONDS");
    hTestBulkForced = get(1345, "IDC_TEST_SEARCH_IN_BULK_FORCED");
    hTestRtfLimited = get(1347, "IDC_TEST_RTF_LIMITED");
    hTestClemma = get(1346, "IDC_TEST_SEARCH_IN_BULK_LEMMA");
    hTestShowTrans = get(ID_SHOW_TRANS, "IDC_TEST_SHOW_TRANS");
    hTestShowMoreTrans = get(ID_MORE, "IDC_TEST_SHOWMORE_TRANS");
    hTestShowRtf = get(ID_EXAMPLE, "IDC_TEST_SHOW_RTF");
    hTestLabelBot = get(1336, "IDC_TEST_LABEL_BOT");
}

// Clears the pointers only; the controls belong to test_dialog and are destroyed with it. It has
// to run before that, so that code called during the destruction finds no handle to use.
void forget_handles() {
    hTest = nullptr;
    hTestReTop = hTestReWord = hTestReMid = hTestReLeft = hTestReBot = nullptr;
    for (Window** h : {&hTestOk,         &hTestNext,          &hTestNew,
                       &hTestClear,      &hTestFrom,          &hTestTo,
                       &hTestLabel,      &hTestResult,        &hTestEmpty,
                       &hTestShow,       &hTestLabelCt,       &hTestEmptyAll,
                       &hTestShowAll,    &hTestLabelCtAll,    &hTestCorrectOnly,
                       &hTestCons,       &hTestShort,         &hTestLabel4,
                       &hTestRepeatEasy, &hTestRepeatSession, &hTestHard,
                       &hTestSound,      &hTestRetestHard,    &hTestBlind,
                       &hTestBlindEn,    &hTestPreset,        &hTestFind,
                       &hTestInfo,       &hTestLabelShow,     &hTestLabelMin,
                       &hTestClock,      &hTestClock2,        &hTestClock3,
                       &hTestClock4,     &hTestAuto,          &hTestSeconds,
                       &hTestBulkForced, &hTestRtfLimited,    &hTestClemma,
                       &hTestShowTrans,  &hTestShowMoreTrans, &hTestShowRtf,
                       &hTestLabelBot})
        *h = nullptr;
}

// Steps of the window's opening: the settings and flags, the panes, the boxes and the range.
void open_steps(Window* w) {
    // The flags must have their values before the boxes are ticked from them further down. Some
    // come from the saved options; most of the rest start at 0, and gl_TEST_SHORT at 1.
    // gl_SEARCH_IN_C_LIMITED is not set here, so its box shows the value it already has.
    gl_TEST_PRESET = static_cast<std::int8_t>(option_value(OPT_TEST_PRESET));
    gl_TEST_SHOW_TRANS = static_cast<std::int8_t>(option_value(OPT_TEST_SHOW_TRANS));
    gl_TEST_SHOW_RTF = static_cast<std::int8_t>(option_value(OPT_TEST_SHOW_RTF));
    gl_TEST_SHOWMORE_TRANS = static_cast<std::int8_t>(option_value(OPT_TEST_SHOWMORE_TRANS));
    gl_TEST_SHOWMORE_TRANS_EXTRA =
        static_cast<std::int8_t>(option_value(OPT_TEST_SHOWMORE_TRANS_EXTRA));
    gl_TEST_PRINT_ALL_INFO_IN_BIG =
        static_cast<std::int8_t>(option_value(OPT_TEST_PRINT_ALL_INFO_IN_BIG));
    gl_TEST_FONT_SIZE = option_value(OPT_TEST_FONT_SIZE);
    gl_TEST_HARD = gl_TEST_CONSECUTIVE = gl_TEST_RETEST_HARD = gl_TEST_SOUND = 0;
    gl_TEST_BLIND = gl_TEST_BLIND_EN = gl_TEST_AUTO = 0;
    gl_TEST_REPEAT_SESSION = gl_TEST_REPEAT_EASY = 0;
    gl_TEST_SEARCH_IN_BULK_FORCED = gl_TEST_SEARCH_IN_BULK_LEMMA = 0;
    gl_TEST_SHORT = 1;
    reset_test_run();
    w->set_caption(u"Тестове");
    // From here on the steps use the handles, so nothing that touches a control by its handle may
    // move above this line.
    fetch_handles(w);
    if (platform::is_window(hTestInfo)) hTestInfo->set_caption(u"инфо");
    for (const control_row& row : controls_of(TEMPLATE_TEST)) {
        // Only fixed texts are set here; a row that has just a tooltip slot is passed over.
        if (row.tooltip.empty()) continue;
        if (Window* c = w->child(row.id)) c->set_tooltip(row.tooltip);
    }
    const platform::Font pane_font{std::u16string(PANE_FACE), PANE_POINTS, PANE_WEIGHT};
    for (Pane* p : {hTestReTop, hTestReWord, hTestReMid, hTestReLeft, hTestReBot}) {
        if (!platform::is_window(p)) continue;
        p->set_font(pane_font);
        p->set_event_mask(PANE_EVENTS);
        if (p != hTestReMid) p->set_listener(pane_event);
    }
    if (platform::is_window(hTestReWord)) hTestReWord->set_background(TEST_WORD_PANE_COLOUR);
    for (Pane* p : {hTestReTop, hTestReLeft})
        if (platform::is_window(p)) p->set_background(bkgcolor1);
    if (platform::is_window(hTestReBot)) hTestReBot->set_wrap(true);
    if (platform::is_window(hTestReMid)) hTestReMid->set_listener(answer_event);
    if (platform::is_window(hTestResult)) hTestResult->set_background(TEST_SCORE_COLOUR);
    const bool maintainer = maintainer_mode();
    gl_TEST_4 = maintainer ? TEST_SHORT_MINIMUM_MAINTAINER : TEST_SHORT_MINIMUM;
    if (platform::is_window(hTestLabel4)) hTestLabel4->set_caption(maintainer ? u"3" : u"4");
    // The reverse of test_command: here the flags decide the boxes.
    for (const flag_box& b : FLAG_BOXES) tick(b.id, *b.flag != 0);
    for (Window* box : {hTestFrom, hTestTo})
        if (platform::is_window(box)) box->set_enabled(gl_TEST_PRESET == 0);
    show_bottom_state();
    if (platform::is_window(hTestResult)) hTestResult->set_caption(u"0 / 0");
    refresh_test_count_labels(run_controls());
    // Needs the from and to handles, so it follows fetch_handles; end_test_window saves the range
    // again.
    load_test_range_from_file(run_controls());
    if (platform::is_window(hTestSeconds)) hTestSeconds->set_caption(TEST_SECONDS_AT_OPENING);
    gl_test_seconds = static_cast<std::int32_t>(box_number(hTestSeconds).value_or(0));
    // open_test_window later centres the window, so of this rectangle only the size lasts to the
    // moment it is shown.
    w->set_geometry(test_window_place(platform::desktop_area(), w->geometry(), maintainer));
    // The resize handler is installed only after these steps return, so the first layout is asked
    // for directly.
    size_test(w);
}

}  // namespace

// A window of 806 by 700 at (0, 0) on a 1920 by 1080 desktop goes to x 1114 and y 340, or y 215
// for the maintainer. The right and bottom edges are subtracted, not the sizes, so a window
// starting at x 10 would land 10 pixels further left.
platform::Rect test_window_place(const platform::Rect& desktop, const platform::Rect& window,
                                 bool maintainer) {
    const int gap = maintainer ? TEST_BOTTOM_GAP_MAINTAINER : TEST_BOTTOM_GAP;
    return {desktop.width - window.right(), desktop.height - window.bottom() - gap, window.width,
            window.height};
}

// A second call finds the window and returns at once, without moving it or giving it the focus.
// The new window stays hidden until all steps are done, so the user sees only the finished layout.
bool open_test_window() {
    if (platform::is_window(hTest)) return true;
    test_dialog = create_dialog(TEMPLATE_TEST);
    Window* w = test_dialog.get();
    hTest = w;
    open_steps(w);
    w->set_command_handler(test_command);
    w->set_close_handler(close_test_window);
    w->set_resize_handler([w] { resized(w); });
    w->set_mouse_handler(test_mouse);
    w->set_timer_handler(timer_ticked);
    w->set_context_menu_handler(test_context_menu);
    // The opener's part: the edition's title, the desktop's centre, the focus on "New test".
    w->set_caption(KIVtitleT);
    const platform::Rect desktop = platform::desktop_area();
    const platform::Rect r = w->geometry();
    // Half of the spare space goes on each side: 1920 less 806 leaves 1114, so the window starts
    // 557 pixels from the desktop's left edge.
    w->set_geometry({desktop.x + (desktop.width - r.width) / 2,
                     desktop.y + (desktop.height - r.height) / 2, r.width, r.height});
    w->set_visible(true);
    platform::set_focus(hTestNew);
    return true;
}

// The order matters. The timers are stopped and the range is saved through the control handles, so
// both come before forget_handles, as does the hReFocus test, which needs hTest. Without a window
// it does nothing, so it may be called twice.
void end_test_window() {
    if (!platform::is_window(hTest)) return;
    stop_test_timers(run_controls());
    gl_rtf_opened = 0;
    save_test_range_to_file(run_controls());
    // Closed only if the remembered find window is still the current one; after it has been
    // replaced by another, that one stays open.
    if (platform::is_window(test_find_dialog) && test_find_dialog == hRepl) close_find_dialog();
    test_find_dialog = nullptr;
    if (platform::is_child_of(hReFocus, hTest)) hReFocus = nullptr;
    forget_handles();
    // The owner is emptied before the window is destroyed, so a handler that runs meanwhile finds
    // both hTest and test_dialog null, and a nested call of this function returns at its first
    // test.
    std::unique_ptr<Window> closing = std::move(test_dialog);
    closing.reset();
    if (platform::is_window(hBig)) hBig->set_menu_checked(ID_ENGLISH_TEST, false);
}

void close_test_window() {
    if (!platform::is_window(hTest)) return;
    end_test_window();
    const auto hidden = [](const Window* w) { return !platform::is_window(w) || !w->visible(); };
    // The machine window counts by existing, even hidden, while the others count by being visible.
    // A missing window passes as hidden, hence the separate test that hBig exists before it is
    // asked to close.
    if (!platform::is_window(hMachine) && hidden(hBig) && hidden(hMain) && hidden(hInfo) &&
        platform::is_window(hBig))
        hBig->request_close();
}

// Does nothing for another window or while a pane it needs is missing, so it can be called during
// opening and closing.
void size_test(Window* window) {
    if (!platform::is_window(window) || window != hTest) return;
    Window* status = hTestLabelBot;
    if (!platform::is_window(status) || !platform::is_window(hTestReLeft) ||
        !platform::is_window(hTestReBot) || !platform::is_window(hTestReTop))
        return;
    const platform::Rect client = window->client_rect();
    platform::Rect s = status->geometry();
    // The status line is placed first because its top edge sets the height of the two lower panes.
    // In a client area 720 high with a status line of 20 it stands at y 700, and a left pane
    // starting at y 100 becomes 598 high.
    s.y = client.height - s.height;
    status->set_geometry(s);
    platform::Rect top = hTestReTop->geometry();
    top.width = client.width - TEST_RIGHT_MARGIN - top.x;
    hTestReTop->set_geometry(top);
    platform::Rect left = hTestReLeft->geometry();
    left.height = s.y - TEST_STATUS_GAP - left.y;
    // A splitter drag ends with the left pane's right edge where the mouse let go.
    if (gl_xSizing != 0) left.width = std::max(0, gl_xPos_old - gl_xPos_offset - left.x);
    hTestReLeft->set_geometry(left);
    platform::Rect bot = hTestReBot->geometry();
    // Follows the left pane's new right edge, so the left pane has to be laid out before. With
    // that edge at 304 and a client width of 960, the bottom pane starts at 308 and is 649 wide; a
    // left pane dragged too far gives width 0, not a negative one.
    bot.x = left.right() + TEST_PANE_GAP;
    bot.width = std::max(0, client.width - TEST_RIGHT_MARGIN - bot.x);
    bot.height = s.y - TEST_STATUS_GAP - bot.y;
    hTestReBot->set_geometry(bot);
    // Measured from the panes as they now stand, since test_mouse passes this width to the
    // splitter functions to find the gap.
    gl_test_splitter_width = hTestReBot->geometry().x - hTestReLeft->geometry().right();
}

// The outer edges and the gap stay where they are; only the boundary moves. With delta 50 a left
// pane of 300 becomes 250, and a bottom pane at 308 with width 649 moves to 258 with width 699,
// its right edge still at 957. The widths are not limited here, so delta must fit the panes.
void size_test_less(Window* window, int delta) {
    if (!platform::is_window(window) || window != hTest || !platform::is_window(hTestReLeft) ||
        !platform::is_window(hTestReBot))
        return;
    platform::Rect left = hTestReLeft->geometry();
    left.width -= delta;
    hTestReLeft->set_geometry(left);
    platform::Rect bot = hTestReBot->geometry();
    bot.x -= delta;
    bot.width += delta;
    hTestReBot->set_geometry(bot);
    gl_test_splitter_width = hTestReBot->geometry().x - hTestReLeft->geometry().right();
}

// Unlike end_test_window it saves no range and leaves the other windows alone. The handles are
// again cleared before the window is destroyed.
void reset_test_window() {
    forget_handles();
    test_find_dialog = nullptr;
    test_dialog.reset();
    gl_test_splitter_width = 0;
}
