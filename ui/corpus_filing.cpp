// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/corpus_filing.h"

#include <algorithm>
#include <array>

#include "corpus/list_editor.h"
#include "corpus/sentence_editor.h"
#include "corpus/set_editor.h"
#include "ui/window_handles.h"
#include "foundation/panes/pane_text.h"
#include "platform/backend.h"
#include "platform/pane.h"
#include "ui/format_menu.h"
#include "ui/result_clicks.h"
#include "ui/window_state.h"

namespace {

#include "filing_menus.inc"

using Writer = filing_call::Writer;

// The right pane's word lookup after a filing; the lookup ignores the code, which is always 3.
constexpr int FILING_LOOKUP_CODE = 3;

// The sentence-table commands: first id, group.
constexpr std::array<std::pair<int, int>, 4> CS_RANGES = {{
    {9693, 0},  // plain, by the final mark
    {9715, 3},  // the aligned corpus
    {9724, 1},  // custom, by the final mark
    {9746, 2},  // the comma variant, by the final mark
}};

// The lookup follows these commands: c_not11 to c_notreal31, and c_r_misc11.
constexpr int LOOKUP_FIRST = 9145;
// The range covers three whole rows of FILING_ROWS, those starting at 9145, 9163 and 9172. If the
// menu ids are renumbered, both bounds must move with them.
constexpr int LOOKUP_LAST = 9182;
// A single command inside the row 9183 to 9267; it files into set 496 + 77 = 573.
constexpr int LOOKUP_R_MISC11 = 9260;

// The rows follow the menus, not c_glob, so the set indexes jump between rows.
constexpr filing_row FILING_ROWS[] = {
    {8990, 9036, 0, 41, {8990, 9000, 9010, 9020, 9024}},
    {9037, 9040, 42, 45, {}},
    {9041, 9055, 46, 57, {9041, 9046, 9051}},
    {9056, 9070, 58, 69, {9056, 9061, 9066}},
    {9071, 9114, 70, 108, {9071, 9087, 9097, 9107, 9111}},
    {9115, 9129, 121, 132, {9115, 9122, 9127}},
    {9130, 9144, 484, 495, {9130, 9135, 9140}},
    {9145, 9162, 585, 600, {9145, 9154}},
    {9163, 9171, 601, 608, {9163}},
    {9172, 9182, 423, 433, {}},
    {9183, 9267, 496, 580, {}},
    {9268, 9286, 407, 422, {9268, 9277, 9282}},
    {9287, 9301, 360, 371, {9287, 9292, 9297}},
    {9302, 9336, 372, 406, {}},
    {9337, 9351, 319, 330, {9337, 9342, 9347}},
    {9352, 9360, 434, 441, {9352}},
    {9361, 9367, 442, 447, {9361}},
    {9368, 9376, 448, 455, {9368}},
    {9377, 9383, 456, 461, {9377}},
    {9384, 9389, 462, 466, {9384}},
    {9390, 9394, 467, 470, {9390}},
    {9395, 9399, 471, 474, {9395}},
    {9400, 9405, 475, 480, {}},
    {9406, 9413, 331, 338, {}},
    {9414, 9416, 481, 483, {}},
    {9417, 9439, 609, 631, {}},
    {9440, 9444, 339, 342, {9440}},
    {9445, 9449, 343, 346, {9445}},
    {9450, 9487, 133, 165, {9450, 9460, 9470, 9480, 9484}},
    {9488, 9504, 166, 180, {9488, 9498}},
    {9505, 9518, 181, 192, {9505, 9512}},
    {9519, 9566, 193, 234, {9519, 9535, 9545, 9555, 9559, 9563}},
    {9567, 9614, 235, 276, {9567, 9583, 9593, 9603, 9607, 9611}},
    {9615, 9630, 347, 359, {9615, 9622, 9627}},
    {9631, 9645, 109, 120, {9631, 9636, 9641}},
    {9646, 9678, 277, 306, {9646, 9662, 9672}},
    {9679, 9692, 307, 318, {9679, 9686}},
};

// Places of whole that a row leaves unfilled are 0, which matches no filing id, so rows with fewer
// such commands need no count.
bool is_whole_synset(const filing_row& row, int id) {
    return std::find(std::begin(row.whole), std::end(row.whole), id) != std::end(row.whole);
}

constexpr filing_call c(int set, int whole = 0, int lower = 0) {
    return {Writer::c, set, whole, lower};
}
// The slot travels in a and the group in b; run_filing hands them to the writer in that order, and
// the last field stays 0 because this writer takes two arguments.
constexpr filing_call cs(int slot, int group) { return {Writer::cs, slot, group, 0}; }
constexpr filing_call en(int list) { return {Writer::en, list, 0, 0}; }
constexpr filing_call NONE{};

// A whole-synset button: its synset beginning at set s, the right click into the second slot.
constexpr filing_button synset(int id, std::u16string_view caption, int s, bool lookup = false) {
    // For example synset(1277, u"nam", 434, true) files the whole synset from set 434 on a click
    // and then looks the word up, while a right click files into set 435 without a lookup.
    return {id, caption, c(s, 1), lookup, c(s + 1), false};
}
// An English-list button; list2 < 0: no right click.
constexpr filing_button english(int id, std::u16string_view caption, int list, int list2) {
    // For example list 3 with list2 7 files a click into list 3 and a right click into list 7,
    // each followed by the lookup. With list2 -1 the right click becomes NONE and its lookup is
    // off too.
    return {id, caption, en(list), true, list2 < 0 ? NONE : en(list2), list2 >= 0};
}

// Several captions occur twice, so a button is known by its id alone, and each id may stand here
// only once because the search stops at the first match. Buttons 1273 and 1285 both file from set
// 484 as a whole synset; only 1285 passes lower as 1.
constexpr filing_button FILING_BUTTONS[] = {
    // whole synsets
    synset(1292, u"n", 0),
    synset(1300, u"n+", 9),
    synset(1299, u"2", 46),
    synset(1304, u"3", 58),
    synset(1290, u"a", 70),
    synset(1301, u"a+", 85),
    synset(1305, u"a2", 109),
    synset(1302, u"пос", 121),
    synset(1298, u"нр", 133),
    synset(1310, u"нр2", 142),
    synset(1303, u"ко", 166),
    synset(1318, u"къ", 181),
    synset(1288, u"аз", 193),
    synset(1306, u"аз", 208),
    synset(1289, u"да", 235),
    synset(1308, u"да", 250),
    synset(1291, u"се", 277),
    synset(1309, u"се", 292),
    synset(1307, u"att", 347),
    synset(1312, u"at2", 353),
    synset(1273, u"1", 484),
    synset(1293, u"+", 488),
    {1285, u"lo", c(484, 1, 1), false, NONE, false},
    synset(1277, u"nam", 434, true),
    synset(1278, u"plac", 456, true),
    synset(1280, u"male", 442, true),
    synset(1281, u"fem", 448, true),
    synset(1279, u"cult", 467, true),
    synset(1282, u"prop", 462, true),
    // single targets
    {1283, u"нач", c(581), false, c(582), false},
    {1284, u"кра", c(583), false, c(584), false},
    {1274, u"h", c(632), true, NONE, false},
    {1321, u"h3", c(634), false, c(633), true},
    {1355, u"Cust", c(477), true, c(545), true},
    {1275, u"изр", cs(0, 0), false, cs(1, 0), false},
    {1294, u"изр", cs(0, 1), false, cs(1, 1), false},
    {1317, u",", cs(0, 2), false, cs(1, 2), false},
    // English lists
    english(1356, u"name", 3, 7),
    english(1357, u"place", 6, -1),
    english(1358, u"new", 16, 17),
    english(1359, u"topon", 1, -1),
    english(1360, u"mult", 13, 15),
    english(1361, u"prop", 5, 11),
    english(1362, u"epon", 4, -1),
    english(1363, u"abbr", 8, 10),
    english(1364, u"cult", 12, 18),
    english(1365, u"mix", 14, 19),
    english(1366, u"missp", 20, 22),
    english(1367, u"risky", 23, -1),
    english(1368, u"diac", 24, -1),
    english(1369, u"forei", 9, -1),
    english(1370, u"mis_fren", 21, -1),
};

// The menu buttons: the menu of the click, the menu of the right click.
struct menu_button {
    int id;
    // Points at the shared menu variable instead of holding a copy, so the table can exist before
    // build_filing_menus fills the menus and stays right when they are rebuilt.
    platform::Menu* click;
    // Null when the button has no menu for the right click, as with ID_MENU_ADV.
    platform::Menu* right;
};
const menu_button MENU_BUTTONS[] = {
    {ID_MENU_ADJ, &hMenuAdj, &hMenuCs},   {ID_MENU_C, &hMenuC, &hMenuVerb},
    {ID_MENU_ONE, &hMenuOne, &hMenuMisc}, {ID_MENU_DASE, &hMenuVerbDa, &hMenuVerbSe},
    {ID_MENU_ADV, &hMenuAdv, nullptr},
};

// The menus by name, in the order they are made.
const std::pair<std::string_view, platform::Menu*> FILING_MENUS[] = {
    {"hMenuVerbDa", &hMenuVerbDa}, {"hMenuVerbSe", &hMenuVerbSe}, {"hMenuVerb", &hMenuVerb},
    {"hMenuC", &hMenuC},           {"hMenuAdj", &hMenuAdj},       {"hMenuAdv", &hMenuAdv},
    {"hMenuOne", &hMenuOne},       {"hMenuMisc", &hMenuMisc},     {"hMenuCs", &hMenuCs},
};

const menu_button* find_menu_button(int id) {
    for (const menu_button& b : MENU_BUTTONS) {
        if (b.id == id) return &b;
    }
    return nullptr;
}

// The one way from a table entry to the corpus: menu commands, clicks and right clicks all come
// through here, and the hook decides who writes. The writer's true or false is dropped, so a
// caller's own lookup follows even when nothing was filed. NONE does nothing, which lets entries
// without a right click be run like the others.
void run_filing(const filing_call& call) {
    switch (call.writer) {
        case Writer::c:
            corpus_writer_hook.write_to_c(call.a, call.b, call.c);
            return;
        case Writer::cs:
            corpus_writer_hook.write_to_cs(call.a, call.b);
            return;
        case Writer::en:
            corpus_writer_hook.write_to_en(call.a);
            return;
        case Writer::none:
            return;
    }
}

void filing_lookup() { click_hook.GetCleanToken(hBigReRight, FILING_LOOKUP_CODE); }

void filing_command(int id) {
    run_filing(filing_call_of(id));
    if (lookup_after_filing(id)) filing_lookup();
}

// A menu button's click: its menu at the mouse pointer; the item chosen comes back as its
// command once the menu has closed.
void show_filing_menu(const platform::Menu& menu) {
    if (!platform::is_window(hBig)) return;
    const platform::Point at = platform::cursor_position();
    // The call returns the id of the chosen item, or 0 when the menu is closed without a choice.
    const int chosen = platform::popup_menu(hBig, menu, at.x, at.y);
    if (chosen == 0) return;
    platform::post_event([chosen] {
        // Tested again because the window may have closed between the choice and this event.
        if (platform::is_window(hBig)) hBig->command(chosen);
    });
}

// "C": the first letter of the selection in hReFocus, without an undo step.
void capitalize_selection() {
    SetFocusKIV(hReFocus);
    auto* pane = dynamic_cast<platform::Pane*>(hReFocus);
    if (!platform::is_window(pane)) return;
    const platform::Range sel = pane->selection();
    const auto n = static_cast<std::size_t>(sel.end - sel.start);
    // An empty selection has no first letter, and one above CAPITALIZE_MAX is left untouched,
    // before any text is read from the pane.
    if (n < 1 || n > CAPITALIZE_MAX) return;
    WideToRE(pane, toggle_first_letter(pane->text_range(sel.start, sel.end)));
    // toggle_first_letter keeps the length, so the old bounds select the same text again and a
    // second press switches the letter back.
    pane->set_selection(sel.start, sel.end);
    SetFocusKIV(hReFocus);
}

}  // namespace

