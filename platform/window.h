// SPDX-License-Identifier: GPL-2.0-or-later
// platform/window.h: windows and controls as handles the program can test, name and focus.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A window or a control of a dialog. The program holds windows by pointer, as handles; a pointer
// to a window that has been destroyed fails `is_window`. The in-memory half keeps the caption
// itself; the Qt half overrides the virtual members to act on a real widget.
class Window {
public:
    explicit Window(Window* parent = nullptr, int id = 0);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int id() const { return id_; }
    Window* parent() const { return parent_; }
    // The first direct child with this control id, or nullptr.
    Window* child(int id) const;

    virtual std::u16string caption() const { return caption_; }
    virtual void set_caption(std::u16string_view text) { caption_ = text; }
    // The check mark of a check box; other windows keep it without showing it.
    virtual bool checked() const { return checked_; }
    virtual void set_checked(bool on) { checked_ = on; }

protected:
    // Called by set_focus on the window that gains the focus; the Qt half moves the real focus.
    virtual void take_focus() {}
    friend void set_focus(Window* window);

private:
    Window* parent_;
    int id_;
    std::u16string caption_;
    bool checked_ = false;
    std::vector<Window*> children_;
};

// True while the window exists (the handle test of the program).
bool is_window(const Window* window);

// Gives the keyboard focus to the window; nullptr or a destroyed window clears the focus.
void set_focus(Window* window);
// The window that has the focus, or nullptr.
Window* focused_window();
// The Qt half reports focus changes the user made.
void note_focus(Window* window);

}  // namespace platform
