// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/windows.h"
#include "ui/speech_commands.h"

#include <algorithm>
#include <array>
#include <optional>

#include "corpus/aligner.h"
#include "dictionary/context_lines.h"
#include "dictionary/english_definitions.h"
#include "dictionary/entry_writers.h"
#include "dictionary/hooks.h"
#include "dictionary/lookup_blocks.h"
#include "dictionary/lookup_hooks.h"
#include "dictionary/rtf_articles.h"
#include "dictionary/selection_lookup.h"
#include "engine/check_hooks.h"
#include "engine/end/word_lookup.h"
#include "engine/translate_text.h"
#include "engine/state.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "ui/window_handles.h"
#include "foundation/files/editions.h"
#include "foundation/files/run_counter.h"
#include "foundation/panes/pane_text.h"
#include "foundation/text/collectors.h"
#include "foundation/text/tokens.h"
#include "platform/message_box.h"
#include "stress/word/paradigm_print.h"
#include "speech/read_aloud.h"
#include "speller/user_lists.h"
#include "ui/bgtext_window.h"
#include "ui/bookmarks.h"
#include "ui/char_table.h"
#include "ui/check_path.h"
#include "foundation/store/word_store.h"
#include "ui/command_routing.h"
#include "ui/menus.h"
#include "ui/options_menu.h"
#include "session/messages.h"
#include "session/speech_hooks.h"
#include "ui/result_clicks.h"
#include "ui/right_clicks.h"
#include "ui/scanned_pages.h"
#include "ui/settings.h"
#include "ui/splitters.h"
#include "session/startup.h"
#include "session/work_buffer.h"
#include "ui/concat_commands.h"
#include "ui/context_menus.h"
#include "ui/corpus_filing.h"
#include "ui/custom_words.h"
#include "ui/dictionary_menus.h"
#include "ui/dictionary_window.h"
#include "ui/dictionary_workbench.h"
#include "ui/entry_buttons.h"
#include "ui/find_replace.h"
#include "ui/format_menu.h"
#include "ui/info_window.h"
#include "ui/input_dialog.h"
#include "ui/machine_window.h"
#include "ui/maintainer_checks.h"
#include "ui/module_views.h"
#include "ui/help_pages.h"
#include "ui/statistics.h"
#include "ui/templates.h"
#include "ui/test_window.h"
#include "ui/text_files.h"
#include "ui/type_chooser.h"
#include "ui/web_search.h"
#include "ui/welcome.h"
#include "ui/workbench_batch.h"

