// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_window.h"

#include "platform/qt/qt_pane.h"

#include <QAbstractButton>

namespace platform {

std::u16string QtWindow::caption() const {
    if (!widget_) return {};
    const QString t = widget_->windowTitle();
    return std::u16string(reinterpret_cast<const char16_t*>(t.utf16()),
                          static_cast<std::size_t>(t.size()));
}

void QtWindow::set_caption(std::u16string_view text) {
    if (widget_)
        widget_->setWindowTitle(QString(reinterpret_cast<const QChar*>(text.data()),
                                        static_cast<qsizetype>(text.size())));
}

// A check box keeps its mark in its button; any other widget keeps it as the in-memory half does.
bool QtWindow::checked() const {
    if (const auto* b = qobject_cast<const QAbstractButton*>(widget_.data())) return b->isChecked();
    return Window::checked();
}

void QtWindow::set_checked(bool on) {
    if (auto* b = qobject_cast<QAbstractButton*>(widget_.data()))
        b->setChecked(on);
    else
        Window::set_checked(on);
}

void QtWindow::take_focus() {
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

QWidget* widget_of(Window* window) {
    if (!is_window(window)) return nullptr;
    if (auto* w = dynamic_cast<QtWindow*>(window)) return w->widget();
    if (auto* p = dynamic_cast<QtPane*>(window)) return p->editor();
    return nullptr;
}

}  // namespace platform
