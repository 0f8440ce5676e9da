// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/bgtext_window.h"
#include "ui/speech_commands.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "corpus/aligner.h"
#include "corpus/bgtext.h"
#include "dictionary/corpus_export_batch.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/program_windows.h"
#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/text/tokens.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "platform/pane.h"
#include "ui/command_routing.h"
#include "ui/context_menus.h"
#include "ui/dictionary_window.h"
#include "ui/menus.h"
#include "ui/module_views.h"
#include "ui/result_clicks.h"
#include "ui/splitters.h"
#include "ui/templates.h"
#include "ui/text_files.h"
#include "ui/window_handles.h"
#include "ui/window_state.h"

namespace {

using platform::Pane;
using platform::Window;

// Drives the Bulgarian-text window from creation to closing. An opened or dropped file goes
// through load_into_pane into the pane and then through retokenise, where translate_bgtext cuts
// the text for the aligner. Buttons and menu items arrive in bgtext_command, which edits the
// shared gl_CORPUS_ settings or starts find_bg_part and the folder runs with the current window
// handles. The window is owned here, while the global handles and the controls struct are plain
// pointers into it: hBgText must be set before set_up, and the pointers are cleared before the
// window is destroyed.
constexpr std::u16string_view SMAKE2_MISSING =
    u"SMAKE2 not loeaded, change the option and try again!";
constexpr std::u16string_view NO_FILE_OPEN = u"No file is open!\n";
constexpr std::u16string_view EMPTY_FIELD = u"Полето е празно";
constexpr std::u16string_view NOT_A_NUMBER = u"Not a number!";
constexpr std::u16string_view COLOURING_QUESTION =
    u"Оцветяването е включено и процесът ще е бавен. Искате ли го изключите?";
// The word lookup's caller code of the pane; the lookup does not read it.
constexpr int BGTEXT_LOOKUP_CALLER = 0;
// The pane's events from set-up on: no change notices.
constexpr std::uint32_t BGTEXT_PANE_EVENTS =
    platform::EVENT_SELECTION | platform::EVENT_MOUSE | platform::EVENT_DROP_FILES;

// Sole owner of the window. hBgText points to the same object without owning it, so the two have
// to be set and cleared together.
std::unique_ptr<Window> bgtext_dialog;
// The controls the window's decisions read, fetched once at set-up.
struct bgtext_controls {
    Pane* filter = nullptr;
    Window* start = nullptr;
    Window* all = nullptr;
    Window* stop = nullptr;
    Window* refresh = nullptr;
    Window* fast = nullptr;
};
// Null before fetch_handles and again after forget_handles, so users test a member with is_window
// before touching it.
bgtext_controls controls;

// A value the entry field sets: what sets it, the setting, the confirmation's format and the
// menu item whose label shows it (0: none).
struct value_entry {
    // Compared with a menu command's id or with the id of the right-clicked control. That is how
    // ID_BGTEXT_START can run the aligner on a left click and set the range on a right click.
    int trigger;
    std::int32_t* setting;
    // A printf format that set_value calls with two arguments, the value as an int and then as an
    // unsigned. It may hold one %d, followed at most by one %x; an argument the format does not
    // use is ignored.
    const char* confirmation;
    int menu_item;
};
// Two triggers may share a setting: "Start" and the menu's range item both write gl_CORPUS_RANGE
// and refresh the same menu label. Triggers must stay unique, since set_value_of runs set_value
// for each row that matches and a duplicate would show two boxes.
const value_entry VALUE_ENTRIES[] = {
    {ID_BGTEXT_SET_RANGE, &gl_CORPUS_RANGE, "new RANGE (default: 1000): %d", ID_BGTEXT_SET_RANGE},
    {ID_BGTEXT_SET_STEP, &gl_CORPUS_SKIP_CT, "new STEP (default: 12): %d", ID_BGTEXT_SET_STEP},
    {ID_BGTEXT_SET_FILE_INDEX, &gl_CORPUS_FILE_INDEX, "New file index: %d  (hex: %x)",
     ID_BGTEXT_SET_FILE_INDEX},
    {ID_BGTEXT_START, &gl_CORPUS_RANGE, "new RANGE (default: 1000): %d", ID_BGTEXT_SET_RANGE},
    {ID_BGTEXT_ALL, &gl_CORPUS_SKIP_CT, "new SKIP (default 12): %d", ID_BGTEXT_SET_STEP},
    {ID_BGTEXT_STOP, &gl_CORPUS_FAST_RANGE, "new FAST_RANGE (default 40): %d", 0},
    {ID_BGTEXT_FAST, &gl_CORPUS_WIDE, "new CORPUS_WIDE (default 12): %d", 0},
    {ID_BGTEXT_REFRESH, &gl_CORPUS_GOOD_TRESHOLD, "new GOOD_TRESHOLD (default 6): %d", 0},
};

// The toggles of the Options menu and their flags.
struct flag_item {
    int id;
    std::int8_t* flag;
};
// The flags are reached through pointers, so a new toggle needs a row here and a menu row with the
// same id; toggle and bgtext_menu then handle it without further code.
const flag_item FLAG_ITEMS[] = {
    {ID_BGTEXT_LIMITED, &gl_CORPUS_LIMITED},
    {ID_BGTEXT_UNDERLINE, &gl_CORPUS_UNDERLINE},
    {ID_BGTEXT_COLOR, &gl_CORPUS_COLOR},
    {ID_BGTEXT_MAXTWO, &gl_CORPUS_MAXTWO},
    {ID_BGTEXT_STRICT_NOUN, &gl_CORPUS_STRICT_NOUN},
    {ID_BGTEXT_DEBUG_FILES, &gl_CORPUS_DEBUG_FILES},
};

void oops(std::u16string_view text) {
    platform::message_box(nullptr, text, u"Oops!", platform::MB_OK | platform::MB_ICONERROR);
}

// Built afresh for each run, because the handles change as windows open and close. The braces fill
// the struct by position, so their order must follow its members.
aligner_windows aligner_windows_now() {
    return {hBig, hBigReRight, hBgText, hBgTextRe, hBgTextLabel, hMachine, hMachineRe};
}

// ---- the pane ----

// A change of the pane's text (or the re-tokenise request): the text cut into the window's
// token array, the pane's selection and scroll kept.
void bgtext_changed() {
    // A one-shot skip: a nonzero gl_info_printed swallows this one call and is cleared, so the
    // next call tokenises again. Refresh comes through here too and is swallowed in the same way.
    if (gl_info_printed != 0) {
        gl_info_printed = 0;
        return;
    }
    if (sen_floor2 == nullptr || !platform::is_window(hBgTextRe)) return;
    Pane* pane = hBgTextRe;
    // An empty pane has nothing to cut: the array is rewound and ended at position 0, so tokens of
    // the previous text do not linger.
    if (pane->length() == 0) {
        sen_rewind(sen_bulgarian);
        sen_end_text(sen_bulgarian, 0);
        return;
    }
    // Change notices are masked while translate_bgtext works on the pane, otherwise an edit it
    // makes there could call this handler again from inside itself. The old mask is kept for the
    // end.
    const std::uint32_t mask = pane->set_event_mask(pane->event_mask() & ~platform::EVENT_CHANGE);
    if (platform::is_window(hAddBigTrans)) hAddBigTrans->set_enabled(false);
    const platform::Range selection = pane->selection();
    const std::int32_t first_line = pane->first_visible_line();
    translate_bgtext(*pane, hBgTextLabel);
    if (platform::is_window(hBgTextRe)) {
        pane->set_selection(selection.start, selection.end);
        pane->scroll_lines(first_line - pane->first_visible_line());
        pane->set_event_mask(mask);
    }
    if (platform::is_window(hAddBigTrans)) hAddBigTrans->set_enabled(true);
}

// Refresh, an opened file and a dropped file: the change handler runs at once, Refresh greyed
// meanwhile.
void retokenise() {
    Window* refresh = controls.refresh;
    if (platform::is_window(refresh)) refresh->set_enabled(false);
    bgtext_changed();
    if (platform::is_window(refresh)) refresh->set_enabled(true);
}

// Loads a file into the pane: the window's title names it, the text is tokenised.
void load_into_pane(std::u16string_view path) {
    // When dropped_file fails, the title and the tokens stay those of the earlier text. The
    // explicit retokenise is needed because set_up leaves EVENT_CHANGE out of the pane's mask, so
    // loading alone does not reach bgtext_changed.
    if (!platform::is_window(hBgTextRe) || !dropped_file(hBgTextRe, path)) return;
    set_caption(hBgText, u" " + std::u16string(path));
    retokenise();
}

// Of several dropped files the first is loaded and the rest are ignored. The path is copied before
// loading, so it does not depend on the pane's list staying as it was. The focus goes to the pane
// for the load and then back to its former holder, if that window still exists.
void dropped_on_pane(Pane& pane) {
    if (pane.dropped_files().empty()) return;
    Window* focus = platform::focused_window();
    SetFocusKIV(&pane);
    const std::u16string path = pane.dropped_files().front();
    load_into_pane(path);
    if (platform::is_window(focus)) platform::set_focus(focus);
}

// Selection and mouse events fall to the default case and go to the word lookup. The mask from
// set_up leaves change out, so the first case runs only if EVENT_CHANGE is switched on elsewhere.
void pane_event(Pane& pane, platform::PaneEvent event) {
    switch (event) {
        case platform::PaneEvent::change:
            bgtext_changed();
            break;
        case platform::PaneEvent::drop_files:
            dropped_on_pane(pane);
            break;
        default:
            lookup_pane_event(pane, event, BGTEXT_LOOKUP_CALLER);
            break;
    }
}

// ---- the commands ----

bool smake2_setting_on() {
    // Reads the option's value and nothing else. A zero shows the box and makes the caller give up
    // before it asks for a folder or starts a run.
    if (option_value(OPT_LOAD_SMAKE2) != 0) return true;
    oops(SMAKE2_MISSING);
    return false;
}

// While the panes are coloured the runs are slow: Yes switches the colouring and the underlining
// off.
void colouring_question() {
    if (gl_CORPUS_COLOR == 0) return;
    if (platform::message_box(hBigReRight, COLOURING_QUESTION, u"",
                              platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    // The ticks and the flags have to change together, because toggle takes the current state from
    // the tick. With the window gone the flags alone are enough: bgtext_menu sets the ticks from
    // them when the window is next made.
    if (platform::is_window(hBgText)) {
        hBgText->set_menu_checked(ID_BGTEXT_COLOR, false);
        hBgText->set_menu_checked(ID_BGTEXT_UNDERLINE, false);
    }
    gl_CORPUS_COLOR = 0;
    gl_CORPUS_UNDERLINE = 0;
}

// The file dialog starts in the home folder until a file has been opened or dropped.
std::optional<std::u16string> chosen_file() {
    // A cancelled dialog and an empty path both come back as nullopt, so callers need a single
    // test. If HOME is not set, the request's folder is left at its default.
    platform::FileDialogRequest request;
    request.filters = {{u"All Files (*.*)", u"*.*"}};
    request.default_suffix = u"txt";
    if (gl_dropped.empty()) {
        if (const char* home = std::getenv("HOME")) request.folder = utf8_to_utf16(home);
    }
    std::optional<std::u16string> path = platform::choose_file(hBgText, request);
    if (path && path->empty()) return std::nullopt;
    return path;
}

void open_file() {
    if (const std::optional<std::u16string> path = chosen_file()) load_into_pane(*path);
}

std::optional<std::string> chosen_folder() {
    const std::optional<std::u16string> folder = platform::choose_folder(hBgText);
    if (!folder || folder->empty()) return std::nullopt;
    return utf16_to_cp1251(*folder);
}

void open_folder() {
    // Both panes are passed on by reference, so they must exist before they are dereferenced.
    if (!platform::is_window(hBigReRight) || !platform::is_window(hBgTextRe)) return;
    if (const std::optional<std::string> folder = chosen_folder())
        open_folder_pair(*folder, *hBigReRight, *hBgTextRe);
}

void test_loaded() {
    if (!smake2_setting_on()) return;
    // Declared ahead of enter_loaded_pair_results so that it lives until find_bg_part has
    // returned; its destructor runs on the early return as well.
    RememberedFolder back;
    if (gl_dropped.empty()) {
        oops(NO_FILE_OPEN);
        return;
    }
    // The result decides only whether the box naming gl_dir_res appears; the run below starts
    // either way. The 1 in the second argument is what sets this run apart from run_loaded, which
    // passes 0.
    if (enter_loaded_pair_results(hBgText))
        platform::message_box(
            nullptr, cp1251_to_utf16("The result will be written in \"" + gl_dir_res + "\".\n"),
            u"In a few moments..", platform::MB_OK | platform::MB_ICONINFORMATION);
    find_bg_part(0, 1, 0, 0, 0, aligner_windows_now());
}

void run_loaded() {
    if (!smake2_setting_on()) return;
    colouring_question();
    find_bg_part(0, 0, 0, 0, 0, aligner_windows_now());
}

// Serves two menu items: test_only is 1 for the test run and 0 for the full one, and is handed
// unchanged to walk_folder_pairs. The setting is checked first, so that no question or folder
// dialog appears for a run that cannot start.
void run_tree(int test_only) {
    if (!smake2_setting_on()) return;
    colouring_question();
    if (!platform::is_window(hBigReRight) || !platform::is_window(hBgTextRe)) return;
    if (const std::optional<std::string> folder = chosen_folder())
        walk_folder_pairs(*folder, test_only, *hBigReRight, *hBgTextRe, hBgTextLabel);
}

// The corpus dictionary of a word list (one English word a line): the entries go through the
// text window's bottom pane, their statistics through its left pane.
void corpus_dictionary() {
    const std::optional<std::u16string> path = chosen_file();
    if (!path || !platform::is_window(hBigReBot)) return;
    corpus_export_setup setup;
    setup.output = hBigReBot;
    setup.statistics = hBigReLeft;
    setup.status_label = hBigLabel;
    setup.heading = EN_CITATIONS_TITLE;
    setup.label_colour = CITATION_LABEL_COLOUR;
    export_word_list(utf16_to_cp1251(*path), setup);
}

// "All": every occurrence of the selection, into the machine-translation window only.
void every_occurrence() {
    if (!platform::is_window(hMachine) || !platform::is_window(hMachineRe)) return;
    // The pane sends no events while it is cleared and filled. The saved mask goes back only if
    // the pane is still there after the run, since the window may be closed meanwhile.
    const std::uint32_t mask = hMachineRe->set_event_mask(0);
    hMachineRe->set_text(u"");
    find_bg_part(2, 0, 0, 0, 0, aligner_windows_now());
    if (!platform::is_window(hMachineRe)) return;
    hMachineRe->set_event_mask(mask);
    SetFocusKIV(hMachineRe);
}

// The value typed into the entry field for the trigger: its leading digits.
void set_value(const value_entry& v) {
    Pane* field = controls.filter;
    if (!platform::is_window(field) || field->length() == 0) {
        oops(EMPTY_FIELD);
        return;
    }
    // The first character must be a digit, so " 12" and "-5" are refused although strtol would
    // take them. "12abc" passes and gives 12.
    const std::string text = utf16_to_cp1251(field->text());
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        oops(NOT_A_NUMBER);
        return;
    }
    // Leading digits only: no sign can come first, and a value past the range is cut.
    long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long has 64 bits, 3000000000 fits in it and is cut here to 2147483647 before the cast.
    // A number too long even for long is first held at LONG_MAX by strtol, then cut the same way.
    if (value > INT32_MAX) value = INT32_MAX;
    *v.setting = static_cast<std::int32_t>(value);
    char confirmation[128];
    // Both forms of the value are passed whatever the format uses. For a file index of 255 the
    // text is "New file index: 255  (hex: ff)".
    std::snprintf(confirmation, sizeof confirmation, v.confirmation, *v.setting,
                  static_cast<unsigned>(*v.setting));
    if (v.menu_item != 0 && platform::is_window(hBgText))
        hBgText->set_menu_label(v.menu_item, bgtext_value_label(v.menu_item, *v.setting));
    platform::message_box(nullptr, cp1251_to_utf16(confirmation), u"Done!", platform::MB_OK);
}

void set_value_of(int trigger) {
    for (const value_entry& v : VALUE_ENTRIES)
        if (v.trigger == trigger) set_value(v);
}

void toggle(const flag_item& f) {
    // The tick in the menu counts as the current state; the flag stands in when the menu has no
    // such item. A ticked item gives on = false, and the flag and the tick are then both written
    // from on, which brings them back together if they had differed.
    const platform::MenuItem* item = platform::find_menu_item(hBgText->menu(), f.id);
    const bool on = !(item != nullptr ? item->checked : *f.flag != 0);
    *f.flag = on ? 1 : 0;
    hBgText->set_menu_checked(f.id, on);
    SetFocusKIV(hBgTextRe);
}

void bgtext_command(int id) {
    if (!platform::is_window(hBgText)) return;
    // Context-menu ids are taken out as a range and toggles by table before the switch, so an id
    // inside that range would never reach a case below.
    if (id >= CONTEXT_MENU_FIRST && id <= CONTEXT_MENU_LAST) {
        ContextMenu(id);
        return;
    }
    for (const flag_item& f : FLAG_ITEMS) {
        if (f.id != id) continue;
        toggle(f);
        return;
    }
    switch (id) {
        case ID_CM_AUDIO:
            AudioFromMenuOrButton();
            break;
        case ID_BGTEXT_FAST:
            // Copies the state of the box instead of flipping the flag, so the two cannot drift
            // apart; a missing box gives 0.
            gl_CORPUS_ACTIVE = platform::is_window(controls.fast) && controls.fast->checked();
            SetFocusKIV(hBgTextRe);
            break;
        case ID_BGTEXT_REFRESH:
            retokenise();
            SetFocusKIV(hBgTextRe);
            break;
        case ID_BGTEXT_START:
            find_bg_part(0, 0, 0, 0, 0, aligner_windows_now());
            break;
        case ID_BGTEXT_STOP:
            // Raises a flag and returns at once; a run ends when the code doing it looks at
            // gl_cancel.
            gl_cancel = 1;
            break;
        case ID_BGTEXT_ALL:
            every_occurrence();
            break;
        case ID_BGTEXT_OPEN_FILE:
            open_file();
            break;
        case ID_BGTEXT_OPEN_FOLDER:
            open_folder();
            break;
        case ID_BGTEXT_TEST_LOADED:
            test_loaded();
            break;
        case ID_BGTEXT_RUN_LOADED:
            run_loaded();
            break;
        case ID_BGTEXT_TEST_TREE:
            run_tree(1);
            break;
        case ID_BGTEXT_RUN_TREE:
            run_tree(0);
            break;
        case ID_BGTEXT_CORPUS_DICTIONARY:
            corpus_dictionary();
            break;
        case ID_BGTEXT_SET_RANGE:
        case ID_BGTEXT_SET_STEP:
        case ID_BGTEXT_SET_FILE_INDEX:
            set_value_of(id);
            break;
        default:
            break;
    }
}

// The right click: the edit menu on the two panes, the settings on the status line, a value from
// the entry field on a button or the "fast" box.
bool bgtext_context_menu(int x, int y) {
    // True means the click has been dealt with, and the first control that claims it ends the
    // search. The handles in these lists may be null, hence the is_window test before each use.
    for (Pane* p : {hBgTextRe, controls.filter})
        if (platform::is_window(p) && IsThisRETheContext(hBgText, p, hMenuPopupAll, x, y) != 0)
            return true;
    if (platform::is_window(hBgTextLabel) &&
        IsThisRETheContextNoMenu(hBgText, hBgTextLabel, x, y) != 0) {
        char text[320];
        // Five ints of at most 11 characters each, together with the fixed text, fit well within
        // the 320 bytes. The casts make the arguments match %d whatever the type of the settings.
        std::snprintf(text, sizeof text,
                      "CORPUS_RANGE (1000): %d\nCORPUS_SKIP_CT (12): %d\nCORPUS_FAST_RANGE (40): "
                      "%d\nCORPUS_WIDE (12): %d\nCORPUS_GOOD_TRESHOLD (6): %d",
                      static_cast<int>(gl_CORPUS_RANGE), static_cast<int>(gl_CORPUS_SKIP_CT),
                      static_cast<int>(gl_CORPUS_FAST_RANGE), static_cast<int>(gl_CORPUS_WIDE),
                      static_cast<int>(gl_CORPUS_GOOD_TRESHOLD));
        platform::message_box(hBgText, cp1251_to_utf16(text), u"Settings", platform::MB_OK);
        return true;
    }
    for (Window* c :
         {controls.start, controls.all, controls.stop, controls.fast, controls.refresh}) {
        if (!platform::is_window(c) || IsThisRETheContextNoMenu(hBgText, c, x, y) == 0) continue;
        // The control's own id is the trigger in VALUE_ENTRIES: a right click on "Stop" sets
        // gl_CORPUS_FAST_RANGE, one on Refresh sets gl_CORPUS_GOOD_TRESHOLD.
        set_value_of(c->id());
        return true;
    }
    return false;
}

// ---- set-up ----

platform::Menu bgtext_menu() {
    MenuContext context;
    context.maintainer = maintainer_mode();
    // A temporary window carries the menu so that the usual label and tick setters can be used on
    // it. The menu is returned by value, so it outlives the holder.
    platform::Window holder;
    holder.set_menu(build_menu_rows(bgtext_menu_rows(), context));
    // Rows whose trigger is the menu item itself are enough here: the "Start" and "All" rows would
    // write the same labels again, and rows with menu_item 0 have no label.
    for (const value_entry& v : VALUE_ENTRIES)
        if (v.trigger == v.menu_item)
            holder.set_menu_label(v.menu_item, bgtext_value_label(v.menu_item, *v.setting));
    for (const flag_item& f : FLAG_ITEMS) holder.set_menu_checked(f.id, *f.flag != 0);
    return holder.menu();
}

void fetch_handles(Window* w) {
    auto get = [w](int id, std::string_view name) { return KIV_GetDlgItem(w, id, name); };
    // The cast gives null both for a missing control and for one that is not a Pane; set_up then
    // skips its settings.
    hBgTextRe = dynamic_cast<Pane*>(get(ID_BGTEXT_PANE, "IDC_BGTEXT_RE"));
    controls.filter = dynamic_cast<Pane*>(get(ID_BGTEXT_FILTER, "IDC_BGTEXT_RE_FILTER"));
    controls.start = get(ID_BGTEXT_START, "IDC_BGTEXT_START");
    controls.all = get(ID_BGTEXT_ALL, "IDC_BGTEXT_START2");
    controls.stop = get(ID_BGTEXT_STOP, "IDC_BGTEXT_STOP");
    controls.refresh = get(ID_BGTEXT_REFRESH, "IDC_BGTEXT_REFRESH");
    controls.fast = get(ID_BGTEXT_FAST, "IDC_BGTEXT_MIXED");
    hBgTextLabel = get(ID_BGTEXT_LABEL, "IDC_BGTEXT_LABEL");
}

void forget_handles() {
    hBgText = nullptr;
    hBgTextRe = nullptr;
    hBgTextLabel = nullptr;
    controls = {};
}

// Expects hBgText to hold w already, as size_bgtext ignores other windows. The layout comes last
// because it needs the fetched handles and the final geometry.
void set_up(Window* w) {
    w->set_caption(BGTEXT_TITLE);
    fetch_handles(w);
    if (platform::is_window(controls.fast)) controls.fast->set_checked(gl_CORPUS_ACTIVE != 0);
    if (platform::is_window(hBgTextRe)) {
        hBgTextRe->set_background(bkgcolor1);
        hBgTextRe->set_wrap(true);
        hBgTextRe->set_event_mask(BGTEXT_PANE_EVENTS);
        hBgTextRe->set_listener(pane_event);
        hBgTextRe->set_font(hFont);
    }
    if (platform::is_window(controls.filter)) {
        controls.filter->set_background(bkgcolor3);
        controls.filter->set_wrap(true);
        controls.filter->set_font(hFont);
    }
    w->set_geometry(bgtext_window_place(platform::desktop_area(), w->geometry()));
    w->set_menu(bgtext_menu());
    size_bgtext(w);
}

}  // namespace

platform::Rect bgtext_window_place(const platform::Rect& desktop, const platform::Rect& window) {
    // On a desktop 1920 wide with its bottom at 1080, a window at y 0 and 600 high gets x = 1920 /
    // 12 = 160 and y = 1080 - 600 - 40 = 440, so its bottom edge lies at 1040.
    return {desktop.width / BGTEXT_LEFT_DIVISOR,
            desktop.bottom() - window.bottom() - BGTEXT_BOTTOM_GAP, window.width, window.height};
}

std::u16string bgtext_value_label(int id, std::int32_t value) {
    for (const MenuRow& row : bgtext_menu_rows())
        if (row.type == MenuRow::command && row.id == id)
            return std::u16string(row.label) + u" " + decimal_utf16(value);
    // An id without a command row in the menu still gives a usable text, the bare number.
    return decimal_utf16(value);
}

bool create_bgtext_window(bool show) {
    if (platform::is_window(hBgText)) return true;
    bgtext_dialog = create_dialog(TEMPLATE_BGTEXT);
    Window* w = bgtext_dialog.get();
    // Set before set_up, whose size_bgtext call compares its window with hBgText. The handlers
    // follow set_up, so they meet a window whose handles are already fetched.
    hBgText = w;
    set_up(w);
    w->set_command_handler(bgtext_command);
    w->set_close_handler(close_bgtext);
    w->set_resize_handler([w] { size_bgtext(w); });
    w->set_context_menu_handler(bgtext_context_menu);
    if (show) w->set_visible(true);
    return true;
}

void close_bgtext() {
    if (!platform::is_window(hBgText)) return;
    // Must come before forget_handles, which clears the hBgText it compares with. Otherwise
    // hReFocus would go on pointing to a pane that is about to be destroyed.
    if (platform::is_child_of(hReFocus, hBgText)) hReFocus = nullptr;
    forget_handles();
    // The window may be the one whose close box runs this: it goes once its handler is done.
    std::unique_ptr<Window> closing = std::move(bgtext_dialog);
    closing.reset();
    // The machine controls of the text window stay visible while the machine-translation window is
    // open, as that window still uses them.
    if (!platform::is_window(hMachine) && platform::is_window(hBig)) {
        for (const control_row& row : controls_of(TEMPLATE_TEXT_WINDOW))
            if (row.group == ControlGroup::machine)
                if (Window* c = hBig->child(row.id)) c->set_visible(false);
    }
    gl_CORPUS_TRANSLATION = 0;
    if (platform::is_window(hBig)) hBig->set_menu_checked(ID_CORPUS_TRANSLATION, false);
}

void size_bgtext(Window* window) {
    if (!platform::is_window(window) || window != hBgText) return;
    Window* label = hBgTextLabel;
    Window* start = controls.start;
    if (!platform::is_window(label) || !platform::is_window(start) ||
        !platform::is_window(hBgTextRe))
        return;
    const platform::Rect client = window->client_rect();
    platform::Rect l = label->geometry();
    // With a client height of 500, a label height of 20 and "Start" ending at 30, the label goes
    // to y = 478 and ends at 498. The pane starts at 32 and is 500 - 20 - 30 - 6 = 444 high,
    // ending at 476. The 6 is the three gaps of 2 pixels.
    l.y = client.height - l.height - 2;
    label->set_geometry(l);
    const int start_bottom = start->geometry().bottom();
    hBgTextRe->set_geometry({l.x, start_bottom + 2, client.right() - 2 - l.x,
                             client.height - l.height - start_bottom - 6});
}

void reset_bgtext_window() {
    // The pointers are cleared first, so none of them refers to the window while it is being
    // destroyed.
    forget_handles();
    bgtext_dialog.reset();
}
