// SPDX-License-Identifier: GPL-2.0-or-later
// platform/window.h: windows and controls as handles the program can test, name, show, place,
// click and focus, with the menu bar of a window.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A rectangle in pixels: of a control in its window's client area, of a window on the desktop.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool operator==(const Rect&) const = default;
};

// A point in pixels.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// What a window is: a top-level window (a dialog) or one of its controls. An edit box is one
// line of text the user types, its text the caption; a group box frames controls under its
// caption; a list box shows lines of which the user selects any number (see `items`).
enum class Kind { dialog, button, check_box, label, pane, edit, group_box, list_box };

// How a top-level window stands on the desktop.
inline constexpr std::uint32_t STYLE_TOPMOST = 0x1;    // above every other window
inline constexpr std::uint32_t STYLE_FRAMELESS = 0x2;  // no caption and no frame (a splash)
inline constexpr std::uint32_t STYLE_FIXED = 0x4;      // cannot be resized (a modal box)

// The key-state word of a mouse event: the buttons held and the modifier keys down as the event
// happens (a button being released no longer counts as held).
inline constexpr std::uint32_t MOUSE_LEFT = 0x1;
inline constexpr std::uint32_t MOUSE_RIGHT = 0x2;
inline constexpr std::uint32_t MOUSE_SHIFT = 0x4;
inline constexpr std::uint32_t MOUSE_CTRL = 0x8;
inline constexpr std::uint32_t MOUSE_MIDDLE = 0x10;

// A mouse event on a window's client area outside its controls (or anywhere while the window
// holds the mouse capture), at a point of the client area.
struct MouseEvent {
    enum class Action { left_down, left_up, right_up, middle_up, move };
    Action action = Action::move;
    int x = 0;
    int y = 0;
    std::uint32_t keys = 0;
    bool operator==(const MouseEvent&) const = default;
};

// The mouse pointer's shape over a window's client area.
enum class Cursor { arrow, size_we, size_ns };

// A font by face name, size in points and weight (400 normal, 700 bold). A face the desktop lacks
// is replaced by the desktop's substitute.
struct Font {
    std::u16string face;
    int points = 0;
    int weight = 400;
    bool operator==(const Font&) const = default;
};

// One entry of a menu. A sub-menu holds its own entries; a separator has no id. An entry with
// column_break starts a new column of the menu, set off from the one before by a line.
struct MenuItem {
    enum class Type { command, separator, submenu };
    Type type = Type::command;
    int id = 0;
    std::u16string label;
    bool checked = false;
    bool enabled = true;
    bool column_break = false;
    std::vector<MenuItem> items;
    bool operator==(const MenuItem&) const = default;
};
using Menu = std::vector<MenuItem>;

inline MenuItem menu_command(int id, std::u16string_view label) {
    MenuItem m;
    m.id = id;
    m.label = label;
    return m;
}
inline MenuItem menu_separator() {
    MenuItem m;
    m.type = MenuItem::Type::separator;
    return m;
}
inline MenuItem menu_submenu(std::u16string_view label, Menu items) {
    MenuItem m;
    m.type = MenuItem::Type::submenu;
    m.label = label;
    m.items = std::move(items);
    return m;
}

// The entry with this command id anywhere in the menu, or nullptr.
MenuItem* find_menu_item(Menu& menu, int id);
const MenuItem* find_menu_item(const Menu& menu, int id);

// A window or a control of a dialog. The program holds windows by pointer, as handles; a pointer
// to a window that has been destroyed fails `is_window`. The base keeps every attribute itself
// (this is the in-memory half); the Qt half mirrors each change onto a real widget through
// `changed` and reports the user's own changes back.
class Window {
public:
    enum class Attribute {
        visible,
        enabled,
        checked,
        tooltip,
        geometry,
        font,
        background,
        menu,
        wrap,
        style,
        minimised,
        cursor,
        capture,
        focus_rects,
        items,
        item_selection,
        timers
    };

