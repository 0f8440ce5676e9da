// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/input_dialog.h"
#include "ui/speech_commands.h"

#include <array>
#include <memory>
#include <string>

#include "dictionary/english_definitions.h"
#include "dictionary/entry_writers.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/panes/pane_text.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/strings.h"
#include "platform/focus.h"
#include "morphology/analysis.h"
#include "session/option_copies.h"
#include "speller/first_suggestion.h"
#include "stress/word/paradigm_print.h"
#include "stress/word/suggestion_blocks.h"
#include "stress/word/word_facts.h"
#include "stress/word/stress_lists.h"
#include "ui/command_routing.h"
#include "ui/context_menus.h"
#include "ui/dictionary_window.h"
#include "ui/input_files.h"
#include "ui/result_clicks.h"
#include "ui/templates.h"
#include "ui/type_chooser.h"
#include "ui/window_state.h"

namespace {

using platform::Pane;
using platform::Window;

constexpr int TEMPLATE_INPUT = 118;
constexpr int IDC_INPUT_RE = 1185;
constexpr int IDC_INPUT_RE2 = 1189;
constexpr int IDC_INPUT_RE_DOWN = 1190;
constexpr int IDC_INPUT_EDIT1 = 1356;
constexpr int IDC_INPUT_EDIT2 = 1357;
constexpr int ID_AUDIO_NONE = 8201;
constexpr std::size_t SELECTION_MIN = 2;
constexpr std::size_t SELECTION_MAX = 127;
constexpr std::size_t SELECTION_BYTES = 1024;
constexpr char NO_BREAK_SPACE = '\xA0';

// The sole owner of the dialog; hInput and the pane and type box globals point into it.
std::unique_ptr<Window> input_window;

// The buttons that insert their own text into the focused type box.
constexpr std::array<int, 19> INSERT_BUTTONS = {1015, 1215, 1216, 1217, 1218, 1219, 1220,
                                                1221, 1222, 1223, 1224, 1225, 1226, 1227,
                                                1228, 1229, 1230, 1231, 1238};
// "1" (1238) inserts nothing.
constexpr int IDC_INPUT_NOTHING = 1238;

// The buttons of a fixed paradigm: its row and type name, and whether the entry is added at once.
struct fixed_paradigm {
    int id;
    int row;
    const char* name;
    bool add;
};
// The six entries of rows 496 to 501 are added at once; the other nine only list their paradigm,
// and the entry waits for the Add button.
constexpr std::array<fixed_paradigm, 15> FIXED = {{{1235, 18, "7", false},
                                                   {1243, 22, "7d", false},
                                                   {1236, 103, "41", false},
                                                   {1239, 119, "47", false},
                                                   {1240, 160, "76", false},
                                                   {1245, 161, "76n", false},
                                                   {1241, 163, "78", false},
                                                   {1244, 167, "78t", false},
                                                   {1242, 169, "79", false},
                                                   {1232, 498, "name", true},
                                                   {1233, 496, "place", true},
                                                   {1234, 499, "name_place", true},
                                                   {1237, 501, "trans", true},
                                                   {1246, 500, "propr", true},
                                                   {1247, 497, "cult", true}}};

// A closed box reads as empty, so callers need no check of their own.
std::string box_text(const Window* box) {
    return platform::is_window(box) ? utf16_to_cp1251(box->caption()) : std::string();
}
void set_box(Window* box, std::string_view cp1251) {
    if (platform::is_window(box)) box->set_caption(cp1251_to_utf16(cp1251));
}
void set_both_types(std::string_view type) {
    set_box(hInputEdit1, type);
    set_box(hInputEdit2, type);
}

// The pane's text without a change notification.
void set_quietly(Pane* pane, std::u16string_view text) {
    // Without the mask the new text would come back through input_pane_event to input_word_changed
    // and start another analysis.
    if (pane == nullptr) return;
    const std::uint32_t mask = pane->set_event_mask(0);
    pane->set_text(text);
    pane->set_event_mask(mask);
}

// Returns a view into the caller's text, which must outlive it; " дом\r\n" gives "дом", and a text
// of blanks alone gives an empty view.
std::string_view without_end_blanks(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \r\n\t");
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(" \r\n\t") - start + 1);
}

// Empty when no type is found, which is what the callers test for.
std::string type_of(std::string_view word) {
    std::string type;
    GetFirstTypeSlab(word, type);
    return type;
}

void nbsp_box() { oops_box(hInput, u"Non-breaking space \"xA0\" found, fix it!"); }

