// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/qt_app.h: the one headless application object the Qt tests of a program share.
#pragma once
#include <QApplication>

namespace test {

// Made on first use and never destroyed: Qt's test input devices are torn down at exit in an
// order that a destroyed application object would crash.
inline void ensure_qt_app() {
    if (QApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace test
