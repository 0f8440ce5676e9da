// SPDX-License-Identifier: GPL-2.0-or-later
// ui/main.cpp: the program's entry. The working folder is the start folder; the command line is
// Qt's alone. The program ends when the main window goes, with the code it leaves the loop with.
#include <QApplication>

#include "platform/backend.h"
#include "platform/qt/qt_backend.h"
#include "session/startup.h"
#include "ui/windows.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Hidden windows stay while the program runs: only the main window ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::QtBackend qt;
    platform::set_backend(&qt);
    start_with_windows();
    const int code = QApplication::exec();
    reset_window_state();
    platform::set_backend(nullptr);
    return code;
}
