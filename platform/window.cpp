// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window.h"

#include "platform/focus.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace platform {

namespace {

// Holds the state of windows and their controls without drawing them: a setter stores the value
// and calls changed(), through which a derived class shows it. Input comes back through
// note_geometry() and note_item_selected(), which store it without calling changed(), and through
// calls such as click(), mouse() and timer_tick(), which run the window's handlers. The set of
// live windows, the focus, the capture and the focus handlers are shared by all windows without a
// lock, so calls have to stay on one thread.
std::unordered_set<const Window*>& live_windows() {
    static std::unordered_set<const Window*> windows;
    return windows;
}

Window* focus = nullptr;
Window* capture = nullptr;

// Kept to the process's end, for the windows that go last.
std::unordered_map<const Window*, std::function<void()>>& focus_handlers() {
    // A plain static first used after a static window was built would be destroyed before that
    // window, whose destructor still erases its entry here.
    static auto* handlers = new std::unordered_map<const Window*, std::function<void()>>;
    return *handlers;
}

// The handler may move the focus on or close the window: it runs from a copy.
void tell_focus(const Window* window) {
    const auto it = focus_handlers().find(window);
    if (it == focus_handlers().end()) return;
    const auto handler = it->second;
    handler();
}

// Searches depth first and returns the first match, an item before its own sub-items. Separators
// are passed over even when their id is equal. One template serves const and plain menus, and
// decltype gives the null the matching pointer type.
template <class M>
auto* find_in(M& menu, int id) {
    for (auto& item : menu) {
        if (item.type != MenuItem::Type::separator && item.id == id) return &item;
        if (auto* inner = find_in(item.items, id)) return inner;
    }
    return static_cast<decltype(&menu[0])>(nullptr);
}

// Takes out the first match along with its sub-items. It returns right after erase(), which has
// made the iterator invalid.
bool remove_from(Menu& menu, int id) {
    for (auto it = menu.begin(); it != menu.end(); ++it) {
        if (it->type != MenuItem::Type::separator && it->id == id) {
            menu.erase(it);
            return true;
        }
        if (remove_from(it->items, id)) return true;
    }
    return false;
}

}  // namespace

MenuItem* find_menu_item(Menu& menu, int id) { return find_in(menu, id); }
const MenuItem* find_menu_item(const Menu& menu, int id) { return find_in(menu, id); }

// A dialog starts hidden (its template has no WS_VISIBLE); a control starts shown.
Window::Window(Window* parent, int id, Kind kind)
    : parent_(parent), id_(id), kind_(kind), visible_(kind != Kind::dialog) {
    live_windows().insert(this);
    if (parent_ != nullptr) parent_->children_.push_back(this);
}

Window::~Window() {
    // The controls go first, while this window still counts as one.
    while (!owned_.empty()) owned_.pop_back();
    live_windows().erase(this);
    if (focus == this) focus = nullptr;
    focus_handlers().erase(this);
    if (capture == this) capture = nullptr;
    if (parent_ != nullptr && is_window(parent_)) std::erase(parent_->children_, this);
    // Children still listed are not in owned_ and outlive this window; they become parentless.
    for (Window* c : children_) c->parent_ = nullptr;
}

Window* Window::child(int id) const {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [id](const Window* w) { return w->id_ == id; });
    return it == children_.end() ? nullptr : *it;
}

void Window::set_visible(bool on) {
    visible_ = on;
    changed(Attribute::visible);
}

void Window::set_enabled(bool on) {
    enabled_ = on;
    changed(Attribute::enabled);
}

void Window::set_checked(bool on) {
    checked_ = on;
    changed(Attribute::checked);
}

void Window::set_tooltip(std::u16string_view text) {
    tooltip_ = text;
    changed(Attribute::tooltip);
}

// As a move of the desktop's: a new size is a resize, which the window lays itself out on.
void Window::set_geometry(const Rect& r) {
    // Compared before geometry_ is overwritten: from {10, 10, 200, 100} to {50, 10, 200, 100} is
    // only a move, and on_resize_ is not called.
    const bool resized = r.width != geometry_.width || r.height != geometry_.height;
    geometry_ = r;
    changed(Attribute::geometry);
    if (resized && on_resize_) on_resize_();
}