namespace {

using platform::Kind;
using platform::Rect;
using platform::Window;

// Creates the text, main, live, splash and About windows, connects their commands and runs the
// start and end of the windowed program. start_with_windows installs the hooks, runs the start-up
// without windows, builds the windows and then turns on the tray icon, clipboard watcher and
// accelerators. Each window takes its commands from a router, and controls or menu entries whose
// id has no handler are greyed after registration. The windows share state through global handles,
// which are tested before use and cleared before a window is destroyed. Closing the main window
// merely hides it while the text window stays, except in maintainer mode.
constexpr int ID_WRAP = 1243;
constexpr int ID_COLOR_LEGEND = 1270;
constexpr int ID_LABEL_UP = 1276;
constexpr int ID_REFRESH = 1263;

// The text window's layout starts from these.
constexpr int BIGTOP = 66;
constexpr int SPLITTER = 3;

// The panes' event masks of the creation: result pane, text and bottom panes.
constexpr std::uint32_t RESULT_PANE_EVENTS = 0x120010;
constexpr std::uint32_t TEXT_PANE_EVENTS = 0x41A0011;

// Font defaults where a size copy is 0 or less.
constexpr std::u16string_view DEFAULT_FACE = u"Microsoft Sans Serif";
constexpr int FONT_WEIGHT = 500;
constexpr int SIZE_LEFT = 10;
constexpr int SIZE_RIGHT = 14;
constexpr int SIZE_BOT = 10;
constexpr int SIZE_BUTTONS = 8;

// The label that ends the text window's title.
constexpr std::u16string_view TEXT_WINDOW_LABEL = u"проверка и ударения";

// The check boxes set from their copies at creation.
struct box_copy {
    // Pairs a check box with the address of its option copy, not with its value, so each creation
    // of the text window reads the copy as it is at that moment.
    int id;
    const std::int8_t* copy;
};
const box_copy BOX_COPIES[] = {
    {1015, &gl_SPELL_UPPERCASE}, {1267, &gl_PARSE_LATIN_WORDS}, {1268, &gl_COLOR_RARE},
    {1265, &gl_TEXT_COLORING},   {1246, &gl_REAL_TIME},         {1247, &gl_TRANSLATE_CLIPBOARD},
};

// The controls that get the 8-point font.
constexpr std::array<int, 10> SMALL_FONT_CONTROLS = {1249, 1250, 1248, 1272, 1267,
                                                     1015, 1265, 1247, 1246, 1268};

// Every accelerator goes to the main window's commands, so an id listed here needs its handler in
// that router, even when the work is done on the text window. Function keys count from F1: KEY_F1
// + 4 is F5.
const platform::Accelerator NORMAL_KEYS[] = {
    {'F', platform::MOD_CTRL, ID_FIND_KEY},    {'O', platform::MOD_CTRL, 40062},
    {'R', platform::MOD_CTRL, ID_REPLACE_KEY}, {'S', platform::MOD_CTRL, ID_SAVE_KEY},
    {platform::KEY_ESCAPE, 0, ID_CANCEL},      {platform::KEY_F1 + 4, 0, ID_REFRESH_KEY},
};
// Repeats the normal keys and adds the maintainer's, since accelerator_table returns one table or
// the other and does not join them. F9 appears twice: alone it sends 40031, with Ctrl+Alt+Shift it
// sends ID_ABOUT_KEY. KEY_F1 + 11 is F12; F11 has no entry.
const platform::Accelerator MAINTAINER_KEYS[] = {
    {'F', platform::MOD_CTRL, ID_FIND_KEY},
    {'O', platform::MOD_CTRL, 40062},
    {'R', platform::MOD_CTRL, ID_REPLACE_KEY},
    {'S', platform::MOD_CTRL, ID_SAVE_KEY},
    {platform::KEY_ESCAPE, 0, ID_CANCEL},
    {platform::KEY_F1 + 4, 0, ID_REFRESH_KEY},
    {platform::KEY_F1 + 8, platform::MOD_CTRL | platform::MOD_ALT | platform::MOD_SHIFT,
     ID_ABOUT_KEY},
    {platform::KEY_ENTER, platform::MOD_CTRL, 40035},
    {platform::KEY_F1, 0, 40023},
    {platform::KEY_F1 + 1, 0, 40019},
    {platform::KEY_F1 + 2, 0, 40025},
    {platform::KEY_F1 + 3, 0, 40026},
    {platform::KEY_F1 + 5, 0, 40028},
    {platform::KEY_F1 + 6, 0, 40029},
    {platform::KEY_F1 + 7, 0, 40030},
    {platform::KEY_F1 + 8, 0, 40031},
    {platform::KEY_F1 + 9, 0, 40032},
    {platform::KEY_F1 + 11, 0, 40041},
};

// The number indexes the option table directly and must be one of its positions; it is not checked
// here.
std::u16string option_text(int number) {
    return cp1251_to_utf16(OP[static_cast<std::size_t>(number)].str);
}

// Gives nullptr both for a window that does not exist and for an id it does not have, so callers
// need one test for the two cases.
Window* control(Window* dialog, int id) {
    return platform::is_window(dialog) ? dialog->child(id) : nullptr;
}

// A size copy of 0 or less (a signed byte) takes the default.
platform::Font pane_font(int option_name, std::int8_t size, int fallback) {
    // An empty face name falls back to the default face, and the size falls back separately: with
    // fallback 14, a copy of 12 gives 12 points, while 0 or a negative copy gives 14. The weight
    // is the same for each pane.
    std::u16string face = option_text(option_name);
    if (face.empty()) face = DEFAULT_FACE;
    return {face, size > 0 ? size : fallback, FONT_WEIGHT};
}

// Greys every control of the template and every menu entry whose command has no handler.
void grey_unhandled(Window* dialog, int template_number, const CommandRouter& router) {
    // Run this after the window's commands have been registered. It only disables, so a handler
    // added later would leave its control grey. Panes and labels are passed over because they send
    // no command that needs a handler here.
    for (const control_row& row : controls_of(template_number)) {
        if (row.kind != Kind::button && row.kind != Kind::check_box) continue;
        if (Window* c = control(dialog, row.id); c != nullptr && !router.has(row.id))
            c->set_enabled(false);
    }
    // The ids are gathered first and the entries greyed afterwards, so the menu is not changed
    // while it is being walked.
    std::vector<int> ids;
    // A lambda cannot call itself by name, so it is handed itself as the second argument and uses
    // that to go down into submenus of any depth.
    const auto collect = [&ids](const platform::Menu& menu, auto&& self) -> void {
        for (const platform::MenuItem& item : menu) {
            if (item.type == platform::MenuItem::Type::command) ids.push_back(item.id);
            self(item.items, self);
        }
    };
    collect(dialog->menu(), collect);
    for (int id : ids) {
        if (!router.has(id)) dialog->set_menu_enabled(id, false);
    }
}

// A new text comes into the text window: its find positions, its log and its loaded file's
// form start afresh, and its right pane tells of changes.
void start_new_text() {
    // Runs before the new text is put into the pane. Were it run after, it would wipe whatever the
    // arrival of the text had already set in these globals.
    gl_search_start = gl_word_start = 0;
    gl_log.clear();
    gl_log_ct = gl_log_ct2 = 0;
    gl_0A = gl_0D = gl_0D0A = 0;
    gl_fg_utf8header = 0;
    gl_fg_ansi = 0;
    // Adds the change event to whatever the pane already reports, so the text set next is
    // announced as a change while the other events stay on.
    if (platform::is_window(hBigReRight))
        hBigReRight->set_event_mask(hBigReRight->event_mask() | platform::EVENT_CHANGE);
}

// "Правописен коректор": the lookup box and the dictionary pane go to the text window as RTF.
void hand_over_to_text_window() {
    // The size is that of the lookup box as an RTF stream, not its count of visible characters. A
    // missing box gives 0, so no question is asked.
    const std::uint32_t size = platform::is_window(hAddReShort) ? StreamCheckSize(hAddReShort) : 0;
    if (size > HANDOVER_WARNING_SIZE) {
        const std::string question = "This is a huge text (" + std::to_string(size) +
                                     " RTF chars). It could take a few minutes. Should I do it?";
        // The question comes before anything is created or altered, so an answer other than Yes
        // leaves both windows as they were.
        if (platform::message_box(hMain, utf8_to_utf16(question), u"Warning!",
                                  platform::MB_YESNO | platform::MB_ICONQUESTION) !=
            platform::IDYES)
            return;
    }
    // A new text window is shown first and then moved to 40, 20 with its size kept. One that
    // exists already is raised where it stands.
    if (!platform::is_window(hBig)) {
        create_text_window();
        hBig->set_visible(true);
        const Rect r = hBig->geometry();
        hBig->set_geometry({40, 20, r.width, r.height});
    } else {
        hBig->raise();
    }
    // The check box and gl_BIG_ACTIVE are set together so that what the user sees agrees with the
    // flag. This also overrides the state create_text_window took from the spell-checker option.
    if (Window* c = control(hBig, ID_ACTIVE)) c->set_checked(true);
    gl_BIG_ACTIVE = 1;
    start_new_text();
    // With an empty lookup box the text window still opens and becomes active, but its panes are
    // left alone.
    if (platform::is_window(hAddReShort) && hAddReShort->length() > 0) {
        set_caption(hBigLabel, utf8_to_utf16(std::to_string(size)));
        if (platform::is_window(hBigReRight))
            StreamRtfStringIntoRichEdit(StreamRichEditInfoString(hAddReShort), hBigReRight);
        if (platform::is_window(hAddReDictionary) && platform::is_window(hBigReLeft)) {
            StreamRtfStringIntoRichEdit(StreamRichEditInfoString(hAddReDictionary), hBigReLeft);
            SelectReEnd(hBigReLeft);
            // The distance between the two pointers is the number of elements between them, and a
            // null pointer on either side counts as 0. The result pane is then scrolled by that
            // count plus a fixed extra.
            const auto counted = g_floor != nullptr && g_nd != nullptr ? g_nd - g_floor : 0;
            hBigReLeft->scroll_lines(static_cast<std::int32_t>(counted) + HANDOVER_SCROLL_EXTRA);
        }
    }
    hBig->set_caption(KIVtitleCurrentBig);
}

// This router and the About box's live as long as the program, while their windows come and go.
// Each creation therefore clears its router before adding the handlers for the new window.
CommandRouter live_router;
CommandRouter about_router;

// The argument may be a remembered pointer whose window is gone, so it is compared with the
// current handles before is_window is asked. The null test comes first because a cleared handle is
// nullptr too and would otherwise match.
bool is_text_window_pane(const Window* w) {
    return w != nullptr && (w == hBigReRight || w == hBigReLeft || w == hBigReBot) &&
           platform::is_window(w);
}

// The text window's title by edition.
std::u16string title_by_edition() {
    // The first flag that is set wins, since several can be on together: with corpus and machine
    // translation both set, the corpus title is returned. With none set it is the spell checker's.
    if (gl_ENGLISH_VERSION != 0) return KIVtitleAl;
    if (gl_CORPUS_TRANSLATION != 0) return KIVtitleCorpus;
    if (gl_MACHINE_TRANSLATION != 0) return KIVtitleM;
    if (gl_SHOW_CONTEXT != 0) return KIVtitleM2;
    return KIVtitleS;
}

void set_live_labels_for_main() {
    const bool shown = platform::is_window(hMain) && hMain->visible();
    set_caption(control(hLive, ID_LIVE_SHOW_MAIN), shown ? u"Hide Main" : u"Show Main");
    if (shown && platform::is_window(hMain)) hMain->set_menu_label(ID_SHOW_MAIN_ITEM, u"Hide Main");
}

// Reads the live window's real state, so it belongs after every change of that state. A closed
// live window counts as hidden and gives "Show Live".
void set_main_labels_for_live() {
    const bool shown = platform::is_window(hLive) && hLive->visible();
    const std::u16string_view text = shown ? u"Hide Live" : u"Show Live";
    set_caption(control(hMain, ID_SHOW_LIVE_BUTTON), text);
    if (platform::is_window(hMain)) hMain->set_menu_label(ID_SHOW_LIVE_ITEM, text);
}

// The main window's destruction: the tray icon and the clipboard watcher go, then every window;
// the event loop ends with code 0 once control is back in it, so that every open file is
// flushed and closed as the program ends normally.
void main_window_destroy() {
    // Takes the program down from the outside in: the test window, tray icon and clipboard watcher
    // first, then the dialogs, then the text, live and main windows. The watcher is removed early
    // so that a copy made meanwhile cannot call into windows that are going.
    end_test_window();
    if (gl_icon_exists != 0) {
        platform::remove_tray_icon();
        gl_icon_exists = 0;
    }
    platform::set_clipboard_listener(nullptr);
    reset_info_window();
    close_find_dialog();
    close_settings_dialog();
    close_char_table();
    // The handles are cleared before the owner is reset, so code that runs during the destruction
    // finds no text window. The live and main windows below follow the same order.
    if (platform::is_window(hBig)) {
        forget_text_window_handles();
        big_window.reset();
    }
    if (platform::is_window(hLive)) {
        hLive = nullptr;
        hLiveRe = nullptr;
        live_window.reset();
    }
    // The focus pointers may name a pane of any window just closed, so they are dropped without
    // asking which.
    hReFocus = nullptr;
    hReFocusPrev = nullptr;
    hAddReShort = nullptr;
    hMain = nullptr;
    main_window.reset();
    platform::quit(0);
}

// The text window's item 9823: checked, the dictionary window is shown with its tray icon;
// unchecked, both go.
void toggle_dictionary_window() {
    if (!platform::is_window(hBig)) return;
    // The new state is the opposite of the menu tick. If the item cannot be found the command
    // counts as switching on, so the dictionary window can still be reached.
    const platform::MenuItem* item = platform::find_menu_item(hBig->menu(), ID_DICTIONARY_WINDOW);
    const bool on = item == nullptr || !item->checked;
    hBig->set_menu_checked(ID_DICTIONARY_WINDOW, on);
    if (!platform::is_window(hMain)) return;
    if (!on) {
        // A main window that is already hidden ends the command here, and the tray icon is left as
        // it is.
        if (!hMain->visible()) return;
        hMain->set_visible(false);
        if (gl_icon_exists != 0) platform::remove_tray_icon();
        gl_icon_exists = 0;
        set_caption(control(hLive, ID_LIVE_SHOW_MAIN), u"Show Main");
        return;
    }
    if (!hMain->visible()) {
        hMain->set_visible(true);
        // The flag records whether the icon was really added. After a failure it stays 0, so the
        // next showing tries again, and it also prevents a second icon.
        if (gl_icon_exists == 0) gl_icon_exists = platform::add_tray_icon(tray_event) ? 1 : 0;
    }
    set_caption(control(hLive, ID_LIVE_SHOW_MAIN), u"Hide Main");
    hMain->set_menu_label(ID_SHOW_MAIN_ITEM, u"Hide Main");
}

void first_run_welcome() {
    // Greets when the run counter is exactly 1, and not in the English edition, for which there is
    // no text among the boxes.
    if (gl_ENGLISH_VERSION != 0 || run_counter != 1) return;
    const welcome_box box = welcome_for(option_value(OPT_CORPUS_TRANSLATION) != 0,
                                        option_value(OPT_MACHINE_TRANSLATION) != 0,
                                        option_value(OPT_SPELL_CHECKER) != 0);
    Window* owner = nullptr;
    if (box.text_window) {
        // Emptying goes through the window's own command, so the first run clears the status line,
        // labels and title just as the "clr" button does.
        if (platform::is_window(hBig)) hBig->command(ID_CLEAR);
        owner = hBig;
    } else {
        if (platform::is_window(hAddReShort)) hAddReShort->set_text(u"");
        owner = hMain;
    }
    platform::message_box(owner, box.text, box.caption, platform::MB_OK);
}

}  // namespace

