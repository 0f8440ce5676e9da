// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/module_views.h"
#include "ui/phrase_export_command.h"

#include <string>
#include <vector>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/text/tokens.h"
#include "platform/message_box.h"
#include "session/startup.h"
#include "speech/new_text.h"
#include "ui/check_path.h"
#include "ui/machine_window.h"
#include "ui/menus.h"
#include "ui/options_menu.h"
#include "ui/splitters.h"
#include "ui/window_state.h"

namespace {

using platform::Window;

// Turns the commands of the text window's Modules menu into changes of flags, marks, titles and
// windows. A view command goes through run_view_command: current_views reads the state, next_views
// works out the following one without touching a window or a global, and apply_views writes it
// out. The close box of the machine-translation window takes the same path with a command of its
// own. The English test and the speech toggles stay outside that state machine and work directly
// on marks, flags and windows. add_module_commands ties the commands to a router.
constexpr std::string_view SPEECH_MENU = "hMenuModulesPopupAudioS";
constexpr std::u16string_view MACHINE_TITLE = u"Машинен превод";
constexpr std::u16string_view CONTEXT_TITLE = u"Контекст";
// The speech-ready copies: numbers, abbreviations spelled out.

// ---- the steps ----

// A view starts: the colouring (outside maintainer mode) or the real-time and clipboard checks
// go off, and the punctuation search too, its copy keeping the user's choice.
void start_view(ViewStep& step, bool others_on, bool maintainer) {
    ViewState& s = step.state;
    if (maintainer) {
        s.real_time = false;
        s.translate_clipboard = false;
    } else {
        s.text_coloring = false;
    }
    // With another view on, check_punctuation is already forced to 0, and copying it would lose
    // the user's choice. With a choice of 1, the first view saves 1 and writes 0; a second view
    // skips the save, so the copy stays 1.
    if (!others_on) s.check_punctuation_save = s.check_punctuation;
    s.check_punctuation = 0;
}

// 9822 and 8225 also put the info into the bottom pane.
void force_print_down(ViewState& s, bool others_on) {
    // Here others_on means the other of the two views that force print_down. If the second one
    // saved as well, the copy would hold the forced 1 in place of the user's 0.
    if (!others_on) s.print_down_save = s.print_down;
    s.print_down = 1;
}

// The last view ends: the colouring (outside maintainer mode) and the punctuation search come
// back.
void end_views(ViewState& s, bool maintainer) {
    if (!maintainer) s.text_coloring = true;
    s.check_punctuation = s.check_punctuation_save;
}

// Toggles the machine-translation view, which shares one window with the context view. Switched
// off while the context is on, it changes the titles and leaves the window and the forced settings
// alone. The branches ask now for what was on before and write to s.
void step_machine_translation(const ViewState& now, ViewStep& step, bool maintainer) {
    ViewState& s = step.state;
    s.machine_translation = !now.machine_translation;
    step.lay_out = true;
    step.focus_text_pane = true;
    if (s.machine_translation) {
        step.text_title = TextTitle::machine;
        if (maintainer) step.open_info = true;
        start_view(step, now.show_context || now.corpus_translation, maintainer);
        s.machine_window = true;
        step.machine_title = MachineTitle::machine;
    } else if (now.show_context) {
        step.text_title = TextTitle::context;
        step.machine_title = MachineTitle::context;
    } else {
        end_views(s, maintainer);
        step.text_title = TextTitle::alone;
        s.machine_window = false;
    }
}

// Toggles the context view. When machine translation is on too, its titles win, both on the way in
// and on the way out, and the shared window stays open.
void step_show_context(const ViewState& now, ViewStep& step, bool maintainer) {
    ViewState& s = step.state;
    s.show_context = !now.show_context;
    step.lay_out = true;
    step.focus_text_pane = true;
    if (s.show_context) {
        step.open_info = true;
        start_view(step, now.machine_translation || now.corpus_translation, maintainer);
        s.machine_window = true;
        step.text_title = now.machine_translation ? TextTitle::machine : TextTitle::context;
        step.machine_title =
            now.machine_translation ? MachineTitle::machine : MachineTitle::context;
        // Machine translation does not force print_down, so it does not count here as a view that
        // has already saved the choice.
        force_print_down(s, now.corpus_translation);
        return;
    }
    if (now.machine_translation) {
        step.text_title = TextTitle::machine;
        step.machine_title = MachineTitle::machine;
    } else {
        step.text_title = TextTitle::alone;
        end_views(s, maintainer);
        s.machine_window = false;
    }
    s.print_down = s.print_down_save;
}

// Toggles the search in a Bulgarian translation. It has a window of its own, so the step sets no
// title and asks for no new layout.
void step_corpus_translation(const ViewState& now, ViewStep& step, bool maintainer) {
    ViewState& s = step.state;
    s.corpus_translation = !now.corpus_translation;
    step.focus_text_pane = true;
    if (s.corpus_translation) {
        step.open_info = true;
        start_view(step, now.machine_translation || now.show_context, maintainer);
        s.bgtext_window = true;
        force_print_down(s, now.show_context);
        return;
    }
    // The machine-translation window keeps its view's settings.
    if (!now.machine_window) {
        end_views(s, maintainer);
        s.print_down = s.print_down_save;
    }
    s.bgtext_window = false;
}

// Both views of the shared window end together, since neither can go on without it.
void step_machine_window_closed(const ViewState& now, ViewStep& step, bool maintainer) {
    ViewState& s = step.state;
    s.machine_window = false;
    s.machine_translation = false;
    s.show_context = false;
    // The Bulgarian-text window's view goes on forcing them.
    if (!now.bgtext_window) {
        s.check_punctuation = s.check_punctuation_save;
        // Machine translation alone leaves print_down as it is, so there is something to put back
        // only if the context view was on.
        if (now.show_context) s.print_down = s.print_down_save;
    }
    if (!maintainer) s.text_coloring = true;
    step.text_title = TextTitle::alone;
    step.lay_out = true;
}

// ---- the windows ----

bool menu_mark(int id, bool otherwise) {
    // The mark in the menu is what counts; the caller's value stands in when the text window is
    // closed or its menu lacks the item.
    if (!platform::is_window(hBig)) return otherwise;
    const platform::MenuItem* item = platform::find_menu_item(hBig->menu(), id);
    return item != nullptr ? item->checked : otherwise;
}

void set_mark(int id, bool on) {
    if (platform::is_window(hBig)) hBig->set_menu_checked(id, on);
}

void set_box(int id, std::int8_t& flag, bool on) {
    // The flag is stored even when there is no window, so the option holds without a box to show
    // it.
    flag = on ? 1 : 0;
    if (!platform::is_window(hBig)) return;
    if (Window* box = hBig->child(id)) box->set_checked(on);
}

const std::u16string& text_title(TextTitle t) {
    switch (t) {
        case TextTitle::machine:
            return KIVtitleM;
        case TextTitle::context:
            return KIVtitleM2;
        case TextTitle::alone:
            break;
    }
    return KIVtitleS;
}

// The state is read afresh for each command, so options the user changed since the last one are
// taken into account.
void run_view_command(ViewCommand command) {
    apply_views(next_views(current_views(), command, maintainer_mode()));
}

void corpus_translation_command() {
    // The search needs the token array. Any answer but Yes returns before the state is read, so
    // marks, flags and windows stay as they were.
    if (sen_floor2 == nullptr) {
        const int answer = platform::message_box(hBig, LOAD_SMAKE2_QUESTION, u"Warning!",
                                                 platform::MB_ICONQUESTION | platform::MB_YESNO);
        if (answer != platform::IDYES) return;
        smake2();
    }
    run_view_command(ViewCommand::corpus_translation);
}

void english_test_command() {
    // The mark decides and the window follows: the test is opened or closed only when it does not
    // already agree with the new mark.
    const bool on = !menu_mark(ID_ENGLISH_TEST, false);
    set_mark(ID_ENGLISH_TEST, on);
    if (on && !platform::is_window(hTest)) open_english_test();
    if (!on && platform::is_window(hTest)) close_english_test();
}

// A toggle of the speech-text sub-menu.
void speech_toggle(int id, std::int8_t* flag) {
    // The new value is the opposite of the item's mark, or of the flag when the mark cannot be
    // read; flag and mark are then written alike.
    const bool on = !menu_mark(id, *flag != 0);
    *flag = on ? 1 : 0;
    set_mark(id, on);
    // The layout runs after the buttons have been shown or hidden, so that it works with their new
    // visibility.
    if (id == ID_STRESS_MODE && platform::is_window(hBig)) {
        for (int button : STRESS_BUTTONS) {
            if (Window* c = hBig->child(button)) c->set_visible(on);
        }
        size_big(hBig);
    }
    SetFocusKIV(hBigReRight);
}

// The toggles of the speech-text sub-menu: its commands with a mark, each with its flag.
std::vector<std::pair<int, std::int8_t*>> speech_toggles() {
    // The menu rows are a flat list of open, close and command rows. The depth counts from the
    // speech menu itself: its own open row gives 1, a nested menu 2, and the close row that brings
    // it back to 0 ends the collection.
    std::vector<std::pair<int, std::int8_t*>> toggles;
    int depth = 0;
    bool inside = false;
    for (const MenuRow& row : text_window_menu_rows()) {
        if (row.type == MenuRow::open) {
            if (row.handle == SPEECH_MENU) inside = true;
            if (inside) ++depth;
        } else if (row.type == MenuRow::close) {
            if (inside && --depth == 0) inside = false;
        } else if (inside && row.type == MenuRow::command && !row.mark.empty() && row.mark != "-") {
            // A mark that names no one-byte option yields nullptr and the command is left out, so
            // the toggles that are returned can be dereferenced.
            if (std::int8_t* flag = option_flag(row.mark)) toggles.emplace_back(row.id, flag);
        }
    }
    return toggles;
}

}  // namespace

