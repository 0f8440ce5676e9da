// SPDX-License-Identifier: GPL-2.0-or-later
// platform/qt/qt_window.h: a window of the program over a Qt widget.
#pragma once
#include <QPointer>
#include <QWidget>

#include "platform/window.h"

namespace platform {

// The widget stays owned by Qt's parent chain; the window only refers to it.
class QtWindow : public Window {
public:
    explicit QtWindow(QWidget* widget, Window* parent = nullptr, int id = 0)
        : Window(parent, id), widget_(widget) {}

    QWidget* widget() const { return widget_; }
    std::u16string caption() const override;
    void set_caption(std::u16string_view text) override;
    bool checked() const override;
    void set_checked(bool on) override;

protected:
    void take_focus() override;

private:
    QPointer<QWidget> widget_;
};

// The widget behind a window of either half, or nullptr.
QWidget* widget_of(Window* window);

}  // namespace platform
