// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

// Shows a Window on a Qt widget and passes the user's actions back to it. Downwards, a setter of
// the base class stores its value and calls changed(), which handles timers, menu, cursor, capture
// and focus rectangles itself and leaves the rest to apply_attribute(). Upwards, menu actions,
// ClientArea and DialogWidget turn Qt events into calls on the window. Either side may go first:
// the window holds its widget by QPointer, and its destructor cuts a dialog's link back through
// forget_window().
void fill_menu(QWidget* owner, QMenu* into, const Menu& menu, Window* window);

// A command entry sends its command once the menu has closed: the handler may rebuild the menu
// or destroy the window.
QAction* command_action(QWidget* owner, const MenuItem& item, Window* window) {
    auto* action = new QAction(to_qstring(item.label), owner);
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    action->setEnabled(item.enabled);
    // Copied out, because item belongs to the window's menu, which may be replaced or edited
    // before the action fires.
    const int id = item.id;
    QObject::connect(action, &QAction::triggered, owner, [window, id] {
        QTimer::singleShot(0, [window, id] {
            // is_window() only looks the address up, so a window destroyed in the meantime is not
            // touched. choose_menu_item() then finds the id afresh and drops it if the item is
            // gone or disabled.
            if (is_window(window)) window->choose_menu_item(id);
        });
    });
    return action;
}

QMenu* sub_menu(QWidget* owner, const MenuItem& item, Window* window) {
    auto* menu = new QMenu(to_qstring(item.label), owner);
    menu->setEnabled(item.enabled);
    fill_menu(owner, menu, item.items, window);
    return menu;
}

void fill_menu(QWidget* owner, QMenu* into, const Menu& menu, Window* window) {
    for (const MenuItem& item : menu) {
        // A menu of the bar has no column breaks in Qt (it wraps into columns only where the
        // screen is too low): a line sets the next column's entries off.
        if (item.column_break && !into->isEmpty()) into->addSeparator();
        switch (item.type) {
            case MenuItem::Type::separator:
                into->addSeparator();
                break;
            case MenuItem::Type::submenu:
                into->addMenu(sub_menu(owner, item, window));
                break;
            case MenuItem::Type::command:
                into->addAction(command_action(owner, item, window));
                break;
        }
    }
}

// Runs for any menu change, even a single tick, and builds the bar anew from the window's menu.
// Separators at the top level are left out.
void rebuild_menu_bar(QMainWindow* main, const Menu& menu, Window* window) {
    QMenuBar* bar = main->menuBar();
    bar->clear();
    for (const MenuItem& item : menu) {
        if (item.type == MenuItem::Type::submenu) {
            bar->addMenu(sub_menu(bar, item, window));
        } else if (item.type == MenuItem::Type::command) {
            bar->addAction(command_action(bar, item, window));
        }
    }
    // client_rect() takes the bar's height off under the same condition, so the two tests have to
    // stay alike.
    bar->setVisible(!menu.empty());
}

// The key-state word of a Qt mouse event.
std::uint32_t key_state(const QMouseEvent& e) {
    // buttons() holds what is still down after the event: on a left release MOUSE_LEFT is clear,
    // while a left drag with Shift gives MOUSE_LEFT | MOUSE_SHIFT.
    std::uint32_t keys = 0;
    if (e.buttons() & Qt::LeftButton) keys |= MOUSE_LEFT;
    if (e.buttons() & Qt::RightButton) keys |= MOUSE_RIGHT;
    if (e.buttons() & Qt::MiddleButton) keys |= MOUSE_MIDDLE;
    if (e.modifiers() & Qt::ShiftModifier) keys |= MOUSE_SHIFT;
    if (e.modifiers() & Qt::ControlModifier) keys |= MOUSE_CTRL;
    return keys;
}

}  // namespace

// The client area of a dialog: the mouse on it outside the controls goes to the window, and the
// window's focus rectangles are drawn over it as rubber bands.
class ClientArea : public QWidget {
public:
    ClientArea(QtWindow* window, QWidget* parent) : QWidget(parent), window_(window) {
        // Without tracking Qt reports moves only while a button is held, and the window would not
        // see plain hovering.
        setMouseTracking(true);
    }
    void forget_window() { window_ = nullptr; }