ViewStep next_views(const ViewState& now, ViewCommand command, bool maintainer) {
    ViewStep step;
    // Starting from a copy of now carries over the fields that a step does not write.
    step.state = now;
    switch (command) {
        case ViewCommand::machine_translation:
            step_machine_translation(now, step, maintainer);
            break;
        case ViewCommand::show_context:
            step_show_context(now, step, maintainer);
            break;
        case ViewCommand::corpus_translation:
            step_corpus_translation(now, step, maintainer);
            break;
        case ViewCommand::machine_window_closed:
            step_machine_window_closed(now, step, maintainer);
            break;
    }
    return step;
}

ViewState current_views() {
    ViewState s;
    // The three views are read from their menu marks, with the flags as fallback; the other
    // options come from their flags and the two windows from their handles.
    s.machine_translation = menu_mark(ID_MACHINE_TRANSLATION, gl_MACHINE_TRANSLATION != 0);
    s.show_context = menu_mark(ID_SHOW_CONTEXT, gl_SHOW_CONTEXT != 0);
    s.corpus_translation = menu_mark(ID_CORPUS_TRANSLATION, gl_CORPUS_TRANSLATION != 0);
    s.check_punctuation = gl_CHECK_PUNCTUATION;
    s.check_punctuation_save = gl_CHECK_PUNCTUATION_save;
    s.print_down = gl_PRINT_DOWN;
    s.print_down_save = gl_PRINT_DOWN_save;
    s.text_coloring = gl_TEXT_COLORING != 0;
    s.real_time = gl_REAL_TIME != 0;
    s.translate_clipboard = gl_TRANSLATE_CLIPBOARD != 0;
    s.machine_window = platform::is_window(hMachine);
    s.bgtext_window = platform::is_window(hBgText);
    return s;
}

