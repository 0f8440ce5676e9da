// SPDX-License-Identifier: GPL-2.0-or-later
// ui/main.cpp: the program's entry. The working folder is the start folder; the command line is
// Qt's alone.
#include <QApplication>

#include <cstdio>

#include "platform/backend.h"
#include "platform/qt/qt_backend.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::QtBackend qt;
    platform::set_backend(&qt);
    start_without_windows();
    std::puts("slovo: started; the windows are not built yet, so there is nothing to show.");
    platform::set_backend(nullptr);
    return 0;
}