    // Keeps a pool of bands that grows to the largest number of rectangles asked for. With three
    // bands and one rectangle, band 0 is placed and shown, and bands 1 and 2 are hidden for later
    // use.
    void show_focus_rects(const std::vector<Rect>& rects) {
        while (bands_.size() < rects.size())
            bands_.push_back(new QRubberBand(QRubberBand::Line, this));
        for (std::size_t i = 0; i < bands_.size(); ++i) {
            if (i < rects.size()) {
                const Rect& r = rects[i];
                bands_[i]->setGeometry(r.x, r.y, std::max(1, r.width), std::max(1, r.height));
                bands_[i]->show();
            } else {
                bands_[i]->hide();
            }
        }
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) deliver(MouseEvent::Action::left_down, *e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) deliver(MouseEvent::Action::left_up, *e);
        if (e->button() == Qt::RightButton) deliver(MouseEvent::Action::right_up, *e);
        if (e->button() == Qt::MiddleButton) deliver(MouseEvent::Action::middle_up, *e);
    }
    void mouseMoveEvent(QMouseEvent* e) override { deliver(MouseEvent::Action::move, *e); }
    // A right click on the area or on a control that shows no menu of its own (a button, a
    // label): the window's context-menu request at the screen point.
    void contextMenuEvent(QContextMenuEvent* e) override {
        if (window_ == nullptr || !is_window(window_)) return;
        e->accept();
        window_->context_menu(e->globalPos().x(), e->globalPos().y());
    }

private:
    void deliver(MouseEvent::Action action, const QMouseEvent& e) {
        if (window_ == nullptr || !is_window(window_)) return;
        const QPoint p = e.position().toPoint();
        window_->mouse({action, p.x(), p.y(), key_state(e)});
    }

    // Not owned. Null once the window has gone, after which events are dropped.
    QtWindow* window_;
    std::vector<QRubberBand*> bands_;
};

// 0x00102030 gives red 0x30, green 0x20 and blue 0x10. Bits above the low 24 are ignored, so a
// caller has to sort out negative values first.
QColor to_qcolor(std::int64_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QString to_qstring(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

// The widget may be null and come later through adopt(). Until then the size and caption queries
// answer from the base class, and changed() does nothing.
QtWindow::QtWindow(QWidget* widget, Window* parent, int id, Kind kind, bool owns_widget)
    : Window(parent, id, kind), widget_(widget), owns_widget_(owns_widget) {}

QtWindow::~QtWindow() {
    // A tick must never reach the window once it is gone, even while its widget waits to go.
    for (auto& [id, timer] : qt_timers_) drop_timer(timer.first.data());
    if (!widget_) return;
    // Must come before hide(), which can send the widget more events: is_window() still says yes
    // here, as the window leaves the live set only in the base destructor.
    if (auto* d = dynamic_cast<DialogWidget*>(widget_.data())) d->forget_window();
    if (owns_widget_) {
        // The widget may be inside one of its own event handlers (its close box): it goes once
        // the event loop comes back.
        widget_->hide();
        widget_->deleteLater();
    }
}

// Reads the widget rather than the stored text, so what the user typed into a line edit is
// returned. The order of the casts matches set_caption().
std::u16string QtWindow::caption() const {
    if (!widget_) return Window::caption();
    QString t;
    if (auto* b = qobject_cast<QAbstractButton*>(widget_.data())) {
        t = b->text();
    } else if (auto* l = qobject_cast<QLabel*>(widget_.data())) {
        t = l->text();
    } else if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) {
        t = e->text();
    } else if (auto* g = qobject_cast<QGroupBox*>(widget_.data())) {
        t = g->title();
    } else {
        t = widget_->windowTitle();
    }
    return std::u16string(reinterpret_cast<const char16_t*>(t.utf16()),
                          static_cast<std::size_t>(t.size()));
}

void QtWindow::set_caption(std::u16string_view text) {
    Window::set_caption(text);
    if (!widget_) return;
    const QString t = to_qstring(text);
    if (auto* b = qobject_cast<QAbstractButton*>(widget_.data())) {
        b->setText(t);
    } else if (auto* l = qobject_cast<QLabel*>(widget_.data())) {
        l->setText(t);
    } else if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) {
        e->setText(t);
    } else if (auto* g = qobject_cast<QGroupBox*>(widget_.data())) {
        g->setTitle(t);
    } else {
        widget_->setWindowTitle(t);
    }
}

int QtWindow::wrapped_text_height(int width) const {
    if (!widget_) return Window::wrapped_text_height(width);
    // The box is 1048576 pixels tall so that only the width limits the text; a width of 0 or less
    // counts as 1. The widget's current font is measured, so a new font has to be set before
    // asking.
    const QRect r = widget_->fontMetrics().boundingRect(QRect(0, 0, std::max(1, width), 1 << 20),
                                                        Qt::TextWordWrap, to_qstring(caption()));
    return r.height();
}

