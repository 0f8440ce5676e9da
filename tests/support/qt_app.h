// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/qt_app.h: the one headless application object the Qt tests of a program share,
// and its watch over boxes that no test answers.
#pragma once
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace test {

// How long a modal box may stay up before the watch takes it for one that nobody will answer. The
// tests that expect a box answer it from a timer within some tens of milliseconds.
inline std::chrono::milliseconds& unanswered_box_grace() {
    static std::chrono::milliseconds grace{5000};
    return grace;
}

// What a box says: its title and its text (a message box's text and details, another window's
// labels), for the failure that names it.
inline std::string box_words(const QWidget& box) {
    QString words = box.windowTitle();
    if (const auto* message = qobject_cast<const QMessageBox*>(&box)) {
        words += QStringLiteral(": ") + message->text();
        if (!message->informativeText().isEmpty())
            words += QStringLiteral(" ") + message->informativeText();
    } else {
        for (const QLabel* label : box.findChildren<QLabel*>())
            if (!label->text().isEmpty()) words += QStringLiteral(": ") + label->text();
    }
    return words.toStdString();
}

// One look over the windows: a modal window up longer than the grace fails the running test,
// naming what the box says, and is closed, so that the loop it holds ends and the test goes on to
// its end instead of waiting for ctest's time limit.
inline void fail_unanswered_boxes() {
    static const char* const since = "slovo_test_modal_since";
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->isModal()) {
            w->setProperty(since, QVariant());
            continue;
        }
        const QVariant first = w->property(since);
        if (!first.isValid()) {
            w->setProperty(since, now);
            continue;
        }
        if (now - first.toLongLong() < unanswered_box_grace().count()) continue;
        w->setProperty(since, QVariant());
        ADD_FAILURE() << "A box that no test answered stayed up: " << box_words(*w);
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->done(QDialog::Rejected);
        else
            w->close();
    }
}

// Made on first use and never destroyed: Qt's test input devices are torn down at exit in an
// order that a destroyed application object would crash. A box shown with its own event loop
// runs the watch too, so a box nobody answers fails the test at once.
inline void ensure_qt_app() {
    if (QApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    auto* watch = new QTimer(app);
    QObject::connect(watch, &QTimer::timeout, &fail_unanswered_boxes);
    watch->start(100);
}

}  // namespace test