std::span<const filing_row> filing_rows() { return FILING_ROWS; }

// Turns a menu command's id into a writer call by arithmetic on the tables, so there is no entry
// per command. Ids above FILING_LAST_SET belong to the sentence tables, the others to the sets,
// and an id that fits neither gives NONE.
filing_call filing_call_of(int id) {
    if (id < FILING_FIRST || id > FILING_LAST) return NONE;
    if (id > FILING_LAST_SET) {
        // CS_RANGES holds only the first id of each range, so the search runs from the highest
        // start down and stops at the first one not above the id. For 9720 the starts 9746 and
        // 9724 are too high and 9715 fits, giving slot 5 of group 3. The table must therefore stay
        // in ascending order.
        for (auto r = CS_RANGES.rbegin(); r != CS_RANGES.rend(); ++r) {
            if (id >= r->first) return cs(id - r->first, r->second);
        }
        return NONE;
    }
    for (const filing_row& row : FILING_ROWS) {
        if (id < row.first_id || id > row.last_id) continue;
        int set = row.first_set;
        // A whole-synset command takes no set number of its own; it shares the one of the command
        // after it, so it is not counted. For 9003 the row starts at set 0 and 13 ids come before
        // it, of which 8990 and 9000 are whole-synset ones, giving set 11. Likewise 8990 and 8991
        // both give set 0, the first as a whole synset. An id missing from a row's whole list
        // would shift every later set in that row.
        for (int before = row.first_id; before < id; ++before) {
            if (!is_whole_synset(row, before)) ++set;
        }
        return c(set, is_whole_synset(row, id) ? 1 : 0);
    }
    return NONE;
}