Rect QtWindow::client_rect() const {
    if (!widget_) return Window::client_rect();
    if (auto* d = dynamic_cast<DialogWidget*>(widget_.data())) {
        // The bar is counted by its size hint and only when there is a menu: a dialog 400 high
        // with a hint of 22 has 378 left. The height stops at 0.
        const int bar = menu().empty() ? 0 : d->menuBar()->sizeHint().height();
        return {0, 0, d->width(), std::max(0, d->height() - bar)};
    }
    return {0, 0, widget_->width(), widget_->height()};
}

Rect QtWindow::screen_rect() const {
    if (!widget_) return Window::screen_rect();
    auto* d = dynamic_cast<DialogWidget*>(widget_.data());
    const QWidget* area = d != nullptr ? d->client() : widget_.data();
    const QPoint at = area->mapToGlobal(QPoint(0, 0));
    return {at.x(), at.y(), area->width(), area->height()};
}

void QtWindow::raise() {
    Window::raise();
    if (!widget_) return;
    widget_->showNormal();
    widget_->raise();
    widget_->activateWindow();
}

void QtWindow::take_focus() {
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

// A timer may be dropped while its own timeout runs (a handler that kills its timer, or closes its
// window): it stops and forgets its window at once, and goes once the event loop comes back.
void QtWindow::drop_timer(QTimer* timer) {
    // The QPointer is null when the widget went first and took its child timers along.
    if (timer == nullptr) return;
    timer->stop();
    // Cuts the link to the lambda that holds the window's pointer, since the timer object lives on
    // until deleteLater() takes effect.
    QObject::disconnect(timer, nullptr, nullptr, nullptr);
    timer->deleteLater();
}

void QtWindow::sync_timers() {
    for (auto it = qt_timers_.begin(); it != qt_timers_.end();) {
        if (!timers().contains(it->first)) {
            drop_timer(it->second.first.data());
            it = qt_timers_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [id, interval] : timers()) {
        auto& [timer, started] = qt_timers_[id];
        if (timer == nullptr) {
            timer = new QTimer(widget_);
            const int tick_id = id;
            // With widget_ as the context, the connection ends when the widget goes. The id is
            // caught by value, so each timer reports under its own.
            QObject::connect(timer, &QTimer::timeout, widget_,
                             [this, tick_id] { timer_tick(tick_id); });
            started = -1;
        }
        // start() begins the countdown anew, so a running timer with an unchanged interval is left
        // alone: adding timer 2 does not put off timer 1 when that is due in 100 ms.
        if (started != interval || !timer->isActive()) {
            timer->start(interval);
            started = interval;
        }
    }
}

void QtWindow::changed(Attribute what) {
    if (!widget_) return;
    if (what == Attribute::timers) {
        sync_timers();
        return;
    }
    if (what == Attribute::menu) {
        if (auto* main = qobject_cast<QMainWindow*>(widget_.data()))
            rebuild_menu_bar(main, menu(), this);
        return;
    }
    if (what == Attribute::cursor || what == Attribute::capture || what == Attribute::focus_rects) {
        auto* d = dynamic_cast<DialogWidget*>(widget_.data());
        QWidget* area = d != nullptr ? d->client() : widget_.data();
        if (what == Attribute::cursor) {
            if (cursor() == Cursor::arrow) {
                area->unsetCursor();
            } else {
                area->setCursor(cursor() == Cursor::size_we ? Qt::SizeHorCursor
                                                            : Qt::SizeVerCursor);
            }
        } else if (what == Attribute::capture) {
            // capture_mouse() sets the new holder before it tells the old one, so the old one
            // fails this test and lets go. A grab held by some other widget is left as it is.
            if (mouse_capture() == this) {
                area->grabMouse();
            } else if (QWidget::mouseGrabber() == area) {
                area->releaseMouse();
            }
        } else if (auto* client = dynamic_cast<ClientArea*>(area)) {
            client->show_focus_rects(focus_rects());
        }
        return;
    }
    apply_attribute(widget_, *this, what);
}

void apply_attribute(QWidget* widget, const Window& window, Window::Attribute what) {
    using A = Window::Attribute;
    switch (what) {
        case A::visible:
            widget->setVisible(window.visible());
            break;
        case A::minimised:
            // There is no way back here: raise() restores the window with showNormal().
            if (window.minimised() && widget->isWindow()) widget->showMinimized();
            break;
        case A::enabled:
            widget->setEnabled(window.enabled());
            break;
        case A::checked:
            if (auto* b = qobject_cast<QAbstractButton*>(widget)) b->setChecked(window.checked());
            break;
        case A::tooltip:
            widget->setToolTip(to_qstring(window.tooltip()));
            break;
        case A::geometry: {
            const Rect& r = window.geometry();
            // move() places a top-level window by its frame, while resize() leaves the frame out.
            // DialogWidget reports x(), y(), width() and height() in the same terms, whereas
            // setGeometry() would place the inside of the frame.
            if (widget->isWindow()) {
                widget->move(r.x, r.y);
                widget->resize(r.width, r.height);
            } else {
                widget->setGeometry(r.x, r.y, r.width, r.height);
            }
            break;
        }
        case A::font: {
            const Font& f = window.font();
            if (f.points <= 0) break;
            QFont q(to_qstring(f.face));
            q.setPointSize(f.points);
            q.setWeight(static_cast<QFont::Weight>(f.weight));
            if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
                edit->document()->setDefaultFont(q);
            }
            widget->setFont(q);
            break;
        }
        case A::background: {
            if (window.background() < 0) break;
            QPalette p = widget->palette();
            const QColor c = to_qcolor(window.background());
            // Text fields and lists paint their ground in Base, other widgets in Window, so both
            // are set.
            p.setColor(QPalette::Base, c);
            p.setColor(QPalette::Window, c);
            // A button's face is drawn in the button colour (the audio button's green or red).
            if (qobject_cast<QAbstractButton*>(widget) != nullptr) p.setColor(QPalette::Button, c);
            widget->setPalette(p);
            widget->setAutoFillBackground(true);
            break;
        }
        case A::wrap:
            if (auto* edit = qobject_cast<QTextEdit*>(widget))
                edit->setLineWrapMode(window.wrap() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                label->setWordWrap(window.wrap());
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            }
            break;
        case A::style: {
            if (!widget->isWindow()) break;
            Qt::WindowFlags flags = Qt::Window;
            if (window.style() & STYLE_FRAMELESS)
                flags = Qt::SplashScreen | Qt::FramelessWindowHint;
            if (window.style() & STYLE_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
            if (window.style() & STYLE_FIXED) flags |= Qt::MSWindowsFixedSizeDialogHint;
            // Qt hides a widget when its flags are set, so the style has to be applied before the
            // window is shown.
            widget->setWindowFlags(flags);
            break;
        }
        case A::items:
            if (auto* list = qobject_cast<QListWidget*>(widget)) {
                list->clear();
                for (const std::u16string& line : window.items()) list->addItem(to_qstring(line));
            }
            break;
        case A::item_selection:
            if (auto* list = qobject_cast<QListWidget*>(widget)) {
                for (int i = 0; i < list->count(); ++i)
                    list->item(i)->setSelected(window.item_selected(i));
            }
            break;
        case A::menu:
        case A::cursor:
        case A::capture:
        case A::focus_rects:
        case A::timers:
            break;
    }
}

DialogWidget::DialogWidget(QtWindow* window) : window_(window) {
    // The QMainWindow owns the client area, which keeps its own pointer to the window;
    // forget_window() has to clear both.
    setCentralWidget(new ClientArea(window, this));
    menuBar()->setVisible(false);
}

void DialogWidget::forget_window() {
    window_ = nullptr;
    if (auto* area = dynamic_cast<ClientArea*>(centralWidget())) area->forget_window();
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    // Keeps Qt from hiding the widget by itself. If the close handler destroys the window, the
    // widget still outlives this call, since ~QtWindow() at most hides it and deletes it later.
    event->ignore();
    if (window_ != nullptr && is_window(window_)) window_->request_close();
}

void DialogWidget::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Goes to note_geometry(), which stores the rectangle without calling changed(), so the widget
    // is not moved again by its own event.
    if (window_ != nullptr) window_->user_geometry({x(), y(), width(), height()});
}

void DialogWidget::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (window_ != nullptr) window_->user_geometry({x(), y(), width(), height()});
}

void DialogWidget::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Qt sends this both to the window that gains activation and to the one that loses it;
    // isActiveWindow() tells which.
    if (event->type() == QEvent::ActivationChange && window_ != nullptr && is_window(window_))
        window_->activated(isActiveWindow());
}

}  // namespace platform
