// SPDX-License-Identifier: GPL-2.0-or-later
// ui/module_views.h: the text window's Modules menu: the machine-translation view, the context
// view and the search in a Bulgarian translation, each with the window it opens, the English
// test, and the sub-menu of the speech-ready text. While a view is on, the text window changes
// its title and switches off the punctuation search and the colouring (or, in maintainer mode,
// the real-time and clipboard checks); the user's own punctuation and info-pane choices are kept
// in their copies and come back when the views end.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

class CommandRouter;

// The Modules menu's commands.
inline constexpr int ID_MACHINE_TRANSLATION = 9821;
inline constexpr int ID_SHOW_CONTEXT = 9822;
inline constexpr int ID_CORPUS_TRANSLATION = 8225;
inline constexpr int ID_STRESS_MODE = 9830;
inline constexpr int ID_NEW_TEXT_NUMBERS = 9844;
inline constexpr int ID_NEW_TEXT_ABBREVIATIONS = 9846;

// The question of the search in a Bulgarian translation when the token array of the Bulgarian
// text was not made at start-up.
inline constexpr std::u16string_view LOAD_SMAKE2_QUESTION =
    u"LOAD_SMAKE2 is 0, Should I load sen_floor2?";

// ---- the views as a state machine ----

// The text window's title: KIVtitleS, KIVtitleM, KIVtitleM2.
enum class TextTitle : std::uint8_t { alone, machine, context };
// The machine-translation window's title: "Машинен превод", "Контекст".
enum class MachineTitle : std::uint8_t { machine, context };

// What the views decide. Each view flag is also the check mark of its item; the punctuation
// search and the info in the bottom pane are also the marks of 9826 and 9862; the three boxes
// 1265, 1246 and 1247 show their flags.
struct ViewState {
    bool machine_translation = false;  // gl_MACHINE_TRANSLATION
    bool show_context = false;         // gl_SHOW_CONTEXT
    bool corpus_translation = false;   // gl_CORPUS_TRANSLATION
    std::int8_t check_punctuation = 0;
    std::int8_t check_punctuation_save = 0;
    std::int8_t print_down = 0;
    std::int8_t print_down_save = 0;
    bool text_coloring = false;        // 1265
    bool real_time = false;            // 1246
    bool translate_clipboard = false;  // 1247
    bool machine_window = false;       // hMachine lives
    bool bgtext_window = false;        // hBgText lives
    bool operator==(const ViewState&) const = default;
};

enum class ViewCommand : std::uint8_t {
    machine_translation,    // 9821 toggled
    show_context,           // 9822 toggled
    corpus_translation,     // 8225 toggled
    machine_window_closed,  // the machine-translation window's close box
};

// A step: the new state, the titles to set (none: unchanged), whether the info window opens
// (the info button's command), whether the text window is laid out again and whether its text
// pane takes the focus.
struct ViewStep {
    ViewState state;
    std::optional<TextTitle> text_title;
    std::optional<MachineTitle> machine_title;
    bool open_info = false;
    bool lay_out = false;
    bool focus_text_pane = false;
};

// The step a command makes from `now`. A view switched on saves the user's punctuation choice
// (9822 and 8225 also the info-pane choice) into its copy only when no other view forces it
// already, so that the copy always holds the user's choice; the views restore from the copies.
// Closing the machine-translation window restores both from the copies too (the info pane only
// when the context view was on), unless the Bulgarian-text window is still open.
ViewStep next_views(const ViewState& now, ViewCommand command, bool maintainer);

// The state as the text window, the flags and the copies hold it now.
ViewState current_views();
// Writes the step into the flags, copies, marks, boxes, titles and windows, then lays out and
// focuses as the step says.
void apply_views(const ViewStep& step);

// Opens the machine-translation window (ui/machine_window.h) when it is not open, shown when
// `show`; its close box closes it and ends the machine-translation and context views. True when
// it is open.
bool open_machine_window(bool show);

// ---- the commands ----

// The Modules menu's 9821, 9822, 8225 and 8202 and the commands of its speech-text sub-menu: a
// toggle flips its mark and its flag and gives the text pane the focus (9830 also shows or hides
// the three concatenation buttons and lays the window out); 9844 and 9846 write the speech-ready
// copy of the text (modes 0 and 1) and leave the focus where it is.
void add_module_commands(CommandRouter& router);