// ---- commands ----

std::span<const platform::Accelerator> accelerator_table(bool maintainer) {
    // Both tables are static arrays, so the returned span stays valid for as long as the program
    // runs.
    if (maintainer) return MAINTAINER_KEYS;
    return NORMAL_KEYS;
}

// ---- the text window ----

Rect text_window_size(int w, int h, int controls_width) {
    // Sizes the window by desktop width, with fractions cut off. 1920x1080 gives 1190x864,
    // 1600x1024 gives 1022x860, 1280x1024 gives 970x921 and 1366x768 gives 1229x691. The tests run
    // from wide to narrow, and a width that meets none keeps the 90 per cent of the first line.
    Rect r{0, 0, static_cast<int>(w * 0.9), static_cast<int>(h * 0.9)};
    if (w >= 1649)
        r = {0, 0, static_cast<int>(w * 0.62), static_cast<int>(h * 0.8)};
    else if (w >= 1536)
        r = {0, 0, 1022, static_cast<int>(h * 0.84)};
    else if (w == 1280)
        r = {0, 0, 970, static_cast<int>(h * 0.9)};
    // Widens the window to hold its controls, but not past the desktop. With w 1920 and controls
    // of 1300 the width goes from 1190 to 1300; with w 1280 and controls of 1400 it stops at 1280.
    r.width = std::max(r.width, std::min(controls_width, w));
    return r;
}

// Works on the template's machine group as a whole. create_text_window calls it first and then
// shows the stress buttons again one by one, so the reverse order could hide buttons that stress
// mode needs.
void ShowHideMachineControls(bool show) {
    for (const control_row& row : controls_of(TEMPLATE_TEXT_WINDOW)) {
        if (row.group != ControlGroup::machine) continue;
        if (Window* c = control(hBig, row.id)) c->set_visible(show);
    }
}

void PopupMain(platform::Window* window) {
    if (!platform::is_window(window)) return;
    window->set_visible(true);
    window->raise();
}

std::u16string RemoveTokenFromTheList(std::u16string_view text, std::size_t position) {
    // Moves on to the next line start and returns what follows. In "ab\ncd" the positions 0 to 3
    // all give "cd": 0 steps over the first line, while 3 already stands after a line end and
    // stays. Position 4 finds no further line end and gives an empty text, as does a position past
    // the end.
    std::size_t at = std::min(position, text.size());
    while (at < text.size() && (at == 0 || text[at - 1] != u'\n')) ++at;
    return std::u16string(text.substr(at));
}

// The position is one in the pane's text as the windows copy it, with CR LF line ends.
void RemoveTokenFromTheList(std::size_t position, platform::Pane* pane) {
    if (!platform::is_window(pane)) return;
    std::u16string copy;
    // Rebuilds the two-character line ends that the position was counted with, so each earlier
    // line shifts it by one. With "ab" and "cd" on two lines, the c is at 3 in the pane's text but
    // at 4 in this copy.
    for (const char16_t c : pane->text()) {
        copy += c;
        if (c == platform::LINE_END) copy += u'\n';
    }
    const std::u16string rest = RemoveTokenFromTheList(copy, position);
    pane->set_text(u"");
    if (!rest.empty()) pane->set_text(rest);
}

void clear_text_window() {
    if (!platform::is_window(hBig)) return;
    platform::Pane* panes[] = {hBigReRight, hBigReLeft, hBigReBot};
    for (platform::Pane* p : panes) {
        if (!platform::is_window(p)) continue;
        // Events are off while the pane is emptied, so clearing is not taken for an edit, and the
        // former mask is put back afterwards. The three panes are handled alike, and a missing one
        // is skipped.
        const std::uint32_t mask = p->set_event_mask(0);
        p->set_text(u"");
        p->set_event_mask(mask);
    }
    hBig->set_caption(KIVtitleCurrentBig);
    set_caption(hBigLabel, u"");
    set_caption(hBigLabelUp, u"");
    // The Bulgarian-text window, emptied too, no longer names a file.
    if (platform::is_window(hBgTextRe) && hBgTextRe->length() == 0) {
        // Done only when the pane is already empty. While it still holds text, its title and
        // status line go on naming the file that text came from.
        set_caption(hBgText, BGTEXT_TITLE);
        set_caption(hBgTextLabel, u"");
    }
    // Without a block there is no collected text to rewind.
    if (sen_right.block != nullptr) sen_rewind(sen_right);
    // clear alone would keep the memory of a large text; the second call asks for it to be given
    // back.
    bf_GL.clear();
    bf_GL.shrink_to_fit();
    SetFocusKIV(hBigReRight);
    gl_fg_Poveche_ot_edna_tabulacia = 0;
}