// For a change the widget has already made; calling changed() here would push it back to the
// widget.
void Window::note_geometry(const Rect& r) {
    const bool resized = r.width != geometry_.width || r.height != geometry_.height;
    geometry_ = r;
    if (resized && on_resize_) on_resize_();
}

void Window::set_font(const Font& f) {
    font_ = f;
    changed(Attribute::font);
}

void Window::set_background(std::int64_t colour) {
    background_ = colour;
    changed(Attribute::background);
}

void Window::set_style(std::uint32_t style) {
    style_ = style;
    changed(Attribute::style);
}

void Window::minimise() {
    minimised_ = true;
    changed(Attribute::minimised);
}

void Window::set_wrap(bool on) {
    wrap_ = on;
    changed(Attribute::wrap);
}

void Window::set_menu(Menu menu) {
    menu_ = std::move(menu);
    changed(Attribute::menu);
}

void Window::set_menu_checked(int id, bool on) {
    if (MenuItem* item = find_menu_item(menu_, id)) {
        item->checked = on;
        changed(Attribute::menu);
    }
}

void Window::set_menu_enabled(int id, bool on) {
    if (MenuItem* item = find_menu_item(menu_, id)) {
        item->enabled = on;
        changed(Attribute::menu);
    }
}

void Window::set_menu_label(int id, std::u16string_view label) {
    if (MenuItem* item = find_menu_item(menu_, id)) {
        item->label = label;
        changed(Attribute::menu);
    }
}

void Window::remove_menu_item(int id) {
    if (remove_from(menu_, id)) changed(Attribute::menu);
}

void Window::command(int id) {
    if (on_command_) {
        // The handler may destroy this window; it runs on a copy.
        const CommandHandler handler = on_command_;
        handler(id);
    }
}

void Window::click() {
    if (!visible_ || !enabled_) return;
    if (kind_ == Kind::edit || kind_ == Kind::group_box || kind_ == Kind::list_box) return;
    // Flipped before the command goes out, so the parent's handler reads the new state.
    if (kind_ == Kind::check_box) set_checked(!checked_);
    if (parent_ != nullptr) parent_->command(id_);
}

void Window::set_items(std::vector<std::u16string> items) {
    items_ = std::move(items);
    // Keeps one flag for each item; the index checks below test items_ alone and rely on this.
    item_selected_.assign(items_.size(), false);
    changed(Attribute::items);
}

void Window::set_item_selected(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    item_selected_[static_cast<std::size_t>(index)] = on;
    changed(Attribute::item_selection);
}

void Window::note_item_selected(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    item_selected_[static_cast<std::size_t>(index)] = on;
}

bool Window::item_selected(int index) const {
    return index >= 0 && index < static_cast<int>(items_.size()) &&
           item_selected_[static_cast<std::size_t>(index)];
}

std::vector<int> Window::selected_items() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < item_selected_.size(); ++i)
        if (item_selected_[i]) out.push_back(static_cast<int>(i));
    return out;
}

// Selects the row and clears the others before the command: with rows 0 and 2 selected, a double
// click on 1 leaves {1} in selected_items() for the parent's handler.
void Window::double_click(int index) {
    if (!visible_ || !enabled_ || index < 0 || index >= static_cast<int>(items_.size())) return;
    item_selected_.assign(items_.size(), false);
    item_selected_[static_cast<std::size_t>(index)] = true;
    changed(Attribute::item_selection);
    if (parent_ != nullptr) parent_->command(id_);
}

// The id is looked up at the time of the call, so a late choice of a removed, disabled or submenu
// entry does nothing.
void Window::choose_menu_item(int id) {
    const MenuItem* item = find_menu_item(menu_, id);
    if (item == nullptr || item->type != MenuItem::Type::command || !item->enabled) return;
    command(id);
}

void Window::set_timer(int id, int interval_ms) {
    timers_[id] = interval_ms;
    changed(Attribute::timers);
}

