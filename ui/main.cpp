// SPDX-License-Identifier: GPL-2.0-or-later
// ui/main.cpp: the program's entry. The working folder is the start folder; the command line is
// Qt's alone. The program ends when the main window goes, with the code it leaves the loop with.
#include <QApplication>

#include "foundation/base/options.h"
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
    // Without the translations Qt's buttons and dialogs stay English.
    qt.qt_texts_in_bulgarian(true);
    start_with_windows();
    // The settings read at start choose the English edition.
    if (gl_ENGLISH_VERSION != 0) qt.qt_texts_in_bulgarian(false);
    const int code = QApplication::exec();
    reset_window_state();
    platform::set_backend(nullptr);
    return code;
}