void cancel_toggle(bool main) {
    // Decided before anything changes. The "(cancel)" label is used when neither an RTF nor an
    // audio job is running, because those report their cancelling in the status line instead.
    const bool labels = platform::is_window(hBig) && fg_rtf_running == 0 && fg_audio_running == 0;
    // Works as a toggle: the first press sets the flag and a second takes it back. The flags for
    // running jobs below are only set here, so a second press does not revoke them.
    gl_cancel = gl_cancel == 0 ? 1 : 0;
    if (labels) set_caption(hBigLabelUp, gl_cancel != 0 ? u"(cancel)" : u"");
    if (fg_rtf_running != 0) {
        if (platform::is_window(hBig)) set_caption(hBigLabel, u"CANCELED!");
        gl_cancel_rtf = 1;
    }
    if (fg_audio_running != 0) {
        if (platform::is_window(hBig)) set_caption(hBigLabel, u"AUDIO CANCELED!");
        gl_cancel_audio = 1;
    }
    // The main window's cancel command passes true and the text window's passes false, so the
    // latter leaves this job running.
    if (main && fg_BG_in_c_running != 0) gl_cancel_BG_in_c = 1;
}

// Builds the text window in an order that later steps rely on: owner and handle, commands, menu,
// control handles, option states, companion windows, fonts, events, captions, layout, and lastly
// the greying and the focus. The window is not shown here; the caller places it and makes it
// visible.
platform::Window* create_text_window() {
    big_window = create_dialog(TEMPLATE_TEXT_WINDOW);
    Window* big = big_window.get();
    // Set before the rest because the helpers called below, ShowHideMachineControls among them,
    // find the window through hBig and would otherwise do nothing.
    hBig = big;
    const bool english = gl_ENGLISH_VERSION != 0;
    // The handlers must be in the router before grey_unhandled runs near the end, which disables
    // whatever has none. text_window_close empties the router, so each creation fills it anew.
    text_window_commands().add(ID_CLEAR, clear_text_window);
    text_window_commands().add(ID_INPUT_DIALOG, [] { open_input_dialog(hBig); });
    text_window_commands().add(ID_ABOUT, show_about_box);
    text_window_commands().add(ID_OPEN, open_text_file);
    text_window_commands().add(ID_SAVE, [] { save_text_file(SaveForm::windows1251); });
    text_window_commands().add(ID_SAVE_UTF8, [] { save_text_file(SaveForm::utf8); });
    text_window_commands().add(ID_SAVE_UTF16, [] { save_text_file(SaveForm::utf16); });
    text_window_commands().add(ID_RECENT_FILE, open_recent_file);
    text_window_commands().add(ID_SAVE_BOOKMARK, [] {
        save_bookmark();
        SetFocusKIV(hReFocus);
    });
    text_window_commands().add(ID_GO_TO_BOOKMARK, [] {
        load_bookmark();
        SetFocusKIV(hReFocus);
    });
    text_window_commands().add(ID_CANCEL, [] { cancel_toggle(false); });
    text_window_commands().add(ID_FIND_REPLACE, find_replace_button);
    text_window_commands().add(ID_INFO, [] { open_info_window_now(); });
    text_window_commands().add(ID_TEXT_PANE, text_pane_changed);
    // Refresh runs the handler of a text change as though the pane had just been edited. The focus
    // then returns to where it was in stress mode, and otherwise goes to the result pane.
    text_window_commands().add(ID_REFRESH, [] {
        text_window_commands().dispatch(ID_TEXT_PANE);
        SetFocusKIV(gl_STRESS_MODE != 0 ? hReFocus : hBigReLeft);
    });
    add_format_commands(text_window_commands());
    add_concat_commands(text_window_commands());
    add_filing_commands(text_window_commands());
    add_context_menu_commands(text_window_commands());
    add_custom_word_commands(text_window_commands());
    add_web_search_commands(text_window_commands());
    add_help_page_commands(text_window_commands());
    text_window_commands().add(ID_STATISTICS, [] { show_statistics(hBig); });
    text_window_commands().add(ID_DICTIONARY_WINDOW, toggle_dictionary_window);
    text_window_commands().add(ID_SHOW_BIG, [] { show_big(hReFocus, u" Big"); });
    text_window_commands().add(ID_CM_AUDIO, AudioFromMenuOrButton);
    text_window_commands().add(ID_TEXT_AUDIO_BUTTON, AudioFromMenuOrButton);
    // -- read aloud --
    text_window_commands().add(ID_READ_ALOUD_BUTTON, [] { read_aloud_text(std::nullopt); });
    // -- read aloud end --
    add_option_commands(text_window_commands(), size_big);
    add_module_commands(text_window_commands());
    big->set_command_handler([](int id) { route_text_window_command(text_window_commands(), id); });
    big->set_close_handler(text_window_close);
    big->set_activate_handler(text_window_activate);
    big->set_resize_handler([big] { size_big(big); });
    big->set_mouse_handler([big](const platform::MouseEvent& e) { text_window_mouse(big, e); });
    big->set_context_menu_handler(text_window_right_click);

    // The menu bar
    big->set_menu(build_text_window_menu(current_menu_context()));
    // The last text's state
    gl_search_start = gl_word_start = 0;
    gl_log.clear();
    gl_log_ct2 = gl_log_ct = 0;
    gl_0A = gl_0D = gl_0D0A = 0;
    // Forgets what was kept of the previous window's text, in step with the find positions and the
    // log above, so that a new window does not start from an old text's state.
    text_pane_kept = {};
    // 3, 8, 10. every handle by its control name
    for (const control_row& row : controls_of(TEMPLATE_TEXT_WINDOW)) {
        if (!row.name.empty()) KIV_GetDlgItem(big, row.id, row.name);
    }
    // The cast gives nullptr when the control is missing or is not a pane, and the is_window tests
    // below then skip it.
    hBigReRight = dynamic_cast<platform::Pane*>(control(big, ID_TEXT_PANE));
    hBigReLeft = dynamic_cast<platform::Pane*>(control(big, 1170));
    hBigReBot = dynamic_cast<platform::Pane*>(control(big, 1173));
    hBigLabel = control(big, STATUS_LINE_CONTROL);
    hBigLabelUp = control(big, ID_LABEL_UP);
    hBigRefresh = control(big, 1263);
    hBigCln = control(big, ID_CLEAR);
    hBigColoring = control(big, 1265);
    // Hidden at creation; the English edition's hidden controls
    for (const control_row& row : controls_of(TEMPLATE_TEXT_WINDOW)) {
        // Two reasons to hide: the template marks the control as hidden, or it serves Bulgarian
        // alone and this is the English edition. Others are not touched, so later steps decide
        // about them.
        const bool hide =
            row.group == ControlGroup::hidden || (english && row.group == ControlGroup::bg_only);
        if (Window* c = control(big, row.id); c != nullptr && hide) c->set_visible(false);
    }
    // 5, 7. the check boxes
    for (const box_copy& b : BOX_COPIES) {
        if (Window* c = control(big, b.id)) c->set_checked(*b.copy != 0);
    }
    // Ticked without an option behind it, to agree with the wrapping that is switched on for the
    // text and bottom panes further down.
    if (Window* c = control(big, ID_WRAP)) c->set_checked(true);
    // The audio button, with an English set or the Bulgarian one
    if (Window* c = control(big, ID_TEXT_AUDIO_BUTTON)) c->set_visible(word_audio_loaded());
    // -- read aloud: "R" with the Bulgarian voice's piece lists --
    if (Window* c = control(big, ID_READ_ALOUD_BUTTON))
        c->set_visible(descriptor(LIST_B_ENGLISH_AO82).count != 0);
    // -- read aloud end --
    // The labels
    set_caption(hBigLabelUp, u"");
    set_caption(hBigLabel, u"");
    // The legend of the rare-word colours
    if (Window* c = control(big, ID_COLOR_LEGEND)) c->set_visible(gl_COLOR_RARE != 0);
    // The maintainer's buttons
    if (!maintainer_mode()) {
        ShowHideMachineControls(false);
        // Stress mode needs some of the buttons just hidden, so they are shown again after the
        // whole group has gone.
        if (gl_STRESS_MODE != 0) {
            for (int id : STRESS_BUTTONS) {
                if (Window* c = control(big, id)) c->set_visible(true);
            }
        }
        gl_SHOW_CONTROLS = 0;
    }
    // 12, 13. the machine-translation and Bulgarian-text windows
    if (gl_MACHINE_TRANSLATION != 0 || gl_SHOW_CONTEXT != 0 || gl_CORPUS_TRANSLATION != 0) {
        // The argument is the wish to show the window: during an English test it is made but asked
        // to stay hidden. Punctuation checking is then turned off in the menu, the flag and its
        // saved copy alike, so that the three agree.
        open_machine_window(gl_ENGLISH_TEST == 0);
        big->set_menu_checked(ID_CHECK_PUNCTUATION, false);
        gl_CHECK_PUNCTUATION = 0;
        gl_CHECK_PUNCTUATION_save = 0;
    }
    // Goes through a hook, so start_with_windows must have connected it. With the default hook the
    // call answers false and no window opens.
    if (gl_CORPUS_TRANSLATION == 1) open_bgtext_window(gl_ENGLISH_TEST == 0);
    // Backgrounds
    const std::int32_t right = option_value(OPT_COLOR_RIGHT);
    // A stored colour of 0 means that none was chosen and selects the default grey. Black
    // therefore cannot be set through this option.
    if (platform::is_window(hBigReRight))
        hBigReRight->set_background(right != 0 ? static_cast<std::uint32_t>(right)
                                               : TEXT_PANE_DEFAULT_COLOUR);
    if (platform::is_window(hBigReLeft)) hBigReLeft->set_background(bkgcolor3);
    if (platform::is_window(hBigReBot)) hBigReBot->set_background(bkgcolor3);
    // 15, 16. fonts
    hFont8 = {std::u16string(DEFAULT_FACE), SIZE_BUTTONS, FONT_WEIGHT};
    hFontLeft = pane_font(OPT_FONT_NAME_LEFT, gl_FONT_SIZE_LEFT, SIZE_LEFT);
    hFontRight = pane_font(OPT_FONT_NAME_RIGHT, gl_FONT_SIZE_RIGHT, SIZE_RIGHT);
    hFontBot = pane_font(OPT_FONT_NAME_BOT, gl_FONT_SIZE_BOT, SIZE_BOT);
    // hFont takes the right pane's font only while it has no size yet, so a font the user has
    // chosen survives closing and reopening the text window.
    if (hFont.points <= 0) hFont = hFontRight;
    if (platform::is_window(hBigReLeft)) hBigReLeft->set_font(hFontLeft);
    if (platform::is_window(hBigReRight)) hBigReRight->set_font(hFontRight);
    if (platform::is_window(hBigReBot)) hBigReBot->set_font(hFontBot);
    for (int id : SMALL_FONT_CONTROLS) {
        if (Window* c = control(big, id)) c->set_font(hFont8);
    }
    // "On"
    gl_BIG_ACTIVE = option_value(OPT_SPELL_CHECKER) != 0 ? 1 : 0;
    if (Window* c = control(big, ID_ACTIVE)) c->set_checked(gl_BIG_ACTIVE != 0);
    // Events and wrapping; a change of the text pane is its EN_CHANGE to the window
    if (platform::is_window(hBigReLeft)) hBigReLeft->set_event_mask(RESULT_PANE_EVENTS);
    for (platform::Pane* p : {hBigReRight, hBigReBot}) {
        if (!platform::is_window(p)) continue;
        p->set_event_mask(TEXT_PANE_EVENTS);
        p->set_wrap(true);
    }
    // The listener comes after colours, fonts, masks and wrapping have been set, so the panes' own
    // preparation is not reported through it.
    for (platform::Pane* p : {hBigReLeft, hBigReRight, hBigReBot}) {
        if (platform::is_window(p)) p->set_listener(text_window_pane_event);
    }
    // Captions by edition
    for (const control_row& row : controls_of(TEMPLATE_TEXT_WINDOW)) {
        Window* c = control(big, row.id);
        if (c == nullptr || row.kind == Kind::pane) continue;
        // A caption named by an option comes before the English one. The option table is searched
        // by key, and if no record matches, the control keeps its template caption.
        if (!row.caption_option.empty()) {
            for (const opt_rec& o : OP) {
                if (o.key == row.caption_option) c->set_caption(cp1251_to_utf16(o.str));
            }
        } else if (english && row.caption != row.caption_en) {
            c->set_caption(row.caption_en);
        }
    }
    // Tooltips: the user-interface texts, then the Bulgarian interface's own
    for (const control_row& row : controls_of(TEMPLATE_TEXT_WINDOW)) {
        // A negative slot means no interface text. The slot indexes gl_lang, and an empty text
        // there makes CreateToolTipW leave the control without a tooltip.
        if (row.tooltip_slot >= 0)
            CreateToolTipW(row.id, big, gl_lang[static_cast<std::size_t>(row.tooltip_slot)]);
    }
    if (!english) {
        for (const control_row& row : controls_of(TEMPLATE_TEXT_WINDOW)) {
            if (!row.tooltip.empty()) CreateToolTipW(row.id, big, row.tooltip);
        }
    }
    // The title: four parts joined by single blanks
    std::u16string head(edition_texts(Edition::spell_checker).title);
    while (!head.empty() && head.front() == u' ') head.erase(0, 1);
    // Leading blanks were stripped from the title so that the joined text starts with a letter.
    // The result is cut to TITLE_MAX units, which drops the end of the label first.
    KIVtitleS_window =
        (head + u" " + cp1251_to_utf16(kiv_versionS) + u" - " + std::u16string(TEXT_WINDOW_LABEL))
            .substr(0, TITLE_MAX);
    big->set_caption(KIVtitleS_window);
    // This is the title other code returns to, for example clear_text_window. start_with_windows
    // replaces both it and the caption with the edition's title after the window is made.
    KIVtitleCurrentBig = KIVtitleS_window;
    // The layout
    gl_bigtop = BIGTOP;
    gl_big_splitter_width = gl_big_splitter_height = SPLITTER;
    // The splitter sizes and ratios have to be in place before size_big, which lays out the
    // controls below.
    gl_big_left_ratio = gl_big_right_ratio = 0;
    size_big(big);
    // commands without a handler yet are greyed
    grey_unhandled(big, TEMPLATE_TEXT_WINDOW, text_window_commands());
    // The focus
    SetFocusKIV(hBigReRight);
    return big;
}