// Two words: the count of each one's analyses and its first type; the second's type proposed.
void two_words(std::string_view first, std::string_view second) {
    // Checked before the lower pane is cleared, so a refused pair leaves the earlier results in
    // place.
    if (first.find(NO_BREAK_SPACE) != std::string_view::npos ||
        second.find(NO_BREAK_SPACE) != std::string_view::npos) {
        nbsp_box();
        return;
    }
    hInputReDown->set_text(u"");
    for (const std::string_view word : {first, second})
        KivShowMessage(hInputReDown,
                       analysis_count_line(word, PrintBgTypeAuto_CtOnly(word), type_of(word)), 1);
    // The proposal goes into the first type box only; without a type the box keeps its text.
    const std::string type = type_of(second);
    if (!type.empty()) set_box(hInputEdit1, type);
}

// Tries the sources in order and stops at the first that gives a type: the word's own first type,
// a guess from its ending, then the type of a suggested word. When none does, the type boxes stay
// as they are.
void propose_type(Pane* box, std::string_view word, bool has_parts) {
    // The flag is used up here, so it affects one word only. In this case the type boxes get
    // nothing from the word itself; a word of the first pane brings a suggestion into the second
    // pane, with its type in the second box.
    if (gl_cancel != 0) {
        gl_cancel = 0;
        if (platform::is_window(hBigLabelUp)) hBigLabelUp->set_caption(u"");
        if (box != hInputRe1) return;
        std::string suggestion;
        if (get_first_nonsplit_suggestion(word, suggestion) == 0) return;
        // Written quietly, because a change in hInputRe2 would otherwise start a full analysis of
        // the suggestion and overwrite the lower pane.
        set_quietly(hInputRe2, cp1251_to_utf16(suggestion));
        const std::string type = type_of(suggestion);
        if (!type.empty()) set_box(hInputEdit2, type);
        return;
    }
    if (const std::string type = type_of(word); !type.empty()) {
        set_both_types(type);
        return;
    }
    if (const std::string_view guess = ending_type_guess(word); !guess.empty()) {
        set_both_types(guess);
        return;
    }
    // When PrintWordParts has reported parts, no suggestion is looked up and the type boxes keep
    // what they hold.
    if (has_parts) return;
    std::string suggestion;
    if (get_first_nonsplit_suggestion(word, suggestion) == 0) return;
    if (const std::string type = type_of(suggestion); !type.empty()) set_both_types(type);
}

void one_word(Pane* box, std::string_view word) {
    // A word with a grave accent is passed over before the lower pane is cleared, so the earlier
    // results stay.
    if (word.find('`') != std::string_view::npos) return;
    if (word.find(NO_BREAK_SPACE) != std::string_view::npos) {
        nbsp_box();
        return;
    }
    // Reading the first character needs a word that is not empty; input_word_changed passes none
    // that is.
    if (!is_member(ascii_latin_cyrillic, word[0])) return;
    Pane* down = hInputReDown;
    down->set_text(u"");
    // The blank line separates the stress lines from what follows and is left out when there are
    // none.
    if (print_stress_setname(down, word) != 0) KivShowMessage(down, "", 1);
    // The types and the similar words are printed only when the suggestion printer returned 0.
    if (print_suggestions_for_one_word(down, word, BlockPane::other) == 0) {
        PrintBgTypeAuto(down, word, {hAddReLong, hAddReHyphen});
        if (gl_PRINT_BG_SIMILAR != 0) {
            KivShowMessage(down, "", 1);
            Blizki_dumi(down, word, BlockPane::other);
        }
    }
    // Its result is kept for propose_type, which runs after the remaining lines are printed.
    const bool has_parts = PrintWordParts(down, word, {hInputEdit1, hInputEdit2}) != 0;
    KivShowMessage(down, "", 1);
    PrintReductionInfo(down, word);
    // Comes before the Latin branch, so a Latin word also gets its type proposal although the
    // printed results are then replaced.
    propose_type(box, word, has_parts);
    if (!is_member(ascii_latin, word[0])) return;
    // A Latin word: its English entry in place of all that, painted once.
    down->set_redraw(false);
    down->set_text(u"");
    // The three collectors are emptied so that nothing gathered for the Bulgarian results gets
    // mixed into the English entry.
    balloon.clear();
    corpusaccrue.clear();
    harddelaccrue.clear();
    const entry_echoes echoes = open_entry_echoes();
    print_multiline_english_definition_to_re(down, word, echoes);
    if (gl_PRINT_ENGLISH_ENGLISH_UP != 0) print_English_definition(down, word, false, echoes);
    // Printing leaves the caret behind the last line; moving it back shows a long entry from its
    // beginning.
    move_carret_to_the_start(down);
    // No return stands between turning the painting off and this line; one added there would leave
    // the pane frozen.
    down->set_redraw(true);
}