bool lookup_after_filing(int id) {
    return (id >= LOOKUP_FIRST && id <= LOOKUP_LAST) || id == LOOKUP_R_MISC11;
}

std::span<const filing_button> filing_buttons() { return FILING_BUTTONS; }

// Returns null for an id that is not in the table, the menu buttons included; callers must test
// for it.
const filing_button* find_filing_button(int id) {
    for (const filing_button& b : FILING_BUTTONS) {
        if (b.id == id) return &b;
    }
    return nullptr;
}

std::span<const filing_menu_row> filing_menu_rows() { return FILING_MENU_ROWS; }

void build_filing_menus() {
    // Emptied first because the rows are appended below; a second build would otherwise double
    // every item.
    for (const auto& [name, menu] : FILING_MENUS) menu->clear();
    for (const filing_menu_row& row : FILING_MENU_ROWS) {
        const auto* named = std::find_if(std::begin(FILING_MENUS), std::end(FILING_MENUS),
                                         [&](const auto& m) { return m.first == row.menu; });
        // A row whose menu name is not in FILING_MENUS is passed over without a message, so a
        // misspelt name shows up only as a missing item.
        if (named == std::end(FILING_MENUS)) continue;
        if (row.kind == filing_menu_row::separator) {
            named->second->push_back(platform::menu_separator());
            continue;
        }
        platform::MenuItem item = platform::menu_command(row.id, row.label);
        // A column_item row is an ordinary command that also starts a new column of the popup.
        item.column_break = row.kind == filing_menu_row::column_item;
        // Items appear in the order of the rows, as nothing is sorted here.
        named->second->push_back(std::move(item));
    }
}