// Activation sets gl_SPELLING_MODE, which makes clipboard_changed send copied text here instead of
// to the dictionary lookup. Losing activation records the focused pane, so that it can be restored
// on return if the recorded focus is gone by then.
void text_window_activate(bool active) {
    if (active) gl_SPELLING_MODE = 1;
    if (!active) {
        gl_hReFocus_lose = hReFocus;
        return;
    }
    // A focus that still names a living window is left alone, even if it lies in another window.
    // Otherwise the pane remembered at the last loss is taken if it still belongs to this window,
    // and failing that the result pane.
    if (platform::is_window(hReFocus)) return;
    SetFocusKIV(is_text_window_pane(gl_hReFocus_lose) ? gl_hReFocus_lose : hBigReLeft);
}

void text_window_close() {
    // The question about unsaved text comes before any change, so a refusal leaves the window
    // fully working.
    if (!platform::is_window(hBig) || !unsaved_text_may_go()) return;
    // The focus pointers are dropped only if they lie inside this window; one that names a pane of
    // the main window stays good. This needs hBig, so it comes before the handles are cleared.
    if (platform::is_child_of(hReFocus, hBig)) hReFocus = nullptr;
    if (platform::is_child_of(gl_hReFocus_lose, hBig)) gl_hReFocus_lose = nullptr;
    // The find window the text window owns goes with it.
    close_find_dialog();
    destroy_machine_window();
    forget_text_window_handles();
    // The window may be the one whose close box runs this: it goes once its handler is done.
    std::unique_ptr<Window> closing = std::move(big_window);
    // Done once big_window has been emptied by the move and before the window is destroyed.
    // Handlers left here would outlive their window.
    text_window_commands().clear();
    closing.reset();
    // With the main window hidden, nothing would remain for the user to close. As hBig is nullptr
    // by now, main_window_close takes its full path and ends the program.
    if (platform::is_window(hMain) && !hMain->visible()) main_window_close();
}

