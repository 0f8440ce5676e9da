// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/settings.h"

#include <limits>
#include <memory>
#include <string>

#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "platform/message_box.h"
#include "ui/context_menus.h"
#include "ui/templates.h"
#include "ui/window_state.h"

// Runs the settings dialog as one instance that edits the global option copies.
// open_settings_dialog fills the controls from the options and installs the handlers;
// settings_command then routes clicks to settings_ok, which writes the controls back and closes,
// or to close_settings_dialog, which only closes. hSettings and hSettingsRe are plain pointers
// into the window settings_window owns, so they are set and cleared together with it. The note
// outlives the dialog in gl_belezhnik.
platform::Window* hSettings = nullptr;
platform::Pane* hSettingsRe = nullptr;
std::u16string gl_belezhnik;

namespace {

// Sole owner of the dialog; resetting it destroys the window and its controls.
std::unique_ptr<platform::Window> settings_window;

// The text window is the active checker: long runs pump ten times less often.
constexpr int SETTINGS_PUMP_FACTOR_TEXT_WINDOW = 10;

// The six check boxes and the option copy each stands for.
struct SettingsBox {
    int id;
    std::int8_t* option;
};
// Used only to fill the boxes on opening. settings_ok applies each box by its own line, so a new
// entry here needs a matching line there.
const SettingsBox SETTINGS_BOXES[] = {
    {ID_SETTINGS_CLIPBOARD, &gl_TRANSLATE_CLIPBOARD},
    {ID_SETTINGS_BALLOON, &gl_TRANSLATE_IN_TRAY_BALLOON},
    {ID_SETTINGS_UPPERCASE, &gl_SPELL_UPPERCASE},
    {ID_SETTINGS_COLOURING, &gl_TEXT_COLORING},
    {ID_SETTINGS_RANK_IN_LINE, &gl_PRINT_RANK_IN_ONELINE},
    {ID_SETTINGS_FILTERED, &gl_PRINT_FILTERED},
};

// The two number boxes: the option copy and the name the error box gives.
struct SettingsNumber {
    int id;
    std::int32_t* option;
    std::u16string_view name;
};
// Used both to fill and to apply; the order here decides which wrong number is reported first.
const SettingsNumber SETTINGS_NUMBERS[] = {
    {ID_SETTINGS_DEFINITION_LENGTH, &gl_MAX_DEFINITION_LENGTH, u"Definition length"},
    {ID_SETTINGS_RANK_FILTER, &gl_RANK_FILTER, u"Rank Filter"},
};

platform::Window* settings_control(int id) {
    return platform::is_window(hSettings) ? hSettings->child(id) : nullptr;
}

// A box that cannot be found counts as not ticked, so settings_apply then writes 0 to its option.
bool settings_checked(int id) {
    const platform::Window* box = settings_control(id);
    return box != nullptr && box->checked();
}

std::u16string settings_digits(std::int32_t n) {
    // The cast prints the value as unsigned, so no minus sign ever appears.
    const std::string s = std::to_string(static_cast<std::uint32_t>(n));
    return std::u16string(s.begin(), s.end());
}

// The box takes the option's state.
void settings_take(int id, std::int8_t value) {
    if (platform::Window* box = settings_control(id)) box->set_checked(value != 0);
}

// The option takes the box's state.
void settings_apply(int id, std::int8_t& option) { option = settings_checked(id) ? 1 : 0; }

// A number box: its number goes into the option; without one the user is told, the box shows the
// option again and false is returned.
bool settings_apply_number(const SettingsNumber& n) {
    platform::Window* box = settings_control(n.id);
    if (box == nullptr) return true;
    if (const std::optional<std::int32_t> value = settings_number(box->caption())) {
        *n.option = *value;
        return true;
    }
    std::u16string text = u"Enter a number in \"";
    text += n.name;
    text += u"\"";
    platform::message_box(hSettings, text, u"Oops!", platform::MB_ICONERROR);
    // The box is tested again because the dialog may have gone while the message was up. The
    // option still holds its former value, as it is written only after a successful parse.
    if (platform::is_window(box)) box->set_caption(settings_digits(*n.option));
    return false;
}

// The pane's text with CR LF line ends.
std::u16string settings_note_text(const platform::Pane& pane) {
    std::u16string out;
    for (const char16_t c : pane.text()) {
        if (c == platform::LINE_END) {
            out += u"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

void settings_command(int id) {
    switch (id) {
        case ID_SETTINGS_OK:
            settings_ok();
            return;
        case ID_SETTINGS_CANCEL:
            close_settings_dialog();
            return;
        case ID_SETTINGS_CLIPBOARD:
            // No balloon without the clipboard's translation.
            if (!settings_checked(ID_SETTINGS_CLIPBOARD)) settings_take(ID_SETTINGS_BALLOON, 0);
            return;
        default:
            ContextMenu(id);
            return;
    }
}

bool settings_context_menu(int x, int y) {
    // The pane is tested first, so IsThisRETheContext is not reached without a live note pane.
    return platform::is_window(hSettingsRe) &&
           IsThisRETheContext(hSettings, hSettingsRe, hMenuPopupAll, x, y) != 0;
}

}  // namespace

// Signs and inner blanks are refused along with other non-digits: " 0120 " gives 120, "1 2" and
// "-5" give nothing.
std::optional<std::int32_t> settings_number(std::u16string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == u' ') ++at;
    std::size_t end = text.size();
    while (end > at && text[end - 1] == u' ') --end;
    if (at == end) return std::nullopt;
    std::int64_t value = 0;
    for (std::size_t i = at; i < end; ++i) {
        if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
        value = value * 10 + (text[i] - u'0');
        // Tested after each digit, so the 64-bit value never exceeds 21,474,836,479 and cannot
        // overflow. "2147483648" fails at its last digit.
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

void open_settings_dialog() {
    if (platform::is_window(hSettings)) return;
    settings_window = create_dialog(TEMPLATE_SETTINGS);
    hSettings = settings_window.get();
    hSettingsRe = dynamic_cast<platform::Pane*>(hSettings->child(ID_SETTINGS_NOTE));
    if (hSettingsRe != nullptr) {
        hSettingsRe->set_background(bkgcolor1);
        hSettingsRe->set_wrap(true);
        if (!gl_belezhnik.empty()) hSettingsRe->set_text(gl_belezhnik);
        hSettingsRe->set_listener([](platform::Pane& pane, platform::PaneEvent event) {
            // Releasing a mouse button in the note makes it the pane that hReFocus names, which is
            // why closing has to clear that pointer.
            if (event == platform::PaneEvent::button_up) hReFocus = &pane;
        });
        hSettingsRe->set_event_mask(platform::EVENT_MOUSE);
    }
    // The controls are filled before the command handler is installed, so setting them cannot run
    // settings_command.
    for (const SettingsBox& b : SETTINGS_BOXES) settings_take(b.id, *b.option);
    for (const SettingsNumber& n : SETTINGS_NUMBERS) {
        if (platform::Window* box = settings_control(n.id)) {
            box->set_caption(settings_digits(*n.option));
            box->set_background(bkgcolor1);
        }
    }
    hSettings->set_command_handler(settings_command);
    hSettings->set_close_handler(close_settings_dialog);
    hSettings->set_context_menu_handler(settings_context_menu);
    const platform::Rect desktop = platform::desktop_area();
    const platform::Rect size = hSettings->geometry();
    // Centres the dialog and keeps its size: a width of 500 on a desktop 1920 wide starting at 0
    // gives x = 710.
    hSettings->set_geometry({desktop.x + (desktop.width - size.width) / 2,
                             desktop.y + (desktop.height - size.height) / 2, size.width,
                             size.height});
    hSettings->set_visible(true);
}

bool settings_ok() {
    if (!platform::is_window(hSettings)) return false;
    settings_apply(ID_SETTINGS_UPPERCASE, gl_SPELL_UPPERCASE);
    settings_apply(ID_SETTINGS_COLOURING, gl_TEXT_COLORING);
    settings_apply(ID_SETTINGS_CLIPBOARD, gl_TRANSLATE_CLIPBOARD);
    if (platform::is_window(hBig)) {
        // The text window has its own clipboard box for the same option, so its tick is brought
        // into line.
        if (platform::Window* clip = hBig->child(ID_CLIPBOARD))
            clip->set_checked(gl_TRANSLATE_CLIPBOARD != 0);
    }
    settings_apply(ID_SETTINGS_BALLOON, gl_TRANSLATE_IN_TRAY_BALLOON);
    // A refused number ends the run here, but what was applied before it stays: the four boxes
    // above and an earlier valid number. The two boxes below are not applied until a later OK
    // succeeds.
    for (const SettingsNumber& n : SETTINGS_NUMBERS)
        if (!settings_apply_number(n)) return false;
    settings_apply(ID_SETTINGS_RANK_IN_LINE, gl_PRINT_RANK_IN_ONELINE);
    settings_apply(ID_SETTINGS_FILTERED, gl_PRINT_FILTERED);
    // Computed afresh from the stored option, so repeated OKs do not multiply it again: 100 gives
    // 1000 in mode 1 and 100 otherwise.
    respond_token = option_value(OPT_RESPOND_TOKEN) *
                    (gl_SPELLING_MODE == 1 ? SETTINGS_PUMP_FACTOR_TEXT_WINDOW : 1);
    // The note must be read before the close, which destroys the pane.
    gl_belezhnik = hSettingsRe != nullptr ? settings_note_text(*hSettingsRe) : std::u16string();
    close_settings_dialog();
    return true;
}

void close_settings_dialog() {
    if (!platform::is_window(hSettings)) return;
    // Must come before the reset: the parent test needs the dialog alive, and hReFocus would
    // otherwise point at a destroyed pane.
    if (hReFocus != nullptr && platform::is_child_of(hReFocus, hSettings)) hReFocus = nullptr;
    // Both pointers are cleared before the window is destroyed, so code that runs during its
    // destruction does not find a half-destroyed dialog through them.
    hSettings = nullptr;
    hSettingsRe = nullptr;
    settings_window.reset();
}

void reset_settings() {
    close_settings_dialog();
    gl_belezhnik.clear();
}