void apply_views(const ViewStep& step) {
    const ViewState& s = step.state;
    // Flags and marks are written before a window opens or a command is dispatched, so code that
    // runs from there on finds the new values.
    gl_MACHINE_TRANSLATION = s.machine_translation ? 1 : 0;
    gl_SHOW_CONTEXT = s.show_context ? 1 : 0;
    gl_CORPUS_TRANSLATION = s.corpus_translation ? 1 : 0;
    set_mark(ID_MACHINE_TRANSLATION, s.machine_translation);
    set_mark(ID_SHOW_CONTEXT, s.show_context);
    set_mark(ID_CORPUS_TRANSLATION, s.corpus_translation);
    gl_CHECK_PUNCTUATION = s.check_punctuation;
    gl_CHECK_PUNCTUATION_save = s.check_punctuation_save;
    gl_PRINT_DOWN = s.print_down;
    gl_PRINT_DOWN_save = s.print_down_save;
    set_mark(ID_CHECK_PUNCTUATION, s.check_punctuation != 0);
    set_mark(ID_PRINT_DOWN, s.print_down != 0);
    set_box(ID_REAL_TIME, gl_REAL_TIME, s.real_time);
    set_box(ID_CLIPBOARD, gl_TRANSLATE_CLIPBOARD, s.translate_clipboard);
    gl_TEXT_COLORING = s.text_coloring ? 1 : 0;
    if (platform::is_window(hBigColoring)) hBigColoring->set_checked(s.text_coloring);
    // The info window is opened through the router, by the same command as its button.
    if (step.open_info) text_window_commands().dispatch(ID_INFO);
    // A window is opened or closed only where the wanted state and the live handle differ, so
    // applying an unchanged state does not reopen it.
    if (s.machine_window && !platform::is_window(hMachine)) open_machine_window(true);
    if (!s.machine_window && platform::is_window(hMachine)) destroy_machine_window();
    if (s.bgtext_window && !platform::is_window(hBgText)) open_bgtext_window(true);
    if (!s.bgtext_window && platform::is_window(hBgText)) close_bgtext_window();
    if (step.text_title) {
        KIVtitleCurrentBig = text_title(*step.text_title);
        set_caption(hBig, KIVtitleCurrentBig);
    }
    // This must follow the opening of the window above, or a newly opened one would miss its
    // title.
    if (step.machine_title)
        set_caption(hMachine,
                    *step.machine_title == MachineTitle::machine ? MACHINE_TITLE : CONTEXT_TITLE);
    if (step.lay_out && platform::is_window(hBig)) size_big(hBig);
    // The focus comes last, after the windows have been opened and the layout is done.
    if (step.focus_text_pane) SetFocusKIV(hBigReRight);
}