// The second type box takes the focus: each empty type box gets the type of the second word.
void second_type_box_focused() {
    // Set before the early returns, because focused_type_box reads it to choose where the insert
    // buttons write.
    hReFocus = hInputEdit2;
    if (!platform::is_window(hInputRe2)) return;
    // Kept in a variable of its own because without_end_blanks returns a view into it.
    const std::string text = utf16_to_cp1251(hInputRe2->text());
    const std::string type = type_of(without_end_blanks(text));
    if (type.empty()) return;
    // A type already entered is kept: with "7" in the first box and the second empty, only the
    // second is filled.
    for (Window* box : {hInputEdit1, hInputEdit2})
        if (box_text(box).empty()) set_box(box, type);
}

// One path lists a single word, the other a pair, and the second pane decides which. Nothing is
// listed until check_ok has accepted the type and the first text.
void input_ok(int id) {
    std::string type = box_text(hInputEdit1);
    // Cut before the check, so check_ok never sees a name longer than PARADIGM_TYPE_NAME_CUT.
    if (type.size() > PARADIGM_TYPE_NAME_CUT) type.resize(PARADIGM_TYPE_NAME_CUT);
    const std::u16string first = hInputRe1->text();
    const ok_check ok = check_ok(type, first);
    if (!ok.refusal.empty()) {
        oops_box(hInput, cp1251_to_utf16(ok.refusal));
        return;
    }
    const std::u16string second = hInputRe2->text();
    // An empty second pane, or one equal to the first, counts as a single word. Two different
    // texts need a type each, and the second box must not be empty.
    if (first != second && !second.empty()) {
        if (box_text(hInputEdit2).empty()) {
            oops_box(hInput, u"Вторият тип е празен. Задайте тип на втората дума или я изтрийте!");
            return;
        }
        // The mode is 1 for IDC_INPUT_OK, 3 for IDC_INPUT_NO_SPLIT2 and 0 for the two other
        // buttons that come here.
        PrintBgType2(paradigm_listing_windows(), id == IDC_INPUT_OK          ? 1
                                                 : id == IDC_INPUT_NO_SPLIT2 ? 3
                                                                             : 0);
        return;
    }
    // Only IDC_INPUT_OK_NO_SPLIT gives 0; the three others keep the splits.
    const char keep_splits = id == IDC_INPUT_OK_NO_SPLIT ? 0 : 1;
    PrintBgType(paradigm_listing_windows(), 0, keep_splits, ok.row);
    PrintBgType(paradigm_listing_windows(), 1, keep_splits, ok.row);
}

// Clicking an insert button can take the focus from the type box, so the remembered hReFocus
// counts as well as the present focus. The first box is the answer when neither names the second.
Window* focused_type_box() {
    return hReFocus == hInputEdit2 || platform::focused_window() == hInputEdit2 ? hInputEdit2
                                                                                : hInputEdit1;
}

void input_pane_event(Pane& pane, platform::PaneEvent event) {
    if (event == platform::PaneEvent::button_up) hReFocus = &pane;
    // Changes of hInputReDown are left out: one_word and two_words write there, and reacting to
    // that would be pointless work on their own output.
    if (event == platform::PaneEvent::change && (&pane == hInputRe1 || &pane == hInputRe2))
        input_word_changed(&pane);
}

bool input_context_menu(int x, int y) {
    // The first pane has a menu of its own; the two others share the general one.
    if (IsThisRETheContext(hInput, hInputRe1, hMenuPopupBgType, x, y) != 0) return true;
    if (IsThisRETheContext(hInput, hInputRe2, hMenuPopupAll, x, y) != 0) return true;
    return IsThisRETheContext(hInput, hInputReDown, hMenuPopupAll, x, y) != 0;
}

// The owner's selection of 2 to 127 characters, or the main window's first word.
std::u16string opening_text(Window* owner) {
    if (owner != nullptr && owner == hBig) {
        auto* pane = dynamic_cast<Pane*>(hReFocus);
        if (pane == nullptr || !platform::is_window(pane)) return {};
        const platform::Range r = pane->selection();
        // A range that is empty or runs backwards counts as 0 and is refused by the minimum.
        const auto length = static_cast<std::size_t>(r.end > r.start ? r.end - r.start : 0);
        if (length < SELECTION_MIN || length > SELECTION_MAX) return {};
        std::string text = REtoACP_SELECTION(pane, SELECTION_BYTES);
        // input_word_changed separates words at blanks only, so a line break inside the selection
        // has to become one.
        replace_EOLs_with_spaces(text);
        return cp1251_to_utf16(text);
    }
    if (owner != nullptr && owner == hMain && platform::is_window(hAddReShort))
        return GetREFirstToken(hAddReShort);
    return {};
}

}  // namespace

