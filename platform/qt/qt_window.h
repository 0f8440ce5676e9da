// SPDX-License-Identifier: GPL-2.0-or-later
// platform/qt/qt_window.h: a window of the program over a Qt widget.
#pragma once
#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <map>
#include <utility>

#include "platform/window.h"

namespace platform {

// The widget stays owned by Qt's parent chain, unless the window was made to own it (a top-level
// window the backend made), in which case the widget goes with the window.
class QtWindow : public Window {
public:
    explicit QtWindow(QWidget* widget, Window* parent = nullptr, int id = 0,
                      Kind kind = Kind::dialog, bool owns_widget = false);
    ~QtWindow() override;

    QWidget* widget() const { return widget_; }
    // Takes the widget made for this window.
    void adopt(QWidget* widget) { widget_ = widget; }
    std::u16string caption() const override;
    void set_caption(std::u16string_view text) override;
    Rect client_rect() const override;
    Rect screen_rect() const override;
    int wrapped_text_height(int width) const override;
    void raise() override;

    // What the user did on the widget.
    void user_checked(bool on) { note_checked(on); }
    void user_geometry(const Rect& r) { note_geometry(r); }
    void user_item_selected(int index, bool on) { note_item_selected(index, on); }

protected:
    void take_focus() override;
    void changed(Attribute what) override;

private:
    // Starts, restarts and stops the Qt timers so that they match the window's timers.
    void sync_timers();
    static void drop_timer(QTimer* timer);

    QPointer<QWidget> widget_;
    bool owns_widget_;
    // The window's timers as Qt timers, by id, with the interval each was started with.
    std::map<int, std::pair<QPointer<QTimer>, int>> qt_timers_;
};

// The top-level widget of a window the backend makes: a client area under an optional menu bar.
// Closing it asks the window's close handler, which alone decides.
class DialogWidget : public QMainWindow {
public:
    explicit DialogWidget(QtWindow* window);
    void forget_window();
    QWidget* client() const { return centralWidget(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QtWindow* window_;
};

// Applies one attribute of a window to its widget; both the window and the pane halves use it.
void apply_attribute(QWidget* widget, const Window& window, Window::Attribute what);

// The UTF-16 text as a QString.
QString to_qstring(std::u16string_view text);
// A colour 0x00BBGGRR (red in the low byte) as a QColor.
QColor to_qcolor(std::int64_t colour);

}  // namespace platform