    explicit Window(Window* parent = nullptr, int id = 0, Kind kind = Kind::dialog);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int id() const { return id_; }
    Kind kind() const { return kind_; }
    Window* parent() const { return parent_; }
    // The first direct child with this control id, or nullptr.
    Window* child(int id) const;
    const std::vector<Window*>& children() const { return children_; }
    // Takes a control of this window: it goes when the window goes, before it.
    template <class W>
    W* own(std::unique_ptr<W> control) {
        W* raw = control.get();
        owned_.push_back(std::move(control));
        return raw;
    }

    virtual std::u16string caption() const { return caption_; }
    virtual void set_caption(std::u16string_view text) { caption_ = text; }

    // Shown or hidden (a control also counts as shown while its hidden window is, as a control
    // with WS_VISIBLE does).
    void set_visible(bool on);
    bool visible() const { return visible_; }
    void set_enabled(bool on);
    bool enabled() const { return enabled_; }
    void set_checked(bool on);
    bool checked() const { return checked_; }
    void set_tooltip(std::u16string_view text);
    const std::u16string& tooltip() const { return tooltip_; }
    // A control's place in its window's client area; a window's on the desktop.
    void set_geometry(const Rect& r);
    const Rect& geometry() const { return geometry_; }
    // The client area of a window: its size, less its menu bar; a control's own size.
    virtual Rect client_rect() const { return {0, 0, geometry_.width, geometry_.height}; }
    void set_font(const Font& f);
    const Font& font() const { return font_; }
    // The background colour, 0x00BBGGRR; -1 the desktop's default.
    void set_background(std::int64_t colour);
    std::int64_t background() const { return background_; }
    // A pane wraps its lines at its width, or scrolls sideways; a label breaks its caption into
    // lines at its width.
    void set_wrap(bool on);
    bool wrap() const { return wrap_; }
    // Puts a top-level window away to the desktop's task bar (it stays a window, and visible).
    void minimise();
    bool minimised() const { return minimised_; }
    // Set before the window is first shown.
    void set_style(std::uint32_t style);
    std::uint32_t style() const { return style_; }
    // The height in pixels the caption takes when it is broken into lines at this width: here
    // counted in the dialog font's average character, the Qt half measures its own font.
    virtual int wrapped_text_height(int width) const;
    // Brings a shown window to the front and activates it.
    virtual void raise() { ++raised_; }
    int raise_count() const { return raised_; }

    // The menu bar of a window: set whole, then changed entry by entry by command id. Changes to
    // an id the menu lacks do nothing.
    void set_menu(Menu menu);
    const Menu& menu() const { return menu_; }
    void set_menu_checked(int id, bool on);
    void set_menu_enabled(int id, bool on);
    void set_menu_label(int id, std::u16string_view label);
    void remove_menu_item(int id);

    // Commands: a control's click and a menu entry reach the window's command handler with
    // their id. The handler may destroy the window.
    using CommandHandler = std::function<void(int id)>;
    void set_command_handler(CommandHandler h) { on_command_ = std::move(h); }
    // Sends a command to this window's handler (the program's own SendMessage of WM_COMMAND).
    void command(int id);
    // The user clicks the control: a check box flips, then the window gets the command. A hidden
    // or disabled control does nothing, and so does an edit box, a group box or a list box.
    void click();
    // The user picks a menu entry: a disabled or missing one does nothing.
    void choose_menu_item(int id);

    // The user asks to close the window (its close box): the close handler decides; without one
    // nothing happens.
    void set_close_handler(std::function<void()> h) { on_close_ = std::move(h); }
    void request_close();
    // The user resizes the window, or it is activated and deactivated.
    void set_resize_handler(std::function<void()> h) { on_resize_ = std::move(h); }
    void set_activate_handler(std::function<void(bool active)> h) { on_activate_ = std::move(h); }
    void activated(bool active);