// ---- the small windows ----

std::u16string splash_text() {
    const std::u16string starting = u"стартира…";
    if (gl_ENGLISH_VERSION != 0) return u"\t" + KIVtitleAl + u" starting...";
    // The corpus, machine and context flags are looked at only with the spell-checker option on,
    // and the first set one replaces its title. With that option off, the English test has its own
    // text and anything else is the dictionary.
    if (option_value(OPT_SPELL_CHECKER) != 0) {
        std::u16string t = KIVtitleS;
        if (gl_CORPUS_TRANSLATION != 0) {
            t = KIVtitleCorpus;
        } else if (gl_MACHINE_TRANSLATION != 0) {
            t = KIVtitleM;
        } else if (gl_SHOW_CONTEXT != 0) {
            t = KIVtitleM2;
        }
        return t + u" " + starting;
    }
    if (gl_ENGLISH_TEST != 0) return u"\"English tests\" " + starting;
    return KIVtitle + u" " + starting;
}

namespace {
// A window of the template in the middle of the desktop.
std::unique_ptr<Window> centred_dialog(int number, std::uint32_t style) {
    // Adds the desktop area's own origin, because that area need not start at 0. A window 400 wide
    // on a desktop area 1920 wide and starting at 0 gets x 760.
    std::unique_ptr<Window> dialog = create_dialog(number);
    dialog->set_style(style);
    const Rect desk = platform::desktop_area();
    Rect r = dialog->geometry();
    r.x = desk.x + (desk.width - r.width) / 2;
    r.y = desk.y + (desk.height - r.height) / 2;
    dialog->set_geometry(r);
    return dialog;
}
}  // namespace

void create_splash() {
    std::unique_ptr<Window> splash = centred_dialog(TEMPLATE_SPLASH, platform::STYLE_FRAMELESS);
    splash->set_font({std::u16string(u"MS Shell Dlg"), 10, 700});
    if (Window* label = splash->child(1244)) {
        label->set_caption(splash_text());
        label->set_font({std::u16string(u"MS Shell Dlg"), 10, 700});
    }
    // The handler resets the global owner rather than capturing the window, which is still held by
    // a local here and moves into hStart a few steps later.
    splash->set_close_handler([] { hStart.reset(); });
    splash->set_visible(true);
    hStart = std::move(splash);
    // Start-up goes on without returning to the event loop, so pending events are handled once
    // here to let the splash be drawn.
    platform::pump_events(0);
}

// Keeps the window near the top right corner with a gap of 20. With a desktop ending at 1920 and a
// window whose right edge is at 300, x is 1600; y is fixed at 30. The window's size is kept.
Rect live_window_place(const Rect& desktop, const Rect& window) {
    return {desktop.right() - window.right() - 20, 30, window.width, window.height};
}

platform::Window* create_live_window() {
    live_window = create_dialog(TEMPLATE_LIVE);
    Window* live = live_window.get();
    hLive = live;
    live->set_style(platform::STYLE_TOPMOST);
    hLiveRe = dynamic_cast<platform::Pane*>(KIV_GetDlgItem(live, 1113, "IDC_LIVE_RE"));
    if (platform::is_window(hLiveRe)) {
        hLiveRe->set_background(bkgcolor1);
        hLiveRe->set_wrap(true);
    }
    live->set_geometry(live_window_place(platform::desktop_area(), live->geometry()));
    live_router.clear();
    live_router.add(ID_LIVE_EXIT, main_window_close);
    // The state is read at each press, so one button both hides and shows. Hiding changes the
    // label here, while showing goes through show_main_window.
    live_router.add(ID_LIVE_SHOW_MAIN, [] {
        if (!platform::is_window(hMain)) return;
        if (hMain->visible()) {
            set_caption(control(hLive, ID_LIVE_SHOW_MAIN), u"Show Main");
            hMain->set_visible(false);
        } else {
            show_main_window();
        }
    });
    live->set_command_handler([](int id) { live_router.dispatch(id); });
    live->set_close_handler(live_window_close);
    grey_unhandled(live, TEMPLATE_LIVE, live_router);
    return live;
}

// Both the owner and the handles are emptied before the window is destroyed. The labels come last,
// since they are worked out from hLive and must find it gone to read "Show Live".
void live_window_close() {
    if (!platform::is_window(hLive)) return;
    if (platform::is_child_of(hReFocus, hLive)) hReFocus = nullptr;
    std::unique_ptr<Window> closing = std::move(live_window);
    hLive = nullptr;
    hLiveRe = nullptr;
    closing.reset();
    set_main_labels_for_live();
}

namespace {
constexpr int ABOUT_TEXT_LABEL = 1053;
constexpr int ABOUT_BANG_BUTTON = 1121;
constexpr int ABOUT_RUNS_LABEL = 1149;

// The About text breaks into lines at its label's width and shows whole: the label grows to the
// text's height, the controls under it move down and the box grows with them, centred again, as
// far as the desktop lets it.
void fit_about_text(Window& about) {
    Window* text = about.child(ABOUT_TEXT_LABEL);
    if (text == nullptr) return;
    text->set_wrap(true);
    Rect place = text->geometry();
    const Rect desk = platform::desktop_area();
    // The free height of the desktop limits the growth. With a desktop of 768, a box of 300 and a
    // label of 100 whose text needs 260, room is 468 and grow is 160: the label becomes 260, the
    // box 460 and its y 154. Text that already fits gives a growth of 0.
    const int room = std::max(0, desk.height - about.geometry().height);
    const int grow =
        std::min(room, std::max(0, text->wrapped_text_height(place.width) - place.height));
    place.height += grow;
    text->set_geometry(place);
    for (Window* c : about.children()) {
        // Controls whose top is above the label's stay put; those level with it or lower move down
        // by the same amount. The label's own y has not changed, so the comparison still holds
        // after it has grown.
        if (c == text || c->geometry().y < place.y) continue;
        Rect r = c->geometry();
        r.y += grow;
        c->set_geometry(r);
    }
    Rect box = about.geometry();
    box.height += grow;
    box.y = desk.y + (desk.height - box.height) / 2;
    about.set_geometry(box);
}
}  // namespace

// The box is owned by this function, and run_modal keeps it alive until OK or the close box ends
// it. The handlers can therefore hold a plain pointer to it.
void show_about() {
    std::unique_ptr<Window> about = centred_dialog(TEMPLATE_ABOUT, platform::STYLE_FIXED);
    set_caption(about->child(ABOUT_TEXT_LABEL), cp1251_to_utf16(get_sip.c_str()));
    set_caption(about->child(ABOUT_RUNS_LABEL),
                (u"run " + utf8_to_utf16(std::to_string(run_counter)) + u" times").substr(0, 128));
    // The "!" button has no action: a button with no label that does nothing is not shown.
    if (Window* bang = about->child(ABOUT_BANG_BUTTON)) bang->set_visible(false);
    fit_about_text(*about);
    Window* box = about.get();
    about_router.clear();
    about_router.add(ID_ABOUT_OK, [box] { platform::end_modal(*box, platform::IDOK); });
    about->set_command_handler([](int id) { about_router.dispatch(id); });
    about->set_close_handler([box] { platform::end_modal(*box, platform::IDOK); });
    platform::run_modal(*about);
}