void open_input_dialog(Window* owner) {
    if (platform::is_window(hInput)) return;
    // Read before the dialog's own handlers can change hReFocus, on which the selection depends.
    const std::u16string text = opening_text(owner);
    input_window = create_dialog(TEMPLATE_INPUT);
    hInput = input_window.get();
    hInputRe1 = dynamic_cast<Pane*>(hInput->child(IDC_INPUT_RE));
    hInputRe2 = dynamic_cast<Pane*>(hInput->child(IDC_INPUT_RE2));
    hInputReDown = dynamic_cast<Pane*>(hInput->child(IDC_INPUT_RE_DOWN));
    hInputEdit1 = hInput->child(IDC_INPUT_EDIT1);
    hInputEdit2 = hInput->child(IDC_INPUT_EDIT2);
    // The panes are used without a check from here on, so the template must hold all three under
    // these ids.
    hInputRe1->set_background(bkgcolor1);
    hInputRe2->set_background(bkgcolor1);
    for (Pane* pane : {hInputRe1, hInputRe2, hInputReDown}) {
        pane->set_event_mask(platform::EVENT_CHANGE | platform::EVENT_MOUSE |
                             platform::EVENT_SELECTION);
        pane->set_font(hFont);
        pane->set_listener(input_pane_event);
    }
    hInput->set_command_handler(input_dialog_command);
    hInput->set_close_handler(close_input_dialog);
    hInput->set_context_menu_handler(input_context_menu);
    hInput->set_resize_handler([] { size_input(hInput); });
    platform::set_focus_handler(hInputEdit1, [] { hReFocus = hInputEdit1; });
    platform::set_focus_handler(hInputEdit2, second_type_box_focused);
    // Set after the listener and the event mask, so the opening text is analysed like typed text.
    if (!text.empty()) hInputRe1->set_text(text);
    platform::set_focus(hInputRe2);
    // Laid out before it is shown, so the window does not appear with its parts in the wrong
    // places.
    size_input(hInput);
    hInput->set_visible(true);
}

// Splits the text at blanks and looks at the first two words; a third is ignored. An empty box, or
// one with blanks alone, leaves the lower pane as it is.
void input_word_changed(Pane* box) {
    if (!platform::is_window(hInput) || box == nullptr || box->length() == 0) return;
    const std::string text = utf16_to_cp1251(box->text());
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return;
    const std::size_t end = text.find(' ', start);
    // For " дом къща" start is 1 and end is 4, so the first word has 3 characters. Without a blank
    // after the word, end is npos and substr stops at the end of the text.
    const std::string_view first = std::string_view(text).substr(start, end - start);
    std::string_view second;
    if (end != std::string::npos) {
        const std::size_t next = text.find_first_not_of(' ', end);
        // In the same example next is 5 and no blank follows, so the second word runs to the end.
        if (next != std::string::npos)
            second = std::string_view(text).substr(next, text.find(' ', next) - next);
    }
    if (!second.empty())
        two_words(first, second);
    else
        one_word(box, first);
}