void Window::kill_timer(int id) {
    if (timers_.erase(id) > 0) changed(Attribute::timers);
}

void Window::timer_tick(int id) {
    // A tick that arrives after kill_timer() is dropped.
    if (!timers_.contains(id) || !on_timer_) return;
    const auto handler = on_timer_;
    handler(id);
}

void Window::request_close() {
    if (on_close_) {
        const auto handler = on_close_;
        handler();
    }
}

void Window::activated(bool active) {
    if (on_activate_) {
        const auto handler = on_activate_;
        handler(active);
    }
}

void Window::context_menu(int x, int y) {
    for (Window* w = this; w != nullptr; w = w->parent_) {
        if (!w->on_context_menu_) continue;
        // The handler may destroy the window; it runs on a copy.
        const ContextMenuHandler handler = w->on_context_menu_;
        // False passes the request on to the parent's handler. The loop then reads w->parent_, so
        // a handler that destroys the window has to return true.
        if (handler(x, y)) return;
    }
}

Rect Window::screen_rect() const {
    const Rect client = client_rect();
    if (parent_ == nullptr) return {geometry_.x, geometry_.y, client.width, client.height};
    const Rect outer = parent_->screen_rect();
    // A control at (10, 20) in a parent at (100, 50) lands at (110, 70).
    return {outer.x + geometry_.x, outer.y + geometry_.y, client.width, client.height};
}

void Window::mouse(const MouseEvent& event) {
    // Each move starts from the arrow, so a handler that wants a sizing cursor has to set it again
    // on every move.
    if (event.action == MouseEvent::Action::move && cursor_ != Cursor::arrow) {
        cursor_ = Cursor::arrow;
        changed(Attribute::cursor);
    }
    if (on_mouse_) {
        const auto handler = on_mouse_;
        handler(event);
    }
}

void Window::capture_mouse() {
    if (capture == this) return;
    Window* previous = capture;
    // Set before the previous holder is told, because its changed() asks mouse_capture() whether
    // it still holds the mouse.
    capture = this;
    if (is_window(previous)) previous->changed(Attribute::capture);
    changed(Attribute::capture);
}

void Window::release_mouse() {
    if (capture != this) return;
    capture = nullptr;
    changed(Attribute::capture);
}

void Window::set_cursor(Cursor c) {
    cursor_ = c;
    changed(Attribute::cursor);
}

void Window::draw_focus_rect(const Rect& r) {
    // Works as a toggle, like XOR drawing: the same rectangle drawn a second time is removed.
    const auto it = std::find(focus_rects_.begin(), focus_rects_.end(), r);
    if (it != focus_rects_.end()) {
        focus_rects_.erase(it);
    } else {
        focus_rects_.push_back(r);
    }
    changed(Attribute::focus_rects);
}

Window* mouse_capture() { return capture; }

// The pointer is looked up and not read, so it may be null or point to a destroyed window.
bool is_window(const Window* window) {
    return window != nullptr && live_windows().contains(window);
}

bool is_child_of(const Window* window, const Window* ancestor) {
    if (!is_window(window) || !is_window(ancestor)) return false;
    // The walk starts at the window itself, so a live window counts as its own child.
    for (const Window* w = window; w != nullptr; w = w->parent()) {
        if (w == ancestor) return true;
    }
    return false;
}

void set_focus(Window* window) {
    if (!is_window(window)) {
        focus = nullptr;
        return;
    }
    const bool gains = focus != window;
    focus = window;
    // focus is already set, so a note_focus() for this window during the call sees no change and
    // the handler runs once, below.
    window->take_focus();
    if (gains) tell_focus(window);
}

Window* focused_window() { return focus; }

void note_focus(Window* window) {
    const Window* was = focus;
    focus = is_window(window) ? window : nullptr;
    if (focus != nullptr && focus != was) tell_focus(focus);
}

void set_focus_handler(Window* window, std::function<void()> handler) {
    // An entry for a dead window would stay, as the destructor that erases it has already run.
    if (!is_window(window)) return;
    if (handler)
        focus_handlers()[window] = std::move(handler);
    else
        focus_handlers().erase(window);
}

}  // namespace platform