// ---- the main window ----

namespace {
// The chooser of paradigms in the lookup box: a paradigm prints the forms of the box's first word
// (of the Input dialog's first pane while that is open, which gets them too) with the type name
// after the first form into the box; "ДРУГ ТИП" opens the Input dialog unless it is open. The ids
// past the table's last row name no paradigm and do nothing.
void add_lookup_box_chooser_commands(CommandRouter& router) {
    // Each id is captured by value, so its handler asks for its own row. The row is looked up when
    // the command runs, not when it is registered.
    for (int id = ID_BGTYPE_FIRST; id <= ID_BGTYPE_LAST; ++id) {
        router.add(id, [id] {
            if (const std::optional<int> row = type_chooser_row(id))
                PrintBgType(paradigm_listing_windows(), 0, 1, *row);
        });
    }
    router.add(ID_OTHER_TYPE, [] {
        if (!platform::is_window(hInput)) open_input_dialog(hMain);
    });
}
}  // namespace

namespace {

// The timer of the main window that runs once, at the first idle moment after the start.
constexpr int IDLE_WARM_TIMER = 1;

// What the first lookup of a word would make on its way is made once the windows have shown and
// the event loop has nothing else to do.
void arm_idle_warm(Window* main) {
    if (!platform::is_window(main)) return;
    // The timer is stopped before the work starts, so it runs once. Interval 0 makes it due as
    // soon as the event loop is reached, which is after start-up has finished.
    main->set_timer_handler([main](int id) {
        if (id != IDLE_WARM_TIMER) return;
        main->kill_timer(IDLE_WARM_TIMER);
        warm_word_lookup();
    });
    main->set_timer(IDLE_WARM_TIMER, 0);
}

}  // namespace

// Builds the dictionary window hidden and connects its commands. All add calls have to come before
// grey_unhandled, which disables the controls and menu entries that are still without a handler.
platform::Window* create_main_window() {
    Window* main = create_dictionary_window(build_dictionary_menu(current_menu_context()));
    clipboard_lookup = lookup_box_from_clipboard;

    main_window_commands().add(ID_CANCEL, [] { cancel_toggle(true); });
    main_window_commands().add(ID_OPEN_TEXT_WINDOW, hand_over_to_text_window);
    main_window_commands().add(ID_ABOUT_KEY, show_about);
    // Ctrl+S is the File menu's "Запиши", as its label says.
    main_window_commands().add(ID_SAVE_KEY, [] {
        if (!platform::is_window(hBig)) return;
        // The file commands act on the pane recorded in hReFocus, so the text pane is named first;
        // otherwise the shortcut could act on a dictionary pane. The command then runs through the
        // text window's router, with the same handler as its own menu.
        hReFocus = hBigReRight;
        text_window_commands().dispatch(ID_SAVE);
    });
    main_window_commands().add(ID_OPEN_SETTINGS, open_settings_dialog);
    main_window_commands().add(ID_OPEN_CHAR_TABLE, open_char_table);
    // Ctrl+F and Ctrl+R both run the context menu's find command.
    main_window_commands().add(ID_FIND_KEY, [] { ContextMenu(ID_CM_FIND); });
    main_window_commands().add(ID_REPLACE_KEY, [] { ContextMenu(ID_CM_FIND); });
    main_window_commands().add(ID_OPEN_KEY, [] {
        if (!platform::is_window(hBig)) return;
        hReFocus = hBigReRight;
        text_window_commands().dispatch(ID_OPEN);
    });
    // Shared by the button and the menu entry. A live window that was closed is made again, and
    // the label is set last because it depends on the resulting state.
    const auto toggle_live = [] {
        if (!platform::is_window(hLive)) {
            create_live_window();
            hLive->set_visible(true);
        } else {
            hLive->set_visible(!hLive->visible());
        }
        set_main_labels_for_live();
    };
    main_window_commands().add(ID_SHOW_LIVE_BUTTON, toggle_live);
    main_window_commands().add(ID_SHOW_LIVE_ITEM, toggle_live);
    main_window_commands().add(ID_SHOW_MAIN_BUTTON, hide_main_window);
    main_window_commands().add(ID_SHOW_MAIN_ITEM, hide_main_window);
    main_window_commands().add(ID_GLOBAL_CANCEL, global_cancel);
    main_window_commands().add(ID_BIG_TRANS, [] { show_big(hAddReSaved, u" Translation"); });
    main_window_commands().add(ID_SHOW_BIG, [] { show_big(hReFocus, u" Big"); });
    main_window_commands().add(ID_AUDIO_BUTTON, AudioFromMenuOrButton);
    // The engine reads the box as it stands.
    main_window_commands().add(ID_SENTENCE, [] {});
    add_workbench_commands(main_window_commands());
    main_window_commands().add(ID_CM_AUDIO, AudioFromMenuOrButton);
    add_context_menu_commands(main_window_commands());
    add_lookup_box_chooser_commands(main_window_commands());
    add_dictionary_menu_commands(main_window_commands());
    add_entry_button_commands(main_window_commands());
    add_workbench_batch_commands(main_window_commands());
    main->set_command_handler([](int id) { main_window_commands().dispatch(id); });
    main->set_close_handler(main_window_close);
    grey_unhandled(main, TEMPLATE_DICTIONARY, main_window_commands());
    start_dictionary_face(main);
    return main;
}

void main_window_close() {
    if (!platform::is_window(hMain)) return;
    // While the text window stays, the main window only hides; else the text window goes too.
    const bool only_hides = platform::is_window(hBig) && !maintainer_mode();
    // Text can be lost only when the program is ending, so mere hiding asks nothing. A refusal
    // returns before the tray icon is removed.
    if (!only_hides && !unsaved_text_may_go()) return;
    if (gl_icon_exists != 0) {
        platform::remove_tray_icon();
        gl_icon_exists = 0;
    }
    if (only_hides) {
        if (platform::is_child_of(hReFocus, hMain)) hReFocus = nullptr;
        hMain->set_visible(false);
        // Keeps the text window's menu tick true to what is shown. toggle_dictionary_window works
        // from that tick, so a stale one would make the next click do the opposite.
        hBig->set_menu_checked(ID_DICTIONARY_WINDOW, false);
        return;
    }
    // The audio archives are closed by their owner; the outside player ends by itself at the end
    // of its clip, so none is asked to close.
    close_search_log();
    main_window_destroy();
}

void clipboard_changed() {
    // A false flag means that one clipboard change is to be passed over, and it is set back at
    // once, so the next change counts again.
    if (!isCopyTranslate_gl) {
        isCopyTranslate_gl = true;
        return;
    }
    gl_isFromClipboard = 1;
    if (gl_TRANSLATE_CLIPBOARD == 0) return;
    const std::optional<std::u16string> text = platform::clipboard_text();
    if (!text) return;
    platform::alert(gl_SPELLING_MODE != 0 && platform::is_window(hBig) ? hBig : hMain);
    // Outside spelling mode the text goes to the dictionary lookup through its hook. Below this
    // point it is meant for the text window, and is dropped if that window or its pane does not
    // exist.
    if (gl_SPELLING_MODE == 0) {
        clipboard_lookup(*text);
        return;
    }
    if (!platform::is_window(hBig) || !platform::is_window(hBigReRight)) return;
    // With automatic disabling on, every text but the first switches the watching off and unticks
    // its box. The text in hand is still taken; it is the next copy that is ignored.
    if (gl_AUTO_CLIPBOARD_DISABLE != 0 && fg_run_first == 0) {
        if (Window* c = control(hBig, 1247)) c->set_checked(false);
        gl_TRANSLATE_CLIPBOARD = 0;
    }
    fg_run_first = 0;
    hBig->raise();
    if (Window* c = control(hBig, ID_ACTIVE)) c->set_checked(true);
    start_new_text();
    // Set before the text goes in, because start_new_text has turned the pane's change event on
    // and set_text raises it. The change can then be recognised as coming from the clipboard.
    fg_from_clipboard = 1;
    hBigReRight->set_text(*text);
}

