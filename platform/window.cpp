// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window.h"

#include <algorithm>
#include <unordered_set>

namespace platform {

namespace {

std::unordered_set<const Window*>& live_windows() {
    static std::unordered_set<const Window*> windows;
    return windows;
}

Window* focus = nullptr;

}  // namespace

Window::Window(Window* parent, int id) : parent_(parent), id_(id) {
    live_windows().insert(this);
    if (parent_ != nullptr) parent_->children_.push_back(this);
}

Window::~Window() {
    live_windows().erase(this);
    if (focus == this) focus = nullptr;
    if (parent_ != nullptr && is_window(parent_)) std::erase(parent_->children_, this);
    for (Window* c : children_) c->parent_ = nullptr;
}

Window* Window::child(int id) const {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [id](const Window* w) { return w->id_ == id; });
    return it == children_.end() ? nullptr : *it;
}

bool is_window(const Window* window) {
    return window != nullptr && live_windows().contains(window);
}

void set_focus(Window* window) {
    if (!is_window(window)) {
        focus = nullptr;
        return;
    }
    focus = window;
    window->take_focus();
}

Window* focused_window() { return focus; }

void note_focus(Window* window) { focus = is_window(window) ? window : nullptr; }

}  // namespace platform