bool open_machine_window(bool show) {
    if (platform::is_window(hMachine)) return true;
    if (!create_machine_window(show)) return false;
    // The window is destroyed first, so current_views finds it gone while the menu marks still
    // tell which views were on. The step needs that to decide whether print_down is restored.
    hMachine->set_close_handler([] {
        destroy_machine_window();
        run_view_command(ViewCommand::machine_window_closed);
    });
    return true;
}

void add_module_commands(CommandRouter& router) {
    router.add(ID_MACHINE_TRANSLATION, [] { run_view_command(ViewCommand::machine_translation); });
    router.add(ID_SHOW_CONTEXT, [] { run_view_command(ViewCommand::show_context); });
    router.add(ID_CORPUS_TRANSLATION, corpus_translation_command);
    router.add(ID_ENGLISH_TEST, english_test_command);
    for (const auto& toggle : speech_toggles()) {
        // The list of toggles is gone after this loop while the handlers stay in the router, so
        // they hold copies of the id and of the pointer to the flag.
        const auto id = toggle.first;
        const auto flag = toggle.second;
        router.add(id, [id, flag] { speech_toggle(id, flag); });
    }
    router.add(ID_NEW_TEXT_NUMBERS, [] { check_path_hook.new_text(NEW_TEXT_NUMBERS); });
    router.add(ID_NEW_TEXT_ABBREVIATIONS, [] { check_path_hook.new_text(NEW_TEXT_ABBREVIATIONS); });
    router.add(ID_PHRASE_EXPORT, phrase_export_command);
}
