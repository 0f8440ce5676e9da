// SPDX-License-Identifier: GPL-2.0-or-later
// platform/backend.h: the desktop services behind the layer, and the free functions that reach
// them.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window.h"

namespace platform {

class Pane;

// A key of an accelerator: a letter or digit by its upper-case character, or one of these.
inline constexpr int KEY_ESCAPE = 0x1B;
inline constexpr int KEY_ENTER = 0x0D;
inline constexpr int KEY_F1 = 0x70;  // F1 to F12 follow one another
inline constexpr std::uint32_t MOD_CTRL = 0x1;
inline constexpr std::uint32_t MOD_ALT = 0x2;
inline constexpr std::uint32_t MOD_SHIFT = 0x4;

// One accelerator: the key with exactly these modifiers sends the command.
struct Accelerator {
    int key = 0;
    std::uint32_t modifiers = 0;
    int command = 0;
    bool operator==(const Accelerator&) const = default;
};

// What the user does to the tray icon.
enum class TrayEvent { hover, left_click, right_click, middle_click };

// The face of the dialogs' font and its size where a dialog names none: a dialog's controls show
// their texts in the font its units are measured in.
inline constexpr std::u16string_view DIALOG_FACE = u"MS Shell Dlg";
inline constexpr int DIALOG_POINTS = 8;

// The average character width and the height of a dialog's font in pixels: a dialog unit is a
// quarter of the width across and an eighth of the height down.
struct DialogFont {
    int char_width = 0;
    int char_height = 0;
};

// An outside program to start: the program and its arguments are passed as a list, never
// through a shell. With `wait` the call returns when the program has ended.
struct ProcessRequest {
    std::u16string program;
    std::vector<std::u16string> arguments;
    std::u16string working_folder;  // empty: the current folder
    bool wait = false;
    bool operator==(const ProcessRequest&) const = default;
};

struct ProcessResult {
    bool started = false;
    int exit_code = 0;  // meaningful only when waited for
};

// A file dialog: opening an existing file, or saving under a name (the dialog asks before an
// existing file is replaced). Filters are shown in order, the first one chosen; each has a label
// and its patterns ("*.srt;*.sub").
struct FileFilter {
    std::u16string label;
    std::u16string patterns;
    bool operator==(const FileFilter&) const = default;
};
struct FileDialogRequest {
    bool save = false;
    std::vector<FileFilter> filters;
    std::u16string folder;          // where the dialog starts; empty: the dialog's own choice
    std::u16string proposed_name;   // the name offered in the name field
    std::u16string default_suffix;  // added to a chosen name without one ("txt")
    bool operator==(const FileDialogRequest&) const = default;
};

// One implementation of the desktop services: the in-memory one (the default, for tests) or the
// Qt one (the program). The free functions below call the installed one.
class Backend {
public:
    virtual ~Backend() = default;

    // A modal box; `labels`, when given, name the style's buttons in their order.
    virtual int message_box(Window* owner, std::u16string_view text, std::u16string_view caption,
                            std::uint32_t style, std::span<const std::u16string_view> labels) = 0;

    // The clipboard's text, or nothing when it holds no text.
    virtual std::optional<std::u16string> clipboard_text() = 0;
    virtual void set_clipboard_text(std::u16string_view text) = 0;
    virtual void clear_clipboard() = 0;
    // Called (as a pending event) after every change of the clipboard.
    virtual void set_clipboard_listener(std::function<void()> listener) = 0;

    // Opens a document or a web address in the program the desktop chooses.
    virtual bool open_document(std::u16string_view target) = 0;
    virtual ProcessResult start_process(const ProcessRequest& request) = 0;
    // Whether the program that start_process started last, without waiting, still runs; false
    // when none was started or it could not be.
    virtual bool last_process_running() = 0;

    // Queues a call to run the next time events are pumped.
    virtual void post_event(std::function<void()> event) = 0;
    virtual bool has_pending_events() = 0;
    // Runs pending events in order until none is left or, when limit_us >= 0, until limit_us
    // microseconds of monotonic_us have passed since the call; returns how many ran.
    virtual int pump_events(std::int64_t limit_us) = 0;

    // Shows the menu as a popup at a point of the screen and waits until it closes: the id of
    // the command the user chose, or 0 when the user chose none. Greyed entries cannot be chosen.
    virtual int popup_menu(Window* owner, const Menu& menu, int x, int y) = 0;
    // The mouse pointer's place on the screen.
    virtual Point cursor_position() = 0;