platform::Menu* filing_click_menu(int button) {
    const menu_button* b = find_menu_button(button);
    return b != nullptr ? b->click : nullptr;
}

// Null has two meanings here: the id is no menu button, or the button has no right-click menu.
// Either way the caller has nothing to show.
platform::Menu* filing_right_click_menu(int button) {
    const menu_button* b = find_menu_button(button);
    return b != nullptr ? b->right : nullptr;
}

std::u16string toggle_first_letter(std::u16string_view text) {
    std::u16string out(text);
    if (out.empty()) return out;
    // Only the first UTF-16 unit is looked at; the rest of the text is copied unchanged.
    const std::u16string first = out.substr(0, 1);
    const std::u16string lowered = lower_case_text(first);
    // If lower-casing changes the letter it was a capital and the small form is taken, otherwise
    // the capital form. So "Дом" becomes "дом" and "дом" becomes "Дом", while a digit is the same
    // in both forms and stays. One unit replaces one unit, which capitalize_selection relies on to
    // select the text again.
    out[0] = lowered != first ? lowered[0] : upper_case_text(first)[0];
    return out;
}

void filing_right_click(int id) {
    const filing_button* b = find_filing_button(id);
    if (b == nullptr) return;
    // A button without a right click holds NONE with its lookup off, so it passes through here
    // with no effect and needs no test of its own.
    run_filing(b->right);
    if (b->right_lookup) filing_lookup();
}