void tray_event(platform::TrayEvent event) {
    switch (event) {
        case platform::TrayEvent::hover:
        case platform::TrayEvent::middle_click:
            // Hovering and the middle button do the same, and only while there is an icon and
            // balloon translation is on. The text is cut to BALLOON_SIZE while still in single
            // bytes, before its conversion.
            if (gl_icon_exists != 0 && gl_TRANSLATE_IN_TRAY_BALLOON != 0)
                platform::show_tray_message(
                    cp1251_to_utf16(std::string_view(balloon).substr(0, BALLOON_SIZE)));
            return;
        case platform::TrayEvent::right_click:
            if (!platform::is_window(hMain)) return;
            if (hMain->visible()) {
                hMain->set_visible(false);
                set_caption(control(hLive, ID_LIVE_SHOW_MAIN), u"Show Main");
            } else {
                show_main_window();
            }
            return;
        case platform::TrayEvent::left_click:
            // Only the left button goes on below the switch, where it makes, hides or shows the
            // live window; the other events have returned by then.
            break;
    }
    if (!platform::is_window(hLive)) {
        create_live_window();
        hLive->set_visible(true);
    } else if (hLive->visible()) {
        hLive->set_visible(false);
    } else {
        hLive->set_visible(true);
        hLive->raise();
    }
    set_main_labels_for_live();
}

// ---- start-up ----

void start_with_windows() {
    // The hooks are connected before start_without_windows runs, so that what it calls through
    // them, such as the splash, finds the windowed functions and not the defaults.
    show_splash = create_splash;
    context_menus = build_context_menus;
    c_files_menus = build_filing_menus;
    bgtypes_popup_menus = build_type_chooser;
    maintainer_data_checks = run_maintainer_data_checks;
    open_english_test = open_test_window;
    close_english_test = close_test_window;
    open_bgtext_window = create_bgtext_window;
    close_bgtext_window = close_bgtext;
    click_hook.GetCleanToken = GetCleanToken;
    // The concordance of a key from the text window goes into the machine-translation pane.
    click_hook.print_context = [](std::u16string_view key, platform::Pane* source, int flags,
                                  bool boundary) {
        // The pane handles are read at each call, not when the hook is set. The
        // machine-translation window does not exist yet at this point and may be closed and made
        // again.
        print_context(key, source, hMachineRe, flags, boundary, hBigReRight, hMachine);
    };
    click_hook.find_bg_part = [] {
        find_bg_part(1, 0, 0, 0, 0,
                     {hBig, hBigReRight, hBgText, hBgTextRe, hBgTextLabel, hMachine, hMachineRe});
    };
    load_rechnik_BAN_to_arrays = load_rechnik_BAN_to_arrays_now;
    install_speech_start_hooks();
    scanned_page_hook = scanned_page_lists();
    start_without_windows();
    // The entry displays the check asks for echo into the main and live windows.
    check_hook.print_multiline_english_definition_to_re = [](platform::Pane* pane,
                                                             std::string_view word) {
        print_multiline_english_definition_to_re(pane, word, open_entry_echoes());
    };
    check_hook.print_English_definition = [](platform::Pane* pane, std::string_view word) {
        print_English_definition_echoed(pane, word, open_entry_echoes());
    };
    check_hook.WriteOneLineKeyPlusStem = [](platform::Pane* pane, std::string_view word) {
        key_plus_stem_echoed(pane, word, open_entry_echoes());
    };
    // Word pronunciation shows its result in the windows.
    check_hook.say_word_outer = say_word_shown;
    lookup_hook.GetCleanTokenAudio = [](platform::Pane* pane) { GetCleanTokenAudio(pane); };
    // The main window, hidden
    create_main_window();
    // 35, 36. the text window
    KIVtitleCurrentBig = title_by_edition();
    // Made here only for the spell-checker option. In maintainer mode without that option, a
    // translation or context flag brings the text window up further down through the main window's
    // own command.
    if (option_value(OPT_SPELL_CHECKER) != 0 && !platform::is_window(hBig)) {
        create_text_window();
        // create_text_window has set both the caption and KIVtitleCurrentBig to the spell
        // checker's title, so the edition's title is put in place again after it.
        hBig->set_caption(title_by_edition());
        KIVtitleCurrentBig = title_by_edition();
        const Rect desk = platform::desktop_area();
        const int controls_width =
            dialog_to_pixels({0, 0, template_of(TEMPLATE_TEXT_WINDOW).width, 0},
                             platform::dialog_font())
                .width;
        hBig->set_geometry(text_window_size(desk.width, desk.height, controls_width));
        hBig->set_visible(true);
    }
    // 37.
    if (option_value(OPT_SPELL_CHECKER) == 0) {
        // During an English test the main window stays hidden, even if the option asks for it at
        // start.
        if (gl_ENGLISH_TEST == 0 && option_value(OPT_START_MAIN_WINDOW) != 0)
            hMain->set_visible(true);
        if (maintainer_mode() &&
            (gl_MACHINE_TRANSLATION != 0 || gl_SHOW_CONTEXT != 0 || gl_CORPUS_TRANSLATION != 0))
            hMain->command(ID_OPEN_TEXT_WINDOW);
    }
    // 38, 39. the live-clipboard window, hidden; the raw-speech archive; the maintainer's checks
    create_live_window();
    // The status line gets the loading messages if a text window exists; otherwise nullptr is
    // passed.
    if (option_value(OPT_LOAD_AUDIO8_BIG) != 0)
        fill_gl_BIG8(platform::is_window(hBig) ? hBigLabel : nullptr);
    if (maintainer_mode()) maintainer_data_checks();
    // The show and hide labels
    set_live_labels_for_main();
    if (option_value(OPT_START_LIVE_CLIPBOARD) != 0) hLive->set_visible(true);
    set_main_labels_for_live();
    // The tray icon
    if (option_value(OPT_SPELL_CHECKER) == 0 && option_value(OPT_MACHINE_TRANSLATION) == 0)
        gl_icon_exists = platform::add_tray_icon(tray_event) ? 1 : 0;
    // The clipboard watcher
    platform::set_clipboard_listener(clipboard_changed);
    // The focus and the windows opened by options
    hReFocus = hAddReShort;
    // Both the current and the previous focus start at the lookup box, so commands that act on the
    // focused pane have a target before the user has clicked anywhere.
    hReFocusPrev = hAddReShort;
    if (platform::is_window(hBig) && gl_ENGLISH_TEST == 0) {
        const Rect r = hBig->geometry();
        hBig->set_geometry({0, 0, r.width, r.height});
        hBig->raise();
    }
    if (gl_SHOW_INFO != 0 && platform::is_window(hBig)) hBig->command(ID_INFO);
    if (gl_ENGLISH_TEST != 0) open_english_test();
    // The accelerators, all to the main window
    const auto keys = accelerator_table(maintainer_mode());
    // The main window is tested at each key press because it can be destroyed while the
    // accelerators are still set. Sending the command to the window lets it go through the same
    // router as its buttons.
    platform::set_accelerators({keys.begin(), keys.end()}, [](int command) {
        if (platform::is_window(hMain)) hMain->command(command);
    });
    // Armed after the windows stand, so the preparation of the first lookup does not hold up their
    // appearance.
    arm_idle_warm(hMain);
    // The first-run welcome box
    first_run_welcome();
}