    // The mouse on the client area: the desktop (or a test) delivers the event, the handler acts.
    void set_mouse_handler(std::function<void(const MouseEvent&)> h) { on_mouse_ = std::move(h); }
    void mouse(const MouseEvent& event);
    // The user asks for a context menu (a right click) at a point of the screen: the window's
    // context-menu handler hears it; a window without one, or whose handler declines (false),
    // passes the request to its parent, as far up as there is one.
    using ContextMenuHandler = std::function<bool(int x, int y)>;
    void set_context_menu_handler(ContextMenuHandler h) { on_context_menu_ = std::move(h); }
    void context_menu(int x, int y);
    // Timers of the window, by id: each running one sends its id to the timer handler every
    // interval; setting a running timer again starts it anew with the new interval. The desktop
    // (or a test) delivers the ticks through timer_tick; a tick of a stopped timer does nothing.
    using TimerHandler = std::function<void(int id)>;
    void set_timer_handler(TimerHandler h) { on_timer_ = std::move(h); }
    void set_timer(int id, int interval_ms);
    void kill_timer(int id);
    // The running timers: id and interval in milliseconds.
    const std::map<int, int>& timers() const { return timers_; }
    void timer_tick(int id);
    // The lines of a list box, in order; setting them selects none.
    void set_items(std::vector<std::u16string> items);
    const std::vector<std::u16string>& items() const { return items_; }
    // Extended selection: any set of lines is selected at once. An index outside the lines does
    // nothing.
    void set_item_selected(int index, bool on);
    bool item_selected(int index) const;
    // The selected lines' indices, in list order.
    std::vector<int> selected_items() const;
    // The user double-clicks line `index` of a list box: that line alone is selected, then the
    // list's window gets the list's id as a command. Outside the lines nothing happens.
    void double_click(int index);

    // The client area on the screen: a top-level window's at its place on the desktop, a
    // control's at its place in its window's client area.
    virtual Rect screen_rect() const;
    // Every mouse event goes to this window until it releases the capture; one window at a time
    // holds it (see `mouse_capture`).
    void capture_mouse();
    void release_mouse();
    // The pointer's shape over the client area until the next mouse move, which starts again
    // from the arrow.
    void set_cursor(Cursor c);
    Cursor cursor() const { return cursor_; }
    // A dotted rectangle drawn over the client area in exclusive-or: drawing the same rectangle
    // a second time erases it.
    void draw_focus_rect(const Rect& r);
    const std::vector<Rect>& focus_rects() const { return focus_rects_; }

protected:
    // Called by set_focus on the window that gains the focus; the Qt half moves the real focus.
    virtual void take_focus() {}
    // Called after every attribute change; the Qt half applies the attribute to its widget.
    virtual void changed(Attribute) {}
    // For the Qt half: what the user changed on the widget, without calling `changed` back.
    void note_checked(bool on) { checked_ = on; }
    void note_geometry(const Rect& r);
    void note_item_selected(int index, bool on);
    friend void set_focus(Window* window);

private:
    Window* parent_;
    int id_;
    Kind kind_;
    std::u16string caption_;
    std::vector<Window*> children_;
    std::vector<std::unique_ptr<Window>> owned_;
    bool visible_;
    bool enabled_ = true;
    bool checked_ = false;
    std::u16string tooltip_;
    Rect geometry_;
    Font font_;
    std::int64_t background_ = -1;
    bool wrap_ = false;
    bool minimised_ = false;
    Cursor cursor_ = Cursor::arrow;
    std::vector<Rect> focus_rects_;
    std::vector<std::u16string> items_;
    std::vector<bool> item_selected_;
    std::uint32_t style_ = 0;
    int raised_ = 0;
    Menu menu_;
    CommandHandler on_command_;
    std::function<void()> on_close_;
    std::function<void()> on_resize_;
    std::function<void(bool)> on_activate_;
    std::function<void(const MouseEvent&)> on_mouse_;
    ContextMenuHandler on_context_menu_;
    std::map<int, int> timers_;
    TimerHandler on_timer_;
};

// True while the window exists (the handle test of the program).
bool is_window(const Window* window);
// True when the window is the given one or lies inside it.
bool is_child_of(const Window* window, const Window* ancestor);

// The window that holds the mouse capture, or nullptr.
Window* mouse_capture();

// Gives the keyboard focus to the window; nullptr or a destroyed window clears the focus.
void set_focus(Window* window);
// The window that has the focus, or nullptr.
Window* focused_window();
// The Qt half reports focus changes the user made.
void note_focus(Window* window);

}  // namespace platform