void add_filing_commands(CommandRouter& router) {
    // Every id of the range is registered, also one that filing_call_of may answer with NONE; such
    // a command then files nothing.
    for (int id = FILING_FIRST; id <= FILING_LAST; ++id)
        router.add(id, [id] { filing_command(id); });
    for (const filing_button& b : FILING_BUTTONS) {
        // The handler keeps a reference to the table entry, which holds because FILING_BUTTONS
        // lives as long as the program. A table built inside a function would leave it dangling.
        router.add(b.id, [&b] {
            run_filing(b.click);
            if (b.click_lookup) filing_lookup();
        });
    }
    for (const menu_button& b : MENU_BUTTONS)
        router.add(b.id, [menu = b.click] { show_filing_menu(*menu); });
    router.add(ID_CAPITALIZE, capitalize_selection);
}

namespace {

// The windows the corpus editors read and answer in, as they are now.
filing_windows open_filing_windows() {
    filing_windows w;
    w.text = hBig;
    w.text_right = hBigReRight;
    w.text_left = hBigReLeft;
    w.text_bottom = hBigReBot;
    w.info_top = hInfoReTop;
    w.info_bottom = hInfoReBot;
    w.machine = hMachineRe;
    w.bulgarian_text = hBgTextRe;
    w.focus = hReFocus;
    return w;
}

}  // namespace

corpus_writer_hooks corpus_writers() {
    // Shared ending of the three writers: a deletion is followed by a fresh lookup, and the answer
    // is true unless nothing was done. It is static so that the lambdas below can use it without a
    // capture; with a capture they could not become the plain function pointers the hooks hold.
    static constexpr auto done = [](filing_result result) {
        if (result == filing_result::deleted) filing_lookup();
        return result != filing_result::nothing;
    };
    return {
        [](int set, int whole, int lower) {
            // The windows are collected anew for each call, so a filing sees the panes and the
            // focus of that moment, not those present when the hooks were set.
            return done(write_to_c(set, whole, lower, open_filing_windows()));
        },
        [](int slot, int group) { return done(write_to_cs(slot, group, open_filing_windows())); },
        [](int list) { return done(write_to_en(list, open_filing_windows())); }};
}

corpus_writer_hooks corpus_writer_standins() {
    return {[](int, int, int) { return false; }, [](int, int) { return false; },
            [](int) { return false; }};
}