    // Lets the user pick a folder in the desktop's folder dialog; nothing when the user cancels.
    virtual std::optional<std::u16string> choose_folder(Window* owner) = 0;
    // Lets the user pick a file in the desktop's file dialog: its full path, or nothing when the
    // user cancels.
    virtual std::optional<std::u16string> choose_file(Window* owner,
                                                      const FileDialogRequest& request) = 0;
    // Lets the user pick a font in the desktop's font dialog, starting from `start`; nothing when
    // the user cancels.
    virtual std::optional<Font> choose_font(Window* owner, const Font& start) = 0;

    // Takes the user's lock of this name and holds it until the process ends: true when it is
    // ours now (or was already), false while another running process holds it. A lock left by a
    // process that has ended is taken over.
    virtual bool lock_instance(std::u16string_view name) = 0;
    // Lowers the process's scheduling priority as far as it goes, so that every long run gives
    // way to other programs.
    virtual void lower_priority() = 0;

    // ---- windows ----

    // Makes a window: a top-level window (no parent; hidden until shown) or a control of one
    // (shown), with its caption and its place in pixels. A pane is made by create_pane.
    virtual std::unique_ptr<Window> create_window(Window* parent, Kind kind, int id,
                                                  std::u16string_view caption) = 0;
    virtual std::unique_ptr<Pane> create_pane(Window* parent, int id) = 0;
    // The desktop's area that windows may take (without panels and task bars).
    virtual Rect desktop_area() = 0;
    // The dialog face at this size and weight.
    virtual DialogFont dialog_font(int points, int weight) = 0;
    // Runs a modal loop over the window, shown, until end_modal; returns end_modal's code.
    virtual int run_modal(Window& window) = 0;
    virtual void end_modal(Window& window, int code) = 0;
    // The application-wide accelerators: whichever of the program's windows has the keyboard,
    // a key of the table sends its command to the handler instead of the window.
    virtual void set_accelerators(std::vector<Accelerator> table,
                                  std::function<void(int command)> handler) = 0;
    // The tray icon with the program's icon; false when the desktop has no tray.
    virtual bool add_tray_icon(std::function<void(TrayEvent)> handler) = 0;
    virtual void remove_tray_icon() = 0;
    // Shows the text in the tray icon's balloon, in place of any balloon shown before; nothing
    // while there is no tray icon.
    virtual void show_tray_message(std::u16string_view text) = 0;
    // Draws the user's eye to a window that is not the active one (its task-bar entry flashes
    // until the window is activated); nothing for the active window or one that does not exist.
    virtual void alert(Window* window) = 0;
    // Leaves the event loop, which ends the program with this code once every window is gone.
    virtual void quit(int code) = 0;
};

// The installed backend (the in-memory one until another is installed). This pair is defined in
// memory_backend.cpp, beside the in-memory backend it falls back to.
Backend& backend();
// Installs a backend and returns the previous one; nullptr reinstalls the in-memory one.
Backend* set_backend(Backend* b);

std::optional<std::u16string> clipboard_text();
void set_clipboard_text(std::u16string_view text);
void clear_clipboard();
void set_clipboard_listener(std::function<void()> listener);
bool open_document(std::u16string_view target);
ProcessResult start_process(const ProcessRequest& request);
bool last_process_running();
void post_event(std::function<void()> event);
bool has_pending_events();
int pump_events(std::int64_t limit_us);
int popup_menu(Window* owner, const Menu& menu, int x, int y);
Point cursor_position();
std::optional<std::u16string> choose_folder(Window* owner);
std::optional<std::u16string> choose_file(Window* owner, const FileDialogRequest& request);
std::optional<Font> choose_font(Window* owner, const Font& start);
bool lock_instance(std::u16string_view name);
void lower_priority();
std::unique_ptr<Window> create_window(Window* parent, Kind kind, int id,
                                      std::u16string_view caption);
std::unique_ptr<Pane> create_pane(Window* parent, int id);
Rect desktop_area();
DialogFont dialog_font(int points = DIALOG_POINTS, int weight = 400);
int run_modal(Window& window);
void end_modal(Window& window, int code);
void set_accelerators(std::vector<Accelerator> table, std::function<void(int command)> handler);
bool add_tray_icon(std::function<void(TrayEvent)> handler);
void remove_tray_icon();
void show_tray_message(std::u16string_view text);
void alert(Window* window);
void quit(int code);

}  // namespace platform