// The id is tried against the context menu range, the type chooser's rows, the fixed paradigms and
// the insert buttons before the dialog's own buttons; the first group that takes it ends the
// search, so an id added to an earlier group hides a later one.
void input_dialog_command(int id) {
    if (!platform::is_window(hInput)) return;
    if (id >= CONTEXT_MENU_FIRST && id <= CONTEXT_MENU_LAST) {
        ContextMenu(id);
        return;
    }
    if (type_chooser_row(id)) {
        type_chooser_command(id);
        return;
    }
    for (const fixed_paradigm& f : FIXED) {
        if (f.id != id) continue;
        set_box(hInputEdit1, f.name);
        // The row comes from the table, so check_ok is not asked; the two passes are those of a
        // single word in input_ok, with the splits kept.
        PrintBgType(paradigm_listing_windows(), 0, 1, f.row);
        PrintBgType(paradigm_listing_windows(), 1, 1, f.row);
        if (f.add) input_add(hInputRe1, hInputReDown);
        return;
    }
    for (const int insert : INSERT_BUTTONS) {
        // 1238 is in the list but inserts nothing, so it is passed over here and goes on to the
        // switch.
        if (insert != id || id == IDC_INPUT_NOTHING) continue;
        Window* button = hInput->child(id);
        // The button's caption is added at the end of the type: a box with "7" and a button "d"
        // give "7d".
        Window* target = focused_type_box();
        if (button != nullptr && target != nullptr)
            target->set_caption(target->caption() + button->caption());
        return;
    }
    switch (id) {
        case IDC_INPUT_OK:
        case IDC_INPUT_OK_NO_SPLIT:
        case IDC_INPUT_OK2:
        case IDC_INPUT_NO_SPLIT2:
            input_ok(id);
            return;
        case IDC_INPUT_CANCEL:
            // Goes through the close handler, so this button and the window's close box both end
            // in close_input_dialog.
            hInput->request_close();
            return;
        case IDC_INPUT_ADD:
            input_add(hInputRe1, hInputReDown);
            return;
        case IDC_INPUT_LOAD:
        case IDC_INPUT_LOAD3:
            // The first argument is true for IDC_INPUT_LOAD3, and for the plain load when the
            // second pane holds a grave accent.
            input_load(
                id == IDC_INPUT_LOAD3 || hInputRe2->text().find(u'`') != std::u16string::npos,
                hInputReDown);
            return;
        case IDC_INPUT_SAVE:
            input_save(hInputRe2, hInputReDown);
            return;
        case IDC_INPUT_COPY:
            // Without a first word the second pane is left alone. The copy is not made quietly, so
            // the word is analysed as if typed there.
            if (const std::u16string word = GetREFirstToken(hInputRe1); !word.empty())
                hInputRe2->set_text(word);
            return;
        case IDC_INPUT_CLR2:
            hInputEdit2->set_caption(u"");
            // The first word, its type and the lower pane stay as they are.
            set_quietly(hInputRe2, u"");
            return;
        case ID_CM_AUDIO:
            AudioFromMenuOrButton();
            return;
        case ID_OTHER_TYPE:
        case ID_AUDIO_NONE:
        default:
            return;
    }
}

void size_input(Window* window) {
    if (!platform::is_window(window)) return;
    Window* ok = window->child(IDC_INPUT_OK);
    Window* no_split = window->child(IDC_INPUT_OK_NO_SPLIT);
    Window* cancel = window->child(IDC_INPUT_CANCEL);
    Window* add = window->child(IDC_INPUT_ADD);
    Window* down = window->child(IDC_INPUT_RE_DOWN);
    // All five are needed for the sums below, so nothing is moved when one is missing.
    if (ok == nullptr || no_split == nullptr || cancel == nullptr || add == nullptr ||
        down == nullptr)
        return;
    const platform::Rect client = window->client_rect();
    const platform::Rect o = ok->geometry();
    const platform::Rect n = no_split->geometry();
    const platform::Rect c = cancel->geometry();
    // The buttons stand 4 pixels above the bottom edge: a client height of 400 and a button height
    // of 24 give y = 372.
    const int y = client.height - o.height - 4;
    ok->set_geometry({2, y, o.width, o.height});
    no_split->set_geometry({o.width + 4, y, n.width, n.height});
    // Each button starts 2 pixels after the one before: with OK 60 wide, the second starts at 64.
    cancel->set_geometry({o.width + 4 + n.width + 2, y, c.width, c.height});
    const int top = add->geometry().bottom() + 1;
    // Takes the room between the Add button and the bottom row, ending 2 pixels above it: with the
    // heights above it ends at 400 - 24 - 6 = 370.
    down->set_geometry({2, top, client.width - 4, client.height - top - o.height - 6});
}

void close_input_dialog() {
    if (!platform::is_window(hInput)) return;
    // Both remembered focus windows are checked while they still exist and can name their parent;
    // left alone, they would point into a destroyed dialog.
    if (hReFocus != nullptr && platform::is_window(hReFocus) && hReFocus->parent() == hInput)
        hReFocus = nullptr;
    if (hReFocusPrev != nullptr && platform::is_window(hReFocusPrev) &&
        hReFocusPrev->parent() == hInput)
        hReFocusPrev = nullptr;
    // Cleared before the destruction, so a handler that runs during it finds no dialog and
    // returns.
    hInputRe1 = hInputRe2 = hInputReDown = nullptr;
    hInputEdit1 = hInputEdit2 = nullptr;
    hInput = nullptr;
    // The window may be the one whose close box runs this: it goes once its handler is done.
    std::unique_ptr<Window> closing = std::move(input_window);
    closing.reset();
}

// Leaves hReFocus and hReFocusPrev as they are, unlike close_input_dialog.
void reset_input_dialog() {
    hInput = nullptr;
    hInputRe1 = hInputRe2 = hInputReDown = nullptr;
    hInputEdit1 = hInputEdit2 = nullptr;
    input_window.reset();
}
